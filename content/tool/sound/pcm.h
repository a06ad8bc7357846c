#pragma once
// A sound in memory: interleaved float samples in [-1, 1].
#include <cstddef>
#include <vector>

namespace tulvi::content {

struct Pcm {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, frames × channels

  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

}  // namespace tulvi::content
