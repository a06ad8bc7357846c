#pragma once
// The pieces every popup template is made of: the popup's own full-screen root, the nine-slice panel,
// labels in the game's rounded font, sliced buttons with a label, the corner close button. Positions and
// sizes are canvas units of the 1280 x 720 reference view; anchors and pivots as fractions.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace tulvi::engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::scenes {

struct PopupStyle {
  // Text on the cream panels and on yellow buttons.
  static constexpr engine::Color INK{0x4A / 255.0f, 0x2E / 255.0f, 0x1F / 255.0f, 1};
  static constexpr int TITLE_FONT_SIZE = 40;
  static constexpr int BODY_FONT_SIZE = 30;
  static constexpr int BUTTON_FONT_SIZE = 34;
  // Titles wrap beyond this width (canvas units), so a panel never outgrows the screen.
  static constexpr float TITLE_MAX_WIDTH = 760;
  static constexpr float BUTTON_HEIGHT = 132;
  // Button captions stay on one line this wide at most (canvas units), cut with an ellipsis beyond.
  static constexpr float BUTTON_LABEL_MAX_WIDTH = 560;
  static constexpr float EXIT_SIZE = 96;
  // The close button's centre from the panel's top-right corner.
  static constexpr engine::Vector2 EXIT_OFFSET{-26, -26};
  // Links in notices.
  static constexpr engine::Color LINK{0x3E / 255.0f, 0x8E / 255.0f, 0xDE / 255.0f, 1};
};

class PopupParts {
 public:
  PopupParts() = delete;

  static constexpr const char* PANEL = "PopupResources/popup/panel";
  static constexpr const char* BUTTON = "PopupResources/popup/common_button";
  static constexpr const char* BUTTON_BLUE = "PopupResources/popup/common_button_blue";
  static constexpr const char* BUTTON_OFF = "PopupResources/popup/common_button_off";
  static constexpr const char* EXIT = "PopupResources/popup/btn_exit";
  static constexpr const char* HEADER = "PopupResources/popup/panel_header";
  static constexpr const char* PICTURE_PLACEHOLDER = "PopupResources/popup/picture_placeholder";

  // A rectangle under parent: anchored at anchor (both anchors), pivot, anchored position and size.
  static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
                                     engine::Vector2 size);
  // A rectangle filling parent.
  static engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent);
  // The root object of a popup template: fills the popup root.
  static engine::GameObject* Root(const std::string& name, engine::Transform* parent);
  // An image of the sprite at path (sliced when the sprite has borders).
  static engine::Image* Picture(engine::RectTransform* rect, const std::string& spritePath);
  // The cream panel, centred.
  static engine::Image* Panel(engine::Transform* parent, engine::Vector2 size);
  // A label in the rounded font. fitted: the rectangle follows the text (up to maxWidth when > 0).
  static engine::Text* Label(engine::RectTransform* rect, const std::string& text, int fontSize,
                             const engine::Color& color, engine::ETextAnchor alignment, bool bold,
                             bool fitted, float maxWidth = 0);
  // A title centred at the top of panel, 67 below its edge, growing around its text.
  static engine::Text* Title(engine::Transform* panel, const std::string& placeholder);
  // A sliced button anchored at the panel's centre, with a centred one-line label that grows with its text
  // up to BUTTON_LABEL_MAX_WIDTH.
  static common::UIButton* Button(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 position, engine::Vector2 size,
                                  const std::string& spritePath, const std::string& caption,
                                  engine::Text** label);
  // The close button at the panel's top-right corner (also answers the back key).
  static common::UIButton* ExitButton(engine::Transform* panel);
};

}  // namespace tulvi::game::scenes
