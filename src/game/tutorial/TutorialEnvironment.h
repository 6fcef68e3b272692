#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/Lifetime.h"
#include "engine/render/Rect.h"
#include "game/tutorial/GuestRing.h"

namespace Simmerak::Data {
enum class TutorialType : std::int32_t;
struct TutorialData;
}  // namespace Simmerak::Data

namespace Simmerak::Gameplay::Restaurants {
class IDishProcessor;
class Customer;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Tutorial {

class ITutorialScreen;

/// A dish as a tutorial step names it: layers of full component ids, in order.
struct DishDefinition {
  std::vector<std::vector<std::string>> layers;
  bool operator==(const DishDefinition&) const = default;
};

/// What the level triggers read of the level being initialized.
/// The guest a ring points out, the other guests waiting, and what the ring keeps off (the top
/// bar's counters, the pause button, the dressing on the counter), on a screen of this size.
struct GuestRingSights {
  GuestSight guest;
  std::vector<GuestSight> others;
  std::vector<Engine::Rect> keepOff;
  Engine::Rect screen;
};

struct LevelFacts {
  std::string restaurantId;
  std::string cityId;
  int levelIndex = 0;
  int stageIndex = 0;
  bool useTimeLimit = false;
  bool dontBurn = false;
  bool dontBin = false;
  bool noCanceledOrders = false;
  bool collectLikes = false;
  /// The festival the level belongs to; empty outside festivals.
  std::string festivalId;
  int foodFestivalFailCoinsGoal = 0;
  /// (special customer id, landmark level) of the current city's landmarks, in order.
  std::vector<std::pair<std::string, int>> landmarkCustomers;
};

enum class ShowHand { None = 0, Left = 1, Right = 2, Calculated = 3 };

/// What the scripts draw with: the tutorial overlay window.
class ITutorialOverlay {
 public:
  virtual ~ITutorialOverlay() = default;
  virtual void ShowNoHole(glm::vec2 popupPosition, const std::string& localKey, bool showFade,
                          bool hand, bool touchBlockEnable) = 0;
  /// Hole positions in screen pixels.
  virtual void Show(glm::vec2 popupPosition, const std::string& localKey, bool showFade,
                    glm::vec3 hole1PositionScreen, float hole1Size, float hole1Ratio,
                    ShowHand showHand, bool secondHole, glm::vec3 hole2PositionScreen,
                    float hole2Size, float hole2Ratio) = 0;
  virtual void HideOverlay() = 0;
  /// The overlay's labelled button; inactive it has no listener.
  virtual void SetButton(bool active, const std::string& label, std::function<void()> action) = 0;
  /// The size and ratio of a drawn-only ring whose bright line has these half-axes in screen
  /// pixels; none when the overlay cannot tell.
  virtual std::optional<std::pair<float, float>> RingSizeFor(glm::vec2) const {
    return std::nullopt;
  }
  /// The half-axes in screen pixels of the bright line of a drawn-only ring of this size and
  /// ratio; none when the overlay cannot tell.
  virtual std::optional<glm::vec2> RingHalfAxes(float, float) const { return std::nullopt; }
  /// Whether the drawn-only ring of the shows that follow is already fitted to the screen (see
  /// `FitRingRound`), so that it is drawn as given rather than moved and flattened on it.
  virtual void SetSecondRingFitted(bool) {}
  /// The radius in screen pixels of the corners of a rounded drawn-only ring's bright line; none
  /// when the overlay draws no rounded ring.
  virtual std::optional<float> RoundedRingCorner() const { return std::nullopt; }
  /// Whether the fitted drawn-only ring of the shows that follow is a rounded rectangle (see
  /// `RingMark`) rather than an ellipse: its size is then its picture's.
  virtual void SetSecondRingRounded(bool) {}
};

/// The running level as the scripts see it.
class ITutorialKitchen {
 public:
  virtual ~ITutorialKitchen() = default;
  virtual std::string RestaurantId() const = 0;
  virtual LevelFacts Facts() const = 0;
  virtual bool CustomerSpawnerReady() const = 0;
  virtual std::vector<std::string> ActiveProcessorIds() const = 0;
  virtual void PauseGame() = 0;
  virtual void UnpauseGame() = 0;
  virtual void RaiseInputLock() = 0;
  virtual void ReleaseInputLock() = 0;
  virtual void AddCustomerToStack(const std::vector<DishDefinition>& order) = 0;
  virtual void ForceCustomerSpawn() = 0;
  /// Calls `handler` when the running level ends, won or lost, until `owner` ends.
  virtual void ListenToLevelEnd(std::function<void()> handler, const Base::Lifetime& owner) = 0;
  /// Calls `handler` whenever a guest starts to wait and opens her order bubble, until `owner`
  /// ends.
  virtual void ListenToGuestsWaiting(std::function<void()>, const Base::Lifetime&) {}
  /// Whether the device with this active id holds dishes; false when there is none.
  virtual bool IsDishHolder(const std::string& deviceId) const = 0;
  /// Whether slot `spot` of the device with this active id holds a dish; false when the device
  /// is missing or holds none.
  virtual bool SpotHoldsDish(const std::string& deviceId, int spot) const = 0;
  /// Screen point of slot `spot` of the device with this active id; none when the device or
  /// its view is missing.
  virtual std::optional<glm::vec2> SpotScreenPoint(const std::string& deviceId, int spot) const = 0;
  /// Screen point of the first customer, by patience, whose order holds the dish; none when
  /// nobody wants it.
  virtual std::optional<glm::vec2> ScreenPointOfCustomerWanting(const DishDefinition& dish,
                                                                bool initializedOnly) = 0;
  /// What a ring on that customer takes in or passes by, in screen pixels (y up); none when
  /// nobody wants the dish or the kitchen cannot tell, and the ring is then sized as drawn for a
  /// customer's point.
  virtual std::optional<GuestRingSights> GuestRingSightsFor(const DishDefinition&, bool) {
    return std::nullopt;
  }

