#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/gameplay/devices/DishProcessor.h"
#include "game/gameplay/dishes/Order.h"

namespace Simmerak::Gameplay::Restaurants {

namespace CustomerSkills {
class CustomerSkill;
}

/// One guest of a level: an order, a patience timer, and a dish target that takes the dishes
/// of its order. Reports completed and failed orders to the game.
class Customer : public IDishTarget, public std::enable_shared_from_this<Customer> {
 public:
  explicit Customer(Order order);
  ~Customer() override;

  Order order;
  Base::Signal<> Initialized;
  Base::Signal<bool> PatienceStatusChanged;
  Base::Signal<Customer&, const DishPtr&> DishReceived;
  Base::Signal<Customer&> OrderCompleted;
  Base::Signal<Customer&> OrderFailed;

  float RemainingTime = 0;
  float TotalAvailableTime = 0;
  bool IsFemale = false;
  int OccupiedSlot = 0;

  void InstantInitialization() { Initialize(); }
  /// Becomes active after the customer initialization delay, counted on real time as the guest's
  /// walk to the counter is: a guest who comes in while a lesson or the pause stops the kitchen
  /// reaches the counter with her order open, rather than standing there wanting nothing until
  /// the kitchen goes on. Her patience still runs only with the kitchen's clock.
  void StartDelayedInitialization();
  virtual void Initialize();
  virtual void Deinitialize();
  bool IsInitialized() const { return isInitialized; }
  bool HasPendingInitialization() const { return pendingInitialization; }
  bool IsImpatient() const;
  void ResetTimer();
  void AddBonusWaitTime(float bonusTime);

  int Priority() const override { return 0; }
  bool TrySetTransferTarget(TransferPtr& transfer) override;
  void ProcessTransfer(const TransferPtr& transfer) override;
  bool TryReceiveTransition(const Transition&) override { return false; }

 protected:
  virtual void OnDishReceived(Customer& sender, const DishPtr& dish);
  virtual void OnOrderCompleted(Customer& sender);
  virtual void OnOrderFailed(Customer& sender);
  void OnUpdate();
  void OnDelayedInitialization();

  bool isInitialized = false;
  bool pendingInitialization = false;
  Base::Lifetime subscriptions;
  Base::Lifetime lifetime;  // last member, so it ends first
};

using CustomerPtr = std::shared_ptr<Customer>;

/// A customer with a skill that fires when its order is completed, and a voice clip.
class SpecialCustomer final : public Customer {
 public:
  SpecialCustomer(Order order, std::string specialCustomerId);
  ~SpecialCustomer() override;

  const std::string& Id() const { return id; }
  CustomerSkills::CustomerSkill* CustomerSkill() const { return customerSkill.get(); }
  const std::string& CustomerAudio() const { return customerAudio; }

  void Initialize() override;

 protected:
  void OnOrderCompleted(Customer& sender) override;

 private:
  std::string id;
  std::unique_ptr<CustomerSkills::CustomerSkill> customerSkill;
  std::string customerAudio;
};

/// Orders customers by ascending remaining patience; an absent customer first.
struct CustomerPatienceComparer {
  static int Compare(const Customer* x, const Customer* y);
  bool operator()(const CustomerPtr& x, const CustomerPtr& y) const {
    return Compare(x.get(), y.get()) < 0;
  }
};

}  // namespace Simmerak::Gameplay::Restaurants
