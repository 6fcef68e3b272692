#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/purchases/Product.h"
#include "framework/purchases/configuration/InAppPurchasesConfig.h"
#include "framework/purchases/google/GooglePlayBillingBridge.h"

namespace Tarvello::InAppPurchases::Android::GooglePlayStore {

namespace Configuration {

struct GoogleSubscriptionOfferDefinition {
  static void Describe(Base::TypeBuilder<GoogleSubscriptionOfferDefinition> type);
  std::string offerId;
  std::string storeOfferId;
};

struct GoogleSubscriptionBasePlanDefinition {
  static void Describe(Base::TypeBuilder<GoogleSubscriptionBasePlanDefinition> type);
  std::string basePlanId;
  std::string storeBasePlanId;
  std::vector<GoogleSubscriptionOfferDefinition> offers;
};

struct GoogleSubscriptionBasePlansAndOffersDefinition {
  static void Describe(Base::TypeBuilder<GoogleSubscriptionBasePlansAndOffersDefinition> type);
  std::string subscriptionProductId;
  std::vector<GoogleSubscriptionBasePlanDefinition> basePlans;
};

/// The Google Play provider's section, "iapsAndroidGooglePlayStore".
class GooglePlayStoreConfigNode
    : public InAppPurchases::Configuration::InAppPurchasesProviderConfigNode {
 public:
  static void Describe(Base::TypeBuilder<GooglePlayStoreConfigNode> type);
  static constexpr const char* ConfigKey = "iapsAndroidGooglePlayStore";
  static constexpr const char* DefaultNodeFileName = "Google Play Store Config Node";
  std::string Key() const override { return ConfigKey; }

  bool ImportConfigurationFromHvsdk(
      const InAppPurchases::Configuration::IHvsdkConfigurationImporter& importer) override;
  bool PlistContainsKey(const InAppPurchases::Configuration::IHvsdkConfigurationImporter& importer,
                        const std::string& key) override {
    return importer.ContainsKeyAndroid(key);
  }
  std::optional<std::string> GetPlistValue(
      const InAppPurchases::Configuration::IHvsdkConfigurationImporter& importer,
      const std::string& key) override {
    return importer.GetValueAndroid(key);
  }

  std::vector<GoogleSubscriptionBasePlansAndOffersDefinition> subscriptionBasePlansAndOffers;
  bool enableAutomaticPurchaseRestoration = true;
};

}  // namespace Configuration

/// A price as Google gives it.
class GoogleOffer {
 public:
  virtual ~GoogleOffer() = default;
  virtual std::string Price() const { return price; }
  virtual std::optional<std::string> TrimmedPrice() const { return trimmedPrice; }
  virtual double PriceAmount() const { return priceAmount; }
  virtual std::string CurrencyCode() const { return currencyCode; }

  std::string price;
  std::optional<std::string> trimmedPrice;
  double priceAmount = 0;
  std::string currencyCode;
};

class GoogleOneTimePurchaseOffer : public GoogleOffer {
 public:
  explicit GoogleOneTimePurchaseOffer(const OneTimePurchaseOfferDetails& details);
};

struct GooglePricingPhase {
  explicit GooglePricingPhase(const PricingPhase& phase);
  std::string FormattedPrice;
  std::int64_t PriceAmountMicros = 0;
  std::string PriceCurrencyCode;
  std::string BillingPeriod;
  std::int32_t BillingCycleCount = 0;
  std::int32_t RecurrenceMode = 0;
};

/// A subscription base plan (no store offer id) or an offer on one; `OfferId` is the game's id
/// from the configuration, empty while the plan or offer is not declared there.
class GoogleSubscriptionBasePlan : public GoogleOffer {
 public:
  explicit GoogleSubscriptionBasePlan(const SubscriptionOfferDetails& details);

  std::string BasePlanId() const { return OfferId; }
  const std::optional<std::vector<std::shared_ptr<GoogleSubscriptionBasePlan>>>& Offers() const {
    return SubscriptionOffers;
  }

  static std::vector<std::string> ReadOfferTags(const SubscriptionOfferDetails& details);
  static std::vector<GooglePricingPhase> ReadPricingPhases(const SubscriptionOfferDetails& details);

  std::string OfferId;
  std::string StoreBasePlanId;
  std::string StoreOfferId;
  std::vector<std::string> OfferTags;
  std::string OfferToken;
  std::optional<std::vector<std::shared_ptr<GoogleSubscriptionBasePlan>>> SubscriptionOffers;
};

/// A product of Google Play: its type, JSON and the price of its first offer, and for
/// subscriptions the base plans (and their offers) that the configuration declares.
class GoogleProduct : public Product {
 public:
  static constexpr const char* ProductTypeIap = "IAP";
  static constexpr const char* ProductTypeSubscription = "SUBSCRIPTION";

  GoogleProduct(std::weak_ptr<InAppPurchasesProvider> provider, std::string productId,
                std::string storeProductId, ProductType type = ProductType::Consumable);
  GoogleProduct(std::weak_ptr<InAppPurchasesProvider> provider, const ProductEntry& entry);
  GoogleProduct(std::weak_ptr<InAppPurchasesProvider> provider, const ProductEntry& entry,
                ProductType type);

  ProductType ResolveProductType(const std::string& storeType) const override;
  /// None for one-time products and for subscriptions without a declared base plan.
  const std::optional<std::vector<std::shared_ptr<GoogleSubscriptionBasePlan>>>&
  SubscriptionBasePlans() const {
    return subscriptionBasePlans;
  }

  /// Fills what is still empty from an inventory entry and marks the product initialized.
  void Update(const ProductEntry& entry);
  using Product::Update;
  std::optional<std::vector<std::shared_ptr<GoogleOffer>>> ReadOffers(const ProductEntry& entry);

  std::optional<std::vector<std::shared_ptr<GoogleSubscriptionBasePlan>>> subscriptionBasePlans;
};

}  // namespace Tarvello::InAppPurchases::Android::GooglePlayStore
