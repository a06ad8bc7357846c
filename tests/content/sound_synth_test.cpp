// The synthesizer's building blocks: instruments in tune and click-free, mastering, loop seams, effects.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "content/tool/sound/effect_synth.h"
#include "content/tool/sound/instrument.h"
#include "content/tool/sound/mastering.h"
#include "content/tool/sound/note_names.h"

namespace tulvi::content {
namespace {

// Magnitude of one frequency in a signal (a single DFT bin over the first seconds).
double Magnitude(const std::vector<float>& s, double hz, int rate, double seconds) {
  // Never reads past the end of a short signal; 0.4 s at 44100 Hz is 17640 samples.
  size_t n = std::min(s.size(), static_cast<size_t>(seconds * rate));
  double re = 0, im = 0;
  for (size_t i = 0; i < n; ++i) {
    double a = 2 * std::numbers::pi * hz * i / rate;
    re += s[i] * std::cos(a);
    im += s[i] * std::sin(a);
  }
  // Dividing by the sample count makes the result independent of length: a sine of amplitude A at
  // exactly this frequency gives about A / 2.
  return std::hypot(re, im) / n;
}

// The parameter is the instrument's name as InstrumentByName takes it.
class InstrumentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InstrumentTest, StartsAndEndsSilentAndStaysFinite) {
  auto instrument = InstrumentByName(GetParam());
  ASSERT_TRUE(instrument);
  SynthRandom rnd(5);
  std::vector<float> out;
  RenderNote(*instrument, MidiToHz(67), 0.4, 0.8f, 44100, rnd, out, 0);
  // At least 0.1 s of sound, which also makes the front() and back() calls below valid.
  ASSERT_GT(out.size(), 4410u);
  double peak = 0;
  for (float s : out) {
    // Must come before the peak: std::max(peak, NaN) returns peak, so a NaN would otherwise slip
    // through unnoticed.
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, double(std::fabs(s)));
  }
  EXPECT_GT(peak, 0.01);
  EXPECT_LT(peak, 3.0);
  // The start is judged relative to the peak, since a quick attack may already be moving in its
  // first sample. The end has an absolute limit because the note must have died away.
  EXPECT_LT(std::fabs(out.front()), 0.02 * peak) << "a click at the start";
  EXPECT_LT(std::fabs(out.back()), 1e-4) << "a click at the end";
}

INSTANTIATE_TEST_SUITE_P(All, InstrumentTest,
                         ::testing::Values("marimba", "musicbox", "bell", "flute", "whistle", "pluck",
                                           "kalimba", "pad", "bass", "organ", "kick", "shaker", "wood",
                                           "clap", "triangle"));

TEST(InstrumentTuning, PitchedInstrumentsSoundTheirNote) {
  // The bass and the percussion sounds are not in this list, so their tuning is not checked here.
  for (const char* name :
       {"marimba", "musicbox", "bell", "flute", "whistle", "pluck", "kalimba", "pad", "organ"}) {
    SCOPED_TRACE(name);
    SynthRandom rnd(9);
    std::vector<float> out;
    // Note 69 is 440 Hz, so the neighbours measured below lie near 453 and 427 Hz. A 0.4 s window
    // separates frequencies about 2.5 Hz apart, far finer than that 13 Hz gap.
    double hz = MidiToHz(69);
    RenderNote(*InstrumentByName(name), hz, 0.5, 0.8f, 44100, rnd, out, 0);
    double at = Magnitude(out, hz, 44100, 0.4);
    // the fundamental stands well above a quarter tone either side
    EXPECT_GT(at, 3 * Magnitude(out, hz * 1.03, 44100, 0.4));
    EXPECT_GT(at, 3 * Magnitude(out, hz * 0.97, 44100, 0.4));
  }
  // An unknown name gives an empty result, which is why the loop above may dereference only names
  // that exist.
  EXPECT_FALSE(InstrumentByName("kazoo"));
}

