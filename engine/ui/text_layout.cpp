#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/ui/font.h"

namespace tulvi::engine {
namespace {

// Scripts written without spaces (Chinese, Japanese): a line may break before or after any of their
// characters. Korean is written with spaces and reads best kept whole, so its words break like Latin ones.
bool BreaksAnywhere(uint32_t cp) {
  // The gap from 0x3130 to 0x318F holds Korean letters, which are left out like the Korean
  // syllables above 0x9FFF.
  return (cp >= 0x2E80 && cp <= 0x312F) || (cp >= 0x3190 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

struct Piece {  // part of a unit in one style
  int source;
  std::string text;
};
struct Unit {  // what stays on one line: a word (or one character of a spaceless script) and its spaces
  std::vector<Piece> pieces;
  bool newline = false;  // a forced break, no text
};

class Builder {
 public:
  Builder(Font& font, const RichText& text, const TextLayoutSettings& s) : _font(font), _text(text), _s(s) {}

  TextLayout Run() {
    _layout.lineHeight = static_cast<float>(_font.LineSkip(_s.pixelSize)) * _s.lineSpacing;
    _layout.ascent = _font.Ascent(_s.pixelSize);
    _layout.lineWidths.push_back(0);
    for (const Unit& u : Split()) Place(u);
    Finish();
    if (!_s.wrap && _s.ellipsisWidth > 0 && _layout.width > _s.ellipsisWidth) {
      Ellipsize();
      Finish();
    }
    return std::move(_layout);
  }

 private:
  float Measure(const Piece& p) {
    const TextRun& r = _text.runs[static_cast<size_t>(p.source)];
    return static_cast<float>(_font.MeasureWidth(p.text, _s.pixelSize, r.bold, r.italic));
  }

  std::vector<Unit> Split() const {
    std::vector<Unit> units(1);
    bool inSpaces = false;  // the current unit has reached its trailing spaces
    for (size_t ri = 0; ri < _text.runs.size(); ++ri) {
      const std::string& s = _text.runs[ri].text;
      for (size_t i = 0; i < s.size();) {
        const size_t len = Utf8::LengthAt(s, i);
        const uint32_t cp = Utf8::Decode(s, i, len);
        const std::string ch = s.substr(i, len);
        i += len;
        if (cp == '\r') continue;
        if (cp == '\n') {
          units.push_back(Unit{{}, true});
          units.emplace_back();
          inSpaces = false;
          continue;
        }
        const bool space = cp == ' ' || cp == '\t';
        const bool cjk = BreaksAnywhere(cp);
        if ((!space && inSpaces) || (cjk && !units.back().pieces.empty())) {
          units.emplace_back();
          inSpaces = false;
        }
        Unit& u = units.back();
        if (u.pieces.empty() || u.pieces.back().source != static_cast<int>(ri))
          u.pieces.push_back(Piece{static_cast<int>(ri), ""});
        u.pieces.back().text += space ? " " : ch;
        if (space) inSpaces = true;
        if (cjk) {
          units.emplace_back();
          inSpaces = false;
        }
      }
    }
    return units;
  }

  // Width of the unit, and without its trailing spaces.
  void UnitWidth(const Unit& u, float& full, float& visible) {
    full = 0;
    for (const Piece& p : u.pieces) full += Measure(p);
    visible = full;
    if (u.pieces.empty()) return;
    // Spaces are stripped from the last piece alone, and the piece is measured again rather than
    // subtracting a space width.
    Piece last = u.pieces.back();
    const size_t end = last.text.find_last_not_of(' ');
    if (end == last.text.size() - 1) return;
    const float lastFull = Measure(last);
    last.text = end == std::string::npos ? "" : last.text.substr(0, end + 1);
    visible = full - lastFull + Measure(last);
  }

  void NewLine() {
    _layout.lineWidths.push_back(0);
    ++_line;
  }

  // Text of the same source on the same line joins the previous run, so a style gives one run per
  // line rather than one per word. The x stored here is provisional and Finish replaces it.
  void Append(const Piece& p, float width) {
    float& lineWidth = _layout.lineWidths.back();
    LaidOutRun* last = _layout.runs.empty() ? nullptr : &_layout.runs.back();
    if (last && last->line == _line && last->source == p.source) {
      last->text += p.text;
    } else {
      _layout.runs.push_back(LaidOutRun{p.text, _line, lineWidth, 0, p.source});
    }
    lineWidth += width;
  }

  // The visible width decides the break, so trailing spaces may hang past the edge. With wrapWidth
  // 100 and a line at 60, a word 40 wide plus a 5 wide space stays, as 60 + 40 is not over 100.
  // The line is then 105 wide, and the next word wraps.
  void Place(const Unit& u) {
    if (u.newline) {
      NewLine();
      return;
    }
    if (u.pieces.empty()) return;
    float full, visible;
    UnitWidth(u, full, visible);
    const float lineWidth = _layout.lineWidths.back();
    if (_s.wrap && lineWidth > 0 && lineWidth + visible > _s.wrapWidth) NewLine();
    // Read again because NewLine may just have started an empty line. A unit too wide even for
    // that is split by characters.
    if (_s.wrap && _layout.lineWidths.back() == 0 && visible > _s.wrapWidth) {
      PlaceByCharacters(u);
      return;
    }
    for (const Piece& p : u.pieces) Append(p, Measure(p));
  }

  // A unit wider than a whole line: as many characters per line as fit.
  void PlaceByCharacters(const Unit& u) {
    for (const Piece& p : u.pieces) {
      for (size_t i = 0; i < p.text.size();) {
        const size_t len = Utf8::LengthAt(p.text, i);
        const Piece ch{p.source, p.text.substr(i, len)};
        i += len;
        const float w = Measure(ch);
        if (_layout.lineWidths.back() > 0 && _layout.lineWidths.back() + w > _s.wrapWidth && ch.text != " ")
          NewLine();
        Append(ch, w);
      }
    }
  }

  void Finish() {
    // Positions and widths from the merged runs (kerning inside a run counts), trailing spaces dropped
    // from each line's width.
    std::vector<float> x(_layout.lineWidths.size(), 0);
    for (size_t i = 0; i < _layout.runs.size(); ++i) {
      LaidOutRun& r = _layout.runs[i];
      const bool lastOnLine = i + 1 == _layout.runs.size() || _layout.runs[i + 1].line != r.line;
      r.x = x[static_cast<size_t>(r.line)];
      r.width = Measure(Piece{r.source, r.text});
      x[static_cast<size_t>(r.line)] += r.width;
      if (lastOnLine) {
        const size_t end = r.text.find_last_not_of(' ');
        const std::string trimmed = end == std::string::npos ? "" : r.text.substr(0, end + 1);
        _layout.lineWidths[static_cast<size_t>(r.line)] = r.x + Measure(Piece{r.source, trimmed});
      }
    }
    std::vector<bool> hasRuns(_layout.lineWidths.size(), false);
    for (const LaidOutRun& r : _layout.runs) hasRuns[static_cast<size_t>(r.line)] = true;
    for (size_t l = 0; l < _layout.lineWidths.size(); ++l) {
      if (!hasRuns[l]) _layout.lineWidths[l] = 0;
    }
    _layout.width = 0;
    for (float w : _layout.lineWidths) _layout.width = std::max(_layout.width, w);
    _layout.height = _layout.lineHeight * static_cast<float>(_layout.lineWidths.size());
  }

  // Each line wider than the ellipsis width keeps the runs that fit before an ellipsis (the one that does
  // not fit cut between characters) and ends with the ellipsis, in the style of the run it ends.
  void Ellipsize() {
    std::vector<LaidOutRun> kept;
    size_t i = 0;
    while (i < _layout.runs.size()) {
      const int line = _layout.runs[i].line;
      size_t end = i;
      while (end < _layout.runs.size() && _layout.runs[end].line == line) ++end;
      if (_layout.lineWidths[static_cast<size_t>(line)] <= _s.ellipsisWidth) {
        kept.insert(kept.end(), _layout.runs.begin() + static_cast<long>(i),
                    _layout.runs.begin() + static_cast<long>(end));
        i = end;
        continue;
      }
      for (; i < end; ++i) {
        LaidOutRun run = _layout.runs[i];
        const float room = _s.ellipsisWidth - run.x - Measure(Piece{run.source, std::string(Utf8::ELLIPSIS)});
        const bool last = i + 1 == end || run.x + run.width > room;
        if (!last) {
          kept.push_back(std::move(run));
          continue;
        }
        run.text = FittingPrefix(run.source, run.text, room);
        while (!run.text.empty() && run.text.back() == ' ') run.text.pop_back();
        run.text += Utf8::ELLIPSIS;
        kept.push_back(std::move(run));
        i = end;
        break;
      }
    }
    _layout.runs = std::move(kept);
  }

  // The longest start of text (whole characters) no wider than room.
  std::string FittingPrefix(int source, const std::string& text, float room) {
    std::vector<size_t> ends;  // byte offset after each character
    for (size_t i = 0; i < text.size();) {
      i += Utf8::LengthAt(text, i);
      ends.push_back(i);
    }
    size_t lo = 0, hi = ends.size();  // how many characters fit: the answer lies in [lo, hi]
    while (lo < hi) {
      const size_t mid = (lo + hi + 1) / 2;
      if (Measure(Piece{source, text.substr(0, ends[mid - 1])}) <= room) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    return lo == 0 ? std::string() : text.substr(0, ends[lo - 1]);
  }

  Font& _font;
  const RichText& _text;
  const TextLayoutSettings& _s;
  TextLayout _layout;
  int _line = 0;
};

}  // namespace

TextLayout TextLayout::Build(Font& font, const RichText& text, const TextLayoutSettings& settings) {
  return Builder(font, text, settings).Run();
}

}  // namespace tulvi::engine
