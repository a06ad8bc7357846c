// Any bytes as a picture (pictures come from the network and the data folder): decoded, and when that
// works, encoded again and decoded to the same texels.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/log.h"
#include "engine/io/image_codec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tulvi::engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tulvi::engine;
  auto texture = ImageCodec::DecodeOrNull(std::span(data, size), "fuzz");
  if (!texture) return 0;
  if (texture->width() * texture->height() > 4096 * 4096) return 0;  // keep rounds quick
  auto again = ImageCodec::DecodeOrNull(ImageCodec::EncodePng(*texture, EPngFormat::RGBA), "fuzz again");
  if (!again || again->pixels() != texture->pixels()) __builtin_trap();
  return 0;
}
