#pragma once
// The sound step of tulvi-content: every clip of the game as Ogg Vorbis under Resources/Sound/.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/tool/build_context.h"
#include "content/tool/sound/pcm.h"
#include "content/tool/sound/sound_catalogue.h"

namespace tulvi::content {

// Writes every clip described in ctx.sourceDir/sound into ctx.resourcesDir/Sound/...; clips whose output is
// already made from the same description by the same synthesizer are skipped. Logs each failure with its
// file and reason and returns false when any clip failed.
bool BuildSounds(const BuildContext& ctx);

// Renders and masters one clip (before encoding). nullopt with error set on failure.
std::optional<Pcm> RenderClip(const ClipJob& job, uint32_t seed, std::string& error);

// Renders, masters and encodes one clip: the bytes written to its .ogg file. Empty with error set on failure.
std::vector<uint8_t> MakeClipBytes(const ClipJob& job, uint32_t seed, std::string& error);

// Loudness every clip of a kind is brought to (dBFS, as ActiveRmsDb measures it).
double LoudnessTarget(const ClipJob& job);

// Headroom: the music and any two effects or voices on top of it stay under full scale even when their
// peaks meet on one sample. The decoded clip's peak stays under its kind's ceiling: the limiter holds a
// little below it (the codec's overshoot), and a clip that decodes above it is encoded again quieter.
inline constexpr double MUSIC_CEILING = 0.32;
inline constexpr double EFFECT_CEILING = 0.30;
inline constexpr double CODEC_ROOM = 0.9;
inline double Ceiling(const ClipJob& job) {
  return job.kind == EClipKind::Music ? MUSIC_CEILING : EFFECT_CEILING;
}

// The Ogg stream serial number of a clip: fixed by its name, so output is byte-identical run to run.
uint32_t ClipSerial(const std::string& path);

}  // namespace tulvi::content
