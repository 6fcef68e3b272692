/*
 * Draws the progress bar of the current city: a fill and a count for the completed levels, and
 * markers for what further levels unlock. The CityInitialized event, or a call to Refresh, runs
 * RefreshPresentation, which looks up the city, lets each marker choose what it stands for and
 * then places it through PositionOf. The building markers share one search for the lowest
 * requirement, fed by either the restaurants or the landmarks. Overlaps are resolved last, because
 * that step shifts markers from the places they were just given. Positions depend on the bar width
 * that Initialize caches.
 */
#include "game/ui/city/UICityProgressController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/city/City.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"

namespace Simmerak::UI {

namespace {

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

::Engine::RectTransform* OwnRect(const ::Engine::Component& component) {
  return component.Object().GetComponent<::Engine::RectTransform>();
}

void MoveX(::Engine::RectTransform* rect, float offset) {
  if (!rect) return;
  glm::vec2 position = rect->AnchoredPosition();
  position.x += offset;
  rect->SetAnchoredPosition(position);
}

float X(::Engine::RectTransform* rect) { return rect ? rect->AnchoredPosition().x : 0.0f; }

}  // namespace

// Starts a new search. NoRequirement is the largest 32-bit value, so the first building that needs
// less is taken, and a result from the previous city cannot linger.
void UICityProgressBuildingUnlockControl::Reset() {
  ShouldBeActive = false;
  CurrentBuildingNextLevel = -1;
  CurrentBuildingNextLevelStarCount = NoRequirement;
}

// Keeps a running minimum. With requirements 12, 8 and 8, the first sets 12, the second replaces
// it with 8 and the third returns early, so among equal costs the building listed first stays. The
// target is the level after the current one: a building at level 0 gives 1.
void UICityProgressBuildingUnlockControl::Consider(std::int32_t currentLevel,
                                                   std::int32_t requiredForNext) {
  if (requiredForNext >= CurrentBuildingNextLevelStarCount) return;
  CurrentBuildingNextLevelStarCount = requiredForNext;
  CurrentBuildingNextLevel = currentLevel + 1;
  ShouldBeActive = true;
}

// The search has to run first, since everything after it reads the fields it fills in.
void UICityProgressBuildingUnlockControl::UpdateForCity(const Data::CityData& cityData) {
  UpdateNextBuildingToShowIndex(cityData);
  if (mainTransform) mainTransform->Object().SetActive(ShouldBeActive);
  if (starsLabel) starsLabel->SetText(std::to_string(CurrentBuildingNextLevelStarCount));
  // A next level of 1 means a new building and 2 or more a level-up. When the search found nothing
  // the level is still -1, which turns both labels off.
  SetActive(newLabel, CurrentBuildingNextLevel == 1);
  SetActive(levelUpLabel, CurrentBuildingNextLevel > 1);
}

// Passing false hides the marker, but passing true shows it only if the last search found a
// building.
void UICityProgressBuildingUnlockControl::SetActiveState(bool state) {
  if (mainTransform) mainTransform->Object().SetActive(state && ShouldBeActive);
}

bool UICityProgressBuildingUnlockControl::IsActive() const {
  return mainTransform && mainTransform->Object().ActiveSelf();
}

glm::vec2 UICityProgressBuildingUnlockControl::GetAnchoredPosition() const {
  return mainTransform ? mainTransform->AnchoredPosition() : glm::vec2{0, 0};
}

void UICityProgressBuildingUnlockControl::SetAnchoredPosition(glm::vec2 position) {
  if (mainTransform) mainTransform->SetAnchoredPosition(position);
}

void UICityProgressRestaurantUnlockControl::UpdateNextBuildingToShowIndex(
    const Data::CityData& cityData) {
  Reset();
  for (const auto& restaurant : cityData.RestaurantsData()) {
    // Unlocked restaurants are passed over, so their upgrades do not compete for this marker.
    if (!restaurant || restaurant->IsUnlocked()) continue;
    const std::int32_t level = restaurant->CurrentLevel();
    Consider(level, restaurant->ProgressPointsRequiredForLevel(level + 1));
  }
}

void UICityProgressLandmarkUnlockControl::UpdateNextBuildingToShowIndex(
    const Data::CityData& cityData) {
  Reset();
  for (const auto& landmark : cityData.LandmarksData())
    if (landmark) UpdateBySingleRestaurant(*landmark);
  // Set after the loop, when the lowest requirement is settled; a level of -1 hides both tooltips.
  SetActive(newTooltip, CurrentBuildingNextLevel == 1);
  SetActive(levelUpTooltip, CurrentBuildingNextLevel > 1);
}

void UICityProgressLandmarkUnlockControl::UpdateBySingleRestaurant(
    const Data::LandmarkData& landmark) {
  // At the maximum there is no next level whose requirement could be asked for.
  if (landmark.IsAtMaximumLevel()) return;
  const std::int32_t level = landmark.CurrentLevel();
  Consider(level, landmark.ProgressPointsRequiredForLevel(level + 1));
}

// Takes the first city, in configuration order, that names the given city as the one unlocking it.
// The result stays in the fields, which RefreshPresentation reads right afterwards to place the
// marker. With no configuration or no such city the required count is 0, and that hides the marker
// just as an already unlocked city does.
void UICityProgressCityUnlockControl::PresentForCity(const std::string& cityID) {
  CurrentCityID = cityID;
  CityToUnlockData = nullptr;
  Data::Configuration* configuration = Data::Configuration::Current();
  if (configuration)
    for (const std::string& id : configuration->Cities()->AllCitiesIds()) {
      auto city = configuration->Cities()->GetCityData(id);
      if (city && city->UnlockedByCity() == cityID) {
        CityToUnlockData = city;
        break;
      }
    }
  CityToUnlockCompletedLevelCount = CityToUnlockData ? CityToUnlockData->RequiredStars() : 0;
  IsUnlockedCityToUnlock = CityToUnlockData && CityToUnlockData->IsUnlocked();
  if (nextCityImage && CityToUnlockData)
    nextCityImage->sprite = GetCitySprite(CityToUnlockData->Id());
  const bool hidden = IsUnlockedCityToUnlock || CityToUnlockCompletedLevelCount < 1;
  if (mainTransform) mainTransform->Object().SetActive(!hidden);
  if (!hidden && nextCityStarCountLabel)
    nextCityStarCountLabel->SetText(std::to_string(CityToUnlockCompletedLevelCount));
}

bool UICityProgressCityUnlockControl::IsActive() const {
  return mainTransform && mainTransform->Object().ActiveSelf();
}

glm::vec2 UICityProgressCityUnlockControl::GetAnchoredPosition() const {
  return mainTransform ? mainTransform->AnchoredPosition() : glm::vec2{0, 0};
}

void UICityProgressCityUnlockControl::SetAnchoredPosition(glm::vec2 position) {
  if (mainTransform) mainTransform->SetAnchoredPosition(position);
}

::Engine::Sprite UICityProgressCityUnlockControl::GetCitySprite(const std::string& cityID) const {
  // The first matching row wins. A city without a row gets a default Sprite, which then replaces
  // the picture shown before.
  for (const auto& row : cityUnlockPresentationDataCollection)
    if (row.cityToUnlock == cityID) return row.cityToUnlockSprite;
  return {};
}

std::string UICityProgressCityUnlockControl::GetCityNameLocalizationKey(
    const std::string& cityID) const {
  for (const auto& row : cityUnlockPresentationDataCollection)
    if (row.cityToUnlock == cityID) return row.cityNameLocalizationKey;
  return {};
}

// The width is read here once, from this control's own rect, so a later resize goes unnoticed
// until the next Initialize. Restarting the lifetime before connecting keeps a repeated Initialize
// from leaving two subscriptions.
void UICityProgressController::Initialize() {
  if (auto* rect = OwnRect(*this)) CachedFillBarWidth = rect->SizeDelta().x;
  lifetime.Restart();
  if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay())
    gameplay->CityInitialized.Connect([this](const std::string&) { Refresh(); }, lifetime);
}

