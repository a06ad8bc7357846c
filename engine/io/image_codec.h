#pragma once
// Pictures in and out: PNG and JPEG decoding into textures, PNG encoding of textures.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace tulvi::engine {

enum class EPngFormat { RGB, RGBA };

class ImageCodec {
 public:
  // Larger pictures are refused before any pixel memory is taken (a tiny file can announce a huge one).
  static constexpr int MAX_SIDE = 8192;
  static constexpr int64_t MAX_PIXELS = 32LL * 1024 * 1024;

  // Decodes PNG or JPEG bytes into an RGBA texture (row 0 is the picture's bottom row). Anything else,
  // damaged data or an oversized picture gives nullptr; the reason is logged with `what`.
  static Texture2DPtr DecodeOrNull(std::span<const uint8_t> bytes, std::string_view what = "picture");
  // Reads and decodes a file; nullptr (logged) when it is missing or not a decodable picture.
  static Texture2DPtr LoadFileOrNull(const std::filesystem::path& file);

  // Encodes the texture as an 8-bit PNG, with or without its alpha channel. Empty (logged) on failure.
  static std::vector<uint8_t> EncodePng(const Texture& texture, EPngFormat format = EPngFormat::RGBA);

  static bool LooksLikePng(std::span<const uint8_t> bytes);
  static bool LooksLikeJpeg(std::span<const uint8_t> bytes);
};

}  // namespace tulvi::engine
