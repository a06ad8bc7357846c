// The real program started with careless options and files: each is refused with its reason and exit
// status 2, before the program starts anything (no data folder, no log), instead of running on with a
// surprising meaning or crashing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/game_process.h"
#include "tests/support/dev_server_process.h"

namespace tulvi::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CarelessOptionsTest : public ::testing::Test {
 protected:
  // A short headless run of the category screen (nothing goes to the network) with `args` last, so they
  // win over these.
  GameRun Run(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--headless",      "--seconds",  "0.5",          "--scene",
                                    "02.CategoryScene", "--data-dir", Data().string()};
    all.insert(all.end(), args.begin(), args.end());
    return GameProcess::Run(all, 120s);
  }
  fs::path Data() const { return _dir / "data"; }

  devserver::testing::TempDir _dir;
};

TEST_F(CarelessOptionsTest, EachIsRefusedWithItsReasonBeforeAnythingRuns) {
  std::string deep;
  for (int i = 0; i < 100'000; ++i) deep += "{\"a\":";
  deep += "1" + std::string(100'000, '}');
  const fs::path deepSettings = _dir.Write("deep.json", deep);
  fs::create_directories(_dir / "scripts");
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const Case cases[] = {
      {{"--data-dir="}, "--data-dir needs a folder, not an empty value"},
      {{"--script", (_dir / "scripts").string()}, "is a folder, not a script"},
      {{"--probe", "ftp://127.0.0.1/"}, "--probe needs an http or https address, not \"ftp://127.0.0.1/\""},
      {{"--screenshot", (_dir / "missing" / "last.png").string()},
       "--screenshot: the folder " + (_dir / "missing").string() + " does not exist"},
      {{"--settings", deepSettings.string()}, "nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const GameRun run = Run(c.args);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(Data())) << "something ran before the refusal";
    EXPECT_FALSE(fs::exists(_dir / "missing"));
  }
}

TEST_F(CarelessOptionsTest, AnUnknownSceneIsABadOptionToo) {
  const GameRun run = Run({"--scene", "99.NoSuchScene"});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("--scene: there is no scene \"99.NoSuchScene\""), std::string::npos)
      << run.output;
}

TEST_F(CarelessOptionsTest, AScriptScreenshotIntoAMissingFolderIsALoggedErrorAndTheRunGoesOn) {
  const fs::path shot = _dir / "missing" / "step.png";
  const fs::path script = _dir.Write("script.txt", "at 0.1 screenshot " + shot.string() + "\n");
  const GameRun run = Run({"--script", script.string()});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("screenshot " + shot.string() + " not written: the folder " +
                            (_dir / "missing").string() + " does not exist"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("quitting after"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(_dir / "missing"));
}

}  // namespace
}  // namespace tulvi::e2e
