#pragma once
// The UI demo scene ("UiDemo", --scene UiDemo): a title, a button that counts its taps into a label,
// and a scroll list of coloured tiles laid out by a grid; for looking at the UI and for scripted runs.
namespace tulvi::app {

inline constexpr const char* UI_DEMO_SCENE = "UiDemo";

// Registers the scene with the running engine's scene manager.
void RegisterUiDemoScene();

}  // namespace tulvi::app
