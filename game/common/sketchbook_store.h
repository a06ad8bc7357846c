#pragma once
// The saved drawings: PNG files "sketch_<unix ms>.png" in "<data>/sketchbook/", at most 20, listed in
// ascending name order (which is chronological). The ending scene and the book read them through here, so
// neither needs the brush engine. Main thread only; every call blocks on the disk.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace tulvi::game::common {

class SketchbookStore {
 public:
  static constexpr int MAX_FILES = 20;
  static constexpr int IMAGE_WIDTH = 498;
  static constexpr int IMAGE_HEIGHT = 272;
  static constexpr const char* FOLDER_NAME = "sketchbook";
  static constexpr const char* NAME_PREFIX = "sketch_";

  // The store in "<folder>" (created on first use).
  explicit SketchbookStore(std::filesystem::path folder);
  // The store under the application's persistent data folder.
  static SketchbookStore Default();

  const std::filesystem::path& Folder() const { return _folder; }

  // "sketch_{0}.png" with {0} the Unix time in milliseconds.
  static std::string FileNameFor(int64_t unixMillis);
  // Whether a file name counts as a saved drawing: it ends in ".png" or ".jpg" (case-sensitive).
  static bool IsDrawingName(std::string_view name);

  // The drawings' file names in ascending order (foreign names left out).
  std::vector<std::string> GetSketchbookFiles() const;
  int GetSketchbookFileSize() const;
  // Pictures of the drawings at positions [startIndex, endIndex) of the listing (endIndex 0: to the end),
  // each named after its file. An unreadable file keeps its position as an empty slot (logged), so positions
  // stay those of GetSketchbookFiles and a delete by position removes the drawing the child chose.
  std::vector<engine::SpritePtr> GetSketchbookSprites(int startIndex, int endIndex) const;
  // The newest drawing's picture; null when there is none or it cannot be read (logged).
  engine::SpritePtr GetSketchbookLastImage() const;
  // Deletes the drawing at a position of the listing (-1: the newest). False (logged) when out of range.
  bool DeleteImageFile(int index);
  // Deletes the first listed drawing whose name, without its extension, equals fileName's. Only listed
  // files can be deleted, so a name from a damaged store cannot lead out of the folder.
  bool DeleteImageFile(std::string_view fileName);
  bool Contains(std::string_view fileName) const;

  // Writes the PNG bytes as a new drawing named for unixMillis (replacing a file of that very name), then
  // deletes the oldest others until at most MAX_FILES remain. The new file is written atomically before
  // anything is deleted, so a failed write loses nothing. The new name, or nothing (logged) on failure.
  std::optional<std::string> SaveDrawing(std::span<const uint8_t> pngBytes, int64_t unixMillis);

  // The decoded picture of a file, or null when it is missing or not a decodable PNG/JPEG.
  static engine::Texture2DPtr LoadTexture(const std::filesystem::path& file);
  // The file as a sprite with a centred pivot at 100 pixels per unit; null with the error
  // "ERROR : LoadTexture(<path>)" logged when it cannot be read.
  static engine::SpritePtr CreateSpriteByPath(const std::filesystem::path& file);

 private:
  bool EnsureFolder() const;

  std::filesystem::path _folder;
};

}  // namespace tulvi::game::common
