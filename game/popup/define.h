#pragma once
// Define: constants shared by the popup kinds and the toast.
#include "engine/core/math.h"

namespace tulvi::game::popup {

struct Define {
  Define() = delete;

  // Label of an enabled / disabled send button.
  static constexpr engine::Color32 ACTIVE_TEXT_COLOR{72, 42, 20, 255};
  static constexpr engine::Color32 INACTIVE_TEXT_COLOR{129, 129, 129, 255};
  static constexpr engine::Color32 TOAST_TEXT_COLOR{255, 255, 255, 255};
  static constexpr engine::Color32 TOAST_BACKGROUND_COLOR{0, 0, 0, 178};
  // Seconds.
  static constexpr float TOAST_DURATION = 2.0f;
  static constexpr float TOAST_FADEOUT_DURATION = 0.3f;
  static constexpr int TOAST_FONT_SIZE = 26;
  // Height of a new toast's anchor point above the bottom of the toast root, in canvas units.
  static constexpr float TOAST_BOTTOM_PADDING = 48.5f;
};

}  // namespace tulvi::game::popup
