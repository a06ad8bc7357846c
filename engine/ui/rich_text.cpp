/*
 * Splits markup into runs of equally styled text in one pass from left to right. A stack of styles
 * grows and shrinks together with the list of open tag names, and an accepted tag first flushes
 * the text collected so far, so no run spans a style change. Text that forms no accepted tag is
 * copied through one character at a time.
 */
#include "engine/ui/rich_text.h"

#include <cctype>

namespace tulvi::engine {
namespace {

struct Style {
  std::optional<Color> color;
  bool bold = false;
  bool italic = false;
  int link = -1;
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strips one matching pair of quotes; the size check keeps a lone quote from counting as both
// ends.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
  v = Unquote(v);
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour: #ff8000 becomes 1, 128 / 255 (about
    // 0.5), 0 and alpha 1.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size() / 2; ++i) {
      const int hi = Hex(v[2 * i]), lo = Hex(v[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(ch[0], ch[1], ch[2], ch[3]);
  }
  struct Named {
    const char* name;
    Color c;
  };
  static const Named names[] = {
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"lime", {0, 1, 0, 1}},
  };
  for (const Named& n : names)
    if (v == n.name) return n.c;
  return std::nullopt;
}

RichText RichText::Parse(std::string_view markup, bool rich) {
  RichText out;
  if (!rich) {
    out.runs.push_back(TextRun{std::string(markup)});
    return out;
  }
  // The base style is never popped, because a pop needs an open tag; stack.back() is therefore
  // valid throughout.
  std::vector<Style> stack{Style{}};
  std::vector<std::string> open;  // names of the open tags
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    const Style& s = stack.back();
    out.runs.push_back(TextRun{pending, s.color, s.bold, s.italic, s.link});
    pending.clear();
  };
  size_t i = 0;
  while (i < markup.size()) {
    const char c = markup[i];
    const size_t close = c == '<' ? markup.find('>', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      pending += c;
      ++i;
      continue;
    }
    const std::string_view tag = markup.substr(i + 1, close - i - 1);
    bool handled = false;
    if (!tag.empty() && tag.front() == '/') {
      const std::string_view name = tag.substr(1);
      // Only the innermost open tag can be closed: in <b><i>x</b> the </b> stays in the text and
      // both styles remain on.
      if (!open.empty() && open.back() == name) {
        flush();
        open.pop_back();
        stack.pop_back();
        handled = true;
      }
    } else {
      const size_t eq = tag.find('=');
      const std::string_view name = tag.substr(0, eq);
      const std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
      Style next = stack.back();
      if (name == "b" && eq == std::string_view::npos) {
        next.bold = true;
        handled = true;
      } else if (name == "i" && eq == std::string_view::npos) {
        next.italic = true;
        handled = true;
      } else if (name == "color" && eq != std::string_view::npos) {
        if (auto col = ParseColor(value)) {
          next.color = col;
          handled = true;
        }
      } else if (name == "link" && eq != std::string_view::npos) {
        next.link = static_cast<int>(out.links.size());
        out.links.emplace_back(Unquote(value));
        handled = true;
      }
      if (handled) {
        // The pending text belongs to the outer style, so it must go out before the new one is
        // pushed.
        flush();
        stack.push_back(next);
        open.emplace_back(name);
      }
    }
    if (handled) {
      i = close + 1;
    } else {
      // Only the '<' is taken as text, so a tag inside the rejected stretch is still found: in "a
      // < b <b>" the first '<' fails with everything up to '>', and the later <b> is then
      // accepted.
      pending += c;
      ++i;
    }
  }
  flush();
  return out;
}

std::string RichText::PlainText() const {
  std::string s;
  for (const TextRun& r : runs) s += r.text;
  return s;
}

}  // namespace tulvi::engine
