#pragma once
// Shared pieces of the IO tests: a temporary folder, small pictures and sounds made on the spot.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace tulvi::engine::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(std::string_view name) const { return _path / std::string(name); }
  // Writes bytes to the relative file (folders created); yields its path.
  std::filesystem::path Write(std::string_view name, const std::vector<uint8_t>& bytes) const;
  std::filesystem::path Write(std::string_view name, std::string_view text) const;

 private:
  std::filesystem::path _path;
};

// A texture whose texel (x, y) has a colour made from x and y, with varied alpha.
Texture2D PatternTexture(int width, int height);
std::vector<uint8_t> PngBytes(int width, int height);
// A baseline JPEG of a flat colour (quality 95), written with libjpeg.
std::vector<uint8_t> JpegBytes(int width, int height, Color32 colour);
// A mono 16-bit PCM WAV of the given length at 8000 Hz.
std::vector<uint8_t> WavBytes(double seconds);
std::vector<uint8_t> Bytes(std::string_view text);

}  // namespace tulvi::engine::testing