void UICityProgressController::Deinitialize() { lifetime.Restart(); }

float UICityProgressController::GetCurrentCityStarProgressRatio() const {
  if (!CurrentCityData) return 0;
  const std::int32_t all = CurrentCityData->GetLevelCount();
  // A city without levels has no progress to show.
  return all > 0 ? static_cast<float>(CurrentCityData->GetCompletedLevelCount()) /
                       static_cast<float>(all)
                 : 0.0f;
}

// Maps a level count linearly onto the bar, from barelyVisibleFillWidth at zero to the full cached
// width at all levels. With a minimum of 20, a width of 420 and 100 levels, 25 levels give 20 +
// 0.25 * 400 = 120. The result is not clamped, so a count above the city's total lands beyond the
// end.
float UICityProgressController::PositionOf(std::int32_t progress) const {
  const std::int32_t all = CurrentCityData ? CurrentCityData->GetLevelCount() : 0;
  const float ratio = all > 0 ? static_cast<float>(progress) / static_cast<float>(all) : 0.0f;
  return barelyVisibleFillWidth + ratio * (CachedFillBarWidth - barelyVisibleFillWidth);
}

void UICityProgressController::RefreshPresentation() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  City::City* city = gameplay ? gameplay->CurrentCity() : nullptr;
  Data::Configuration* configuration = Data::Configuration::Current();
  CurrentCityData =
      city && configuration ? configuration->Cities()->GetCityData(city->Id()) : nullptr;
  // With no current city the bar keeps what it last showed.
  if (!CurrentCityData) return;
  const std::int32_t completed = CurrentCityData->GetCompletedLevelCount();
  // The format is a field rather than a literal, so fmt checks it only when this runs. Argument 0
  // is the completed count and argument 1 the total.
  if (currentCityStarCountLabel)
    currentCityStarCountLabel->SetText(fmt::format(fmt::runtime(currentCityStarCountFormat),
                                                   completed, CurrentCityData->GetLevelCount()));
  if (cityUnlockControl) {
    cityUnlockControl->PresentForCity(CurrentCityData->Id());
    // The same condition under which PresentForCity shows the marker, so a hidden one is not
    // moved.
    if (!cityUnlockControl->IsUnlockedCityToUnlock &&
        cityUnlockControl->CityToUnlockCompletedLevelCount > 0) {
      glm::vec2 position = cityUnlockControl->GetAnchoredPosition();
      position.x = PositionOf(cityUnlockControl->CityToUnlockCompletedLevelCount);
      cityUnlockControl->SetAnchoredPosition(position);
    }
  }
  for (UICityProgressBuildingUnlockControl* marker :
       {restaurantProgressControl.Get(), landmarkProgressControl.Get()}) {
    if (!marker) continue;
    marker->UpdateForCity(*CurrentCityData);
    if (marker->ShouldBeActive) {
      // The x is assigned outright, which discards any shift FixIconsOverlapping made on an
      // earlier refresh; the y is kept.
      glm::vec2 position = marker->GetAnchoredPosition();
      position.x = PositionOf(marker->CurrentBuildingNextLevelStarCount);
      marker->SetAnchoredPosition(position);
    }
  }
  for (UICityProgressBuildingUnlockControl* marker :
       {restaurantProgressControl.Get(), landmarkProgressControl.Get()})
    if (marker) marker->SetActiveState(true);
  if (cityProgressFill) {
    glm::vec2 size = cityProgressFill->SizeDelta();
    // The fill uses the same mapping as the markers, and with nothing completed it is still
    // barelyVisibleFillWidth wide.
    size.x = PositionOf(completed);
    cityProgressFill->SetSizeDelta(size);
  }
  FixIconsOverlapping();
}

