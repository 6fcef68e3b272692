/*
 * Walks the map lessons through their steps and checks where frames and buttons are placed, what
 * moves a lesson on and how it ends. The manager holds a state for each lesson; Start wakes a
 * lesson and asks the manager to check it, and ProceedToNextStep or an event then leads through
 * the steps. A button that a step points at is moved to the canvas above the shade and goes back
 * to its former parent when the lesson is done with it. Buttons and other fields are set on a
 * lesson before Start wakes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/kitchen/UpgradeObject.h"
#include "game/legacy/tutorials/MapTutorials.h"
#include "game/legacy/tutorials/TutorialManager.h"
#include "game/ui/shop/UIShopItems.h"

namespace Simmerak::Legacy {
namespace {

// Leaves room for float rounding in products such as 1.02 * 600 while staying far below one unit
// of layout.
constexpr float Tolerance = 1e-3f;

// Casting to a reference throws std::bad_cast when the object has a plain transform. Objects
// passed here must come from CreateUiObject or be children of such an object.
Engine::RectTransform& Rect(Engine::GameObject& object) {
  return dynamic_cast<Engine::RectTransform&>(object.Transform());
}
Engine::RectTransform& Rect(Engine::Button& button) { return Rect(button.Object()); }

void ExpectNear(glm::vec2 actual, glm::vec2 wanted, const std::string& what) {
  EXPECT_NEAR(actual.x, wanted.x, Tolerance) << what;
  EXPECT_NEAR(actual.y, wanted.y, Tolerance) << what;
}

/// A booster pack that counts its purchases in place of asking the store.
class CountingBooster : public UI::UIShopBooster {
 public:
  void Buy() override { ++bought; }
  int bought = 0;
};

class MapTutorialsTest : public Testing::LegacyTest {
 protected:
  MapTutorialsTest() {
    Engine::GameObject& object = Dormant("Lessons");
    manager = &object.AddComponent<TutorialManager>();
    // A state entry for each kind used here, starting at None, is listed before the manager wakes.
    // The empty string is the same one that State and Start pass when they look a lesson up.
    for (TutorialKind kind : {TutorialKind::UpgradeTutorial, TutorialKind::LandmarkTutorial,
                              TutorialKind::SecondRestaurantMapTutorial,
                              TutorialKind::WorldMapTutorial, TutorialKind::BoosterTutorial})
      manager->tutorialStateContainer.TutorialStates.push_back({kind, TutorialState::None, ""});
    manager->NonBlockedCanvas = &Rect(scene.CreateUiObject("AboveShade"));
    object.SetActive(true);
  }

  /// A lesson whose steps each have visuals and a frame.
  template <typename T>
  T& Lesson(TutorialKind kind, int steps) {
    // The lesson is returned inactive so the test can fill in its buttons first. The step visuals
    // are separate root objects, not children of the lesson, so destroying the lesson alone would
    // leave them in the scene.
    Engine::GameObject& object = Dormant(std::string(NameOf(kind)));
    T& lesson = object.AddComponent<T>();
    lesson.Kind = kind;
    for (int i = 0; i < steps; ++i) {
      Engine::GameObject& visuals = scene.CreateUiObject("Step" + std::to_string(i + 1));
      lesson.steps.push_back({nullptr, &visuals, &Rect(visuals.AddChild("Outline"))});
    }
    return lesson;
  }

  Engine::Button& MakeButton(const std::string& name, Engine::GameObject* parent = nullptr) {
    // Without a given parent the button gets a panel named after it, such as "GuestPanel". Tests
    // use that name to see that a released button went back where it came from.
    if (!parent) parent = &scene.CreateUiObject(name + "Panel");
    return parent->AddChild(name).AddComponent<Engine::Button>();
  }

  /// The first café's button on the map, under a row and a group as the map lays it out.
  Engine::Button& FirstCafe(int level) {
    Engine::GameObject& row = scene.CreateUiObject("Row");
    Engine::GameObject& group = row.AddChild("Group");
    Engine::Button& button = MakeButton("Cafe", &group);
    auto& item = button.Object().AddComponent<UpgradeObject>();
    item.id = "sanfrancisco01";
    // The level decides whether the café counts as present: with 1 or 2 a lesson uses it, with 0
    // the upgrade lesson reports that it cannot find it.
    item.level = level;
    return button;
  }

  void UseCameraRatio(float ratio) {
    auto& camera = scene.CreateObject("Camera").AddComponent<Engine::Camera>();
    camera.isMain = true;
    // The size is the inverse of the ratio, so dividing 1739.44 by it gives the wanted ratio back:
    // 1.02 is set as a size of about 1705.33.
    camera.orthographicSize = 1739.44f / ratio;
  }

  void Start(TutorialBase& lesson) {
    // The lesson wakes before the manager is asked about it.
    lesson.Object().SetActive(true);
    manager->CheckTutorial(lesson.Kind, "", nullptr);
  }

  TutorialState State(TutorialKind kind) const {
    return manager->tutorialStateContainer.GetTutorialState(kind, "");
  }

  TutorialManager* manager = nullptr;
};

TEST_F(MapTutorialsTest, LandmarkUsesFixedPlacesOnlyWhenTheCameraRatioIsNearOne) {
  struct Case {
    float ratio;
    glm::vec2 frame, frameSize;
    float buttonY;
  };
  // At 1.005 the fixed places apply; scaling would put the frame at about (226.1, 239.7), not
  // (230, 300), so the two ways cannot be confused. At 1.02 the values follow the ratio: the frame
  // is at (229.5, 238.8) and the button's y is 126.32.
  for (const Case& c :
       {Case{1.005f, {230, 300}, {406.6f, 632.8f}, 131.3f}, Case{1.02f,
                                                                 {1.02f * 225, 1.02f * -60 + 300},
                                                                 {1.02f * 410, 1.02f * 600},
                                                                 1.02f * -384 + 518}}) {
    SCOPED_TRACE(c.ratio);
    UseCameraRatio(c.ratio);
    Engine::Button& cafe = FirstCafe(1);
    Engine::Button& guest = MakeButton("Guest");
    auto& lesson = Lesson<LandmarkTutorial>(TutorialKind::LandmarkTutorial, 3);
    lesson.customerButton = &guest;
    Start(lesson);
    ExpectNear(lesson.steps[0].Outline->AnchoredPosition(), c.frame, "frame");
    ExpectNear(lesson.steps[0].Outline->SizeDelta(), c.frameSize, "frame size");

    lesson.ProceedToNextStep();
    EXPECT_EQ(cafe.Object().Parent(), &manager->NonBlockedCanvas->Object());
    ExpectNear(Rect(cafe).AnchoredPosition(), {-7.1f, c.buttonY}, "cafe button");
    EXPECT_NEAR(cafe.GetTransform().LocalScale().x, c.ratio * 0.29f, Tolerance);
    EXPECT_NEAR(lesson.steps[1].Outline->LocalScale().y, c.ratio, Tolerance);

    // Moving on releases the café before the guest button takes its place on the canvas. Its scale
    // was changed for the step, so both parent and scale have to be restored.
    lesson.ProceedToNextStep();
    EXPECT_EQ(cafe.GetTransform().LocalScale(), glm::vec3(1)) << "released at its own size";
    EXPECT_EQ(cafe.Object().Parent()->Name(), "Group");
    EXPECT_EQ(guest.Object().Parent(), &manager->NonBlockedCanvas->Object());

    // The lesson has three steps, so this third move passes the last one, finishes the lesson and
    // releases the guest button.
    lesson.ProceedToNextStep();
    EXPECT_EQ(State(TutorialKind::LandmarkTutorial), TutorialState::Finished);
    EXPECT_EQ(guest.Object().Parent()->Name(), "GuestPanel");

    // The next case plays on a fresh map.
    for (Engine::GameObject* root : scene.RootObjects())
      if (root->Name() != "Lessons" && root->Name() != "AboveShade") root->Destroy();
    // The manager's object and the canvas are kept because the fixture points at them. The frame
    // lets the destroyed café, camera and lesson go, so the next case cannot pick up the old ones.
    Step(0.02);
    // The lesson has just been marked as finished; putting it back to None lets the next case
    // start it again.
    manager->tutorialStateContainer.SetTutorialState(TutorialKind::LandmarkTutorial,
                                                     TutorialState::None, "");
  }
}

TEST_F(MapTutorialsTest, SecondRestaurantFrameFollowsTheScreensAspect) {
  // The camera ratio stays at 1, so the screen size is the one thing that changes between the
  // cases.
  UseCameraRatio(1);
  auto& lesson = Lesson<SecondRestaurantMapTutorial>(TutorialKind::SecondRestaurantMapTutorial, 1);
  Start(lesson);
  struct Case {
    int width, height;
    float y;
  };
  for (const Case& c :
       {Case{2160, 1080, 219.46f}, Case{1920, 1080, 205.6f}, Case{1440, 1080, 165.7f}}) {
    scenes.Screen().width = c.width;
    scenes.Screen().height = c.height;
    // Called directly to place the frame again for each screen without restarting the lesson. The
    // y value falls with the aspect, from 219.46 at 2:1 to 165.7 at 4:3, while x stays the same.
    lesson.ExecuteSpecialActionsAtTheBeginningOfStep(0);
    ExpectNear(lesson.steps[0].Outline->AnchoredPosition(), {-5.09f, c.y},
               std::to_string(c.width) + "x" + std::to_string(c.height));
  }
}

TEST_F(MapTutorialsTest, WorldMapMovesOnAtTheFirstFrameTheScrollIsPastHalfway) {
  auto& lesson = Lesson<WorldMapTutorial>(TutorialKind::WorldMapTutorial, 5);
  Engine::GameObject& view = scene.CreateUiObject("Cities");
  lesson.scrollRect = &view.AddComponent<Engine::ScrollRect>();
  lesson.scrollbar = &view.AddChild("Bar").AddComponent<Engine::Scrollbar>();
  lesson.sanFranciscoButton = &MakeButton("SanFrancisco");
  Start(lesson);
  lesson.ProceedToNextStep();
  lesson.ProceedToNextStep();
  ASSERT_EQ(lesson.CurrentStepIndex(), 2);
  EXPECT_FALSE(lesson.sanFranciscoButton->Interactable());
  // Exactly 0.5 must not count, and two frames are given so that a delayed move would show as
  // well. At 0.51 a single frame is enough to move on.
  lesson.scrollbar->SetValue(0.5f);
  Step(0.02);
  Step(0.02);
  EXPECT_EQ(lesson.CurrentStepIndex(), 2) << "halfway is not past halfway";
  lesson.scrollbar->SetValue(0.51f);
  Step(0.02);
  EXPECT_EQ(lesson.CurrentStepIndex(), 3);
  // Scrolling is switched off for the step after the halfway point. The following step has to give
  // back both the scrolling and the city button locked earlier.
  EXPECT_FALSE(lesson.scrollRect->Enabled());
  lesson.ProceedToNextStep();
  EXPECT_TRUE(lesson.scrollRect->Enabled());
  EXPECT_TRUE(lesson.sanFranciscoButton->Interactable());
}

TEST_F(MapTutorialsTest, TheBoosterPackBuysOncePerPressAfterTheLesson) {
  Engine::GameObject& pack = scene.CreateUiObject("CustomersPack");
  auto& booster = pack.AddComponent<CountingBooster>();
  Engine::Button& buy = MakeButton("Buy", &pack);
  booster.shopButton = &buy;
  // The shop button has to be assigned before this call. The lesson later works with the same
  // button, so one press has to serve both the purchase and the lesson.
  booster.Initialize();  // as the shop does when it opens
  auto& lesson = Lesson<BoosterTutorial>(TutorialKind::BoosterTutorial, 3);
  lesson.shopButton = &MakeButton("Shop");
  lesson.buyCustomersButton = &buy;
  lesson.gemsButton = &MakeButton("Gems");
  Start(lesson);
  lesson.ProceedToNextStep();
  EXPECT_EQ(buy.Object().Parent(), &manager->NonBlockedCanvas->Object());
  buy.Press();  // buys and leads on to the gems button
  // A single press gives one purchase and one move, from step index 1 to 2.
  EXPECT_EQ(booster.bought, 1);
  EXPECT_EQ(lesson.CurrentStepIndex(), 2);
  EXPECT_EQ(buy.Object().Parent(), &pack) << "released into its pack";
  lesson.ProceedToNextStep();
  EXPECT_EQ(State(TutorialKind::BoosterTutorial), TutorialState::Finished);
  // The lesson is over, so this press just buys. The count goes from 1 to 2; a purchase action
  // bound a second time by the lesson would raise it further.
  buy.Press();
  EXPECT_EQ(booster.bought, 2) << "one purchase per press, however often the lesson set it up";
}

TEST_F(MapTutorialsTest, AKitchenTapEndsTheBoosterLessonAndReleasesItsLastButton) {
  auto& lesson = Lesson<BoosterTutorial>(TutorialKind::BoosterTutorial, 3);
  Engine::Button& shop = MakeButton("Shop");
  lesson.shopButton = &shop;
  Start(lesson);
  ASSERT_EQ(shop.Object().Parent(), &manager->NonBlockedCanvas->Object());
  // A call with null ends the lesson even though it is on the first of three steps. Returning
  // false tells the caller that no step was taken, but the highlighted button must still go back
  // to its panel and the controlled phase must end.
  EXPECT_FALSE(manager->TryToProceedToNextStep(nullptr)) << "the tap itself does nothing";
  EXPECT_EQ(State(TutorialKind::BoosterTutorial), TutorialState::Finished);
  EXPECT_EQ(shop.Object().Parent()->Name(), "ShopPanel");
  EXPECT_FALSE(manager->HeavyControlledPhaseIsOn);
}

TEST_F(MapTutorialsTest, UpgradeLessonOpensTheCafeAndWaitsForTheUpgradeScene) {
  Engine::Button& cafe = FirstCafe(2);
  int opened = 0;
  cafe.boundActions.push_back([&opened] { ++opened; });
  auto& lesson = Lesson<UpgradeTutorial>(TutorialKind::UpgradeTutorial, 6);
  Start(lesson);
  EXPECT_EQ(opened, 1) << "the cafe's own button is pressed";
  // The machine does not exist yet, so the second step begins with its visuals scaled to zero.
  // They return to full size once a loaded scene supplies the button.
  lesson.ProceedToNextStep();
  EXPECT_EQ(lesson.steps[1].Visuals->Transform().LocalScale(), glm::vec3(0));
  Engine::Button& machine = MakeButton("sf01_coffee_machine");
  // The machine is created before the event is raised, because the lesson looks for it during the
  // event. The same call then moves it to the canvas and shows the step.
  scenes.SceneLoaded.Raise(scene);
  EXPECT_EQ(lesson.upgradeObjectToBuy.Get(), &machine);
  EXPECT_EQ(machine.Object().Parent(), &manager->NonBlockedCanvas->Object());
  EXPECT_EQ(lesson.steps[1].Visuals->Transform().LocalScale(), glm::vec3(1));
  EXPECT_TRUE(lesson.steps[1].Visuals->ActiveSelf());
  // A second button of the same name and another load event must not replace the target already
  // chosen.
  MakeButton("sf01_coffee_machine");
  scenes.SceneLoaded.Raise(scene);
  EXPECT_EQ(lesson.upgradeObjectToBuy.Get(), &machine) << "only the first load after the step";
}

TEST_F(MapTutorialsTest, UpgradeLessonWithoutTheFirstCafeEndsAtOnce) {
  // Level 0 makes the café count as missing although its object exists. The lesson must then log
  // the problem, be marked as finished, hide its first step and leave the manager with no current
  // lesson.
  FirstCafe(0);
  auto& lesson = Lesson<UpgradeTutorial>(TutorialKind::UpgradeTutorial, 6);
  Start(lesson);
  EXPECT_TRUE(console.Has("Couldn't find first restaurant of SF!"));
  EXPECT_EQ(State(TutorialKind::UpgradeTutorial), TutorialState::Finished);
  EXPECT_FALSE(lesson.steps[0].Visuals->ActiveSelf());
  EXPECT_FALSE(manager->CurrentTutorial);
}

}  // namespace
}  // namespace Simmerak::Legacy
