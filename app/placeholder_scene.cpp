/*
 * Builds a demonstration scene in code: a camera, a backdrop and character, orbiting shapes,
 * masked jigsaw pieces and a button that assembles them. Registration hands the builder to the
 * scene manager as a callback. The button finds pieces by the names AddPiece gave them, and
 * AssembledSpot repeats AddPiece's cell formula, so these must change together. Art that fails to
 * load drops the objects that need it, while the rest of the scene is still built.
 */
#include "app/placeholder_scene.h"

#include "app/art_loader.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::app {

using namespace tulvi::engine;

namespace {

constexpr float DEG = 3.14159265f / 180.0f;
const Color PALETTE[] = {
    {0.98f, 0.75f, 0.31f}, {0.95f, 0.45f, 0.42f}, {0.55f, 0.80f, 0.55f}, {0.55f, 0.70f, 0.95f}};

// A round dot with a soft edge, so the sprites read as sprites and not as rectangles.
SpritePtr DotSprite() {
  constexpr int SIZE = 64;
  auto tex = std::make_shared<Texture2D>(SIZE, SIZE);
  tex->name = "dot";
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      // Half a pixel is added to measure from pixel centres: the offsets run from -31.5 to 31.5,
      // which keeps the dot symmetrical.
      float dx = x + 0.5f - SIZE / 2.0f, dy = y + 0.5f - SIZE / 2.0f;
      // Alpha is the distance inward from the rim, clamped to 0..1, which makes the soft edge one
      // pixel wide. A pixel centre 31.4 from the middle gets 32 - 31.4 = 0.6; a corner, about 44.5
      // away, gets 0.
      float a = std::clamp(SIZE / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      tex->SetPixel(x, y, {255, 255, 255, Color32::ToByte(a)});
    }
  }
  tex->Apply();
  return Sprite::Create(tex);
}

SpritePtr SquareSprite() {
  auto tex = std::make_shared<Texture2D>(100, 100, Color32{255, 255, 255, 255});
  tex->name = "square";
  return Sprite::Create(tex);
}

SpriteRenderer* AddSprite(GameObject* go, const SpritePtr& sprite, Color color, int order) {
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(sprite);
  r->SetColor(color);
  r->SetSortingOrder(order);
  return r;
}

// A jigsaw piece of the 840 x 600 picture cut in 3 x 3: the picture shifted under the piece's mask, and
// the piece's outline on top, all in one sorting group.
void AddPiece(int index, const SpritePtr& picture, Vector3 at, float scale, int order) {
  SpritePtr mask = LoadArtOrNull("Jigsaw/Cut9/mask_" + std::to_string(index));
  SpritePtr border = LoadArtOrNull("Jigsaw/Cut9/border_" + std::to_string(index));
  // Checked before any object is created, so missing art leaves no half-built piece behind.
  if (!picture || !mask || !border) return;
  const int c = index % 3, r = index / 3;
  // The cell's centre relative to the picture's centre, in units of 100 pixels: thirds of 840 x
  // 600 are 2.8 x 2.0. Index 5 is column 2, row 1, so x = 1.4 - 4.2 + 5.6 = 2.8 and y = 0. Row 0
  // is the top row, at y = 2.
  const Vector3 offset{1.4f - 4.2f + 2.8f * c, 2.0f - 2.0f * r, 0};
  GameObject* piece = GameObject::Create("piece_" + std::to_string(index));
  piece->GetTransform()->SetPosition(at);
  piece->GetTransform()->SetLocalScale({scale, scale, 1});
  // This order ranks whole pieces against each other; the 0 and 1 given to picture and border
  // below rank them only within the piece.
  piece->AddComponent<SortingGroup>()->SetSortingOrder(order);
  GameObject* img = GameObject::Create("img", piece->GetTransform());
  // The opposite shift brings the piece's own cell to the piece's origin, where the mask sits. For
  // piece 0 the offset is (-2.8, 2), so the picture moves to (2.8, -2).
  img->GetTransform()->SetLocalPosition(-offset);
  auto* imgRenderer = AddSprite(img, picture, Color::White(), 0);
  imgRenderer->maskInteraction = ESpriteMaskInteraction::VisibleInsideMask;
  GameObject* maskObject = GameObject::Create("mask", piece->GetTransform());
  maskObject->AddComponent<SpriteMask>()->SetSprite(mask);
  AddSprite(GameObject::Create("border", piece->GetTransform()), border, Color::White(), 1);
}

// Where piece i lies when the 3 x 3 picture is put together at `board`, pieces at `scale`.
Vector3 AssembledSpot(int index, Vector3 board, float scale) {
  const int c = index % 3, r = index / 3;
  // The offset shrinks with the pieces so that they still meet edge to edge. At scale 0.6 columns
  // lie 1.68 apart, and piece 0 on the button's board (2.4, 0.6) goes to (0.72, 1.8).
  return board + Vector3{1.4f - 4.2f + 2.8f * c, 2.0f - 2.0f * r, 0} * scale;
}

