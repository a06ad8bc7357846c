#include "content/tool/sketch/region_map.h"

#include <vector>

namespace tulvi::content {

Rgba RegionColour(int i) {
  // Low bits in red and green keep every index unique; the golden-ratio hue spread in blue and the
  // high bits keep neighbours visibly apart. Blue never drops below 64, so no region is black.
  const int n = i + 1;
  const uint8_t r = static_cast<uint8_t>((n * 97) & 0xFF);
  const uint8_t g = static_cast<uint8_t>(((n >> 8) * 61 + n * 13) & 0xFF);
  const uint8_t b = static_cast<uint8_t>(64 + ((n * 151) % 192));
  // (r, g) alone is unique for n < 65536 up to the mixing above: r is a bijection of n mod 256 and g
  // then carries n / 256.
  return {r, static_cast<uint8_t>((g + (n >> 8)) & 0xFF), b, 255};
}

Image ComputeRegionMap(const Image& outline, int* regionCount) {
  const int w = outline.Width(), h = outline.Height();
  Image out(w, h, REGION_LINE);
  std::vector<int> label(static_cast<size_t>(w) * h, -1);
  std::vector<int> stack, members;
  int regions = 0;
  for (int start = 0; start < w * h; ++start) {
    if (label[start] != -1 || outline.Pixels()[start].a >= REGION_LINE_ALPHA) continue;
    members.clear();
    stack.push_back(start);
    label[start] = -2;
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      members.push_back(p);
      const int x = p % w, y = p / w;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (auto& q : next) {
        if (q[0] < 0 || q[1] < 0 || q[0] >= w || q[1] >= h) continue;
        const int qi = q[1] * w + q[0];
        if (label[qi] != -1 || outline.Pixels()[qi].a >= REGION_LINE_ALPHA) continue;
        label[qi] = -2;
        stack.push_back(qi);
      }
    }
    if (static_cast<int>(members.size()) < REGION_MIN_PIXELS) {
      for (int p : members) label[p] = -3;  // a speck: stays line
      continue;
    }
    const Rgba colour = RegionColour(regions);
    for (int p : members) {
      label[p] = regions;
      out.Pixels()[p] = colour;
    }
    ++regions;
  }
  if (regionCount) *regionCount = regions;
  return out;
}

}  // namespace tulvi::content
