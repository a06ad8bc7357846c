/*
 * Plays music through one source on the manager's own object, and each effect or narration line
 * through a source on a child object of its own. A play call loads the clip first, creates the
 * child, starts it and hands it to a coroutine that destroys it once it has ended; looping effects
 * get no such coroutine and stay until they are stopped. The children and their names are the only
 * record of what exists, so lookups and stops search them. The coroutines hold a Ref to the
 * source, because a stop may destroy it while they wait.
 */
#include "game/common/audio_manager.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace tulvi::game::common {

using engine::AudioClip;
using engine::AudioSource;
using engine::ESystemLanguage;
using engine::GameObject;
using engine::Log;

namespace {

// A missing asset gives null without a load attempt, which lets LoadEffectClip probe the narration
// folder and then fall back to the effect folder.
engine::AudioClipPtr LoadClip(const std::string& path) {
  return engine::Resources::Exists(path) ? engine::Resources::Load<AudioClip>(path) : nullptr;
}

}  // namespace

void AudioManager::AwakeInstance() {
  AudioSource* source = GetGameObject()->AddComponent<AudioSource>();
  if (source) source->playOnAwake = false;
  // This source is not on a child, so StopAllEffect, which destroys the children, leaves the music
  // alone.
  _audioSourceBGM = source;
}

std::string AudioManager::GetLocalizeFolder(ESystemLanguage language) {
  switch (language) {
    case ESystemLanguage::Korean:
      return "KR";
    case ESystemLanguage::Japanese:
      return "JA";
    case ESystemLanguage::Indonesian:
      return "ID";
    case ESystemLanguage::Chinese:
    case ESystemLanguage::ChineseSimplified:
      return "CH";
    case ESystemLanguage::Spanish:
      return "ES";
    default:
      return "EN";
  }
}

std::string AudioManager::GetLocalizeFolder() {
  return GetLocalizeFolder(engine::Application::SystemLanguage());
}

// Looks at direct children in order. Overlapping plays create several children of one name, and
// the first is returned.
GameObject* AudioManager::FindSound(std::string_view clipName) const {
  engine::Transform* t = GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) {
    GameObject* child = t->GetChild(i)->GetGameObject();
    if (child->Name() == clipName) return child;
  }
  return nullptr;
}

int AudioManager::SoundCount() const {
  return GetTransform()->ChildCount();
}

bool AudioManager::IsPlayingBGM(std::string_view clipName) const {
  AudioSource* music = _audioSourceBGM.Get();
  return music && music->clip() && music->clip()->name == clipName && music->IsPlaying();
}

void AudioManager::PlayBGM(std::string_view clipName, bool isLoop, float volume) {
  // When this clip already plays, it keeps its current loop mode and volume; the arguments passed
  // here are dropped.
  if (IsPlayingBGM(clipName)) return;
  AudioSource* music = _audioSourceBGM.Get();
  if (!music) return;
  music->Stop();
  const std::string path = BGM_FOLDER + std::string(clipName);
  engine::AudioClipPtr clip = LoadClip(path);
  if (!clip) {
    Log::Error("ERROR : Clip is Null : Path : {}", path);
    return;
  }
  music->SetLoop(isLoop);
  music->SetClip(clip);
  music->SetVolume(volume);
  music->Play();
}

AudioSource* AudioManager::CreateSound(std::string_view clipName, const engine::AudioClipPtr& clip,
                                       bool loop) {
  GameObject* object = GameObject::Create(std::string(clipName), GetTransform());
  if (!object) return nullptr;
  AudioSource* source = object->AddComponent<AudioSource>();
  if (!source) return nullptr;
  source->playOnAwake = false;
  source->SetLoop(loop);
  source->SetVolume(1.0f);
  source->SetClip(clip);
  return source;
}

engine::AudioClipPtr AudioManager::LoadEffectClip(std::string_view clipName) {
  // Spoken effects (a character's cheers and name) come in the device's language where the content has them.
  if (engine::AudioClipPtr spoken = LoadClip(NARRATION_FOLDER + GetLocalizeFolder() + "/" + std::string(clipName)))
    return spoken;
  return LoadClip(EFFECT_FOLDER + std::string(clipName));
}

