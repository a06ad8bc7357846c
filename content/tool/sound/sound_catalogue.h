#pragma once
// The list of every clip the game plays, read from the sound sources in content/sound/:
// music.json (tracks), effects.json (effects) and voices.json (characters' lines and spoken names).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tulvi::content {

enum class EClipKind { Music, Effect, Speech };

struct ClipJob {
  std::string path;  // resource path without extension, e.g. "Sound/eff/eff_button_08"
  EClipKind kind = EClipKind::Effect;
  nlohmann::json spec;           // the description the clip is made from
  std::filesystem::path source;  // the file that describes it
};

// Reads the three source files under soundDir. nullopt (with error naming the file and the reason) when one
// is missing or malformed.
std::optional<std::vector<ClipJob>> ReadSoundCatalogue(const std::filesystem::path& soundDir,
                                                       std::string& error);

// The folder names of the localised narration, in their order of the language table.
const std::vector<std::string>& NarrationFolders();

}  // namespace tulvi::content
