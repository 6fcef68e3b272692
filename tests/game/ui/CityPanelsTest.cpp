#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/support/EngineFixture.h"
#include "game/ui/city/UIBuildingPopups.h"
#include "game/ui/city/UICityProgressController.h"

namespace Simmerak::UI {
namespace {

TEST(CityPanels, MissingLevelsNeverReadBelowZero) {
  struct Case {
    int required, completed, missing;
  };
  for (const Case& c : {Case{10, 4, 6}, Case{10, 10, 0}, Case{10, 14, 0}, Case{0, 0, 0}})
    EXPECT_EQ(MissingCompletedLevels(c.required, c.completed), c.missing)
        << c.required << " " << c.completed;
}

/// The progress bar's markers on a bar 500 wide, each marker 60 wide.
class ProgressMarkers : public Tarvello::Testing::EngineFixture {
 protected:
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
  float X(const ::Engine::Component& marker) {
    return marker.Object().GetComponent<::Engine::RectTransform>()->AnchoredPosition().x;
  }

  UICityProgressController& bar =
      scene.CreateUiObject("Bar").AddComponent<UICityProgressController>();
};

TEST_F(ProgressMarkers, OverlappingBuildingMarkersMoveApartAndClearOfTheCityMarker) {
  auto& restaurant = Marker<UICityProgressRestaurantUnlockControl>("Restaurant", 200);
  auto& landmark = Marker<UICityProgressLandmarkUnlockControl>("Landmark", 200);
  bar.restaurantProgressControl = &restaurant;
  bar.landmarkProgressControl = &landmark;
  bar.FixIconsOverlapping();
  // Equal places: half a marker to each side, the restaurant first.
  EXPECT_FLOAT_EQ(X(restaurant), 170);
  EXPECT_FLOAT_EQ(X(landmark), 230);

  // A city marker 20 right of the landmark: the landmark goes fully to its left, and the
  // restaurant further left of the landmark.
  auto& city = Marker<UICityProgressCityUnlockControl>("City", 250);
  bar.cityUnlockControl = &city;
  bar.FixIconsOverlapping();
  EXPECT_FLOAT_EQ(X(landmark), 190);
  EXPECT_FLOAT_EQ(X(restaurant), 130);
  EXPECT_FLOAT_EQ(X(city), 250);
  EXPECT_FLOAT_EQ(restaurant.GetAnchoredPosition().y, 7);
}

TEST_F(ProgressMarkers, HiddenMarkersAreNotMovedAndACityWithoutLevelsStaysAtTheStart) {
  auto& restaurant = Marker<UICityProgressRestaurantUnlockControl>("Restaurant", 200, false);
  auto& landmark = Marker<UICityProgressLandmarkUnlockControl>("Landmark", 210);
  bar.restaurantProgressControl = &restaurant;
  bar.landmarkProgressControl = &landmark;
  bar.FixIconsOverlapping();
  EXPECT_FLOAT_EQ(X(restaurant), 200);
  EXPECT_FLOAT_EQ(X(landmark), 210);

  bar.barelyVisibleFillWidth = 40;
  bar.CachedFillBarWidth = 500;
  EXPECT_FLOAT_EQ(bar.PositionOf(5), 40);  // no city: no levels to divide by
  EXPECT_FLOAT_EQ(bar.GetCurrentCityStarProgressRatio(), 0);
}

}  // namespace
}  // namespace Simmerak::UI
