#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "base/Signal.h"
#include "base/TimeSpan.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/offers/OfferContents.h"

namespace Tarvello {
template <typename T>
class SmartProperty;
}

namespace Tarvello::LiveOps::Offers {

class OffersGroup;
class LiveOffersService;

/// RGBA, each part 0..1.
struct LabelColor {
  static void Describe(Base::TypeBuilder<LabelColor> type);
  float r = 0, g = 0, b = 0, a = 0;
};

/// A text of an offer panel: its localization key, colour and texts per language.
class LabelConfiguration {
 public:
  static void Describe(Base::TypeBuilder<LabelConfiguration> type);
  const Base::OrderedMap<std::string, std::string>& CustomLocale() const { return customLocale; }
  const Base::OrderedMap<std::string, std::string>& CustomTranslations() const {
    return customLocale;
  }

  std::string localizationKey;
  LabelColor color;
  Base::OrderedMap<std::string, std::string> customLocale;
};

class OffersGroupPresentation {
 public:
  static void Describe(Base::TypeBuilder<OffersGroupPresentation> type);

  std::vector<std::string> placements;
  bool showIfUnavailable = false;
  /// Asset identifier to asset URL.
  Base::OrderedMap<std::string, std::string> assets;
  Base::OrderedMap<std::string, std::shared_ptr<LabelConfiguration>> labels;
};

class OfferPresentation {
 public:
  static void Describe(Base::TypeBuilder<OfferPresentation> type);

  Base::OrderedMap<std::string, std::string> assets;
  Base::OrderedMap<std::string, std::shared_ptr<LabelConfiguration>> labels;
};

class OfferLimits {
 public:
  static void Describe(Base::TypeBuilder<OfferLimits> type);
  /// Below 1: unlimited.
  std::int32_t maximumPurchases = 0;
};

/// What a group remembers for good: when it was first and last shown, when its requirements
/// were last met, and when each offer was bought.
class OfferGroupData {
 public:
  static void Describe(Base::TypeBuilder<OfferGroupData> type);

  Base::DateTime timestampOfFirstPresentation = Base::DateTime::MinValue();
  Base::DateTime timestampOfLastPresentation = Base::DateTime::MinValue();
  Base::DateTime requirementsMetOn = Base::DateTime::MinValue();
  Base::OrderedMap<std::string, std::vector<Base::DateTime>> offerPurchases;
};

/// When a group may be shown, for how long, and which period its limits count in.
class IOfferGroupAvailability {
 public:
  virtual ~IOfferGroupAvailability() = default;
  /// None when no end is known.
  virtual std::optional<Base::TimeSpan> GetRemainingTime(const OfferGroupData& data) const = 0;
  virtual bool IsAvailable(const OfferGroupData& data) const = 0;
  virtual bool WereRequirementsMetInCurrentPeriod(const OfferGroupData& data) const = 0;
  virtual bool CreatesCollision(const OfferGroupData& data) const = 0;
  virtual void GetCurrentAvailabilityPeriod(const OfferGroupData& data, Base::DateTime& periodStart,
                                            Base::DateTime& periodEnd) const = 0;
};

/// A condition on showing a group.
class IOffersGroupRequirement {
 public:
  virtual ~IOffersGroupRequirement() = default;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool IsMet(const OffersGroup& group) const = 0;
};

/// One purchasable bundle of a group.
class Offer {
 public:
  static void Describe(Base::TypeBuilder<Offer> type);
  static constexpr std::int32_t Unlimited = 2147483647;

  Base::Signal<Offer&> PurchaseFailed;
  Base::Signal<Offer&> PurchaseSucceeded;

  const std::string& Id() const { return id; }
  std::int32_t Priority() const { return priority; }
  const OfferContents& Contents() const { return *contents; }
  OfferContents& Contents() { return *contents; }
  const OfferPresentation& Presentation() const { return *presentation; }
  OffersGroup* Group() const { return offersGroup; }
  void SetGroup(OffersGroup* group) { offersGroup = group; }
  std::int32_t MaximumAmountOfPurchases() const { return limits->maximumPurchases; }

