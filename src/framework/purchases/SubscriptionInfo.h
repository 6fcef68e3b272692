#pragma once

#include <memory>
#include <string>

#include "framework/purchases/IPurchase.h"

namespace Tarvello::InAppPurchases {

/// A purchase's subscription details: an expiry date and a state, made live from the store or
/// rebuilt from the purchase's saved text ("ed:" and the expiry in 100-nanosecond ticks).
class SubscriptionInfo : public ISubscriptionInfo {
 public:
  static constexpr const char* KeyExpiryDate = "ed";

  /// Not live, the smallest expiry, `Inactive`.
  SubscriptionInfo() = default;
  /// Live; active while the expiry is later than now.
  explicit SubscriptionInfo(Base::DateTime expiryDate);
  /// Live details taken from `other` (none: the defaults).
  SubscriptionInfo(const std::shared_ptr<ISubscriptionInfo>& other, bool online);
  /// Rebuilt from saved text: not live.
  static std::shared_ptr<SubscriptionInfo> FromSaveData(const std::string& dataString);

  bool Live() const override { return live; }
  bool Active() const override;
  Base::DateTime ExpiryDate() const override { return expiryDate; }
  SubscriptionState State() const override { return state; }
  Base::DateTime ServerDate() const { return serverDate; }

  /// Online: takes the other's dates (when set) and state; offline: recomputes the state from
  /// this record's own expiry. Details of another class make the state `Inactive`.
  void Update(const std::shared_ptr<ISubscriptionInfo>& other, bool online);
  std::string GetDataString() const;

  bool live = false;
  Base::DateTime expiryDate = Base::DateTime::MinValue();
  SubscriptionState state = SubscriptionState::Inactive;
  Base::DateTime serverDate = Base::DateTime::MinValue();

 private:
  void RecomputeState();
};

}  // namespace Tarvello::InAppPurchases
