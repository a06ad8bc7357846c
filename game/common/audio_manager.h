#pragma once
// AudioManager: background music, sound effects and localised narration, loaded by name from the resource
// folder ("Sound/bgm/", "Sound/eff/", "Sound/Localize/<folder>/"). The music plays on the manager's own
// source; every effect and narration line is a child object named after its clip, removed a moment after
// it ends. Those names are what the overlap tests and the stop operations work on.
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/system_language.h"
#include "game/common/persistent_singleton.h"

namespace tulvi::game::common {

class AudioManager : public PersistentSingleton<AudioManager> {
 public:
  static constexpr const char* BGM_FOLDER = "Sound/bgm/";
  static constexpr const char* EFFECT_FOLDER = "Sound/eff/";
  static constexpr const char* NARRATION_FOLDER = "Sound/Localize/";
  // Seconds a narration line stays after its end.
  static constexpr float NARRATION_DELETE_TIME = 1.0f;
  static constexpr float EFFECT_DELETE_TIME = 0.1f;

  // Plays the music unless that clip already plays. A missing clip is logged and leaves the music off.
  void PlayBGM(std::string_view clipName, bool isLoop = true, float volume = 1.0f);
  bool IsPlayingBGM(std::string_view clipName) const;
  // An effect as a child named clipName, from "Sound/eff/", or from the system language's narration folder
  // when it holds a clip of that name (spoken effects). Without isOverlap nothing new starts while one of that name is
  // there. With isLoop and a delay, the clip plays every 2 x delay seconds (one such loop at a time);
  // effects that do not loop are removed deleteTIme after their end.
  void PlayEffect(std::string_view clipName, bool isOverlap = true, bool isLoop = false, float delay = 0,
                  float deleteTIme = EFFECT_DELETE_TIME);
  // Plays clipName once unless a sound named noOverlapFile is there.
  void PlayEffect(std::string_view clipName, std::string_view noOverlapFile);
  // A text literal names the guarding sound (it would otherwise pick the isOverlap overload).
  void PlayEffect(std::string_view clipName, const char* noOverlapFile) {
    PlayEffect(clipName, std::string_view(noOverlapFile));
  }
  // A line of the system language's folder, removed 1 s after its end.
  void PlayNarration(std::string_view clipName);
  // Stops the delayed-repeat loop and removes the first sound named clipName.
  void StopLoopEffect(std::string_view clipName);
  // Stops the delayed-repeat loop and removes every effect and narration sound.
  void StopAllEffect();
  // The music and every effect.
  void StopAll();
  void Pause();
  void Resume();

  // The narration folder of a language: "KR", "JA", "ID", "CH" (Chinese and Simplified Chinese), "ES",
  // else "EN".
  static std::string GetLocalizeFolder(engine::ESystemLanguage language);
  // The folder of the device's system language.
  static std::string GetLocalizeFolder();

  engine::AudioSource* BGMSource() const { return _audioSourceBGM.Get(); }
  // The sound child named clipName (the first one), or null.
  engine::GameObject* FindSound(std::string_view clipName) const;
  int SoundCount() const;

 protected:
  void AwakeInstance() override;

 private:
  static engine::AudioClipPtr LoadEffectClip(std::string_view clipName);
  engine::AudioSource* CreateSound(std::string_view clipName, const engine::AudioClipPtr& clip, bool loop);
  void StopDelayedLoop();
  engine::Task CDelayedRepeat(engine::Ref<engine::AudioSource> source, float interval);
  // Removes the sound afterSeconds after it has stopped playing (paused sounds wait).
  engine::Task CRemoveWhenDone(engine::Ref<engine::AudioSource> source, float afterSeconds);

  engine::Ref<engine::AudioSource> _audioSourceBGM;
  engine::CoroutineHandle _cDelayedRepeat;
  float _waitSound = 0;
};

}  // namespace tulvi::game::common
