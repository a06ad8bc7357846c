#pragma once
// Templates shared by every screen: the screen-effect canvas and its transition effects, the success mark.
namespace tulvi::game::scenes {

// Registers "Prefabs/canvas", "Prefabs/Fade", "Prefabs/Focus", "Prefabs/LoadingProgress",
// "Prefabs/LoadingSprite" and "Prefabs/LoadingSpriteTransparent" with the engine's Templates, and the
// success mark "Prefabs/SuccessEffect".
void RegisterCommonTemplates();

}  // namespace tulvi::game::scenes
