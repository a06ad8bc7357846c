#pragma once
// TextLayout: rich text broken into lines at a pixel size: where each run of one style sits, how wide
// each line is, how tall the block is. Lines break at '\n', and (when wrapping) after spaces and around
// Korean, Chinese and Japanese characters, which need no spaces between them; a word wider than the whole
// line is broken between characters. Without wrapping, lines may instead be cut with an ellipsis at a
// width. Measures are pixels.
#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace tulvi::engine {

class Font;

struct TextLayoutSettings {
  int pixelSize = 14;
  float lineSpacing = 1.0f;  // multiplies the font's distance between baselines
  bool wrap = false;
  float wrapWidth = 0;  // pixels (wrap only)
  // Without wrapping, and above 0: a line wider than this is cut so that it fits with an ellipsis at its end.
  float ellipsisWidth = 0;
};

struct LaidOutRun {
  std::string text;
  int line = 0;
  float x = 0;  // from the start of its line
  float width = 0;
  int source = 0;  // index of the RichText run it came from
};

struct TextLayout {
  std::vector<LaidOutRun> runs;
  std::vector<float> lineWidths;
  float lineHeight = 0;  // pixels from one line's top to the next
  int ascent = 0;
  float width = 0;  // the widest line
  float height = 0;

  int LineCount() const { return static_cast<int>(lineWidths.size()); }
  static TextLayout Build(Font& font, const RichText& text, const TextLayoutSettings& settings);
};

}  // namespace tulvi::engine
