/*
 * Checks how a building in the city scene presents itself: its look and tint, its lock icon, its
 * taps and the queue that plays upgrades. The fixture starts a small city configuration, and Make
 * wires up one building object for a record of it. The tests then unlock levels through state, tap
 * buttons or fill the icon, and read the outcome back from the scene objects. An unlock is
 * followed by Refresh or by a queued upgrade before the look is read again. Whatever takes time is
 * checked after Step or Run has played enough frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/UIService.h"
#include "game/city/BuildingPresentation.h"
#include "game/city/BuildingUpgradeAnimationQueue.h"
#include "game/config/ConfigFixture.h"
#include "game/config/IBuildingData.h"
#include "game/modules/IAudioModule.h"
#include "game/support/GameFixture.h"
#include "game/ui/city/UIBuildingIcon.h"
#include "game/ui/city/UIBuildingPopups.h"

namespace Simmerak::Testing {
namespace {

using City::BuildingPresentation;

/// Buildings of city sf built in the scene, with four looks each unless told otherwise.
class BuildingPresentationTest : public HostedConfigTest {
 protected:
  // The first levels need 0, 3 and 12 points, so the number on a lock icon tells which building
  // filled it. An id outside this configuration, such as sf.nowhere, has no record.
  BuildingPresentationTest() {
    Start(R"({"CitiesConfig": {"citiesData": [{"id": "sf"}]},
      "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
        "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}, {"id": "sf.r2", "nameLocalizedKey": "TruckName"}]},
      "sf.Landmarks": {"core_InstanceType": "Simmerak.Data.ConfigNodes.LandmarksConfigNode",
        "cityId": "sf", "landmarksData": [{"id": "sf.l1"}]},
      "BuildingLevelsExternalConfig": {"buildings": [
        {"id": "sf.r1+1", "progressPointsRequired": 0}, {"id": "sf.r2+1", "progressPointsRequired": 3},
        {"id": "sf.l1+1", "progressPointsRequired": 12}]}})");
  }
  // Returns a building that has already woken and run one frame. The id must be unique to a record
  // for the building to stay active, and looks is the number of level children, numbered from
  // Level0. The reference belongs to the scene object, which stays in the scene even if the
  // building deactivates itself.
  BuildingPresentation& Make(const std::string& id, int looks = 4) {
    Engine::GameObject& object = scene.CreateObject(id);
    // Kept inactive until the fields below are set, so that the building wakes with its id, looks,
    // icon and button in place rather than half wired.
    object.SetActive(false);
    auto& building = object.AddComponent<BuildingPresentation>();
    building.buildingId = id;
    for (int level = 0; level < looks; ++level) {
      Engine::GameObject& look = object.AddChild("Level" + std::to_string(level));
      look.AddComponent<Engine::SpriteRenderer>();
      building.buildingLevelRepresentations.emplace_back(&look);
    }
    // The building icon as the map wears it: its background on the icon's own sprite renderer.
    Engine::GameObject& lock = object.AddChild("Lock");
    // Starts hidden, so a test that finds the icon active knows the building turned it on.
    lock.SetActive(false);
    // The text before, here and on the label, marks what nothing has written yet; a test can tell
    // an untouched icon from a filled one.
    lock.AddComponent<Engine::SpriteRenderer>().sprite.name = "before";
    lock.AddComponent<City::WorldButton2D>();
    auto& icon = lock.AddComponent<UI::UIBuildingIcon>();
    icon.restaurantBackgroundPanel.name = "restaurant";
    icon.landmarkBackgroundPanel.name = "landmark";
    icon.requireStarsLabel = &scene.CreateUiObject("Points").AddComponent<Engine::Label>();
    icon.requireStarsLabel->SetText("before");
    building.lockedIcon = &lock;
    Engine::GameObject& hidden = object.AddChild("Sign");
    building.lockHiddenObjects.emplace_back(&hidden);
    building.button = &object.AddComponent<City::WorldButton2D>();
    object.SetActive(true);
    // One frame lets the woken components do their start-up work before a test reads them.
    Step(0.1);
    return building;
  }
  // Plays time in frames of 0.05 s rather than in one leap, so animations pass through their
  // stages. The time is rounded up to whole frames: Run(0.12) steps at t = 0, 0.05 and 0.10, which
  // is 0.15 s.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }
  // Reads each look's own active flag, so the result does not depend on whether the building
  // object itself is active.
  static std::vector<bool> Looks(const BuildingPresentation& building) {
    std::vector<bool> active;
    for (const auto& look : building.buildingLevelRepresentations)
      active.push_back(look->ActiveSelf());
    return active;
  }
  // Reads the tint of Level1, the look shown for a locked building and for one at level 1. It
  // needs at least two looks, each with a sprite renderer.
  static float Red(const BuildingPresentation& building) {
    return building.buildingLevelRepresentations[1]
        ->GetComponent<Engine::SpriteRenderer>()
        ->color.r;
  }
};

TEST_F(BuildingPresentationTest, ShowsALockedBuildingAsItsFirstLevelInGrey) {
  BuildingPresentation& locked = Make("sf.r2");
  // A locked building is at level 0 but shows Level1, not Level0.
  EXPECT_EQ(Looks(locked), (std::vector<bool>{false, true, false, false}));
  EXPECT_FLOAT_EQ(Red(locked), 0.5f);
  EXPECT_TRUE(locked.lockedIcon->ActiveSelf());
  EXPECT_FALSE(locked.lockHiddenObjects[0]->ActiveSelf());

  // Unlocking level 1 leaves the same look active, so only the tint, the icon and the sign tell
  // the two states apart.
  state->unlocked.insert("sf.r2+1");
  locked.Refresh();
  EXPECT_EQ(Looks(locked), (std::vector<bool>{false, true, false, false}));
  EXPECT_FLOAT_EQ(Red(locked), 1);
  EXPECT_FALSE(locked.lockedIcon->ActiveSelf());
  EXPECT_TRUE(locked.lockHiddenObjects[0]->ActiveSelf());
  // Level 2 is skipped: with +1 and +3 unlocked the building shows Level3, so the highest unlocked
  // level decides and a gap below it does not matter.
  state->unlocked.insert("sf.r2+3");
  locked.Refresh();
  EXPECT_EQ(Looks(locked), (std::vector<bool>{false, false, false, true}));
}

/// A building record of neither kind the icon knows.
class OtherBuilding : public Data::IBuildingData {
 public:
  const std::string& Id() const override { return id; }
  std::string Name() const override { return id; }
  bool IsAtMaximumLevel() const override { return false; }
  bool IsFoodFestival() const override { return false; }
  std::int32_t CurrentLevel() const override { return 0; }
  // Were the icon to write this record's points, its label would read 99 instead of the text the
  // test put there.
  std::int32_t ProgressPointsRequiredForLevel(std::int32_t) const override { return 99; }
  std::string id = "sf.other";
};

TEST_F(BuildingPresentationTest, ALockedBuildingWearsTheIconOfItsKindWithThePointsItNeeds) {
  struct Case {
    const char* id;
    const char* points;
    const char* background;
  };
  for (const Case& c : {Case{"sf.r2", "3", "restaurant"}, Case{"sf.l1", "12", "landmark"}}) {
    BuildingPresentation& building = Make(c.id);
    auto* icon = building.lockedIcon->GetComponent<UI::UIBuildingIcon>();
    EXPECT_TRUE(building.lockedIcon->ActiveSelf()) << c.id;
    EXPECT_EQ(icon->requireStarsLabel->Text(), c.points) << c.id;
    EXPECT_EQ(building.lockedIcon->GetComponent<Engine::SpriteRenderer>()->sprite.name,
              c.background)
        << c.id;
    // The icon holds the very record the building uses, compared by pointer and not by content.
    EXPECT_EQ(icon->CurrentData(), building.BuildingData()) << c.id;
  }
  // A record of another kind, or none, shows the icon as it was.
  BuildingPresentation& building = Make("sf.r2");
  auto* icon = building.lockedIcon->GetComponent<UI::UIBuildingIcon>();
  // Make has already filled this icon with 3 and restaurant, so both are set back to a marker
  // before the other records are shown.
  icon->requireStarsLabel->SetText("before");
  building.lockedIcon->GetComponent<Engine::SpriteRenderer>()->sprite.name = "before";
  for (const std::shared_ptr<Data::IBuildingData>& record :
       {std::shared_ptr<Data::IBuildingData>(std::make_shared<OtherBuilding>()),
        std::shared_ptr<Data::IBuildingData>()}) {
    // Hidden again for each record, so the check below proves that Show activates the icon even
    // when it has nothing to fill in.
    building.lockedIcon->SetActive(false);
    icon->Show(record);
    EXPECT_TRUE(building.lockedIcon->ActiveSelf());
    EXPECT_EQ(icon->requireStarsLabel->Text(), "before");
    EXPECT_EQ(building.lockedIcon->GetComponent<Engine::SpriteRenderer>()->sprite.name, "before");
    // The record is kept even when its kind is unknown, and the null record of the second pass
    // replaces the one before it.
    EXPECT_EQ(icon->CurrentData(), record);
  }
}

/// Keeps the names of the sounds played.
class HeardSounds : public Modules::IAudioModule {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize(Callback) override {}
  void Deinitialize() override {}
  bool IsPlaying(const std::string&) override { return false; }
  bool IsPaused(const std::string&) override { return false; }
  // Notes the key and hands back no source, so the code under test has to manage without one.
  std::shared_ptr<Tarvello::Audio::ICoreAudioSource> Play(const std::string& key) override {
    played.push_back(key);
    return nullptr;
  }
  void SetMusic(const std::string&) override {}
  void Pause(const std::string&) override {}
  void Resume(const std::string&) override {}
  void SetSfxMute(bool) override {}
  void SetMusicMute(bool) override {}
  bool IsSfxMuted() const override { return false; }
  bool IsMusicMuted() const override { return false; }
  std::optional<std::vector<std::string>> LoadAssetBundleSounds(const Engine::Bundle*) override {
    return std::nullopt;
  }
  std::vector<std::string> played;
};

// A tap on a building not built yet only clicks; a tap on its icon shows the construction popup
// filled with that building, never unfilled.
TEST_F(BuildingPresentationTest, ALockedBuildingOnlyClicksWhileItsIconFillsTheConstructionPopup) {
  Tarvello::UI::UIService ui;
  ui.configNode.mainCanvas.renderMode = 0;
  ui.Initialize();
  // The service is a local of this test, so the slot must be emptied again before the test ends or
  // it would point at a dead object.
  Tarvello::Core::SetSlot("Tarvello.UI.IUIService", static_cast<Tarvello::UI::IUIService*>(&ui));
  auto sounds = std::make_shared<HeardSounds>();
  Modules::ModulesTestAccess::SetAudio(sounds);
  Engine::GameObject& object = scene.CreateUiObject("Construction");
  auto& popup = object.AddComponent<UI::UIBuildingConstructionPopUp>();
  // The key is set before RegisterWindow, so the window is registered with its key already in
  // place.
  popup.key = UI::UIBuildingConstructionPopUp::WindowKey;
  popup.titleLabel = &scene.CreateUiObject("Title").AddComponent<Engine::Label>();
  ui.RegisterWindow(&popup);
  BuildingPresentation& building = Make("sf.r2");

  building.Button()->OnButtonClick();
  // A second of frames gives a popup time to appear, so finding it hidden afterwards means that
  // the tap opened none.
  Run(1);
  // Compares the whole list: one click, and no second sound.
  EXPECT_EQ(sounds->played, std::vector<std::string>{"GenericClick"});
  EXPECT_FALSE(popup.IsVisible());
  EXPECT_TRUE(popup.titleLabel->Text().empty());

  building.lockedIcon->GetComponent<City::WorldButton2D>()->OnButtonClick();
  // Read before any further frame runs, so the title is filled during the click itself and not
  // while the popup opens.
  EXPECT_EQ(popup.titleLabel->Text(), building.BuildingData()->Name());
  Run(1);
  EXPECT_TRUE(popup.IsVisible());
  // The popup is closed and given its frames first, then the window is unregistered, then the
  // service is shut down and its slot cleared, so each step still finds what it depends on.
  popup.Hide();
  Run(1);
  Modules::ModulesTestAccess::SetAudio(nullptr);
  ui.UnregisterWindow(&popup);
  ui.Deinitialize();
  Tarvello::Core::SetSlot("Tarvello.UI.IUIService", nullptr);
}

TEST_F(BuildingPresentationTest, DeactivatesABuildingItCannotShow) {
  struct Case {
    const char* id;
    int looks;
    const char* error;
  };
  // The first case has a record but three looks instead of four; the second has its looks but no
  // record.
  for (const Case& c :
       {Case{"sf.r1", 3, "Missing level representations for building sf.r1."},
        Case{"sf.nowhere", 4, "No building record for building presentation sf.nowhere."}}) {
    BuildingPresentation& building = Make(c.id, c.looks);
    // Make ends by activating the object, so an inactive one here was switched off by the
    // building.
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
  // A drag between press and release cancels the tap. The second press and release carry no drag
  // and count as a tap, so the cancellation does not outlast its own press.
  building.Button()->OnPointerDown(event);
  building.Button()->OnDrag(event);
  building.Button()->OnPointerUp(event);
  EXPECT_EQ(tutorialTaps, 0);
  building.Button()->OnPointerDown(event);
  building.Button()->OnPointerUp(event);
  EXPECT_EQ(tutorialTaps, 1);
  // Once detached, even a direct click no longer reaches the handler, and the count stays at 1.
  building.TutorialActionDeattach();
  building.Button()->OnButtonClick();
  EXPECT_EQ(tutorialTaps, 1);
}

TEST_F(BuildingPresentationTest, TheQueuePlaysUpgradesOneAfterAnotherAndLooksAgainAtTheEnd) {
  BuildingPresentation& first = Make("sf.r1");
  BuildingPresentation& second = Make("sf.r2");
  City::BuildingUpgradeAnimationQueue* queue = BuildingPresentation::UpgradeQueue();
  ASSERT_NE(queue, nullptr);
  // The level is unlocked before the animation is asked for, yet the building still looks locked
  // until the queue shows the new level.
  state->unlocked.insert("sf.r2+1");
  queue->ShowUpgradeAnimation(&second);
  EXPECT_TRUE(BuildingPresentation::IsBuildingUpgradeQueueRunning());
  EXPECT_FALSE(BuildingPresentation::IsBuildingUpgradeQueueContain("sf.r2"));  // animating only
  // Containing means waiting: sf.r1 counts as contained while sf.r2 plays, and stops counting once
  // its own turn has come.
  queue->ShowUpgradeAnimation(&first);  // joins the running sequence
  EXPECT_TRUE(BuildingPresentation::IsBuildingUpgradeQueueContain("sf.r1"));
  Run(1.05);
  EXPECT_FLOAT_EQ(Red(second), 1);  // one step in: the new level shows
  EXPECT_TRUE(BuildingPresentation::IsBuildingUpgradeQueueContain("sf.r1"));
  // With the 1.05 s before, about 4.25 s have passed, enough for both animations, so the queue is
  // idle and empty.
  Run(3.2);
  EXPECT_FALSE(BuildingPresentation::IsBuildingUpgradeQueueRunning());
  EXPECT_FALSE(BuildingPresentation::IsBuildingUpgradeQueueContain("sf.r1"));
}

}  // namespace
}  // namespace Simmerak::Testing
