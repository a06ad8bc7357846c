#pragma once
// VsDisplay: the introduction of a versus visit. The "VS" mark pops in, the opponent walks in from the
// right and says its name, then the child's character from the left; 3 s later onComplete is raised.
#include <array>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tulvi::engine {
class GameObject;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::wrongpicture {

class VsDisplay : public engine::Component {
 public:
  enum class EAnim : int32_t { EnterVS = 0, EnterRight = 1, EnterLeft = 2 };

  static constexpr const char* SEQUENCE_VS = "Sequence_vs_animation";
  static constexpr const char* SEQUENCE_RIGHT = "Sequence_right_animation";
  static constexpr const char* SEQUENCE_LEFT = "Sequence_left_animation";
  static constexpr std::array<const char*, 4> _audioCharacter = {"eff_find_vs_moxi", "eff_find_vs_zeda",
                                                                 "eff_find_vs_vilo", "eff_find_vs_tobtob"};
  static constexpr float MARK_DELAY = 1.0f;
  static constexpr float ENTER_DURATION = 0.5f;
  static constexpr float PULSE_SCALE = 1.05f;
  static constexpr float PULSE_PERIOD = 1.1f;
  static constexpr float MARK_BOB_Y = 0.01f;
  static constexpr float HOLD_DURATION = 3.0f;

  engine::Event<> onComplete;
  engine::Ref<engine::GameObject> objVS;
  // [0] start, [1] end.
  std::array<engine::Ref<engine::GameObject>, 2> gizmoLeft;
  std::array<engine::Ref<engine::GameObject>, 2> gizmoRight;
  engine::Ref<engine::GameObject> objCharacterLeft;
  engine::Ref<engine::GameObject> objCharacterRight;
  engine::Ref<engine::SpriteRenderer> sprCharacterLeft;
  engine::Ref<engine::SpriteRenderer> sprCharacterRight;

  // Plays the introduction from the current step on.
  void ShowAnimation();
  EAnim Anim() const { return _anim; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void EnterVS();
  void EnterRight();
  void EnterLeft();
  void Next();
  void StopAnimations();
  engine::Task CFinish();

  EAnim _anim = EAnim::EnterVS;
  engine::CoroutineHandle _cFinish;
};

}  // namespace tulvi::game::wrongpicture
