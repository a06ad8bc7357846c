#pragma once
// Templates shared by every screen: the screen-effect canvas and its transition effects.
namespace tulvi::game::scenes {

// Registers "Prefabs/canvas", "Prefabs/Fade", "Prefabs/Focus", "Prefabs/LoadingProgress",
// "Prefabs/LoadingSprite" and "Prefabs/LoadingSpriteTransparent" with the engine's Templates.
void RegisterCommonTemplates();

}  // namespace tulvi::game::scenes
