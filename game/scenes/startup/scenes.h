#pragma once
// The scenes of the start-up road: the intro "00.LogoScene" (the program's first scene), the splash
// "00.SplashScene" that leads to the main screen "01.MainScene", and the consent scene
// "00.PrivacyPolicyScene" (not on the default road; it too leads to the main screen).
#include "engine/core/math.h"

namespace tulvi::engine {
class Scene;
}

namespace tulvi::game::scenes {

inline constexpr const char* LOGO_SCENE = "00.LogoScene";
inline constexpr const char* SPLASH_SCENE = "00.SplashScene";
inline constexpr const char* PRIVACY_POLICY_SCENE = "00.PrivacyPolicyScene";

// Colours of the start-up scenes beyond the kit's.
struct StartupStyle {
  static constexpr engine::Color ORANGE{0xFF / 255.0f, 0x8A / 255.0f, 0x3D / 255.0f, 1};
  // The splash sky at its top, behind the letterbox-free part of wide screens.
  static constexpr engine::Color SKY{0xFF / 255.0f, 0x9E / 255.0f, 0x7A / 255.0f, 1};
};

// Registers the three scenes with the running engine's scene manager.
void RegisterStartupScenes();

void BuildLogoScene(engine::Scene& scene);
void BuildSplashScene(engine::Scene& scene);
void BuildPrivacyPolicyScene(engine::Scene& scene);

}  // namespace tulvi::game::scenes
