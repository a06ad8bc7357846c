/*
 * Drives the AudioManager singleton inside a headless test engine, advancing time in set steps and
 * reading back the state of its audio sources. Music plays on one lasting source, while each
 * effect or narration line becomes a child object of the manager, named after its clip, which the
 * tests look up by that name. The waits are worked out from the real clip lengths, so the tests
 * depend on the sound content being loadable. Most cases share one fixture; the language cases
 * build their own harness, because the device language is given when the harness is created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/system_language.h"
#include "engine/io/resources.h"
#include "engine/testing/test_harness.h"
#include "game/common/audio_manager.h"

namespace tulvi::game::common {
namespace {

using engine::AudioSource;
using engine::ESystemLanguage;
using engine::LogCapture;

// Bare clip names: the manager adds the folder itself, so "eff_button_08" is loaded from
// "Sound/eff/eff_button_08". Sounds are found again under the bare name too.
constexpr const char* MUSIC = "bgm_contents";
constexpr const char* OTHER_MUSIC = "bgm_puzzle";
constexpr const char* EFFECT = "eff_button_08";
constexpr const char* OTHER_EFFECT = "eff_brush";
constexpr const char* NARRATION = "narr_name_moxi";

class AudioManagerTest : public ::testing::Test {
 protected:
  // The manager is fetched once scene "A" is loaded and has run a frame. "B" is there for the test
  // that carries music across a scene load.
  void SetUp() override {
    h.Scenes().Register("A", [](engine::Scene&) {});
    h.Scenes().Register("B", [](engine::Scene&) {});
    h.Scenes().LoadScene("A");
    h.RunFrames(1);
    audio = AudioManager::Instance();
  }
  // Takes a full resource path, not a bare name. A clip that can't be loaded gives 0, which is why
  // tests that build their waits on a length first assert that it is above 0.
  static float Length(const std::string& path) {
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    return clip ? clip->length() : 0.0f;
  }
  // Null when no sound of that name exists. The pointer is good only as long as the sound does, so
  // look it up again after a wait that may have removed it.
  AudioSource* SoundSource(const char* name) {
    engine::GameObject* go = audio->FindSound(name);
    return go ? go->GetComponent<AudioSource>() : nullptr;
  }
  // Overlapping effects share one name and FindSound hands back a single object, so copies are
  // counted by walking the manager's direct children.
  int CountSounds(const std::string& name) {
    int n = 0;
    for (int i = 0; i < audio->GetTransform()->ChildCount(); ++i)
      n += audio->GetTransform()->GetChild(i)->GetGameObject()->Name() == name ? 1 : 0;
    return n;
  }

  // A new fixture object, and with it a new harness, is made for each test, so time and scenes
  // start over.
  engine::TestHarness h;
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, MusicThatAlreadyPlaysIsNotRestarted) {
  audio->PlayBGM(MUSIC);
  AudioSource* music = audio->BGMSource();
  ASSERT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->loop());
  EXPECT_TRUE(audio->IsPlayingBGM(MUSIC));
  EXPECT_FALSE(audio->IsPlayingBGM(OTHER_MUSIC));
  h.RunSeconds(1);
  // No frame runs between this reading and the one after the second PlayBGM, so the two must be
  // equal; a restart would show as 0.
  const float position = music->time();
  EXPECT_GT(position, 0.9f);
  audio->PlayBGM(MUSIC);
  EXPECT_FLOAT_EQ(music->time(), position);

  // Another clip replaces it from its start, with its own loop and volume.
  audio->PlayBGM(OTHER_MUSIC, false, 0.5f);
  EXPECT_TRUE(audio->IsPlayingBGM(OTHER_MUSIC));
  EXPECT_FLOAT_EQ(music->time(), 0.0f);
  EXPECT_FALSE(music->loop());
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  // The music goes on across scene loads.
  h.Scenes().LoadScene("B");
  h.RunFrames(2);
  EXPECT_TRUE(audio->IsPlayingBGM(OTHER_MUSIC));
}

// The music is started first so that the failed PlayBGM can be seen to stop it, rather than leave
// the old clip running.
TEST_F(AudioManagerTest, MissingClipsAreLoggedWithTheirExactTexts) {
  audio->PlayBGM(MUSIC);
  LogCapture log;
  audio->PlayBGM("no_such_music");
  EXPECT_TRUE(log.Contains("ERROR : Clip is Null : Path : Sound/bgm/no_such_music"));
  EXPECT_FALSE(audio->BGMSource()->IsPlaying());  // the music stays silent
  audio->PlayEffect("no_such_effect");
  // The logged folder reads "Sound/effect/", while the effect clips in these tests load from
  // "Sound/eff/", so this text can't be built from the load path.
  EXPECT_TRUE(log.Contains("ERROR : clip is Null , Path : Sound/effect/no_such_effect"));
  audio->PlayEffect("no_such_effect", EFFECT);
  // The capture has been collecting since it was made: one entry comes from the plain call and one
  // from the guarded call.
  EXPECT_EQ(log.Count("ERROR : clip is Null , Path : Sound/effect/no_such_effect"), 2);
  audio->PlayNarration("no_such_line");
  EXPECT_TRUE(log.Contains("ERROR : clip is Null , Path : Sound/Localize/EN/no_such_line"));
  // A clip that fails to load must leave no sound object behind.
  EXPECT_EQ(audio->SoundCount(), 0);
}

TEST_F(AudioManagerTest, EffectsOverlapUnlessAskedNotTo) {
  audio->PlayEffect(EFFECT);
  audio->PlayEffect(EFFECT);
  EXPECT_EQ(CountSounds(EFFECT), 2);
  // With false the effect is skipped while any sound of that name is still there, so the count
  // stays at the two already playing.
  audio->PlayEffect(EFFECT, false);
  EXPECT_EQ(CountSounds(EFFECT), 2);
  audio->StopAllEffect();
  EXPECT_EQ(audio->SoundCount(), 0);

  audio->PlayEffect(EFFECT, false);
  audio->PlayEffect(EFFECT, false);
  EXPECT_EQ(CountSounds(EFFECT), 1);
  // Once the first has ended and gone, the next plays.
  h.RunSeconds(Length("Sound/eff/eff_button_08") + 0.2);
  EXPECT_EQ(CountSounds(EFFECT), 0);
  audio->PlayEffect(EFFECT, false);
  EXPECT_EQ(CountSounds(EFFECT), 1);
}

TEST_F(AudioManagerTest, EffectsGoAShortWhileAfterTheirEnd) {
  const float length = Length("Sound/eff/eff_button_08");
  ASSERT_GT(length, 0.0f);
  audio->PlayEffect(EFFECT);
  AudioSource* source = SoundSource(EFFECT);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_FALSE(source->loop());
  h.RunSeconds(length + 0.05);
  EXPECT_NE(audio->FindSound(EFFECT), nullptr);
  h.RunSeconds(0.1);
  EXPECT_EQ(audio->FindSound(EFFECT), nullptr);
}

// The second argument names the effect that blocks this one. The guard holds until the other's
// object is removed, hence the 0.2 seconds beyond its length, and the call is then made again.
TEST_F(AudioManagerTest, AnEffectGuardedByAnotherWaitsUntilThatOneIsGone) {
  audio->PlayEffect(OTHER_EFFECT);
  audio->PlayEffect(EFFECT, OTHER_EFFECT);
  EXPECT_EQ(audio->FindSound(EFFECT), nullptr);
  h.RunSeconds(Length("Sound/eff/eff_brush") + 0.2);
  audio->PlayEffect(EFFECT, OTHER_EFFECT);
  EXPECT_NE(audio->FindSound(EFFECT), nullptr);
}

// A character's cheer is spoken in the device's language where the content has that language's version;
// other effects and other languages play the clip of "Sound/eff/".
TEST(AudioManagerLanguageTest, SpokenEffectsComeInTheDevicesLanguage) {
  struct Case {
    const char* language;
    const char* effect;
    const char* clip;
  };
  for (const Case& c : {Case{"Korean", "eff_moxi_joy_01", "Sound/Localize/KR/eff_moxi_joy_01"},
                        Case{"English", "eff_moxi_joy_01", "Sound/eff/eff_moxi_joy_01"},
                        Case{"Japanese", "eff_find_vs_zeda", "Sound/eff/eff_find_vs_zeda"},
                        Case{"Korean", "eff_find_vs_zeda", "Sound/Localize/KR/eff_find_vs_zeda"},
                        Case{"Korean", EFFECT, "Sound/eff/eff_button_08"}}) {
    SCOPED_TRACE(std::string(c.language) + " " + c.effect);
    // Built anew for each case, since the language is fixed by the options; the previous harness
    // is destroyed at the end of its loop pass.
    engine::TestHarness h(engine::TestHarness::Options{.language = c.language});
    h.Scenes().Register("A", [](engine::Scene&) {});
    h.Scenes().LoadScene("A");
    h.RunFrames(1);
    AudioManager::Instance()->PlayEffect(c.effect);
    engine::GameObject* sound = AudioManager::Instance()->FindSound(c.effect);
    ASSERT_NE(sound, nullptr);
    // Without this check, a wrong path could let two null clips compare as equal below.
    ASSERT_TRUE(engine::Resources::Exists(c.clip));
    EXPECT_EQ(sound->GetComponent<AudioSource>()->clip(), engine::Resources::Load<engine::AudioClip>(c.clip));
  }
}

TEST_F(AudioManagerTest, NarrationComesFromTheLanguageFolderAndStaysASecondAfterItsEnd) {
  const float length = Length("Sound/Localize/EN/narr_name_moxi");
  ASSERT_GT(length, 0.0f);
  audio->PlayNarration(NARRATION);
  AudioSource* source = SoundSource(NARRATION);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip(), engine::Resources::Load<engine::AudioClip>("Sound/Localize/EN/narr_name_moxi"));
  h.RunSeconds(length + 0.9);
  EXPECT_NE(audio->FindSound(NARRATION), nullptr);
  h.RunSeconds(0.2);
  EXPECT_EQ(audio->FindSound(NARRATION), nullptr);
}

// The fourth argument is the delay; 0.5 gives a replay every 1.0 second. At 0.9 seconds the clip
// has ended, and at 1.05 it is playing again, about 0.05 seconds in.
TEST_F(AudioManagerTest, TheDelayedRepeatPlaysEveryTwiceTheDelayAndOnlyOneRuns) {
  audio->PlayEffect(EFFECT, true, true, 0.5f);
  AudioSource* first = SoundSource(EFFECT);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->loop());  // the loop replays it, the source itself does not loop
  EXPECT_TRUE(first->IsPlaying());
  // Played again one second later (after its end), and not removed by a timer.
  ASSERT_LT(Length("Sound/eff/eff_button_08"), 0.9f);
  h.RunSeconds(0.9);
  EXPECT_FALSE(first->IsPlaying());
  h.RunSeconds(0.15);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_LT(first->time(), 0.2f);
  h.RunSeconds(5);
  // The same object is replayed each time rather than a new sound being made, so the pointer from
  // the start still matches.
  EXPECT_EQ(SoundSource(EFFECT), first);

  // A second delayed loop replaces the first loop (its sound stays, no longer replayed).
  audio->PlayEffect(OTHER_EFFECT, true, true, 0.25f);
  h.RunSeconds(3);
  // This is 9.05 seconds after the first sound began. Had its one-second loop gone on, it would
  // have restarted at 9.0 and be playing now.
  EXPECT_FALSE(first->IsPlaying());
  AudioSource* second = SoundSource(OTHER_EFFECT);
  ASSERT_NE(second, nullptr);
  h.RunSeconds(0.45);
  EXPECT_TRUE(second->IsPlaying());

  audio->StopLoopEffect(OTHER_EFFECT);
  // Stopping a loop is checked after one more frame, and it takes away the named sound only; the
  // first one stays.
  h.RunFrames(1);
  EXPECT_EQ(audio->FindSound(OTHER_EFFECT), nullptr);
  EXPECT_NE(audio->FindSound(EFFECT), nullptr);
}

// Without a delay the source's own loop flag does the repeating, so the sound has no end that
// could lead to its removal.
TEST_F(AudioManagerTest, ALoopingEffectWithoutDelayLoopsByItselfUntilStopped) {
  audio->PlayEffect(EFFECT, true, true);
  AudioSource* source = SoundSource(EFFECT);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->loop());
  h.RunSeconds(5);
  EXPECT_TRUE(source->IsPlaying());
  audio->StopLoopEffect(EFFECT);
  h.RunFrames(1);
  EXPECT_EQ(audio->SoundCount(), 0);
}

TEST_F(AudioManagerTest, StopAllSilencesMusicAndEffects) {
  audio->PlayBGM(MUSIC);
  audio->PlayEffect(EFFECT);
  audio->PlayEffect(OTHER_EFFECT, true, true, 0.5f);
  audio->PlayNarration(NARRATION);
  audio->StopAll();
  h.RunFrames(1);
  EXPECT_FALSE(audio->BGMSource()->IsPlaying());
  EXPECT_EQ(audio->SoundCount(), 0);
  // Two seconds cover two periods of the 0.5 delay, so a loop that survived StopAll would have
  // made itself heard by now.
  h.RunSeconds(2);
  EXPECT_EQ(audio->SoundCount(), 0);  // the delayed loop is gone too
}

TEST_F(AudioManagerTest, PauseHoldsEverythingAndResumeGoesOn) {
  audio->PlayBGM(MUSIC);
  audio->PlayNarration(NARRATION);
  h.RunSeconds(0.2);
  audio->Pause();
  AudioSource* line = SoundSource(NARRATION);
  ASSERT_NE(line, nullptr);
  const float at = line->time();
  EXPECT_TRUE(audio->BGMSource()->IsPaused());
  EXPECT_TRUE(line->IsPaused());
  // Paused sounds are not removed, however long the pause.
  h.RunSeconds(10);
  ASSERT_EQ(SoundSource(NARRATION), line);
  EXPECT_FLOAT_EQ(line->time(), at);
  audio->Resume();
  EXPECT_TRUE(audio->BGMSource()->IsPlaying());
  EXPECT_TRUE(line->IsPlaying());
  // After resuming, the rest of the clip and the one-second stay must still pass; 0.2 seconds had
  // already played, so this wait is ample.
  h.RunSeconds(Length("Sound/Localize/EN/narr_name_moxi") + 1.2);
  EXPECT_EQ(audio->FindSound(NARRATION), nullptr);
}

// Only plain and simplified Chinese share "CH"; traditional Chinese, Italian and an unknown
// language all fall back to "EN".
TEST(AudioManagerFolders, NarrationFolderByLanguage) {
  const std::pair<ESystemLanguage, const char*> table[] = {
      {ESystemLanguage::Korean, "KR"},
      {ESystemLanguage::Japanese, "JA"},
      {ESystemLanguage::Indonesian, "ID"},
      {ESystemLanguage::Chinese, "CH"},
      {ESystemLanguage::ChineseSimplified, "CH"},
      {ESystemLanguage::ChineseTraditional, "EN"},
      {ESystemLanguage::Spanish, "ES"},
      {ESystemLanguage::Italian, "EN"},
      {ESystemLanguage::English, "EN"},
      {ESystemLanguage::Unknown, "EN"},
  };
  for (const auto& [language, folder] : table) {
    EXPECT_EQ(AudioManager::GetLocalizeFolder(language), folder) << engine::SystemLanguageName(language);
  }
}

TEST(AudioManagerFolders, AKoreanDeviceHearsTheKoreanLines) {
  engine::TestHarness::Options options;
  options.language = "Korean";
  engine::TestHarness h(options);
  h.Scenes().Register("A", [](engine::Scene&) {});
  h.Scenes().LoadScene("A");
  // The overload without an argument takes the device's language, here the one given in the
  // harness options.
  EXPECT_EQ(AudioManager::GetLocalizeFolder(), "KR");
  AudioManager::Instance()->PlayNarration(NARRATION);
  engine::GameObject* line = AudioManager::Instance()->FindSound(NARRATION);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetComponent<AudioSource>()->clip(),
            engine::Resources::Load<engine::AudioClip>("Sound/Localize/KR/narr_name_moxi"));
}

}  // namespace
}  // namespace tulvi::game::common
