#pragma once
// The parts of the jigsaw scene "04.JigSawPuzzleScene" at 1280 x 720: the board left of centre with its
// frame, the side bar of holders on the right, the piece-count button and the hint toggle under the back
// button on the left, the character below them, the curtain, the particles, the board-change flash, the
// tutorial veil and the piece-count chooser. Points are reference-view pixels from the top-left corner
// (as in a screenshot); every touch target is at least 96 x 96 of them.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class Animator;
class Camera;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::jigsaw {
class HintToggle;
class JigsawHolder;
class JigsawPuzzle;
class PopupPuzzleCount;
class PuzzleCountButton;
class ScreenCoverController;
}  // namespace tulvi::game::jigsaw

namespace tulvi::game::guide {
class HandGuideClick;
}

namespace tulvi::game::scenes {

struct JigsawStyle {
  static constexpr engine::Color INK{0x4A / 255.0f, 0x2E / 255.0f, 0x1F / 255.0f, 1};
  static constexpr engine::Color SUNSHINE{1.0f, 0xC9 / 255.0f, 0x3C / 255.0f, 1};
  static constexpr engine::Color CREAM{1.0f, 0xF6 / 255.0f, 0xE5 / 255.0f, 1};
  static constexpr engine::Color CORAL{1.0f, 0x5A / 255.0f, 0x5F / 255.0f, 1};
  static constexpr engine::Color SKY{0x5E / 255.0f, 0xC8 / 255.0f, 0xF2 / 255.0f, 1};
  static constexpr engine::Color MINT{0x6F / 255.0f, 0xD6 / 255.0f, 0xA8 / 255.0f, 1};
  // The outline's glow: warm yellow, its alpha animated from 0.
  static constexpr engine::Color GLOW{1.0f, 0.86f, 0.25f, 0};
  static constexpr engine::Color DIM{0.11f, 0.07f, 0.04f, 0.55f};
};

struct JigsawArt {
  static constexpr const char* CURTAIN_LEFT = "UI/Jigsaw/curtain_left";
  static constexpr const char* CURTAIN_RIGHT = "UI/Jigsaw/curtain_right";
  static constexpr const char* SIDEBAR = "UI/Jigsaw/sidebar";
  static constexpr const char* HOLDER = "UI/Jigsaw/holder";
  static constexpr const char* HINT_ON = "UI/Jigsaw/hint_on";
  static constexpr const char* HINT_OFF = "UI/Jigsaw/hint_off";
  static constexpr const char* COUNT = "UI/Jigsaw/count_";  // + pieces
  static constexpr const char* FRAME = "UI/Game/picture_frame";
  static constexpr const char* STAR = "UI/Game/star_full";
  // "Data/Jigsaw/JigsawData" + pieces.
  static constexpr const char* CUT = "Data/Jigsaw/JigsawData";
};

struct JigsawLayout {
  static constexpr engine::Vector2 BOARD{572, 360};
  // The pictures of every cut are this size; the frame goes round them.
  static constexpr engine::Vector2 PICTURE{840, 600};
  static constexpr float FRAME_MARGIN = 24;
  static constexpr engine::Vector2 SIDEBAR{1148, 360};
  static constexpr engine::Vector2 SIDEBAR_SIZE{244, 676};
  // Two columns of four holders, filled row by row.
  static constexpr std::array<float, 2> HOLDER_COLUMNS{1088, 1208};
  static constexpr std::array<float, 4> HOLDER_ROWS{112, 276, 440, 604};
  static constexpr engine::Vector2 HOLDER_SIZE{112, 150};
  // A resting piece's picture fills this much of its holder (its tabs may reach over the edge).
  static constexpr float HOLDER_FILL = 1.15f;
  static constexpr engine::Vector2 COUNT_BUTTON{78, 215};
  static constexpr engine::Vector2 HINT_TOGGLE{78, 345};
  static constexpr float BUTTON_SIZE = 110;
  static constexpr engine::Vector2 CHARACTER_ANCHOR{78, 702};
  static constexpr float CHARACTER_SCALE = 0.5f;
  // The curtain halves' centres, world x, and their height (world y).
  static constexpr float CURTAIN_CLOSED_X = 3.6f;
  static constexpr float CURTAIN_OPEN_X = 11.6f;
  static constexpr float CURTAIN_Y = -1.4f;

  // The chooser's panel in the middle of the screen, its five toggles in a row across it.
  static constexpr engine::Vector2 CHOOSER_PANEL{900, 330};
  static constexpr float CHOOSER_SPACING = 164;
  static constexpr engine::Vector2 CHOOSER_TOGGLE{144, 190};

  static constexpr int HOLDER_COUNT = static_cast<int>(HOLDER_COLUMNS.size() * HOLDER_ROWS.size());
  // The centre of the chooser's toggle i (count order).
  static constexpr engine::Vector2 ChooserToggle(int i) {
    return {640 + CHOOSER_SPACING * static_cast<float>(i - 2), 360};
  }
  // Holder i's centre.
  static constexpr engine::Vector2 Holder(int i) {
    return {HOLDER_COLUMNS[static_cast<size_t>(i) % HOLDER_COLUMNS.size()],
            HOLDER_ROWS[static_cast<size_t>(i) / HOLDER_COLUMNS.size()]};
  }
};

// Drawing orders of the layers above the board (see also JigsawOrder of the templates).
struct JigsawLayers {
  static constexpr int CURTAIN_ORDER = -10;  // layer "UI", under the back button's canvas
  static constexpr int BALLOON_ORDER = 100;  // layer "Popup"
  static constexpr int POPUP_ORDER = 200;    // layer "Popup"
};

// A plain white sheet of size world units (the board's veil, the board-change flash).
engine::SpritePtr JigsawWhiteSheet(engine::Vector2 size);
// The board, its roots and touch area, and the holders of the side bar.
jigsaw::JigsawPuzzle* BuildJigsawBoard(engine::Transform* parent);
// The piece-count button and the hint toggle under the back button.
jigsaw::PuzzleCountButton* BuildPuzzleCountButton(engine::Transform* parent);
jigsaw::HintToggle* BuildHintToggle(engine::Transform* parent);
// The chooser of piece counts on its own canvas, built hidden.
jigsaw::PopupPuzzleCount* BuildPopupPuzzleCount(engine::Camera* camera);
jigsaw::ScreenCoverController* BuildCurtain(engine::Transform* parent);
// The character's picture and the anchor it stands on.
engine::SpriteRenderer* BuildCharacter(engine::Transform* parent, engine::Transform** anchor);
// The white flash over the board when the piece count changes; its animation ends with a
// "CallAnimationEvent".
engine::Animator* BuildBoardChange(engine::Transform* parent);
// Confetti bursting from the board when a picture is finished, and raining while it is celebrated.
engine::ParticleSystem* BuildPopParticle(engine::Transform* parent);
engine::ParticleSystem* BuildEndingParticle(engine::Transform* parent);

struct JigsawTutorialParts {
  engine::GameObject* root = nullptr;
  engine::SpriteRenderer* veil = nullptr;
  guide::HandGuideClick* hand = nullptr;
};
// The first visit's veil with a hole at the piece-count button, and the tapping hand there; built hidden.
JigsawTutorialParts BuildJigsawTutorial(engine::Transform* parent);

}  // namespace tulvi::game::scenes