// An overlay canvas with one round button at the bottom right (reference pixels 1180, 620 from the top
// left): clicking it flies the pieces to their places.
void AddAssembleButton(const SpritePtr& dot) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>();
  canvasObject->AddComponent<GraphicRaycaster>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();

  GameObject* buttonObject = GameObject::Create("AssembleButton", canvasObject->GetTransform());
  auto* rt = buttonObject->AddComponent<RectTransform>();
  rt->SetSizeDelta({120, 120});
  // Converts from top-left pixels with y down to an offset from the centre (640, 360) with y up:
  // 540 to the right and 260 down.
  rt->SetAnchoredPosition({1180 - 640, 360 - 620});
  auto* image = buttonObject->AddComponent<Image>();
  image->SetSprite(dot);
  image->SetColor({0.98f, 0.55f, 0.25f, 1});
  auto* button = buttonObject->AddComponent<Button>();
  button->onClick.AddListener([] {
    // These are the indices the scene builds with AddPiece. Each is looked up at the click, and
    // one that was not built is skipped.
    for (int index : {0, 4, 5, 8}) {
      if (GameObject* piece = GameObject::Find("piece_" + std::to_string(index)))
        DOMove(*piece->GetTransform(), AssembledSpot(index, {2.4f, 0.6f, 0}, 0.6f), 0.5f);
    }
  });
}

}  // namespace

void ColorCycler::Start() {
  StartCoroutine(CCycleColors());
}

Task ColorCycler::CCycleColors() {
  // Starting from the sibling index makes the shapes begin on different colours: Shape0 to Shape3
  // start at palette entries 0 to 3, the colours they were built with.
  int index = GetTransform()->GetSiblingIndex();
  while (true) {
    if (auto* r = GetComponent<SpriteRenderer>()) r->SetColor(PALETTE[index++ % 4]);
    co_await WaitForSeconds(1.0f);
  }
}

void Orbiter::Update() {
  // Computed from total game time instead of being added up per frame, so the position does not
  // depend on the frame rate. Shape1, with phase 90 and speed 65, stands at 220 degrees after two
  // seconds.
  float angle = (phaseDegrees + degreesPerSecond * static_cast<float>(Time::GameTime())) * DEG;
  GetTransform()->SetLocalPosition({radius * std::cos(angle), radius * std::sin(angle), 0});
  // The angle is in radians here, so it is turned back into degrees; doubling it spins the object
  // twice per circuit.
  GetTransform()->SetLocalEulerAngles({0, 0, angle / DEG * 2});
}

void RegisterPlaceholderScene() {
  SceneManager::Main().Register(PLACEHOLDER_SCENE, [](Scene&) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 3.6f;
    camera->backgroundColor = {0x2b / 255.0f, 0x4c / 255.0f, 0x6f / 255.0f, 1};  // dusk blue

    SpritePtr dot = DotSprite(), square = SquareSprite();
    if (SpritePtr backdrop = LoadArtOrNull("UI/Background/bg_jigsaw")) {
      auto* bg = AddSprite(GameObject::Create("Backdrop"), backdrop, Color::White(), 0);
      bg->SetSortingLayerName("Background");
      bg->GetTransform()->SetLocalScale({0.8f, 0.8f, 1});
    }
    if (SpritePtr character = LoadArtOrNull("Character/moxi/moxi_main")) {
      GameObject* moxi = GameObject::Create("Moxi");
      moxi->GetTransform()->SetPosition({-4.3f, -1.2f, 0});
      AddSprite(moxi, character, Color::White(), 5);
    }

    // Shapes circling the character, changing colour every second.
    GameObject* root = GameObject::Create("Shapes");
    // Orbiter writes local positions, so putting the root on the character's position centres the
    // circles there.
    root->GetTransform()->SetPosition({-4.3f, -1.2f, 0});
    for (int i = 0; i < 4; ++i) {
      GameObject* shape = GameObject::Create("Shape" + std::to_string(i), root->GetTransform());
      auto* orbiter = shape->AddComponent<Orbiter>();
      // From shape 0 to shape 3 the radius grows from 1.9 to 2.35 and the speed from 40 to 115
      // degrees per second, while the size falls from 0.4 to 0.22.
      orbiter->radius = 1.9f + 0.15f * i;
      orbiter->degreesPerSecond = 40.0f + 25.0f * i;
      orbiter->phaseDegrees = 90.0f * i;
      float size = 0.4f - 0.06f * i;
      // Orders 6 to 9 keep the shapes above the character, which has order 5.
      AddSprite(shape, i % 2 ? dot : square, PALETTE[i], 6 + i)
          ->GetTransform()
          ->SetLocalScale({size, size, 1});
      shape->AddComponent<ColorCycler>();
    }

    // Three pieces of a jigsaw picture, cut by their masks; the middle one is lifted above the others.
    SpritePtr picture = LoadArtOrNull("../content/bundle/jigsaw/Jigsaw_Animal_1");
    // A picture that failed to load is passed on as null, and AddPiece then returns without
    // creating anything.
    AddPiece(0, picture, {0.4f, 1.4f, 0}, 0.6f, 1);
    AddPiece(4, picture, {2.4f, 0.2f, 0}, 0.6f, 3);
    AddPiece(8, picture, {4.4f, -1.0f, 0}, 0.6f, 2);
    AddPiece(5, picture, {3.6f, 1.9f, 0}, 0.6f, 1);
    AddAssembleButton(dot);
  });
}

}  // namespace tulvi::app
