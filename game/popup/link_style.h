#pragma once
// LinkStyle: shows the links of a rich text in a colour of their own, so a reader can see what can be
// tapped. Links that already carry a colour keep it.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace tulvi::game::popup {

class LinkStyle {
 public:
  LinkStyle() = delete;
  // Each <link=...>label</link> becomes <link=...><color=#RRGGBB>label</color></link>.
  static std::string Colorize(std::string_view text, const engine::Color& color);
};

}  // namespace tulvi::game::popup
