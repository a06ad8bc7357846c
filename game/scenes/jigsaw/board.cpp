// The jigsaw board and the side bar: the framed picture with its white veil and grid, the roots of the
// spots and pieces, the board's touch area for tap-to-place, and the holders.
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/input/user_input.h"
#include "game/jigsaw/jigsaw_holder.h"
#include "game/jigsaw/jigsaw_puzzle.h"
#include "game/scenes/jigsaw/scene_parts.h"
#include "game/scenes/jigsaw/templates.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/menu/scene_parts.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;

namespace {

// Reference pixels per world unit: the 840 x 600 picture measures 8.4 x 6 units.
constexpr float UNITS = 100;

// Sets no sorting layer, so these sprites keep the renderer's default one and the order alone
// decides what covers what. A null sprite is allowed for and can be filled in later.
SpriteRenderer* Sprite(const std::string& name, Transform* parent, engine::SpritePtr sprite, int order) {
  GameObject* go = GameObject::Create(name, parent);
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetSortingOrder(order);
  return renderer;
}

// A touch area of size (reference pixels) on obj.
input::UserInput* TouchArea(GameObject* obj, Vector2 size) {
  auto* box = obj->AddComponent<engine::BoxCollider2D>();
  // The collider is measured in world units: the board's frame of 888 x 648 pixels gets a box of
  // 8.88 x 6.48.
  box->size = size / UNITS;
  auto* input = obj->AddComponent<input::UserInput>();
  input->useClick = true;
  return input;
}

// Holders are filled row by row: i = 3 gives column 3 % 2 = 1 and row 3 / 2 = 1, the point (1208,
// 276).
jigsaw::JigsawHolder* BuildHolder(int i, Transform* parent, const engine::SpritePtr& art) {
  SpriteRenderer* slot = Sprite(fmt::format("Holder{0}", i), parent, art, JigsawOrder::HOLDER);
  GameObject* go = slot->GetGameObject();
  // A world position although the slot hangs under the side bar, because the layout's points count
  // from the corner of the screen and not from the parent.
  go->GetTransform()->SetPosition(kit::WorldPoint(JigsawLayout::Holder(i)));
  auto* holder = go->AddComponent<jigsaw::JigsawHolder>();
  holder->input = TouchArea(go, JigsawLayout::HOLDER_SIZE);
  return holder;
}

}  // namespace

// Ten texels per unit are enough for a plain colour. The picture's 8.4 x 6 units become 84 x 60
// texels, and passing TEXELS as the sprite's pixels per unit brings it back to 8.4 x 6. The casts
// cut off fractions, so a side shorter than 0.1 units would get no texels.
engine::SpritePtr JigsawWhiteSheet(Vector2 size) {
  constexpr float TEXELS = 10;
  const int w = static_cast<int>(size.x * TEXELS), h = static_cast<int>(size.y * TEXELS);
  auto texture = std::make_shared<engine::Texture2D>(w, h, engine::Color32{255, 255, 255, 255});
  texture->name = "jigsaw_white_dim";
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                                TEXELS);
}

jigsaw::JigsawPuzzle* BuildJigsawBoard(Transform* parent) {
  GameObject* root = GameObject::Create("JigsawPuzzle", parent);
  auto* board = root->AddComponent<jigsaw::JigsawPuzzle>();
  board->pieceTemplate = JIGSAW_PIECE_TEMPLATE;
  board->spotTemplate = JIGSAW_SPOT_TEMPLATE;

  GameObject* boardRoot = GameObject::Create("BoardRoot", root->GetTransform());
  Transform* boardT = boardRoot->GetTransform();
  // The frame, picture, veil, grid and the three roots below get no position of their own, so they
  // all stay centred on this point and move with it.
  boardT->SetPosition(kit::WorldPoint(JigsawLayout::BOARD));
  board->boardRoot = boardT;
  // The margin is added on both sides: 840 + 2 * 24 = 888 wide and 600 + 2 * 24 = 648 high. The
  // touch area uses the same size, so taps on the frame's border count as well.
  const Vector2 frame = JigsawLayout::PICTURE + Vector2(2 * JigsawLayout::FRAME_MARGIN);
  SpriteRenderer* frameArt =
      Sprite("Frame", boardT,
             SceneArt::SlicedOrNull(JigsawArt::FRAME, static_cast<int>(frame.x), static_cast<int>(frame.y)),
             JigsawOrder::BOARD_FRAME);
  // Taps on the board place the chosen piece; drawn below the balloons, so they win over it.
  board->boardInput = TouchArea(frameArt->GetGameObject(), frame);
  // The picture and the grid line start without a sprite, since neither the picture nor the cut is
  // known while the board is built.
  board->boardImage = Sprite("BoardImage", boardT, nullptr, JigsawOrder::BOARD_PICTURE);
  board->whiteDim =
      Sprite("WhiteDim", boardT, JigsawWhiteSheet(JigsawLayout::PICTURE / UNITS), JigsawOrder::WHITE_DIM);
  board->puzzleLine = Sprite("PuzzleLine", boardT, nullptr, JigsawOrder::GRID_LINE);
  GameObject* spots = GameObject::Create("CorrectSpotRoot", boardT);
  board->correctSpotRoot = spots->GetTransform();
  GameObject* pieces = GameObject::Create("PieceRoot", boardT);
  board->pieceRoot = pieces->GetTransform();
  GameObject* scale = GameObject::Create("ScaleRoot", boardT);
  board->scaleRoot = scale->GetTransform();

  // A child of root and not of boardRoot, so moving or scaling the board leaves the side bar where
  // it is.
  GameObject* sidebar = GameObject::Create("Sidebar", root->GetTransform());
  sidebar->GetTransform()->SetPosition(kit::WorldPoint(JigsawLayout::SIDEBAR));
  Sprite("Panel", sidebar->GetTransform(),
         SceneArt::SlicedOrNull(JigsawArt::SIDEBAR, static_cast<int>(JigsawLayout::SIDEBAR_SIZE.x),
                                static_cast<int>(JigsawLayout::SIDEBAR_SIZE.y)),
         JigsawOrder::SIDEBAR);
  // Made once and shared by all the holders.
  const engine::SpritePtr holderArt =
      SceneArt::SlicedOrNull(JigsawArt::HOLDER, static_cast<int>(JigsawLayout::HOLDER_SIZE.x),
                             static_cast<int>(JigsawLayout::HOLDER_SIZE.y));
  // A holder's place in sidebarHolders is also its layout index, so the list must be filled in
  // this order.
  for (int i = 0; i < JigsawLayout::HOLDER_COUNT; ++i)
    board->sidebarHolders.emplace_back(BuildHolder(i, sidebar->GetTransform(), holderArt));
  return board;
}

}  // namespace tulvi::game::scenes
