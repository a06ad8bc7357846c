#pragma once
// The layout kit of the screens' canvases: rectangles, pictures, labels, buttons and the cream panel.
// Every builder of a screen or a template places its UI with these, so that a screen reads as its layout:
//
//   RectTransform* title = kit::Rect("Title", panel, kit::TOP, kit::TOP, {0, -52}, {600, 56});
//   kit::Label(title, "Notice", {.fontSize = kit::TITLE_FONT_SIZE, .bold = true});
//   common::UIButton* ok = kit::ButtonOn(kit::Picture(kit::Centred("Ok", panel, {0, -160}, {300, 132}),
//                                                     kit::BUTTON_ART));
//
// Positions and sizes are canvas units of the 1280 x 720 reference view; anchors and pivots are fractions
// of the parent's rectangle and of the rectangle's own, from its lower-left corner (kit::TOP is the middle
// of the top edge). Each function creates its object under parent and returns the part a caller wires up.
// Missing art is logged and leaves an image without a sprite, so a screen still builds. Main thread.
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text.h"
#include "game/scenes/kit/look.h"

namespace tulvi::engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::scenes::kit {

// Anchor and pivot points.
inline constexpr engine::Vector2 CENTRE{0.5f, 0.5f};
inline constexpr engine::Vector2 TOP{0.5f, 1};
inline constexpr engine::Vector2 BOTTOM{0.5f, 0};
inline constexpr engine::Vector2 LEFT{0, 0.5f};
inline constexpr engine::Vector2 RIGHT{1, 0.5f};
inline constexpr engine::Vector2 TOP_LEFT{0, 1};
inline constexpr engine::Vector2 TOP_RIGHT{1, 1};
inline constexpr engine::Vector2 BOTTOM_RIGHT{1, 0};

// --- Rectangles ---

// Both anchors at anchor, the rectangle's pivot at position from that point, size wide and high.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
// Centred on parent's centre, moved by position.
engine::RectTransform* Centred(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size);
// Filling parent, inset from its edges (negative insets reach beyond them).
engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent,
                                 const engine::RectOffset& insets = {});
// The object of a template or of a part of a screen, filling parent.
engine::GameObject* Root(const std::string& name, engine::Transform* parent);
// Centred at a point of the reference view measured from its top-left corner, as in a screenshot (the
// parent is the screen's canvas).
engine::RectTransform* FromTopLeft(const std::string& name, engine::Transform* parent, engine::Vector2 point,
                                   engine::Vector2 size);
// An item of a layout group (a row, a grid) that asks for its size.
engine::RectTransform* LayoutItem(const std::string& name, engine::Transform* parent, engine::Vector2 size);

// --- Pictures and labels ---

// The sprite at path on rect, sliced when the sprite has borders.
engine::Image* Picture(engine::RectTransform* rect, const std::string& path);
// A sprite already at hand (or none yet) on rect; raycast: it takes touches.
engine::Image* Art(engine::RectTransform* rect, engine::SpritePtr sprite, bool raycast = false);

struct LabelStyle {
  int fontSize = BODY_FONT_SIZE;
  engine::Color color = INK;
  engine::ETextAnchor alignment = engine::ETextAnchor::MiddleCenter;
  bool bold = false;
  // The rectangle follows the text, up to maxWidth when above 0 (longer lines wrap there).
  bool fitted = false;
  float maxWidth = 0;
  // Above 0: the text shrinks to fit its rectangle, from fontSize down to this size.
  int shrinkTo = 0;
};
// A label in the game's rounded font, not a raycast target.
engine::Text* Label(engine::RectTransform* rect, const std::string& text, const LabelStyle& style);
// A bold centred label with a thick outline of thickness canvas units in INK around it, as the title art
// draws its letters; its rectangle is centred at position.
engine::RectTransform* OutlinedLabel(const std::string& name, engine::Transform* parent,
                                     const std::string& text, int fontSize, const engine::Color& fill,
                                     float thickness, engine::Vector2 position, engine::Vector2 size);

// --- Buttons ---

// The face's object becomes a button that takes touches; a press shrinks the face by scale, since laid-out
// buttons have their sizes set by their layout.
common::UIButton* ButtonOn(engine::Image* face);
// A sliced button centred at position from parent's centre, with a bold centred caption that grows with
// its text; *caption (when given) receives the label.
common::UIButton* CaptionButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size, const std::string& art, const std::string& text,
                                engine::Text** caption = nullptr);

// --- The cream panel ---

// The panel, centred in parent.
engine::Image* Panel(engine::Transform* parent, engine::Vector2 size);
// A title centred at the top of panel, 67 below its edge, growing around its text up to TITLE_MAX_WIDTH.
engine::Text* Title(engine::Transform* panel, const std::string& text);
// The close button at the panel's top-right corner; it also answers the back key, once per opening.
common::UIButton* ExitButton(engine::Transform* panel);

}  // namespace tulvi::game::scenes::kit
