// Stacks of popups on mixed tracks: which ones a new popup hides, and which ones closing the foremost one
// takes with it, shows again or leaves alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/popup/popup_extension.h"
#include "game/popup/simple_one_button.h"
#include "tests/game/popup/popup_fixture.h"

namespace tulvi::game::popup {
namespace {

using engine::Ref;
using testing::PopupTest;

struct Opened {
  int track;
  bool canRewind;
};

struct TrackCase {
  const char* name;
  std::vector<Opened> stack;  // bottom first
  // Before closing: whether each popup shows.
  std::vector<bool> shownBefore;
  // After one DestroyPopup: which popups are still there (bottom first), which of them show, and whose
  // onDestroyed was notified.
  std::vector<int> left;
  std::vector<int> shownAfter;
  std::vector<int> notified;
};

void PrintTo(const TrackCase& c, std::ostream* os) {
  *os << c.name;
}

class PopupTrackTest : public PopupTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(PopupTrackTest, ClosingTheForemostPopupWalksItsTrackOnly) {
  const TrackCase& c = GetParam();
  std::vector<Ref<SimpleOneButton>> popups;
  std::vector<int> notified;
  for (size_t i = 0; i < c.stack.size(); ++i) {
    const int index = static_cast<int>(i);
    SimpleOneButton* popup = Manager().Extension().CreateNotificationOrNull(
        "popup " + std::to_string(i), "OK", nullptr,
        {.track = c.stack[i].track, .canRewind = c.stack[i].canRewind});
    ASSERT_NE(popup, nullptr);
    popup->onDestroyed.AddListener([&notified, index] { notified.push_back(index); });
    popups.emplace_back(popup);
    h.RunFrames(1);
  }
  ASSERT_EQ(Manager().ActiveCount(), static_cast<int>(c.stack.size()));
  for (size_t i = 0; i < popups.size(); ++i) {
    EXPECT_EQ(popups[i]->GetGameObject()->ActiveSelf(), c.shownBefore[i]) << "popup " << i;
  }

  Manager().DestroyPopup();
  h.RunFrames(1);

  std::vector<int> left;
  std::vector<int> shown;
  for (size_t i = 0; i < popups.size(); ++i) {
    if (!popups[i]) continue;
    left.push_back(static_cast<int>(i));
    if (popups[i]->GetGameObject()->ActiveSelf()) shown.push_back(static_cast<int>(i));
  }
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(shown, c.shownAfter);
  EXPECT_EQ(notified, c.notified);
  EXPECT_EQ(Manager().ActiveCount(), static_cast<int>(c.left.size()));
  if (!c.left.empty()) {
    EXPECT_EQ(Manager().Top(), popups[c.left.back()].Get());
  }
  const bool dim = Manager().DimBackground() && Manager().DimBackground()->ActiveSelf();
  EXPECT_EQ(dim, !c.left.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, PopupTrackTest,
    ::testing::Values(
        // The walk stops at the first popup of another track, even with more of its own track below.
        TrackCase{"StopsAtAnotherTrack",
                  {{5, false}, {3, false}, {5, false}, {5, false}},
                  {true, true, false, true},
                  {0, 1},
                  {0, 1},
                  {3}},
        // Popups that cannot rewind are taken along until one that can; that one shows again and stays.
        TrackCase{"TakesAlongUpToTheRewindable",
                  {{0, true}, {0, false}, {0, false}},
                  {false, false, true},
                  {0},
                  {0},
                  {2}},
        // A rewindable popup right behind is shown again; the non-rewindable one below it is not reached.
        TrackCase{"RewindStopsTheWalk",
                  {{0, false}, {0, true}, {0, false}},
                  {false, false, true},
                  {0, 1},
                  {1},
                  {2}},
        // A popup on no track closes alone; the track popup behind it keeps showing.
        TrackCase{"NoTrackClosesAlone", {{4, false}, {-1, false}}, {true, true}, {0}, {0}, {1}},
        // A popup on no track between two of one track: neither hides, the walk stops at it.
        TrackCase{"NoTrackInBetweenShieldsTheTrack",
                  {{2, false}, {-1, true}, {2, false}},
                  {true, true, true},
                  {0, 1},
                  {0, 1},
                  {2}},
        // The whole stack is one track without rewind: everything goes and the dim background with it.
        TrackCase{"WholeTrackGoes", {{7, false}, {7, false}}, {false, true}, {}, {}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tulvi::game::popup
