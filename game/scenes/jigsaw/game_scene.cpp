/*
 * Assembles the jigsaw scene and connects its parts. The build runs in a fixed order: content,
 * camera and input first, then the playing field, the effects and the canvases, and last the
 * controller, which receives pointers to what was built before it. The parts are not linked to one
 * another here; they meet in the controller. A table of puzzle cuts is loaded during the build and
 * handed over as well. Registration puts the templates in place before it adds the scene's builder
 * under its name.
 */
#include "game/scenes/jigsaw/game_scene.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/common/game_data.h"
#include "game/common/ui_button.h"
#include "game/guide/hand_guide_click.h"
#include "game/input/input_manager.h"
#include "game/jigsaw/animation_ended_event.h"
#include "game/jigsaw/hint_toggle.h"
#include "game/jigsaw/jigsaw_puzzle.h"
#include "game/jigsaw/jigsaw_puzzle_game_controller.h"
#include "game/jigsaw/popup_puzzle_count.h"
#include "game/jigsaw/puzzle_count_button.h"
#include "game/jigsaw/screen_cover_controller.h"
#include "game/scenes/jigsaw/scene_parts.h"
#include "game/scenes/jigsaw/templates.h"
#include "game/scenes/kit/scene_content.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/menu/scene_parts.h"
#include "game/scenes/wrongpicture/templates.h"
#include "game/wrongpicture/balloon_controller.h"

namespace tulvi::game::scenes {

using common::GameData;
using engine::GameObject;
using jigsaw::EPuzzleCount;

namespace {

// The five cuts, each with the side-bar scale at which its largest piece fills a holder.
std::vector<jigsaw::PuzzleData> PuzzleTable() {
  // Entry i belongs to the count with enum value i, which requires EPuzzleCount and
  // PIECES_BY_COUNT to keep the same order.
  std::vector<jigsaw::PuzzleData> table;
  for (int i = 0; i < jigsaw::PUZZLE_COUNT_CHOICES; ++i) {
    jigsaw::PuzzleData entry;
    entry.count = static_cast<EPuzzleCount>(i);
    entry.data = engine::Resources::Load<jigsaw::JigsawData>(
        JigsawArt::CUT + std::to_string(jigsaw::PIECES_BY_COUNT[static_cast<size_t>(i)]));
    // A cut without data or without a first mask keeps the default sideScale but is still added,
    // so the later entries do not slip to a wrong index.
    if (entry.data && !entry.data->piecesMask.empty() && entry.data->piecesMask[0]) {
      const engine::Rect piece = entry.data->piecesMask[0]->rect();
      // The smaller ratio keeps the piece's proportions and lets its tighter side decide. A mask
      // of 200 x 250 gives min(112 / 200, 150 / 250) = 0.56, times 1.15 = 0.644, so the piece is
      // 128.8 wide in a holder of 112. Only mask 0 is measured, which takes it to be the largest.
      entry.sideScale = JigsawLayout::HOLDER_FILL * std::min(JigsawLayout::HOLDER_SIZE.x / piece.width,
                                                             JigsawLayout::HOLDER_SIZE.y / piece.height);
    }
    table.push_back(std::move(entry));
  }
  return table;
}

}  // namespace

void BuildJigsawPuzzleScene(engine::Scene& /*scene*/) {
  // Has to stay ahead of the builders and PuzzleTable, which load art and data.
  EnsureGameContent();
  engine::Camera* camera = kit::MainCamera(kit::CREAM);
  kit::EventSystem();
  // The result is dropped; the call is there to have the input manager at hand before the touch
  // objects are built.
  input::InputManager::Instance();
  engine::SpriteRenderer* background = kit::Backdrop("");

  GameObject* field = GameObject::Create("Field");
  engine::Transform* fieldT = field->GetTransform();
  jigsaw::JigsawPuzzle* board = BuildJigsawBoard(fieldT);
  jigsaw::PuzzleCountButton* countButton = BuildPuzzleCountButton(fieldT);
  jigsaw::HintToggle* hintToggle = BuildHintToggle(fieldT);
  // BuildCharacter has two results: it returns the picture's renderer and writes the anchor
  // through this pointer.
  engine::Transform* anchor = nullptr;
  engine::SpriteRenderer* character = BuildCharacter(fieldT, &anchor);
  engine::Animator* boardChange = BuildBoardChange(fieldT);

  GameObject* effects = GameObject::Create("Effects");
  engine::ParticleSystem* pop = BuildPopParticle(effects->GetTransform());
  engine::ParticleSystem* ending = BuildEndingParticle(effects->GetTransform());
  // Order 100 keeps the balloons below the piece-count chooser, which is on the same layer at 200.
  wrongpicture::BalloonController* balloons =
      BuildBalloonController(effects->GetTransform(), JigsawLayers::BALLOON_ORDER);
  jigsaw::ScreenCoverController* curtain = BuildCurtain(effects->GetTransform());
  JigsawTutorialParts tutorial = BuildJigsawTutorial(effects->GetTransform());

  engine::RectTransform* canvas = kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI", .order = MenuStyle::CANVAS_ORDER});
  common::UIButton* back = BuildBackButton(canvas);
  jigsaw::PopupPuzzleCount* popup = BuildPopupPuzzleCount(camera);

  GameObject* controllerObject = GameObject::Create("JigsawPuzzleGameController");
  // The fields are filled after AddComponent has returned, so code of the controller that runs
  // during that call still sees their defaults.
  auto* controller = controllerObject->AddComponent<jigsaw::JigsawPuzzleGameController>();
  controller->backButton = back;
  controller->screenCover = curtain;
  controller->balloonController = balloons;
  controller->puzzle = board;
  controller->puzzleData = PuzzleTable();
  controller->background = background;
  controller->hintToggle = hintToggle;
  controller->puzzleCountButton = countButton;
  controller->popupPuzzleCount = popup;
  controller->changeAnimation = boardChange;
  // Expects the event component on the same object as the animator; BuildBoardChange has to put it
  // there.
  controller->changeAnimationEnded = boardChange->GetComponent<jigsaw::AnimationEndedEvent>();
  // These two effects are passed as template names, while popParticle and endingParticle are
  // objects already standing in the scene.
  controller->correctParticleTemplate = JIGSAW_CORRECT_PARTICLE_TEMPLATE;
  controller->bingoParticleTemplate = JIGSAW_BINGO_PARTICLE_TEMPLATE;
  controller->popParticle = pop;
  controller->endingParticle = ending;
  controller->tutorialMaskRoot = tutorial.root;
  controller->tutorialMaskBackground = tutorial.veil;
  controller->handGuide = tutorial.hand;
  controller->character = character;
  controller->characterAnchor = anchor;
}

// The board and the controller refer to templates by name, so the names are registered before the
// scene can be built. The second call covers the balloons, which belong to another game. The
// scene's name comes from GameData, so a lookup through the same EScene value finds it.
void RegisterJigsawPuzzleScene(engine::SceneManager& scenes) {
  RegisterJigsawTemplates();
  RegisterWrongPicTemplates();
  scenes.Register(GameData::SceneName(GameData::EScene::JigSawPuzzle), BuildJigsawPuzzleScene);
}

}  // namespace tulvi::game::scenes
