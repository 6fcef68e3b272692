/*
 * Checks the group that plays show and hide transitions over the effects under one element. The
 * fixture puts a fading image below a window; tests start a transition with a success and a
 * failure callback, step frames, then compare the recorded calls, the group's progress and the
 * image's alpha. With 0.5 s transitions and linear curves, a 0.1 s frame adds 0.2. When the object
 * going inactive cuts a transition short, its failure is reported through FailCutShortTransition,
 * while a new play simply replaces it.
 */
#include "framework/effects/EffectGroup.h"

#include <gtest/gtest.h>

#include "framework/effects/EffectFixture.h"

namespace Tarvello::Effects::Testing {
namespace {

/// Stands for a UI element on an object.
class Element : public ::Engine::Component {};

class EffectGroupTest : public EffectFixture {
 protected:
  EffectGroupTest() {
    ::Engine::GameObject& object = scene.CreateObject("Window");
    element = &object.AddComponent<Element>();
    // Tells the group which objects are elements of their own, so that their effects are left to
    // them.
    group = std::make_unique<EffectGroup>(*element, [](const ::Engine::GameObject& o) {
      return o.GetComponent<Element>() != nullptr;
    });
    group->ShowTransitionTime = 0.5f;
    group->HideTransitionTime = 0.5f;
    // The effect is added after the group exists and most tests play without RecacheEffects, so
    // the group must gather its effects no earlier than its first use.
    fade = AddTransition(object, ControlMode::Transition);
  }

  Effect* AddTransition(::Engine::GameObject& object, ControlMode mode) {
    ::Engine::GameObject& child = object.AddChild("Fade");
    // Kept in order of creation: `images[0]` belongs to `fade`, `images[1]` to the first effect a
    // test adds.
    images.push_back(&child.AddComponent<::Engine::Image>());
    Effect& effect = child.AddComponent<Effect>();
    effect.controlMode = mode;
    effect.data->mainEffectCurve = ::Engine::AnimationCurve::Linear(0, 0, 1, 1);
    effect.data->effectorData = {Alpha(0, 1)};
    return &effect;
  }

