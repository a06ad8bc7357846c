// The composer writes tunes in their key whose loop length is exact; the renderer makes a seamless loop.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "content/tool/sound/composer.h"
#include "content/tool/sound/mastering.h"
#include "content/tool/sound/music_renderer.h"
#include "tests/content/test_support.h"

namespace tulvi::content {
namespace {

// Reads the real catalogue from the source tree, not a fixture, so an edit to music.json is
// checked by the tests below. A missing file or "tracks" entry throws and fails the test.
nlohmann::json Tracks() {
  std::ifstream in(testing::SourceDir() / "sound" / "music.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str()).at("tracks");
}

bool InMajorScale(int midi, int key) {
  static const std::set<int> SCALE = {0, 2, 4, 5, 7, 9, 11};
  // The % operator keeps the sign in C++, so 12 is added before the second one. Note 60 in key 5
  // gives 55 % 12 = 7, which is in the scale; note 3 gives -2, then 10, which is not.
  return SCALE.count(((midi - key) % 12 + 12) % 12) != 0;
}

TEST(Composer, EveryTrackStaysInItsKeyAndLoopsOnTheBar) {
  const nlohmann::json tracks = Tracks();
  for (const auto& [name, spec] : tracks.items()) {
    SCOPED_TRACE(name);
    std::string error;
    auto score = ComposeScore(spec, 42, error);
    ASSERT_TRUE(score) << error;
    // Seconds per beat times beats per bar, four if the track names none: 120 bpm gives 0.5 * 4 =
    // 2 s.
    double bar = 60.0 / spec.at("bpm").get<double>() * spec.value("beats", 4);
    // A section is four bars long, so the length follows from the number of sections alone.
    EXPECT_EQ(score->bars, 4 * static_cast<int>(spec.at("sections").size()));
    EXPECT_NEAR(score->loopSeconds, score->bars * bar, 1e-9);
    EXPECT_GE(score->loopSeconds, 30.0);
    EXPECT_LE(score->loopSeconds, 60.0);
    bool hasMelody = false;
    for (const ScorePart& part : score->parts) {
      // Drum parts are exempt from the key check, and with it from the time and velocity checks
      // below.
      if (part.role == "drums") continue;
      hasMelody |= part.role == "melody" && !part.notes.empty();
      for (const ScoreNote& n : part.notes) {
        EXPECT_TRUE(InMajorScale(static_cast<int>(n.midi), score->keyPitchClass))
            << part.role << " " << n.midi;
        EXPECT_GE(n.time, 0.0);
        // Strictly less, because a note starting exactly at the loop's end would belong to the
        // next pass.
        EXPECT_LT(n.time, score->loopSeconds);
        EXPECT_GT(n.velocity, 0.0f);
      }
    }
    EXPECT_TRUE(hasMelody);
  }
}

TEST(Composer, ASectionRepeatedWithTheSameChordsRepeatsItsMelody) {
  // The first and third sections are identical and the second differs in motif and chords, so a
  // match between the outer two is a real repeat and not a tune that never changes.
  auto spec = nlohmann::json::parse(R"({"key":"C","bpm":120,"sections":[
      {"motif":"a","chords":["I","IV","V","I"],"ending":"full"},
      {"motif":"b","chords":["vi","IV","ii","V"]},
      {"motif":"a","chords":["I","IV","V","I"],"ending":"full"}],
      "parts":[{"role":"melody","instrument":"marimba"}]})");
  std::string error;
  auto score = ComposeScore(spec, 7, error);
  ASSERT_TRUE(score) << error;
  // Four bars of four beats at 0.5 s make 8 s. The first section is thus 0 to 8 s and the third
  // starts at 16 s; notes between them are ignored.
  double section = 4 * 4 * 0.5;
  std::vector<double> first, third;
  for (const ScoreNote& n : score->parts[0].notes) {
    if (n.time < section) first.push_back(n.midi);
    if (n.time >= 2 * section) third.push_back(n.midi);
  }
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, third);
  // The key is C, whose MIDI numbers are multiples of 12. Taking back() as the closing note relies
  // on the notes being stored in time order.
  EXPECT_EQ(static_cast<int>(first.back()) % 12, 0) << "a full ending comes home to the key note";
}

TEST(Composer, BadDescriptionsAreRefusedWithAReason) {
  // The reason is a fragment that the error text must contain. The first row has no sections
  // either, so its error must still mention the key.
  struct Case {
    const char* spec;
    const char* reason;
  } cases[] = {
      {R"({"key":"H","sections":[],"parts":[]})", "key"},
      {R"({"key":"C","beats":5,"sections":[{"chords":["I","I","I","I"]}],"parts":[]})", "beats"},
      {R"({"key":"C","bpm":400,"sections":[{"chords":["I","I","I","I"]}],"parts":[]})", "bpm"},
      {R"({"key":"C","sections":[],"parts":[]})", "sections"},
      {R"({"key":"C","sections":[{"chords":["I","I","I"]}],"parts":[]})", "four bars"},
      {R"({"key":"C","sections":[{"chords":["I","I","X","I"]}],"parts":[]})", "X"},
      {R"({"key":"C","sections":[{"chords":["I","I","I","I"]}],"parts":[{"role":"kazoo"}]})", "kazoo"},
      {R"({"key":"C","sections":[{"chords":["I","I","I","I"]}],"parts":[{"role":"drums","pattern":"polka"}]})",
       "polka"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ComposeScore(nlohmann::json::parse(c.spec), 1, error)) << c.spec;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.spec << " -> " << error;
  }
}

TEST(MusicRenderer, TheLoopIsExactAndItsSeamIsSmooth) {
  auto spec = nlohmann::json::parse(R"({"key":"F","bpm":120,"sections":[
      {"motif":"a","chords":["I","V","vi","IV"]}],
      "parts":[{"role":"melody","instrument":"bell","reverb":0.5},{"role":"chords","instrument":"pad"},
               {"role":"bass","instrument":"bass"},{"role":"drums","pattern":"light"}]})");
  std::string error;
  auto score = ComposeScore(spec, 3, error);
  ASSERT_TRUE(score) << error;
  Pcm pcm = RenderScore(*score, 44100, 3);
  EXPECT_EQ(pcm.channels, 2);
  // Four bars of 2 s at 44100 frames per second. The bell's reverb must not lengthen the result.
  EXPECT_EQ(pcm.Frames(), 8u * 44100u);
  // played on repeat, the step from the last frame to the first is no bigger than the steps inside
  double largest = 0;
  // Samples are interleaved stereo, so the previous sample of the same channel is two places back.
  for (size_t i = 2; i < pcm.samples.size(); ++i)
    largest = std::max(largest, double(std::fabs(pcm.samples[i] - pcm.samples[i - 2])));
  // The last two samples are the left and right of the final frame, compared with the left and
  // right of the first.
  double seam = std::max(std::fabs(pcm.samples[0] - pcm.samples[pcm.samples.size() - 2]),
                         std::fabs(pcm.samples[1] - pcm.samples[pcm.samples.size() - 1]));
  EXPECT_LE(seam, largest);
  // the same score and seed give the same sound
  Pcm again = RenderScore(*score, 44100, 3);
  EXPECT_EQ(pcm.samples, again.samples);
}

}  // namespace
}  // namespace tulvi::content
