#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "game/legacy/config/ConfigManager.h"
#include "game/legacy/customers/CustomerAppearance.h"

namespace Simmerak::Legacy {

class CustomerAnimator;
class Dish;
class ProgressBar;
class SpecialCustomerSkillExecutor;

enum class CustomerState {
  Ready = 0,
  Walking = 1,
  WaitingForOrder = 2,
  PlayingServedAnimation = 3
};

/// The marks of an order frame: where the patience bar sits and the five places of dishes
/// (a three-dish order takes 0, 2 and 4; two dishes 1 and 3; one dish 2).
class CustomOrderPositioner : public Engine::Component {
 public:
  Base::Handle<Engine::GameObject> progressBar;
  std::vector<Base::Handle<Engine::GameObject>> dishPositions;

  glm::vec3 GetDishPosition(int index, int outOf) const;
  glm::vec3 GetProgressBarLocalPosition() const;
  glm::vec3 GetProgressBarLocalScale() const;
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// One guest: dressed with an appearance, walked to a free place at the counter, given an order
/// of one to three dishes shown in a frame above its head, served dish by dish, and walked out
/// again, paying and liking when served in time. A special guest fires its skill as it leaves
/// served. A guest object is reused for later arrivals.
class Customer : public Engine::Component {
 public:
  CustomerSkillType SkillType = CustomerSkillType::SlowCustomersWaitingTime;
  std::optional<CustomerSkillLevel> SkillData;
  Legacy::SpecialCustomerType SpecialCustomerType = Legacy::SpecialCustomerType::GameplayHelper;
  Base::Handle<SpecialCustomerSkillExecutor> SkillExecutor;
  float TimeMultiplier = 1;
  bool DoubleLikes = false;
  bool CantWalkAwayUnservedOnce = false;

  CustomerAppearance appearance;
  std::vector<Base::Handle<Dish>> orderedDishes;
  std::vector<Base::Handle<Dish>> orderedDishSpots;
  float defaultMovementSpeed = 1;
  float movementSpeedRandomizer = 0;
  float movementSpeed = 1;
  float defaultWaitTimer = 30;
  float waitTimer = 0;
  std::string cashSfx;
  std::string orderSfx;
  CustomerState state = CustomerState::Ready;
  CustomerState nextState = CustomerState::Ready;
  glm::vec3 destination{0, 0, 0};
  glm::vec3 exitDestination{0, 0, 0};
  Base::Handle<Engine::GameObject> progressBar;
  Base::Handle<ProgressBar> progressBarInstance;
  Base::Handle<Engine::GameObject> orderBackground;
  Base::Handle<Engine::GameObject> orderBackgroundInstance;
  Base::Handle<Engine::GameObject> skelarObject;
  Base::Handle<CustomerAnimator> animator;
  float verticalOffset = 0;
  int positionIndex = -1;

  /// Dresses the guest; false, after an error, for an appearance the catalogue lacks.
  bool Set(const std::string& appearanceToSet);
  bool Set(const SpecialCustomer& specialCustomerData, SpecialCustomerSkillExecutor* executor);
  int GetCustomerLevel(const SpecialCustomer&) const { return 0; }
  void SetSfx(std::string order, std::string cash);
  void Order(Dish* dish, int index, int outOf);
  void WalkIn(glm::vec3 to, glm::vec3 returnTo);
  void GoTo(glm::vec3 to, CustomerState next);
  void GoToExit();
  void WalkOut();
  void MakeCustomerReadyForDishes();
  void SetCustomerState(CustomerState value);
  void SetCustomerStateToPlayingServedAnimation() { state = CustomerState::PlayingServedAnimation; }
  Engine::GameObject* RegisterDish(Dish& dish);
  bool GiveDish(Dish& dish);
  std::vector<std::string> GetOrderedDishesNames() const;
  bool ClientIsNotImpatientYet() const { return waitTimer >= 0.5f * defaultWaitTimer; }
  bool ShouldOrderFrameBeFlipped() const { return false; }
  void SetOrderFrameOffset(glm::vec3 offset);

  int WaitingForDishesCount() const { return static_cast<int>(orderedDishes.size()); }
  float VerticalOffset() const { return verticalOffset; }
  void SetVerticalOffset(float value) { verticalOffset = value; }
  int PositionIndex() const { return positionIndex; }
  void SetPositionIndex(int value) { positionIndex = value; }
  CustomerState State() const { return state; }
  Engine::GameObject* SkelarObject() const { return skelarObject.Get(); }

  /// A guest is a copy of a template: its figure is its own.
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Walk(float delta);
  void Wait(float delta);
  void Resort();
  void PlaySfx(const std::string& key) const;
  CustomOrderPositioner* Positioner() const;
};

}  // namespace Simmerak::Legacy
