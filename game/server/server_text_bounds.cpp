/*
 * Walks a freshly parsed start-up record in place and shortens or empties its oversized strings.
 * Apply hands a Bounder to the record's Fields, which calls it back with each field's name and
 * reference; Visit picks the treatment by type at compile time and recurses into nested records,
 * and Bound applies the limit. One path string is shared by the whole walk, so each level must
 * restore it before returning.
 */
#include "game/server/server_text_bounds.h"

#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/io/record.h"

namespace tulvi::game::server {
namespace {

using engine::Log;
using engine::Utf8;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Walks every text of a record, nested records and lists of them included, keeping the path for the log.
class Bounder {
 public:
  template <class F>
  void operator()(std::string_view name, F& field) {
    // Taken before the dot is added, so the resize drops both dot and name:
    // "popup_list[0].img_text" goes back to "popup_list[0]" for the next field.
    const size_t mark = _path.size();
    if (!_path.empty()) _path += '.';
    _path += name;
    Visit(name, field);
    _path.resize(mark);
  }

 private:
  template <class F>
  void Visit(std::string_view name, F& field) {
    if constexpr (std::is_same_v<F, std::string>) {
      Bound(name, field);
    } else if constexpr (engine::Record<F>) {
      field.Fields(*this);
    } else if constexpr (IsVector<F>::value) {
      // Lists of plain values, strings included, are passed over unchanged, as are numbers.
      if constexpr (engine::Record<typename F::value_type>) {
        for (size_t i = 0; i < field.size(); ++i) {
          const size_t mark = _path.size();
          _path += fmt::format("[{}]", i);
          field[i].Fields(*this);
          _path.resize(mark);
        }
      }
    }
  }

  void Bound(std::string_view name, std::string& text) {
    if (ServerTextBounds::IsShown(name)) {
      // A character takes at least one byte, so a short byte count settles it without counting;
      // 300 bytes holding 100 three-byte characters go on to the count and stay whole.
      if (text.size() <= ServerTextBounds::MAX_SHOWN_TEXT) return;
      const size_t characters = Utf8::CodePoints(text);
      if (characters <= ServerTextBounds::MAX_SHOWN_TEXT) return;
      text = Utf8::Shortened(text, ServerTextBounds::MAX_SHOWN_TEXT);
      Log::Warning("start-up record: {} has {} characters; cut to {}", _path, characters,
                   ServerTextBounds::MAX_SHOWN_TEXT);
    } else if (text.size() > ServerTextBounds::MAX_OTHER_TEXT) {
      Log::Warning("start-up record: {} is {} bytes long; not used", _path, text.size());
      text.clear();
    }
  }

  std::string _path;
};

}  // namespace

bool ServerTextBounds::IsShown(std::string_view field) {
  return field == "btn_text" || field == "img_text";
}

void ServerTextBounds::Apply(InitResponse& record) {
  Bounder bounder;
  record.Fields(bounder);
}

}  // namespace tulvi::game::server
