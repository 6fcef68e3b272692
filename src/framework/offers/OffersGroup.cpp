/*
 * Carries the runtime rules of offers and their groups: availability, requirements, purchase
 * limits, presentation marks and collisions between groups. Initialize ties a group to its service
 * and its stored record; before that, and again after Deinitalize, Data() falls back to a blank
 * record. The checks compare timestamps in the record with the current availability period, and
 * purchases and presentations write new ones. A purchase runs from the offer through its group to
 * the service. The remaining functions describe the types to reflection.
 */
#include "framework/offers/OffersGroup.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/SmartProperty.h"
#include "framework/offers/DateTimeProvider.h"
#include "framework/offers/LiveOffersService.h"

namespace Tarvello::LiveOps {

// A registered provider sets the time for the stamps below; without one they use the system's UTC
// time.
Base::DateTime OffersNow() {
  if (auto* provider = Core::GetService<IDateTimeProviderService>()) return provider->Current();
  return Base::DateTime::UtcNow();
}

}  // namespace Tarvello::LiveOps

namespace Tarvello::LiveOps::Offers {

using Base::DateTime;

void GameContentItem::Describe(Base::TypeBuilder<GameContentItem> type) {
  type.Named("Tarvello.LiveOps.Offers.GameContentItem")
      .Abstract()
      .Field("itemType", &GameContentItem::itemType);
}

void GameContent::Describe(Base::TypeBuilder<GameContent> type) {
  type.Named("Tarvello.LiveOps.Offers.GameContent").Abstract();
}

void OfferContents::Describe(Base::TypeBuilder<OfferContents> type) {
  type.Named("Tarvello.LiveOps.Offers.OfferContents")
      .Field("iapId", &OfferContents::iapId)
      .Field("gameContent", &OfferContents::gameContent);
}

std::vector<std::shared_ptr<GameContentItem>> OfferContents::Items() const {
  return gameContent ? gameContent->Items() : std::vector<std::shared_ptr<GameContentItem>>{};
}

void LabelColor::Describe(Base::TypeBuilder<LabelColor> type) {
  type.Named("Tarvello.LiveOps.Offers.LabelColor")
      .Struct()
      .Field("r", &LabelColor::r)
      .Field("g", &LabelColor::g)
      .Field("b", &LabelColor::b)
      .Field("a", &LabelColor::a);
}

void LabelConfiguration::Describe(Base::TypeBuilder<LabelConfiguration> type) {
  type.Named("Tarvello.LiveOps.Offers.LabelConfiguration")
      .Field("localizationKey", &LabelConfiguration::localizationKey)
      .Field("color", &LabelConfiguration::color)
      .Field("customLocale", &LabelConfiguration::customLocale);
}

void OffersGroupPresentation::Describe(Base::TypeBuilder<OffersGroupPresentation> type) {
  type.Named("Tarvello.LiveOps.Offers.OffersGroupPresentation")
      .Field("placements", &OffersGroupPresentation::placements)
      .Field("showIfUnavailable", &OffersGroupPresentation::showIfUnavailable)
      .Field("assets", &OffersGroupPresentation::assets)
      .Field("labels", &OffersGroupPresentation::labels);
}

void OfferPresentation::Describe(Base::TypeBuilder<OfferPresentation> type) {
  type.Named("Tarvello.LiveOps.Offers.OfferPresentation")
      .Field("assets", &OfferPresentation::assets)
      .Field("labels", &OfferPresentation::labels);
}

void OfferLimits::Describe(Base::TypeBuilder<OfferLimits> type) {
  type.Named("Tarvello.LiveOps.Offers.OfferLimits")
      .Field("maximumPurchases", &OfferLimits::maximumPurchases);
}

void OfferGroupData::Describe(Base::TypeBuilder<OfferGroupData> type) {
  type.Named("Tarvello.LiveOps.Offers.OfferGroupData")
      .Field("timestampOfFirstPresentation", &OfferGroupData::timestampOfFirstPresentation)
      .Field("timestampOfLastPresentation", &OfferGroupData::timestampOfLastPresentation)
      .Field("requirementsMetOn", &OfferGroupData::requirementsMetOn)
      .Field("offerPurchases", &OfferGroupData::offerPurchases);
}

void Offer::Describe(Base::TypeBuilder<Offer> type) {
  type.Named("Tarvello.LiveOps.Offers.Offer")
      .Field("id", &Offer::id)
      .Field("priority", &Offer::priority)
      .Field("limits", &Offer::limits)
      .Field("contents", &Offer::contents)
      .Field("presentation", &Offer::presentation);
}

// Follows the group alone; how many purchases are left is answered separately by
// RemainingAmountOfPurchases.
bool Offer::IsAvailable() const { return offersGroup && offersGroup->IsAvailable(); }

// Subtracts the purchases stamped within the current availability period from the limit. With a
// limit of 3 and four stamps, two of them in the period, 1 remains. A missing limit, or one below
// 1, means unlimited.
std::int32_t Offer::RemainingAmountOfPurchases() const {
  const std::int32_t maximum = limits ? limits->maximumPurchases : 0;
  if (maximum < 1) return Unlimited;
  if (!offersGroup) return maximum;
  const OfferGroupData& record = offersGroup->Data();
  const auto* times = record.offerPurchases.TryGet(id);
  if (!times) return maximum;
  // Without an availability the period stays open at both ends, so each recorded purchase counts.
  DateTime start = DateTime::MinValue();
  DateTime end = DateTime::MaxValue();
  if (offersGroup->availability)
    offersGroup->availability->GetCurrentAvailabilityPeriod(record, start, end);
  const auto inPeriod =
      std::ranges::count_if(*times, [&](DateTime time) { return start <= time && time <= end; });
  return maximum - static_cast<std::int32_t>(inPeriod);
}

// The service is reached through the group, which gets it in Initialize and loses it in
// Deinitalize. Without one the purchase fails at once through PurchaseFailed.
void Offer::Purchase() {
  if (auto* service = offersGroup ? offersGroup->Service() : nullptr) {
    service->PurchaseOffer(*this);
    return;
  }
  Log::Error("Offer " + id + " cannot be bought: its group is not registered.");
  OnPurchaseFailed();
}

// Appends to the list that RemainingAmountOfPurchases counts; an offer without a group records
// nothing.
void Offer::RecordPurchase() {
  if (offersGroup) offersGroup->Data().offerPurchases[id].push_back(OffersNow());
}

void Offer::OnPurchaseSucceeded() {
  // Recorded first so that handlers of the signal see the reduced remaining amount.
  RecordPurchase();
  PurchaseSucceeded(*this);
}

void Offer::OnPurchaseFailed() { PurchaseFailed(*this); }

void OffersGroup::Describe(Base::TypeBuilder<OffersGroup> type) {
  type.Named("Tarvello.LiveOps.Offers.OffersGroup")
      .Field("identifier", &OffersGroup::identifier)
      .Field("collisionIdentifier", &OffersGroup::collisionIdentifier)
      .Field("priority", &OffersGroup::priority)
      .Field("availability", &OffersGroup::availability)
      .Field("offers", &OffersGroup::offers)
      .Field("presentation", &OffersGroup::presentation)
      .Field("requirements", &OffersGroup::requirements)
      .Field("metadata", &OffersGroup::metadata);
}

OffersGroup::OffersGroup() = default;
OffersGroup::~OffersGroup() = default;

// Falls back to the blank record so that callers need no null test. Writes made while there is no
// stored record go to the blank one and not to the data property.
OfferGroupData& OffersGroup::Data() { return data && data->Value() ? *data->Value() : *blank; }

const OfferGroupData& OffersGroup::Data() const {
  return data && data->Value() ? *data->Value() : *blank;
}

bool OffersGroup::IsAvailable() const { return availability && availability->IsAvailable(Data()); }

bool OffersGroup::IsActive() const {
  // IsAvailable comes first because it also proves that availability is not null.
  return IsAvailable() && availability->WereRequirementsMetInCurrentPeriod(Data());
}

// Not a pure query: success stamps requirementsMetOn, which the period check reads, while an unmet
// requirement leaves the old stamp. An empty list counts as met.
bool OffersGroup::RequirementsMet() {
  for (const auto& requirement : requirements)
    if (requirement && !requirement->IsMet(*this)) return false;
  Data().requirementsMetOn = OffersNow();
  return true;
}

bool OffersGroup::WasPresented() const {
  return Data().timestampOfFirstPresentation != DateTime::MinValue();
}

bool OffersGroup::CreatesCollision() const {
  return availability && availability->CreatesCollision(Data());
}

std::optional<Base::TimeSpan> OffersGroup::GetRemainingAvailabilityTime() const {
  if (!availability) return std::nullopt;
  return availability->GetRemainingTime(Data());
}

void OffersGroup::MarkAsPresented() {
  OfferGroupData& record = Data();
  // Taken before the stamps are written, since afterwards the record could no longer tell. The
  // service is told last, when the record is up to date.
  const bool first = record.timestampOfFirstPresentation == DateTime::MinValue();
  if (first) record.timestampOfFirstPresentation = OffersNow();
  record.timestampOfLastPresentation = OffersNow();
  if (service) service->OffersGroupMarksAsPresented(*this, first);
}

// With duplicate ids the first offer in the list wins. The pointer is borrowed from the group.
Offer* OffersGroup::GetOffer(const std::string& offerId) const {
  for (const auto& offer : offers)
    if (offer && offer->id == offerId) return offer.get();
  return nullptr;
}

bool OffersGroup::WereRequirementsMetInCurrentPeriod() const {
  const OfferGroupData& record = Data();
  // Needed for a group without availability: its open period starts at MinValue, so an unset stamp
  // would otherwise count as inside.
  if (record.requirementsMetOn == DateTime::MinValue()) return false;
  DateTime start = DateTime::MinValue();
  DateTime end = DateTime::MaxValue();
  if (availability) availability->GetCurrentAvailabilityPeriod(record, start, end);
  return start <= record.requirementsMetOn && record.requirementsMetOn <= end;
}

void OffersGroup::Initialize(LiveOffersService* owner, const std::string& dataContainerKey) {
  if (isInitialized) {
    Log::Warning("The Offer Group object is already initialized");
    return;
  }
  service = owner;
  if (auto* dataService = Core::Data()) {
    // The identifier is part of the key, so groups need distinct identifiers to keep separate
    // records within a container. An empty container key is passed as no container.
    data = dataService->GetProperty<std::shared_ptr<OfferGroupData>>(
        DataKeyPrefix + identifier, nullptr,
        dataContainerKey.empty() ? std::nullopt : std::optional<std::string>(dataContainerKey));
    // Puts a fresh record into the property, so that later writes through Data() reach it and not
    // the blank one.
    if (data && !data->Value()) data->SetValue(std::make_shared<OfferGroupData>());
  }
  // A group with a collision identifier gets the matching requirement when its configuration lacks
  // it. The addition stays in the list after Deinitalize, and the search keeps a second Initialize
  // from adding another.
  if (!collisionIdentifier.empty()) {
    const bool hasCollisionRequirement = std::ranges::any_of(requirements, [](const auto& r) {
      return std::dynamic_pointer_cast<Presets::CollidingOfferGroupsNotActive>(r) != nullptr;
    });
    if (!hasCollisionRequirement)
      requirements.push_back(std::make_shared<Presets::CollidingOfferGroupsNotActive>());
  }
  // Runs after the addition above so that the added requirement is initialized too.
  for (const auto& requirement : requirements)
    if (requirement) requirement->Initialize();
  isInitialized = true;
}

void OffersGroup::Deinitalize() {
  if (!isInitialized) {
    Log::Warning("The Offer Group object is not initialized therefore cannot be deinitialized");
    return;
  }
  // From here Data() gives the blank record, so requirements no longer see stored data through it
  // while they deinitialize; the service is still set for them.
  data.reset();
  for (const auto& requirement : requirements)
    if (requirement) requirement->Deinitialize();
  service = nullptr;
  isInitialized = false;
}

void LocalOffersConfigNode::Describe(Base::TypeBuilder<LocalOffersConfigNode> type) {
  type.Named("Tarvello.LiveOps.Offers.LocalOffersConfigNode")
      .Inherits<SerializedConfigNode>()
      .Field("configKey", &LocalOffersConfigNode::configKey)
      .Field("offerGroups", &LocalOffersConfigNode::offerGroups);
}

}  // namespace Tarvello::LiveOps::Offers

