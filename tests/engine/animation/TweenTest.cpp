/*
 * Exercises the tween runner and its sequences with plain values in place of scene objects. A
 * tween reads its start through a getter when it begins, writes through a setter on each runner
 * update, and ends when it completes, is killed, or its target or linked lifetime ends. Update
 * takes a scaled and an unscaled delta, and tweens follow the first unless told otherwise.
 * Callbacks carry a lifetime of their own and may change the runner from inside its update. Linear
 * easing and steps of a quarter second keep most expected values easy to work out.
 */
#include "engine/animation/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/ErrorReporter.h"
#include "base/Handle.h"
#include "engine/animation/AnimationCurve.h"

namespace Engine {
namespace {

constexpr float tolerance = 1e-4f;

// A value to tween and the life it belongs to.
struct Box : Base::Trackable {
  float x = 0;
  glm::vec3 position{0};
  Base::Lifetime lifetime;
};

// The box is passed as the target as well as captured by reference. That is what ends the tween
// when the box dies, before either lambda could touch freed memory.
Tween MoveX(TweenRunner& runner, Box& box, float end, float duration) {
  return runner
      .To<float>(
          box, [&box] { return box.x; }, [&box](const float& x) { box.x = x; }, end, duration)
      .SetEase(Ease::Linear);
}

void Advance(TweenRunner& runner, float seconds, float step = 0.25f) {
  // Gives both clocks the same delta. The half step of slack keeps rounding in t from adding or
  // losing an update.
  for (float t = 0; t + step / 2 < seconds; t += step) runner.Update(step, step);
}

TEST(Tween, WaitsItsDelayThenRunsAndKillsItselfOnCompletion) {
  TweenRunner runner;
  Box box;
  int started = 0, completed = 0;
  Tween tween = MoveX(runner, box, 10, 1).SetDelay(0.5f);
  tween.OnStart([&] { ++started; }, box.lifetime).OnComplete([&] { ++completed; }, box.lifetime);
  box.x = 3;  // read as the start only once the delay is over
  // Two updates use up the delay. From the start of 3 to the end of 10, each later update adds a
  // quarter of 7, which is 1.75.
  const float expected[] = {3, 3, 4.75f, 6.5f, 8.25f};
  for (float value : expected) {
    runner.Update(0.25f, 0.25f);
    EXPECT_NEAR(box.x, value, tolerance);
  }
  runner.Update(0.25f, 0.25f);
  EXPECT_NEAR(box.x, 10, tolerance);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST(Tween, LoopsRestartYoyoAndIncrementally) {
  struct Case {
    LoopType type;
    float at1_25;
    float at2_5;
    float end;
  };
  // At 1.25 s the second loop is a quarter done: Restart is back at 2.5, Yoyo has come down from
  // 10 to 7.5, and Incremental has gone on from 10 to 12.5.
  for (auto [type, at1_25, at2_5, end] :
       {Case{LoopType::Restart, 2.5f, 5, 10}, Case{LoopType::Yoyo, 7.5f, 5, 10},
        Case{LoopType::Incremental, 12.5f, 25, 30}}) {
    TweenRunner runner;
    Box box;
    int steps = 0, completed = 0;
    MoveX(runner, box, 10, 1)
        .SetLoops(3, type)
        .OnStepComplete([&] { ++steps; }, box.lifetime)
        .OnComplete([&] { ++completed; }, box.lifetime);
    Advance(runner, 1.25f);
    EXPECT_NEAR(box.x, at1_25, tolerance) << static_cast<int>(type);
    Advance(runner, 1.25f);
    EXPECT_NEAR(box.x, at2_5, tolerance) << static_cast<int>(type);
    // This runs half a second past the end of the third loop. The value stays at the end, and the
    // last loop raises a step as well as the completion.
    Advance(runner, 1);
    EXPECT_NEAR(box.x, end, tolerance) << static_cast<int>(type);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completed, 1);
  }
}

TEST(Tween, EndlessLoopsNeverComplete) {
  TweenRunner runner;
  Box box;
  int steps = 0, completed = 0;
  Tween tween = MoveX(runner, box, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
  tween.OnStepComplete([&] { ++steps; }, box.lifetime)
      .OnComplete([&] { ++completed; }, box.lifetime);
  Advance(runner, 100, 0.1f);
  // 100 s of loops lasting 0.5 s each. The step of 0.1 is not exact in binary, so the count also
  // shows that the remainder is carried across loop ends without drift.
  EXPECT_EQ(steps, 200);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(tween.IsPlaying());
  tween.Complete();  // ends the loop it is in
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST(Tween, UnscaledTweensRunAtTimeScaleZero) {
  TweenRunner runner;
  Box scaled, unscaled;
  MoveX(runner, scaled, 1, 1);
  MoveX(runner, unscaled, 1, 1).SetUpdate(true);
  runner.Update(0, 0.5f);  // paused game: scaled time stands still
  EXPECT_EQ(scaled.x, 0);
  EXPECT_NEAR(unscaled.x, 0.5f, tolerance);
  // The clocks swap roles: now only the scaled delta moves, and the unscaled tween must stand
  // still.
  runner.Update(0.5f, 0);
  EXPECT_NEAR(scaled.x, 0.5f, tolerance);
  EXPECT_NEAR(unscaled.x, 0.5f, tolerance);
}

TEST(Tween, RelativeFromAndSpeedBasedEnds) {
  TweenRunner runner;
  Box relative, from, fast, still;
  relative.x = 5;
  from.x = 5;
  still.x = 4;
  MoveX(runner, relative, 10, 1).SetRelative();
  // From turns the tween round: it starts at the given 0 and ends at the 5 the box held.
  MoveX(runner, from, 0, 1).From();
  EXPECT_EQ(from.x, 0);  // written at once, before the first frame
  // The duration argument now means units a second, so 10 units at 5 take 2 s.
  MoveX(runner, fast, 10, 5).SetSpeedBased();
  int stillCompleted = 0;
  MoveX(runner, still, 4, 5).SetSpeedBased().OnComplete([&] { ++stillCompleted; }, still.lifetime);
  runner.Update(0.01f, 0.01f);
  EXPECT_EQ(stillCompleted, 1);  // zero distance still completes
  Advance(runner, 1);
  EXPECT_NEAR(relative.x, 15, tolerance);
  EXPECT_NEAR(from.x, 5, tolerance);
  EXPECT_NEAR(fast.x, 5.05f, tolerance);  // 10 units at 5 a second: halfway after 1.01 s
  Advance(runner, 1);
  EXPECT_NEAR(fast.x, 10, tolerance);
}

TEST(Tween, BlendsColoursChannelByChannel) {
  TweenRunner runner;
  Box box;
  Color color = Color::White();
  // A bare lifetime serves here in place of a target, since the colour is a plain local that
  // cannot be tracked.
  runner
      .ToColor(
          box.lifetime, [&] { return color; }, [&](const Color& c) { color = c; },
          Color{0, 0.5f, 1, 0}, 1)
      .SetEase(Ease::Linear);
  Advance(runner, 0.5f);
  EXPECT_EQ(color, (Color{0.5f, 0.75f, 1, 0.5f}));
}

TEST(Tween, EasesByAnOvershootingCurve) {
  TweenRunner runner;
  Box box;
  // The first key leaves with a slope of 4 and the second arrives flat. At 0.75 the curve is
  // 0.84375 + 4 * 0.046875 = 1.03125, so the value passes the end and must not be clamped to 10.
  MoveX(runner, box, 10, 1).SetEase(AnimationCurve({{0, 0, 0, 4}, {1, 1, 0, 0}}));
  Advance(runner, 0.75f);
  EXPECT_NEAR(box.x, 10.3125f, tolerance);
  Advance(runner, 0.25f);
  EXPECT_NEAR(box.x, 10, tolerance);
}

TEST(Sequence, PlacesPartsIntervalsAndCallbacksOnOneTimeline) {
  TweenRunner runner;
  Box a, b, c;
  std::string log;
  Sequence sequence = runner.CreateSequence(a.lifetime);
  // The first tween fills 0 to 1 and the interval runs to 1.5. The next fills 1.5 to 2.5, and the
  // joined one starts with it, its delay placing it at 1.75 to 2.25.
  sequence.Append(MoveX(runner, a, 1, 1))
      .AppendInterval(0.5f)
      .Append(MoveX(runner, b, 1, 1))
      .Join(MoveX(runner, c, 1, 0.5f).SetDelay(0.25f))
      .InsertCallback(
          0.25f, [&] { log += "q"; }, a.lifetime)
      .AppendCallback([&] { log += "end"; }, a.lifetime);
  sequence.OnComplete([&] { log += "!"; }, a.lifetime);
  EXPECT_EQ(sequence.Duration(), 2.5f);
  EXPECT_EQ(runner.ActiveCount(), 1);  // the parts run inside the sequence
  Advance(runner, 1.25f);
  EXPECT_NEAR(a.x, 1, tolerance);
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(log, "q");
  Advance(runner, 0.75f);  // 2.0: b halfway, c (placed at 1.75) halfway
  EXPECT_NEAR(b.x, 0.5f, tolerance);
  EXPECT_NEAR(c.x, 0.5f, tolerance);
  Advance(runner, 0.5f);
  EXPECT_NEAR(b.x, 1, tolerance);
  EXPECT_NEAR(c.x, 1, tolerance);
  // The callback appended at the very end still runs, and runs before the sequence's own
  // completion.
  EXPECT_EQ(log, "qend!");
  EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST(Sequence, RelativePartsStartWhereTheLastOneEndedAndLoopsReplay) {
  TweenRunner runner;
  Box box;
  int calls = 0;
  Sequence sequence = runner.CreateSequence(box.lifetime);
  // Each relative part takes its start when its turn comes: the first goes from 0 to 1 and the
  // second from 1 to 2.
  sequence.Append(MoveX(runner, box, 1, 1).SetRelative())
      .Append(MoveX(runner, box, 1, 1).SetRelative())
      .InsertCallback(
          0, [&] { ++calls; }, box.lifetime)
      .SetLoops(2);
  Advance(runner, 1.5f);
  EXPECT_NEAR(box.x, 1.5f, tolerance);
  Advance(runner, 1);
  EXPECT_NEAR(box.x, 0.5f, tolerance);  // second run starts over from the first start
  // The callback at time 0 belongs to each run of the sequence, so it fires again when the second
  // loop starts.
  EXPECT_EQ(calls, 2);
  Advance(runner, 1.5f);
  EXPECT_NEAR(box.x, 2, tolerance);
  EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, YoyoRunsThePartsBackwards) {
  TweenRunner runner;
  Box a, b;
  Sequence sequence = runner.CreateSequence();
  sequence.Append(MoveX(runner, a, 1, 1))
      .Append(MoveX(runner, b, 1, 1))
      .SetLoops(2, LoopType::Yoyo);
  // The way back begins at 2 s with the last part, so half a second later b is at 0.5 and a has
  // not moved yet.
  Advance(runner, 2.5f);
  EXPECT_NEAR(b.x, 0.5f, tolerance);
  EXPECT_NEAR(a.x, 1, tolerance);
  Advance(runner, 1);
  EXPECT_NEAR(b.x, 0, tolerance);
  EXPECT_NEAR(a.x, 0.5f, tolerance);
  Advance(runner, 0.5f);
  EXPECT_NEAR(a.x, 0, tolerance);
}

TEST(Tween, CallbacksMayKillTheirOwnOrOtherTweens) {
  TweenRunner runner;
  Box box, other;
  int updates = 0, kills = 0;
  Tween self = MoveX(runner, box, 10, 1);
  Tween victim = MoveX(runner, other, 10, 1);
  // Both kills happen inside the runner's own update, on the second step, when the box is at 5.
  // The runner must not lose its place or go on to write either value.
  self.OnUpdate(
          [&] {
            if (++updates == 2) {
              self.Kill();
              victim.Kill(true);
            }
          },
          box.lifetime)
      .OnKill([&] { ++kills; }, box.lifetime);
  victim.OnKill([&] { ++kills; }, box.lifetime);
  Advance(runner, 1);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(kills, 2);
  EXPECT_NEAR(box.x, 5, tolerance);
  EXPECT_NEAR(other.x, 10, tolerance);  // killed with completion

  Tween onStart = MoveX(runner, box, 0, 1);
  // The handle is captured by reference and outlives the callback's run, so the tween can end
  // itself the moment it starts.
  onStart.OnStart([&] { onStart.Kill(); }, box.lifetime);
  int completed = 0;
  Tween onComplete = MoveX(runner, box, 0, 0.25f);
  onComplete.OnComplete(
      [&] {
        ++completed;
        onComplete.Restart();  // a restart after completion does nothing once killed
        // Ends the tweens from within a completion, while the runner is still going through them.
        // The completion must not be raised again.
        runner.KillAll();
      },
      box.lifetime);
  Advance(runner, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST(Tween, DiesWithItsLinkOrTarget) {
  TweenRunner runner;
  Box observer;
  int kills = 0, completes = 0;
  auto owner = std::make_unique<Box>();
  float value = 0;
  // This tween knows its owner only through the linked lifetime, since the value it writes is a
  // local. The one below is tied to its box as the target.
  Tween linked =
      runner
          .To<float>(
              owner->lifetime, [&] { return value; }, [&](const float& x) { value = x; }, 1, 1)
          .SetEase(Ease::Linear)
          .OnKill([&] { ++kills; }, observer.lifetime)
          .OnComplete([&] { ++completes; }, owner->lifetime);
  auto target = std::make_unique<Box>();
  Tween targeted = MoveX(runner, *target, 1, 1).OnKill([&] { ++kills; }, observer.lifetime);
  Advance(runner, 0.5f);
  owner.reset();
  target.reset();
  Advance(runner, 1);  // under the address sanitizer, a late write would show here
  EXPECT_NEAR(value, 0.5f, tolerance);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 2);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(targeted.IsActive());
}

TEST(Sequence, SkipsAPartWhoseTargetIsGoneAndDiesWithItsLink) {
  TweenRunner runner;
  auto gone = std::make_unique<Box>();
  Box kept;
  auto owner = std::make_unique<Box>();
  Sequence sequence = runner.CreateSequence(owner->lifetime);
  // Losing a part's target drops that part only, while the lifetime given to CreateSequence ends
  // the whole sequence.
  sequence.Join(MoveX(runner, *gone, 1, 1)).Join(MoveX(runner, kept, 1, 2));
  Advance(runner, 0.5f);
  gone.reset();
  Advance(runner, 0.5f);  // a write to the freed box would show under the address sanitizer
  EXPECT_NEAR(kept.x, 0.5f, tolerance);
  owner.reset();
  Advance(runner, 0.5f);
  // The kept part would have reached 0.75 by now had the sequence gone on.
  EXPECT_NEAR(kept.x, 0.5f, tolerance);
  EXPECT_FALSE(sequence.IsActive());
}

TEST(Tween, PausesRestartsRewindsCompletesAndJumps) {
  TweenRunner runner;
  Box box;
  int completes = 0;
  Tween tween =
      MoveX(runner, box, 10, 1).SetAutoKill(false).OnComplete([&] { ++completes; }, box.lifetime);
  Advance(runner, 0.5f);
  tween.Pause();
  Advance(runner, 0.5f);
  EXPECT_NEAR(box.x, 5, tolerance);
  tween.Play();
  Advance(runner, 0.25f);
  EXPECT_NEAR(box.x, 7.5f, tolerance);
  // Rewind puts the value back and leaves the tween paused, unlike Restart, which plays on from
  // the start.
  tween.Rewind();
  EXPECT_NEAR(box.x, 0, tolerance);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Goto(0.25f);
  EXPECT_NEAR(box.x, 2.5f, tolerance);
  tween.Restart();
  // Restart forgets the jump: a quarter second gives 2.5, where going on from 0.25 would give 5.
  Advance(runner, 0.25f);
  EXPECT_NEAR(box.x, 2.5f, tolerance);
  tween.Complete();
  EXPECT_NEAR(box.x, 10, tolerance);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(tween.IsActive());  // kept: auto-kill is off
  tween.Restart();
  Advance(runner, 1);
  EXPECT_EQ(completes, 2);
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  tween.Restart();  // safe on a killed tween
  Tween().Kill();   // and on an empty one
}

TEST(Tween, KillsByTargetAndSurvivesAThrowingCallback) {
  TweenRunner runner;
  Box a, b;
  MoveX(runner, a, 1, 1);
  MoveX(runner, a, 2, 1);
  MoveX(runner, b, 1, 1)
      .OnUpdate([&b] { throw std::runtime_error(std::to_string(b.x)); },
                Base::LifetimeToken::Forever());
  EXPECT_TRUE(runner.IsTweening(&a));
  // With true the tweens jump to their ends before they die. The result is the number killed.
  EXPECT_EQ(runner.KillTweensOf(&a, true), 2);
  EXPECT_FALSE(runner.IsTweening(&a));
  std::vector<std::string> reports;
  Base::SetExceptionReporter([&](std::string_view context, std::exception_ptr error) {
    reports.push_back(std::string(context) + ": " + Base::DescribeException(error));
  });
  Advance(runner, 1);
  // The reporter is global and refers to the local vector, so it has to be taken off before the
  // test returns.
  Base::SetExceptionReporter({});
  EXPECT_NEAR(b.x, 1, tolerance);  // each failing callback ends alone; the tween runs on
  ASSERT_EQ(reports.size(), 4u);
  // The text holds 0.25, so the update callback runs after the new value has been written.
  EXPECT_EQ(reports[0], "tween callback: 0.250000");
}

TEST(Tween, PunchSwingsAndSettlesAtTheStart) {
  TweenRunner runner;
  Box box;
  box.position = {1, 2, 3};
  float largest = 0;
  runner
      .Punch(
          box, [&] { return box.position; }, [&](const glm::vec3& p) { box.position = p; },
          {0, 1, 0}, 1, 4, 0.5f)
      .OnUpdate([&] { largest = std::max(largest, std::abs(box.position.y - 2)); }, box.lifetime);
  // A step of 0.125 lands exactly on the top of the first of the four swings.
  Advance(runner, 0.125f, 0.125f);
  EXPECT_NEAR(box.position.y, 2 + 0.875f, tolerance);  // sin(pi * 4 * 0.125) = 1, decayed
  Advance(runner, 0.875f, 0.125f);
  EXPECT_GT(largest, 0.5f);
  // Compared exactly: the end must restore the start itself, or repeated punches would make the
  // value drift.
  EXPECT_EQ(box.position, glm::vec3(1, 2, 3));
}

TEST(Tween, DelayedCallRunsOnceUnlessItsOwnerEnds) {
  TweenRunner runner;
  int calls = 0;
  Box kept;
  auto gone = std::make_unique<Box>();
  runner.DelayedCall(
      0.5f, [&] { ++calls; }, kept.lifetime);
  // Adding 10 instead of 1 makes a stray run of this call show in the total, which would be 11.
  runner.DelayedCall(
      0.5f, [&] { calls += 10; }, gone->lifetime);
  gone.reset();
  Advance(runner, 0.25f);
  EXPECT_EQ(calls, 0);
  Advance(runner, 1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine
