/*
 * Turns the billing component's product records into product objects that carry a price and, for
 * subscriptions, the base plans and offers the game has declared. An inventory entry enters
 * through `GoogleProduct::Update`, which has `ReadOffers` build the offer objects and then copies
 * the first one's price into fields that are still empty. `ReadOffers` also rebuilds
 * `subscriptionBasePlans` and writes the game's ids from the configuration into it, so `Update`
 * can drop undeclared plans only after that call.
 */
#include "framework/purchases/google/GoogleProduct.h"

#include <algorithm>
#include <cctype>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::InAppPurchases::Android::GooglePlayStore {

namespace Configuration {

void GoogleSubscriptionOfferDefinition::Describe(
    Base::TypeBuilder<GoogleSubscriptionOfferDefinition> type) {
  type.Named(
          "Tarvello.InAppPurchases.Android.GooglePlayStore.Configuration."
          "GoogleSubscriptionOfferDefinition")
      .Struct()
      .Field("offerId", &GoogleSubscriptionOfferDefinition::offerId)
      .Field("storeOfferId", &GoogleSubscriptionOfferDefinition::storeOfferId);
}

void GoogleSubscriptionBasePlanDefinition::Describe(
    Base::TypeBuilder<GoogleSubscriptionBasePlanDefinition> type) {
  type.Named(
          "Tarvello.InAppPurchases.Android.GooglePlayStore.Configuration."
          "GoogleSubscriptionBasePlanDefinition")
      .Struct()
      .Field("basePlanId", &GoogleSubscriptionBasePlanDefinition::basePlanId)
      .Field("storeBasePlanId", &GoogleSubscriptionBasePlanDefinition::storeBasePlanId)
      .Field("offers", &GoogleSubscriptionBasePlanDefinition::offers);
}

void GoogleSubscriptionBasePlansAndOffersDefinition::Describe(
    Base::TypeBuilder<GoogleSubscriptionBasePlansAndOffersDefinition> type) {
  type.Named(
          "Tarvello.InAppPurchases.Android.GooglePlayStore.Configuration."
          "GoogleSubscriptionBasePlansAndOffersDefinition")
      .Struct()
      .Field("subscriptionProductId",
             &GoogleSubscriptionBasePlansAndOffersDefinition::subscriptionProductId)
      .Field("basePlans", &GoogleSubscriptionBasePlansAndOffersDefinition::basePlans);
}

void GooglePlayStoreConfigNode::Describe(Base::TypeBuilder<GooglePlayStoreConfigNode> type) {
  // The simulated provider's config node finds this type by this exact text, so the name must
  // change in both places together.
  type.Named(
          "Tarvello.InAppPurchases.Android.GooglePlayStore.Configuration.GooglePlayStoreConfigNode")
      .Inherits<InAppPurchases::Configuration::InAppPurchasesProviderConfigNode>()
      .Field("subscriptionBasePlansAndOffers",
             &GooglePlayStoreConfigNode::subscriptionBasePlansAndOffers)
      .Field("enableAutomaticPurchaseRestoration",
             &GooglePlayStoreConfigNode::enableAutomaticPurchaseRestoration);
}

bool GooglePlayStoreConfigNode::ImportConfigurationFromHvsdk(
    const InAppPurchases::Configuration::IHvsdkConfigurationImporter& importer) {
  InAppPurchasesProviderConfigNode::ImportConfigurationFromHvsdk(importer);
  constexpr const char* ManualRestoreKey = "PM_FORCE_MANUAL_IAP_RESTORE";
  // Without the key the flag keeps its present value, which is true by default.
  if (importer.ContainsKeyAndroid(ManualRestoreKey)) {
    std::string value = importer.GetValueAndroid(ManualRestoreKey).value_or("");
    // The lambda takes an unsigned char because `std::tolower` is undefined for negative values,
    // which a plain char can hold.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The key forces manual restore, so its meaning is inverted here: "TRUE" becomes "true" and
    // turns automatic restoration off, while "1" or an empty value leaves it on.
    enableAutomaticPurchaseRestoration = value != "true";
  }
  return true;
}

}  // namespace Configuration

namespace {

// Divides a price in micros into currency units: 4,990,000 becomes 4.99.
constexpr double MicrosPerUnit = 1'000'000.0;

}  // namespace

