#pragma once
// PsbGenerator: turns one instance of a layered picture into the answer picture (left) or the wrong
// picture (right) of a stage. Layers "target_n" / "wrong_n" form difference n; InitImageFile shows the
// correct scene, SetGameState switches the active differences and gives each layer that forms one a
// rectangular hit area fitted to its sprite, SetAnswerData lists the wrong picture's hit areas as targets.
// Added at run time to each picture instance; main thread.
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/wrongpicture/wrong_target.h"

namespace tulvi::engine {
class BoxCollider2D;
class GameObject;
}  // namespace tulvi::engine

namespace tulvi::game::wrongpicture {

class PsbGenerator : public engine::Component {
 public:
  static constexpr const char* TARGET = "target";
  static constexpr const char* WRONG = "wrong";

  enum class EState : int32_t {
    WrongPic = 0,   // the right picture, with the differences
    AnswerPic = 1,  // the left picture
  };

  EState eState = EState::WrongPic;

  // Takes the direct children as layers (child order), hides every layer whose name contains "wrong" and
  // notes the difference numbers that have both layers. Both pictures then show the correct scene.
  void InitImageFile();
  // Switches the layers of the active difference numbers for this picture's role and gives them hit areas.
  void SetGameState(std::span<const int> indexes);
  // The wrong picture's targets: one per layer with a hit area, in layer order, with its world position.
  void SetAnswerData(std::vector<WrongTarget>& targets) const;

  // The layers' hit areas in layer order (hidden layers included).
  std::vector<engine::BoxCollider2D*> HitAreas() const;
  // "target_3", "wrong_7".
  static std::string LayerName(const char* kind, int number);

  const std::vector<engine::Ref<engine::GameObject>>& Layers() const { return _listLayers; }
  const std::vector<int>& OverlapLayers() const { return _listOverlapLayer; }

 private:
  bool HasOverlap(int number) const;
  engine::GameObject* FindLayer(const std::string& name) const;
  static void AddHitArea(engine::GameObject& layer);

  std::vector<engine::Ref<engine::GameObject>> _listLayers;
  std::vector<int> _listOverlapLayer;
};

}  // namespace tulvi::game::wrongpicture