TEST(NoteNames, ParseNotesAndKeys) {
  // MIDI numbers are 12 * (octave + 1) plus the pitch class: A4 is 60 + 9 = 69, F#5 is 72 + 6 = 78
  // and Bb3 is 48 + 10 = 58.
  EXPECT_EQ(ParseNoteName("A4"), 69);
  EXPECT_EQ(ParseNoteName("C4"), 60);
  EXPECT_EQ(ParseNoteName("F#5"), 78);
  EXPECT_EQ(ParseNoteName("Bb3"), 58);
  // A note needs a known letter and an octave, with nothing after them. A pitch class, below, must
  // come without an octave.
  EXPECT_FALSE(ParseNoteName("H2"));
  EXPECT_FALSE(ParseNoteName("C"));
  EXPECT_FALSE(ParseNoteName("C4x"));
  EXPECT_EQ(ParsePitchClass("Eb"), 3);
  EXPECT_EQ(ParsePitchClass("B"), 11);
  EXPECT_FALSE(ParsePitchClass("E4"));
}

// Writes one sample per frame at 44100 Hz, so it relies on a default Pcm being mono at that rate.
Pcm Tone(double hz, double seconds, double amp) {
  Pcm pcm;
  for (size_t i = 0; i < static_cast<size_t>(seconds * 44100); ++i)
    pcm.samples.push_back(static_cast<float>(amp * std::sin(2 * std::numbers::pi * hz * i / 44100)));
  return pcm;
}

TEST(Mastering, ReachesTheTargetLoudnessUnderTheCeiling) {
  Pcm quiet = Tone(440, 1.0, 0.01);
  Master(quiet, {-16.0, 0.84, false});
  EXPECT_NEAR(ActiveRmsDb(quiet), -16.0, 0.2);
  // a click on top of a quiet tone: the limiter holds the click, the tone keeps its level
  Pcm spiky = Tone(440, 3.0, 0.02);
  for (size_t i = 22050; i < 22060; ++i) spiky.samples[i] = 0.9f;
  Master(spiky, {-16.0, 0.84, false});
  EXPECT_LE(PeakAbs(spiky), 0.84 + 1e-6);
  EXPECT_NEAR(ActiveRmsDb(spiky), -16.0, 0.5);
  // a loop is limited as it plays round: a click at its very end still holds the gain down just after
  // the seam (the gain goes on across it instead of jumping back to full)
  Pcm loop = Tone(441, 1.0, 0.02);
  const Pcm before = loop;
  for (size_t i = 44090; i < 44100; ++i) loop.samples[i] = 0.9f;
  Master(loop, {-16.0, 0.84, true});
  EXPECT_LE(PeakAbs(loop), 0.84 + 1e-6);
  EXPECT_NEAR(ActiveRmsDb(loop), -16.0, 0.5);
  auto gain = [&](size_t i) { return loop.samples[i] / before.samples[i]; };
  EXPECT_LT(gain(25), gain(22025) * 0.5);
}

TEST(Mastering, TrimCutsTheSilentTailAndFadesBothEnds) {
  Pcm pcm = Tone(440, 0.3, 0.5);
  pcm.samples.resize(pcm.samples.size() + 44100, 0.0f);  // a second of silence after
  pcm.samples.insert(pcm.samples.begin(), 22050, 0.0f);  // and half a second before
  TrimAndFade(pcm, -50, 0.002, 0.01);
  // The clip was 1.8 s long with its padding. The 0.02 s of slack leaves room for a short margin
  // around the 0.3 s tone while still proving that both silences are gone.
  EXPECT_GT(pcm.Seconds(), 0.3);
  EXPECT_LT(pcm.Seconds(), 0.32);
  EXPECT_EQ(pcm.samples.front(), 0.0f);
  EXPECT_EQ(pcm.samples.back(), 0.0f);
}

