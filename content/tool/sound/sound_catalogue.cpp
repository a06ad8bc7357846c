/*
 * Reads the three sound sources into one flat list of jobs, each with its output path, kind and
 * description. ReadSoundCatalogue parses the files in turn and passes each to its Add function,
 * which checks the structure and appends to the shared job list. The first problem ends the
 * reading with a message in error, so a caller gets the complete list or none. Music and effect
 * descriptions are taken over as they are, while AddVoices assembles those for speech from a
 * character's voice, a language and a text.
 */
#include "content/tool/sound/sound_catalogue.h"

#include <fstream>
#include <sstream>

namespace tulvi::content {
namespace {

using nlohmann::json;

// Parses without exceptions: malformed text yields a discarded value, which is reported just like
// a valid document whose top level is not an object.
std::optional<json> ReadJson(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file.string() + ": not a JSON object";
    return std::nullopt;
  }
  return doc;
}

// Returns false so that a check can set the message and leave in one statement.
bool Fail(std::string& error, const std::filesystem::path& file, const std::string& why) {
  error = file.string() + ": " + why;
  return false;
}

// The track descriptions are not inspected here; a mistake inside one shows up only when the clip
// is rendered.
bool AddMusic(const json& doc, const std::filesystem::path& file, std::vector<ClipJob>& jobs,
              std::string& error) {
  if (!doc.contains("tracks") || !doc.at("tracks").is_object())
    return Fail(error, file, "needs a \"tracks\" object");
  for (const auto& [name, spec] : doc.at("tracks").items())
    jobs.push_back({"Sound/bgm/" + name, EClipKind::Music, spec, file});
  return true;
}

// Effects share the folder Sound/eff/ with the characters' own lines, so the two must not use the
// same clip name; the duplicate check in ReadSoundCatalogue catches it.
bool AddEffects(const json& doc, const std::filesystem::path& file, std::vector<ClipJob>& jobs,
                std::string& error) {
  if (!doc.contains("effects") || !doc.at("effects").is_object())
    return Fail(error, file, "needs an \"effects\" object");
  for (const auto& [name, spec] : doc.at("effects").items())
    jobs.push_back({"Sound/eff/" + name, EClipKind::Effect, spec, file});
  return true;
}

// A spoken clip's description: the text, and the character's voice with the line's language.
json SpeechSpec(const json& voice, const std::string& language, const std::string& text) {
  json spec = voice;
  // Set after the copy, so they replace keys of the same name in the voice.
  spec["language"] = language;
  spec["text"] = text;
  return spec;
}

// Makes jobs from two sources: the characters' lines, with optional localized versions, and the
// narration clips, which borrow a character's voice. Checks with their own message come first;
// other missing keys make at() throw, which ReadSoundCatalogue catches.
bool AddVoices(const json& doc, const std::filesystem::path& file, std::vector<ClipJob>& jobs,
               std::string& error) {
  if (!doc.contains("characters") || !doc.at("characters").is_object())
    return Fail(error, file, "needs a \"characters\" object");
  const json& characters = doc.at("characters");
  if (!doc.contains("narration") || !doc.at("narration").is_object())
    return Fail(error, file, "needs a \"narration\" object");
  const json& narration = doc.at("narration");
  const json& languages = narration.at("languages");
  // The lines of one language: every one a text, for a known line of the character.
  auto addLines = [&](const std::string& character, const json& entry, const json& lines,
                      const std::string& folder, const std::string& language) {
    for (const auto& [clip, text] : lines.items()) {
      if (!text.is_string()) return Fail(error, file, "line \"" + clip + "\" must be a text");
      // Matters for localized lines, which may leave out some of the character's lines but not add
      // new ones. For the character's own lines it holds by itself, since both are the same
      // object.
      if (!entry.at("lines").contains(clip))
        return Fail(error, file, "\"" + clip + "\" of " + folder + " is no line of " + character);
      jobs.push_back({folder + clip, EClipKind::Speech, SpeechSpec(entry.at("voice"), language, text), file});
    }
    return true;
  };
  for (const auto& [character, entry] : characters.items()) {
    // Only the presence of the three keys is checked; a "language" that is not a string makes
    // get() throw.
    if (!entry.contains("voice") || !entry.contains("lines") || !entry.contains("language"))
      return Fail(error, file, "character \"" + character + "\" needs \"voice\", \"language\" and \"lines\"");
    if (!addLines(character, entry, entry.at("lines"), "Sound/eff/", entry.at("language").get<std::string>()))
      return false;
    // Spoken in the device's language where there is a version for its narration folder.
    if (!entry.contains("localized")) continue;
    for (const auto& [folder, lines] : entry.at("localized").items()) {
      // The folder is looked up before languages.at() uses it, so an unknown one gets a message
      // that names it.
      if (!languages.contains(folder)) return Fail(error, file, "unknown narration folder " + folder);
      if (!addLines(character, entry, lines, "Sound/Localize/" + folder + "/",
                    languages.at(folder).get<std::string>()))
        return false;
    }
  }
  for (const auto& [clip, entry] : narration.at("clips").items()) {
    std::string character = entry.at("character").get<std::string>();
    if (!characters.contains(character))
      return Fail(error, file, "\"" + clip + "\" names an unknown character");
    // Unlike localized lines, a narration clip needs a text for each of the six folders, so one
    // clip adds six jobs, from Sound/Localize/KR/ to Sound/Localize/EN/.
    for (const std::string& folder : NarrationFolders()) {
      if (!languages.contains(folder) || !entry.contains(folder))
        return Fail(error, file, "\"" + clip + "\" has no line for the folder " + folder);
      jobs.push_back(
          {"Sound/Localize/" + folder + "/" + clip, EClipKind::Speech,
           SpeechSpec(characters.at(character).at("voice"), languages.at(folder).get<std::string>(),
                      entry.at(folder).get<std::string>()),
           file});
    }
  }
  return true;
}

}  // namespace

