#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/purchases/IPurchase.h"

namespace Tarvello::InAppPurchases {

class InAppPurchasesProvider;

/// Base of every provider's product: the configured ids and type, and the details its store
/// returned. It holds its provider weakly, so it never keeps the provider alive.
class Product : public IProduct {
 public:
  explicit Product(std::weak_ptr<InAppPurchasesProvider> provider);
  Product(std::weak_ptr<InAppPurchasesProvider> provider, std::string productId,
          std::string storeProductId, ProductType type = ProductType::Consumable);

  std::shared_ptr<IInAppPurchasesProvider> Provider() const override;
  std::string Id() const override { return id; }
  std::string StoreId() const override { return storeId; }
  bool Initialized() const override { return initialized; }
  std::string Price() const override { return price; }
  std::optional<std::string> TrimmedPrice() const override { return trimmedPrice; }
  double PriceAmount() const override { return priceAmount; }
  std::string CurrencyCode() const override { return currencyCode; }
  ProductType Type() const override { return type; }
  std::string OriginalJson() const override { return originalJson; }

  virtual std::string ToString() const;
  /// A store's own product-type text as a `ProductType`; `None` unless a store product knows it.
  virtual ProductType ResolveProductType(const std::string& storeType) const;

  void Update(ProductType newType) { type = newType; }
  /// Merges a fresher description of the same product: empty texts, a zero amount and a `None`
  /// type never replace what is held; `Initialized` is always taken.
  void Update(const IProduct& other);

  /// The numeric part of a price: its first run of digits, spaces, commas and full stops that
  /// starts and ends with a digit ("$0.99" gives "0.99", "5 €" gives "5"); none without a digit.
  static std::optional<std::string> TrimPrice(std::string_view priceText);
  /// Derives `trimmedPrice` again from `price`.
  void TrimPrice();

  std::weak_ptr<InAppPurchasesProvider> provider;
  std::string id;
  std::string storeId;
  bool initialized = false;
  std::string price;
  std::optional<std::string> trimmedPrice;
  double priceAmount = 0;
  std::string currencyCode;
  ProductType type = ProductType::None;
  std::string originalJson;
};

}  // namespace Tarvello::InAppPurchases
