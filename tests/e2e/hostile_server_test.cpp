// The real program, headless, against tulvi-devserver serving a hostile start-up record: a 3 MB button text
// on the first event, a picture that does not exist on the second, half a megabyte of heading on the app.
// The main screen must open with its promotions shown cut, in a small and bounded amount of memory.
// Screenshots are kept in build/e2e/ for people to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace tulvi::e2e {
namespace {

// What the run may take at its peak: the plain main screen takes about 100 MB (the fault took gigabytes).
#if defined(__SANITIZE_ADDRESS__)  // gcc
#define TULVI_ADDRESS_SANITIZER
#elif defined(__has_feature)  // clang
#if __has_feature(address_sanitizer)
#define TULVI_ADDRESS_SANITIZER
#endif
#endif
#if defined(TULVI_ADDRESS_SANITIZER)
// The address sanitizer's shadow memory and quarantine multiply the figure (about 650 MB here).
constexpr long MEMORY_LIMIT_KB = 2 * 1024 * 1024;
#else
constexpr long MEMORY_LIMIT_KB = 150 * 1024;
#endif

class HostileServerTest : public E2ETest {
 protected:
  engine::Texture2DPtr KeepShot(const std::string& name) { return E2ETest::KeepShot("hostile", name); }
  std::string ShotStep(double at, const std::string& name) {
    return "at " + std::to_string(at) + " screenshot " + Shot(name).string();
  }

  // The sample record, without the consent notice, made hostile.
  std::string WriteHostileRecord() {
    std::ifstream in(std::string(TULVI_SOURCE_DIR) + "/server/sample-init.json");
    nlohmann::json record = nlohmann::json::parse(in);
    record["personalInfoGet"] = 0;
    std::string caption;
    while (caption.size() < 3'000'000) caption += "Join the festival \uCD95\uC81C ";
    record["event_info"][0]["btn_text"] = caption;
    record["event_info"][1]["img_url"] = "{base}/static/events/no_such_picture.png";
    std::string heading;
    while (heading.size() < 500'000) heading += "Bubble Zoo ";
    record["popup_list"][0]["img_text"] = heading;
    const std::string text = record.dump();
    EXPECT_LT(text.size(), 4u * 1024 * 1024) << "the devserver reads records up to 4 MiB";
    return _files.Write("hostile-init.json", text).string();
  }
};

// The longest line of a text.
size_t LongestLine(const std::string& text) {
  std::istringstream lines(text);
  size_t longest = 0;
  for (std::string line; std::getline(lines, line);) longest = std::max(longest, line.size());
  return longest;
}

TEST_F(HostileServerTest, AHugeButtonTextOpensTheMainScreenWithTheTextCutInBoundedMemory) {
  StartServer(WriteHostileRecord());
  const GameRun run = RunGame(10.5, {ShotStep(6.0, "event_cut_caption"),
                                     "at 6.2 tap 994 125",  // its exit button
                                     ShotStep(8.0, "event_placeholder"),
                                     "at 8.2 tap 994 125",  // its exit button
                                     ShotStep(10.0, "app_cut_heading")});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 20000);
  ExpectInOrder(run.output, {"Scene loaded: 00.SplashScene",
                             "start-up record: event_info[0].btn_text has 2520000 characters; cut to 200",
                             "start-up record: popup_list[0].img_text has 500005 characters; cut to 200",
                             "Scene loaded: 01.MainScene", "no_such_picture.png", "Quit requested"});
  std::printf("peak memory of the run: %ld KB\n", run.peakMemoryKb);
  EXPECT_GT(run.peakMemoryKb, 0);
  EXPECT_LT(run.peakMemoryKb, MEMORY_LIMIT_KB);
  // Nothing of the texts floods the log.
  EXPECT_LT(LongestLine(run.output), 1000u);
  EXPECT_LT(run.output.size(), 100'000u);

  const engine::Color32 buttonYellow{0xFF, 0xC9, 0x3C, 255};
  if (engine::Texture2DPtr event = KeepShot("event_cut_caption")) {
    // The button stays under the picture, its caption on one line across its middle, cut short.
    EXPECT_GT(ShareNear(*event, 680, 560, 980, 580, buttonYellow), 0.8) << "the button";
    EXPECT_LT(ShareNear(*event, 0, 560, 250, 640, buttonYellow), 0.05) << "the button grew past the popup";
    EXPECT_LT(ShareNear(*event, 1030, 560, 1280, 640, buttonYellow), 0.05)
        << "the button grew past the popup";
    EXPECT_GT(ShareNear(*event, 360, 582, 920, 612, {0x4A, 0x2E, 0x1F, 255}), 0.08) << "the caption's ink";
    EXPECT_GT(ShareNear(*event, 280, 120, 320, 560, {0xFF, 0xF6, 0xE5, 255}), 0.5) << "the panel";
  }
  if (engine::Texture2DPtr placeholder = KeepShot("event_placeholder")) {
    // The picture could not be loaded: the placeholder's sky and hills fill the frame, not an empty panel.
    EXPECT_GT(ShareNear(*placeholder, 360, 190, 700, 260, {0xDF, 0xF6, 0xFF, 255}), 0.6) << "the sky";
    EXPECT_GT(ShareNear(*placeholder, 360, 470, 920, 530, {0x8B, 0xD4, 0x5A, 255}) +
                  ShareNear(*placeholder, 360, 470, 920, 530, {0x58, 0xB9, 0x47, 255}),
              0.6)
        << "the hills";
  }
  if (engine::Texture2DPtr app = KeepShot("app_cut_heading")) {
    // The heading stays on its ribbon above the picture.
    EXPECT_GT(ShareNear(*app, 440, 75, 840, 140, {0xFF, 0x8A, 0x3D, 255}), 0.4) << "the orange heading";
    EXPECT_LT(ShareNear(*app, 0, 0, 1280, 60, {0xFF, 0xFF, 0xFF, 255}), 0.1) << "heading text off its ribbon";
  }
}

}  // namespace
}  // namespace tulvi::e2e
