#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/purchases/IPurchase.h"

namespace Tarvello::InAppPurchases {

class InAppPurchasesProvider;

/// Base of every provider's purchase record. A purchase is known by its token; it can be saved
/// as text ("pt:" token, "|", "si:" subscription details) and rebuilt from it, and a newer
/// report of the same purchase is merged into it. It holds its provider weakly.
class Purchase : public IPurchase {
 public:
  static constexpr const char* KeyPurchaseToken = "pt";
  static constexpr const char* KeySubscriptionInfo = "si";

  explicit Purchase(std::weak_ptr<InAppPurchasesProvider> provider);
  /// Succeeded, for the product under that id.
  Purchase(std::weak_ptr<InAppPurchasesProvider> provider, const std::string& productId);
  /// Succeeded, with a token, for the product under that id.
  Purchase(std::weak_ptr<InAppPurchasesProvider> provider,
           const std::pair<std::string, std::string>& productIdAndToken);
  /// Rebuilt from `GetSaveData` text: succeeded and cached.
  Purchase(std::weak_ptr<InAppPurchasesProvider> provider, const std::string& productId,
           const std::string& dataString);

  std::shared_ptr<IInAppPurchasesProvider> Provider() const override;
  PurchaseState State() const override { return state; }
  std::shared_ptr<IProduct> Product() const override { return product; }
  std::string Token() const override { return token; }
  Base::DateTime Date() const override { return date; }
  bool Restored() const override { return restored; }
  std::string BaseCost() const override { return baseCost; }
  bool Sandboxed() const override { return sandboxed; }
  std::shared_ptr<ISubscriptionInfo> SubscriptionInfo() const override { return subscriptionInfo; }
  bool Consumed() const override { return finalized; }
  bool Finalized() const override { return finalized; }
  PurchaseFailureReason FailureReason() const override { return failureReason; }
  /// Rebuilt from saved text rather than reported by the store in this run.
  bool Cached() const { return cached; }

  virtual std::string ToString() const;
  /// Merges a newer report of the same purchase.
  virtual void Update(const Purchase& other);
  virtual std::string GetSaveData() const;
  /// Looks the product up in the provider's catalogue; an unknown id is logged and changes
  /// nothing.
  void Update(const std::string& productId);

  std::weak_ptr<InAppPurchasesProvider> provider;
  PurchaseState state = PurchaseState::Unspecified;
  std::shared_ptr<IProduct> product;
  std::string token;
  Base::DateTime date = Base::DateTime::MinValue();
  bool restored = false;
  std::string baseCost;
  bool sandboxed = false;
  std::shared_ptr<ISubscriptionInfo> subscriptionInfo;
  bool finalized = false;
  PurchaseFailureReason failureReason = PurchaseFailureReason::None;
  bool cached = false;
};

/// A record in state `Failed` that stands for a purchase that did not happen; `AlreadyOwned`
/// marks it restored.
class FailedPurchase : public Purchase {
 public:
  FailedPurchase(std::weak_ptr<InAppPurchasesProvider> provider, const std::string& productId,
                 PurchaseFailureReason reason);
};

}  // namespace Tarvello::InAppPurchases
