/*
 * Keeps a folder of drawings without any index in memory: listings, lookups, deletes and trimming
 * all re-read the folder through GetSketchbookFiles, which filters by extension and sorts. A
 * position is therefore good only until the next save or delete changes the folder. Saving writes
 * the new file first and then trims the front of that same listing. Pictures go from file to
 * texture to sprite, and a failed decode travels up as null.
 */
#include "game/common/sketchbook_store.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/image_codec.h"

namespace tulvi::game::common {

namespace fs = std::filesystem;
using engine::Files;
using engine::Log;

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Cuts at the last dot, so "a.b.png" gives "a.b", and a name without a dot comes back whole. The
// result points into the caller's text and must not outlive it.
std::string_view Stem(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

}  // namespace

SketchbookStore::SketchbookStore(fs::path folder) : _folder(std::move(folder)) {}

SketchbookStore SketchbookStore::Default() {
  return SketchbookStore(engine::Application::PersistentDataPath() / FOLDER_NAME);
}

std::string SketchbookStore::FileNameFor(int64_t unixMillis) {
  return fmt::format("{}{}.png", NAME_PREFIX, unixMillis);
}

bool SketchbookStore::IsDrawingName(std::string_view name) {
  return EndsWith(name, ".png") || EndsWith(name, ".jpg");
}

bool SketchbookStore::EnsureFolder() const {
  if (Files::DirectoryExists(_folder)) return true;
  return Files::CreateDirectory(_folder);
}

std::vector<std::string> SketchbookStore::GetSketchbookFiles() const {
  // A folder that cannot be created reads the same as one without drawings.
  if (!EnsureFolder()) return {};
  std::vector<std::string> names = Files::ListFiles(_folder);
  std::erase_if(names, [](const std::string& name) { return !IsDrawingName(name); });
  // Names compare as text, not as numbers: "sketch_1000.png" sorts before "sketch_999.png". Time
  // order holds while the timestamps have equally many digits.
  std::sort(names.begin(), names.end());
  return names;
}

int SketchbookStore::GetSketchbookFileSize() const {
  return static_cast<int>(GetSketchbookFiles().size());
}

std::vector<engine::SpritePtr> SketchbookStore::GetSketchbookSprites(int startIndex, int endIndex) const {
  const std::vector<std::string> names = GetSketchbookFiles();
  const int count = static_cast<int>(names.size());
  const int end = endIndex <= 0 ? count : std::min(endIndex, count);
  std::vector<engine::SpritePtr> sprites;
  // With 8 drawings, the range 5 to 20 is cut to positions 5, 6 and 7. A start at or past the end
  // gives an empty list.
  for (int i = std::max(startIndex, 0); i < end; ++i) sprites.push_back(CreateSpriteByPath(_folder / names[i]));
  return sprites;
}

engine::SpritePtr SketchbookStore::GetSketchbookLastImage() const {
  const std::vector<std::string> names = GetSketchbookFiles();
  if (names.empty()) {
    Log::Warning("no saved drawing in {}", _folder.string());
    return nullptr;
  }
  return CreateSpriteByPath(_folder / names.back());
}

bool SketchbookStore::DeleteImageFile(int index) {
  const std::vector<std::string> names = GetSketchbookFiles();
  const int count = static_cast<int>(names.size());
  // In an empty folder -1 stays -1 (0 - 1), which the range check below turns away.
  if (index == -1) index = count - 1;
  if (index < 0 || index >= count) {
    Log::Warning("no saved drawing at position {} (of {})", index, count);
    return false;
  }
  return Files::Delete(_folder / names[index]);
}

bool SketchbookStore::DeleteImageFile(std::string_view fileName) {
  for (const std::string& name : GetSketchbookFiles()) {
    // Both sides lose their extension, so "sketch_5" also matches "sketch_5.png". If a .jpg and a
    // .png share a stem, the .jpg sorts first and is the one deleted.
    if (Stem(name) == Stem(fileName)) return Files::Delete(_folder / name);
  }
  Log::Warning("no saved drawing named {}", fileName);
  return false;
}

// Compares the full name with its extension, unlike the delete by name.
bool SketchbookStore::Contains(std::string_view fileName) const {
  const std::vector<std::string> names = GetSketchbookFiles();
  return std::find(names.begin(), names.end(), fileName) != names.end();
}

std::optional<std::string> SketchbookStore::SaveDrawing(std::span<const uint8_t> pngBytes, int64_t unixMillis) {
  if (pngBytes.empty()) {
    Log::Error("a drawing without picture bytes is not saved");
    return std::nullopt;
  }
  if (!EnsureFolder()) {
    Log::Error("the drawings folder {} cannot be created", _folder.string());
    return std::nullopt;
  }
  const std::string name = FileNameFor(unixMillis);
  if (!Files::WriteBytes(_folder / name, pngBytes)) return std::nullopt;
  // Oldest first, never the drawing just written.
  std::vector<std::string> names = GetSketchbookFiles();
  // After the clock is set back, the new name can sort first and would otherwise be trimmed as the
  // oldest.
  std::erase(names, name);
  const size_t keepOthers = MAX_FILES - 1;
  // The sizes are unsigned, so they are compared before subtracting to avoid wrapping. With 21
  // others and 19 to keep, the excess is 2: positions 0 and 1 go, and 19 plus the new one make 20.
  const size_t excess = names.size() > keepOthers ? names.size() - keepOthers : 0;
  for (size_t i = 0; i < excess; ++i) Files::Delete(_folder / names[i]);
  return name;
}

engine::Texture2DPtr SketchbookStore::LoadTexture(const fs::path& file) {
  return engine::ImageCodec::LoadFileOrNull(file);
}

engine::SpritePtr SketchbookStore::CreateSpriteByPath(const fs::path& file) {
  engine::Texture2DPtr texture = LoadTexture(file);
  if (!texture) {
    Log::Error("ERROR : LoadTexture({})", file.string());
    return nullptr;
  }
  engine::SpritePtr sprite = engine::Sprite::Create(std::move(texture));
  sprite->name = file.filename().string();
  return sprite;
}

}  // namespace tulvi::game::common
