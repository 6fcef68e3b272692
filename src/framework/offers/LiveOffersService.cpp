/*
 * Collects offer groups from their sources, tells which can be shown, and carries a purchase from
 * the request to the granted contents. A purchase is an entry in the pending list, whose `paid`
 * and `counted` flags say how far it came, so that it can be taken up again later. Payment is
 * reported by the purchase binding's answer or by the store's signals, and `inFlight` settles
 * which of them grants. Both ways lead to `Grant`, through `CompletePurchase` while the purchase
 * is still uncounted. Callbacks hold a token of `lifetime` and do nothing once it has ended.
 */
#include "framework/offers/LiveOffersService.h"

#include <algorithm>
#include <ostream>

#include "base/reflection/TypeBuilder.h"
#include "framework/data/IDataService.h"
#include "framework/data/saving/SaveTransaction.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/SmartProperty.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/reflection/ReflectionUtility.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/offers/Metrics.h"
#include "framework/offers/OffersAssets.h"
#include "framework/store/IStoreService.h"
#include "framework/store/StoreConfig.h"

namespace Tarvello::LiveOps::Offers {

namespace {

/// A plug-in made from a configured class name, only when that class is a registered `B`.
template <typename B>
std::shared_ptr<B> CreatePlugin(const std::string& typeName) {
  const Base::Type* type = ReflectionUtility::GetType(typeName);
  const Base::Type* expected = Base::Registry::Global().Of<B>();
  // Checked before anything is created, so a mistyped or unsuitable name in the configuration ends
  // as null and not as an object of another class. An abstract class passes the inheritance test
  // but cannot be created.
  if (!type || !expected || type->IsAbstract() ||
      !ReflectionUtility::InheritsOrImplements(*type, *expected))
    return nullptr;
  // A plug-in that throws while it is created is logged and treated like a missing one, so
  // `Initialize` has a single failure to handle.
  try {
    return ReflectionUtility::CreateInstance<B>(*type);
  } catch (const std::exception& error) {
    Log::Error(std::string_view(error.what()));
    return nullptr;
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& out,
                         const std::vector<std::shared_ptr<OfferContents>>& list) {
  const char* separator = "";
  for (const auto& contents : list) {
    // A null entry shows as "-", so the number of items stays readable.
    out << separator << (contents ? contents->iapId : "-");
    separator = " ";
  }
  return out;
}

std::ostream& operator<<(std::ostream& out,
                         const std::vector<std::shared_ptr<PendingOfferPurchase>>& list) {
  // Entries read like "group/offer", with ":paid" added once the payment is known.
  const char* separator = "";
  for (const auto& entry : list) {
    if (entry)
      out << separator << entry->groupIdentifier << '/' << entry->offerIdentifier
          << (entry->paid ? ":paid" : "");
    separator = " ";
  }
  return out;
}

void LiveOffersServiceConfigNode::Describe(Base::TypeBuilder<LiveOffersServiceConfigNode> type) {
  type.Named("Tarvello.LiveOps.Offers.LiveOffersServiceConfigNode")
      .Inherits<ConfigNode>()
      .Field("dataContainerKey", &LiveOffersServiceConfigNode::dataContainerKey)
      .Field("inAppPurchaseBindingType", &LiveOffersServiceConfigNode::inAppPurchaseBindingType)
      .Field("contentsGrantBindingType", &LiveOffersServiceConfigNode::contentsGrantBindingType)
      .Field("offersAssetsBindingType", &LiveOffersServiceConfigNode::offersAssetsBindingType);
}

// `paid` and `counted` are described along with the identifiers, since a purchase taken up in
// another run depends on them to be neither forgotten nor counted twice.
void PendingOfferPurchase::Describe(Base::TypeBuilder<PendingOfferPurchase> type) {
  type.Named("Tarvello.LiveOps.Offers.PendingOfferPurchase")
      .Field("groupIdentifier", &PendingOfferPurchase::groupIdentifier)
      .Field("offerIdentifier", &PendingOfferPurchase::offerIdentifier)
      .Field("iapId", &PendingOfferPurchase::iapId)
      .Field("paid", &PendingOfferPurchase::paid)
      .Field("counted", &PendingOfferPurchase::counted)
      .Field("countAtPurchase", &PendingOfferPurchase::countAtPurchase);
}

void LiveOffersService::Describe(Base::TypeBuilder<LiveOffersService> type) {
  type.Named("Tarvello.LiveOps.Offers.LiveOffersService")
      .Implements<ICoreService>()
      .Marker(InitializeAfterServices{{std::begin(InitializeAfter), std::end(InitializeAfter)}})
      .Marker(RequiredServices{{std::begin(Required), std::end(Required)}});
}

LiveOffersService::LiveOffersService() = default;
LiveOffersService::~LiveOffersService() = default;

// The configured key comes first, then the data service's default, and an empty string when
// neither gives one. The node is tested because it is null before `Initialize` and after
// `Deinitialize`.
std::string LiveOffersService::DataContainerKey() const {
  const std::string configured = serviceConfigNode ? serviceConfigNode->dataContainerKey : "";
  if (!configured.empty()) return configured;
  if (auto* data = Core::Data()) {
    const std::string fallback = data->DefaultContainerKey();
    if (!fallback.empty()) return fallback;
  }
  return configured;
}

// The order matters. The configuration is read first, since the container key and the plug-in
// names come from it; the stored lists are fetched before the store's signals are connected, since
// the handlers walk them; the sources are asked last, since they may answer at once and need the
// group list and the recorder's container key in place.
void LiveOffersService::Initialize() {
  lifetime.Restart();
  Config* config = Core::GetConfig();
  serviceConfigNode = config ? config->GetConfigNode<LiveOffersServiceConfigNode>(
                                   LiveOffersServiceConfigNode::DefaultKey)
                             : nullptr;
  // A default node takes the place of a missing one, so the lines below can read its fields
  // without a test.
  if (!serviceConfigNode) serviceConfigNode = std::make_shared<LiveOffersServiceConfigNode>();

  recorder = std::make_unique<Metrics::Recorders::InAppPurchasesRecorder>();
  recorder->Initialize(DataContainerKey());
  {
    std::lock_guard lock(offerGroupListAccessLock);
    currentOffersGroups = std::make_unique<std::vector<std::shared_ptr<OffersGroup>>>();
  }

  inAppPurchaseBinding =
      CreatePlugin<IOfferInAppPurchaseBinding>(serviceConfigNode->inAppPurchaseBindingType);
  if (!inAppPurchaseBinding)
    Log::Error(
        "Could not create Offer InApp Purchase Binding. Validate inAppPurchaseBindingType field in "
        "LiveOffersServiceConfigNode.");
  offerContentsGrantBinding =
      CreatePlugin<IOfferContentsGrantBinding>(serviceConfigNode->contentsGrantBindingType);
  if (!offerContentsGrantBinding)
    Log::Error(
        "Could not create Offer Contents Grant Binding. Validate contentsGrantBindingType field "
        "in LiveOffersServiceConfigNode.");
  // Unlike the two bindings above, this one is optional: without it there is a warning and the
  // start goes on.
  assetsBinding = CreatePlugin<IOffersAssetsBinding>(serviceConfigNode->offersAssetsBindingType);
  if (!assetsBinding)
    Log::Warning(
        "Could not initialize the IOffersAssetsBinding, offers assets binding will not be "
        "available. Validate offersAssetsBindingType field in LiveOffersServiceConfigNode.");
  // Nothing can be sold without both bindings, so no store signal is connected, no source is asked
  // and `isInitialized` is not set.
  if (!inAppPurchaseBinding || !offerContentsGrantBinding) return;

  if (auto* data = Core::Data()) {
    const std::string cloud = data->DefaultCloudContainerKey();
    // An empty cloud key is passed on as no container, not as a container with an empty name.
    const std::optional<std::string> container =
        cloud.empty() ? std::nullopt : std::optional<std::string>(cloud);
    awaitingOffersContents =
        data->GetProperty<Contents>(AwaitingOffersContentsPropertyKey, Contents{}, container);
    pendingOfferPurchases =
        data->GetProperty<Pending>(PendingOfferPurchasesPropertyKey, Pending{}, container);
  }
  // A purchase report can grant an offer, while a changed or consumed count only marks an entry as
  // paid.
  if (RuvexStore::IStoreService* store = Core::Store()) {
    store->ItemPurchaseSuccess.Connect(this, &LiveOffersService::OnStoreItemPurchased, lifetime);
    store->ItemCountChanged.Connect(this, &LiveOffersService::OnStoreItemGranted, lifetime);
    store->ItemConsumed.Connect(this, &LiveOffersService::OnStoreItemGranted, lifetime);
  }

  const Base::Type* sourceType = Base::Registry::Global().Of<IOfferGroupSource>();
  if (sourceType) {
    // Any registered class that implements the interface is tried. One that throws is logged and
    // skipped, and one whose `Initialize` returns false is not kept, so a bad source does not hold
    // up the others.
    for (const Base::Type* type : Base::Registry::Global().InheritingTypes(*sourceType)) {
      try {
        auto source = ReflectionUtility::CreateInstance<IOfferGroupSource>(*type);
        if (source && source->Initialize()) offerGroupSources.push_back(std::move(source));
      } catch (const std::exception& error) {
        Log::ErrorFormat("Error while instantiating offer group source of type {0}\n{1}",
                         type->FullName(), error.what());
      }
    }
  }
  // A copy is walked because a source may answer inside `GetOffers`, and `OnGroupsLoaded` then
  // removes it from `offerGroupSources`. The copy also keeps the source alive until its call
  // returns.
  const auto sources = offerGroupSources;
  const Base::LifetimeToken alive = lifetime.GetToken();
  for (const auto& source : sources) {
    source->GetOffers(
        [this, alive](std::vector<std::shared_ptr<OffersGroup>> groups, IOfferGroupSource& from) {
          if (alive.Alive()) OnGroupsLoaded(std::move(groups), from);
        });
  }
  isInitialized = true;
}

// Registers the groups of one source and then lets that source go. The lock is held throughout and
// taken again by `ContainsOffersGroup` on the same thread, so the mutex has to be a recursive one.
void LiveOffersService::OnGroupsLoaded(std::vector<std::shared_ptr<OffersGroup>> groups,
                                       IOfferGroupSource& source) {
  const Base::Type* type = Base::Registry::Global().TypeOfObject(source);
  Log::InfoFormat("New offer groups found by {0}", type ? type->FullName() : "an offer source");
  std::lock_guard lock(offerGroupListAccessLock);
  if (!currentOffersGroups) return;
  for (const auto& group : groups) {
    if (!group) continue;
    // Groups are added one at a time, so this also catches a repeat within one batch: of A, B, A
    // the second A is dropped and the first stays.
    if (ContainsOffersGroup(group->Identifier())) {
      Log::WarningFormat("Duplicate offer group found during registration with identifier {0}",
                         group->Identifier());
      continue;
    }
    if (!group->availability) {
      Log::ErrorFormat("Offer group {0} names no availability and is not registered.",
                       group->Identifier());
      continue;
    }
    // Offers point back to their group with a plain pointer, which the purchase code follows to
    // find the group's identifier. It is set before the group is listed and initialized.
    for (const auto& offer : group->offers)
      if (offer) offer->SetGroup(group.get());
    currentOffersGroups->push_back(group);
    group->Initialize(this, DataContainerKey());
  }
  source.Deinitialize();
  // Left to the end, as it can release the last owner of `source`.
  std::erase_if(offerGroupSources, [&](const auto& kept) { return kept.get() == &source; });
}

// Groups are shut down while the list still exists and under its lock; afterwards the null list
// makes the lookups come back empty and late groups be ignored.
void LiveOffersService::Deinitialize() {
  {
    std::lock_guard lock(offerGroupListAccessLock);
    if (currentOffersGroups)
      for (const auto& group : *currentOffersGroups) group->Deinitalize();
    currentOffersGroups.reset();
  }
  if (recorder) recorder->Deinitialize();
  recorder.reset();
  inAppPurchaseBinding.reset();
  serviceConfigNode.reset();
  // Ends the tokens held by callbacks, so an answer from a source, a purchase or a grant that was
  // still under way no longer reaches the service.
  lifetime.Restart();
  isInitialized = false;
}

bool LiveOffersService::ContainsOffersGroup(const std::string& offersGroupId) const {
  return GetOffersGroup(offersGroupId) != nullptr;
}

// Gives shared ownership, so the group stays valid for the caller after the lock is released. Null
// when the identifier is unknown or the service is not running.
std::shared_ptr<OffersGroup> LiveOffersService::GetOffersGroup(
    const std::string& identifier) const {
  std::lock_guard lock(offerGroupListAccessLock);
  if (!currentOffersGroups) return nullptr;
  for (const auto& group : *currentOffersGroups)
    if (group->Identifier() == identifier) return group;
  return nullptr;
}

std::vector<std::shared_ptr<OffersGroup>> LiveOffersService::GetOffersGroups(
    const std::function<bool(const OffersGroup&)>& predicate) const {
  std::lock_guard lock(offerGroupListAccessLock);
  std::vector<std::shared_ptr<OffersGroup>> found;
  if (!currentOffersGroups) return found;
  // The predicate runs while the lock is held; an empty one lets every group through.
  for (const auto& group : *currentOffersGroups)
    if (!predicate || predicate(*group)) found.push_back(group);
  return found;
}

std::vector<std::shared_ptr<OffersGroup>> LiveOffersService::GetAvailableOffersGroupsForPlacement(
    const std::string& placementId, bool excludePresented) const {
  std::lock_guard lock(offerGroupListAccessLock);
  std::vector<std::shared_ptr<OffersGroup>> kept;
  if (!currentOffersGroups) return kept;
  for (const auto& group : *currentOffersGroups) {
    const auto& placements = group->Presentation().placements;
    // An empty placement id matches groups of any placement.
    if (!placementId.empty() && std::ranges::find(placements, placementId) == placements.end())
      continue;
    if (!group->IsAvailable()) continue;
    // A group that is already active stays listed even when its requirements no longer hold.
    if (!group->RequirementsMet() && !group->IsActive()) continue;
    if (excludePresented && group->WasPresented()) continue;
    kept.push_back(group);
  }
  // Highest priority first, with ties left in the order of registration: priorities 1, 5, 5 come
  // out as the two fives in their old order, then the 1.
  std::ranges::stable_sort(
      kept, [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
  return kept;
}

void LiveOffersService::OffersGroupMarksAsPresented(OffersGroup& group, bool firstPresentation) {
  OffersGroupPresented(group, firstPresentation);
}

const LiveOffersService::Contents& LiveOffersService::AwaitingOffersContents() const {
  static const Contents none;
  return awaitingOffersContents ? awaitingOffersContents->Value() : none;
}

// Gives a reference to the stored list, or to a lasting empty one when there is no data property.
// Code that changes the list copies it, edits the copy and hands it to `SetPending`.
const LiveOffersService::Pending& LiveOffersService::PendingOfferPurchases() const {
  static const Pending none;
  return pendingOfferPurchases ? pendingOfferPurchases->Value() : none;
}

void LiveOffersService::SetPending(Pending entries) {
  if (pendingOfferPurchases) pendingOfferPurchases->SetValue(std::move(entries));
}

void LiveOffersService::SetAwaiting(Contents contents) {
  if (awaitingOffersContents) awaitingOffersContents->SetValue(std::move(contents));
}

void LiveOffersService::SaveAll() {
  if (auto* data = Core::Data()) data->SaveAll();
}

std::shared_ptr<PendingOfferPurchase> LiveOffersService::FindPending(
    const std::string& groupId, const std::string& offerId) const {
  for (const auto& entry : PendingOfferPurchases())
    if (entry && entry->groupIdentifier == groupId && entry->offerIdentifier == offerId)
      return entry;
  return nullptr;
}

// The shared pointer ends with this method, so the returned offer is valid only as long as the
// service keeps its group listed. Null when the group is not loaded or has no such offer.
Offer* LiveOffersService::FindOffer(const PendingOfferPurchase& entry) const {
  auto group = GetOffersGroup(entry.groupIdentifier);
  return group ? group->GetOffer(entry.offerIdentifier) : nullptr;
}

void LiveOffersService::PurchaseOffer(Offer& offer) {
  // With nothing left to buy only the offer itself is told; the service's own `PurchaseFailed` is
  // not raised.
  if (offer.RemainingAmountOfPurchases() <= 0) {
    offer.OnPurchaseFailed();
    return;
  }
  if (!inAppPurchaseBinding) {
    Log::Error("Offer " + offer.Id() + " cannot be bought: no purchase binding is running.");
    offer.OnPurchaseFailed();
    PurchaseFailed(offer);
    return;
  }
  // The offer is kept before the store is asked, so that its contents follow the payment even
  // when the store reports it later or in another run.
  if (OffersGroup* group = offer.Group(); group && pendingOfferPurchases) {
    Pending entries = PendingOfferPurchases();
    // An unpaid entry left by an earlier try is replaced, so an offer has at most one of them.
    // Paid entries stay, since their contents are still owed.
    std::erase_if(entries, [&](const auto& entry) {
      return entry && !entry->paid && entry->groupIdentifier == group->Identifier() &&
             entry->offerIdentifier == offer.Id();
    });
    auto entry = std::make_shared<PendingOfferPurchase>();
    entry->groupIdentifier = group->Identifier();
    entry->offerIdentifier = offer.Id();
    entry->iapId = offer.Contents().InAppId();
    // The count before the purchase is the mark to compare with: if it is 3 now,
    // `OnStoreItemGranted` takes a later count of 4 as payment, but not another 3.
    if (RuvexStore::IStoreService* store = Core::Store())
      entry->countAtPurchase = store->GetItemCount(entry->iapId);
    entries.push_back(entry);
    SetPending(std::move(entries));
    SaveAll();
  }
  // Listed before the binding is called, as the binding may answer inside the call and
  // `OnOfferPurchased` takes the offer out again.
  inFlight.push_back(&offer);
  const Base::LifetimeToken alive = lifetime.GetToken();
  inAppPurchaseBinding->ProcessOfferPurchase(offer, [this, alive](Offer& bought, bool success) {
    if (alive.Alive()) OnOfferPurchased(bought, success);
  });
}

// Marks the first unpaid entry for this item as paid, one entry for each signal. Nothing is
// granted here: that is left to the purchase report, the binding's answer or `GrantPaidOffers`.
void LiveOffersService::OnStoreItemGranted(std::string itemId) {
  RuvexStore::IStoreService* store = Core::Store();
  if (!store) return;
  auto item = store->GetStoreItem(itemId);
  if (!item) return;
  for (const auto& entry : PendingOfferPurchases()) {
    if (!entry || entry->paid || entry->iapId != itemId) continue;
    // Units consumed on purchase never show in the count; others raise it.
    if (!item->AutoconsumeOnPurchase() && store->GetItemCount(itemId) <= entry->countAtPurchase)
      continue;
    // The entry is shared with the stored list and changes in place; the list is then set again so
    // that the change passes through the property. The loop must end here, since it walks the list
    // just replaced.
    entry->paid = true;
    SetPending(PendingOfferPurchases());
    return;
  }
}

void LiveOffersService::OnStoreItemPurchased(std::string itemId) {
  for (const auto& entry : PendingOfferPurchases()) {
    // Entries are matched by store item alone, since the report names no offer; the first in the
    // list is taken.
    if (!entry || entry->iapId != itemId) continue;
    Offer* offer = FindOffer(*entry);
    // The buyer's own answer grants while it is awaited; a report without one (a purchase
    // completed later, or in another run) grants here.
    if (offer && std::ranges::find(inFlight, offer) != inFlight.end()) {
      entry->paid = true;
      return;
    }
    // `entry` refers into the pending list, which `Grant` replaces, so a shared pointer of its own
    // keeps the purchase alive through the calls below.
    auto paid = entry;
    // A purchase already counted goes straight to `Grant`, so it does not use up the offer's limit
    // twice. One whose offer is not found goes there too, where it is logged and dropped.
    if (offer && !paid->counted) {
      CompletePurchase(*offer, paid);
    } else {
      paid->paid = true;
      Grant(paid);
    }
    return;
  }
}

void LiveOffersService::OnOfferPurchased(Offer& offer, bool success) {
  // Taken out before anything else, so that later store reports for this offer are no longer left
  // to an answer that has already come.
  std::erase(inFlight, &offer);
  if (!success) {
    // A real-money purchase may still be pending at the store: it stays listed and is granted
    // when it completes. A refusal of anything else is final.
    RuvexStore::IStoreService* store = Core::Store();
    auto item = store ? store->GetStoreItem(offer.Contents().InAppId()) : nullptr;
    OffersGroup* group = offer.Group();
    // An item the store does not know is treated as a final refusal too. Only unpaid entries are
    // removed, so a purchase already marked as paid stays due.
    if ((!item || !item->IsInapp()) && group) {
      Pending entries = PendingOfferPurchases();
      std::erase_if(entries, [&](const auto& entry) {
        return entry && !entry->paid && entry->groupIdentifier == group->Identifier() &&
               entry->offerIdentifier == offer.Id();
      });
      SetPending(std::move(entries));
      SaveAll();
    }
    offer.OnPurchaseFailed();
    PurchaseFailed(offer);
    return;
  }
  OffersGroup* group = offer.Group();
  auto entry = group ? FindPending(group->Identifier(), offer.Id()) : nullptr;
  if (!entry) {
    // Nothing was kept (no data service): grant from the offer alone.
    entry = std::make_shared<PendingOfferPurchase>();
    entry->groupIdentifier = group ? group->Identifier() : "";
    entry->offerIdentifier = offer.Id();
    entry->iapId = offer.Contents().InAppId();
    Pending entries = PendingOfferPurchases();
    // Without a data property `SetPending` does nothing, and the purchase goes on with the entry
    // passed below.
    entries.push_back(entry);
    SetPending(std::move(entries));
  }
  CompletePurchase(offer, entry);
}

void LiveOffersService::CompletePurchase(Offer& offer,
                                         const std::shared_ptr<PendingOfferPurchase>& entry) {
  // The purchase's count, the goods and the end of the offer's due entry reach the disk
  // together.
  const Tarvello::Data::SaveTransaction whole;
  entry->paid = true;
  // Counted before the grant, so the grant's save stores the purchase time with the goods.
  if (!entry->counted) {
    offer.RecordPurchase();
    entry->counted = true;
  }
  Grant(entry);
  // These signals mean that the purchase went through. The contents may still be on their way, as
  // the grant binding can answer later; `ContentsGrantingSuccess` reports their arrival.
  offer.PurchaseSucceeded(offer);
  PurchaseSuccess(offer);
  SaveAll();
}

// Takes up purchases that were paid for but not granted, such as those marked by
// `OnStoreItemGranted` or put back after a failed grant.
void LiveOffersService::GrantPaidOffers() {
  // A copy is walked because `Grant` replaces the stored list. An entry put back by a failed grant
  // therefore waits for the next call and is not tried again in this one.
  const Pending entries = PendingOfferPurchases();
  for (const auto& entry : entries) {
    if (!entry || !entry->paid) continue;
    Offer* offer = FindOffer(*entry);
    if (offer && !entry->counted)
      CompletePurchase(*offer, entry);
    else
      Grant(entry);
  }
}

void LiveOffersService::Grant(const std::shared_ptr<PendingOfferPurchase>& entry) {
  // The goods and the end of the due entry reach the disk together: a game killed at any
  // moment has granted the offer once, or has it still due.
  const Tarvello::Data::SaveTransaction whole;
  Offer* offer = FindOffer(*entry);
  Pending entries = PendingOfferPurchases();
  // Compares pointers, not identifiers: only this very entry leaves, and another purchase of the
  // same offer stays. So far just the copy has changed.
  std::erase(entries, entry);
  // With no offer there are no contents to hand over, so the entry is removed for good.
  if (!offer) {
    Log::ErrorFormat("The paid offer {0} of group {1} is no longer configured; it is dropped.",
                     entry->offerIdentifier, entry->groupIdentifier);
    SetPending(std::move(entries));
    SaveAll();
    return;
  }
  // Returns before the shortened list is set, so the entry stays due and can be granted once a
  // binding exists.
  if (!offerContentsGrantBinding) {
    Log::Error("Offer " + offer->Id() + " cannot be granted: no grant binding is running.");
    return;
  }
  // Out of the list before the grant, so the grant's own save never stores it as still due.
  SetPending(std::move(entries));
  // Shared with the callback below, so the contents stay alive until the binding answers, even if
  // the group is gone by then.
  auto contents = offer->contents;
  Contents awaiting = AwaitingOffersContents();
  // Contents are listed as awaiting before the binding is called, because it may answer inside the
  // call and `OnContentsGranted` has to find them there to take them out.
  awaiting.push_back(contents);
  SetAwaiting(std::move(awaiting));
  const Base::LifetimeToken alive = lifetime.GetToken();
  offerContentsGrantBinding->GrantOfferContents(
      *contents, [this, alive, entry, contents](const OfferContents&, bool success) {
        if (alive.Alive()) OnContentsGranted(entry, contents, success);
      });
}

void LiveOffersService::OnContentsGranted(const std::shared_ptr<PendingOfferPurchase>& entry,
                                          const std::shared_ptr<OfferContents>& contents,
                                          bool success) {
  if (!success) {
    // Still paid for: it is granted again once the game can take it.
    Pending back = PendingOfferPurchases();
    // The entry goes back with `paid` and `counted` still set, so the next try leads straight to
    // `Grant` without recording the purchase again.
    back.push_back(entry);
    SetPending(std::move(back));
    SaveAll();
    ContentsGrantingFailed(*contents);
    return;
  }
  Contents remaining = AwaitingOffersContents();
  // Removes each occurrence of this pointer, so contents listed again by a repeated grant leave
  // together.
  std::erase(remaining, contents);
  SetAwaiting(std::move(remaining));
  SaveAll();
  // Raised last, so listeners find the contents already off the awaiting list.
  ContentsGrantingSuccess(*contents);
}

}  // namespace Tarvello::LiveOps::Offers

namespace Tarvello::LiveOps::Offers::Presets {

void StoreOfferInAppPurchaseBinding::Describe(
    Base::TypeBuilder<StoreOfferInAppPurchaseBinding> type) {
  type.Named("Tarvello.LiveOps.Offers.Presets.StoreOfferInAppPurchaseBinding")
      .Implements<IOfferInAppPurchaseBinding>();
}

// Passes the purchase to the store and turns its answer, given by item id, into one about the
// offer.
void StoreOfferInAppPurchaseBinding::ProcessOfferPurchase(Offer& offer, Callback callback) {
  RuvexStore::IStoreService* store = Core::Store();
  if (!store) {
    // Without a store the refusal comes before this method returns, so callers must be ready for
    // an answer inside the call.
    callback(offer, false);
    return;
  }
  // The store may answer later, so the offer is held by pointer and has to outlive the wait.
  Offer* bought = &offer;
  store->TryItemPurchaseForRealMoney(
      offer.Contents().InAppId(),
      [bought, callback = std::move(callback)](const std::string&, bool success) {
        callback(*bought, success);
      });
}

}  // namespace Tarvello::LiveOps::Offers::Presets

namespace Tarvello::LiveOps::Offers::Local {

void LocalOfferGroupSource::Describe(Base::TypeBuilder<LocalOfferGroupSource> type) {
  type.Named("Tarvello.LiveOps.Offers.Local.LocalOfferGroupSource").Implements<IOfferGroupSource>();
}

// Finds local offers by class and not by a fixed key: each configuration tree names its class
// under its own key, so a tree "spring" is looked up as "spring/core_InstanceType". Trees without
// such a name are passed over.
std::vector<std::shared_ptr<LocalOffersConfigNode>> LocalOfferGroupSource::FindLocalOffersConfigs()
    const {
  std::vector<std::shared_ptr<LocalOffersConfigNode>> nodes;
  Config* config = Core::GetConfig();
  if (!config) return nodes;
  const Base::Type* nodeType = Base::Registry::Global().Of<LocalOffersConfigNode>();
  if (!nodeType) return nodes;
  for (const auto& [key, tree] : config->PropertyTrees().Entries()) {
    auto instanceType = config->GetProperty(key + "/core_InstanceType");
    if (!instanceType || instanceType->Value().empty()) continue;
    const Base::Type* type = ReflectionUtility::GetType(instanceType->Value());
    // Subclasses of the node are accepted. The test comes before the tree is deserialized, so
    // unrelated configuration is not built just to be thrown away.
    if (!type || !type->IsAssignableTo(*nodeType)) continue;
    auto node = Base::Registry::Global().CastShared<LocalOffersConfigNode>(
        config->GetDeserializedPropertyTree(*type, key));
    if (node) nodes.push_back(std::move(node));
  }
  return nodes;
}

// Answers once, before it returns, with the groups of all nodes found in one list. The answer is
// given even when that list is empty, because it is what makes the service shut this source down
// and let it go.
void LocalOfferGroupSource::GetOffers(Callback callback) {
  std::vector<std::shared_ptr<OffersGroup>> groups;
  for (const auto& node : FindLocalOffersConfigs())
    for (const auto& group : node->offerGroups)
      if (group) groups.push_back(group);
  callback(std::move(groups), *this);
}

}  // namespace Tarvello::LiveOps::Offers::Local
