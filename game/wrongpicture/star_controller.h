#pragma once
// StarController: the star row of single play, one star per difference of the stage, centred on the
// row's place. Stars are UI icons made from a template; a found difference fills its star.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tulvi::game::wrongpicture {

class IconStar;

class StarController : public engine::Component {
 public:
  // Template of one star (an IconStar).
  std::string starTemplate;
  // Spacing of the stars, in the row's units (canvas pixels).
  int padding = 70;
  // Stars made by Reset; set per stage.
  int MaxCount = 3;

  // Destroys the stars, makes MaxCount new ones padding apart and centres the row on its x.
  void Reset();
  // Star i shows the filled sprite and starts shining; nothing for a star that does not exist.
  void SetComplete(int i);
  // World position of star i; the row's position for a star that does not exist.
  engine::Vector3 GetStarPosition(int i) const;

  IconStar* Star(int i) const;
  int StarCount() const { return static_cast<int>(_stars.size()); }

 private:
  std::vector<engine::Ref<IconStar>> _stars;
};

}  // namespace tulvi::game::wrongpicture
