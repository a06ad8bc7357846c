#pragma once
// The menu scenes: "01.MainScene", "02.ModeScene", "02.CategoryScene", "02.SubCategoryJigsawScene" and
// "02.SubCategorySketchScene", each with its layout and controller.
namespace tulvi::game::scenes {

// Registers the menu scenes and the menu templates.
void RegisterMenuScenes();

// The layouts (called by the registered builders).
void BuildMainScene();
void BuildModeScene();
void BuildCategoryScene();
void BuildSubCategoryJigsawScene();
void BuildSubCategorySketchScene();

}  // namespace tulvi::game::scenes
