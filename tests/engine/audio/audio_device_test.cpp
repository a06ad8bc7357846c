// The audio system on a device: SDL_mixer on SDL's dummy driver (real mixing, no speaker), and the
// silent fallback when no device opens.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/test_harness.h"
#include "tests/engine/audio/audio_test_support.h"

namespace tulvi::engine {
namespace {

using test::ToneClip;

// The object and its clip share one name, so a log line naming either can be matched to the source
// a test created.
AudioSource* Source(const std::string& name, double seconds, bool loop = false) {
  auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
  source->SetClip(ToneClip(name, seconds));
  source->SetLoop(loop);
  return source;
}

TEST(AudioFallbackTest, NoDeviceMeansOneWarningAndASilentGameOnTime) {
  TestHarness harness;
  // Capture starts before Install because the warning is logged while the device is being opened.
  LogCapture log;
  AudioSystem::Options options;
  // A driver name that does not exist forces the open to fail on any machine.
  options.device.driver = "tulvi-no-such-driver";
  AudioSystem& audio = AudioSystem::Install(harness.GetEngine(), options);
  EXPECT_TRUE(audio.IsSilent());
  EXPECT_EQ(&AudioSystem::Default(), &audio);
  int warnings = 0;
  for (const auto& e : log.Entries())
    if (e.message.find("no sound device") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);

  AudioSource* a = Source("eff_a", 0.5);
  AudioSource* b = Source("eff_b", 0.5);
  a->Play();
  b->Play();
  // At 60 frames a second a clip of 0.5 s lasts 30 frames: after 29 (about 0.483 s) it still
  // plays, and the next frame ends it. The silent backend thus keeps real durations.
  harness.RunFrames(29);
  EXPECT_TRUE(a->IsPlaying());
  harness.RunFrames(1);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
  int after = 0;
  for (const auto& e : log.Entries())
    if (e.message.find("no sound device") != std::string::npos) ++after;
  // The capture still holds the warning from Install, so a total of 1 means that neither Play
  // added another.
  EXPECT_EQ(after, 1);  // playing adds no more warnings
}

TEST(AudioFallbackTest, WithoutDeviceRequestedNothingIsTried) {
  TestHarness harness;
  LogCapture log;
  // Here silence is asked for rather than fallen back to, so the warning of the previous test must
  // not appear.
  AudioSystem& audio = AudioSystem::Install(harness.GetEngine(), {.useDevice = false});
  EXPECT_TRUE(audio.IsSilent());
  EXPECT_FALSE(log.ContainsFragment("no sound device"));
  // A second install keeps the first system.
  EXPECT_EQ(&AudioSystem::Install(harness.GetEngine(), {}), &audio);
}

// Installs the audio system on the dummy driver with 8 mixing channels and a streaming threshold
// of 5 s. The tests rely on both numbers: clips of 0.5 s take channels, while clips of 6 s are
// candidates for the stream.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioSystem::Options options;
    options.device.driver = "dummy";
    options.device.channels = 8;
    options.device.streamSeconds = 5;
    audio = &AudioSystem::Install(harness.GetEngine(), options);
    // The cast gives null when the system fell back to another backend. Skipping in SetUp keeps
    // the test body from running, so the tests can use sdl without checking it.
    sdl = dynamic_cast<SdlAudioBackend*>(&audio->Backend());
    if (!sdl) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
  }

  TestHarness harness;
  AudioSystem* audio = nullptr;
  SdlAudioBackend* sdl = nullptr;
};

TEST_F(SdlAudioTest, TwoOverlappingEffectsTakeTwoChannels) {
  EXPECT_EQ(sdl->ChannelCount(), 8);
  AudioSource* first = Source("eff_find_correct", 0.5);
  AudioSource* second = Source("eff_find_correct", 0.5);
  first->Play();
  second->Play();
  // Both sources use the same clip name, yet each gets a channel of its own, so equal effects
  // overlap instead of cutting each other off.
  EXPECT_EQ(sdl->SoundingChannelCount(), 2);
  EXPECT_EQ(sdl->VoiceCount(), 2);
  // Ends follow the engine's clock.
  harness.RunFrames(30);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(sdl->SoundingChannelCount(), 0);
  EXPECT_EQ(sdl->VoiceCount(), 0);
}

TEST_F(SdlAudioTest, LoopingEffectKeepsItsChannel) {
  AudioSource* loop = Source("eff_brush", 0.2, true);
  loop->Play();
  harness.RunSeconds(1);
  // One second is five times the 0.2 s clip, so only looping can explain that it still plays.
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_EQ(sdl->SoundingChannelCount(), 1);
  loop->Pause();
  EXPECT_TRUE(loop->IsPaused());
  loop->UnPause();
  loop->Stop();
  EXPECT_EQ(sdl->SoundingChannelCount(), 0);
}

TEST_F(SdlAudioTest, LongClipStreamsAndApplicationPauseHoldsIt) {
  AudioSource* music = Source("bgm_main", 6, true);
  music->Play();
  EXPECT_TRUE(sdl->IsStreamSounding());
  // The stream is separate from the mixing channels, so music leaves all 8 of them free for
  // effects.
  EXPECT_EQ(sdl->SoundingChannelCount(), 0);
  // A second long clip while the stream is taken is decoded onto a channel.
  AudioSource* narration = Source("narration", 6);
  narration->Play();
  EXPECT_EQ(sdl->SoundingChannelCount(), 1);
  harness.GetEngine().SetApplicationPaused(true);
  harness.RunFrames(10);
  // No frame ran between Play and the pause, so the position is still 0. Without the pause, ten
  // frames would have moved it to about 0.17 s.
  EXPECT_NEAR(music->time(), 0, 1e-6);
  harness.GetEngine().SetApplicationPaused(false);
  music->Stop();
  EXPECT_FALSE(sdl->IsStreamSounding());
}

TEST_F(SdlAudioTest, MoreEffectsThanChannelsPlayOnSilently) {
  LogCapture log;
  std::vector<AudioSource*> sources;
  // Ten sources compete for 8 channels: indices 0 to 7 fill them, so eff_8 is the first to find
  // none.
  for (int i = 0; i < 10; ++i) {
    sources.push_back(Source("eff_" + std::to_string(i), 0.5));
    sources.back()->Play();
  }
  EXPECT_EQ(sdl->SoundingChannelCount(), 8);
  EXPECT_EQ(log.Count("audio: all 8 mixing channels busy; eff_8 stays silent"), 1);
  EXPECT_TRUE(sources[9]->IsPlaying());  // on the clock all the same
  harness.RunFrames(30);
  EXPECT_FALSE(sources[9]->IsPlaying());
}

TEST_F(SdlAudioTest, UndecodableBytesAreReportedOnceAndPlaySilently) {
  std::vector<uint8_t> bytes = test::ToneWav(0.5);
  bytes[20] = 0x55;  // an unknown sample encoding: the length is still read, the decoder refuses it
  auto clip = AudioClip::FromBytes("broken", bytes);
  // Creating the clip succeeds because only the length is needed at this point; the failure comes
  // later, when the sound is to be played.
  ASSERT_NE(clip, nullptr);
  LogCapture log;
  auto* source = GameObject::Create("broken")->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->Play();
  // The second Play meets the same broken clip again, and the count below shows that the error is
  // not logged twice.
  source->Play();
  // As with busy channels, a source without sound still counts as playing, so game code waiting
  // for its end is not held up or released early.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(sdl->SoundingChannelCount(), 0);
  int errors = 0;
  for (const auto& e : log.Entries())
    if (e.message.find("cannot decode broken") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace tulvi::engine
