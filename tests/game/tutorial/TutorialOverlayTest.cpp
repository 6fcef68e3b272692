/*
 * Builds a UITutorialForceClickHUD on bare scene objects, calls Show with made-up steps and reads
 * the outcome from the objects themselves: active flags, positions, group alpha and image type.
 * The fixture puts a parameter service and a counting tutorial module where the overlay looks them
 * up, and takes them out again after the test. Parameters the overlay should see from the start
 * are set before MakeOverlay, since that also initializes it. Holes, rings and the hand are
 * attached afterwards, before the first Show.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/UIService.h"
#include "framework/ui/windows/WindowFixture.h"
#include "game/support/ParameterPlugins.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/tutorial/UITutorialForceClickHUD.h"

namespace Simmerak::Tutorial {
namespace {

/// Counts what the overlay's developer controls ask of the tutorials.
class CountingTutorials : public ITutorialModule {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize(Callback) override {}
  void Deinitialize() override {}
  bool IsFirstTutorialFinished() const override { return false; }
  void ForceTutorialCreation(TutorialType) override {}
  TutorialType GetCurrentTutorialType() const override { return TutorialType{}; }
  SpecificTutorialBase* GetCurrentTutorial() const override { return nullptr; }
  void CompleteCurrentTutorial() override { ++current; }
  void CompleteAllTutorials() override { ++all; }
  void UnlockTutorialStartWindow() override {}
  void OnCityBuildingStarted(City::BuildingPresentation*) override {}
  void OnCityBuildingFinished(City::BuildingPresentation*) override {}
  void OnCityBuildingFinishedAnimation() override {}
  // Zero at the start of each test, because gtest builds a new fixture, and with it a new counting
  // object, for each one.
  int current = 0;
  int all = 0;
};

class TutorialOverlayTest : public Tarvello::UI::Testing::WindowFixture {
 protected:
  TutorialOverlayTest() {
    Tarvello::Core::SetSlot("Tarvello.Plugins.IPluginsService",
                            static_cast<Tarvello::Plugins::IPluginsService*>(&plugins));
    Modules::ModulesTestAccess::SetTutorial(tutorials);
  }
  // Empties both places before the members are destroyed. The plugin slot holds a bare pointer to
  // a member, which would otherwise still be there for the next test after the object has gone.
  ~TutorialOverlayTest() override {
    Modules::ModulesTestAccess::SetTutorial(nullptr);
    Tarvello::Core::SetSlot("Tarvello.Plugins.IPluginsService", nullptr);
  }

  /// The overlay with a developer panel of two buttons, initialized as the hierarchy does.
  UITutorialForceClickHUD& MakeOverlay() {
    ::Engine::GameObject& object = scene.CreateUiObject("TutorialOverlay");
    auto& overlay = object.AddComponent<UITutorialForceClickHUD>();
    overlay.key = "TutorialOverlay";
    ::Engine::GameObject& developer = object.AddChild("Developer");
    // The panel and its buttons are filled in before TryInitialize: the first test reads the
    // panel's state right after MakeOverlay, without raising a configuration event.
    overlay.developerObjects = {&developer};
    overlay.completeCurrentTutorialButton =
        &developer.AddChild("SkipStep").AddComponent<::Engine::Button>();
    overlay.completeAllTutorialsButton =
        &developer.AddChild("SkipAll").AddComponent<::Engine::Button>();
    hierarchy->AddWindow(overlay);
    overlay.BindToHierarchy(*hierarchy, 5, true);
    overlay.TryInitialize();
    return overlay;
  }

  // Tests edit its parameters map, and raise NewConfigDownloaded when an overlay that already
  // exists should take up the change.
  Testing::ParameterPlugins plugins;
  std::shared_ptr<CountingTutorials> tutorials = std::make_shared<CountingTutorials>();
};

TEST_F(TutorialOverlayTest, TheDeveloperObjectsShowOnlyInADevelopersBuild) {
  // Naming the pair type on the first entry fixes it for the bare braces after it. nullopt leaves
  // the parameter out, which counts as off; letter case does not matter, but "yes" is not a true
  // value.
  for (auto [value, shown] : {std::pair<std::optional<std::string>, bool>{std::nullopt, false},
                              {"TRUE", true},
                              {"true", true},
                              {"yes", false}}) {
    plugins.parameters.clear();
    if (value) plugins.parameters["IS_DEV_DEBUG"] = *value;
    UITutorialForceClickHUD& overlay = MakeOverlay();
    EXPECT_EQ(overlay.developerObjects[0]->ActiveSelf(), shown) << value.value_or("unset");
    overlay.Object().Destroy();
    Step();
  }
}

TEST_F(TutorialOverlayTest, ANewConfigurationTurnsTheDeveloperObjectsOnAndOff) {
  UITutorialForceClickHUD& overlay = MakeOverlay();
  ASSERT_FALSE(overlay.developerObjects[0]->ActiveSelf());
  plugins.parameters["IS_DEV_DEBUG"] = "True";
  plugins.NewConfigDownloaded.Raise();
  EXPECT_TRUE(overlay.developerObjects[0]->ActiveSelf());

  // Raised on the buttons' signals directly, so this checks what the buttons are wired to and not
  // whether a tap could reach them.
  overlay.completeCurrentTutorialButton->Clicked.Raise();
  overlay.completeAllTutorialsButton->Clicked.Raise();
  EXPECT_EQ(tutorials->current, 1);
  EXPECT_EQ(tutorials->all, 1);

  plugins.parameters["IS_DEV_DEBUG"] = "FALSE";
  plugins.NewConfigDownloaded.Raise();
  EXPECT_FALSE(overlay.developerObjects[0]->ActiveSelf());
}

TEST_F(TutorialOverlayTest, AHandOnlyPointingSomethingOutStandsAtTheFootOfItsRing) {
  UITutorialForceClickHUD& overlay = MakeOverlay();
  ::Engine::GameObject& fade = overlay.Object().AddChild("Fade");
  auto& hole = fade.AddComponent<UITutorialHoleCollider>();
  hole.image = &fade.AddComponent<::Engine::Image>();
  // A child of a UI object already has its RectTransform, hence GetComponent and not AddComponent.
  auto rect = [&](const char* name) {
    return overlay.Object().AddChild(name).GetComponent<::Engine::RectTransform>();
  };
  hole.highlightHole = rect("Ring");
  hole.highlightHole2 = rect("Ring2");
  overlay.hole = &hole;
  overlay.handImage = rect("Hand");
  ::Engine::RectTransform& ring = *hole.highlightHole2;
  auto handAt = [&] {
    const glm::vec3 at = overlay.handImage->Position();
    return glm::vec2(at.x, at.y);
  };

  // A step that points a meter out: nothing to tap, the second hole ringed, a hand shown. The
  // hand leaves the meter in sight, its tip on the bottom of the ring's bright line.
  overlay.Show({0, 0}, "", true, {0, 0, 0}, 0, 1, ShowHand::Right, true, {300, 200, 0}, 0.6f, 2.5f);
  ASSERT_TRUE(ring.Object().ActiveSelf());
  const glm::vec3 centre = ring.Position();
  // The foot lies half the rect's height, scaled by RingBrightLine, below the centre. With a
  // height of 200 and a factor of, say, 0.8 that is 80 down and not 100. TransformPoint then
  // applies the ring's own scale and position.
  const glm::vec3 foot = ring.TransformPoint(
      {ring.LocalRect().Center().x,
       ring.LocalRect().Center().y - ring.LocalRect().height * 0.5f * RingBrightLine, 0});
  // Guards the sum above: with a rect of no height the foot would be the centre, and the two
  // checks below would prove nothing.
  EXPECT_LT(foot.y, centre.y);
  EXPECT_FLOAT_EQ(handAt().x, foot.x);
  EXPECT_FLOAT_EQ(handAt().y, foot.y);

  // A step that asks for a tap keeps the hand on the hole that takes it.
  overlay.Show({0, 0}, "", true, {120, 80, 0}, 1, 1, ShowHand::Right, false, {0, 0, 0}, 0, 1);
  EXPECT_EQ(handAt(), glm::vec2(120, 80));
}

// A lesson that begins while the loading screen is up shows only once it has gone: also while
// it fades out over a kitchen not drawn yet, the lesson's bubble and rings stay out of sight.
TEST_F(TutorialOverlayTest, ALessonShowsOnlyOnceTheLoadingScreenHasGone) {
  Tarvello::UI::UIService ui;
  ui.configNode.mainCanvas.renderMode = 0;
  ui.Initialize();
  // In place before MakeOverlay, so that the overlay can learn of the loading window. The service
  // is a local of this test and the fixture does not know this slot, so the test clears it itself
  // at the end.
  Tarvello::Core::SetSlot("Tarvello.UI.IUIService", static_cast<Tarvello::UI::IUIService*>(&ui));
  auto& loading = Make<Tarvello::UI::LoadingWindow>("LoadingWindow");
  ui.RegisterWindow(&loading);
  UITutorialForceClickHUD& overlay = MakeOverlay();
  loading.Show();
  Settle();
  overlay.Show({0, 0}, "", true, {0, 0, 0}, 0, 1, ShowHand::None, false, {0, 0, 0}, 0, 1);
  ::Engine::CanvasGroup* group = overlay.CanvasGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0.0f) << "shown under the loading screen, before the next frame";
  Settle();
  EXPECT_EQ(group->alpha, 0.0f) << "under the loading screen";
  // Alpha alone is not enough: an unseen overlay that still blocked raycasts would swallow taps.
  EXPECT_FALSE(group->blocksRaycasts);

  loading.Hide();
  // One short step leaves the fade under way. The assertion after it makes sure of that, as a
  // finished fade would leave the alpha check without a point.
  Step(0.01);
  ASSERT_TRUE(loading.IsHiding());
  EXPECT_EQ(group->alpha, 0.0f) << "while the loading screen fades out";
  EXPECT_FALSE(group->blocksRaycasts);

  Settle();
  ASSERT_TRUE(loading.IsHidden());
  EXPECT_EQ(group->alpha, 1.0f) << "once the kitchen shows";
  EXPECT_TRUE(group->blocksRaycasts);
  ui.UnregisterWindow(&loading);
  ui.Deinitialize();
  Tarvello::Core::SetSlot("Tarvello.UI.IUIService", nullptr);
}

// A fitted ring round a guest drawn as a rounded rectangle is its picture in nine slices, its
// corners as large as the picture's slice border; the next ring drawn is whole again.
TEST_F(TutorialOverlayTest, ARoundedRingIsDrawnInSlicesOnlyWhileAsked) {
  UITutorialForceClickHUD& overlay = MakeOverlay();
  ::Engine::GameObject& fade = overlay.Object().AddChild("Fade");
  auto& hole = fade.AddComponent<UITutorialHoleCollider>();
  hole.image = &fade.AddComponent<::Engine::Image>();
  ::Engine::GameObject& ringObject = overlay.Object().AddChild("Ring2");
  auto& picture = ringObject.AddComponent<::Engine::Image>();
  // Borders of 39 on both sides of an 80 wide picture leave 80 - 39 - 39 = 2 in the middle to
  // stretch.
  picture.sprite.size = {80, 80};
  picture.sprite.border = {39, 39, 39, 39};
  hole.highlightHole = overlay.Object().AddChild("Ring").GetComponent<::Engine::RectTransform>();
  hole.highlightHole2 = ringObject.GetComponent<::Engine::RectTransform>();
  overlay.hole = &hole;
  ASSERT_TRUE(hole.RoundedCorner());
  EXPECT_FLOAT_EQ(*hole.RoundedCorner(), 39);

  // Both requests are withdrawn after Show, so each call describes one ring and the next starts
  // with nothing asked for.
  auto show = [&](bool fitted, bool rounded) {
    overlay.SetSecondRingFitted(fitted);
    overlay.SetSecondRingRounded(rounded);
    overlay.Show({0, 0}, "", true, {120, 80, 0}, 1, 1, ShowHand::Right, true, {300, 200, 0}, 1.3f,
                 3);
    overlay.SetSecondRingFitted(false);
    overlay.SetSecondRingRounded(false);
  };
  show(true, true);
  EXPECT_EQ(picture.type, ::Engine::Image::Type::Sliced);
  const glm::vec2 drawn = hole.highlightHole2->SizeDelta();
  // Size 1.3 is a radius and 3 the ratio of width to height. If extendVisualHole were 0.2, the
  // ring would be 2 * 1.5 * 100 = 300 high and 900 wide.
  EXPECT_FLOAT_EQ(drawn.y, 2 * (1.3f + hole.extendVisualHole) * 100);
  EXPECT_FLOAT_EQ(drawn.x, 3 * drawn.y);
  // The same image was left Sliced by the call above, so each plain ring has to set Simple again,
  // fitted or not.
  for (const bool fitted : {true, false}) {
    show(fitted, false);
    EXPECT_EQ(picture.type, ::Engine::Image::Type::Simple) << fitted;
  }
}

}  // namespace
}  // namespace Simmerak::Tutorial
