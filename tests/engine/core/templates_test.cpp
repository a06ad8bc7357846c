/*
 * Registers builder functions under path names and instantiates them, with and without a parent.
 * Registration goes through static calls rather than the harness, so the tests take their entries
 * out again at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

TEST(TemplatesTest, InstantiateBuildsUnderTheParentAndAwakesAfterTheBuilder) {
  // Copies the title when Awake runs, which records whether the builder had set it by then.
  struct Popup : Component {
    std::string title;
    std::string titleInAwake;
    void Awake() override { titleInAwake = title; }
  };
  TestHarness harness;
  Templates::Register("PopupResources/Prefabs/Setting", [](Transform* parent) {
    GameObject* root = GameObject::Create("Setting", parent);
    root->GetTransform()->SetLocalPosition({1, 2, 0});
    GameObject::Create("Title", root->GetTransform());
    // The title is assigned after AddComponent has returned, so Awake can see it only if it is
    // held back until the builder is finished.
    root->AddComponent<Popup>()->title = "settings";
    return root;
  });
  Transform* canvas = GameObject::Create("Canvas")->GetTransform();
  canvas->SetLocalPosition({10, 0, 0});
  GameObject* popup = Templates::Instantiate("PopupResources/Prefabs/Setting", canvas);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetTransform()->Parent(), canvas);
  // The builder's local (1, 2, 0) is added to the canvas at (10, 0, 0).
  EXPECT_EQ(popup->GetTransform()->Position(), Vector3(11, 2, 0));
  EXPECT_EQ(popup->GetComponent<Popup>()->titleInAwake, "settings");
  EXPECT_EQ(GameObject::Find("Canvas/Setting/Title")->GetTransform()->Parent(), popup->GetTransform());

  GameObject* second = Templates::Instantiate("PopupResources/Prefabs/Setting");
  ASSERT_NE(second, nullptr);
  // Without a parent argument the instance becomes a root.
  EXPECT_EQ(second->GetTransform()->Parent(), nullptr);
  Templates::Unregister("PopupResources/Prefabs/Setting");
}

TEST(TemplatesTest, MissingTemplateYieldsNullAndALog) {
  TestHarness harness;
  LogCapture capture;
  // Two ways to get null, each with its own message: a path nobody registered, and a builder that
  // returns null.
  Templates::Register("Prefabs/Empty", [](Transform*) { return nullptr; });
  EXPECT_EQ(Templates::Instantiate("Prefabs/Nothing"), nullptr);
  EXPECT_EQ(Templates::Instantiate("Prefabs/Empty"), nullptr);
  EXPECT_TRUE(capture.Contains("no template registered at \"Prefabs/Nothing\""));
  EXPECT_TRUE(capture.Contains("template \"Prefabs/Empty\" built nothing"));
  Templates::Unregister("Prefabs/Empty");
  EXPECT_FALSE(Templates::IsRegistered("Prefabs/Empty"));
}

}  // namespace
}  // namespace tulvi::engine
