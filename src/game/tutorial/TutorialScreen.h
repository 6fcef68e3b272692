#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace Base {
class Lifetime;
class Random;
}  // namespace Base

namespace Simmerak::Tutorial {

/// The controls and screen objects that the scripts point at or listen to. `Named` is a scene
/// object found by its name (or the end of its path) in the loaded scenes; the others are the
/// fields of the game's windows that the scripts use.
enum class UiObject {
  Named,
  KitchenFailIcon,  // argument: the fail condition's number
  KitchenTimer,
  KitchenTopBarBottom,
  KitchenPauseButton,
  KitchenComboMeter,
  PauseBoosterStrip,
  CityLivesLabel,
  CityRefillLabel,
  CityStarLabel,
  CityProgressBar,
  CityShopButton,
  LevelWindowUpgradesButton,
  LevelWindowPlayButton,
  LevelListSelection,  // the level list element selected last
  CongratsOkButton,
  UpgradePopupBuyButton,
  KeyedUpgradesCloseButton,  // "CloseButton" of the upgrades window under its key
  KitchenGoal,               // the top bar's goal bar
  KitchenTimerDigits,        // the label of the top bar's time or guests left
};

struct UiRef {
  UiObject object = UiObject::Named;
  std::string name;
  int argument = 0;

  static UiRef Named(std::string name) { return {UiObject::Named, std::move(name), 0}; }
};

/// Which point of a control: its position, the centre of its rectangle (a button's centre),
/// or the middle of its lower edge.
enum class PointKind { Position, Centre, LowerEdgeMiddle };

/// Windows whose showing a script waits for.
enum class TutorialWindow {
  PauseWindow,
  ShopPanel,
  CityUnlocked,
  RestaurantPresentation,
  UpgradesOfFirstRestaurant,
  UpgradePopup,
  CitySelection,
};

/// Which point of a map building.
enum class BuildingPoint {
  Position,
  /// 0.7 world units above its position.
  Above,
  /// The centre of its box collider, else its position.
  ColliderCentre,
  /// The centre of its box collider, else the position of its button.
  ColliderCentreOrButton,
};

/// What the city triggers read when the city state is entered.
struct CityFacts {
  std::string unlockedCityToShow;
  std::string currentCityId;
  std::vector<std::string> buildingUpgradeQueue;
  /// Level indices 1, 4 and 6 of the first restaurant.
  bool firstRestaurantLevel1Unlocked = false;
  bool firstRestaurantLevel4Unlocked = false;
  bool firstRestaurantLevel6Unlocked = false;
  int firstCityCompletedLevelCount = 0;
  bool festivalRequirementMet = false;
  std::string activeFestivalId;
};

/// The first stage of a level group that is not completed.
struct GrindStage {
  std::string restaurantId;
  int levelIndex = 0;
  bool noCanceledOrders = false;
};

/// What the grind tutorial's level choice reads of the restaurants.
struct GrindFacts {
  std::string currentCityId;
  /// Empty when no restaurant is unlocked.
  std::string latestRestaurantId;
  int latestCompletedLevelCount = 0;
  /// Per level group key of the latest restaurant, from 0: its last incomplete stage, if any.
  /// Keys past the end count as absent groups.
  std::vector<std::optional<GrindStage>> latestGroups;
  /// The same for every level group of the first restaurant; empty when it does not exist.
  std::vector<std::optional<GrindStage>> firstRestaurantGroups;
};

/// The city screens, windows and map as the scripts see them. Every lookup answers "missing"
/// (none, false) rather than failing, so the script can end itself cleanly.
class ITutorialScreen {
 public:
  virtual ~ITutorialScreen() = default;

  virtual CityFacts Facts() const = 0;
  virtual GrindFacts Grind() const = 0;
  virtual std::string Localize(const std::string& key) const = 0;