// The fields belong to the base class `GoogleOffer`, so they are assigned in the body and cannot
// go into an initializer list.
GoogleOneTimePurchaseOffer::GoogleOneTimePurchaseOffer(const OneTimePurchaseOfferDetails& details) {
  price = details.formattedPrice;
  priceAmount = static_cast<double>(details.priceAmountMicros) / MicrosPerUnit;
  currencyCode = details.priceCurrencyCode;
  trimmedPrice = Product::TrimPrice(price);
}

GooglePricingPhase::GooglePricingPhase(const PricingPhase& phase)
    : FormattedPrice(phase.formattedPrice),
      PriceAmountMicros(phase.priceAmountMicros),
      PriceCurrencyCode(phase.priceCurrencyCode),
      BillingPeriod(phase.billingPeriod),
      BillingCycleCount(phase.billingCycleCount),
      RecurrenceMode(phase.recurrenceMode) {}

GoogleSubscriptionBasePlan::GoogleSubscriptionBasePlan(const SubscriptionOfferDetails& details) {
  StoreBasePlanId = details.basePlanId;
  // An empty store offer id marks a base plan; `ReadOffers` relies on this to tell plans from
  // offers.
  StoreOfferId = details.offerId.value_or("");
  OfferToken = details.offerToken;
  OfferTags = ReadOfferTags(details);
  // A missing phase list and an empty one end alike: the price texts stay empty and the amount
  // stays 0, which `GoogleProduct::Update` treats as not set.
  const std::vector<GooglePricingPhase> phases = ReadPricingPhases(details);
  if (!phases.empty()) {
    // A plan that starts with a free trial shows the trial's price.
    price = phases.front().FormattedPrice;
    priceAmount = static_cast<double>(phases.front().PriceAmountMicros) / MicrosPerUnit;
    currencyCode = phases.front().PriceCurrencyCode;
    trimmedPrice = Product::TrimPrice(price);
  }
}

// Null tags are left out, so the result can be shorter than the store's list; a missing list gives
// an empty one.
std::vector<std::string> GoogleSubscriptionBasePlan::ReadOfferTags(
    const SubscriptionOfferDetails& details) {
  std::vector<std::string> tags;
  if (details.offerTags)
    for (const auto& tag : *details.offerTags)
      if (tag) tags.push_back(*tag);
  return tags;
}

std::vector<GooglePricingPhase> GoogleSubscriptionBasePlan::ReadPricingPhases(
    const SubscriptionOfferDetails& details) {
  std::vector<GooglePricingPhase> phases;
  if (details.pricingPhases)
    for (const PricingPhase& phase : *details.pricingPhases) phases.emplace_back(phase);
  return phases;
}

GoogleProduct::GoogleProduct(std::weak_ptr<InAppPurchasesProvider> owner, std::string productId,
                             std::string storeProductId, ProductType productType)
    : Product(std::move(owner), std::move(productId), std::move(storeProductId), productType) {}

GoogleProduct::GoogleProduct(std::weak_ptr<InAppPurchasesProvider> owner, const ProductEntry& entry)
    : Product(std::move(owner)) {
  Update(entry);
}

// The entry constructor runs first, so the type given here replaces whatever `Update` resolved
// from the store's text.
GoogleProduct::GoogleProduct(std::weak_ptr<InAppPurchasesProvider> owner, const ProductEntry& entry,
                             ProductType productType)
    : GoogleProduct(std::move(owner), entry) {
  type = productType;
}

// Case does not matter: "iap" and "IAP" both give `Consumable`. An unknown text gives `None`,
// which lets a later `Update` try again.
ProductType GoogleProduct::ResolveProductType(const std::string& storeType) const {
  std::string upper = storeType;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (upper == ProductTypeIap) return ProductType::Consumable;
  if (upper == ProductTypeSubscription) return ProductType::Subscription;
  return ProductType::None;
}

