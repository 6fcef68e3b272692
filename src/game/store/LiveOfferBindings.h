#pragma once

#include <cstdint>
#include <string>

#include "framework/kernel/CoreService.h"
#include "framework/offers/DateTimeProvider.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/offers/Metrics.h"

namespace Simmerak::LiveOps {

/// Live offers' clock: the server time once the game's modules run, the device clock in UTC
/// before.
class SimmerakDateTimeProvider : public Tarvello::IDateTimeProviderService {
 public:
  static void Describe(Base::TypeBuilder<SimmerakDateTimeProvider> type);
  bool IsInitialized() const override { return initialized; }
  void Initialize() override { initialized = true; }
  void Deinitialize() override { initialized = false; }
  Base::DateTime Current() const override;

 private:
  bool initialized = false;
};

/// Grants an offer's currencies and boosters into the player's records, under the source
/// "SpecialOffer". Fails, granting nothing, while the records are not loaded.
class SimmerakOfferContentsGrantBinding
    : public Tarvello::LiveOps::Offers::IOfferContentsGrantBinding {
 public:
  static void Describe(Base::TypeBuilder<SimmerakOfferContentsGrantBinding> type);
  static constexpr const char* Source = "SpecialOffer";
  void GrantOfferContents(const Tarvello::LiveOps::Offers::OfferContents& contents,
                          Callback callback) override;
};

/// Buys an offer's store item for real money when it is an in-app item, else one unit for the
/// store's default currency.
class SimmerakStoreOfferInAppPurchaseBinding
    : public Tarvello::LiveOps::Offers::IOfferInAppPurchaseBinding {
 public:
  static void Describe(Base::TypeBuilder<SimmerakStoreOfferInAppPurchaseBinding> type);
  void ProcessOfferPurchase(Tarvello::LiveOps::Offers::Offer& offer, Callback callback) override;
};

/// Units of one booster.
class GameBooster : public Tarvello::LiveOps::Offers::GameContentItem {
 public:
  static void Describe(Base::TypeBuilder<GameBooster> type);
  std::string identifier;
  std::int32_t amount = 0;
};

/// Boosters drawn from the reward manager's pool, with replacement.
class RandomBooster : public Tarvello::LiveOps::Offers::GameContentItem {
 public:
  static void Describe(Base::TypeBuilder<RandomBooster> type);
  std::int32_t amount = 0;
};

/// Met while a building of the city being played is unlocked.
class ProgressiveBuildingUnlockEventRequirement
    : public Tarvello::LiveOps::Offers::IOffersGroupRequirement {
 public:
  static void Describe(Base::TypeBuilder<ProgressiveBuildingUnlockEventRequirement> type);
  void Initialize() override {}
  void Deinitialize() override {}
  bool IsMet(const Tarvello::LiveOps::Offers::OffersGroup& group) const override;
  std::string buildingId = "EMPTY";
};

/// Met when the highest single in-app payment lies in [min, max); a max of 0 means no bound.
class PurchasedInAppsValueInCentsGroupRequirement
    : public Tarvello::LiveOps::Offers::IOffersGroupRequirement {
 public:
  static void Describe(Base::TypeBuilder<PurchasedInAppsValueInCentsGroupRequirement> type);
  void Initialize() override;
  void Deinitialize() override {}
  bool IsMet(const Tarvello::LiveOps::Offers::OffersGroup& group) const override;

  std::shared_ptr<Tarvello::Metrics::InAppPurchasesMetric> inAppPurchasesMetric =
      std::make_shared<Tarvello::Metrics::InAppPurchasesMetric>();
  std::int32_t requiredPurchasesValueInCentsMin = 0;
  std::int32_t requiredPurchasesValueInCentsMax = 0;
};

}  // namespace Simmerak::LiveOps
