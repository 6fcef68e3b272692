#pragma once

#include <string>

namespace Tarvello::InAppPurchases {

// The records of the purchase service's events; fields are set once, at construction.

struct EventArgs {
  explicit EventArgs(std::string providerId) : ProviderId(std::move(providerId)) {}
  std::string ProviderId;
};

struct ProductEventArgs : EventArgs {
  ProductEventArgs(std::string providerId, std::string productId)
      : EventArgs(std::move(providerId)), ProductId(std::move(productId)) {}
  std::string ProductId;
};

/// `PurchaseToken` is a secret of the store: log it masked.
struct PurchaseEventArgs : EventArgs {
  PurchaseEventArgs(std::string providerId, std::string purchaseToken)
      : EventArgs(std::move(providerId)), PurchaseToken(std::move(purchaseToken)) {}
  std::string PurchaseToken;
};

/// `ProductId` is empty when the product is not known.
struct ProductPurchaseEventArgs : EventArgs {
  ProductPurchaseEventArgs(std::string providerId, std::string productId, std::string purchaseToken)
      : EventArgs(std::move(providerId)),
        ProductId(std::move(productId)),
        PurchaseToken(std::move(purchaseToken)) {}
  std::string ProductId;
  std::string PurchaseToken;
};

}  // namespace Tarvello::InAppPurchases
