#pragma once

#include "base/Lifetime.h"

namespace Simmerak::Gameplay::Restaurants {

class IDishHolder;
class Customer;

/// Serves the dishes of a holder's spots straight to waiting customers while the auto-serve
/// booster is active or the level has helping-hand charges left.
class WaiterBoostHandler {
 public:
  void Initialize(IDishHolder& parentDishHolder);
  void Deinitialize();

  void OnCustomerInitialized(Customer& customer);
  void OnDishStatusChanged(int index);
  void TryServeDish(int index);

 private:
  bool IsActive() const;
  void OnGamePaused(bool paused);
  void TryServeAll();

  bool isInitialized = false;
  /// A customer opened her order while the kitchen stood still: her dish goes to her once the
  /// kitchen goes on, not while the pause or a lesson holds it.
  bool servePending = false;
  IDishHolder* holder = nullptr;
  Base::Lifetime subscriptions;  // last member, so it ends first
};

}  // namespace Simmerak::Gameplay::Restaurants
