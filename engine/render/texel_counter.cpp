/*
 * Clips a region to a texture and adds its channel values into histogram bins.
 */
#include "engine/render/texel_counter.h"

namespace tulvi::engine {

PixelRect TexelCounter::Clip(const Texture& texture, std::optional<PixelRect> region) {
  if (!texture.HasPixels()) return {};
  PixelRect whole{0, 0, texture.width(), texture.height()};
  if (!region) return whole;
  // A region wholly outside comes back inverted, not zeroed: x 10 to 20 on an 8-wide texture gives
  // x0 = 10, x1 = 8, and loops from x0 to x1 do not run.
  return {std::max(region->x0, 0), std::max(region->y0, 0), std::min(region->x1, whole.x1),
          std::min(region->y1, whole.y1)};
}

void TexelCounter::AddHistogram(const Texture& texture, EColorChannel channel, CounterBuffer& counters,
                                std::optional<PixelRect> region) {
  const int bins = counters.count();
  if (bins == 0) return;
  PixelRect r = Clip(texture, region);
  // Bin of every byte value, computed once instead of per texel.
  uint32_t binOf[256];
  // With 16 bins, value 16 falls in bin 1 and 255 in bin 15; the result stays below bins.
  for (int v = 0; v < 256; ++v) binOf[v] = static_cast<uint32_t>(v * bins / 256);
  const int offset = static_cast<int>(channel);
  auto out = counters.data();
  for (int y = r.y0; y < r.y1; ++y) {
    const uint8_t* row = reinterpret_cast<const uint8_t*>(texture.row(y));
    // Counts add to what the buffer holds, so call Clear first for a fresh histogram. The
    // channel's enum value serves as the byte offset within a 4-byte texel.
    for (int x = r.x0; x < r.x1; ++x) ++out[binOf[row[x * 4 + offset]]];
  }
}

}  // namespace tulvi::engine
