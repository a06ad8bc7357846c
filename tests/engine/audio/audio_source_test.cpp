// Audio sources on the null backend: playback positions on the virtual clock (60 frames per second).
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/test_harness.h"
#include "tests/engine/audio/audio_test_support.h"

namespace tulvi::engine {
namespace {

using test::ToneClip;

// gtest builds a new fixture for each test, so every test has its own harness and begins with its
// own run of frames.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The one name serves both the object and its clip, which lets a test recognise the voice by
  // clipName. The source is returned stopped; a test starts it with Play().
  AudioSource* Source(const std::string& name, double seconds, bool loop = false) {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetClip(ToneClip(name, seconds));
    source->SetLoop(loop);
    return source;
  }
  // The cast to a reference throws std::bad_cast when the default system runs on some other
  // backend, so a wrong setup fails loudly instead of reading the wrong object.
  NullAudioBackend& Backend() { return dynamic_cast<NullAudioBackend&>(AudioSystem::Default().Backend()); }

  TestHarness harness;
};

// ToneWav writes 0.5 * 22050 = 11025 sample frames, and 11025 / 22050 gives back 0.5 s. No length
// is passed to the clip, so it has to be worked out from the WAV data.
TEST_F(AudioSourceTest, ClipLengthComesFromTheBytes) {
  auto clip = ToneClip("tone", 0.5);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
}

// At 60 frames per second 0.5 s is 30 frames. After 29 the position is 29 / 60 = 0.4833 s and the
// source still plays; frame 30 reaches the length, which ends it, returns the position to 0 and
// releases the voice.
TEST_F(AudioSourceTest, EffectEndsOnTheFrameItsLengthIsReached) {
  AudioSource* source = Source("eff_find_correct", 0.5);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // Silence is a property of the null backend here: it holds although the source is playing and
  // has a voice.
  EXPECT_TRUE(AudioSystem::Default().IsSilent());
  ASSERT_EQ(Backend().VoiceCount(), 1);
  EXPECT_EQ(Backend().Voices().begin()->second.clipName, "eff_find_correct");

  harness.RunFrames(15);
  EXPECT_NEAR(source->time(), 0.25f, 1e-6f);
  harness.RunFrames(14);  // 29 frames: 0.4833 s
  EXPECT_TRUE(source->IsPlaying());
  harness.RunFrames(1);  // 30 frames: exactly 0.5 s
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->time(), 0);
  EXPECT_EQ(Backend().VoiceCount(), 0);
}

// Both sources use the same clip name, yet each gets a voice of its own. The first runs from 0 to
// 0.5 s and the second from 0.2 to 0.7 s: after 12 + 18 frames only the first is done, and 12 more
// complete the second.
TEST_F(AudioSourceTest, TwoOverlappingEffectsSoundTogetherAndEndApart) {
  AudioSource* first = Source("eff_button_08", 0.5);
  AudioSource* second = Source("eff_button_08", 0.5);
  first->Play();
  harness.RunFrames(12);  // 0.2 s later the same effect again
  second->Play();
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(Backend().VoiceCount(), 2);
  harness.RunFrames(18);  // 0.5 s after the first
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(Backend().VoiceCount(), 1);
  harness.RunFrames(12);
  EXPECT_FALSE(second->IsPlaying());
  EXPECT_EQ(Backend().VoiceCount(), 0);
}

// 1.75 s is three full passes of 0.5 s plus 0.25 s, so the reported position wraps to 0.25 instead
// of growing past the clip.
TEST_F(AudioSourceTest, LoopingEffectPlaysUntilStopped) {
  AudioSource* source = Source("eff_marker", 0.5, true);
  source->Play();
  harness.RunSeconds(1.75);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->time(), 0.25f, 1e-5f);  // within the clip
  EXPECT_EQ(Backend().VoiceCount(), 1);
  EXPECT_EQ(Backend().StartCount(), 1);  // the voice repeats by itself
  EXPECT_TRUE(Backend().Voices().begin()->second.loop);
  // Turning looping off lets the current pass finish.
  source->SetLoop(false);
  // The current pass stands at 0.25 s, so 15 frames are left: 14 keep it playing and the next one
  // ends it.
  harness.RunFrames(14);
  EXPECT_TRUE(source->IsPlaying());
  harness.RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
  AudioSource* source = Source("bgm", 1.0);
  source->Play();
  harness.RunFrames(30);
  source->Pause();
  // A paused source reports that it is not playing but keeps its voice, which is why the voice can
  // still be read two lines further down.
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  EXPECT_TRUE(Backend().Voices().begin()->second.paused);
  harness.RunFrames(120);
  EXPECT_NEAR(source->time(), 0.5f, 1e-6f);
  source->UnPause();
  EXPECT_FALSE(Backend().Voices().begin()->second.paused);
  harness.RunFrames(29);
  EXPECT_TRUE(source->IsPlaying());
  harness.RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
}

