/*
 * Steps scene changes frame by frame behind a shared full-screen effects layer and checks what
 * covers the screen, when touches are blocked and which scenes load. A move starts in
 * Util::MoveToScene, which raises a fade or a loading character on the ScreenEffectManager
 * singleton and then loads the target. The covering stays up after the load until FadeOut or the
 * matching hide call removes it, or until another scene is opened directly. Results are read from
 * the active scene, the list of loaded names, the blocker and the effect objects. Many waits are
 * exact frame counts at 60 frames per second, so changing a duration in the effects means changing
 * the counts here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/back_key.h"
#include "game/common/fade.h"
#include "game/common/focus.h"
#include "game/common/loading_progress.h"
#include "game/common/loading_sprite.h"
#include "game/common/loading_sprite_transparent.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "tests/game/common/common_fixture.h"

namespace tulvi::game::common {
namespace {

using ELoadingType = Util::ELoadingType;

// The helpers ask the singleton on each call and keep no pointer, so they also work after
// DestroyAll has removed an earlier layer. The harness h, the loaded names and the click count
// come from CommonFixture. When a plain test starts, loaded already holds "From", which is why the
// expected lists begin with it.
class ScreenTransitionTest : public ::testing::Test, public testing::CommonFixture {
 protected:
  ScreenEffectManager* Manager() { return ScreenEffectManager::Instance(); }
  ScreenExtension* Extension() { return Manager()->Extension.Get(); }
  Fade* TheFade() { return Manager()->Fade(); }
  bool Blocking() { return Manager()->IsBlocking(); }
};

// Scenes "From" and "To" with a back button (and the back key on it), as the screens have: From's moves to
// To behind a transition, To's opens From directly, as the menus' back buttons do.
class BackDuringTransitionTest : public ScreenTransitionTest, public ::testing::WithParamInterface<ELoadingType> {
 protected:
  // The hook has to be set before "From" is loaded again below, because the base fixture was
  // constructed first and its own "From" has no back button. Clearing loaded afterwards leaves
  // just the loads that a test causes itself.
  BackDuringTransitionTest() {
    onBuild = [this](const std::string& name) {
      engine::GameObject* go = engine::GameObject::Create("Back", engine::GameObject::Find("SceneCanvas")->GetTransform());
      auto* rect = go->AddComponent<engine::RectTransform>();
      rect->SetSizeDelta({120, 120});
      rect->SetAnchoredPosition({-560, 300});
      go->AddComponent<engine::Image>();
      UIButton* back = go->AddComponent<UIButton>();
      go->AddComponent<BackKey>();
      if (name == "From") {
        // GetParam is static in GoogleTest, so this listener needs no capture; the other one
        // captures the fixture to reach h.
        back->onComplete.AddListener([] { Util::Instance()->MoveToScene("To", GetParam()); });
      } else {
        back->onComplete.AddListener([this] { h.Scenes().LoadScene("From"); });
      }
    };
    h.Scenes().LoadScene("From");
    h.RunFrames(1);
    loaded.clear();
  }
  // What the arriving scene does once its content is ready.
  void Uncover() {
    // Each covering has its own way out, so a new loading type needs a case here as well as a
    // value in the suite at the bottom; without it the waits for a clear screen would fail.
    switch (GetParam()) {
      case ELoadingType::FadeInOut:
        Extension()->FadeOut({}, {});
        break;
      case ELoadingType::SpriteLoading:
        Extension()->HideLoadingSprite(0);
        break;
      case ELoadingType::SpriteLoadingTrans:
        Extension()->HideLoadingSpriteTransparent(0);
        break;
    }
  }
};

// Three presses are tried while covered: two in "From" around the start of the move and one in
// "To", whose button would load "From" directly if the key got through.
TEST_P(BackDuringTransitionTest, BackIsIgnoredWhileTheTransitionCoversTheScreen) {
  h.BackKey();
  ASSERT_TRUE(Extension()->IsCovering());
  // Again at once, then again once the next scene has arrived behind the covering.
  h.BackKey();
  ASSERT_TRUE(h.RunUntil([&] { return ActiveScene() == "To"; }, 180));
  h.RunFrames(2);
  h.BackKey();
  h.RunSeconds(1);
  EXPECT_EQ(ActiveScene(), "To");
  // The exact list settles both risks at once: a second "To" would mean the repeated press started
  // another move, a "From" would mean the press in the new scene was obeyed.
  EXPECT_EQ(loaded, (std::vector<std::string>{"To"}));
  EXPECT_TRUE(Extension()->IsCovering());
  // Uncovered, the back key works again and leads to a clear screen.
  Uncover();
  // A fade needs 90 frames to clear and the loading characters about two, so one limit serves all
  // three parameters.
  ASSERT_TRUE(h.RunUntil([&] { return !Extension()->IsCovering(); }, 180));
  h.BackKey();
  h.RunFrames(2);
  EXPECT_EQ(ActiveScene(), "From");
  EXPECT_FALSE(Extension()->IsCovering());
  EXPECT_FALSE(Blocking());
}

// The scene a transition brought keeps its covering until it removes it; a scene opened directly while a
// covering is still up (its own scene was left first) clears it, so the next screen is never left covered.
TEST_P(BackDuringTransitionTest, ASceneOpenedDirectlyClearsACoveringLeftBehind) {
  Util::Instance()->MoveToScene("To", GetParam());
  ASSERT_TRUE(h.RunUntil([&] { return ActiveScene() == "To"; }, 180));
  h.RunFrames(2);
  EXPECT_TRUE(Extension()->IsCovering());
  // This goes round Util, so no new covering is raised and the old one has no owner left to remove
  // it.
  h.Scenes().LoadScene("From");
  h.RunFrames(2);
  EXPECT_FALSE(Extension()->IsCovering());
  EXPECT_FALSE(Blocking());
  // Checking the flags alone would not show that input gets through; a covering or blocker still
  // taking touches would leave the count at 0.
  clicks = 0;
  TapMiddle();
  EXPECT_EQ(clicks, 1);
}

// Both parameterised tests run once per value, which gives six runs.
INSTANTIATE_TEST_SUITE_P(LoadingTypes, BackDuringTransitionTest,
                         ::testing::Values(ELoadingType::FadeInOut, ELoadingType::SpriteLoading,
                                           ELoadingType::SpriteLoadingTrans));

TEST_F(ScreenTransitionTest, TheManagerBuildsItsCanvasBlockerAndEffectsOnFirstUse) {
  ScreenEffectManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetGameObject()->Name(), "ScreenEffectManager");
  ASSERT_NE(manager->Extension.Get(), nullptr);
  EXPECT_EQ(manager->Extension->GetGameObject()->Name(), "Extension");
  engine::Canvas* canvas = manager->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetGameObject()->Name(), "Canvas");
  EXPECT_EQ(canvas->sortingLayerName(), "UI");
  EXPECT_EQ(canvas->worldCamera.Get(), engine::Camera::main());
  ASSERT_NE(manager->BlockImage(), nullptr);
  EXPECT_FALSE(Blocking());

  // The order of these calls decides the child list checked below. Each effect is created on its
  // first request and put at the front, so asking for Fade, LoadingSprite,
  // LoadingSpriteTransparent, Focus and LoadingProgress yields the reverse order, with "Block"
  // still last.
  Fade* fade = manager->Fade();
  LoadingSprite* loading = manager->LoadingSprite();
  LoadingSpriteTransparent* transparent = manager->LoadingSpriteTransparent();
  ASSERT_NE(fade, nullptr);
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(transparent, nullptr);
  ASSERT_NE(manager->Focus(), nullptr);
  ASSERT_NE(manager->LoadingProgress(), nullptr);
  EXPECT_EQ(manager->Fade(), fade);
  // Each effect went in front of the canvas's earlier children, so the blocker draws over all of them.
  engine::Transform* canvasTransform = canvas->GetTransform();
  std::vector<std::string> order;
  for (int i = 0; i < canvasTransform->ChildCount(); ++i)
    order.push_back(canvasTransform->GetChild(i)->GetGameObject()->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"LoadingProgress", "Focus", "LoadingSpriteTransparent",
                                             "LoadingSprite", "Fade", "Block"}));
  EXPECT_FALSE(fade->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(loading->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(manager->LoadingProgress()->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(manager->Focus()->GetGameObject()->ActiveSelf());

  // The layer survives scene loads and follows the new scene's camera.
  h.Scenes().LoadScene("To");
  h.RunFrames(1);
  EXPECT_EQ(ScreenEffectManager::Instance(), manager);
  EXPECT_EQ(canvas->worldCamera.Get(), engine::Camera::main());
  // Without this check the comparison above would also pass if both cameras were null.
  EXPECT_NE(engine::Camera::main(), nullptr);
}

TEST_F(ScreenTransitionTest, DestroyAllTakesTheLayerAwayAndTheNextUseBuildsItAgain) {
  ScreenEffectManager* manager = Manager();
  engine::Ref<Fade> fade = manager->Fade();
  engine::Ref<LoadingSprite> loading = manager->LoadingSprite();
  manager->DestroyAll();
  // Exist asks without building, whereas Instance would create a new layer and hide the removal.
  // The two Refs notice that their objects are gone, which raw pointers could not.
  EXPECT_FALSE(ScreenEffectManager::Exist());
  EXPECT_FALSE(fade.IsAlive());
  EXPECT_FALSE(loading.IsAlive());
  h.RunFrames(1);
  ScreenEffectManager* again = ScreenEffectManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->Fade(), nullptr);
  Util::Instance()->MoveToScene("To", ELoadingType::FadeInOut);
  // One second for the fade to white plus a few frames for the load fits into 1.2 seconds, or 72
  // frames.
  h.RunSeconds(1.2);
  EXPECT_EQ(ActiveScene(), "To");
}

TEST_F(ScreenTransitionTest, TheBlockerTakesTouchesMeantForTheScene) {
  // The argument switches the blocker, not the scene: true makes the layer swallow touches and
  // false lets them through again.
  Manager()->SetTouchable(true);
  h.RunFrames(1);
  TapMiddle();
  EXPECT_EQ(clicks, 0);
  Manager()->SetTouchable(false);
  TapMiddle();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenTransitionTest, FadeMoveTakesOneSecondToWhiteLoadsThenHalfASecondWhiteAndOneSecondToClear) {
  int arrivals = 0;
  Util::Instance()->MoveToScene("To", ELoadingType::FadeInOut);
  Fade* fade = TheFade();
  ASSERT_TRUE(fade->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Blocking());

  // One second to white, touches blocked all the way; then the load starts and the blocker goes.
  for (int frame = 1; frame < 60; ++frame) {
    h.RunFrames(1);
    ASSERT_TRUE(Blocking()) << frame;
    ASSERT_LT(fade->Alpha(), 1.0f) << frame;
    ASSERT_EQ(ActiveScene(), "From") << frame;
  }
  h.RunFrames(1);
  EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(fade->GetImage()->GetColor().r, 1.0f);

  // The load takes a few frames; the white stays meanwhile.
  int loadFrames = 0;
  // The limit of 10 only keeps the loop from hanging if the scene does not arrive; the check for
  // at most 4 frames below is the real requirement.
  while (ActiveScene() != "To" && loadFrames < 10) {
    h.RunFrames(1);
    ++loadFrames;
  }
  EXPECT_EQ(ActiveScene(), "To");
  EXPECT_LE(loadFrames, 4);
  EXPECT_TRUE(fade->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);

  // The arriving scene uncovers itself: half a second of white, a second to clear.
  Extension()->FadeOut([&] { ++arrivals; }, nullptr);
  EXPECT_TRUE(Blocking());
  // Frames 1 to 30 hold the white and frames 31 to 90 fade it out. Frame 60 is therefore 30 of 60
  // fading frames in, which gives an alpha of 0.5. The callback, the blocker's release and the
  // deactivation all wait for frame 90.
  for (int frame = 1; frame < 90; ++frame) {
    h.RunFrames(1);
    ASSERT_TRUE(Blocking()) << frame;
    ASSERT_TRUE(fade->GetGameObject()->ActiveSelf()) << frame;
    if (frame <= 30) {
      ASSERT_FLOAT_EQ(fade->Alpha(), 1.0f) << frame;
    }
    if (frame == 60) {
      EXPECT_NEAR(fade->Alpha(), 0.5f, 1e-3f);
    }
  }
  EXPECT_EQ(arrivals, 0);
  h.RunFrames(1);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(Blocking());
  EXPECT_FALSE(fade->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f);
  // Two further seconds show that the callback is not repeated.
  h.RunSeconds(2);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"From", "To"}));
}

TEST_F(ScreenTransitionTest, AFadeMoveWhileAFadeCoversTheScreenIsDropped) {
  Util::Instance()->MoveToScene("To", ELoadingType::FadeInOut);
  // Half a second is midway through the fade to white, before the first load has started. The
  // second request is discarded, not queued: otherwise a third name would turn up in loaded.
  h.RunSeconds(0.5);
  Util::Instance()->MoveToScene(GameData::EScene::Main, ELoadingType::FadeInOut);
  h.RunSeconds(2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"From", "To"}));
  // Still white: no second move happened.
  Util::Instance()->MoveToScene("From", ELoadingType::FadeInOut);
  h.RunSeconds(2);
  EXPECT_EQ(ActiveScene(), "To");
}

// Both callbacks raise the same counter, so 0 at the end means neither ran. The scene load and the
// two seconds show that they were not kept for later either.
TEST_F(ScreenTransitionTest, FadeOutWithoutAFadeDoesNothing) {
  int ended = 0;
  Extension()->FadeOut([&] { ++ended; }, [&] { ++ended; });
  EXPECT_FALSE(Blocking());
  EXPECT_FALSE(TheFade()->GetGameObject()->ActiveSelf());
  h.Scenes().LoadScene("To");
  h.RunSeconds(2);
  EXPECT_EQ(ended, 0);
}

TEST_F(ScreenTransitionTest, TwoSpriteLoadingMovesShowTheCharacterOnceAndStartBothLoads) {
  Util* util = Util::Instance();
  util->MoveToScene("To", ELoadingType::SpriteLoading);
  LoadingSprite* loading = Manager()->LoadingSprite();
  ASSERT_TRUE(loading->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Blocking());
  // Unlike a fade move, a repeated sprite move is not dropped: the character on screen is reused,
  // yet a second load is scheduled, so "To" appears twice in loaded.
  util->MoveToScene("To", ELoadingType::SpriteLoading);
  EXPECT_EQ(loading->GetGameObject()->GetTransform()->Parent()->ChildCount(),
            2);  // one character, the blocker

  // Each load waits half a second behind the character.
  h.RunFrames(29);
  EXPECT_EQ(ActiveScene(), "From");
  h.RunSeconds(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"From", "To", "To"}));
  // The covering stays until the arriving scene hides it.
  EXPECT_TRUE(loading->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Blocking());
  Extension()->HideLoadingSprite(0);
  h.RunFrames(2);
  EXPECT_FALSE(loading->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Blocking());
}

TEST_F(ScreenTransitionTest, HidingTheLoadingCharacterWaitsItsDelay) {
  Extension()->ShowLoadingSprite(3, true, nullptr);
  LoadingSprite* loading = Manager()->LoadingSprite();
  // The hide is due after 3 seconds. It is checked just before, at 2.9, and just after, at 3.1;
  // character and blocker go together.
  Extension()->HideLoadingSprite(3);
  h.RunSeconds(2.9);
  EXPECT_TRUE(loading->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Blocking());
  h.RunSeconds(0.2);
  EXPECT_FALSE(loading->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Blocking());
}

TEST_F(ScreenTransitionTest, TheLoadingCharacterAnimatesWhileShownAndStartsOverEachTime) {
  Extension()->ShowLoadingSprite(3, true, nullptr);
  LoadingSprite* loading = Manager()->LoadingSprite();
  engine::Image* image = loading->animationImage.Get();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(loading->GetAnimator(), nullptr);
  h.RunFrames(1);
  // The first picture is kept for two comparisons: 0.3 seconds later it must have changed, and
  // after hiding and showing again it must be back.
  const engine::SpritePtr first = image->GetSprite();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(image->GetRectTransform()->SizeDelta(), image->SpritePixelSize());  // native size
  h.RunSeconds(0.3);
  EXPECT_NE(image->GetSprite(), first);
  Extension()->HideLoadingSprite(0);
  h.RunFrames(2);
  Extension()->ShowLoadingSprite(3, true, nullptr);
  h.RunFrames(1);
  EXPECT_EQ(image->GetSprite(), first);
}

TEST_F(ScreenTransitionTest, HidingALoadingCharacterThatIsNotShowingDoesNothing) {
  // The blocker is raised by hand first, so that a hide which released it without a character on
  // screen would show up.
  Manager()->SetTouchable(true);
  Extension()->HideLoadingSprite(0);
  Extension()->HideLoadingSpriteTransparent(0);
  h.RunFrames(3);
  EXPECT_TRUE(Blocking());  // not released by a hide that did nothing
  EXPECT_FALSE(Extension()->IsLoadingSpriteActive());
}

TEST_F(ScreenTransitionTest, KillingEveryTweenDuringTheDelayCancelsASpriteLoadingMove) {
  Util::Instance()->MoveToScene("To", ELoadingType::SpriteLoading);
  h.RunFrames(10);
  // The half-second delay before the load runs as a tween, and frame 10 of 30 is inside it.
  // Killing all tweens loses the load, while the character stays up because nothing is left to
  // hide it.
  engine::TweenManager::Default().KillAll();
  h.RunSeconds(2);
  EXPECT_EQ(ActiveScene(), "From");
  EXPECT_TRUE(Extension()->IsLoadingSpriteActive());
}

TEST_F(ScreenTransitionTest, TransparentMoveLoadsAtOnceBehindTheStepLoopOfNowLoading) {
  Util::Instance()->MoveToScene("To", ELoadingType::SpriteLoadingTrans);
  LoadingSpriteTransparent* loading = Manager()->LoadingSpriteTransparent();
  ASSERT_TRUE(loading->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Blocking());
  engine::Text* text = loading->loadingText.Get();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Now Loading");
  EXPECT_EQ(loading->FrameRate, 3.0f);

  // The text steps every third of a second: 20 frames at 60 per second.
  const std::vector<std::string> expected = {"Now Loading.", "Now Loading..", "Now Loading...", "Now Loading",
                                             "Now Loading."};
  // Each step is measured from the frame of the one before, with one frame of tolerance. Steps 0
  // to 4 show pictures 0, 1, 2, 3 and 0, hence the step % 4 below.
  int64_t last = engine::Time::FrameCount();
  int step = 0;
  for (const std::string& next : expected) {
    std::string before = text->GetText();
    ASSERT_TRUE(h.RunUntil([&] { return text->GetText() != before; }, 40));
    EXPECT_EQ(text->GetText(), next);
    EXPECT_NEAR(static_cast<double>(engine::Time::FrameCount() - last), 20.0, 1.0);
    EXPECT_EQ(loading->animationImage->GetSprite(), loading->animationSprites[step % 4]) << step;
    last = engine::Time::FrameCount();
    ++step;
  }
  EXPECT_EQ(ActiveScene(), "To");
  // The pictures turn with the text: five steps over four frames, the fifth showed frame 0 again.
  ASSERT_EQ(loading->animationSprites.size(), 4u);
  // The index points to the picture that comes next, not the one on screen, so it reads 1 while
  // picture 0 is showing.
  EXPECT_EQ(loading->CurrentSpriteIndex(), 1);
  EXPECT_EQ(loading->animationImage->GetSprite(), loading->animationSprites[0]);

  // Hiding stops the loop; showing again does not rewind the text.
  Extension()->HideLoadingSpriteTransparent(0);
  h.RunFrames(2);
  EXPECT_FALSE(loading->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Blocking());
  Extension()->ShowLoadingSpriteTransparent(3, true, nullptr);
  // The text was "Now Loading." when it was hidden, so the next step gives two dots; a rewound
  // text would give one. The other loading character does start over.
  std::string before = text->GetText();
  ASSERT_TRUE(h.RunUntil([&] { return text->GetText() != before; }, 40));
  EXPECT_EQ(text->GetText(), "Now Loading..");
}

TEST_F(ScreenTransitionTest, TheSceneLoadedCallbackRunsOnceAfterTheNextLoad) {
  int calls = 0;
  Extension()->ShowLoadingSprite(3, true, [&] { ++calls; });
  h.RunFrames(2);
  EXPECT_EQ(calls, 0);
  h.Scenes().LoadScene("To");
  // No frame runs between the load and this check, so the callback has to fire within LoadScene
  // itself. The second load finds it already used up.
  EXPECT_EQ(calls, 1);
  h.Scenes().LoadScene("From");
  EXPECT_EQ(calls, 1);
}

TEST_F(ScreenTransitionTest, MoveByTableEntryUsesTheSceneName) {
  // The scene is registered with an empty builder under the name the table holds, so the move
  // succeeds only if the enum value is turned into that name.
  h.Scenes().Register(GameData::Scene[static_cast<int>(GameData::EScene::Category)], [](engine::Scene&) {});
  Util::Instance()->MoveToScene(GameData::EScene::Category, ELoadingType::SpriteLoadingTrans);
  h.RunFrames(5);
  EXPECT_EQ(ActiveScene(), "02.CategoryScene");
}

TEST_F(ScreenTransitionTest, TheAsynchronousLoadWaitsAFrameThenActivatesOnceHeldBack) {
  Util::Instance()->LoadSceneAsync("To");
  // After one frame the load is in progress but the old scene is still active, so code after
  // LoadSceneAsync must not expect the new scene yet.
  h.RunFrames(1);
  EXPECT_TRUE(h.Scenes().IsLoading());
  EXPECT_EQ(ActiveScene(), "From");
  ASSERT_TRUE(h.RunUntil([&] { return ActiveScene() == "To"; }, 10));
  EXPECT_EQ(loaded, (std::vector<std::string>{"From", "To"}));
  // A name without a scene is logged and nothing else happens.
  Util::Instance()->LoadSceneAsync("Nowhere");
  h.RunFrames(5);
  EXPECT_EQ(ActiveScene(), "To");
}

}  // namespace
}  // namespace tulvi::game::common
