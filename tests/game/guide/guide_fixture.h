#pragma once
// A scene for the hand guides: a main camera and the three guide templates registered; helpers that
// build a guide from its template and record, by frame, the key-frame events its hand's animation fires.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/testing/test_harness.h"
#include "game/scenes/guide/templates.h"

namespace tulvi::game::guide::testing {

class GuideFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::RegisterHandGuideTemplates();
    h.Scenes().Register("Tutorial", [](engine::Scene&) {});
    h.Scenes().LoadScene("Tutorial");
    h.RunFrames(1);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
  }

  // The guide of a template, with its hand's events recorded in `events` (name -> frames).
  template <class T>
  T* Build(const char* templatePath) {
    engine::GameObject* go = engine::Templates::Instantiate(templatePath);
    if (!go) return nullptr;
    T* guide = go->GetComponent<T>();
    if (!guide) return nullptr;
    engine::Animator* animator = guide->GetAnimator();
    for (const char* name : {"SoundCallback", "EndAnimator", "AnimationHolding", "AnimationTrigger",
                             "AnimationDragCallback", "AnimationZoomCallback"}) {
      animator->AddEventListener(name, [this, name](const engine::AnimationEvent&) {
        events[name].push_back(engine::Time::FrameCount());
      });
    }
    return guide;
  }

  int64_t Frame() const { return engine::Time::FrameCount(); }

  engine::TestHarness h{{.touchScreen = true}};  // a phone's screen: the taps are fingers
  std::map<std::string, std::vector<int64_t>> events;
};

}  // namespace tulvi::game::guide::testing
