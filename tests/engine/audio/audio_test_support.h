/*
 * Computes the tone, writes it behind a 44-byte WAV header and gives the bytes to
 * AudioClip::FromBytes, so tests need no files on disk.
 */
#pragma once
// Clips made in memory for the audio tests: a quiet sine tone as a 16-bit mono WAV file.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace tulvi::engine::test {

// For 0.5 s at the default rate this makes 11025 frames, 22050 data bytes and a vector of 22094
// bytes.
inline std::vector<uint8_t> ToneWav(double seconds, int rate = 22050) {
  auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
  std::vector<uint8_t> b(44 + frames * 2);
  // Writing byte by byte, lowest first, gives the little-endian order WAV requires on any host.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto put16 = [&](size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  std::memcpy(&b[0], "RIFF", 4);
  // The RIFF size leaves out the tag and the size field itself, hence minus 8.
  put32(4, static_cast<uint32_t>(b.size() - 8));
  std::memcpy(&b[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, 1);  // mono
  put32(24, static_cast<uint32_t>(rate));
  put32(28, static_cast<uint32_t>(rate * 2));
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&b[36], "data", 4);
  put32(40, frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    auto s = static_cast<int16_t>(2000 * std::sin(2 * std::numbers::pi * 440.0 * i / rate));
    // The cast to unsigned keeps the bit pattern of negative samples.
    put16(44 + i * 2, static_cast<uint16_t>(s));
  }
  return b;
}

inline AudioClipPtr ToneClip(std::string name, double seconds) {
  return AudioClip::FromBytes(std::move(name), ToneWav(seconds));
}

}  // namespace tulvi::engine::test
