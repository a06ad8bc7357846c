/*
 * Runs the game as a separate process against a local dev server and gives tests the means to
 * judge what it left behind. StartServer has to succeed before RunGame, which takes the address
 * for the server and both probes from it. The server's forms database, the script and the game's
 * data folder all live under one folder, so a second run in the same test finds the first one's
 * data. Afterwards the helpers check log order, keep screenshots beyond the run and measure
 * colours in them.
 */
#include "tests/e2e/e2e_fixture.h"

#include <cstdlib>

#include "engine/io/image_codec.h"

namespace tulvi::e2e {

namespace fs = std::filesystem;
using devserver::testing::DevServerProcess;

namespace {

// Where screenshots are kept after the run.
fs::path KeptScreenshots() {
  const char* build = std::getenv("TULVI_BUILD_DIR");
  fs::path dir = fs::path(build ? build : TULVI_BINARY_DIR) / "e2e";
  fs::create_directories(dir);
  return dir;
}

}  // namespace

void E2ETest::StartServer(const std::string& record) {
  // A relative record is looked up in the source tree's server folder; an absolute path is used as
  // it is.
  const fs::path file =
      fs::path(record).is_absolute() ? fs::path(record) : fs::path(TULVI_SOURCE_DIR) / "server" / record;
  std::string error;
  _server =
      DevServerProcess::StartOrNull({"--init", file.string(), "--static", TULVI_DEVSERVER_STATIC_DIR, "--db",
                                     (_files / "forms.sqlite").string(),
                                     // It outlives the longest run and the reading of its forms after it.
                                     "--max-seconds", std::to_string(RUN_LIMIT.count() + 120)},
                                    &error);
  // A failed assertion leaves only this function, so the calling test goes on with a null server
  // unless it checks for the failure.
  ASSERT_TRUE(_server) << error;
}

GameRun E2ETest::RunGame(double seconds, const std::vector<std::string>& script, EScreen screen) {
  std::string lines;
  for (const std::string& line : script) lines += line + "\n";
  const fs::path scriptFile = _files.Write("script.txt", lines);
  const std::string base = _server->Base();
  std::vector<std::string> args = {"--headless",
                                   "--data-dir",
                                   (_files / "data").string(),
                                   "--server",
                                   base,
                                   "--probe",
                                   base + "/",
                                   "--probe",
                                   base + "/",
                                   "--seconds",
                                   std::to_string(seconds),
                                   "--script",
                                   scriptFile.string(),
                                   "--seed",
                                   "7",
                                   "--paced"};
  if (screen == EScreen::Touch) args.push_back("--touch-screen");
  // RUN_LIMIT bounds the whole process, start-up included, so the seconds asked for must stay well
  // below it.
  return GameProcess::Run(args, RUN_LIMIT);
}

fs::path E2ETest::PrefsFile() const {
  return _files / "data" / "player_prefs.db";
}

void E2ETest::KeepPicture(const fs::path& file, const std::string& prefix, const std::string& name) {
  // Without overwriting, the copy would throw on a picture kept by an earlier run.
  fs::copy_file(file, KeptScreenshots() / (prefix + "_" + name + ".png"), fs::copy_options::overwrite_existing);
}

engine::Texture2DPtr E2ETest::KeepShot(const std::string& prefix, const std::string& name) {
  const fs::path file = Shot(name);
  EXPECT_TRUE(fs::exists(file)) << name;
  if (!fs::exists(file)) return nullptr;
  // Copied before decoding, so a picture that fails to load is still kept for inspection.
  KeepPicture(file, prefix, name);
  engine::Texture2DPtr picture = engine::ImageCodec::LoadFileOrNull(file);
  EXPECT_TRUE(picture) << name;
  if (picture) {
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 720);
  }
  return picture;
}

void ExpectInOrder(const std::string& log, const std::vector<std::string>& texts) {
  size_t at = 0;
  for (const std::string& text : texts) {
    const size_t found = log.find(text, at);
    // The search resumes behind each match, so a text listed twice must occur twice.
    ASSERT_NE(found, std::string::npos) << "\"" << text << "\" missing (in order) from the log:\n" << log;
    at = found + text.size();
  }
}

double ShareNear(const engine::Texture2D& picture, int x0, int y0, int x1, int y1, engine::Color32 colour) {
  int near = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Here y counts down from the top while picture rows count up: at height 720, y 0 reads row
      // 719.
      const engine::Color32 p = picture.GetPixel(x, picture.height() - 1 - y);
      ++all;
      // A channel may differ by 39 but not 40; alpha is ignored.
      if (std::abs(p.r - colour.r) < 40 && std::abs(p.g - colour.g) < 40 && std::abs(p.b - colour.b) < 40)
        ++near;
    }
  }
  return all ? static_cast<double>(near) / all : 0;
}

}  // namespace tulvi::e2e
