#pragma once
// Ogg Vorbis encoding of synthesized sounds (and decoding, to check what was written).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/tool/sound/pcm.h"

namespace tulvi::content {

// Encodes at a VBR quality in [-0.1, 1]. The stream serial number is fixed by the caller so that the same
// sound always gives the same bytes. Returns an empty vector (and logs) when the encoder refuses the input.
std::vector<uint8_t> EncodeOggVorbis(const Pcm& pcm, float quality, uint32_t serial,
                                     const std::string& title);

// Decodes a whole Ogg Vorbis stream; nullopt when the bytes are not one.
std::optional<Pcm> DecodeOggVorbis(const std::vector<uint8_t>& bytes);

}  // namespace tulvi::content
