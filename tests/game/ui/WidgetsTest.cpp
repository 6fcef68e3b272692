/*
 * Drives UI widgets in a real scene tree and checks what they do to sizes, positions, tints,
 * scales and scroll places. One fixture builds a canvas with working fonts; two more build on it,
 * adding a scroll view and a set of flying goal icons. Widgets do much of their work in the frame
 * update, so a case sets the fields, triggers the widget, calls Step with a length in seconds and
 * then reads the result. Where a check follows a call with no Step between, the effect is expected
 * at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/effects/Effect.h"
#include "framework/support/EngineFixture.h"
#include "framework/ui/windows/Window.h"
#include "game/ui/common/ButtonWidgets.h"
#include "game/ui/common/MotionWidgets.h"
#include "game/ui/common/ScrollWidgets.h"
#include "game/ui/common/TextWidgets.h"
#include "game/ui/level/RestaurantGoalAnimations.h"

namespace Simmerak::UI {
namespace {

using ::Engine::GameObject;
using ::Engine::RectTransform;

// Lets the font library run without a graphics device: pixels are dropped, and a texture is just
// its size and a number. Numbers start at 1 and are not reused, so two textures never share one.
class NoTextures : public ::Engine::TextureStore {
 public:
  ::Engine::Texture CreateTexture(int width, int height, std::span<const std::uint8_t>,
                                  bool) override {
    return {++last, width, height};
  }
  void UpdateTexture(::Engine::Texture, int, int, int, int,
                     std::span<const std::uint8_t>) override {}
  void DestroyTexture(::Engine::Texture) override {}

 private:
  std::uint32_t last = 0;
};

/// A canvas with real fonts, for widgets that measure text.
class WidgetsTest : public Tarvello::Testing::EngineFixture {
 protected:
  // The root object is made by its member initializer, before this body runs, so the canvas can be
  // added to it here. Screen size and fonts are set first.
  WidgetsTest() {
    scenes.Screen().width = 1920;
    scenes.Screen().height = 1080;
    scenes.SetFonts(&fonts);
    root.AddComponent<::Engine::Canvas>();
    Step(0);  // the clock's first frame has no length
  }
  // The fonts belong to this class and are destroyed before the base fixture's members, so the
  // scenes must let go of them here or be left with a dangling pointer.
  ~WidgetsTest() override { scenes.SetFonts(nullptr); }

  // Adds a child of a given size. The cast is unchecked, so the parent must be an object whose
  // children get a RectTransform, such as the canvas root or anything below it.
  RectTransform& Box(GameObject& parent, const std::string& name, glm::vec2 size) {
    auto& rect = static_cast<RectTransform&>(parent.AddChild(name).Transform());
    rect.SetSizeDelta(size);
    return rect;
  }
  ::Engine::Label& LabelIn(GameObject& parent, const std::string& text, glm::vec2 size) {
    auto& label = Box(parent, "Label", size).Object().AddComponent<::Engine::Label>();
    // A fixed font size and no wrapping make the text's preferred width depend on the text alone,
    // not on the box it is put in.
    label.settings.size = 30;
    label.settings.wrap = false;
    label.SetText(text);
    return label;
  }

  // Declared before the fonts, which keep using it: members are built in this order and destroyed
  // in reverse.
  NoTextures textures;
  ::Engine::FontLibrary fonts{textures};
  GameObject& root = scene.CreateUiObject("Canvas");
};

TEST_F(WidgetsTest, TextSizerFitsTheControlledAxesWithinTheBoundsAndPadding) {
  struct Case {
    TextSizer::Mode axes;
    float maxWidth;
    bool widthFollows, widthCapped, heightFollows;
  };
  for (const Case& c : {Case{TextSizer::Mode::None, 1000, false, false, false},
                        Case{TextSizer::Mode::Horizontal, 1000, true, false, false},
                        Case{TextSizer::Mode::Horizontal, 50, true, true, false},
                        Case{TextSizer::Mode::Vertical, 1000, false, false, true},
                        Case{TextSizer::Mode::Both, 1000, true, false, true}}) {
    RectTransform& box = Box(root, "Box", {400, 300});
    ::Engine::Label& label = LabelIn(box.Object(), "Serve the pancakes", {400, 300});
    const glm::vec2 preferred = label.PreferredTextSize();
    // The text must be wider than the cap of 50 used below, or the capped case would give the same
    // result as the uncapped one.
    ASSERT_GT(preferred.x, 100);
    auto& sizer = box.Object().AddComponent<TextSizer>();
    sizer.Text = &label;
    sizer.Padding = {10, 6};
    sizer.MaxSize.x = c.maxWidth;
    sizer.ControlAxes = c.axes;
    sizer.Refresh();
    Step(0.02);
    // The cap limits the text, and the padding is added afterwards: with a maximum of 50 and a
    // padding of 10 the box becomes 60 wide, not 50. An axis that is not controlled keeps its
    // starting 400 or 300.
    const float width = c.widthCapped ? 50 + 10 : preferred.x + 10;
    EXPECT_NEAR(box.Size().x, c.widthFollows ? width : 400, 0.5f) << int(c.axes);
    EXPECT_NEAR(box.Size().y, c.heightFollows ? preferred.y + 6 : 300, 0.5f) << int(c.axes);
    EXPECT_NEAR(label.Rect().Size().x, box.Size().x, 0.5f) << "the label follows its box";
    box.Object().Destroy();
    Step(0.02);
  }
}

// Refresh is called only for the first text. The longer one must be noticed by the sizer itself
// during the next frame, and the margin of 50 keeps a rounding difference from passing as growth.
TEST_F(WidgetsTest, TextSizerFollowsANewText) {
  RectTransform& box = Box(root, "Box", {400, 100});
  ::Engine::Label& label = LabelIn(box.Object(), "Tea", {400, 100});
  auto& sizer = box.Object().AddComponent<TextSizer>();
  sizer.Text = &label;
  sizer.ControlAxes = TextSizer::Mode::Horizontal;
  sizer.Refresh();
  Step(0.02);
  const float shortWidth = box.Size().x;
  label.SetText("Tea with lemon and honey");
  Step(0.02);
  EXPECT_GT(box.Size().x, shortWidth + 50);
}

/// The layout's fill quads and their warps, matched by character.
TEST_F(WidgetsTest, WarpTextBendsEachCharacterAlongItsCurveAfterTheTextChanges) {
  ::Engine::Label& label = LabelIn(root, "WELL DONE", {600, 120});
  label.settings.align = ::Engine::TextAlign::Center;
  auto& warp = label.Object().AddComponent<WarpText>();
  warp.CurveScale = 20;
  Step(0.03);
  // "WELL DONE" has nine characters, but the space draws nothing and gets no pose.
  ASSERT_EQ(label.GlyphWarps().size(), 8u) << "one pose per visible character";
  bool lifted = false, turned = false;
  for (const ::Engine::GlyphWarp& pose : label.GlyphWarps()) {
    // The place along the curve is the pivot's share of the label's width of 600, so a character
    // with its pivot at 300 reads the curve at 0.5. The curve's value is multiplied by CurveScale,
    // and a negative y offset moves the character up.
    const float x = pose.pivot.x / 600;
    EXPECT_NEAR(pose.offset.y, -warp.VertexCurve.Evaluate(x) * 20, 1e-3f) << "lifted up";
    lifted = lifted || pose.offset.y < -1;
    // An angle may be given as nearly 360 instead of nearly 0. The remainder maps 359.99 to -0.01,
    // so such a character does not count as turned.
    turned = turned || std::abs(std::remainder(pose.degrees, 360.0f)) > 0.01f;
  }
  EXPECT_TRUE(lifted);
  EXPECT_TRUE(turned);

  // A new text is warped at the next redraw, not sooner.
  label.SetText("GREAT");
  // The short step falls before the next redraw, so the eight poses of the old text are still
  // there. The 0.03 s that follows reaches the redraw, which leaves five for "GREAT".
  Step(0.01);
  EXPECT_EQ(label.GlyphWarps().size(), 8u);
  Step(0.03);
  EXPECT_EQ(label.GlyphWarps().size(), 5u);

  // Without a curve's height every character stays level and unturned.
  warp.CurveScale = 0;
  // Only the scale has changed, not the text, so the redraw is asked for explicitly.
  warp.ForceRedraw();
  Step(0.03);
  for (const ::Engine::GlyphWarp& pose : label.GlyphWarps()) {
    EXPECT_NEAR(pose.offset.y, 0, 1e-6f);
    EXPECT_NEAR(std::remainder(pose.degrees, 360.0f), 0, 1e-4f);
  }
  // Disabled, the text is drawn as laid out.
  warp.SetEnabled(false);
  EXPECT_TRUE(label.GlyphWarps().empty());
}

TEST_F(WidgetsTest, UnifiedLabelsAllTakeTheSmallestSizeAnyOfThemNeeds) {
  auto& group = Box(root, "Group", {600, 300}).Object().AddComponent<UnifyTextSize>();
  std::vector<::Engine::Label*> labels;
  for (const char* text : {"Go", "Serve them all", "Serve every customer today"}) {
    ::Engine::Label& label = LabelIn(group.Object(), text, {300, 60});
    label.settings.autoSize = true;
    labels.push_back(&label);
    group.labels.emplace_back(&label);
  }
  // These bounds belong to the group, while each label does its own fitting inside a 300 by 60
  // box. The group then brings them to one common size.
  group.fontSizeMin = 8;
  group.fontSizeMax = 48;
  // The group was enabled before its labels were listed: enable it again.
  group.SetEnabled(false);
  group.SetEnabled(true);
  Step(0.02);
  ASSERT_TRUE(group.SizeRefreshed());
  // The longest text is the last one, so its fitted size is the one the others must take. Had it
  // fitted at 48, the labels could agree without any sharing and the loop below would prove
  // little.
  const float smallest = labels[2]->FittedSize();
  EXPECT_LT(smallest, 48) << "the longest label had to shrink";
  for (::Engine::Label* label : labels) {
    label->Layout();
    EXPECT_FLOAT_EQ(label->FittedSize(), smallest) << label->Text();
  }
}

TEST_F(WidgetsTest, SinScalerPulsesAroundItsCentreAndResumesTheWaveWhereItStopped) {
  GameObject& entry = root.AddChild("Entry");
  auto& scaler = entry.AddComponent<UISinScaler>();
  // The percentage is added to the scale, not multiplied by it: around a centre of 2 the crest is
  // 2 + 0.1 = 2.1, not 2.2. A cycleDuration of 1 is half a wave, so the crest comes at 0.5 s and
  // the centre again at 1 s.
  scaler.percentage = 0.1f;
  scaler.cycleDuration = 1;
  scaler.originalActiveScale = {2, 2, 2};
  scaler.StartScaling();
  Step(0.25);
  Step(0.25);  // a quarter of the period: the crest
  EXPECT_NEAR(entry.Transform().LocalScale().x, 2.1f, 1e-4f);
  // Stopping sets the scale to 1, not to the active centre of 2, and keeps the time reached in the
  // wave.
  scaler.StopScaling();
  EXPECT_EQ(entry.Transform().LocalScale(), glm::vec3(1, 1, 1));
  Step(0.25);
  EXPECT_EQ(entry.Transform().LocalScale(), glm::vec3(1, 1, 1)) << "stopped";
  scaler.StartScaling({1, 1, 1});
  Step(0.25);
  Step(0.25);  // the wave goes on from 0.5 s to 1 s: back at the centre
  // A wave begun afresh would be at its crest of 1.1 here, and one that had run on while stopped
  // would be at 1.25 s, below the centre. Only resuming from 0.5 s gives 1.
  EXPECT_NEAR(entry.Transform().LocalScale().y, 1, 1e-4f);
}

TEST_F(WidgetsTest, SimpleAnimatedObjectLoopsInUnscaledTime) {
  GameObject& glow = root.AddChild("Glow");
  auto& image = glow.AddComponent<::Engine::Image>();
  auto& animated = glow.AddComponent<UISimpleAnimatedObject>();
  animated.targetImage = &image;
  animated.animationTime = 2;
  animated.animateAlpha = animated.animateScale = true;
  animated.alphaOverAnimationTimeProgress = ::Engine::AnimationCurve::Linear(0, 0, 1, 1);
  animated.scaleOverAnimationTimeProgress = ::Engine::AnimationCurve::Linear(0, 1, 1, 3);
  scenes.Time().SetTimeScale(0);                        // the game is paused; the glow goes on
  for (int frame = 0; frame < 10; ++frame) Step(0.25);  // 2.5 s: half a second into the second loop
  EXPECT_NEAR(animated.CurrentAnimationTime(), 0.5f, 1e-3f);
  // A frame shows the time reached before it and then advances, hence this extra step. Progress is
  // 0.5 / 2 = 0.25, which gives an alpha of 0.25 and a scale of 1 + 2 * 0.25 = 1.5.
  Step(0.1);  // shows the progress of 0.5 s
  EXPECT_NEAR(image.color.a, 0.25f, 1e-3f);
  EXPECT_NEAR(glow.Transform().LocalScale().x, 1.5f, 1e-3f);
}

// Adds a horizontal scroll view 400 wide over content 1600 wide, so 1200 of the content is out of
// view. Without that excess there would be no room to scroll, and positions between 0 and 1 would
// mean nothing.
class ScrollWidgetsTest : public WidgetsTest {
 protected:
  ScrollWidgetsTest() {
    RectTransform& view = Box(root, "View", {400, 400});
    content = &Box(view.Object(), "Content", {1600, 400});
    scroll = &view.Object().AddComponent<::Engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
  }
  GameObject& Entry(float x) {
    GameObject& entry = content->Object().AddChild("Entry");
    entry.Transform().SetLocalPosition({x, 0, 0});
    return entry;
  }

  RectTransform* content = nullptr;
  ::Engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollWidgetsTest, FocusTargetsTheEntrysShareOfTheActiveEntries) {
  auto& focus = root.AddComponent<UIScrollRectFocusOnObject>();
  focus.targetScrollRect = scroll;
  GameObject& only = Entry(300);
  focus.ScrollToObject(&only);
  // One entry has no span to take a share of, so the target falls back to 0 instead of a division
  // by zero.
  EXPECT_EQ(focus.TargetNormalizedHorizontalPosition(), 0) << "a single entry";
  EXPECT_EQ(focus.TargetNormalizedVerticalPosition(), 0);

  Entry(-300);
  GameObject& hidden = Entry(1300);
  hidden.SetActive(false);  // hidden entries do not stretch the span
  GameObject& last = Entry(900);
  focus.ScrollToObject(&only);
  // The active entries stand at -300, 300 and 900, so the share is (300 + 300) / 1200 = 0.5.
  // Counting the hidden one at 1300 would give 600 / 1600 = 0.375.
  EXPECT_NEAR(focus.TargetNormalizedHorizontalPosition(), 0.5f, 1e-5f);
  focus.ScrollToObject(&last);
  EXPECT_NEAR(focus.TargetNormalizedHorizontalPosition(), 1, 1e-5f);
  // The frame limit, five seconds in all, keeps a focus that never ends from hanging the test. The
  // scroll may stop just short of its target, hence the tolerance of 0.011 below.
  for (int frame = 0; frame < 300 && focus.IsScrollActive(); ++frame) Step(1 / 60.0);
  EXPECT_FALSE(focus.IsScrollActive());
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 0.011f);

  // The player's own scrolling ends the focus at once.
  focus.ScrollToObject(&only);
  scroll->SetVelocity({500, 0});
  const float before = scroll->HorizontalNormalizedPosition();
  Step(1 / 60.0);
  EXPECT_FALSE(focus.IsScrollActive());
  EXPECT_GE(scroll->HorizontalNormalizedPosition(), before - 0.2f);
}

TEST_F(ScrollWidgetsTest, ScrollParametersOnVisibleApplyOnEnableAndEachTimeTheWindowShows) {
  Entry(0);
  Entry(1200);
  GameObject& holder = root.AddChild("Holder");
  // The holder stays inactive while the component is added and filled in, so that activating it
  // later is what enables the component, with its fields already set.
  holder.SetActive(false);
  auto& window = root.AddComponent<Tarvello::UI::Window>();
  auto& parameters = holder.AddComponent<UISetScrollRectParameters>();
  parameters.targetScrollRect = scroll;
  parameters.activationEvent = UISetScrollRectParameters::ActivationEventType::OnVisible;
  parameters.onVisibleParentWindow = &window;
  parameters.setNormalizedHorizontalPosition = true;
  parameters.normalizedHorizontalPositionToSet = 0.75f;
  scroll->SetHorizontalNormalizedPosition(0);
  holder.SetActive(true);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.75f, 1e-4f) << "on enable";
  // Put back to 0 so that the next 0.75 can only come from the window's Shown event.
  scroll->SetHorizontalNormalizedPosition(0);
  window.Shown.Raise();
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.75f, 1e-4f) << "on showing";

  // Another event leaves the view alone until asked.
  parameters.activationEvent = UISetScrollRectParameters::ActivationEventType::Start;
  scroll->SetHorizontalNormalizedPosition(0);
  window.Shown.Raise();
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-4f);
  parameters.RefreshScroll();
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.75f, 1e-4f);
}

TEST_F(WidgetsTest, MultiTintButtonTintsEveryGraphicOfItsFaceForTheState) {
  GameObject& face = root.AddChild("Face");
  auto& background = face.AddComponent<::Engine::Image>();
  auto& caption = face.AddChild("Caption").AddComponent<::Engine::Label>();
  auto& button = face.AddComponent<ButtonMultiTint>();
  button.targetGraphic = &background;
  // With no fade, one step is enough for the tint to reach its final colour.
  button.colors.fadeDuration = 0;
  button.colors.selected = {0.2f, 0.4f, 0.6f, 1};
  button.colors.disabled = {0.5f, 0.5f, 0.5f, 0.5f};
  button.OnSelect();
  Step(0.02);
  EXPECT_EQ(caption.Tint(), button.colors.selected) << "the caption is tinted too";
  EXPECT_EQ(background.Tint(), button.colors.selected);
  // The button is still selected at this point, so this also shows that the disabled colour wins
  // over the selected one.
  button.SetInteractable(false);
  Step(0.02);
  EXPECT_EQ(caption.Tint(), button.colors.disabled);
}

TEST_F(WidgetsTest, EffectButtonPlaysForwardWhileHeldAndBackWhenLeftOrClicked) {
  GameObject& face = root.AddChild("Face");
  face.AddComponent<::Engine::Image>();
  auto& effect = face.AddComponent<Tarvello::Effects::Effect>();
  auto& button = face.AddComponent<ButtonPlayEffect>();
  button.effect = &effect;
  Step(0.02);
  ::Engine::PointerEvent event;
  event.button = 0;
  button.OnPointerDown(event);
  EXPECT_EQ(effect.State(), Tarvello::Effects::EffectState::Forward);
  button.OnPointerExit(event);
  EXPECT_EQ(effect.State(), Tarvello::Effects::EffectState::Reverse);
  // The press was not released when the pointer left, so coming back resumes the forward play.
  button.OnPointerEnter(event);
  EXPECT_EQ(effect.State(), Tarvello::Effects::EffectState::Forward);
  int clicks = 0;
  button.Clicked.Connect([&] { ++clicks; }, button.Life());
  // No pointer-up is sent: the click alone ends the press, raises Clicked and turns the effect
  // back.
  button.OnPointerClick(event);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(effect.State(), Tarvello::Effects::EffectState::Reverse);
  EXPECT_FALSE(button.Pressed());
  // Once released, the pointer coming back plays nothing.
  button.OnPointerExit(event);
  button.OnPointerEnter(event);
  EXPECT_EQ(effect.State(), Tarvello::Effects::EffectState::Reverse);
}

}  // namespace
}  // namespace Simmerak::UI

namespace Simmerak::UI {
namespace {

class GoalFlightsTest : public WidgetsTest {
 protected:
  // Builds the widget with its icons at x = 300, 600, 900 and so on, all at y = -400. The holder
  // has no size, and its own origin is the counter the icons fly to. Initialize runs last, once
  // the sets are listed, and leaves the icons hidden.
  template <typename T>
  T& Flights(int sets) {
    GameObject& holder = Box(root, "Flights", {0, 0}).Object();
    auto& flights = holder.AddComponent<T>();
    for (int i = 0; i < sets; ++i) {
      RectTransform& icon = Box(holder, "Icon", {70, 70});
      icon.SetAnchoredPosition({300.0f * (i + 1), -400});
      flights.goalAnimationSets.push_back({&icon.Object(), &icon, {}, 0, 0});
    }
    flights.Initialize();
    return flights;
  }
};

TEST_F(GoalFlightsTest, AnIconFliesFromItsStartIntoTheCounterAndHides) {
  auto& flights = Flights<RestaurantGoalAnimationCustomer>(4);
  const GoalAnimationSet& set = flights.GoalAnimationSets[1];
  EXPECT_FALSE(set.sceneObject->ActiveSelf()) << "shown only in flight";
  flights.PlayAnimation(7);  // no such spot
  flights.PlayAnimation(1);
  EXPECT_TRUE(set.sceneObject->ActiveSelf());
  Step(0.2);
  EXPECT_EQ(set.transform->AnchoredPosition(), glm::vec2(600, -400)) << "waits before moving";
  // Together with the first 0.2 s this gets past the wait, and the small step after it shows
  // movement. The start is about 721 from the counter, so any shorter distance means the icon is
  // on its way.
  Step(0.2);
  Step(1 / 60.0);
  const float moved = glm::length(set.transform->AnchoredPosition());
  EXPECT_LT(moved, glm::length(glm::vec2(600, -400)));
  for (int frame = 0; frame < 120 && set.sceneObject->ActiveSelf(); ++frame) Step(1 / 60.0);
  EXPECT_FALSE(set.sceneObject->ActiveSelf()) << "arrived and hidden";
  EXPECT_EQ(set.transform->AnchoredPosition(), glm::vec2(0, 0));
  // The next flight starts from the spot again.
  flights.PlayAnimation(1);
  // No step comes between, so PlayAnimation itself must put the icon back at its start.
  EXPECT_EQ(set.transform->AnchoredPosition(), glm::vec2(600, -400));
}

// A lesson pauses the kitchen right after the serve it waited for; the icon of that serve must
// still reach the counter rather than stay where the dish was.
TEST_F(GoalFlightsTest, AnIconFliesInWhileTheKitchenIsPaused) {
  auto& flights = Flights<RestaurantGoalAnimationCustomer>(1);
  const GoalAnimationSet& set = flights.GoalAnimationSets[0];
  scenes.Time().SetTimeScale(0);
  flights.PlayAnimation(0);
  // At most 120 frames, two seconds of real time, while scaled time stands still. A flight timed
  // by the scaled clock would never end, and the icon would still be active afterwards.
  for (int frame = 0; frame < 120 && set.sceneObject->ActiveSelf(); ++frame) Step(1 / 60.0);
  EXPECT_FALSE(set.sceneObject->ActiveSelf()) << "arrived and hidden";
  EXPECT_EQ(set.transform->AnchoredPosition(), glm::vec2(0, 0));
}

TEST_F(GoalFlightsTest, DishFlightsTakeTheirSetsInTurnFromThePointer) {
  auto& flights = Flights<RestaurantGoalAnimationDish>(3);
  std::vector<int> used;
  for (int serve = 0; serve < 4; ++serve) {
    // The slot is read before the flight starts, so it names the set about to be used. With three
    // sets the fourth serve wraps round to 0, even though no frame has passed and that set is
    // still in flight.
    used.push_back(flights.CurrentSlot());
    flights.PlayFromPointer(0, 0);
  }
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_TRUE(flights.GoalAnimationSets[2].sceneObject->ActiveSelf());
}

}  // namespace
}  // namespace Simmerak::UI