namespace Tarvello::LiveOps::Offers::Presets {

void SimpleGameContent::Describe(Base::TypeBuilder<SimpleGameContent> type) {
  type.Named("Tarvello.LiveOps.Offers.Presets.SimpleGameContent")
      .Inherits<GameContent>()
      .Field("items", &SimpleGameContent::items);
}

void GameCurrency::Describe(Base::TypeBuilder<GameCurrency> type) {
  type.Named("Tarvello.LiveOps.Offers.Presets.GameCurrency")
      .Inherits<GameContentItem>()
      .Field("identifier", &GameCurrency::identifier)
      .Field("amount", &GameCurrency::amount);
}

void CollidingOfferGroupsNotActive::Describe(
    Base::TypeBuilder<CollidingOfferGroupsNotActive> type) {
  type.Named("Tarvello.LiveOps.Offers.Presets.CollidingOfferGroupsNotActive")
      .Implements<IOffersGroupRequirement>();
}

// Holds a group back while another group with the same collision identifier creates a collision.
// If A and B share one and B collides, A's requirement is unmet; groups with other identifiers do
// not matter. Without an identifier or a service there is nothing to compare, so the requirement
// is met.
bool CollidingOfferGroupsNotActive::IsMet(const OffersGroup& group) const {
  if (group.CollisionIdentifier().empty()) return true;
  LiveOffersService* service = group.Service();
  if (!service) return true;
  for (const auto& other : service->GetOffersGroups()) {
    // The group may be in the service's list itself and must not block its own requirement.
    if (!other || other.get() == &group) continue;
    if (other->CollisionIdentifier() != group.CollisionIdentifier()) continue;
    if (other->CreatesCollision()) return false;
  }
  return true;
}

}  // namespace Tarvello::LiveOps::Offers::Presets
