#pragma once
// BalloonData: one balloon look, a data asset of the content bundle ("BalloonCommon_0", "BalloonHabit_2",
// ...).
#include <memory>

#include "engine/core/math.h"
#include "engine/io/record.h"
#include "engine/render/sprite.h"

namespace tulvi::game::wrongpicture {

struct BalloonData : engine::DataAsset {
  engine::SpritePtr sprImage;
  engine::Color color = engine::Color::White();  // tint of the bursts and the explosion
  float scale = 1;                               // uniform scale of the balloon
  TULVI_FIELDS(sprImage, color, scale)
};

using BalloonDataPtr = std::shared_ptr<BalloonData>;

}  // namespace tulvi::game::wrongpicture
