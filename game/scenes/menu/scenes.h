#pragma once
// The menu scenes: "01.MainScene", "02.ModeScene", "02.CategoryScene", "02.SubCategoryJigsawScene" and
// "02.SubCategorySketchScene", each with its layout and controller; and stand-ins for the game scenes that
// are not built yet.
namespace tulvi::game::scenes {

// Registers the menu scenes and the menu templates.
void RegisterMenuScenes();
// Registers a stand-in for each game scene that has no builder yet.
void RegisterPlaceholderGameScenes();

// The layouts (called by the registered builders).
void BuildMainScene();
void BuildModeScene();
void BuildCategoryScene();
void BuildSubCategoryJigsawScene();
void BuildSubCategorySketchScene();

}  // namespace tulvi::game::scenes
