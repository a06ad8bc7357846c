/*
 * Checks that UI tweens reach their end values on time and stop when their target is destroyed.
 * Each test starts tweens on a fresh fixture, advances time with RunSeconds and reads the
 * properties back.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tulvi::engine {
namespace {

using testing::UiFixture;

TEST(UiTweensTest, FadesMovesAndResizesOverTime) {
  UiFixture f;
  Image* img = f.MakeImage("Panel", f.canvas->GetTransform(), {0, 0}, {100, 100});
  CanvasGroup* group = img->GetGameObject()->AddComponent<CanvasGroup>();
  RectTransform* rt = img->GetRectTransform();
  DOFade(*img, 0.0f, 1.0f);
  DOFade(*group, 0.5f, 1.0f);
  DOAnchorPos(*rt, {200, -50}, 0.5f).SetEase(EEase::Linear);
  DOSizeDelta(*rt, {300, 40}, 0.5f);
  // The delay and duration add up to 3 seconds, so this tween is over by the last check at 3.25
  // seconds.
  DOColor(*img, Color(1, 0, 0, 0), 2.0f).SetDelay(1.0f);
  f.h.RunSeconds(0.25);
  // Halfway through a linear 0.5-second move to 200; the tolerance allows for whole frame steps.
  EXPECT_NEAR(rt->AnchoredPosition().x, 100.0f, 1.0f);
  f.h.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(img->GetColor().a, 0.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_EQ(rt->AnchoredPosition(), Vector2(200, -50));
  EXPECT_EQ(rt->SizeDelta(), Vector2(300, 40));
  f.h.RunSeconds(2.0);
  EXPECT_EQ(img->GetColor(), Color(1, 0, 0, 0));
}

TEST(UiTweensTest, ATweenDiesQuietlyWithItsGraphic) {
  UiFixture f;
  Image* img = f.MakeImage("Panel", f.canvas->GetTransform(), {0, 0}, {100, 100});
  bool completed = false;
  DOFade(*img, 0.0f, 1.0f).OnComplete([&] { completed = true; });
  f.h.RunSeconds(0.5);
  // The fade is only half done here, so its completion callback must not run afterwards.
  Object::Destroy(img->GetGameObject());
  f.h.RunSeconds(1.0);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace tulvi::engine
