/*
 * Shows one of two face objects according to the flag in GameData, which is read afresh wherever
 * it is needed instead of being cached here.
 */
#include "game/jigsaw/hint_toggle.h"

#include "engine/core/game_object.h"
#include "game/common/game_data.h"

namespace tulvi::game::jigsaw {

using common::GameData;

void HintToggle::Awake() {
  ShowFace(GameData::IsJigsawHint());
}

void HintToggle::OnReleased() {
  // Takes no value, so the resulting flag is read back.
  GameData::SetJigsawHint();
  ShowFace(GameData::IsJigsawHint());
}

void HintToggle::OnScaledBack() {
  onToggle.Invoke(GameData::IsJigsawHint());
}

void HintToggle::ShowFace(bool shown) {
  if (engine::GameObject* face = on.Get()) face->SetActive(shown);
  if (engine::GameObject* face = off.Get()) face->SetActive(!shown);
}

}  // namespace tulvi::game::jigsaw