void GoogleProduct::Update(const ProductEntry& entry) {
  if (type == ProductType::None) type = ResolveProductType(entry.type);
  if (originalJson.empty()) originalJson = entry.originalJson;
  const auto offers = ReadOffers(entry);
  if (offers && !offers->empty()) {
    const GoogleOffer& first = *offers->front();
    // Values already set stay, so later queries do not move a price.
    if (price.empty()) price = first.Price();
    if (!trimmedPrice || trimmedPrice->empty()) trimmedPrice = first.TrimmedPrice();
    if (priceAmount <= 0) priceAmount = first.PriceAmount();
    if (currencyCode.empty()) currencyCode = first.CurrencyCode();
  }
  // Pruning waits until the price is taken, so a first plan that is not declared can still supply
  // the product's price. If no plan is left, the list becomes none rather than empty.
  if (subscriptionBasePlans) {
    std::erase_if(*subscriptionBasePlans, [](const auto& plan) { return plan->OfferId.empty(); });
    if (subscriptionBasePlans->empty()) subscriptionBasePlans.reset();
  }
  initialized = true;
}

// Returns none when the entry has no details to read. For subscriptions it also replaces
// `subscriptionBasePlans`, so it is more than a plain reader.
std::optional<std::vector<std::shared_ptr<GoogleOffer>>> GoogleProduct::ReadOffers(
    const ProductEntry& entry) {
  if (!entry.productDetails) return std::nullopt;
  const ProductDetails& details = *entry.productDetails;
  // One-time details win when both kinds are present, and this path leaves `subscriptionBasePlans`
  // untouched.
  if (details.oneTimePurchaseOfferDetails)
    return std::vector<std::shared_ptr<GoogleOffer>>{
        std::make_shared<GoogleOneTimePurchaseOffer>(*details.oneTimePurchaseOfferDetails)};
  if (!details.subscriptionOfferDetails) return std::nullopt;

  std::vector<std::shared_ptr<GoogleSubscriptionBasePlan>> remote;
  for (const SubscriptionOfferDetails& offer : *details.subscriptionOfferDetails)
    remote.push_back(std::make_shared<GoogleSubscriptionBasePlan>(offer));
  // Starts an empty list on each call, so a repeated update replaces the plans instead of adding
  // duplicates.
  subscriptionBasePlans.emplace();

  // Stays empty without a config, a node or a matching product id; every plan then lacks a game id
  // and `Update` removes it. The first matching definition is used.
  std::vector<Configuration::GoogleSubscriptionBasePlanDefinition> declared;
  if (Config* config = Core::GetConfig())
    if (auto node = config->GetConfigNode<Configuration::GooglePlayStoreConfigNode>(
            Configuration::GooglePlayStoreConfigNode::ConfigKey))
      for (const auto& definition : node->subscriptionBasePlansAndOffers)
        if (definition.subscriptionProductId == id) {
          declared = definition.basePlans;
          break;
        }

  for (const auto& plan : remote) {
    // Offers are reached through their base plan below. One whose plan is absent from the store's
    // list is therefore dropped.
    if (!plan->StoreOfferId.empty()) continue;
    auto declaredPlan = std::find_if(declared.begin(), declared.end(), [&](const auto& d) {
      return d.storeBasePlanId == plan->StoreBasePlanId;
    });
    if (declaredPlan != declared.end()) {
      // For example, a plan declared with `basePlanId` "monthly" and `storeBasePlanId` "p1m" gives
      // the store's plan "p1m" the id "monthly".
      plan->OfferId = declaredPlan->basePlanId;
      for (const auto& declaredOffer : declaredPlan->offers) {
        // Both ids must match, because the same offer id may occur under more than one base plan.
        auto match = std::find_if(remote.begin(), remote.end(), [&](const auto& candidate) {
          return candidate->StoreBasePlanId == declaredPlan->storeBasePlanId &&
                 candidate->StoreOfferId == declaredOffer.storeOfferId;
        });
        if (match == remote.end()) continue;
        (*match)->OfferId = declaredOffer.offerId;
        // The list is created at the first match, so none means that no declared offer was found
        // in the store's answer.
        if (!plan->SubscriptionOffers) plan->SubscriptionOffers.emplace();
        plan->SubscriptionOffers->push_back(*match);
      }
    }
    // Undeclared plans are added too, in the store's order, so that the first can provide a price.
    subscriptionBasePlans->push_back(plan);
  }
  std::vector<std::shared_ptr<GoogleOffer>> offers;
  for (const auto& plan : *subscriptionBasePlans) offers.push_back(plan);
  return offers;
}

}  // namespace Tarvello::InAppPurchases::Android::GooglePlayStore
