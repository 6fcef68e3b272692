/*
 * Checks single effectors without an Effect around them. Add attaches an effector to the fixture's
 * object and assigns its record; tests then feed it values by hand. For effectors that move, scale
 * or turn the object, tests step a frame before reading the Transform, where the contributions of
 * effectors on the same object appear combined.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "framework/effects/EffectFixture.h"
#include "framework/effects/TransformationsController.h"

namespace Tarvello::Effects::Testing {
namespace {

bool Near(glm::vec3 a, glm::vec3 b) { return TransformationsController::IsNear(a, b, 1e-4f); }

class EffectorTest : public EffectFixture {
 protected:
  template <typename E, typename D>
  E& Add(std::shared_ptr<D> record) {
    E& effector = object.AddComponent<E>();
    effector.AssignData(record);
    return effector;
  }
  ::Engine::GameObject& object = scene.CreateObject("Target");
};

TEST_F(EffectorTest, SlidesSumTheirOffsetsAndOutsideMovesBecomeTheBase) {
  object.Transform().SetLocalPosition({1, 1, 0});
  auto right = std::make_shared<SlideEffectorData>();
  right->SetOffset({10, 0, 0});
  auto up = std::make_shared<SlideEffectorData>();
  up->SetOffset({0, 5, 0});
  SlideEffector& a = Add<SlideEffector>(right);
  SlideEffector& b = Add<SlideEffector>(up);
  a.ProcessPlayForward(1, false);
  b.ProcessPlayForward(1, false);
  Step();
  // The base {1, 1} plus the offsets {10, 0} and {0, 5}.
  EXPECT_TRUE(Near(object.Transform().LocalPosition(), {11, 6, 0}));
  EXPECT_EQ(a.TransformationId, 2);
  EXPECT_EQ(b.TransformationId, 3);

  object.Transform().SetLocalPosition({20, 20, 0});  // moved by other code
  Step();
  b.ProcessPlayForward(0, false);
  Step();
  // The outside position becomes the base as it stands, without taking out the {10, 5} applied
  // before: {20, 20} plus 10 from the first slide and 0 from the second.
  EXPECT_TRUE(Near(object.Transform().LocalPosition(), {30, 20, 0}));
}

TEST_F(EffectorTest, AbsoluteAndRelativeScalesMultiply) {
  auto absolute = std::make_shared<ScaleEffectorData>();
  absolute->SetUseUnifiedScale(true);
  absolute->SetUnifiedFrom(2);
  absolute->SetUnifiedTo(2);
  auto relative = std::make_shared<ScaleEffectorData>();
  relative->SetUseUnifiedScale(true);
  relative->SetUseRelativeScale(true);
  relative->SetUnifiedFrom(1);
  relative->SetUnifiedTo(0.5f);
  Add<ScaleEffector>(absolute).ProcessPlayForward(1, false);
  Add<ScaleEffector>(relative).ProcessPlayForward(1, false);
  Step();
  // The absolute 2 times the relative 0.5 gives 1.
  EXPECT_TRUE(Near(object.Transform().LocalScale(), {1, 1, 1}));
}

TEST_F(EffectorTest, AnOvershootingCurveOvershootsTheScale) {
  auto record = std::make_shared<ScaleEffectorData>();
  record->SetUseUnifiedScale(true);
  record->SetUnifiedFrom(1);
  record->SetUnifiedTo(2);
  record->overrideAnimationCurve = true;
  record->animationCurve = ::Engine::AnimationCurve::Linear(0, 0, 1, 1.2f);
  ScaleEffector& scale = Add<ScaleEffector>(record);
  // Process takes the progress and applies the curve itself; the record's own curve wins over the
  // default one passed in.
  EffectBehaviour behaviour{BehaviourData{}};
  behaviour.Progress = 1;
  scale.Process(EffectData::DefaultCurve(), behaviour, false);
  Step();
  // The curve gives 1.2 at the end and is not clamped: 1 + (2 - 1) * 1.2 = 2.2.
  EXPECT_TRUE(Near(object.Transform().LocalScale(), {2.2f, 2.2f, 2.2f}));
}

TEST_F(EffectorTest, AFullTurnKeepsItsDirectionAndANegativeValueHoldsTheStart) {
  auto record = std::make_shared<RotateEffectorData>();
  record->SetTargetRotation({0, 0, 360});
  RotateEffector& rotate = Add<RotateEffector>(record);
  // A full turn ends in the orientation where it began, so blending just the two ends would not
  // move the object; steps of 90 degrees keep the path and its direction.
  EXPECT_EQ(rotate.ControlPoints().size(), 5u);  // four segments of 90 degrees
  rotate.ProcessPlayForward(0.5f, false);
  Step();
  const float halfTurn = glm::degrees(glm::angle(object.Transform().LocalRotation()));
  EXPECT_NEAR(halfTurn, 180.0f, 0.01f);
  rotate.ProcessPlayForward(-0.3f, false);  // a curve below 0
  Step();
  EXPECT_NEAR(glm::angle(object.Transform().LocalRotation()), 0.0f, 1e-4f);
}

TEST_F(EffectorTest, AShakeRecomputesEachOctaveAndEndsStill) {
  auto record = std::make_shared<ShakeEffectorData>();
  record->SetOctaveCount(3);
  record->SetPositionAmplitude({4, 4, 0});
  record->SetRotationAmplitude({0, 0, 10});
  ShakeEffector& shake = Add<ShakeEffector>(record);
  // The 31 values run from 0 to exactly 1, about ten to an octave, so no octave is skipped and the
  // still end is reached. The cast avoids integer division, which would give 0 until the last
  // value.
  for (int i = 0; i <= 30; ++i) shake.ProcessPlayForward(static_cast<float>(i) / 30, false);
  Step();
  EXPECT_EQ(shake.OctavesComputed(), 3);  // two octave turns and the fresh one at the end
  EXPECT_TRUE(Near(object.Transform().LocalPosition(), {0, 0, 0}));
  EXPECT_NEAR(glm::angle(object.Transform().LocalRotation()), 0.0f, 1e-4f);
}

TEST_F(EffectorTest, ASoundPlaysOnceEachTimeItsValueRisesAboveZero) {
  CountingSounds sounds;
  auto record = std::make_shared<PlaySoundEffectorData>();
  PlaySoundEffector& sound = Add<PlaySoundEffector>(record);
  // Without a key nothing plays and the effector stays armed, so a later value above 0 can still
  // play once the key is set.
  sound.ProcessPlayForward(0.5f, false);
  EXPECT_TRUE(console.Has("Audio key is not filled"));
  EXPECT_TRUE(sound.Armed());
  record->SetSoundKey("whoosh");
  // 0.5 plays, 0.8 is still above zero and stays silent, 0 arms the effector again and 0.3 plays
  // the second time.
  for (float t : {0.5f, 0.8f, 0.0f, 0.3f}) sound.ProcessPlayForward(t, false);
  EXPECT_EQ(sounds.keys, (std::vector<std::string>{"whoosh", "whoosh"}));
}

TEST_F(EffectorTest, MistypedRecordsAreRefused) {
  auto wrong = std::make_shared<AlphaEffectorData>();
  ScaleEffector& scale = object.AddComponent<ScaleEffector>();
  // A refused record gives false and a logged message; null has a message of its own.
  EXPECT_FALSE(scale.AssignData(wrong));
  EXPECT_TRUE(
      console.Has("The assigned data can't be cast to ScaleEffectorData. Assuming defaults."));
  EXPECT_FALSE(scale.AssignData(nullptr));
  EXPECT_TRUE(console.Has("The assigned data is null."));
}

TEST(SlideEffectorData, DirectionsAreFixedVectorsOrANormalizedCustomOne) {
  SlideEffectorData data;
  struct Case {
    SlideDirection direction;
    glm::vec3 custom;
    glm::vec3 expected;
  };
  for (auto [direction, custom, expected] :
       {Case{SlideDirection::TopRight, {}, {1, 1, 0}}, Case{SlideDirection::Left, {}, {-1, 0, 0}},
        Case{SlideDirection::Custom, {3, 4, 0}, {0.6f, 0.8f, 0}},
        Case{SlideDirection::Custom, {1e-6f, 0, 0}, {0, 0, 0}}}) {
    data.SetDirection(direction);
    // Fixed directions ignore this vector and need not have length 1, as {1, 1, 0} shows. A custom
    // one is divided by its length, {3, 4} / 5 = {0.6, 0.8}, and one too short to normalize gives
    // zero.
    data.SetCustomDirectionVector(custom);
    EXPECT_TRUE(Near(data.DirectionVector(), expected)) << static_cast<int>(direction);
  }
}

}  // namespace
}  // namespace Tarvello::Effects::Testing
