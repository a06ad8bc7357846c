/*
 * Runs an endless loop that waits, draws against answerProbability and raises onFoundCallback on
 * success. The flag _isFirstTime picks the kind of wait and decides whether ReStartGame still has
 * an effect.
 */
#include "game/wrongpicture/fake_ai_seeker.h"

#include "engine/core/random.h"

namespace tulvi::game::wrongpicture {

using common::GameData;

FakeAiSeeker::WaitRange FakeAiSeeker::GetWaitRange(GameData::EAiStep step) {
  const int value = static_cast<int>(step);
  if (step == GameData::EAiStep::HellMode) return {0.1f, 0.5f};
  if (value >= static_cast<int>(GameData::EAiStep::Step1) &&
      value <= static_cast<int>(GameData::EAiStep::Step12)) {
    // A step with the value 4 gives 8 - 2 = 6, so a wait of 6 to 8 s.
    const float min = 8.0f - 0.5f * static_cast<float>(value);
    return {min, min + 2.0f};
  }
  return {0, 0};
}

float FakeAiSeeker::GetWaitTimeByStep(GameData::EAiStep step) {
  const WaitRange range = GetWaitRange(step);
  if (range.max <= 0) return 0;
  return engine::Random::Range(range.min, range.max);
}

void FakeAiSeeker::StartGame() {
  _isFirstTime = true;
  _cLoop.Stop();
  _cLoop = StartCoroutine(CWaitLoop());
}

void FakeAiSeeker::ReStartGame() {
  if (_isFirstTime) StartGame();
}

void FakeAiSeeker::EndGame() {
  _cLoop.Stop();
}

void FakeAiSeeker::OnDestroy() {
  _cLoop.Stop();
}

engine::Task FakeAiSeeker::CWaitLoop() {
  co_await engine::WaitForNextFrame();
  while (true) {
    // The step is read anew each round, so a change of strength counts from the next wait.
    co_await engine::WaitForSeconds(_isFirstTime ? FIRST_WAIT : GetWaitTimeByStep(GameData::eAiSTep));
    if (answerProbability >= engine::Random::Value()) {
      // Cleared before the callback, so a ReStartGame called from a listener does not restart the
      // loop. A failed draw leaves it set, and the next wait is FIRST_WAIT again.
      _isFirstTime = false;
      onFoundCallback.Invoke();
    }
    co_await engine::WaitForNextFrame();
  }
}

}  // namespace tulvi::game::wrongpicture
