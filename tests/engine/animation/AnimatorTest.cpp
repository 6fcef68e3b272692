/*
 * Checks that an Animator samples clip curves into object properties, fires events, follows
 * transitions and swaps sprites. Controller builds the clips and transitions that the fixture's
 * tests share; the later tests add a single clip directly. Play applies the clip's first values
 * and events at once, and Advance then moves time by hand, so the expected numbers follow from the
 * curves. The fixture writes events and clip ends into one list, which shows their order across
 * both signals.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

constexpr float tolerance = 1e-4f;
// An infinite tangent makes a key hold its value until the next key instead of blending towards
// it.
constexpr float step = std::numeric_limits<float>::infinity();

// Something with a sprite and a float that only registered binders know how to reach.
struct Badge : Component {
  Sprite sprite;
  float glow = 0;
};

// Registers how to reach the badge's fields by property name. An object without a Badge gets an
// empty binding. The lambdas capture a handle and test it at each use, because a binding can
// outlive its component.
void RegisterBadge() {
  ClipProperties::RegisterSprite("badge.sprite", [](GameObject& object) -> SpriteBinding {
    Base::Handle<Badge> badge(object.GetComponent<Badge>());
    if (!badge) return {};
    return {[badge](const Sprite& sprite) {
      if (badge) badge->sprite = sprite;
    }};
  });
  ClipProperties::RegisterFloat("badge.glow", [](GameObject& object) -> FloatBinding {
    Base::Handle<Badge> badge(object.GetComponent<Badge>());
    if (!badge) return {};
    // A float binding can also be read, unlike the sprite one; with the badge gone it reads 0.
    return {[badge] { return badge ? badge->glow : 0.0f; },
            [badge](float value) {
              if (badge) badge->glow = value;
            }};
  });
}

// Builds the shared clips. Idle is listed first because the first clip is the one that starts by
// itself.
AnimatorController Controller() {
  AnimationClip coins{"CoinsAdd", 0.5f, false, {}, {}, {}};
  coins.curves.push_back({"", "scale.x", AnimationCurve::Linear(0, 1, 0.5f, 2)});
  // Active is 1 until 0.25 and 0 from then on, so the Glow child switches off without passing
  // through values in between.
  coins.curves.push_back({"Glow", "active", AnimationCurve({{0, 1, 0, step}, {0.25f, 0, 0, 0}})});
  // This property and the child named on the next line do not exist. They must be skipped without
  // disturbing the clip's other curves.
  coins.curves.push_back({"", "no.such.property", AnimationCurve::Linear(0, 0, 1, 1)});
  coins.curves.push_back({"Missing", "position.x", AnimationCurve::Linear(0, 0, 1, 1)});
  coins.events = {{0, "begin"}, {0.25f, "mid"}, {0.5f, "end"}};
  AnimationClip idle{"Idle", 1, true, {}, {}, {{0.5f, "tick"}}};
  idle.curves.push_back({"", "position.y", AnimationCurve::Linear(0, 0, 1, 1)});
  idle.curves.push_back({"", "scale.x", AnimationCurve::Constant(0, 1, 1)});
  AnimationClip off{"Off", 1, false, {}, {}, {}};
  AnimationClip shine{"Shine", 1, false, {}, {}, {}};
  shine.curves.push_back({"", "badge.glow", AnimationCurve::Linear(0, 0, 1, 1)});
  shine.sprites.push_back({"", "badge.sprite", {{0, "dull"}, {0.5f, "bright"}}});
  AnimatorController controller;
  controller.clips = {idle, coins, off, shine};
  // CoinsAdd passes to Idle at its end with a fade of 0.2 seconds. The trigger Add starts CoinsAdd
  // without naming a clip to leave, and the bool Hidden takes Idle to Off.
  controller.transitions = {
      {"CoinsAdd", "Idle", "", "", true, true, 0.2f},
      {"", "CoinsAdd", "Add", "", true, false, 0},
      {"Idle", "Off", "", "Hidden", true, false, 0},
  };
  return controller;
}

struct AnimatorFixture : ::testing::Test {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  GameObject& icon = scene.CreateObject("Icon");
  GameObject& glow = icon.AddChild("Glow");
  Animator& animator = icon.AddComponent<Animator>();
  std::vector<std::string> heard;
  // Ends the signal connections. It is declared after the list the handlers write to, so it is
  // destroyed before it.
  Base::Lifetime life;

  void SetUp() override {
    animator.SetController(Controller());
    animator.EventFired.Connect([this](const ClipEvent& event) { heard.push_back(event.name); },
                                life);
    // The exclamation mark tells the end of a clip from an event in the shared list.
    animator.ClipEnded.Connect([this](const std::string& clip) { heard.push_back(clip + "!"); },
                               life);
  }
  float ScaleX() const { return icon.Transform().LocalScale().x; }
  float Y() const { return icon.Transform().LocalPosition().y; }
};

TEST_F(AnimatorFixture, SamplesCurvesFiresEventsAndFadesIntoTheNextClip) {
  EXPECT_EQ(animator.CurrentClip(), "Idle");  // the first clip plays once enabled
  ASSERT_TRUE(animator.Play("CoinsAdd"));
  // An event at time 0 fires inside Play, before time advances.
  EXPECT_EQ(heard, (std::vector<std::string>{"begin"}));
  EXPECT_NEAR(ScaleX(), 1, tolerance);
  EXPECT_TRUE(glow.ActiveSelf());
  animator.Advance(0.25f);
  // Half of the 0.5 second clip has passed, so the scale is halfway from 1 to 2.
  EXPECT_NEAR(ScaleX(), 1.5f, tolerance);
  EXPECT_FALSE(glow.ActiveSelf());
  animator.Advance(0.25f);
  // Idle is already current, but its fade has only begun, so the last value of CoinsAdd still
  // shows.
  EXPECT_NEAR(ScaleX(), 2, tolerance);
  EXPECT_EQ(heard, (std::vector<std::string>{"begin", "mid", "end", "CoinsAdd!"}));
  EXPECT_EQ(animator.CurrentClip(), "Idle");  // followed the transition at the end
  animator.Advance(0.1f);
  EXPECT_NEAR(Y(), 0.05f, tolerance);  // halfway through the fade towards 0.1
  // The fade is at one half: CoinsAdd holds 2 and Idle wants 1, which gives 1.5.
  EXPECT_NEAR(ScaleX(), 1.5f, tolerance);
  animator.Advance(0.1f);
  EXPECT_NEAR(Y(), 0.2f, tolerance);
  EXPECT_NEAR(ScaleX(), 1, tolerance);
  heard.clear();
  // Idle runs from 0.2 to 1.2. It passes the tick at 0.5 once and wraps at 1, and a looping clip
  // reports that end too.
  animator.Advance(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"tick", "Idle!"}));
  EXPECT_FALSE(animator.Play("Nowhere"));

  // Fading out of a clip that is still moving blends its moving values, not a frozen one.
  animator.Play("CoinsAdd", 0.5f);
  animator.CrossFade("Idle", 0.2f);
  animator.Advance(0.1f);
  EXPECT_NEAR(ScaleX(), (1.7f + 1) / 2, tolerance);
}

TEST_F(AnimatorFixture, TriggersAndBoolsChooseTheNextClip) {
  // Setting a trigger changes nothing by itself; the next Advance takes the transition.
  animator.SetTrigger("Add");
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentClip(), "CoinsAdd");
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentClip(), "CoinsAdd");  // the trigger was used up
  animator.SetTrigger("Add");
  // With the trigger taken back, half a second carries CoinsAdd past its end into Idle instead of
  // starting it again.
  animator.ResetTrigger("Add");
  animator.Advance(0.5f);
  EXPECT_EQ(animator.CurrentClip(), "Idle");
  animator.SetBool("Hidden", true);
  EXPECT_TRUE(animator.GetBool("Hidden"));
  // A bool that was never set reads as false.
  EXPECT_FALSE(animator.GetBool("Other"));
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentClip(), "Off");
}

TEST_F(AnimatorFixture, HandlersMayPlayAnotherClip) {
  animator.EventFired.Connect(
      [this](const ClipEvent& event) {
        // Plays another clip from inside Advance. The rest of the step must not go on with
        // CoinsAdd, so neither its last event nor its end is heard.
        if (event.name == "mid") animator.Play("Off");
      },
      life);
  animator.Play("CoinsAdd");
  animator.Advance(0.5f);
  EXPECT_EQ(animator.CurrentClip(), "Off");
  EXPECT_EQ(heard, (std::vector<std::string>{"begin", "mid"}));  // "end" never passed
}

TEST_F(AnimatorFixture, RunsUnscaledAtTimeScaleZero) {
  GameObject& other = scene.CreateObject("Other");
  Animator& paused = other.AddComponent<Animator>();
  paused.SetController(Controller());
  animator.unscaled = true;
  manager.Time().SetTimeScale(0);
  // The frame times are set by hand: the scaled one stands still while the unscaled one moves a
  // quarter second. Only the animator marked unscaled may move.
  manager.Time().deltaTime = 0;
  manager.Time().unscaledDeltaTime = 0.25f;
  manager.Update();
  EXPECT_NEAR(Y(), 0.25f, tolerance);
  EXPECT_EQ(other.Transform().LocalPosition().y, 0);
  icon.SetActive(false);
  icon.SetActive(true);  // enabling again starts over
  EXPECT_NEAR(animator.Time(), 0, tolerance);
}

TEST_F(AnimatorFixture, SwapsSpritesAndDrivesRegisteredProperties) {
  // SetUp handed over the controller before these names were registered, so Shine has to find its
  // bindings when it is played, not when the controller is set.
  RegisterBadge();
  Badge& badge = icon.AddComponent<Badge>();
  std::vector<std::string> looked;
  animator.sprites = [&](std::string_view name) {
    looked.emplace_back(name);
    Sprite sprite;
    sprite.name = name;
    return sprite;
  };
  animator.Play("Shine");
  EXPECT_EQ(badge.sprite.name, "dull");
  animator.Advance(0.25f);
  EXPECT_NEAR(badge.glow, 0.25f, tolerance);
  animator.Advance(0.25f);
  EXPECT_EQ(badge.sprite.name, "bright");
  // At 0.75 the key is still the one from 0.5, so the sprite must not be looked up again.
  animator.Advance(0.25f);
  EXPECT_EQ(looked, (std::vector<std::string>{"dull", "bright"}));  // only on a change
}

TEST(Animator, UsesCurvesReplacedAtRunTime) {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  // A UI object is needed here because anchoredPosition lives on its RectTransform.
  GameObject& icon = scene.CreateUiObject("Coin");
  Animator& animator = icon.AddComponent<Animator>();
  AnimationClip fly{"Fly", 1, false, {}, {}, {}};
  fly.curves.push_back({"", "anchoredPosition.x", AnimationCurve::Linear(0, 0, 1, 10)});
  animator.AddClip(fly);
  // The curve is changed through the animator, not in the local fly, and both lookups must
  // succeed. Halfway between 100 and 200 is 150; the replaced curve would have given 5.
  animator.Clip("Fly")->FindCurve("", "anchoredPosition.x")->curve =
      AnimationCurve::Linear(0, 100, 1, 200);
  animator.Play("Fly", 0.5f);
  EXPECT_NEAR(icon.GetComponent<RectTransform>()->AnchoredPosition().x, 150, tolerance);
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, tolerance);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(Animator, DrivesImagesAndCanvasGroups) {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  GameObject& panel = scene.CreateUiObject("Panel");
  Image& image = panel.AddComponent<Image>();
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  Animator& animator = panel.AddComponent<Animator>();
  AnimationClip show{"Show", 1, false, {}, {}, {}};
  // The names color.a and alpha end in different components, the image and the canvas group, so
  // one rises while the other falls. Both are 0.5 at half time, and the fill is half of 0.5.
  show.curves = {{"", "color.a", AnimationCurve::Linear(0, 0, 1, 1)},
                 {"", "color.g", AnimationCurve::Constant(0, 1, 0.5f)},
                 {"", "alpha", AnimationCurve::Linear(0, 1, 1, 0)},
                 {"", "fillAmount", AnimationCurve::Linear(0, 0, 1, 0.5f)}};
  // The only sprite key sits at 0.5, exactly where Advance stops, so a key counts from its own
  // time on.
  show.sprites = {{"", "sprite", {{0.5f, "full"}}}};
  animator.AddClip(show);
  animator.sprites = [](std::string_view name) {
    Sprite sprite;
    sprite.name = name;
    return sprite;
  };
  animator.Play("Show");
  animator.Advance(0.5f);
  EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(image.color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(image.FillAmount(), 0.25f, 1e-4f);
  EXPECT_EQ(image.sprite.name, "full");
}

}  // namespace
}  // namespace Engine
