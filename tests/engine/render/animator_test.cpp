// Frame animations on the virtual clock (60 frames per second): which frame shows on which tick, when
// key-frame events fire, and how triggers, flags and clip ends move between states.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/image.h"

namespace tulvi::engine {
namespace {

// Records every sprite it is given, with the frame count at that moment.
class FakeTarget : public Component, public ISpriteTarget {
 public:
  void SetAnimatedSprite(SpritePtr sprite) override {
    current = sprite;
    // A null sprite is recorded under an empty name.
    shown.push_back({sprite ? sprite->name : "", Time::FrameCount()});
  }
  SpritePtr AnimatedSprite() const override { return current; }
  void SetAnimatedColor(const Color& c) override { color = c; }
  Color AnimatedColor() const override { return color; }

  struct Shown {
    std::string name;
    int64_t frame;
  };
  std::vector<Shown> shown;
  SpritePtr current;
  Color color = Color::White();
};

// The sprites share one texture, so the tests tell them apart by name alone.
SpritePtr Frame(const std::string& name) {
  static auto texture = std::make_shared<Texture2D>(8, 8);
  auto s = Sprite::Create(texture);
  s->name = name;
  return s;
}

// Frames are named by index and the clip lasts frames / fps: Clip("walk", 4, 10, true) holds walk0
// to walk3 and runs 0.4 s, which is 24 ticks.
AnimationClipPtr Clip(const std::string& name, int frames, float fps, bool loop) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->frameRate = fps;
  clip->loop = loop;
  for (int i = 0; i < frames; ++i) clip->frames.push_back(Frame(name + std::to_string(i)));
  return clip;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // An animated object with the fake target, built inactive and then activated like a scene object.
  Animator* Animated(AnimatorControllerPtr controller) {
    GameObject* go = GameObject::Create("hand");
    // Staying inactive until the controller is set means activation already finds the target and
    // the clips, and shows the first frame without a tick.
    go->SetActive(false);
    target = go->AddComponent<FakeTarget>();
    Animator* a = go->AddComponent<Animator>();
    a->SetController(std::move(controller));
    go->SetActive(true);
    return a;
  }
  // Frame counts at which each event fired, by name.
  void Listen(Animator* a, const std::string& name) {
    // The name is copied into the listener because the caller's string may be a temporary. All
    // listeners share lastInt, so it holds the argument of whichever event fired last.
    a->AddEventListener(name, [this, name](const AnimationEvent& e) {
      fired.push_back(name + "@" + std::to_string(Time::FrameCount()));
      lastInt = e.intParameter;
    });
  }

