#pragma once
// The sounds the brush engine asks for ("eff_paint" when the fill tool pours). The scene connects this to
// its audio player (overlap allowed, no loop, no delay); unconnected, the engine stays silent.
#include <functional>
#include <string_view>

namespace tulvi::game::sketchbook {

struct BrushSound {
  static inline std::function<void(std::string_view effect)> playEffect;
  static void Play(std::string_view effect) {
    if (playEffect) playEffect(effect);
  }
};

}  // namespace tulvi::game::sketchbook
