// Util's questions "is the pointer over the UI?" for the mouse and for each finger.
#include <gtest/gtest.h>

#include "game/common/util.h"
#include "tests/game/input/input_fixture.h"

namespace tulvi::game::input::testing {
namespace {

using common::Util;
using engine::ETouchPhase;

using PointerOverUiTest = InputFixture;

TEST_F(PointerOverUiTest, WithoutAnEventSystemNothingIsOverTheUi) {
  MouseMove({0, 0});
  EXPECT_FALSE(Util::IsMouseOverUI());
  EXPECT_FALSE(Util::IsTouchOverUI(0));
}

TEST_F(PointerOverUiTest, TheMouseAndEachFingerAreAskedAtTheirOwnPosition) {
  MakeUiPanel({-2, 0}, {2, 2});
  h.RunFrames(1);
  MouseMove({-2, 0});
  EXPECT_TRUE(Util::IsMouseOverUI());
  MouseMove({2, 0});
  EXPECT_FALSE(Util::IsMouseOverUI());

  engine::InputSystem& in = h.GetInput();
  in.PushTouch(7, ETouchPhase::Began, in.ReferenceToScreen(At({2, 1})));
  in.PushTouch(3, ETouchPhase::Began, in.ReferenceToScreen(At({-2, 0.5f})));
  h.RunFrames(1);
  ASSERT_EQ(engine::Input::TouchCount(), 2);
  const bool firstOver = engine::Input::GetTouch(0).fingerId == 3;
  EXPECT_EQ(Util::IsTouchOverUI(0), firstOver);
  EXPECT_EQ(Util::IsTouchOverUI(1), !firstOver);
  // An index outside the touches asks about the mouse.
  EXPECT_FALSE(Util::IsTouchOverUI(2));
  EXPECT_FALSE(Util::IsTouchOverUI(-1));
  MouseMove({-2, 0});
  EXPECT_TRUE(Util::IsTouchOverUI(5));
}

}  // namespace
}  // namespace tulvi::game::input::testing