// The effect gets 6 frames before the hold and 24 after it, 30 in all, which is its full 0.5 s.
// The looping music has advanced by the same 30 frames and stands at 0.5 s; the 60 held frames
// count for neither.
TEST_F(AudioSourceTest, ApplicationPauseHoldsEverySource) {
  AudioSource* music = Source("bgm", 10.0, true);
  AudioSource* effect = Source("eff", 0.5);
  music->Play();
  effect->Play();
  harness.RunFrames(6);
  harness.GetEngine().SetApplicationPaused(true);
  EXPECT_TRUE(Backend().AllPaused());
  harness.RunFrames(60);
  EXPECT_NEAR(effect->time(), 0.1f, 1e-6f);
  EXPECT_TRUE(effect->IsPlaying());  // held, not paused on its own
  harness.GetEngine().SetApplicationPaused(false);
  EXPECT_FALSE(Backend().AllPaused());
  harness.RunFrames(24);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_NEAR(music->time(), 0.5f, 1e-6f);
}

// Moving a playing source also moves its voice, seen in fromSeconds. From 0.25 s only 15 of the
// clip's 30 frames remain, so it plays through 14 and ends on the 15th.
TEST_F(AudioSourceTest, SetTimeMovesThePosition) {
  AudioSource* source = Source("narration", 0.5);
  source->Play();
  source->SetTime(0.25f);
  EXPECT_NEAR(Backend().Voices().begin()->second.fromSeconds, 0.25, 1e-9);
  harness.RunFrames(14);
  EXPECT_TRUE(source->IsPlaying());
  harness.RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
  source->SetTime(9);  // clamped; a stopped source stays stopped
  EXPECT_FALSE(source->IsPlaying());
}

// Each row starts a fresh source, lets it play for 3 frames and ends it in its own way. All of
// them must leave the same state at once, with no further frame: not playing, position 0, no
// voice.
TEST_F(AudioSourceTest, StopDisableDestroyAndNewClipEndTheSound) {
  struct Case {
    const char* name;
    std::function<void(AudioSource*)> end;
  } cases[] = {
      {"Stop", [](AudioSource* s) { s->Stop(); }},
      {"disable", [](AudioSource* s) { s->SetEnabled(false); }},
      {"deactivate", [](AudioSource* s) { s->GetGameObject()->SetActive(false); }},
      {"new clip", [](AudioSource* s) { s->SetClip(ToneClip("other", 1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* source = Source("eff", 1.0);
    // Rules out playOnAwake as a second way for the sound to start, so only the Play() below is
    // behind the voice.
    source->playOnAwake = false;
    source->Play();
    harness.RunFrames(3);
    c.end(source);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->time(), 0);
    // The sources of earlier rounds are not destroyed, so a zero here also shows that none of them
    // left a voice behind.
    EXPECT_EQ(Backend().VoiceCount(), 0);
  }
  AudioSource* destroyed = Source("eff", 1.0);
  destroyed->Play();
  Object::Destroy(destroyed->GetGameObject());
  // Destruction is given one frame to take effect before the counts are read, unlike the cases
  // above.
  harness.RunFrames(1);
  EXPECT_EQ(Backend().VoiceCount(), 0);
  // The stopped sources from the loop still exist, so this count covers sounding sources and not
  // existing ones.
  EXPECT_EQ(AudioSystem::Default().ActiveSourceCount(), 0);
}

// The object is inactive before the component is added, so playOnAwake cannot act until
// SetActive(true), by which time the clip is in place.
TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndADisabledSourceRefusesToPlay) {
  GameObject* go = GameObject::Create("ambient");
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(ToneClip("ambient", 1));
  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.ContainsFragment("cannot play a disabled audio source"));
  go->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  // The flag is consulted on every activation, not just the first: switching the object off and on
  // again now leaves the source stopped.
  source->playOnAwake = false;
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheVoice) {
  AudioSource* source = Source("eff", 1.0);
  source->Play();
  source->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(Backend().Voices().begin()->second.volume, 0.25f);
  // Mute sends 0 to the voice, and unmuting lets the volume through again. The volume itself is
  // limited to 1, so the 3 set below reaches both source and voice as 1.
  source->SetMute(true);
  EXPECT_FLOAT_EQ(Backend().Voices().begin()->second.volume, 0);
  source->SetMute(false);
  source->SetVolume(3);
  EXPECT_FLOAT_EQ(source->volume(), 1);
  EXPECT_FLOAT_EQ(Backend().Voices().begin()->second.volume, 1);
}

}  // namespace
}  // namespace tulvi::engine
