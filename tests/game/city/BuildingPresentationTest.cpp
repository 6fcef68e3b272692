#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/city/BuildingPresentation.h"
#include "game/city/BuildingUpgradeAnimationQueue.h"
#include "game/config/ConfigFixture.h"

namespace Simmerak::Testing {
namespace {

using City::BuildingPresentation;

/// Buildings of city sf built in the scene, with four looks each unless told otherwise.
class BuildingPresentationTest : public HostedConfigTest {
 protected:
  BuildingPresentationTest() {
    Start(R"({"CitiesConfig": {"citiesData": [{"id": "sf"}]},
      "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
        "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}, {"id": "sf.r2"}]},
      "BuildingLevelsExternalConfig": {"buildings": [
        {"id": "sf.r1+1", "progressPointsRequired": 0}, {"id": "sf.r2+1", "progressPointsRequired": 3}]}})");
  }
  BuildingPresentation& Make(const std::string& id, int looks = 4) {
    Engine::GameObject& object = scene.CreateObject(id);
    object.SetActive(false);
    auto& building = object.AddComponent<BuildingPresentation>();
    building.buildingId = id;
    for (int level = 0; level < looks; ++level) {
      Engine::GameObject& look = object.AddChild("Level" + std::to_string(level));
      look.AddComponent<Engine::SpriteRenderer>();
      building.buildingLevelRepresentations.emplace_back(&look);
    }
    Engine::GameObject& lock = object.AddChild("Lock");
    building.lockedIcon = &lock;
    Engine::GameObject& hidden = object.AddChild("Sign");
    building.lockHiddenObjects.emplace_back(&hidden);
    building.button = &object.AddComponent<City::WorldButton2D>();
    object.SetActive(true);
    Step(0.1);
    return building;
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }
  static std::vector<bool> Looks(const BuildingPresentation& building) {
    std::vector<bool> active;
    for (const auto& look : building.buildingLevelRepresentations)
      active.push_back(look->ActiveSelf());
    return active;
  }
  static float Red(const BuildingPresentation& building) {
    return building.buildingLevelRepresentations[1]
        ->GetComponent<Engine::SpriteRenderer>()
        ->color.r;
  }
};

TEST_F(BuildingPresentationTest, ShowsALockedBuildingAsItsFirstLevelInGrey) {
  BuildingPresentation& locked = Make("sf.r2");
  EXPECT_EQ(Looks(locked), (std::vector<bool>{false, true, false, false}));
  EXPECT_FLOAT_EQ(Red(locked), 0.5f);
  EXPECT_TRUE(locked.lockedIcon->ActiveSelf());
  EXPECT_FALSE(locked.lockHiddenObjects[0]->ActiveSelf());

  state->unlocked.insert("sf.r2+1");
  locked.Refresh();
  EXPECT_EQ(Looks(locked), (std::vector<bool>{false, true, false, false}));
  EXPECT_FLOAT_EQ(Red(locked), 1);
  EXPECT_FALSE(locked.lockedIcon->ActiveSelf());
  EXPECT_TRUE(locked.lockHiddenObjects[0]->ActiveSelf());
  state->unlocked.insert("sf.r2+3");
  locked.Refresh();
  EXPECT_EQ(Looks(locked), (std::vector<bool>{false, false, false, true}));
}

TEST_F(BuildingPresentationTest, DeactivatesABuildingItCannotShow) {
  struct Case {
    const char* id;
    int looks;
    const char* error;
  };
  for (const Case& c :
       {Case{"sf.r1", 3, "Missing level representations for building sf.r1."},
        Case{"sf.nowhere", 4, "No building record for building presentation sf.nowhere."}}) {
    BuildingPresentation& building = Make(c.id, c.looks);
    EXPECT_FALSE(building.Object().ActiveSelf()) << c.id;
    EXPECT_TRUE(Logged(c.error)) << c.id;
  }
}

TEST_F(BuildingPresentationTest, TapsOnALockedBuildingOpenNothingAndDragsAreNoTaps) {
  BuildingPresentation& building = Make("sf.r1");
  int tutorialTaps = 0;
  building.TutorialActionAttach([&] { ++tutorialTaps; });
  building.Refresh();  // keeps the tutorial's handler
  Engine::PointerEvent event;
  building.Button()->OnPointerDown(event);
  building.Button()->OnDrag(event);
  building.Button()->OnPointerUp(event);
  EXPECT_EQ(tutorialTaps, 0);
  building.Button()->OnPointerDown(event);
  building.Button()->OnPointerUp(event);
  EXPECT_EQ(tutorialTaps, 1);
  building.TutorialActionDeattach();
  building.Button()->OnButtonClick();
  EXPECT_EQ(tutorialTaps, 1);
}

TEST_F(BuildingPresentationTest, TheQueuePlaysUpgradesOneAfterAnotherAndLooksAgainAtTheEnd) {
  BuildingPresentation& first = Make("sf.r1");
  BuildingPresentation& second = Make("sf.r2");
  City::BuildingUpgradeAnimationQueue* queue = BuildingPresentation::UpgradeQueue();
  ASSERT_NE(queue, nullptr);
  state->unlocked.insert("sf.r2+1");
  queue->ShowUpgradeAnimation(&second);
  EXPECT_TRUE(BuildingPresentation::IsBuildingUpgradeQueueRunning());
  EXPECT_FALSE(BuildingPresentation::IsBuildingUpgradeQueueContain("sf.r2"));  // animating only
  queue->ShowUpgradeAnimation(&first);  // joins the running sequence
  EXPECT_TRUE(BuildingPresentation::IsBuildingUpgradeQueueContain("sf.r1"));
  Run(1.05);
  EXPECT_FLOAT_EQ(Red(second), 1);  // one step in: the new level shows
  EXPECT_TRUE(BuildingPresentation::IsBuildingUpgradeQueueContain("sf.r1"));
  Run(3.2);
  EXPECT_FALSE(BuildingPresentation::IsBuildingUpgradeQueueRunning());
  EXPECT_FALSE(BuildingPresentation::IsBuildingUpgradeQueueContain("sf.r1"));
}

}  // namespace
}  // namespace Simmerak::Testing
