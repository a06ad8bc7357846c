#pragma once
// Plays a score on the instruments into a seamless stereo loop: parts panned, one shared room,
// everything that rings past the loop's end carried over onto its start.
#include <cstdint>

#include "content/tool/sound/composer.h"
#include "content/tool/sound/pcm.h"

namespace tulvi::content {

// Exactly score.loopSeconds long (rounded to frames).
Pcm RenderScore(const Score& score, int sampleRate, uint64_t seed);

}  // namespace tulvi::content
