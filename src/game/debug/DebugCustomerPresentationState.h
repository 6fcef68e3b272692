#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "engine/scene/Component.h"
#include "framework/states/State.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine
namespace Simmerak::Gameplay::Views {
class CustomerAnimation;
}

namespace Simmerak::Debug {

/// A developer's state for looking at customer animations outside a level. It loads the
/// customers' figures, the first kitchen's art and every special customer's bundle, one at a
/// time, then the test scene "CustomerAnimationTest". Nothing in the game switches to it: it is
/// entered by naming it in the states configuration. A bundle or scene that cannot be had, or
/// that does not come within `LoadLimitSeconds`, is named in an error and the state goes back
/// to the city map; so does the back key.
class DebugCustomerPresentationState : public Tarvello::States::State {
 public:
  static constexpr const char* SceneName = "CustomerAnimationTest";
  static constexpr const char* CustomersBundle = "customers_0";
  /// The first kitchen's art, which the test scene stands on.
  static constexpr const char* AtlasBundle = "city_sf_r01";
  static constexpr const char* CityState = "CityState";
  /// The longest each load may take, in unscaled game seconds.
  static constexpr double LoadLimitSeconds = 30;

  Base::Routine ProcessLoad() override;
  Base::Routine ProcessUnload(std::shared_ptr<Tarvello::States::State> loadedState) override;
  void OnEntered(Tarvello::States::State* previousState) override;
  void ProcessBackRequest() override;

  /// Why the last load failed; empty after a load that succeeded.
  const std::string& Failure() const { return failure; }

 private:
  Base::Routine LoadBundle(std::string name);
  void Fail(const std::string& why);
  void ReturnToCity();

  std::string failure;
  bool sceneLoaded = false;
  bool leaving = false;
};

/// A state with no behaviour of its own.
class DebugState : public Tarvello::States::State {};

class DebugCustomerPresentation;

/// Fills the test scene's list: one copy of `listItem` under `objectsParent` for every ordinary
/// customer look, then one for every special customer, each showing its id and choosing it.
class CustomerAssetListPopulator : public ::Engine::Component {
 public:
  Base::Handle<::Engine::GameObject> listItem;
  Base::Handle<::Engine::GameObject> objectsParent;
  Base::Handle<DebugCustomerPresentation> presentation;

 protected:
  void Start() override;

 private:
  void AddEntry(const std::string& id, bool special);
};

/// The test scene's customer: one figure that walks in, idles, grows impatient, takes a dish and
/// walks out served or not, on demand.
class DebugCustomerPresentation : public ::Engine::Component {
 public:
  static constexpr float StartPositionXOffset = 2.5f;

  /// The shown customer; empty for a random ordinary one.
  std::string customerId;
  Base::Handle<Gameplay::Views::CustomerAnimation> customerAnimation;
  /// The scene's buttons.
  Base::Handle<::Engine::Button> impatientButton;
  Base::Handle<::Engine::Button> walkInButton;
  Base::Handle<::Engine::Button> singleDishButton;
  Base::Handle<::Engine::Button> servedButton;
  Base::Handle<::Engine::Button> notServedButton;
  /// Names the customer shown.
  Base::Handle<::Engine::Label> caption;

  void UpdateVisuals(const std::string& newCustomerId, bool specialCustomer);
  void ToggleImpatient();
  void TriggerWalkIn();
  void TriggerSingleDishAnim();
  void TriggerWalkOut(bool served);

  bool IsSpecialCustomer() const { return isSpecialCustomer; }
  bool IsImpatient() const { return isImpatient; }
  bool WalkOutPending() const { return walkOutPending; }

 protected:
  void Start() override;

 private:
  void InitializeAnimation();
  void ResolveXFlip(bool walkingDirectionMatters, bool verticalFlip);
  void WalkIn();
  void WalkOut();
  bool StandsRight() const;

  bool isSpecialCustomer = false;
  bool isImpatient = false;
  bool walkOutPending = false;
  Base::Lifetime buttons;
  /// The pending walk-out: a new customer, or the scene going, ends it.
  Base::Lifetime pendingDelayedCall;
};

}  // namespace Simmerak::Debug
