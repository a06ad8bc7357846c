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

// The Ogg stream serial number of a clip: fixed by its name, so output is byte-identical run to run.
uint32_t ClipSerial(const std::string& path);

}  // namespace tulvi::content