  TestHarness harness;
  FakeTarget* target = nullptr;
  std::vector<std::string> fired;
  int lastInt = 0;
};

TEST_F(AnimatorTest, FramesChangeOnTheTickTheirTimeIsReached) {
  Animator* a = Animated(AnimatorController::FromClips({Clip("walk", 4, 10, true)}));
  ASSERT_EQ(target->shown.size(), 1u);  // the first frame at once
  EXPECT_EQ(target->shown[0].name, "walk0");
  harness.RunFrames(30);
  std::vector<std::string> names;
  std::vector<int64_t> frames;
  for (const auto& s : target->shown) {
    names.push_back(s.name);
    frames.push_back(s.frame);
  }
  // 10 frames per second at 60 ticks: a new picture every 6 ticks, back to the first after 24.
  EXPECT_EQ(names, (std::vector<std::string>{"walk0", "walk1", "walk2", "walk3", "walk0", "walk1"}));
  // The first entry is compared with itself: that picture appears on activation, before any tick
  // is run.
  EXPECT_EQ(frames, (std::vector<int64_t>{frames[0], 6, 12, 18, 24, 30}));
  // 30 ticks are 0.5 s of a 0.4 s clip. The normalised time keeps counting passes (0.5 / 0.4 =
  // 1.25), while the state time wraps to 0.5 - 0.4 = 0.1.
  EXPECT_NEAR(a->NormalizedTime(), 1.25f, 1e-5f);
  EXPECT_NEAR(a->StateTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, EventsFireOnTheTickTheirTimeIsReachedWithTheirArgument) {
  auto clip = Clip("countdown", 4, 10, false);  // 0.4 s
  clip->AddEvent(0, "Begin")
      .AddEvent(clip->FrameTime(2), "Half", 7)
      .AddEvent(clip->length(), "OnStartGameFromAnim");
  Animator* a = Animated(AnimatorController::FromClips({clip}));
  for (const char* n : {"Begin", "Half", "OnStartGameFromAnim"}) Listen(a, n);
  harness.RunFrames(60);
  // Frame 2 starts at 0.2 s, tick 12, and the clip ends at 0.4 s, tick 24. The event at time 0
  // waits for the first tick, as activation alone does not fire it.
  EXPECT_EQ(fired, (std::vector<std::string>{"Begin@1", "Half@12", "OnStartGameFromAnim@24"}));
  // The end event carries no argument, so its 0 has replaced the 7 from "Half".
  EXPECT_EQ(lastInt, 0);
  EXPECT_TRUE(a->IsFinished());
  EXPECT_EQ(target->current->name, "countdown3");  // held at the end
  // Restarting from the beginning fires them again.
  fired.clear();
  // Rebind shows the first frame at once, but the events wait for ticks. The count stands at 60,
  // so time 0 fires on 61 and 0.2 s is reached on 60 + 12 = 72.
  a->Rebind();
  EXPECT_EQ(target->current->name, "countdown0");
  harness.RunFrames(12);
  EXPECT_EQ(fired, (std::vector<std::string>{"Begin@61", "Half@72"}));
  EXPECT_EQ(lastInt, 7);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryPass) {
  auto clip = Clip("tap", 5, 10, true);  // 0.5 s
  clip->AddEvent(0, "Down").AddEvent(0.25f, "SoundCallback");
  Animator* a = Animated(AnimatorController::FromClips({clip}));
  Listen(a, "Down");
  Listen(a, "SoundCallback");
  // 90 ticks make three passes of 30, with the sound 15 ticks into each; the last "Down" already
  // belongs to the fourth pass.
  harness.RunSeconds(1.5);
  // The first pass starts on the first tick; later passes on the tick that reaches their start.
  EXPECT_EQ(fired, (std::vector<std::string>{"Down@1", "SoundCallback@15", "Down@30", "SoundCallback@45",
                                             "Down@60", "SoundCallback@75", "Down@90"}));
}

TEST_F(AnimatorTest, TriggersAndClipEndsMoveBetweenStates) {
  // The drag guide: press, then on the trigger fired by its own event drag, then back to idle at the end.
  auto press = Clip("press", 3, 10, false);
  press->AddEvent(press->length(), "AnimationTrigger");
  auto drag = Clip("drag", 6, 10, false);
  drag->AddEvent(0.2f, "AnimationDragCallback", 1);
  auto idle = Clip("idle", 1, 10, true);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Press", press).AddState("Drag", drag).AddState("Idle", idle);
  c->AddTrigger("AnimDrag");
  c->AddTransition("Press", "Drag").When("AnimDrag");
  // Exit time is in clip lengths: 1 means the end of the 0.6 s drag, with no parameter involved.
  c->AddTransition("Drag", "Idle").AtExitTime(1);
  Animator* a = Animated(c);
  a->AddEventListener("AnimationTrigger", [&](const AnimationEvent&) { a->SetTrigger("AnimDrag"); });
  Listen(a, "AnimationDragCallback");

  // 17 ticks are about 0.283 s, just short of the 0.3 s press.
  harness.RunFrames(17);
  EXPECT_TRUE(a->IsInState("Press"));
  EXPECT_FALSE(a->GetBool("AnimDrag"));
  harness.RunFrames(1);  // 0.3 s: the press ends, its event sets the trigger, the transition takes it
  EXPECT_TRUE(a->IsInState("Drag"));
  EXPECT_FALSE(a->GetBool("AnimDrag"));  // used up
  EXPECT_EQ(target->current->name, "drag0");
  harness.RunFrames(12);
  // Drag was entered on tick 18, and its event lies 0.2 s, or 12 ticks, into the state: 18 + 12 =
  // 30.
  EXPECT_EQ(fired, (std::vector<std::string>{"AnimationDragCallback@30"}));
  EXPECT_EQ(lastInt, 1);
  // Together with the 12 ticks above this makes 36, exactly the length of the drag.
  harness.RunFrames(24);  // 0.6 s of drag
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_EQ(target->current->name, "idle0");
}

TEST_F(AnimatorTest, BoolFlagStartsAnAnimationFromAnyState) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Hidden", Clip("hidden", 1, 10, true)).AddState("Show", Clip("show", 3, 10, false));
  c->AddBool("ShowEffect");
  // An empty source name lets the transition start from any state.
  c->AddTransition("", "Show").When("ShowEffect");
  Animator* a = Animated(c);
  harness.RunFrames(5);
  EXPECT_TRUE(a->IsInState("Hidden"));
  a->SetBool("ShowEffect", true);
  harness.RunFrames(1);
  EXPECT_TRUE(a->IsInState("Show"));
  harness.RunFrames(30);
  EXPECT_TRUE(a->IsInState("Show"));  // not re-entered while the flag stays on
  // After 30 ticks the 18-tick clip rests on its last picture; entering the state again on each
  // tick would have kept it at show0.
  EXPECT_EQ(target->current->name, "show2");
  LogCapture log;
  a->SetTrigger("ShowEffect");  // wrong kind
  EXPECT_TRUE(log.ContainsFragment("no parameter ShowEffect"));
}

TEST_F(AnimatorTest, DisablingFromAnEventHoldsTheFrameUntilEnabledAgain) {
  // The tap guide's hold: an event pauses the player; enabling it again goes on from there.
  auto clip = Clip("tap", 6, 10, false);
  clip->AddEvent(0.2f, "AnimationHolding").AddEvent(0.4f, "EndAnimator");
  Animator* a = Animated(AnimatorController::FromClips({clip}));
  // The event at 0.2 s comes on tick 12. The player stops within that same tick, so the other 18
  // of the 30 ticks add nothing and the state time stays at 0.2.
  a->AddEventListener("AnimationHolding", [&](const AnimationEvent&) { a->SetEnabled(false); });
  Listen(a, "EndAnimator");
  harness.RunFrames(30);
  EXPECT_FALSE(a->Enabled());
  EXPECT_EQ(target->current->name, "tap2");
  EXPECT_NEAR(a->StateTime(), 0.2f, 1e-6f);
  a->SetEnabled(true);
  harness.RunFrames(12);
  // Enabled again at count 30, the clip needs 0.2 s more to reach 0.4 s: 30 + 12 = 42.
  EXPECT_EQ(fired, (std::vector<std::string>{"EndAnimator@42"}));
  EXPECT_EQ(target->current->name, "tap4");
}

TEST_F(AnimatorTest, DeactivatingTheObjectRewindsIt) {
  auto c = AnimatorController::FromClips({Clip("a", 4, 10, true), Clip("b", 4, 10, true)});
  Animator* a = Animated(c);
  // Leaving the default state first shows that reactivation returns to "a", the first clip, and
  // not merely to the start of "b".
  a->Play("b");
  harness.RunFrames(9);
  a->GetGameObject()->SetActive(false);
  harness.RunFrames(3);
  a->GetGameObject()->SetActive(true);
  // Checked before any tick, so the rewind must be complete once the object is active again.
  EXPECT_TRUE(a->IsInState("a"));
  EXPECT_EQ(a->StateTime(), 0);
  EXPECT_EQ(target->current->name, "a0");
  // Disabling the component alone pauses without rewinding.
  harness.RunFrames(9);
  a->SetEnabled(false);
  harness.RunFrames(30);
  a->SetEnabled(true);
  // Only the 9 ticks before the pause count: 9 / 60 = 0.15 s.
  EXPECT_NEAR(a->StateTime(), 0.15f, 1e-6f);
}

TEST_F(AnimatorTest, PlayStartsAStateAtANormalisedTime) {
  Animator* a =
      Animated(AnimatorController::FromClips({Clip("idle", 1, 10, true), Clip("count", 10, 10, false)}));
  a->Play("count", 0.5f);
  EXPECT_TRUE(a->IsInState("count"));
  // Half of the 1 s clip is 0.5 s, which is frame 5, shown without a tick.
  EXPECT_EQ(target->current->name, "count5");
  LogCapture log;
  a->Play("nothing");
  // An unknown name is logged and leaves the current state in place.
  EXPECT_TRUE(a->IsInState("count"));
  EXPECT_TRUE(log.ContainsFragment("no state nothing"));
}

TEST_F(AnimatorTest, RecordedPlaybackStopsTheClockUntilStopped) {
  Animator* a = Animated(AnimatorController::FromClips({Clip("loading", 8, 10, true)}));
  harness.RunFrames(6);
  a->StartPlayback();
  harness.RunFrames(30);
  // The 6 ticks before playback reached 0.1 s, frame 1; the 30 ticks during it do not move the
  // clip.
  EXPECT_EQ(target->current->name, "loading1");
  // The playback time is in seconds: 0.5 s at 10 frames per second is frame 5, where half of the 8
  // frames would be frame 4.
  a->SetPlaybackTime(0.5f);
  EXPECT_EQ(target->current->name, "loading5");
  a->StopPlayback();
  harness.RunFrames(6);
  // The clock goes on from the time set by hand: 0.5 s plus 6 ticks is 0.6 s, frame 6.
  EXPECT_EQ(target->current->name, "loading6");
}

TEST_F(AnimatorTest, SpeedAndUnscaledTime) {
  Animator* a = Animated(AnimatorController::FromClips({Clip("spin", 10, 10, true)}));
  a->speed = 2;
  harness.RunFrames(15);
  // 15 ticks are 0.25 s, doubled by the speed.
  EXPECT_NEAR(a->StateTime(), 0.5f, 1e-6f);
  Time::SetTimeScale(0);
  harness.RunFrames(15);
  EXPECT_NEAR(a->StateTime(), 0.5f, 1e-6f);
  a->updateMode = EAnimatorUpdateMode::UnscaledTime;
  harness.RunFrames(15);
  // Unscaled time ignores the zero scale but still obeys the speed: 0.5 s more brings the clip to
  // 1 s, which wraps to 0.
  EXPECT_NEAR(a->StateTime(), 0, 1e-6f);  // a whole pass later
  // The scale is global, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, ListenersDieWithTheirOwnerAndMissingReceiversAreLoggedOnce) {
  auto clip = Clip("tick", 2, 10, true);
  clip->AddEvent(0.1f, "Tick").AddEvent(0.15f, "Nobody");
  Animator* a = Animated(AnimatorController::FromClips({clip}));
  Component* owner = GameObject::Create("owner")->AddComponent<FakeTarget>();
  int calls = 0;
  a->AddEventListener("Tick", owner, [&](const AnimationEvent&) { ++calls; });
  LogCapture log;
  harness.RunFrames(12);
  // One pass is 12 ticks, with "Tick" on the 6th and "Nobody" on the 9th.
  EXPECT_EQ(calls, 1);
  Object::Destroy(owner->GetGameObject());
  harness.RunFrames(12);
  EXPECT_EQ(calls, 1);
  // Two passes reached "Nobody" twice, yet the message appears once.
  EXPECT_EQ(log.Count("Animator on hand: animation event Nobody has no receiver"), 1);
}

TEST_F(AnimatorTest, DrivesSpriteRenderersImagesAndPropertyTracks) {
  auto clip = Clip("guide", 2, 10, true);
  AnimationCurve x{{{0, 0}, {0.2f, 2}}};
  AnimationCurve alpha{{{0, 1}, {0.2f, 0}}};
  // An empty path means the animator's own object; "Arrow" names the child below it.
  clip->AddTrack("", EAnimatedProperty::LocalPositionX, x);
  clip->AddTrack("Arrow", EAnimatedProperty::ColorAlpha, alpha);

  GameObject* hand = GameObject::Create("hand");
  auto* renderer = hand->AddComponent<SpriteRenderer>();
  GameObject* arrow = GameObject::Create("Arrow", hand->GetTransform());
  auto* arrowRenderer = arrow->AddComponent<SpriteRenderer>();
  auto* a = hand->AddComponent<Animator>();
  a->SetClips({clip});
  harness.RunFrames(6);
  EXPECT_EQ(renderer->sprite()->name, "guide1");
  // 6 ticks are 0.1 s, halfway along both curves: x goes from 0 to 2 and stands at 1, alpha from 1
  // to 0 and stands at 0.5.
  EXPECT_NEAR(hand->GetTransform()->LocalPosition().x, 1, 1e-5f);
  EXPECT_NEAR(arrowRenderer->color().a, 0.5f, 1e-5f);

  GameObject* ui = GameObject::Create("loading");
  auto* image = ui->AddComponent<Image>();
  ui->AddComponent<Animator>()->SetClips({Clip("char", 3, 10, true)});
  // Setting clips on an object that is already active shows the first frame without a tick, here
  // on an Image instead of a SpriteRenderer.
  EXPECT_EQ(image->GetSprite()->name, "char0");
  harness.RunFrames(12);
  EXPECT_EQ(image->GetSprite()->name, "char2");
}

}  // namespace
}  // namespace tulvi::engine
