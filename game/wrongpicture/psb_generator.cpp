/*
 * Decides which layers of a picture are visible and which can be hit, matching them by name.
 * InitImageFile collects the children and must run first, since the other instance methods work on
 * its lists; eState has to be set before SetGameState, which reads it. SetGameState leaves its
 * result as colliders on the layers, and SetAnswerData and HitAreas report the layers that have
 * one.
 */
#include "game/wrongpicture/psb_generator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "game/wrongpicture/wrong_pic_stage.h"

namespace tulvi::game::wrongpicture {

using engine::GameObject;

namespace {
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}
}  // namespace

std::string PsbGenerator::LayerName(const char* kind, int number) {
  return fmt::format("{0}_{1}", kind, number);
}

void PsbGenerator::InitImageFile() {
  _listLayers.clear();
  _listOverlapLayer.clear();
  engine::Transform* root = GetTransform();
  for (int i = 0; i < root->ChildCount(); ++i) {
    GameObject* layer = root->GetChild(i)->GetGameObject();
    _listLayers.emplace_back(layer);
    if (Contains(layer->Name(), WRONG)) layer->SetActive(false);
  }
  // FindLayer searches _listLayers, so the list must be complete by now. Names have to match
  // exactly: "target_3" and "wrong_3" together record 3.
  for (int n = 0; n < WrongPicStage::MAX_DIFFERENCES; ++n) {
    if (FindLayer(LayerName(TARGET, n)) && FindLayer(LayerName(WRONG, n))) _listOverlapLayer.push_back(n);
  }
}

// For a number with both layers, the wrong picture swaps target_n for wrong_n while the answer
// picture keeps its view. Both put the hit area on the wrong layer, even where it is hidden.
void PsbGenerator::SetGameState(std::span<const int> indexes) {
  for (int n : indexes) {
    if (HasOverlap(n)) {
      const std::string target = LayerName(TARGET, n);
      const std::string wrong = LayerName(WRONG, n);
      for (const auto& ref : _listLayers) {
        GameObject* layer = ref.Get();
        if (!layer) continue;
        if (eState == EState::WrongPic) {
          if (layer->Name() == target) layer->SetActive(false);
          if (layer->Name() == wrong) {
            layer->SetActive(true);
            AddHitArea(*layer);
          }
        } else if (Contains(layer->Name(), wrong)) {
          AddHitArea(*layer);
        }
      }
      continue;
    }
    // Without a full pair, a layer counts when its name contains the digits. For n = 3 the wrong
    // picture shows a lone "wrong_3" and hides a lone "target_3"; either one gets a hit area.
    const std::string digits = std::to_string(n);
    for (const auto& ref : _listLayers) {
      GameObject* layer = ref.Get();
      if (!layer || !Contains(layer->Name(), digits)) continue;
      if (eState == EState::WrongPic) layer->SetActive(Contains(layer->Name(), WRONG));
      AddHitArea(*layer);
    }
  }
}

void PsbGenerator::SetAnswerData(std::vector<WrongTarget>& targets) const {
  targets.clear();
  for (const auto& ref : _listLayers) {
    GameObject* layer = ref.Get();
    // The collider is what marks a layer as a difference, so SetGameState has to run before this.
    if (!layer || !layer->GetComponent<engine::BoxCollider2D>()) continue;
    const engine::Vector3 p = layer->GetTransform()->Position();
    targets.push_back(WrongTarget{.ObjectName = layer->Name(), .Position = {p.x, p.y}});
  }
}

std::vector<engine::BoxCollider2D*> PsbGenerator::HitAreas() const {
  std::vector<engine::BoxCollider2D*> areas;
  for (const auto& ref : _listLayers) {
    GameObject* layer = ref.Get();
    if (!layer) continue;
    if (auto* box = layer->GetComponent<engine::BoxCollider2D>()) areas.push_back(box);
  }
  return areas;
}

bool PsbGenerator::HasOverlap(int number) const {
  return std::find(_listOverlapLayer.begin(), _listOverlapLayer.end(), number) != _listOverlapLayer.end();
}

GameObject* PsbGenerator::FindLayer(const std::string& name) const {
  for (const auto& ref : _listLayers) {
    if (GameObject* layer = ref.Get(); layer && layer->Name() == name) return layer;
  }
  return nullptr;
}

void PsbGenerator::AddHitArea(GameObject& layer) {
  auto* box = layer.GetComponent<engine::BoxCollider2D>();
  // Reusing the collider keeps one box, and so one target, on a layer that is matched twice.
  if (!box) box = layer.AddComponent<engine::BoxCollider2D>();
  if (!box) return;
  box->SetEnabled(true);
  box->FitToSprite();
}

}  // namespace tulvi::game::wrongpicture
