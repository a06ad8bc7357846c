#pragma once
// The real jigsaw scene on the virtual clock with the built content (cuts, pictures, art, sounds), played
// with fingers as on a phone: touches go through InputManager to the holders, the board and the
// piece-count and hint buttons, and through the event system to the back button and the chooser. Points
// are reference-view pixels (top-left origin), world points converted at 100 pixels a unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/game_setup.h"
#include "game/jigsaw/jigsaw_holder.h"
#include "game/jigsaw/jigsaw_piece.h"
#include "game/jigsaw/jigsaw_puzzle.h"
#include "game/jigsaw/jigsaw_puzzle_game_controller.h"
#include "game/jigsaw/jigsaw_spot.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"
#include "game/scenes/jigsaw/scene_parts.h"

namespace tulvi::game::jigsaw::testing {

using common::GameData;
using engine::ETouchPhase;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

inline Vector2 Pixel(Vector3 world) {
  return {640 + world.x * 100, 360 - world.y * 100};
}

// Everything the board told, in order.
struct BoardJournal {
  std::vector<EPuzzleEvent> events;
  std::vector<Vector3> correct;
  std::vector<std::vector<Vector3>> lines;

  void Attach(JigsawPuzzle& board) {
    board.actionEvent.AddListener(&board, [this](EPuzzleEvent e) { events.push_back(e); });
    board.correctEvent.AddListener(&board, [this](Vector3 at) { correct.push_back(at); });
    board.bingoEvent.AddListener(&board, [this](const std::vector<Vector3>& line) { lines.push_back(line); });
  }
  void Clear() { *this = {}; }
};

struct JigsawOptions {
  int category = 0;
  int picture = 0;
  int pieceCount = 0;  // stored "jigsaw_puzzle_count"
  bool tutorialDone = true;
  bool hint = true;
  uint32_t seed = 7;
};

class JigsawFixture : public ::testing::Test {
 public:
  void TearDown() override {
    harness.reset();
    engine::PlayerPrefs::CloseShared();
    native::NativeManager::SetFactory(nullptr);
    GameData::GameIndex = 0;
    GameData::GameType = GameData::EGameType::SketchBook;
    GameData::JigsawStartIndex = GameData::JigsawSubIndex = GameData::JigsawSuccessCount = 0;
    GameData::IsStageComplete = false;
  }

  void Open(const JigsawOptions& options) {
    harness.reset();
    // A phone: a touch-only screen, the fingers drive InputManager and the event system.
    harness = std::make_unique<engine::TestHarness>(
        engine::TestHarness::Options{.randomSeed = options.seed, .touchScreen = true});
    engine::PlayerPrefs::OpenShared(std::filesystem::path(h().DataDirectory()) / "prefs.db");
    native::NativeManager::SetFactory([](GameObject& object) -> native::NativeEvent* {
      return object.AddComponent<native::DummyNativeManager>();
    });
    GameData::GameType = GameData::EGameType::JigsawPuzzle;
    GameData::GameIndex = options.category;
    GameData::JigsawStartIndex = GameData::JigsawSubIndex = options.picture;
    GameData::JigsawSuccessCount = 0;
    GameData::SetPuzzleCount(options.pieceCount);
    if (options.tutorialDone) GameData::DoneJigsawTutorial();
    if (options.hint != GameData::IsJigsawHint()) GameData::SetJigsawHint();
    RegisterGame(h().GetEngine());
    h().Scenes().LoadScene(GameData::SceneName(GameData::EScene::JigSawPuzzle));
    h().RunFrames(2);
    if (JigsawPuzzle* board = Board()) journal.Attach(*board);
    // The first pieces settle into their holders.
    h().RunSeconds(0.3);
  }

  engine::TestHarness& h() { return *harness; }
  static JigsawPuzzleGameController* Game() {
    return engine::GameObject::FindObjectOfType<JigsawPuzzleGameController>();
  }
  static JigsawPuzzle* Board() { return engine::GameObject::FindObjectOfType<JigsawPuzzle>(); }
  static JigsawHolder* Holder(int i) { return Board()->sidebarHolders[static_cast<size_t>(i)].Get(); }
  const std::string& ActiveScene() { return h().Scenes().GetActiveScene().Name(); }

  // The holder whose piece is piece index; -1 when none holds it.
  static int HolderOf(int piece) {
    for (int i = 0; i < static_cast<int>(Board()->sidebarHolders.size()); ++i) {
      JigsawPiece* p = Holder(i)->Piece();
      if (p && p->index == piece) return i;
    }
    return -1;
  }
  static Vector2 HolderPoint(int i) { return Pixel(Holder(i)->GetTransform()->Position()); }
  static Vector2 SpotPoint(int index) { return Pixel(Board()->Spot(index)->GetTransform()->Position()); }
  // Pixel size of one cell of the board.
  static Vector2 CellPixels() { return Board()->Data()->CellSize() * 100.0f; }

  // Fingers.
  void Down(int id, Vector2 p) { h().Touch(id, ETouchPhase::Began, p.x, p.y); }
  void MoveTo(int id, Vector2 p) { h().Touch(id, ETouchPhase::Moved, p.x, p.y); }
  void Up(int id, Vector2 p) { h().Touch(id, ETouchPhase::Ended, p.x, p.y); }
  void FingerTap(Vector2 p, int id = 0) {
    Down(id, p);
    Up(id, p);
  }
  // Down at from, along the line in steps, up at to.
  void FingerDrag(Vector2 from, Vector2 to, int steps = 4, int id = 0) {
    Down(id, from);
    for (int k = 1; k <= steps; ++k) MoveTo(id, from + (to - from) * (static_cast<float>(k) / steps));
    Up(id, to);
  }
  // Drags the piece of holder i so that its centre ends at p (pressing the holder's centre keeps the
  // piece's centre under the finger), then lets the landing or the return finish.
  void DragHolderTo(int i, Vector2 p) {
    FingerDrag(HolderPoint(i), p);
    Settle();
  }
  // Drags piece index from its holder onto its own spot.
  void Place(int piece) {
    const int holder = HolderOf(piece);
    ASSERT_GE(holder, 0) << "piece " << piece << " is in no holder";
    DragHolderTo(holder, SpotPoint(piece));
  }
  // Places every piece still to place, from whatever holder has it.
  void SolveAll() {
    for (int guard = 0; guard < 64 && Board()->SuccessCount() < Board()->PiecesCount(); ++guard) {
      int piece = -1;
      for (const engine::Ref<JigsawHolder>& holder : Board()->sidebarHolders) {
        if (holder->Piece()) piece = holder->Piece()->index;
      }
      ASSERT_GE(piece, 0) << "no piece left in the side bar";
      Place(piece);
    }
    EXPECT_EQ(Board()->SuccessCount(), Board()->PiecesCount());
    EXPECT_EQ(journal.events.back(), EPuzzleEvent::Success);
  }
  // Longer than any landing or return (0.36 s).
  void Settle() { h().RunSeconds(0.45); }
  void TapUi(const char* path) {
    GameObject* go = h().Find(path);
    ASSERT_NE(go, nullptr) << path;
    engine::UISystem::UpdateCanvases();
    FingerTap(h().PointOf(go->GetComponent<engine::RectTransform>()));
  }

  bool SoundPlaying(const char* clip) { return common::AudioManager::Instance()->FindSound(clip) != nullptr; }

  std::unique_ptr<engine::TestHarness> harness;
  BoardJournal journal;
};

}  // namespace tulvi::game::jigsaw::testing
