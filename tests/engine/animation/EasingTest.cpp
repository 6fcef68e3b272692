/*
 * Checks the easing functions, animation curves and colour gradients against values worked out by
 * hand. Most tests run a small table of inputs and expected results through Evaluate and print the
 * failing case. Besides values between keys they cover the edges: times outside the range, missing
 * keys, repeated keys, infinite tangents and indices that do not exist.
 */
#include "engine/animation/Easing.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"

namespace Engine {
namespace {

constexpr float tolerance = 1e-5f;

TEST(Easing, EveryShapeStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it relies on values without gaps and on InOutBounce being the
  // last; a shape added after it would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(ease, 0), 0, tolerance) << i;
    EXPECT_NEAR(Evaluate(ease, 1), 1, tolerance) << i;
    // Times outside 0 to 1 are clamped before the shape is applied, so even the overshooting
    // shapes end exactly on 0 or 1.
    EXPECT_NEAR(Evaluate(ease, -2), 0, tolerance) << i;
    EXPECT_NEAR(Evaluate(ease, 3), 1, tolerance) << i;
  }
}

// In and Out forms mirror each other: OutBounce gives 0.765625 at one half and InBounce 1 minus
// that, 0.234375. The Back and Elastic rows leave the range from 0 to 1, so results must not be
// clamped.
TEST(Easing, MatchesHandComputedValuesInside) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  for (auto [ease, t, expected] : {
           Case{Ease::Linear, 0.5f, 0.5f},          Case{Ease::InSine, 0.5f, 0.2928932f},
           Case{Ease::OutSine, 0.5f, 0.7071068f},   Case{Ease::InOutSine, 0.5f, 0.5f},
           Case{Ease::InQuad, 0.5f, 0.25f},         Case{Ease::OutQuad, 0.5f, 0.75f},
           Case{Ease::InOutQuad, 0.25f, 0.125f},    Case{Ease::InCubic, 0.5f, 0.125f},
           Case{Ease::OutCubic, 0.5f, 0.875f},      Case{Ease::InOutCubic, 0.25f, 0.0625f},
           Case{Ease::InOutCubic, 0.75f, 0.9375f},  Case{Ease::InQuart, 0.5f, 0.0625f},
           Case{Ease::OutQuart, 0.5f, 0.9375f},     Case{Ease::InQuint, 0.5f, 0.03125f},
           Case{Ease::OutQuint, 0.5f, 0.96875f},    Case{Ease::InExpo, 0.5f, 0.03125f},
           Case{Ease::OutExpo, 0.5f, 0.96875f},     Case{Ease::InOutExpo, 0.5f, 0.5f},
           Case{Ease::InCirc, 0.5f, 0.1339746f},    Case{Ease::OutCirc, 0.5f, 0.8660254f},
           Case{Ease::InBack, 0.5f, -0.0876975f},   Case{Ease::OutBack, 0.5f, 1.0876975f},
           Case{Ease::InOutBack, 0.5f, 0.5f},       Case{Ease::OutBounce, 0.5f, 0.765625f},
           Case{Ease::InBounce, 0.5f, 0.234375f},   Case{Ease::InOutBounce, 0.5f, 0.5f},
           Case{Ease::OutElastic, 0.5f, 1.015625f}, Case{Ease::InElastic, 0.5f, -0.015625f},
       }) {
    EXPECT_NEAR(Evaluate(ease, t), expected, tolerance) << static_cast<int>(ease) << " at " << t;
  }
  EXPECT_NEAR(EaseOutCubic(0.5f), 0.875f, tolerance);
}

TEST(Easing, BackOvershootIsAdjustable) {
  // Without overshoot the shape is the plain cubic: 1 - 0.5 * 0.5 * 0.5 = 0.875.
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, {.overshoot = 0}), 0.875f, tolerance);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.5f, {.overshoot = 3}), Evaluate(Ease::OutBack, 0.5f));
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsIncludingOvershoot) {
  // A key is time, value, incoming tangent and outgoing tangent. With both tangents 0 the segment
  // is 3t² - 2t³, which at 0.25 gives 0.1875 - 0.03125 = 0.15625.
  AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // The outgoing tangent of 4 adds 4(t³ - 2t² + t) to the flat shape: at 0.5 that is 0.5 + 0.5 =
  // 1.
  AnimationCurve steep({{0, 0, 0, 4}, {1, 1, 0, 0}});
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  struct Case {
    const AnimationCurve* curve;
    float time;
    float expected;
  };
  for (auto [curve, time, expected] : {
           Case{&flat, 0.5f, 0.5f},
           Case{&flat, 0.25f, 0.15625f},
           Case{&steep, 0.5f, 1.0f},
           Case{&steep, 0.75f, 1.03125f},  // above the last key: the tangent overshoots
           Case{&line, 1.0f, 2.0f},
           Case{&line, 0.5f, 1.0f},
           Case{&line, -1.0f, 0.0f},  // end values are held
           Case{&line, 3.0f, 4.0f},
       }) {
    EXPECT_NEAR(curve->Evaluate(time), expected, tolerance) << time;
  }
}

