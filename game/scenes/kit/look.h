#pragma once
// The look every screen shares: the colours, the type sizes and measures of the cream panels and their
// buttons, and the art of the common pieces. A screen family keeps its own extra colours beside its
// builders (the splash sky, the spot-the-difference coral).
#include "engine/core/math.h"

namespace tulvi::game::scenes::kit {

// Text and outlines on light art.
inline constexpr engine::Color INK{0x4A / 255.0f, 0x2E / 255.0f, 0x1F / 255.0f, 1};
inline constexpr engine::Color CREAM{0xFF / 255.0f, 0xF6 / 255.0f, 0xE5 / 255.0f, 1};
inline constexpr engine::Color SUNSHINE{0xFF / 255.0f, 0xC9 / 255.0f, 0x3C / 255.0f, 1};
// Links in notices.
inline constexpr engine::Color LINK{0x3E / 255.0f, 0x8E / 255.0f, 0xDE / 255.0f, 1};

// Type on the panels and their buttons.
inline constexpr int TITLE_FONT_SIZE = 40;
inline constexpr int BODY_FONT_SIZE = 30;
inline constexpr int BUTTON_FONT_SIZE = 34;
// Titles wrap beyond this width (canvas units), so a panel never outgrows the screen.
inline constexpr float TITLE_MAX_WIDTH = 760;
inline constexpr float BUTTON_HEIGHT = 132;
// Button captions stay on one line this wide at most (canvas units), cut with an ellipsis beyond.
inline constexpr float BUTTON_LABEL_MAX_WIDTH = 560;
inline constexpr float EXIT_SIZE = 96;
// The close button's centre from the panel's top-right corner.
inline constexpr engine::Vector2 EXIT_OFFSET{-26, -26};

// Art of the resource folder.
inline constexpr const char* PANEL_ART = "PopupResources/popup/panel";
inline constexpr const char* BUTTON_ART = "PopupResources/popup/common_button";
inline constexpr const char* BUTTON_BLUE_ART = "PopupResources/popup/common_button_blue";
inline constexpr const char* BUTTON_OFF_ART = "PopupResources/popup/common_button_off";
inline constexpr const char* EXIT_ART = "PopupResources/popup/btn_exit";
// Shown where a server picture did not arrive.
inline constexpr const char* PICTURE_PLACEHOLDER_ART = "PopupResources/popup/picture_placeholder";
// The ribbon a heading sits on.
inline constexpr const char* RIBBON_ART = "PopupResources/popup/panel_header";
inline constexpr const char* BACK_ART = "UI/Common/btn_back";

}  // namespace tulvi::game::scenes::kit
