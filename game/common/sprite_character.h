#pragma once
// SpriteCharacter: the artwork of one playable character, a data asset ("Data/Character/Character0".."3")
// whose fields name sprites of the resource folder.
#include <vector>

#include "engine/io/record.h"
#include "engine/render/sprite.h"

namespace tulvi::game::common {

class SpriteCharacter {
 public:
  // Frames of the character standing on one side.
  struct SprMotion {
    std::vector<engine::SpritePtr> idle;  // looping idle frames
    std::vector<engine::SpritePtr> joy;   // winning frames
    std::vector<engine::SpritePtr> sad;   // losing frames
    engine::SpritePtr mode;               // the pose on the mode screen
    TULVI_FIELDS(idle, joy, sad, mode)
  };

  engine::SpritePtr sprMain;                 // button image on the main screen
  engine::SpritePtr sprPopup;                // image in popups
  SprMotion left;                            // the player's side
  SprMotion right;                           // the opponent's side in versus play
  std::vector<engine::SpritePtr> spotPopup;  // frames of the spot-the-difference result popups
  TULVI_FIELDS(sprMain, sprPopup, left, right, spotPopup)
};

}  // namespace tulvi::game::common