  /// The active id of a device of this level.
  virtual std::string ProcessorId(const Gameplay::Restaurants::IDishProcessor& processor) const = 0;
  /// Every device of the restaurant, in its order.
  virtual std::vector<std::string> DishProcessorIds() const = 0;
  /// A customer enters at this queue position; an empty order is drawn from the recipes.
  virtual void AddCustomerToGameOnPosition(const std::vector<DishDefinition>& order,
                                           int position) = 0;
  /// A special customer with a drawn order enters at this queue position; its screen point,
  /// none when it could not come.
  virtual std::optional<glm::vec2> AddSpecialCustomerToGameOnPosition(
      const std::string& specialCustomerId, int position) = 0;
  virtual void SpawnSpecificDish(const std::string& deviceId, int slot,
                                 const DishDefinition& dish) = 0;
  virtual std::optional<glm::vec2> FirstCustomerLikePoint() const = 0;
  virtual std::optional<glm::vec2> CustomerScreenPoint(
      const Gameplay::Restaurants::Customer& customer) const = 0;
  virtual std::optional<glm::vec2> TrashBinScreenPoint() const = 0;
  /// Spot 0 of the fuel view on the scene object "FuelPresentation".
  virtual std::optional<glm::vec2> FuelSpotScreenPoint() const = 0;
  /// How large the kitchen is drawn against its framing on a 16:9 screen: below 1 on a
  /// narrower screen, where the whole kitchen is shown smaller. A ring on a device shrinks with
  /// it, so that it does not reach over the devices beside it.
  virtual float KitchenScale() const { return 1; }
};

/// The completion marks, step records and debug switch the module reads.
class ITutorialProgress {
 public:
  virtual ~ITutorialProgress() = default;
  virtual bool IsTutorialTypeCompleted(Data::TutorialType type) const = 0;
  virtual void SetTutorialTypeCompleted(Data::TutorialType type) = 0;
  virtual void SetTutorialTypeCompleteStatus(Data::TutorialType type, bool completed) = 0;
  /// Null when the configuration holds no steps for the type.
  virtual std::shared_ptr<const Data::TutorialData> GetTutorialData(
      Data::TutorialType type) const = 0;
  /// Whether the saved lives are below the configured maximum.
  virtual bool LivesBelowMaximum() const = 0;
  /// The cheat panel's instant-finish switch; off while there is no cheat panel.
  virtual bool InstantTutorialFinish() const = 0;
  /// Fractional days from the grind tutorial's last start to the server date; none before
  /// the first start or without a server date.
  virtual std::optional<double> DaysSinceGrindTutorialShown() const = 0;
  /// Stores the server date as the grind tutorial's last start.
  virtual void StoreGrindTutorialShown() = 0;
};

/// Everything outside the tutorial subsystem, looked up afresh at every use: any of them may be
/// missing for a moment (no level running, no overlay window loaded).
class ITutorialEnvironment {
 public:
  virtual ~ITutorialEnvironment() = default;
  virtual ITutorialProgress* Progress() = 0;
  virtual ITutorialKitchen* Kitchen() = 0;
  virtual ITutorialOverlay* Overlay() = 0;
  /// The city screens and windows; null while the UI is not there.
  virtual ITutorialScreen* Screen() = 0;
};

/// The game's own environment: save data, game configuration, the current restaurant and the
/// overlay window of the window service.
std::unique_ptr<ITutorialEnvironment> MakeGameTutorialEnvironment();

}  // namespace Simmerak::Tutorial
