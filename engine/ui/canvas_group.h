#pragma once
// CanvasGroup: settings for a whole subtree of UI: its alpha multiplies the alpha of every graphic
// below, interactable off makes every selectable below ignore input, blocksRaycasts off lets pointers
// pass through its graphics. Groups nest (values combine) unless ignoreParentGroups is set.
#include "engine/core/component.h"

namespace tulvi::engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Combined values of the enabled groups on go and above it.
  static float GroupAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace tulvi::engine