const std::vector<std::string>& NarrationFolders() {
  // Built once on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<std::string> FOLDERS = {"KR", "JA", "ID", "CH", "ES", "EN"};
  return FOLDERS;
}

std::optional<std::vector<ClipJob>> ReadSoundCatalogue(const std::filesystem::path& soundDir,
                                                       std::string& error) {
  std::vector<ClipJob> jobs;
  // The Add functions use at() and get(), which throw on a missing key or a wrong type; catching
  // here turns that into the same nullopt and message as the explicit checks.
  try {
    auto music = ReadJson(soundDir / "music.json", error);
    if (!music || !AddMusic(*music, soundDir / "music.json", jobs, error)) return std::nullopt;
    auto effects = ReadJson(soundDir / "effects.json", error);
    if (!effects || !AddEffects(*effects, soundDir / "effects.json", jobs, error)) return std::nullopt;
    auto voices = ReadJson(soundDir / "voices.json", error);
    if (!voices || !AddVoices(*voices, soundDir / "voices.json", jobs, error)) return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    error = (soundDir / "voices.json").string() + ": " + e.what();
    return std::nullopt;
  }
  // Paths must be unique because BuildSounds uses them both as output file and as manifest key,
  // and two threads could otherwise write the same file. Each pair is compared once, so the work
  // grows with the square of the count: 300 clips take 44850 comparisons.
  for (size_t i = 0; i < jobs.size(); ++i)
    for (size_t k = i + 1; k < jobs.size(); ++k)
      if (jobs[i].path == jobs[k].path) {
        // Names the source of the later entry; the earlier one may come from another file.
        error = jobs[k].source.string() + ": the clip " + jobs[k].path + " is described twice";
        return std::nullopt;
      }
  return jobs;
}

}  // namespace tulvi::content
