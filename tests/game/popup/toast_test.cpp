// Toasts: their colours and size, the show time and the fade, and their warnings.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/popup/define.h"
#include "game/popup/toast.h"
#include "tests/game/popup/popup_fixture.h"

namespace tulvi::game::popup {
namespace {

using engine::LogCapture;
using engine::Ref;
using testing::PopupTest;

// Follows toasts from creation to their own removal and checks their look, timing and warnings.
// The usual order is create, optionally adjust through the setters, Build, then Show. Showing
// starts the clock: the toast stays for its show time, fades, calls the end callback and destroys
// itself, which the tests observe through a Ref.
class ToastTest : public PopupTest {};

TEST_F(ToastTest, AToastShowsItsMessageForTwoSecondsThenFadesAndGoes) {
  Ref<Toast> toast = Manager().CreateToast();
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->Background()->GetColor(), Define::TOAST_BACKGROUND_COLOR.ToColor());
  EXPECT_EQ(toast->MessageText()->GetColor(), Define::TOAST_TEXT_COLOR.ToColor());
  EXPECT_EQ(toast->MessageText()->FontSize(), Define::TOAST_FONT_SIZE);
  EXPECT_FLOAT_EQ(toast->ShowDuration(), 2.0f);
  EXPECT_FLOAT_EQ(toast->FadeOutDuration(), 0.3f);
  toast->Build();
  int ended = 0;
  LogCapture log;
  toast->Show("Saved", [&] { ++ended; });
  EXPECT_TRUE(log.Contains("show toast"));
  EXPECT_EQ(toast->MessageText()->GetText(), "Saved");

  // The show time ends at 2.0 s and the fade at 2.3 s. The checks fall at 1.95 s, before the fade,
  // at 2.15 s, halfway through it, and at 2.35 s, after it.
  h.RunSeconds(1.95);
  ASSERT_TRUE(toast);
  // The background is compared with its configured alpha, not with 1, because it need not be
  // opaque.
  EXPECT_FLOAT_EQ(toast->Background()->GetColor().a, Define::TOAST_BACKGROUND_COLOR.ToColor().a);
  EXPECT_FLOAT_EQ(toast->MessageText()->GetColor().a, 1.0f);
  h.RunSeconds(0.2);
  ASSERT_TRUE(toast);
  EXPECT_LT(toast->MessageText()->GetColor().a, 1.0f);
  EXPECT_GT(toast->MessageText()->GetColor().a, 0.0f);
  EXPECT_EQ(ended, 0);
  h.RunSeconds(0.2);
  EXPECT_EQ(ended, 1);
  // The end callback has run by now; one more frame lets the removal take effect.
  h.RunFrames(1);
  EXPECT_FALSE(toast);
  // Nothing of it stays in the toast root.
  EXPECT_EQ(Manager().ToastRoot()->ChildCount(), 0);
}

TEST_F(ToastTest, AToastShownWithoutBuildWarnsOnceAndStillFades) {
  Ref<Toast> toast = Manager().CreateToast();
  LogCapture log;
  // The setters return the toast, so they can be chained, and they work before Build.
  toast->SetDuration(0.5f)->SetFadeOutDuration(0.1f)->SetFontSize(30);
  toast->Show("Hello", nullptr);
  EXPECT_EQ(log.Count("Toast를 생성후 호출하세요."), 1);
  EXPECT_EQ(toast->MessageText()->FontSize(), 30);
  // 0.5 s of showing plus 0.1 s of fading is over by 0.7 s.
  h.RunSeconds(0.7);
  EXPECT_FALSE(toast);
  EXPECT_EQ(log.Count("Toast를 생성후 호출하세요."), 1);
}

TEST_F(ToastTest, BuildingTwiceWarnsAndTheLongShowSetsItsOwnTime) {
  Ref<Toast> toast = Manager().CreateToast();
  LogCapture log;
  toast->Build();
  EXPECT_TRUE(log.Entries().empty());
  toast->Build();
  EXPECT_TRUE(log.Contains("이미 생성되었습니다."));
  // Colours can still be changed after Build.
  toast->SetBackgroundColor({1, 0, 0, 1})->SetTextColor({0, 0, 1, 1});
  EXPECT_EQ(toast->Background()->GetColor(), engine::Color(1, 0, 0, 1));
  // The time given here replaces the default of 2 s. At 3.9 s the toast is still there; at 4.4 s
  // the 4 s and the 0.3 s fade are over.
  toast->Show("Later", 4.0f, nullptr);
  EXPECT_FLOAT_EQ(toast->ShowDuration(), 4.0f);
  h.RunSeconds(3.9);
  EXPECT_TRUE(toast);
  h.RunSeconds(0.5);
  EXPECT_FALSE(toast);
}

TEST_F(ToastTest, AToastWithoutItsPartsCannotBeBuilt) {
  Ref<Toast> toast = Manager().CreateToast();
  // Without its text object the toast is incomplete, and Build logs a failure instead of going on.
  engine::Object::Destroy(toast->MessageText()->GetGameObject());
  LogCapture log;
  toast->Build();
  EXPECT_TRUE(log.Contains("Toast 생성에 실패 했습니다."));
}

}  // namespace
}  // namespace tulvi::game::popup
