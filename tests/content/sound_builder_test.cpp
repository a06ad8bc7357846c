// The sound step on a small catalogue: builds every clip, skips what is up to date, rebuilds what changed,
// removes what is gone, and names the file and the reason when a description is wrong.
#include <fstream>

#include <gtest/gtest.h>

#include "content/tool/sound/sound_builder.h"
#include "engine/core/log.h"
#include "tests/content/test_support.h"

namespace tulvi::content {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;

// One track, hence one clip. Four bars of four beats at 200 bpm last only 4.8 s, which keeps the
// repeated builds quick.
const char* MUSIC = R"({"tracks":{"bgm_test":{"key":"C","bpm":200,"sections":[
    {"motif":"a","chords":["I","IV","V","I"],"ending":"full"}],
    "parts":[{"role":"melody","instrument":"marimba"},{"role":"bass","instrument":"bass"}]}}})";
// One character line and one narration clip in six languages add seven clips.
const char* VOICES = R"({"characters":{"moxi":{"voice":{"variant":"f3","shift":1.2},"language":"en-us",
    "lines":{"eff_test_line":"Yay!"}}},
    "narration":{"languages":{"KR":"ko","JA":"ja","ID":"id","CH":"cmn-latn-pinyin","ES":"es","EN":"en-us"},
    "clips":{"narr_test":{"character":"moxi","KR":"목시","JA":"モクシ","ID":"Moksi","CH":"莫西","ES":"Moxi","EN":"Moxi"}}}})";

// popFreq is pasted into the JSON as raw text, so it must be a valid number: "900" yields
// "freq":[900,300]. Changing it alters eff_pop alone, and withChime = false drops eff_chime while
// leaving eff_pop as it was.
std::string Effects(const std::string& popFreq, bool withChime) {
  std::string effects =
      R"({"effects":{"eff_pop":{"layers":[{"type":"tone","freq":[)" + popFreq + R"(,300],"dur":0.1}]})";
  if (withChime)
    effects += R"(,"eff_chime":{"layers":[{"type":"notes","instrument":"bell","notes":[[0,"C6",0.1]]}]})";
  return effects + "}}";
}

class SoundBuilderTest : public ::testing::Test {
 protected:
  SoundBuilderTest() : _scratch("sound-builder"), _ctx(_scratch.Context()) {
    // The sources are redirected into the scratch folder, so a test can rewrite or delete them
    // without touching the real catalogue.
    _ctx.sourceDir = _scratch.Root() / "src";
    fs::create_directories(_ctx.sourceDir / "sound");
    Write("music.json", MUSIC);
    Write("effects.json", Effects("900", true));
    Write("voices.json", VOICES);
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next BuildSounds reads it.
    std::ofstream(_ctx.sourceDir / "sound" / name, std::ios::trunc) << text;
  }
  fs::path Clip(const std::string& path) const { return _ctx.resourcesDir / (path + ".ogg"); }

  // Must stay declared before _ctx: members are initialised in declaration order and _ctx is taken
  // from _scratch.
  testing::ScratchBuild _scratch;
  BuildContext _ctx;
};

TEST_F(SoundBuilderTest, BuildsEveryClipThenSkipsThemUntilTheirDescriptionChanges) {
  ASSERT_TRUE(BuildSounds(_ctx));
  for (const char* path :
       {"Sound/bgm/bgm_test", "Sound/eff/eff_pop", "Sound/eff/eff_chime", "Sound/eff/eff_test_line",
        "Sound/Localize/KR/narr_test", "Sound/Localize/CH/narr_test", "Sound/Localize/EN/narr_test"})
    EXPECT_TRUE(fs::exists(Clip(path))) << path;
  // Taken after the first build and compared at the end, to show that neither later run rewrote
  // this clip.
  auto chimeTime = fs::last_write_time(Clip("Sound/eff/eff_chime"));
  {
    // A capture lives in its own block so that it sees the messages of one run only.
    LogCapture log;
    ASSERT_TRUE(BuildSounds(_ctx));
    // Ten clips: 1 track + 2 effects + 1 character line + 6 narration languages.
    EXPECT_TRUE(log.Contains("sound: 10 clips, 0 built, 10 up to date, 0 failed"));
  }
  // Both effects share this file, yet only eff_pop's description differs. The expected count of 1
  // built therefore requires the decision to be made per clip, not per source file.
  Write("effects.json", Effects("1200", true));
  {
    LogCapture log;
    ASSERT_TRUE(BuildSounds(_ctx));
    EXPECT_TRUE(log.Contains("sound: 10 clips, 1 built, 9 up to date, 0 failed"));
  }
  EXPECT_EQ(fs::last_write_time(Clip("Sound/eff/eff_chime")), chimeTime);
}

TEST_F(SoundBuilderTest, AClipNoLongerDescribedIsRemoved) {
  ASSERT_TRUE(BuildSounds(_ctx));
  // Without this check the test could pass on a clip that was never made.
  ASSERT_TRUE(fs::exists(Clip("Sound/eff/eff_chime")));
  Write("effects.json", Effects("900", false));
  ASSERT_TRUE(BuildSounds(_ctx));
  EXPECT_FALSE(fs::exists(Clip("Sound/eff/eff_chime")));
  EXPECT_TRUE(fs::exists(Clip("Sound/eff/eff_pop")));
}

TEST_F(SoundBuilderTest, AWrongDescriptionFailsWithTheClipTheFileAndTheReason) {
  // The JSON is well formed and only eff_pop's layer type is wrong, so the failure belongs to one
  // clip and eff_chime can still be built.
  Write("effects.json", R"({"effects":{"eff_pop":{"layers":[{"type":"laser","dur":0.1}]},
      "eff_chime":{"layers":[{"type":"notes","instrument":"bell","notes":[[0,"C6",0.1]]}]}}})");
  LogCapture log;
  EXPECT_FALSE(BuildSounds(_ctx));
  EXPECT_TRUE(log.ContainsFragment("Sound/eff/eff_pop: unknown layer type \"laser\""));
  EXPECT_TRUE(log.ContainsFragment("effects.json"));
  EXPECT_TRUE(fs::exists(Clip("Sound/eff/eff_chime"))) << "the other clips are still made";
}

TEST_F(SoundBuilderTest, AMissingOrMalformedSourceFailsTheStep) {
  // The three cases run in sequence on the same voices.json, while the music and effects stay
  // valid, so the failure can only come from this file.
  fs::remove(_ctx.sourceDir / "sound" / "voices.json");
  {
    LogCapture log;
    EXPECT_FALSE(BuildSounds(_ctx));
    EXPECT_TRUE(log.ContainsFragment("voices.json: cannot be read"));
  }
  Write("voices.json", "{ not json");
  {
    LogCapture log;
    EXPECT_FALSE(BuildSounds(_ctx));
    EXPECT_TRUE(log.ContainsFragment("voices.json: not a JSON object"));
  }
  // Parses correctly but refers to a character that is not in the empty list, which tests the
  // cross-reference rather than the syntax.
  Write("voices.json",
        R"({"characters":{},"narration":{"languages":{},"clips":{"narr_x":{"character":"nobody"}}}})");
  {
    LogCapture log;
    EXPECT_FALSE(BuildSounds(_ctx));
    EXPECT_TRUE(log.ContainsFragment("\"narr_x\" names an unknown character"));
  }
}

}  // namespace
}  // namespace tulvi::content
