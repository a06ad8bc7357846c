#pragma once
// Small steps the menu screens share: the transition layer's front-end, text look-ups, adverts before a
// move, scroll positions.
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace tulvi::engine {
class ScrollRect;
}
namespace tulvi::game::common {
class ScreenExtension;
class UIButton;
}  // namespace tulvi::game::common

namespace tulvi::game::menu {

class MenuScreen {
 public:
  MenuScreen() = delete;

  // The transition front-end (created with the screen-effect layer on first use).
  static common::ScreenExtension* Screen();
  static bool IsLoadingSpriteShowing();
  // Clears the white fade a transition left on the screen.
  static void FadeIn();
  static void HideLoadingSprite();
  // The full-screen touch blocker of the transition layer.
  static void SetTouchBlock(bool block);
  // The localised text of key (empty without one).
  static std::string Text(std::string_view key);
  // Stops every sound, then shows an interstitial advert when one is due and runs then when it ends.
  static void LeaveThroughInterstitial(engine::Action then);
  // Enables or disables a button together with the back key on its object, so the device's back key
  // cannot press a button that is switched off.
  static void SetButtonEnabled(common::UIButton* button, bool enabled);
  // Lays the canvases out, then scrolls the list to its top-left and to horizontal position x (0..1).
  static void ScrollTo(engine::ScrollRect* list, float x);
};

}  // namespace tulvi::game::menu