void AudioManager::PlayEffect(std::string_view clipName, bool isOverlap, bool isLoop, float delay,
                              float deleteTIme) {
  engine::AudioClipPtr clip = LoadEffectClip(clipName);
  if (!clip) {
    Log::Error("ERROR : clip is Null , Path : Sound/effect/{}", clipName);
    return;
  }
  if (!isOverlap && FindSound(clipName)) return;
  AudioSource* source = CreateSound(clipName, clip, isLoop);
  if (!source) return;
  if (delay > 0 && isLoop) {
    // Only one handle is kept, so the earlier repeat is stopped before the handle is overwritten;
    // StopDelayedLoop could not reach it afterwards.
    StopDelayedLoop();
    // The coroutine does the repeating, so the source must play just once per start. A delay of
    // 1.5 gives a start every 3 seconds.
    source->SetLoop(false);
    _waitSound = 2 * delay;
    _cDelayedRepeat = StartCoroutine(CDelayedRepeat(source, _waitSound));
  } else {
    source->Play();
  }
  // Tests the argument, not the source's loop flag, which is cleared above for a delayed repeat: a
  // removal coroutine would destroy that sound in the silence between two plays.
  if (!isLoop) StartCoroutine(CRemoveWhenDone(source, deleteTIme));
}

void AudioManager::PlayEffect(std::string_view clipName, std::string_view noOverlapFile) {
  engine::AudioClipPtr clip = LoadEffectClip(clipName);
  if (!clip) {
    Log::Error("ERROR : clip is Null , Path : Sound/effect/{}", clipName);
    return;
  }
  if (FindSound(noOverlapFile)) return;
  AudioSource* source = CreateSound(clipName, clip, false);
  if (!source) return;
  source->Play();
  StartCoroutine(CRemoveWhenDone(source, EFFECT_DELETE_TIME));
}

void AudioManager::PlayNarration(std::string_view clipName) {
  const std::string folder = GetLocalizeFolder();
  const std::string path = NARRATION_FOLDER + folder + "/" + std::string(clipName);
  engine::AudioClipPtr clip = LoadClip(path);
  if (!clip) {
    Log::Error("ERROR : clip is Null , Path : {}", path);
    return;
  }
  AudioSource* source = CreateSound(clipName, clip, false);
  if (!source) return;
  // Play must come before the coroutine, since CRemoveWhenDone takes a source that is neither
  // playing nor paused as finished.
  source->Play();
  StartCoroutine(CRemoveWhenDone(source, NARRATION_DELETE_TIME));
}

void AudioManager::StopDelayedLoop() {
  if (_cDelayedRepeat.IsRunning()) StopCoroutine(_cDelayedRepeat);
}

void AudioManager::StopLoopEffect(std::string_view clipName) {
  // Ends the repeat whatever clip it plays; the handle is not tied to a name.
  StopDelayedLoop();
  if (GameObject* sound = FindSound(clipName)) Destroy(sound);
}

void AudioManager::StopAllEffect() {
  StopDelayedLoop();
  GetTransform()->DestroyChildren();
}

void AudioManager::StopAll() {
  if (AudioSource* music = _audioSourceBGM.Get()) music->Stop();
  StopAllEffect();
}

void AudioManager::Pause() {
  if (AudioSource* music = _audioSourceBGM.Get()) music->Pause();
  for (AudioSource* source : GetComponentsInChildren<AudioSource>(true)) source->Pause();
}

void AudioManager::Resume() {
  if (AudioSource* music = _audioSourceBGM.Get()) music->UnPause();
  for (AudioSource* source : GetComponentsInChildren<AudioSource>(true)) source->UnPause();
}

engine::Task AudioManager::CDelayedRepeat(engine::Ref<AudioSource> source, float interval) {
  // The Ref is read again after each wait, so destroying the sound ends the loop. The interval
  // runs from start to start, not from the clip's end.
  while (AudioSource* s = source.Get()) {
    s->Play();
    co_await engine::WaitForSeconds(interval);
  }
}

engine::Task AudioManager::CRemoveWhenDone(engine::Ref<AudioSource> source, float afterSeconds) {
  co_await engine::WaitWhile([source] {
    AudioSource* s = source.Get();
    // A destroyed source ends the wait too, hence the check that follows it.
    return s && (s->IsPlaying() || s->IsPaused());
  });
  if (!source.IsAlive()) co_return;
  co_await engine::WaitForSeconds(afterSeconds);
  // A stop may have destroyed the sound during the second wait, so the Ref is read once more.
  if (AudioSource* s = source.Get()) Destroy(s->GetGameObject());
}

}  // namespace tulvi::game::common
