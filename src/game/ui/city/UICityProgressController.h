#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace Engine
namespace Simmerak::Data {
class CityData;
class LandmarkData;
}  // namespace Simmerak::Data

namespace Simmerak::UI {

/// A marker on the city progress bar for the cheapest next building level: where it stands,
/// the completed levels it needs, and whether it is a new building or a level-up.
class UICityProgressBuildingUnlockControl : public ::Engine::Component {
 public:
  static constexpr std::int32_t NoRequirement = 2147483647;

  Base::Handle<::Engine::RectTransform> mainTransform;
  Base::Handle<::Engine::GameObject> newLabel;
  Base::Handle<::Engine::GameObject> levelUpLabel;
  Base::Handle<::Engine::Label> starsLabel;
  bool ShouldBeActive = false;
  std::int32_t CurrentBuildingNextLevel = -1;
  std::int32_t CurrentBuildingNextLevelStarCount = NoRequirement;

  virtual void UpdateNextBuildingToShowIndex(const Data::CityData& /*cityData*/) {}
  void UpdateForCity(const Data::CityData& cityData);
  void SetActiveState(bool state);
  bool IsActive() const;
  glm::vec2 GetAnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);

 protected:
  void Reset();
  /// Takes the building's next level when it costs strictly less than the one taken so far.
  void Consider(std::int32_t currentLevel, std::int32_t requiredForNext);
};

/// The marker of the cheapest restaurant still to be built.
class UICityProgressRestaurantUnlockControl : public UICityProgressBuildingUnlockControl {
 public:
  void UpdateNextBuildingToShowIndex(const Data::CityData& cityData) override;
};

/// The marker of the cheapest next landmark level, with its tooltips.
class UICityProgressLandmarkUnlockControl : public UICityProgressBuildingUnlockControl {
 public:
  Base::Handle<::Engine::GameObject> newTooltip;
  Base::Handle<::Engine::GameObject> levelUpTooltip;

  void UpdateNextBuildingToShowIndex(const Data::CityData& cityData) override;
  void UpdateBySingleRestaurant(const Data::LandmarkData& landmark);
};

/// A city's picture and name key for the next-city marker.
struct CityUnlockPresentationData {
  std::string cityToUnlock;
  std::string cityNameLocalizationKey;
  ::Engine::Sprite cityToUnlockSprite;
};

/// The marker of the city that the current city unlocks.
class UICityProgressCityUnlockControl : public ::Engine::Component {
 public:
  std::string unlockCityTooltipFormat = "{0} {1}";
  std::string unlockCityTooltipBaseLocalizationKey = "UIUnlock";
  Base::Handle<::Engine::RectTransform> mainTransform;
  Base::Handle<::Engine::Image> nextCityImage;
  Base::Handle<::Engine::Label> nextCityStarCountLabel;
  std::vector<CityUnlockPresentationData> cityUnlockPresentationDataCollection;
  std::string CurrentCityID;
  std::shared_ptr<Data::CityData> CityToUnlockData;
  std::int32_t CityToUnlockCompletedLevelCount = 0;
  bool IsUnlockedCityToUnlock = false;

  void PresentForCity(const std::string& cityID);
  bool IsActive() const;
  glm::vec2 GetAnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  ::Engine::Sprite GetCitySprite(const std::string& cityID) const;
  std::string GetCityNameLocalizationKey(const std::string& cityID) const;
};

/// The city progress bar of the city HUD: completed levels of the current city out of all its
/// levels, with markers where the next restaurant, landmark level and city unlock.
class UICityProgressController : public UIPanelChild {
 public:
  float barelyVisibleFillWidth = 0;
  std::string currentCityStarCountFormat = "{0}\n{1}";
  Base::Handle<::Engine::RectTransform> cityProgressFill;
  Base::Handle<::Engine::Label> currentCityStarCountLabel;
  Base::Handle<UICityProgressBuildingUnlockControl> restaurantProgressControl;
  Base::Handle<UICityProgressBuildingUnlockControl> landmarkProgressControl;
  Base::Handle<UICityProgressCityUnlockControl> cityUnlockControl;
  Base::Handle<::Engine::RectTransform> progressBarTransform;
  std::shared_ptr<Data::CityData> CurrentCityData;
  float CachedFillBarWidth = 0;

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override { RefreshPresentation(); }
  void RefreshPresentation();
  float GetCurrentCityStarProgressRatio() const;
  /// The bar position of `progress` completed levels.
  float PositionOf(std::int32_t progress) const;
  void FixIconsOverlapping();

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