  /// Screen pixels (y up), by the camera that draws the object.
  virtual std::optional<glm::vec2> ScreenPoint(const UiRef& target, PointKind kind) = 0;
  /// The lowest and highest corner of the target's rectangle, in the same pixels; none when it
  /// is not shown or the screen cannot tell.
  virtual std::optional<std::pair<glm::vec2, glm::vec2>> ScreenBox(const UiRef&) {
    return std::nullopt;
  }
  /// The screen's width and height in the same pixels; none when the screen cannot tell.
  virtual std::optional<glm::vec2> ScreenPixels() const { return std::nullopt; }
  /// Adds a click listener to the target's button for as long as `lifetime` runs.
  virtual bool ListenToClick(const UiRef& target, std::function<void()> action,
                             const Base::Lifetime& lifetime) = 0;
  virtual bool SetActive(const UiRef& target, bool active) = 0;
  virtual bool ListenToShown(TutorialWindow window, std::function<void()> action,
                             const Base::Lifetime& lifetime) = 0;
  virtual bool ListenToHidden(TutorialWindow window, std::function<void()> action,
                              const Base::Lifetime& lifetime) = 0;

  // The shop.
  virtual bool ShowShopBoosts() = 0;
  /// Redraws the shop's booster entry on the named scene object.
  virtual bool RefreshShopBooster(const std::string& name) = 0;
  virtual bool GrantConsumable(const std::string& itemId, int count) = 0;
  /// Whether the advert of the watch control on the named object is locked; none when there is
  /// no such control.
  virtual std::optional<bool> IsVideoAdLocked(const std::string& name) = 0;
  /// The upgrade entry on the named object; `onSelected` runs when it is selected.
  virtual bool ListenToUpgradeSelected(const std::string& name, std::function<void()> onSelected,
                                       const Base::Lifetime& lifetime) = 0;

  // The restaurant level window.
  /// Presents the restaurant in the level window; false without the window or the restaurant.
  virtual bool PresentRestaurant(const std::string& restaurantId) = 0;
  /// Runs `onVisible` once the level window is visible: at once when it is, otherwise after it
  /// has been shown. False without the window.
  virtual bool ShowRestaurantWindow(std::function<void()> onVisible) = 0;
  /// Selects level `index` in the level window's list; its element becomes
  /// `UiObject::LevelListSelection`.
  virtual bool SelectLevel(int index) = 0;
  virtual bool SnapLevelsList() = 0;
  virtual void HideUpgradesPanels() = 0;

  // The city selection.
  /// Disables the scroll view of the city selection and moves its content so that the target
  /// stands at world x 0.
  virtual bool CentreInCitySelection(const UiRef& target) = 0;
  virtual void EnableCitySelectionScroll() = 0;

  // The map.
  virtual bool SetMapDrag(bool enabled) = 0;
  /// The id of a map building the city reported, for the lookups below.
  virtual bool HasBuilding(const std::string& buildingId, bool activeOnly) const = 0;
  /// Whether a tap on the building reaches it: it is built and has its button.
  virtual bool BuildingTakesTaps(const std::string& buildingId) const = 0;
  /// Hides the windows open over the map, whose presence makes the map's buttons ignore taps.
  virtual void CloseWindowsOverMap() = 0;
  virtual std::optional<glm::vec2> BuildingScreenPoint(const std::string& buildingId,
                                                       BuildingPoint point) = 0;
  virtual bool AttachBuildingAction(const std::string& buildingId,
                                    std::function<void()> action) = 0;
  virtual void DetachBuildingAction(const std::string& buildingId) = 0;
  virtual void MoveCameraTo(const std::string& buildingId) = 0;
};

}  // namespace Simmerak::Tutorial

namespace Simmerak::Tutorial {

/// The game's own screens: the window service, the loaded scenes and the configuration.
std::unique_ptr<ITutorialScreen> MakeGameTutorialScreen();

}  // namespace Simmerak::Tutorial
