/*
 * Shows one side's score as a row of slot images and picks that side's portrait at start. Slot
 * holds the bounds check that SetGauge, GetGaugePosition and IsFilled rely on, and a bad index or
 * an empty reference both count as no slot. SetGauge and Reset kill a slot's running tweens first,
 * so an unfinished pop does not carry on over the new state.
 */
#include "game/wrongpicture/icon_vs_gauge.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/common/game_data.h"

namespace tulvi::game::wrongpicture {

using common::GameData;

void IconVsGauge::Start() {
  const int index = eType == EType::AI ? GameData::AiBotIndex : GameData::GetCharacterIndex();
  engine::Image* portrait = imgCharacter.Get();
  if (portrait && index >= 0 && index < static_cast<int>(sprCharacter.size())) {
    portrait->SetSprite(sprCharacter[static_cast<size_t>(index)]);
  }
}

engine::Image* IconVsGauge::Slot(int i) const {
  return i >= 0 && i < static_cast<int>(imgGaugeStep.size()) ? imgGaugeStep[static_cast<size_t>(i)].Get()
                                                             : nullptr;
}

void IconVsGauge::SetGauge(int i) {
  engine::Image* slot = Slot(i);
  if (!slot) return;
  slot->SetSprite(sprFull);
  engine::Transform& t = *slot->GetTransform();
  engine::DOKill(t);
  // The sequence takes the transform as its target so that DOKill on that transform can find it.
  engine::TweenManager::Default()
      .NewSequence()
      .Append(engine::DOScale(t, POP_SCALE, POP_DURATION))
      .Append(engine::DOScale(t, 1.0f, SETTLE_DURATION))
      .SetTarget(&t);
}

engine::Vector3 IconVsGauge::GetGaugePosition(int i) const {
  engine::Image* slot = Slot(i);
  return slot ? slot->GetTransform()->Position() : engine::Vector3{0, 0, 0};
}

void IconVsGauge::Reset() {
  for (const auto& ref : imgGaugeStep) {
    if (engine::Image* slot = ref.Get()) {
      engine::DOKill(*slot->GetTransform());
      // The kill may catch a pop midway, say at 1.05, so the scale is put back by hand.
      slot->GetTransform()->SetLocalScale({1, 1, 1});
      slot->SetSprite(sprEmpty);
    }
  }
}

bool IconVsGauge::IsFilled(int i) const {
  engine::Image* slot = Slot(i);
  // The last test stops a slot without a sprite from counting as filled when sprFull is unset too.
  return slot && slot->GetSprite() == sprFull && sprFull;
}

}  // namespace tulvi::game::wrongpicture
