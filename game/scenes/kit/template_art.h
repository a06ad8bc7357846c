#pragma once
// Art for the templates: sprites of the resource folder by path. Missing art is logged and yields null, so
// a template still builds (its images keep their colour).
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace tulvi::game::scenes {

engine::SpritePtr TemplateArtOrNull(const std::string& path);
// prefix + "0" .. prefix + (count - 1), the missing ones left out.
std::vector<engine::SpritePtr> TemplateFrames(const std::string& prefix, int count);

}  // namespace tulvi::game::scenes
