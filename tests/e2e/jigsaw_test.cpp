// The real program, headless, from the main screen into the jigsaw with fingers on a touch-only screen:
// the habit category's first picture, the first visit's tutorial, two six-piece pictures and a nine-piece
// one solved by dragging and a nine-piece one by taps alone, each through the curtain to the next, then
// back to the pictures, which award their stars. Where a piece goes is read from the content's cut data;
// which piece rests in which holder is drawn when a board is built, so each board is first reached by a
// shorter run that stops there and tells (the program is deterministic for one seed and one script).
// Screenshots are kept in the build tree (build/e2e/).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/files.h"
#include "engine/io/player_prefs.h"
#include "engine/io/record.h"
#include "engine/io/record_reader.h"
#include "game/scenes/jigsaw/scene_parts.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/game_process.h"
#include "tests/e2e/timed_script.h"

namespace tulvi::e2e {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using game::scenes::JigsawLayout;

// A coarse step keeps the run short (every frame is drawn); fingers need no finer one.
constexpr int FPS = 20;
constexpr double FRAME = 1.0 / FPS;

// The way in: the main screen's jigsaw button, the habit category, its first picture.
constexpr Vector2 MAIN_JIGSAW_BUTTON{1082, 415};
constexpr Vector2 CATEGORY_HABIT{230, 395};
constexpr Vector2 FIRST_PICTURE{260, 270};
constexpr Vector2 BACK_BUTTON{78, 70};
// The game is up at about 8.5 s; its tutorial's veil is up half a second later.
constexpr double GAME_UP = 9.5;
// A piece's landing or return ends within this after the finger lifts.
constexpr double SETTLE = 0.5;
// From SETTLE after the last piece: it landed 0.35 s before; 1 s to the balloons, 5 s more to the curtain,
// which closes in 1.5 s, waits 0.5 s and opens in 1.5 s.
constexpr double CURTAIN_HALF_CLOSED = 5.65 + 0.75;
constexpr double NEXT_PICTURE_READY = 9.6;

// A cut as the content's data asset gives it: the picture size and the grid.
struct CutFile {
  Vector2 puzzleImgPixelSize{0, 0};
  engine::Vector2Int piecesCount{0, 0};
  TULVI_FIELDS(puzzleImgPixelSize, piecesCount)
};

struct Cut {
  int columns = 0, rows = 0;
  Vector2 cell{0, 0};  // pixels
  int Pieces() const { return columns * rows; }
  // Where piece i's centre sits on the screen.
  Vector2 Spot(int i) const {
    const Vector2 board = JigsawLayout::BOARD;
    const Vector2 size{cell.x * static_cast<float>(columns), cell.y * static_cast<float>(rows)};
    return {board.x - size.x / 2 + cell.x * (static_cast<float>(i % columns) + 0.5f),
            board.y - size.y / 2 + cell.y * (static_cast<float>(i / columns) + 0.5f)};
  }
};

Cut ReadCut(int pieces) {
  const fs::path file = fs::path(TULVI_BINARY_DIR) / "Resources" / "Data" / "Jigsaw" /
                        ("JigsawData" + std::to_string(pieces) + ".json");
  const std::optional<std::string> text = engine::Files::ReadText(file);
  EXPECT_TRUE(text) << file;
  const std::optional<CutFile> data =
      text ? engine::RecordReader::Parse<CutFile>(*text, file.string()) : std::nullopt;
  EXPECT_TRUE(data) << file;
  if (!data) return {};
  Cut cut{data->piecesCount.x, data->piecesCount.y, {0, 0}};
  cut.cell = {data->puzzleImgPixelSize.x / static_cast<float>(cut.columns),
              data->puzzleImgPixelSize.y / static_cast<float>(cut.rows)};
  return cut;
}

// The piece in each holder when the last board was built ("jigsaw side bar: 3 0 - ..."; -1: empty).
std::vector<int> SideBar(const std::string& log) {
  std::vector<int> holders;
  for (const std::string& w : WordsAfter(log, "jigsaw side bar:"))
    holders.push_back(w == "-" ? -1 : std::atoi(w.c_str()));
  return holders;
}

// A finger's swipe of SWIPE seconds, lifted a frame after its last move.
constexpr double SWIPE = 0.25;
double Swipe(Script& script, double at, Vector2 from, Vector2 to) {
  script.Swipe(at, from, to, SWIPE);
  return at + SWIPE + FRAME;
}

// Which holder to take each piece from, in order: the holders as they are, and a piece still waiting
// for a holder (nine pieces, eight holders) last, from the first holder, which it fills.
std::vector<std::pair<int, int>> Moves(const std::vector<int>& holders, int pieces) {
  std::vector<std::pair<int, int>> moves;
  std::vector<bool> seen(static_cast<size_t>(pieces));
  for (size_t h = 0; h < holders.size(); ++h) {
    if (holders[h] < 0) continue;
    moves.emplace_back(static_cast<int>(h), holders[h]);
    seen[static_cast<size_t>(holders[h])] = true;
  }
  for (int p = 0; p < pieces; ++p) {
    if (!seen[static_cast<size_t>(p)] && !moves.empty()) moves.emplace_back(moves.front().first, p);
  }
  return moves;
}

// The first move that completes a row or a column (and is not the last piece).
size_t FirstLine(const std::vector<std::pair<int, int>>& moves, const Cut& cut) {
  std::vector<bool> filled(static_cast<size_t>(cut.Pieces()));
  for (size_t m = 0; m + 1 < moves.size(); ++m) {
    const int p = moves[m].second;
    filled[static_cast<size_t>(p)] = true;
    bool row = true, column = true;
    for (int c = 0; c < cut.columns; ++c)
      row = row && filled[static_cast<size_t>(p / cut.columns * cut.columns + c)];
    for (int r = 0; r < cut.rows; ++r)
      column = column && filled[static_cast<size_t>(p % cut.columns + r * cut.columns)];
    if (row || column) return m;
  }
  return moves.size();
}

class JigsawTest : public E2ETest {
 protected:
  // A data folder of a returning child: the main screen's tutorial seen, the jigsaw's not.
  fs::path DataDir(const std::string& name) {
    const fs::path dir = _files / name;
    fs::create_directories(dir);
    engine::PlayerPrefs prefs(dir / "player_prefs.db");
    prefs.SetInt("main_character_tutorial", 1);
    EXPECT_TRUE(prefs.Save());
    return dir;
  }
  GameRun Run(const fs::path& data, const Script& script, double seconds, const std::string& name) {
    const fs::path file = _files.Write(name + ".txt", script.Text());
    return GameProcess::Run({"--headless", "--data-dir", data.string(), "--scene", "01.MainScene",
                             "--assume-online", "--seed", "7", "--fps", std::to_string(FPS), "--seconds",
                             fmt::format("{:.2f}", seconds), "--script", file.string(), "--touch-screen"},
                            RUN_LIMIT);
  }
  // Runs the script so far up to `seconds` (just after a board was built) and tells its side bar.
  std::vector<int> Probe(const Script& script, double seconds, const std::string& name) {
    const GameRun probe = Run(DataDir(name), script, seconds, name);
    EXPECT_EQ(probe.exitCode, 0) << probe.output;
    const std::vector<int> holders = SideBar(probe.output);
    EXPECT_EQ(holders.size(), static_cast<size_t>(JigsawLayout::HOLDER_COUNT)) << probe.output;
    return holders;
  }
};

TEST_F(JigsawTest, FourPicturesSolvedByDraggingAndByTappingEarnTheirStars) {
  const Cut six = ReadCut(6), nine = ReadCut(9);
  ASSERT_EQ(six.Pieces(), 6);
  ASSERT_EQ(nine.Pieces(), 9);

  Script play;
  play.Tap(1.6, MAIN_JIGSAW_BUTTON);
  play.Tap(3.7, CATEGORY_HABIT);
  play.Tap(6.6, FIRST_PICTURE);
  // The first visit points at the piece-count button; it opens the chooser, closed again on its dim.
  double t = GAME_UP;
  play.Tap(t, JigsawLayout::COUNT_BUTTON);
  play.Tap(t + 0.8, {640, 660});
  t += 1.4;

  // Picture 1: six pieces by dragging; a wrong cell first, then every piece, a line on the way.
  std::vector<int> holders = Probe(play, t, "probe1");
  ASSERT_FALSE(holders.empty());
  play.Shot(t, Shot("board_start"));
  t += 0.2;
  std::vector<std::pair<int, int>> moves = Moves(holders, 6);
  ASSERT_EQ(moves.size(), 6u);
  const int wrongCell = moves[1].second;
  const double lifted = Swipe(play, t, JigsawLayout::Holder(moves[0].first), six.Spot(wrongCell));
  play.Shot(lifted + 0.1, Shot("wrong_flash"));
  t = lifted + SETTLE;
  const size_t line = FirstLine(moves, six);
  ASSERT_LT(line, moves.size());
  for (size_t m = 0; m < moves.size(); ++m) {
    if (m == 0) play.Shot(t + 0.2, Shot("piece_held"));
    t = Swipe(play, t, JigsawLayout::Holder(moves[m].first), six.Spot(moves[m].second));
    if (m == line) play.Shot(t + 0.3, Shot("bingo_line"));
    t += SETTLE;
  }
  // The last piece landed: the pieces fade into the whole picture, then the curtain closes over it.
  play.Shot(t + 0.1, Shot("finished_fading"));
  play.Shot(t + CURTAIN_HALF_CLOSED, Shot("curtain_half_closed"));
  t += NEXT_PICTURE_READY;

  // Picture 2: six pieces by dragging.
  holders = Probe(play, t, "probe2");
  ASSERT_FALSE(holders.empty());
  for (const auto& [holder, piece] : Moves(holders, 6)) {
    t = Swipe(play, t, JigsawLayout::Holder(holder), six.Spot(piece)) + SETTLE;
  }
  t += NEXT_PICTURE_READY;

  // Picture 3: nine pieces, chosen on the chooser, by dragging.
  play.Tap(t, JigsawLayout::COUNT_BUTTON);
  play.Shot(t + 0.7, Shot("count_chooser"));
  play.Tap(t + 0.8, JigsawLayout::ChooserToggle(1));
  t += 1.8;
  holders = Probe(play, t, "probe3");
  ASSERT_FALSE(holders.empty());
  moves = Moves(holders, 9);
  ASSERT_EQ(moves.size(), 9u);
  for (const auto& [holder, piece] : moves) {
    t = Swipe(play, t, JigsawLayout::Holder(holder), nine.Spot(piece)) + SETTLE;
  }
  t += NEXT_PICTURE_READY;

  // Picture 4: nine pieces by taps alone: a tap chooses a holder's piece, a tap on its cell places it.
  holders = Probe(play, t, "probe4");
  ASSERT_FALSE(holders.empty());
  moves = Moves(holders, 9);
  ASSERT_EQ(moves.size(), 9u);
  for (const auto& [holder, piece] : moves) {
    play.Tap(t, JigsawLayout::Holder(holder));
    play.Tap(t + 0.3, nine.Spot(piece));
    t += 0.3 + SETTLE + 0.15;
  }
  t += NEXT_PICTURE_READY;

  // The fifth picture is up: back to the pictures, where the four solved ones gain a star each.
  play.Shot(t, Shot("fifth_picture"));
  play.Tap(t + 0.2, BACK_BUTTON);
  const double stars = t + 9.0;
  play.Shot(stars, Shot("stars"));

  const fs::path data = DataDir("play");
  const GameRun run = Run(data, play, stars + 0.5, "play");
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output, {"Scene loaded: 04.JigSawPuzzleScene", "!!>>> Set Puzzle Count : Piece9",
                             "Scene loaded: 02.SubCategoryJigsawScene"});
  engine::PlayerPrefs prefs(data / "player_prefs.db");
  for (int picture = 0; picture < 8; ++picture) {
    SCOPED_TRACE(picture);
    EXPECT_EQ(prefs.GetInt("jigsaw_sub_star_count_0_" + std::to_string(picture)), picture < 4 ? 1 : 0);
  }
  EXPECT_EQ(prefs.GetInt("jigsaw_puzzle_count"), 1) << "nine pieces kept";
  EXPECT_EQ(prefs.GetInt("jigsaw_tutorial_intro"), 1);

  for (const char* name : {"board_start", "piece_held", "wrong_flash", "bingo_line", "finished_fading",
                           "curtain_half_closed", "count_chooser", "fifth_picture", "stars"})
    KeepShot("jigsaw", name);
}

}  // namespace
}  // namespace tulvi::e2e
