/*
 * Draws a stage template twice side by side: the left picture with every difference in its right
 * state, the right one with the chosen differences switched to their wrong state and framed in
 * red. Layer names alone decide what is shown and which layers belong together.
 */
#include "content/tool/stages/stage_preview.h"

#include <algorithm>
#include <cmath>

namespace tulvi::content {

namespace {

constexpr int W = STAGE_PICTURE_WIDTH, H = STAGE_PICTURE_HEIGHT;

// -1 for scenery, else the difference number of a target_n / wrong_n layer.
int Slot(const std::string& name) {
  for (const char* prefix : {"target_", "wrong_"}) {
    if (name.rfind(prefix, 0) == 0) return std::stoi(name.substr(std::string(prefix).size()));
  }
  return -1;
}

void Outline(Image& pic, int x0, int y0, int x1, int y1) {
  // Each pass grows the frame outward by one pixel, and anything beyond the picture is clipped.
  for (int k = 0; k < 4; ++k) {
    for (int x = x0 - k; x <= x1 + k; ++x) {
      for (int y : {y0 - k, y1 + k}) {
        if (x >= 0 && x < W && y >= 0 && y < H) pic.At(x, y) = {230, 40, 60, 255};
      }
    }
    for (int y = y0 - k; y <= y1 + k; ++y) {
      for (int x : {x0 - k, x1 + k}) {
        if (x >= 0 && x < W && y >= 0 && y < H) pic.At(x, y) = {230, 40, 60, 255};
      }
    }
  }
}

}  // namespace

Image StagePairPreview(const StageTemplate& t, const std::map<std::string, StageSprite>& sprites,
                       const std::set<int>& active) {
  Image out(W * 2 + 16, H, {255, 255, 255, 255});
  for (int side = 0; side < 2; ++side) {
    Image pic(W, H);
    for (const auto& l : t.layers) {
      const int n = Slot(l.name);
      const bool wrong = l.name.rfind("wrong", 0) == 0;
      // A vanished prop has no wrong layer and an added one no target layer, so the same test
      // covers both by drawing nothing on one side.
      const bool shown = side == 0 || n < 0 || !active.count(n) ? !wrong : wrong;
      if (shown)
        pic.Draw(sprites.at(l.sprite).image, static_cast<int>(std::lround(l.cx - l.w / 2.0)),
                 static_cast<int>(std::lround(l.cy - l.h / 2.0)));
    }
    if (side == 1) {
      for (int n : active) {
        // The box starts inside out, so an active number without layers stays that way and gets no
        // outline.
        int x0 = W, y0 = H, x1 = 0, y1 = 0;
        for (const auto& l : t.layers) {
          if (Slot(l.name) != n) continue;
          x0 = std::min(x0, static_cast<int>(std::lround(l.cx - l.w / 2.0)));
          y0 = std::min(y0, static_cast<int>(std::lround(l.cy - l.h / 2.0)));
          x1 = std::max(x1, static_cast<int>(std::lround(l.cx + l.w / 2.0)));
          y1 = std::max(y1, static_cast<int>(std::lround(l.cy + l.h / 2.0)));
        }
        if (x1 > x0) Outline(pic, x0 - 2, y0 - 2, x1 + 1, y1 + 1);
      }
    }
    out.Draw(pic, side * (W + 16), 0);
  }
  return out;
}

}  // namespace tulvi::content
