#pragma once
// Sound effects described as data: a list of layers (swept tones, FM tones, filtered noise, note
// sequences on the instruments, random sparkles and crackles), mixed, optionally looped and reverberated.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/tool/sound/pcm.h"

namespace tulvi::content {

struct EffectRender {
  Pcm pcm;
  bool loop = false;  // the clip is meant to repeat without a seam
};

// Renders one effect description (mono). On a bad description returns nullopt and sets error.
std::optional<EffectRender> RenderEffect(const nlohmann::json& spec, uint64_t seed, int sampleRate,
                                         std::string& error);

}  // namespace tulvi::content
