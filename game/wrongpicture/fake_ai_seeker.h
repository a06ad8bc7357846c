#pragma once
// FakeAiSeeker: the simulated opponent of versus play. It never looks at the picture: it waits a random
// time drawn from its current strength step (GameData::eAiSTep), 3 s before its first claim, and then
// claims a difference by raising onFoundCallback; the game flies its star.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "game/common/game_data.h"

namespace tulvi::game::wrongpicture {

class FakeAiSeeker : public engine::Component {
 public:
  // Seconds before the first claim after a start.
  static constexpr float FIRST_WAIT = 3.0f;

  struct WaitRange {
    float min = 0;
    float max = 0;
  };

  engine::Event<> onFoundCallback;
  // Chance that a finished wait leads to a claim.
  float answerProbability = 1;

  // Restarts the wait loop with the first wait.
  void StartGame();
  // Only before the first claim: StartGame again (the first claim comes 3 s after the child's first find).
  void ReStartGame();
  void EndGame();

  bool IsRunning() const { return _cLoop.IsRunning(); }
  bool IsFirstTime() const { return _isFirstTime; }

  // Seconds of waiting for a step, drawn from its range.
  static float GetWaitTimeByStep(common::GameData::EAiStep step);
  // The range of a step: Step1 8-10 s down by 0.5 s a step to Step12 2.5-4.5 s, HellMode 0.1-0.5 s, any
  // other value 0.
  static WaitRange GetWaitRange(common::GameData::EAiStep step);

 protected:
  void OnDestroy() override;

 private:
  engine::Task CWaitLoop();

  engine::CoroutineHandle _cLoop;
  bool _isFirstTime = true;
};

}  // namespace tulvi::game::wrongpicture