  Element* element = nullptr;
  std::unique_ptr<EffectGroup> group;
  Effect* fade = nullptr;
  std::vector<::Engine::Image*> images;
  std::vector<std::string> calls;
  EffectGroup::Callback Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

TEST_F(EffectGroupTest, ASlowFrameCountsOnlyATenthOfASecond) {
  Step(0.3);
  group->PlayShowTransition(Note("shown"), Note("show failed"));
  // Play itself takes the first step: 0.1 of the 0.3 s frame counts, and 0.1 / 0.5 = 0.2.
  EXPECT_NEAR(group->TransitionProgress(), 0.2f, 1e-5f);
  for (float expected : {0.4f, 0.6f, 0.8f, 1.0f}) {
    Step(0.3);
    EXPECT_NEAR(group->TransitionProgress(), expected, 1e-5f);
  }
  // Reaching 1 does not yet report success; the callback comes one frame later.
  EXPECT_TRUE(calls.empty());
  Step(0.3);
  EXPECT_EQ(calls, (std::vector<std::string>{"shown"}));
  EXPECT_FLOAT_EQ(images[0]->color.a, 1.0f);
  EXPECT_EQ(group->CurrentTransitionMode(), EffectState::Idle);
}

TEST_F(EffectGroupTest, AHideDuringAShowFailsTheShowAndMirrorsItsProgress) {
  Step(0.1);
  group->PlayShowTransition(Note("shown"), Note("show failed"));
  Step(0.1);
  Step(0.1);  // 0.6
  group->PlayHideTransition(Note("hidden"), Note("hide failed"));
  EXPECT_EQ(calls, (std::vector<std::string>{"show failed"}));
  // The hide begins at 1 - 0.6 = 0.4, so the fade goes on from its present alpha instead of
  // jumping.
  EXPECT_NEAR(group->TransitionProgress(), 0.4f, 1e-5f);
  for (int i = 0; i < 10 && calls.size() < 2; ++i) Step(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"show failed", "hidden"}));
  EXPECT_FLOAT_EQ(images[0]->color.a, 0.0f);
}

TEST_F(EffectGroupTest, AnImmediateTransitionFailsTheOppositeOneItInterrupts) {
  struct Case {
    bool hideImmediately;  // during a show; else show immediately during a hide
    std::vector<std::string> calls;
    float alpha;
  };
  for (const Case& c : {Case{true, {"show failed"}, 0.0f}, Case{false, {"hide failed"}, 1.0f}}) {
    calls.clear();
    group->ResetStatus();
    Step(0.1);
    if (c.hideImmediately) {
      group->PlayShowTransition(Note("shown"), Note("show failed"));
      Step(0.1);
      group->PlayImmediateHideTransition();
    } else {
      group->PlayHideTransition(Note("hidden"), Note("hide failed"));
      Step(0.1);
      group->PlayImmediateShowTransition();
    }
    // The extra frames show that the interrupted transition neither reports again nor moves the
    // alpha away from its end.
    for (int i = 0; i < 10; ++i) Step(0.1);
    EXPECT_EQ(calls, c.calls);
    EXPECT_FLOAT_EQ(images[0]->color.a, c.alpha);
  }
}

TEST_F(EffectGroupTest, StopTransitionSucceedsWhereTheEffectsStand) {
  Step(0.1);
  group->PlayShowTransition(Note("shown"), Note("show failed"));
  Step(0.1);
  // Two counted frames of 0.1 s have brought the fade to about 0.4.
  const float alpha = images[0]->color.a;
  group->StopTransition();
  EXPECT_EQ(calls, (std::vector<std::string>{"shown"}));
  EXPECT_FLOAT_EQ(images[0]->color.a, alpha);
  EXPECT_LT(alpha, 1.0f);
}

TEST_F(EffectGroupTest, ShowOnlyEffectsStayAtTheirEndWhileHiding) {
  AddTransition(element->Object(), ControlMode::TransitionShow);
  group->PlayImmediateShowTransition();
  EXPECT_FLOAT_EQ(images[1]->color.a, 1.0f);
  group->PlayHideTransition(Note("hidden"), {});
  for (int i = 0; i < 10; ++i) Step(0.1);
  // The hide runs `fade` back to 0 but leaves the TransitionShow effect at 1.
  EXPECT_FLOAT_EQ(images[0]->color.a, 0.0f);
  EXPECT_FLOAT_EQ(images[1]->color.a, 1.0f);
}

TEST_F(EffectGroupTest, NestedElementsKeepTheirEffectsToThemselves) {
  ::Engine::GameObject& nested = element->Object().AddChild("Nested");
  nested.AddComponent<Element>();
  AddTransition(nested, ControlMode::Transition);
  AddTransition(element->Object(), ControlMode::Independent);
  group->RecacheEffects();
  // The nested effect belongs to the inner element and the Independent one takes no part in
  // transitions, which leaves `fade`.
  ASSERT_EQ(group->Effects().size(), 1u);
  EXPECT_EQ(group->Effects()[0].Get(), fade);
}

TEST_F(EffectGroupTest, ATransitionCutShortByTheObjectGoingInactiveDoesNotBlockTheNextOne) {
  // Switching the object off ends its routines, whether it stays off for a frame or is switched
  // back on at once (a window moved under a parked canvas and out again); the next transition
  // must run and answer all the same.
  for (const bool offForAFrame : {true, false}) {
    SCOPED_TRACE(offForAFrame ? "off for a frame" : "off and on in one frame");
    calls.clear();
    group->ResetStatus();
    Step(0.1);
    group->PlayShowTransition(Note("shown"), Note("show failed"));
    Step(0.1);
    element->Object().SetActive(false);
    if (offForAFrame) Step(0.1);
    element->Object().SetActive(true);
    EXPECT_FALSE(group->IsTransitioning());
    group->PlayShowTransition(Note("shown again"), Note("show failed again"));
    EXPECT_TRUE(group->IsTransitioning());
    for (int i = 0; i < 10 && calls.empty(); ++i) Step(0.1);
    // Neither callback of the cut-short play is called: the new play replaces it without an
    // answer.
    EXPECT_EQ(calls, (std::vector<std::string>{"shown again"}));
    EXPECT_FLOAT_EQ(images[0]->color.a, 1.0f);
    EXPECT_FALSE(group->IsTransitioning());
  }
}

TEST_F(EffectGroupTest, ACutShortTransitionFailsWhenToldAndARunningOneCarriesOn) {
  group->PlayShowTransition(Note("shown"), Note("show failed"));
  Step(0.1);
  group->FailCutShortTransition();  // its routine still runs: nothing to fail
  EXPECT_TRUE(calls.empty());
  element->Object().SetActive(false);
  group->FailCutShortTransition();
  EXPECT_EQ(calls, (std::vector<std::string>{"show failed"}));
  EXPECT_EQ(group->CurrentTransitionMode(), EffectState::Idle);
  group->FailCutShortTransition();  // answered once only
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EffectGroupTest, APlayOnAnInactiveObjectFailsAtOnce) {
  ::Engine::GameObject& parent = scene.CreateObject("Parent");
  element->Object().SetParent(&parent, false);
  // The element's own object stays switched on; an inactive parent is enough to refuse the play.
  parent.SetActive(false);
  group->PlayHideTransition(Note("hidden"), Note("hide failed"));
  EXPECT_EQ(calls, (std::vector<std::string>{"hide failed"}));
  EXPECT_FALSE(group->IsTransitioning());
  EXPECT_EQ(group->CurrentTransitionMode(), EffectState::Idle);
}

TEST_F(EffectGroupTest, AGoneRootFailsAtOnce) {
  // The group outlives its element here, so it must notice the loss itself and still answer within
  // the call.
  element->Object().Destroy();
  group->PlayShowTransition(Note("shown"), Note("show failed"));
  EXPECT_EQ(calls, (std::vector<std::string>{"show failed"}));
  EXPECT_TRUE(console.Has("The target EngineBehaviour of Effect group is null"));
}

}  // namespace
}  // namespace Tarvello::Effects::Testing
