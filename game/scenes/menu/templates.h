#pragma once
// The menu screens' templates: the category icon, the jigsaw and sketchbook picture icons, and the medal
// and star reward effects.
namespace tulvi::game::scenes {

inline constexpr const char* CATEGORY_ICON_TEMPLATE = "Prefabs/Menu/CategoryIcon";
inline constexpr const char* JIGSAW_ICON_TEMPLATE = "Prefabs/Menu/SubCategoryIconJigsaw";
inline constexpr const char* SKETCH_ICON_TEMPLATE = "Prefabs/Menu/SubCategoryIconSketch";
inline constexpr const char* MEDAL_EFFECT_TEMPLATE = "Prefabs/Menu/MedalEffect";
inline constexpr const char* STAR_EFFECT_TEMPLATE = "Prefabs/Menu/StarEffect";

void RegisterMenuTemplates();

}  // namespace tulvi::game::scenes
