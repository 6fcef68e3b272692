/*
 * Runs the Tweens helpers for transforms, images, canvas groups and rects on a runner of the
 * test's own, and checks the values they leave behind. The fixture moves time by hand: each frame
 * updates the runner and then ends the scene's frame, which is when destroyed objects are freed.
 * The last test instead attaches a runner to a Frame and lets a virtual clock supply the deltas,
 * to show scaled and unscaled tweens parting while the time scale is zero.
 */
#include "engine/animation/TweenShortcuts.h"

#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/Random.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

constexpr float tolerance = 1e-4f;

struct TweenShortcuts : ::testing::Test {
  // Members are built in this order and destroyed in reverse: the scene comes from the manager,
  // and the runner with its tweens goes before the objects they write to.
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  TweenRunner runner;

  void Frames(int count, float delta = 0.25f) {
    for (int i = 0; i < count; ++i) {
      runner.Update(delta, delta);
      manager.EndOfFrame();
    }
  }
};

TEST_F(TweenShortcuts, MoveScaleRotateAndUiValuesReachTheirEnds) {
  GameObject& parent = scene.CreateObject("Parent");
  // The parent's offset tells world from local movement. A world move from 1 to 3 is at 2 halfway,
  // while a local move to 3 would be at 2.5.
  parent.Transform().SetPosition({1, 0, 0});
  Transform& transform = parent.AddChild("Dish").Transform();
  GameObject& ui = scene.CreateUiObject("Panel");
  Image& image = ui.AddComponent<Image>();
  CanvasGroup& group = ui.AddComponent<CanvasGroup>();
  RectTransform& rect = *ui.GetComponent<RectTransform>();

  Tweens::Move(transform, {3, 2, 0}, 1, runner).SetEase(Ease::Linear);
  Tweens::Scale(transform, 2, 1, runner);
  Tweens::LocalRotate(transform, {0, 0, 90}, 1, runner);
  Tweens::Fade(image, 0, 1, runner).SetEase(Ease::Linear);
  // The delay lets the fade, which writes the same colour, finish first. The two run one after the
  // other over the 2 s of the test.
  Tweens::ToColor(image, Color{1, 0, 0, 0}, 1, runner).SetDelay(1);
  Tweens::Fade(group, 0.5f, 1, runner);
  Tweens::Fill(image, 0.25f, 1, runner);
  Tweens::AnchoredPosition(rect, {10, 20}, 1, runner);
  Tweens::SizeDelta(rect, {50, 60}, 1, runner);
  Frames(2);
  EXPECT_NEAR(transform.Position().x, 2, tolerance);  // world: from 1 to 3
  EXPECT_NEAR(image.color.a, 0.5f, tolerance);
  Frames(6);
  EXPECT_NEAR(transform.Position().y, 2, tolerance);
  EXPECT_NEAR(transform.LocalScale().z, 2, tolerance);
  EXPECT_NEAR(transform.LocalEulerAngles().z, 90, tolerance);
  EXPECT_EQ(image.color, (Color{1, 0, 0, 0}));
  EXPECT_NEAR(group.alpha, 0.5f, tolerance);
  EXPECT_NEAR(image.FillAmount(), 0.25f, tolerance);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(10, 20));
  EXPECT_EQ(rect.SizeDelta(), glm::vec2(50, 60));
  EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(TweenShortcuts, DieWithTheirObjectAndAreKilledByTarget) {
  GameObject& dish = scene.CreateObject("Dish");
  Transform& transform = dish.Transform();
  Tween flight = Tweens::Move(transform, {5, 0, 0}, 1, runner);
  // Loops without end, so nothing but the object's destruction can stop it here.
  Tween pulse = Tweens::Scale(transform, 2, 1, runner).SetLoops(-1, LoopType::Yoyo);
  Frames(1);
  EXPECT_TRUE(runner.IsTweening(&transform));
  dish.Destroy();
  Frames(2);  // the object's memory is gone after the first frame's end
  EXPECT_FALSE(flight.IsActive());
  EXPECT_FALSE(pulse.IsActive());

  Transform& other = scene.CreateObject("Other").Transform();
  Tweens::LocalMove(other, {1, 0, 0}, 1, runner);
  EXPECT_EQ(runner.KillTweensOf(&other), 1);
}

