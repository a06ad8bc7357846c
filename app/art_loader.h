#pragma once
// Loads a PNG of the build's resource folder as a sprite for the placeholder scene. A stand-in until the
// resource loader is on main; SDL_image decodes.
#include <string_view>

#include "engine/render/sprite.h"

namespace tulvi::app {

// "UI/Background/bg_jigsaw" -> <resources>/UI/Background/bg_jigsaw.png, centred pivot, 100 pixels per
// unit; null (logged) when missing or unreadable.
engine::SpritePtr LoadArtOrNull(std::string_view resourcePath);

}  // namespace tulvi::app