  bool IsAvailable() const;
  /// The purchases left in the current availability period; unlimited above all counts.
  std::int32_t RemainingAmountOfPurchases() const;
  bool CanBePurchased() const { return RemainingAmountOfPurchases() > 0; }
  bool IsPurchaseLimitExceeded() const { return RemainingAmountOfPurchases() < 1; }
  /// Asks the live offers service to buy it.
  void Purchase();
  /// Records the purchase time and raises `PurchaseSucceeded`.
  void OnPurchaseSucceeded();
  /// Appends now to the purchase times of this offer.
  void RecordPurchase();
  void OnPurchaseFailed();

  std::string id;
  std::int32_t priority = 0;
  std::shared_ptr<OfferLimits> limits = std::make_shared<OfferLimits>();
  std::shared_ptr<OfferContents> contents = std::make_shared<OfferContents>();
  std::shared_ptr<OfferPresentation> presentation = std::make_shared<OfferPresentation>();

 private:
  OffersGroup* offersGroup = nullptr;
};

/// A group of live offers shown on a schedule, to players who meet its requirements, never
/// together with another group of its collision set. Its record lives in the data service
/// under "__core__liveops_og_" and its identifier.
class OffersGroup {
 public:
  static void Describe(Base::TypeBuilder<OffersGroup> type);
  static constexpr const char* DataKeyPrefix = "__core__liveops_og_";

  OffersGroup();
  ~OffersGroup();

  const std::string& Identifier() const { return identifier; }
  const std::string& CollisionIdentifier() const { return collisionIdentifier; }
  std::int32_t Priority() const { return priority; }
  const std::vector<std::shared_ptr<Offer>>& Offers() const { return offers; }
  const OffersGroupPresentation& Presentation() const { return *presentation; }

  bool IsAvailable() const;
  bool IsActive() const;
  /// Asks the requirements in order; when all are met, stamps the record with now.
  bool RequirementsMet();
  bool WasPresented() const;
  bool CreatesCollision() const;
  std::optional<Base::TimeSpan> GetRemainingAvailabilityTime() const;
  void MarkAsPresented();
  Offer* GetOffer(const std::string& offerId) const;
  bool WereRequirementsMetInCurrentPeriod() const;

  /// Takes the record from the data service (container `dataContainerKey`) and starts the
  /// requirements; `service` hears presentations.
  void Initialize(LiveOffersService* service, const std::string& dataContainerKey);
  void Deinitalize();
  bool IsInitialized() const { return isInitialized; }

  /// The group's record; a blank one before `Initialize`.
  OfferGroupData& Data();
  const OfferGroupData& Data() const;
  LiveOffersService* Service() const { return service; }

  std::string identifier;
  std::string collisionIdentifier;
  std::int32_t priority = 0;
  std::shared_ptr<IOfferGroupAvailability> availability;
  std::vector<std::shared_ptr<Offer>> offers;
  std::shared_ptr<OffersGroupPresentation> presentation =
      std::make_shared<OffersGroupPresentation>();
  std::vector<std::shared_ptr<IOffersGroupRequirement>> requirements;
  Base::OrderedMap<std::string, std::string> metadata;

 private:
  std::shared_ptr<SmartProperty<std::shared_ptr<OfferGroupData>>> data;
  std::shared_ptr<OfferGroupData> blank = std::make_shared<OfferGroupData>();
  LiveOffersService* service = nullptr;
  bool isInitialized = false;
};

/// Configuration node that holds offer groups; any number may stand in the document, found by
/// their instance type.
class LocalOffersConfigNode : public SerializedConfigNode {
 public:
  static void Describe(Base::TypeBuilder<LocalOffersConfigNode> type);
  std::string Key() const override { return configKey; }

  std::string configKey = "LocalOffers";
  std::vector<std::shared_ptr<OffersGroup>> offerGroups;
};

}  // namespace Tarvello::LiveOps::Offers

namespace Tarvello::LiveOps::Offers::Presets {

/// Met unless another group of the same collision set reports a collision.
class CollidingOfferGroupsNotActive : public IOffersGroupRequirement {
 public:
  static void Describe(Base::TypeBuilder<CollidingOfferGroupsNotActive> type);
  void Initialize() override {}
  void Deinitialize() override {}
  bool IsMet(const OffersGroup& group) const override;
};

}  // namespace Tarvello::LiveOps::Offers::Presets
