/*
 * Loads sprites by resource path, testing that each exists first.
 */
#include "game/scenes/kit/template_art.h"

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace tulvi::game::scenes {

engine::SpritePtr TemplateArtOrNull(const std::string& path) {
  if (!engine::Resources::Exists(path)) {
    engine::Log::Warning("templates: no art at \"{}\"", path);
    return nullptr;
  }
  return engine::Resources::Load<engine::Sprite>(path);
}

std::vector<engine::SpritePtr> TemplateFrames(const std::string& prefix, int count) {
  std::vector<engine::SpritePtr> frames;
  for (int i = 0; i < count; ++i) {
    // Missing frames close up rather than leave a null: with only 0 and 2 present, frame 2 lands
    // at index 1.
    if (engine::SpritePtr frame = TemplateArtOrNull(prefix + std::to_string(i)))
      frames.push_back(std::move(frame));
  }
  return frames;
}

}  // namespace tulvi::game::scenes
