/*
 * Tests the city screens' arithmetic and the components that draw it. The plain functions for
 * missing levels and lit stars are checked by tables, while the fixtures build labels, images and
 * markers in a scene and read back what is shown. The counter and the card take their numbers from
 * a fake content state that stands in for the installed one, so a test first completes levels
 * there and then refreshes the component. The marker tests need no save and work on positions
 * alone.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/support/EngineFixture.h"
#include "game/config/ConfigFixture.h"
#include "game/config/ContentState.h"
#include "game/save/ProgressSections.h"
#include "game/ui/city/UIBuildingPopups.h"
#include "game/ui/city/UICityCompletedLevelsValueIndicator.h"
#include "game/ui/city/UICityProgressController.h"
#include "game/ui/city/UICitySelectionPanel.h"

namespace Simmerak::UI {
namespace {

TEST(CityPanels, MissingLevelsNeverReadBelowZero) {
  struct Case {
    int required, completed, missing;
  };
  // The result is required minus completed, held at zero: 10 and 4 leave 6, while 10 and 14 would
  // give -4 and must read 0.
  for (const Case& c : {Case{10, 4, 6}, Case{10, 10, 0}, Case{10, 14, 0}, Case{0, 0, 0}})
    EXPECT_EQ(MissingCompletedLevels(c.required, c.completed), c.missing)
        << c.required << " " << c.completed;
}

/// San Francisco with two restaurants of five levels each, and Naples locked after it.
class CityLevels : public Testing::GameTest {
 protected:
  CityLevels() {
    LoadConfiguration(R"({"CitiesConfig": {"citiesData": [{"id": "sf", "sceneName": "City_sf"},
        {"id": "nap", "unlockedByCity": "sf", "sceneName": "City_nap"}]},
      "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
        "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}, {"id": "sf.r2"}]}})");
    StartSave();
    // Install hands back the state it replaces. The destructor puts that one back, so the fake
    // does not stay installed for later tests.
    previous = Data::ContentState::Install(content);
    content->unlocked = {"sf"};
  }
  ~CityLevels() override { Data::ContentState::Install(previous); }

  /// Completes the first `count` levels of a restaurant, every stage.
  void CompleteLevels(const std::string& restaurant, int count) {
    // Levels and stages count from 0. Each call starts again at level 0, so a second call for the
    // same restaurant repeats the levels already done.
    for (int level = 0; level < count; ++level)
      for (int stage = 0; stage < 3; ++stage) content->Complete(restaurant, level, stage);
  }
  ::Engine::Label& MakeLabel(const std::string& name) {
    return scene.CreateUiObject(name).AddComponent<::Engine::Label>();
  }

  // Initialized before the constructor body runs, although declared below it, so Install receives
  // a ready object.
  std::shared_ptr<Testing::FakeContentState> content =
      std::make_shared<Testing::FakeContentState>();
  std::shared_ptr<Data::IContentState> previous;
};

TEST_F(CityLevels, TheCompletedLevelsCounterShowsTheCountAloneOrWithTheTotalAndFollowsWins) {
  auto& alone = scene.CreateUiObject("Alone").AddComponent<UICityCompletedLevelsValueIndicator>();
  alone.cityLevelsValueLabel = &MakeLabel("AloneValue");
  auto& total = scene.CreateUiObject("Total").AddComponent<UICityCompletedLevelsValueIndicator>();
  total.cityLevelsValueLabel = &MakeLabel("TotalValue");
  total.includeAllLevelsValue = true;
  // The dash is a text the counter does not produce here, so a label left alone can be told from
  // one that was written.
  for (auto* indicator : {&alone, &total}) {
    indicator->Initialize();
    indicator->cityLevelsValueLabel->SetText("-");
  }
  // No city set yet: nothing to count, the label stays.
  alone.Refresh();
  EXPECT_EQ(alone.cityLevelsValueLabel->Text(), "-");

  CompleteLevels("sf.r1", 3);
  CompleteLevels("sf.r2", 4);
  alone.SetCity("sf");
  total.SetCity("sf");
  EXPECT_EQ(alone.cityLevelsValueLabel->Text(), "7");
  EXPECT_EQ(total.cityLevelsValueLabel->Text(), "7/10");

  // A won stage anywhere counts again; a deinitialized counter no longer follows.
  content->Complete("sf.r1", 3, 0);
  // Level index 3 is the fourth of sf.r1, and its first stage alone raises the count from 7 to 8.
  // Completing it in the fake only changes the data; the event raised on the save is what makes a
  // listening counter read it again. The deinitialized one keeps its old 7/10.
  total.Deinitialize();
  dataModule->save->Restaurants().LevelCompleted.Raise("sf.r1", 3, 0);
  EXPECT_EQ(alone.cityLevelsValueLabel->Text(), "8");
  EXPECT_EQ(total.cityLevelsValueLabel->Text(), "7/10");

  // The first placeholder takes the completed count and the second the total. Naples has no
  // restaurants in this configuration, so both are 0. SetCity still redraws after Deinitialize.
  total.includingAllLevelsValueLabelFormat = "{0} of {1}";
  total.SetCity("nap");
  EXPECT_EQ(total.cityLevelsValueLabel->Text(), "0 of 0");
}

TEST(CityCard, LightsWholeStarsInProportionWithinTheRow) {
  struct Case {
    int stars;
    float ratio;
    int lit;
  };
  // The product of stars and ratio is cut down to a whole number and kept between 0 and the row's
  // length: 5 * 0.39 = 1.95 lights 1, 3 * 0.999 = 2.997 lights 2, 4 * 1.5 = 6 is held at 4, and a
  // negative ratio lights none.
  for (auto [stars, ratio, lit] :
       {Case{5, 0.39f, 1}, Case{5, 1, 5}, Case{5, 0, 0}, Case{3, 0.999f, 2}, Case{0, 1, 0},
        Case{4, 1.5f, 4}, Case{4, -0.5f, 0}})
    EXPECT_EQ(LitProgressStars(stars, ratio), lit) << stars << " " << ratio;
}

TEST_F(CityLevels, ACityCardLightsItsStarsAndItsTrophyByTheCompletedLevels) {
  auto& card = scene.CreateUiObject("Card").AddComponent<UICitySelectionControl>();
  card.cityId = "sf";
  ::Engine::Sprite lit, unlit;
  lit.name = "star";
  unlit.name = "star-empty";
  // Every call makes an image object of its own, so the five stars and the trophy can change
  // separately although they share the two sprites.
  auto control = [&](const std::string& name) {
    UIActiveImageControl image;
    image.targetImage = &scene.CreateUiObject(name).AddComponent<::Engine::Image>();
    image.activeSprite = lit;
    image.inactiveSprite = unlit;
    return image;
  };
  for (int i = 0; i < 5; ++i) card.cityProgressStarsControl.push_back(control("Star"));
  card.trophyImage = control("Trophy");
  // Counts by the sprite each image currently holds, so it sees what the card drew rather than
  // what it calculated.
  auto litStars = [&] {
    int count = 0;
    for (const auto& star : card.CityProgressStarsControl())
      count += star.targetImage->sprite.name == "star" ? 1 : 0;
    return count;
  };

  // 5 stars * 4/10 is exactly 2. Later 5 * 9/10 = 4.5 still lights 4, and the trophy stays dark
  // until all ten levels are done.
  CompleteLevels("sf.r1", 4);
  card.UpdatePresentation();
  EXPECT_EQ(litStars(), 2);  // 4 of 10
  EXPECT_EQ(card.trophyImage.targetImage->sprite.name, "star-empty");
  CompleteLevels("sf.r2", 5);
  card.UpdatePresentation();
  EXPECT_EQ(litStars(), 4);  // 9 of 10: a star is whole or dark
  CompleteLevels("sf.r1", 5);
  card.UpdatePresentation();
  EXPECT_EQ(litStars(), 5);
  EXPECT_EQ(card.trophyImage.targetImage->sprite.name, "star");

  // A city without levels lights nothing rather than dividing by nothing.
  card.cityId = "nap";
  // All five stars are lit at this point, so the zero below also shows that the update turns stars
  // off again.
  content->unlocked.insert("nap");
  card.UpdatePresentation();
  EXPECT_EQ(litStars(), 0);
}

/// The progress bar's markers on a bar 500 wide, each marker 60 wide.
class ProgressMarkers : public Tarvello::Testing::EngineFixture {
 protected:
  // Builds an object carrying the wanted control, with its rectangle assigned as mainTransform.
  // The height of 7 is there to show that moving a marker sideways leaves its vertical place
  // alone.
  template <typename T>
  T& Marker(const std::string& name, float x, bool active = true) {
    ::Engine::GameObject& object = scene.CreateUiObject(name);
    auto& rect = *object.GetComponent<::Engine::RectTransform>();
    rect.SetSizeDelta({60, 60});
    rect.SetAnchoredPosition({x, 7});
    T& marker = object.AddComponent<T>();
    marker.mainTransform = &rect;
    object.SetActive(active);
    return marker;
  }
  // Reads the position from the object's own rectangle, so one helper serves all three marker
  // types.
  float X(const ::Engine::Component& marker) {
    return marker.Object().GetComponent<::Engine::RectTransform>()->AnchoredPosition().x;
  }

  // The scene belongs to the base class and exists before this member is initialized.
  UICityProgressController& bar =
      scene.CreateUiObject("Bar").AddComponent<UICityProgressController>();
};

TEST_F(ProgressMarkers, OverlappingBuildingMarkersMoveApartAndClearOfTheCityMarker) {
  auto& restaurant = Marker<UICityProgressRestaurantUnlockControl>("Restaurant", 200);
  auto& landmark = Marker<UICityProgressLandmarkUnlockControl>("Landmark", 200);
  bar.restaurantProgressControl = &restaurant;
  bar.landmarkProgressControl = &landmark;
  // Both markers stand at 200 and are 60 wide. Moving each by 30 puts them at 170 and 230, one
  // full width apart, so they touch without overlapping.
  bar.FixIconsOverlapping();
  // Equal places: half a marker to each side, the restaurant first.
  EXPECT_FLOAT_EQ(X(restaurant), 170);
  EXPECT_FLOAT_EQ(X(landmark), 230);

  // A city marker 20 right of the landmark: the landmark goes fully to its left, and the
  // restaurant further left of the landmark.
  auto& city = Marker<UICityProgressCityUnlockControl>("City", 250);
  // The markers keep their places from the first pass, so the landmark now starts at 230. The city
  // marker stays at 250, the landmark goes to 250 - 60 = 190 and the restaurant to 190 - 60 = 130.
  bar.cityUnlockControl = &city;
  bar.FixIconsOverlapping();
  EXPECT_FLOAT_EQ(X(landmark), 190);
  EXPECT_FLOAT_EQ(X(restaurant), 130);
  EXPECT_FLOAT_EQ(X(city), 250);
  EXPECT_FLOAT_EQ(restaurant.GetAnchoredPosition().y, 7);
}

TEST_F(ProgressMarkers, HiddenMarkersAreNotMovedAndACityWithoutLevelsStaysAtTheStart) {
  auto& restaurant = Marker<UICityProgressRestaurantUnlockControl>("Restaurant", 200, false);
  // Only 10 away from the restaurant marker, which would overlap if that one were active.
  auto& landmark = Marker<UICityProgressLandmarkUnlockControl>("Landmark", 210);
  bar.restaurantProgressControl = &restaurant;
  bar.landmarkProgressControl = &landmark;
  bar.FixIconsOverlapping();
  EXPECT_FLOAT_EQ(X(restaurant), 200);
  EXPECT_FLOAT_EQ(X(landmark), 210);

  // With no city the position falls back to this minimum width, not to 0, whatever level is asked
  // for.
  bar.barelyVisibleFillWidth = 40;
  bar.CachedFillBarWidth = 500;
  EXPECT_FLOAT_EQ(bar.PositionOf(5), 40);  // no city: no levels to divide by
  EXPECT_FLOAT_EQ(bar.GetCurrentCityStarProgressRatio(), 0);
}

}  // namespace
}  // namespace Simmerak::UI
