#pragma once
// ServerTextBounds: the start-up record's texts brought within what the app can use, when the record is
// read. A popup shows its button caption and its heading on a line or two, so longer ones are cut with an
// ellipsis; every other text is an address, a name or a package, which is useless once cut (it would lead
// somewhere else), so one beyond any real address's length is dropped. Each change is logged once.
#include <cstddef>
#include <string>
#include <string_view>

#include "game/server/init_response.h"

namespace tulvi::game::server {

class ServerTextBounds {
 public:
  ServerTextBounds() = delete;

  // Characters of a text shown in a popup (button captions, headings).
  static constexpr size_t MAX_SHOWN_TEXT = 200;
  // Bytes of any other text: longer than the addresses browsers and servers take.
  static constexpr size_t MAX_OTHER_TEXT = 4096;

  static void Apply(InitResponse& record);
  // Whether the field of this name is shown to the child as it is.
  static bool IsShown(std::string_view field);
};

}  // namespace tulvi::game::server
