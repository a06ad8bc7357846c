#pragma once
// Counting texels of a texture on the CPU: the counterpart of a compute program that adds into a buffer
// of counters (the scratch brush measures how much of its mask has been cleared this way).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/raster/rasterizer.h"
#include "engine/render/texture.h"

namespace tulvi::engine {

enum class EColorChannel { Red, Green, Blue, Alpha };

// A fixed number of 32-bit counters, cleared and read back like a GPU counter buffer.
class CounterBuffer {
 public:
  explicit CounterBuffer(int count) : _counters(static_cast<size_t>(std::max(count, 0)), 0u) {}
  int count() const { return static_cast<int>(_counters.size()); }
  void Clear() { std::fill(_counters.begin(), _counters.end(), 0u); }
  std::span<const uint32_t> data() const { return _counters; }
  std::span<uint32_t> data() { return _counters; }
  uint32_t operator[](int i) const { return _counters[static_cast<size_t>(i)]; }

 private:
  std::vector<uint32_t> _counters;
};

class TexelCounter {
 public:
  // Number of texels in region (the whole texture when none) for which predicate(texel) holds.
  template <class Predicate>
  static int64_t Count(const Texture& texture, Predicate&& predicate, std::optional<PixelRect> region = {}) {
    PixelRect r = Clip(texture, region);
    int64_t n = 0;
    for (int y = r.y0; y < r.y1; ++y) {
      const Color32* row = texture.row(y);
      for (int x = r.x0; x < r.x1; ++x) n += predicate(row[x]) ? 1 : 0;
    }
    return n;
  }

  // Adds every texel of region to counters[value * counters.count() / 256] of channel's value: a
  // histogram of that channel. Nothing is added when the buffer has no counters.
  static void AddHistogram(const Texture& texture, EColorChannel channel, CounterBuffer& counters,
                           std::optional<PixelRect> region = {});

  // The region clipped to the texels the texture has (empty when it has none).
  static PixelRect Clip(const Texture& texture, std::optional<PixelRect> region);
};

}  // namespace tulvi::engine