TEST_F(TweenShortcuts, ShakesSettleAtTheStartAndRepeatForASeed) {
  Transform& transform = scene.CreateObject("Ring").Transform();
  transform.SetLocalPosition({1, 1, 0});
  auto shake = [&] {
    // Seeding again before each run makes both traces draw the same random numbers. The runs also
    // have to begin at the same place, which the exact check on the resting position ensures.
    Base::Random::Default().Seed(42);
    std::vector<float> trace;
    float widest = 0;
    Tweens::ShakePosition(transform, 1, {0.5f, 0.5f, 0}, 10, 90, runner)
        .OnUpdate(
            [&] {
              glm::vec3 offset = transform.LocalPosition() - glm::vec3(1, 1, 0);
              trace.push_back(offset.x);
              widest = std::max(widest, glm::length(offset));
            },
            Base::LifetimeToken::Forever());
    Frames(20, 0.05f);
    // The strength bounds the length of the whole offset, not each axis by itself, which could
    // reach about 0.707.
    EXPECT_LE(widest, 0.5f + tolerance);
    EXPECT_GT(widest, 0.1f);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(1, 1, 0));
    return trace;
  };
  EXPECT_EQ(shake(), shake());

  Tweens::PunchScale(transform, {0.2f, 0.2f, 0}, 0.5f, 10, 1, runner);
  // This is 5% of the punch, where sin(pi * 10 * 0.05) = 1 and the decay leaves 0.95 of the
  // strength, so the scale is 1.19.
  Frames(1, 0.025f);
  EXPECT_NEAR(transform.LocalScale().x, 1 + 0.2f * 0.95f, tolerance);  // the first swing's top
  Frames(20, 0.025f);
  EXPECT_NEAR(transform.LocalScale().x, 1, tolerance);
}

TEST(TweenFrames, FollowTheFrameClocksScaledOrNotOnAVirtualClock) {
  Base::VirtualClock clock;
  // Put in place before the frame is made, so that its steps measure the virtual clock and not
  // real time.
  Base::ScopedClock useClock{clock};
  SceneManager manager;
  Frame frame{manager};
  Scene& scene = manager.CreateScene("Main");
  Transform& hud = scene.CreateObject("Hud").Transform();
  Transform& dish = scene.CreateObject("Dish").Transform();
  {
    // The inner scope ends the runner before the frame it is attached to, leaving the dish's tween
    // unfinished at a quarter of its way.
    TweenRunner runner;
    runner.Attach(frame, manager.Time());
    Tweens::LocalMove(hud, {1, 0, 0}, 1, runner).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::LocalMove(dish, {1, 0, 0}, 1, runner).SetEase(Ease::Linear);
    frame.Step();                    // the first frame has no delta
    manager.Time().SetTimeScale(0);  // a pause window is open
    for (int i = 0; i < 2; ++i) {
      clock.Advance(0.25);
      frame.Step();
    }
    EXPECT_NEAR(hud.LocalPosition().x, 0.5f, tolerance);
    EXPECT_EQ(dish.LocalPosition().x, 0);
    // The dish starts moving only now, and the paused half second is not made up: it gains 0.25
    // while the hud goes on to 0.75.
    manager.Time().SetTimeScale(1);
    clock.Advance(0.25);
    frame.Step();
    EXPECT_NEAR(hud.LocalPosition().x, 0.75f, tolerance);
    EXPECT_NEAR(dish.LocalPosition().x, 0.25f, tolerance);
  }
  clock.Advance(0.25);
  frame.Step();  // the runner is gone: its hook is too
  EXPECT_NEAR(dish.LocalPosition().x, 0.25f, tolerance);
}

}  // namespace
}  // namespace Engine
