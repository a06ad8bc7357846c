/*
 * Builds a centred row of stars and fills them by index. Reset reads MaxCount and padding, so set
 * both before calling it; the other methods use the stars it made and tolerate an index outside
 * the row.
 */
#include "game/wrongpicture/star_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/wrongpicture/icon_star.h"

namespace tulvi::game::wrongpicture {

void StarController::Reset() {
  GetTransform()->DestroyChildren();
  _stars.clear();
  for (int i = 0; i < MaxCount; ++i) {
    engine::GameObject* go = engine::Templates::Instantiate(starTemplate, GetTransform());
    if (!go) break;
    go->GetTransform()->SetLocalPosition({static_cast<float>(padding * i), 0, 0});
    _stars.emplace_back(go->GetComponent<IconStar>());
  }
  engine::Vector3 p = GetTransform()->LocalPosition();
  // The stars start at the row's origin, so the row moves left by half its length. Three stars 70
  // apart lie at 0, 70 and 140; x = -70 puts them at -70, 0 and 70.
  p.x = -0.5f * static_cast<float>(padding) * static_cast<float>(MaxCount - 1);
  GetTransform()->SetLocalPosition(p);
}

IconStar* StarController::Star(int i) const {
  return i >= 0 && i < StarCount() ? _stars[static_cast<size_t>(i)].Get() : nullptr;
}

void StarController::SetComplete(int i) {
  if (IconStar* star = Star(i)) star->SetComplete();
}

engine::Vector3 StarController::GetStarPosition(int i) const {
  if (IconStar* star = Star(i)) return star->GetTransform()->Position();
  return GetTransform()->Position();
}

}  // namespace tulvi::game::wrongpicture