TEST(LoopSeams, FoldTailCarriesRingingOverTheStart) {
  Pcm pcm;
  pcm.samples.assign(1000, 0.0f);
  pcm.samples[900] = 1.0f;  // rings past the loop end of 800 frames
  FoldTail(pcm, 800);
  ASSERT_EQ(pcm.Frames(), 800u);
  // Frame 900 lands on 900 - 800 = 100 at full strength, where a repeated loop would have sounded
  // it.
  EXPECT_EQ(pcm.samples[100], 1.0f);
}

TEST(LoopSeams, CrossfadeMakesTheLastFrameFlowIntoTheFirst) {
  // a ramp is the worst case: without the cross-fade its end jumps back to its start
  Pcm pcm;
  for (int i = 0; i < 1200; ++i) pcm.samples.push_back(static_cast<float>(i) / 1200);
  // The 1200 frames are the 1000 of the loop plus 200 extra to blend. Merely cutting at 1000 would
  // leave a jump from about 0.83 to 0.
  CrossfadeLoop(pcm, 1000, 200);
  ASSERT_EQ(pcm.Frames(), 1000u);
  EXPECT_NEAR(pcm.samples.front(), pcm.samples.back(), 0.01);
}

TEST(Effects, BadDescriptionsAreRefusedWithAReason) {
  // The reason is the word the error must contain, mostly the offending value itself, so that the
  // message leads to the mistake.
  struct Case {
    const char* spec;
    const char* reason;
  } cases[] = {
      {R"({})", "layers"},
      {R"({"layers":[{"type":"laser","dur":1}]})", "laser"},
      {R"({"layers":[{"type":"notes","instrument":"kazoo","notes":[[0,"C5",0.1]]}]})", "kazoo"},
      {R"({"layers":[{"type":"notes","notes":[[0,"Q5",0.1]]}]})", "Q5"},
      {R"({"layers":[{"type":"tone","dur":-1}]})", "dur"},
      {R"({"loop":{},"layers":[]})", "length"},
      {R"({"layers":[{"type":"tone","wave":"zigzag","dur":0.1}]})", "zigzag"},
      {R"({"layers":[{"type":"noise","filter":"comb","dur":0.1}]})", "comb"},
  };
  // The error string is fresh for each case, so a reason left from an earlier one cannot satisfy
  // the check.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RenderEffect(nlohmann::json::parse(c.spec), 1, 44100, error)) << c.spec;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.spec << " -> " << error;
  }
}

TEST(Effects, LayersMixAndLoopsKeepTheirLength) {
  std::string error;
  // The layer gives no duration of its own, and the loop must come out at exactly 1.5 * 44100 =
  // 66150 frames, with the cross-fade not eating into it.
  auto effect = RenderEffect(nlohmann::json::parse(R"({"length":1.5,"loop":{"crossfade":0.2},"layers":[
      {"type":"noise","color":"pink","filter":"bandpass","cutoff":2000,"am":{"rate":2,"depth":0.5}}]})"),
                             3, 44100, error);
  ASSERT_TRUE(effect) << error;
  EXPECT_TRUE(effect->loop);
  EXPECT_EQ(effect->pcm.Frames(), 66150u);
  // The tone stops at 0.2 s, but the bell struck at 0.1 s rings on, so only the cut fixes the
  // length at 0.3 * 44100 = 13230 frames.
  auto oneShot = RenderEffect(nlohmann::json::parse(R"({"cut":0.3,"layers":[
      {"type":"tone","freq":[400,800],"dur":0.2},{"type":"notes","instrument":"bell","notes":[[0.1,"C6",0.1,0.8]]}]})"),
                              3, 44100, error);
  ASSERT_TRUE(oneShot) << error;
  EXPECT_FALSE(oneShot->loop);
  EXPECT_EQ(oneShot->pcm.Frames(), 13230u);  // the bell's ring is cut at 0.3 s
  // The cut must end in silence; chopping the ringing bell would leave a click.
  EXPECT_NEAR(oneShot->pcm.samples.back(), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace tulvi::content
