#pragma once
// Answers an open parental gate: touches its circles in the order it asks for.
#include <vector>

#include "game/common/ui_button.h"
#include "game/popup/kidslock.h"
#include "game/popup/popup_manager.h"

namespace tulvi::game::popup::testing {

// The gate in front of every popup, or null.
inline Kidslock* OpenGate() {
  PopupManager* manager = PopupManager::InstanceIfExists();
  return manager ? dynamic_cast<Kidslock*>(manager->Top()) : nullptr;
}

inline void AnswerGate(Kidslock& gate) {
  common::UIButton* circles[3] = {gate.circle1Button.Get(), gate.circle2Button.Get(), gate.circle3Button.Get()};
  const std::vector<int> order = gate.CorrectList();
  for (int colour : order) gate.OnTouchColorButton(circles[colour], colour);
}

}  // namespace tulvi::game::popup::testing