// The curve lasts 2 and rises by 2 per unit of time. Loop maps 2.5 to 0.5 and -0.5 to 1.5, giving
// 1 and 3. PingPong runs back after the end, so 2.5 becomes 1.5 and -0.5 becomes 0.5.
TEST(AnimationCurve, WrapsLoopAndPingPongOnBothSides) {
  struct Case {
    WrapMode mode;
    float time;
    float expected;
  };
  for (auto [mode, time, expected] : {
           Case{WrapMode::Loop, 2.5f, 1.0f},
           Case{WrapMode::Loop, 3.0f, 2.0f},
           Case{WrapMode::Loop, -0.5f, 3.0f},
           Case{WrapMode::PingPong, 2.5f, 3.0f},
           Case{WrapMode::PingPong, 3.5f, 1.0f},
           Case{WrapMode::PingPong, -0.5f, 1.0f},
           Case{WrapMode::Clamp, -0.5f, 0.0f},
       }) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
    // Times before the first key use one mode and times after the last key the other, so both are
    // set.
    curve.preWrapMode = curve.postWrapMode = mode;
    EXPECT_NEAR(curve.Evaluate(time), expected, tolerance)
        << static_cast<int>(mode) << " at " << time;
  }
}

TEST(AnimationCurve, HandlesDegenerateKeys) {
  // A curve without keys is 0 everywhere, and one with a single key has that key's value at all
  // times.
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
  EXPECT_EQ(AnimationCurve({{1, 7, 0, 0}}).Evaluate(-5), 7);

  AnimationCurve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
  // The first key holds right up to the second, which applies from exactly its own time.
  EXPECT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_EQ(step.Evaluate(1), 5);

  AnimationCurve curve;
  curve.AddKey(2, 20);
  curve.AddKey(0, 0);
  // Keys are added out of order and kept sorted by time. AddKey returns the index the key got,
  // here 1, between the keys at 0 and 2.
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(1, 11), 1);  // same time replaces
  EXPECT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Key(1).value, 11);
  EXPECT_EQ(curve.Key(7).value, 0);  // checked index
  EXPECT_EQ(curve.Duration(), 2);
  // An index out of range removes nothing, so the next call takes away the key at 0 and the one at
  // 1 moves to the front.
  curve.RemoveKey(-1);
  curve.RemoveKey(0);
  EXPECT_EQ(curve.Key(0).time, 1);
}

TEST(AnimationCurve, NamedCurvesRunFromZeroToOneWithTheirOwnShape) {
  struct Case {
    const char* name;
    float quarter, half;
  };
  // EaseIn is t², EaseOut is 1 - (1 - t)² and EaseInOut is 3t² - 2t³, so at a quarter they give
  // 0.0625, 0.4375 and 0.15625.
  for (auto [name, quarter, half] :
       {Case{"Linear", 0.25f, 0.5f}, Case{"EaseIn", 0.0625f, 0.25f},
        Case{"EaseOut", 0.4375f, 0.75f}, Case{"EaseInOut", 0.15625f, 0.5f}}) {
    auto curve = AnimationCurve::Named(name);
    // An unknown name gives an empty result, so the test stops here before using it.
    ASSERT_TRUE(curve) << name;
    EXPECT_NEAR(curve->Evaluate(0), 0, tolerance) << name;
    EXPECT_NEAR(curve->Evaluate(0.25f), quarter, tolerance) << name;
    EXPECT_NEAR(curve->Evaluate(0.5f), half, tolerance) << name;
    EXPECT_NEAR(curve->Evaluate(1), 1, tolerance) << name;
  }
  EXPECT_FALSE(AnimationCurve::Named("linear")) << "names are exact";
  EXPECT_FALSE(AnimationCurve::Named(""));
}

TEST(Gradient, BlendsColourAndAlphaKeysApart) {
  // Colour and alpha have separate key lists with their own times. The alpha of 1 inside the
  // colour keys does not count: at 0.5 the result is 0, as the alpha keys say.
  Gradient gradient({{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}, {{0, 1}, {0.5f, 0}});
  Color middle = gradient.Evaluate(0.5f);
  EXPECT_NEAR(middle.r, 0.5f, tolerance);
  EXPECT_NEAR(middle.b, 0.5f, tolerance);
  EXPECT_NEAR(middle.a, 0, tolerance);
  EXPECT_NEAR(gradient.Evaluate(0.25f).a, 0.5f, tolerance);
  EXPECT_NEAR(gradient.Evaluate(2).a, 0, tolerance);  // held past the last key
  // A gradient without keys is white, not transparent black.
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
  EXPECT_EQ(gradient.Evaluate(std::numeric_limits<float>::quiet_NaN()).r, 1);  // as at the start
  gradient.mode = Gradient::Mode::Fixed;
  // Fixed mode holds a key's colour until the next key, so red is still 1 at 0.9, where blending
  // would give 0.1.
  EXPECT_EQ(gradient.Evaluate(0.9f).r, 1);
}

}  // namespace
}  // namespace Engine