// Spreads the building markers apart, then pushes them left of the city marker, which itself stays
// put. With width 60, buildings at 100 and 130 and the city at 160, the pair first moves to 85 and
// 145. The right one is then 15 from the city and moves 45 left to 100, and the left one follows
// from 85 to 40, leaving 40, 100 and 160.
void UICityProgressController::FixIconsOverlapping() {
  std::vector<::Engine::RectTransform*> markers;
  for (UICityProgressBuildingUnlockControl* marker :
       {restaurantProgressControl.Get(), landmarkProgressControl.Get()})
    if (marker && marker->IsActive())
      if (auto* rect = OwnRect(*marker)) markers.push_back(rect);
  const bool cityShown = cityUnlockControl && cityUnlockControl->IsActive();
  if (markers.empty()) return;
  // One marker's width stands for all of them, so the spacing assumes markers of equal size.
  const float width = markers.front()->SizeDelta().x;
  if (markers.size() == 2) {
    // The steps below rely on the left marker being first. The stable sort keeps the restaurant on
    // the left when both stand at the same x.
    std::stable_sort(markers.begin(), markers.end(), [](auto* a, auto* b) { return X(a) < X(b); });
    const float distance = std::abs(X(markers[1]) - X(markers[0]));
    if (width > distance) {
      MoveX(markers[0], -(width - distance) / 2);
      MoveX(markers[1], (width - distance) / 2);
    }
  }
  if (!cityShown) return;
  ::Engine::RectTransform* city = OwnRect(*cityUnlockControl);
  const float toCity = std::abs(X(city) - X(markers.back()));
  if (width > toCity) MoveX(markers.back(), -(width - toCity));
  // Moving the right marker may have brought it back onto the left one, so their distance is
  // measured again.
  if (markers.size() == 2) {
    const float between = std::abs(X(markers[1]) - X(markers[0]));
    if (width > between) MoveX(markers[0], -(width - between));
  }
}

}  // namespace Simmerak::UI
