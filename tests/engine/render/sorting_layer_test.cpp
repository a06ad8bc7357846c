/*
 * Checks the sorting layer table, where a layer's place in the list gives its drawing value while
 * its id stays tied to its name. The table is static and shared by the tests, so a test that
 * replaces it depends on the fixture to put the project's list back.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sorting_layer.h"

namespace tulvi::engine {
namespace {

class SortingLayerTest : public ::testing::Test {
 protected:
  // Without this, the project-order test would fail whenever it ran after the reordering one.
  void TearDown() override {
    SortingLayer::SetLayers({"Background", "Default", "Foreground", "Effect", "UI", "Popup"});
  }
};

TEST_F(SortingLayerTest, ProjectLayersRunBackToFrontWithDefaultAtIdZero) {
  const std::vector<std::string> expected = {"Background", "Default", "Foreground", "Effect", "UI", "Popup"};
  EXPECT_EQ(SortingLayer::Names(), expected);
  EXPECT_EQ(SortingLayer::NameToID("Default"), SortingLayer::DEFAULT_ID);
  // Value and id are separate numbers: "Default" has value 1 here, yet its id is DEFAULT_ID.
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(SortingLayer::GetLayerValueFromName(expected[i]), static_cast<int>(i)) << expected[i];
    EXPECT_EQ(SortingLayer::IDToName(SortingLayer::NameToID(expected[i])), expected[i]);
  }
}

TEST_F(SortingLayerTest, UnknownNamesAndIdsAreRecognisable) {
  EXPECT_EQ(SortingLayer::NameToID("Nope"), -1);
  EXPECT_EQ(SortingLayer::IDToName(999), "");
  EXPECT_FALSE(SortingLayer::IsValid(-1));
  // Unknown ids sort as the default layer.
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(999), SortingLayer::GetLayerValueFromName("Default"));
  // The capture must exist before the call that logs.
  LogCapture capture;
  EXPECT_EQ(SortingLayer::CheckedNameToID("Nope", "Hero"), -1);
  EXPECT_TRUE(capture.Contains("Hero: no sorting layer named \"Nope\""));
}

TEST_F(SortingLayerTest, ReorderingKeepsIdsAndDefaultAlwaysExists) {
  int ui = SortingLayer::NameToID("UI");
  SortingLayer::SetLayers({"UI", "Background"});
  EXPECT_EQ(SortingLayer::NameToID("UI"), ui);
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(ui), 0);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Default"), 2);  // appended
  EXPECT_EQ(SortingLayer::NameToID("Popup"), -1);                // no longer listed

  int top = SortingLayer::Add("Top");
  EXPECT_EQ(SortingLayer::Add("Top"), top);
  // UI is 0, Background 1 and Default 2, so Top gets 3, and the repeated Add leaves it there.
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(top), 3);
}

}  // namespace
}  // namespace tulvi::engine
