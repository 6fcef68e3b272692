/*
 * Checks one effect played on its own: timing, direction, loops, pausing and the building of its
 * effectors. Tests make an effect with the fixture, connect counters to its finish signals, then
 * step frames and read progress and alpha. Play evaluates at once with the current frame's delta,
 * and the finish signal comes a frame after progress reaches its end, which explains the frame
 * counts.
 */
#include <gtest/gtest.h>

#include "framework/effects/EffectFixture.h"

namespace Tarvello::Effects::Testing {
namespace {

TEST_F(EffectFixture, PlayTakesItsDurationInScaledOrUnscaledTime) {
  struct Case {
    bool ignoreTimeScale;
    float timeScale;
    int frames;
  };
  // One second at 0.25 s a frame: four advancing frames, and the finish in the frame after.
  for (auto [ignore, scale, frames] :
       {Case{true, 0.5f, 5}, Case{false, 0.5f, 9}, Case{false, 1.0f, 5}}) {
    Effect& effect = MakeEffect({Alpha(0, 1)});
    effect.data->ignoreTimeScale = ignore;
    // At half scale a 0.25 s frame adds 0.125, so eight frames advance and the ninth finishes; an
    // effect that ignores the scale still needs five.
    scenes.Time().SetTimeScale(scale);
    int finished = 0;
    effect.PlayFinished.Connect([&] { ++finished; }, owner);
    Step(0);  // the first step, inside `Play`, adds the current frame's delta
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(FramesUntil([&] { return finished > 0; }), frames) << ignore << " " << scale;
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(effect.State(), EffectState::Idle);
    EXPECT_FALSE(effect.IsPlaying());
  }
}

TEST_F(EffectFixture, StartsFromItsFirstSegmentsStateAndSpansMapTheTimeline) {
  Effect& effect = MakeEffect({Alpha(0.2f, 1, 0.5f, 1)});
  effect.Initialize();
  EXPECT_FLOAT_EQ(image->color.a, 0.2f);
  // Before the span the value holds at 0.2. At 0.75 the span from 0.5 to 1 is half done: 0.2 + 0.8
  // * 0.5 = 0.6.
  for (auto [t, alpha] : {std::pair{0.25f, 0.2f}, {0.5f, 0.2f}, {0.75f, 0.6f}, {1.0f, 1.0f}}) {
    effect.SetProgress(t);
    EXPECT_NEAR(image->color.a, alpha, 1e-5f) << t;
  }
}

TEST_F(EffectFixture, ReversingMidwayTurnsAroundFromTheSamePoint) {
  Effect& effect = MakeEffect({Alpha(0, 1)});
  int reverseFinished = 0;
  effect.PlayReverseFinished.Connect([&] { ++reverseFinished; }, owner);
  effect.Play();
  Step(0.25);
  Step(0.25);
  const float alpha = image->color.a;
  EXPECT_NEAR(alpha, 0.5f, 1e-5f);
  effect.PlayReverse();
  EXPECT_NEAR(effect.Progress(), 0.5f, 1e-5f);
  EXPECT_NEAR(image->color.a, alpha, 1e-5f);
  // Two frames cover the remaining 0.5 and the third reports the finish.
  EXPECT_EQ(FramesUntil([&] { return reverseFinished > 0; }), 3);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST_F(EffectFixture, ACountedLoopPlaysItsPassesAndEveryPlayCountsFromZero) {
  CountingSounds sounds;
  // The sound's span starts halfway through a pass and it plays once per pass, so the number of
  // keys counts the passes.
  auto sound = Record<PlaySoundEffectorData>("PlaySoundEffectorData", 0.5f, 1);
  std::static_pointer_cast<PlaySoundEffectorData>(sound)->SetSoundKey("ding");
  BehaviourData loop;
  loop.behaviour = BehaviourType::Loop;
  loop.loopCount = 3;
  Effect& effect = MakeEffect({sound}, {BehaviourData{}, loop});
  int finished = 0;
  effect.PlayFinished.Connect([&] { ++finished; }, owner);

  effect.Play();
  ASSERT_GT(FramesUntil([&] { return finished == 1; }), 0);
  // The first segment and the loop make three passes together, not one plus three.
  EXPECT_EQ(sounds.keys.size(), 3u);

  // A play stopped after its first pass leaves no count behind for the next one.
  sounds.keys.clear();
  effect.Play();
  FramesUntil([&] { return sounds.keys.size() == 1; });
  Step(0.25);
  effect.Stop();
  effect.Play();
  // Cleared after the new Play, so the passes counted below belong to it alone. A PlayFinished
  // raised by Stop would end the wait early and break the count.
  sounds.keys.clear();
  ASSERT_GT(FramesUntil([&] { return finished == 2; }), 0);
  EXPECT_EQ(sounds.keys.size(), 3u);
}

TEST_F(EffectFixture, AnEndlessLoopRunsUntilStopLoop) {
  BehaviourData loop;
  loop.behaviour = BehaviourType::Loop;
  Effect& effect = MakeEffect({Alpha(0, 1)}, {BehaviourData{}, loop});
  int finished = 0;
  effect.PlayFinished.Connect([&] { ++finished; }, owner);
  effect.Play();
  // 40 frames of 0.25 s are ten seconds, ten times the duration, and the loop has still not
  // finished.
  EXPECT_EQ(FramesUntil([&] { return finished > 0; }, 0.25, 40), -1);
  effect.StopLoop();
  EXPECT_GT(FramesUntil([&] { return finished > 0; }), 0);
}

TEST_F(EffectFixture, RestartingAnIdleEffectPlaysForward) {
  Effect& effect = MakeEffect({Alpha(0, 1)});
  int forward = 0, backward = 0;
  effect.PlayFinished.Connect([&] { ++forward; }, owner);
  effect.PlayReverseFinished.Connect([&] { ++backward; }, owner);
  effect.Restart();
  EXPECT_EQ(effect.State(), EffectState::Forward);
  FramesUntil([&] { return forward + backward > 0; });
  EXPECT_EQ(forward, 1);
  EXPECT_EQ(backward, 0);
}

TEST_F(EffectFixture, DisablingTheObjectPausesAndEnablingResumes) {
  Effect& effect = MakeEffect({Alpha(0, 1)});
  effect.Play();
  Step(0.25);
  effect.Object().SetActive(false);
  const float progress = effect.Progress();
  Step(0.25);
  Step(0.25);
  EXPECT_FLOAT_EQ(effect.Progress(), progress);
  EXPECT_FALSE(effect.IsPlaying());
  effect.Object().SetActive(true);
  // Playing resumes from the kept progress with no new Play call.
  EXPECT_TRUE(effect.IsPlaying());
  Step(0.25);
  EXPECT_GT(effect.Progress(), progress);
}

TEST_F(EffectFixture, TransitionEffectsRefuseCommandsButEvaluate) {
  Effect& effect = MakeEffect({Alpha(0, 1)});
  effect.controlMode = ControlMode::Transition;
  effect.Play();
  EXPECT_TRUE(console.Has("Can't execute Effect command for independent effects"));
  EXPECT_FALSE(effect.IsPlaying());
  effect.SetProgress(0.5f);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
}

TEST_F(EffectFixture, UnsupportedRecordsAreSkippedWithAWarning) {
  auto plain = std::make_shared<EffectorData>();
  Effect& effect = MakeEffect({plain, Alpha(0, 1)});
  effect.Initialize();
  EXPECT_TRUE(
      console.Has("Can't instantiate effector for data. The effector type is not supported."));
  // The unsupported record costs just its own effector; the one after it is still built.
  EXPECT_EQ(effect.Effectors().size(), 1u);
  EXPECT_NE(effect.GetEffector<AlphaEffector>(), nullptr);
  EXPECT_EQ(effect.GetEffector<ScaleEffector>(), nullptr);
}

}  // namespace
}  // namespace Tarvello::Effects::Testing
