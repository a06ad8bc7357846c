// The clips of the build as the game will play them: every one present, decodable, loud enough but never
// clipping, clean at both ends, seamless where it loops, small, and made again byte for byte.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "content/tool/sound/mastering.h"
#include "content/tool/sound/ogg_codec.h"
#include "content/tool/sound/sound_builder.h"
#include "tests/content/test_support.h"

namespace tulvi::content {
namespace {

namespace fs = std::filesystem;

std::vector<ClipJob> Catalogue() {
  std::string error;
  auto jobs = ReadSoundCatalogue(testing::SourceDir() / "sound", error);
  EXPECT_TRUE(jobs) << error;
  return jobs ? *jobs : std::vector<ClipJob>{};
}

fs::path BuiltClip(const ClipJob& job) {
  return testing::BuildDir() / "Resources" / (job.path + ".ogg");
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsLoop(const ClipJob& job) {
  return job.kind == EClipKind::Music || job.spec.contains("loop");
}

// RMS in dB of frames [from, from + count) of the first channel.
double WindowDb(const Pcm& pcm, size_t from, size_t count) {
  double sum = 0;
  for (size_t f = from; f < from + count; ++f) {
    double s = pcm.samples[(f % pcm.Frames()) * pcm.channels];
    sum += s * s;
  }
  return 10 * std::log10(sum / count + 1e-12);
}

TEST(SoundOutput, TheCatalogueHoldsEveryFamilyOfClips) {
  auto jobs = Catalogue();
  std::set<std::string> paths;
  for (const ClipJob& job : jobs) paths.insert(job.path);
  for (const char* character : {"moxi", "zeda", "vilo", "tobtob"}) {
    for (int i = 1; i <= 4; ++i)
      EXPECT_TRUE(paths.count("Sound/eff/eff_" + std::string(character) + "_joy_0" + std::to_string(i)))
          << character;
    for (const char* suffix : {"", "_win", "_lose"})
      EXPECT_TRUE(paths.count("Sound/eff/eff_find_vs_" + std::string(character) + suffix))
          << character << suffix;
    for (const std::string& folder : NarrationFolders())
      EXPECT_TRUE(paths.count("Sound/Localize/" + folder + "/narr_name_" + character)) << folder;
  }
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(paths.count("Sound/eff/eff_find_balloon_0" + std::to_string(i)));
  EXPECT_TRUE(paths.count("Sound/eff/eff_button_08"));
  for (const char* brush : {"eff_marker", "eff_brush", "eff_roller", "eff_erase"}) {
    auto it = std::find_if(jobs.begin(), jobs.end(),
                           [&](const ClipJob& j) { return j.path == std::string("Sound/eff/") + brush; });
    ASSERT_NE(it, jobs.end()) << brush;
    EXPECT_TRUE(IsLoop(*it)) << brush << " plays as a loop while drawing";
  }
}

TEST(SoundOutput, RequiredAssetsListEveryClipAndNoOther) {
  std::ifstream list(testing::SourceDir() / "required-assets.txt");
  std::set<std::string> listed;
  std::string kind, name;
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line);
    if (words >> kind >> name && kind == "clip") listed.insert(name);
  }
  std::set<std::string> made;
  for (const ClipJob& job : Catalogue()) made.insert(job.path);
  EXPECT_EQ(listed, made);
}

TEST(SoundOutput, EveryClipIsCleanAndAtItsLevel) {
  size_t totalBytes = 0;
  for (const ClipJob& job : Catalogue()) {
    SCOPED_TRACE(job.path);
    auto bytes = ReadBytes(BuiltClip(job));
    ASSERT_FALSE(bytes.empty()) << "not built";
    totalBytes += bytes.size();
    auto pcm = DecodeOggVorbis(bytes);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->sampleRate, 44100);
    EXPECT_EQ(pcm->channels, job.kind == EClipKind::Music ? 2 : 1);
    EXPECT_LE(PeakAbs(*pcm), 0.99) << "clips";
    EXPECT_NEAR(ActiveRmsDb(*pcm), LoudnessTarget(job), 2.0);
    double seconds = pcm->Seconds();
    if (job.kind == EClipKind::Music) {
      EXPECT_GE(seconds, 30.0);
      EXPECT_LE(seconds, 60.0);
    } else if (IsLoop(job)) {
      EXPECT_NEAR(seconds, job.spec.at("length").get<double>(), 0.001);
    } else {
      EXPECT_GE(seconds, 0.05);
      EXPECT_LE(seconds, job.kind == EClipKind::Speech ? 3.0 : 4.5);
      // starts and ends at silence: no click when it begins or is removed
      EXPECT_LT(std::fabs(pcm->samples.front()), 0.05);
      EXPECT_LT(std::fabs(pcm->samples.back()), 0.05);
    }
  }
  EXPECT_LT(totalBytes, 20u * 1024 * 1024);
}

// The worst mix the game can play: the loudest music with the two loudest other clips on top, every
// peak on the same sample. It stays under full scale.
TEST(SoundOutput, TheMusicAndAnyTwoEffectsNeverClip) {
  double music = 0;
  std::vector<double> others;
  for (const ClipJob& job : Catalogue()) {
    auto pcm = DecodeOggVorbis(ReadBytes(BuiltClip(job)));
    ASSERT_TRUE(pcm) << job.path;
    if (job.kind == EClipKind::Music)
      music = std::max(music, PeakAbs(*pcm));
    else
      others.push_back(PeakAbs(*pcm));
  }
  ASSERT_GE(others.size(), 2u);
  std::sort(others.rbegin(), others.rend());
  EXPECT_LT(music + others[0] + others[1], 0.95);
}

TEST(SoundOutput, LoopsHaveNoSeam) {
  for (const ClipJob& job : Catalogue()) {
    if (!IsLoop(job)) continue;
    SCOPED_TRACE(job.path);
    auto pcm = DecodeOggVorbis(ReadBytes(BuiltClip(job)));
    ASSERT_TRUE(pcm);
    size_t n = pcm->Frames(), ch = pcm->channels;
    // the jump from the last frame to the first is an ordinary step of the signal
    std::vector<double> steps;
    for (size_t f = 1; f < n; ++f)
      steps.push_back(std::fabs(pcm->samples[f * ch] - pcm->samples[(f - 1) * ch]));
    std::sort(steps.begin(), steps.end());
    double seam = std::fabs(pcm->samples[0] - pcm->samples[(n - 1) * ch]);
    EXPECT_LE(seam, steps[steps.size() * 999 / 1000] + 1e-3);
    if (job.kind == EClipKind::Music) continue;  // a tune's level follows its notes; textures stay even
    // and a texture's level does not dip or jump there: the 20 ms around the seam match the 100 ms either
    // side
    size_t w = pcm->sampleRate / 50;
    double across = WindowDb(*pcm, n - w / 2, w);
    double before = WindowDb(*pcm, n - 6 * w, 5 * w), after = WindowDb(*pcm, 0, 5 * w);
    EXPECT_NEAR(across, (before + after) / 2, 6.0);
  }
}

TEST(SoundOutput, RebuildingAClipGivesTheSameBytes) {
  auto jobs = Catalogue();
  // one of each kind: a track, a loop, a one-shot, a character's line and a spoken name
  for (const char* path : {"Sound/bgm/bgm_sketch_01", "Sound/eff/eff_marker", "Sound/eff/eff_find_correct",
                           "Sound/eff/eff_zeda_joy_02", "Sound/Localize/KR/narr_name_tobtob"}) {
    SCOPED_TRACE(path);
    auto it = std::find_if(jobs.begin(), jobs.end(), [&](const ClipJob& j) { return j.path == path; });
    ASSERT_NE(it, jobs.end());
    std::string error;
    auto bytes = MakeClipBytes(*it, BuildContext{}.seed, error);
    ASSERT_FALSE(bytes.empty()) << error;
    EXPECT_TRUE(bytes == ReadBytes(BuiltClip(*it))) << "differs from the build's file";
  }
}

}  // namespace
}  // namespace tulvi::content
