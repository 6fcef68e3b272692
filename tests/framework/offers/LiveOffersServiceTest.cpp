/*
 * Runs the live offers service against a real store service, with scripted purchases and recorded
 * grants in place of the outer bindings. A purchase is first kept as pending, then the purchase
 * binding is asked; its answer or the store's own report leads to the grant, and a successful
 * grant clears the pending entry. The tests break this path at different points, by a refusal, a
 * failed grant or a restart, and check that a paid offer is granted exactly once. Listing,
 * priorities, collision sets and presentation stamps are checked on the same four groups.
 */
#include <gtest/gtest.h>

#include "framework/kernel/Core.h"
#include "framework/offers/Metrics.h"
#include "framework/offers/OffersFixture.h"
#include "framework/store/StoreService.h"

namespace Tarvello::LiveOps::Offers::Testing {
namespace {

const char* kPermanent = R"({"core_InstanceType":"Tarvello.LiveOps.Offers.PermanentAvailability"})";

// Values are pasted into the JSON without escaping, so they must not contain quotes or
// backslashes. The group has a single offer, "o1", and a limit of 0 leaves its purchases
// unlimited.
std::string Group(const std::string& id, int priority, const std::string& collision,
                  const std::string& placement, const std::string& iap, int limit = 0) {
  return R"({"identifier":")" + id + R"(","priority":)" + std::to_string(priority) +
         R"(,"collisionIdentifier":")" + collision + R"(","availability":)" + kPermanent +
         R"(,"presentation":{"placements":[")" + placement +
         R"("]},"offers":[{"id":"o1","limits":{"maximumPurchases":)" + std::to_string(limit) +
         R"(},"contents":{"iapId":")" + iap + R"("}}]})";
}

// Only pack_a is sold by the store, only group a has a purchase limit, and b and c share the
// collision set x. The second node repeats the id a with another priority and item, to show which
// of the two is kept.
std::string Document(bool withGrantBinding = true) {
  return std::string(R"({"LiveOffers":{"inAppPurchaseBindingType":"Tests.Offers.Purchases")") +
         (withGrantBinding ? R"(,"contentsGrantBindingType":"Tests.Offers.Grants")" : "") +
         R"(},
    "storeConfig":{"storeItems":[{"itemID":"pack_a","isInapp":true,"isConsumable":true,"valueInCents":499}]},
    "Offers":{"core_InstanceType":"Tarvello.LiveOps.Offers.LocalOffersConfigNode","offerGroups":[)" +
         Group("a", 5, "", "shop", "pack_a", 1) + "," + Group("b", 10, "x", "shop", "pack_b") +
         "," + Group("c", 5, "x", "shop", "pack_c") + "," + Group("d", 1, "", "other", "pack_d") +
         R"(]},
    "More":{"core_InstanceType":"Tarvello.LiveOps.Offers.LocalOffersConfigNode","offerGroups":[)" +
         Group("a", 99, "", "shop", "pack_z") + R"(]}
  })";
}

std::vector<std::string> Ids(const std::vector<std::shared_ptr<OffersGroup>>& groups) {
  std::vector<std::string> ids;
  for (const auto& group : groups) ids.push_back(group->Identifier());
  return ids;
}

/// The live offers service beside the store service, whose purchase reports it follows.
class LiveOffersServiceTest : public OffersTest {
 protected:
  // The configuration comes first because both services start from it, and the store stands before
  // the offers service that follows its reports.
  LiveOffersServiceTest() {
    Configure(Document());
    StartStore();
    StartService();
  }
  // Taken down in reverse: the offers service lets go while the store still exists.
  ~LiveOffersServiceTest() override {
    if (service) service->Deinitialize();
    service.reset();
    StopStore();
  }
  void StartStore() {
    store = std::make_unique<RuvexStore::StoreService>();
    Core::SetSlot("RuvexStore.IStoreService", static_cast<RuvexStore::IStoreService*>(store.get()));
    store->Initialize();
  }
  // The slot is emptied before the store is destroyed, so that nothing finds a dangling pointer
  // through it.
  void StopStore() {
    if (store) store->Deinitialize();
    Core::SetSlot("RuvexStore.IStoreService", nullptr);
    store.reset();
  }
  // Stands for a process that ends and starts again. Restart runs while the store slot is empty,
  // so the service it leaves is taken down and initialised once more when the new store is in
  // place. Tests fetch their offers anew afterwards instead of using references from before.
  void RestartAll() {
    StopStore();
    Restart();
    service->Deinitialize();
    StartStore();
    service->Initialize();
  }
  // Nothing is checked on the way, so the group must be registered.
  Offer& OfferOf(const std::string& group) {
    return *service->GetOffersGroup(group)->GetOffer("o1");
  }
  // Writes the signals of the service and of the offer into one list, so that a test can compare
  // their order as well as their number.
  void Follow(Offer& offer) {
    service->ContentsGrantingSuccess.Connect(
        [this](const OfferContents& c) { events.push_back("granted:" + c.iapId); }, lifetime);
    service->ContentsGrantingFailed.Connect(
        [this](const OfferContents& c) { events.push_back("grant failed:" + c.iapId); }, lifetime);
    service->PurchaseSuccess.Connect([this](Offer& o) { events.push_back("success:" + o.Id()); },
                                     lifetime);
    service->PurchaseFailed.Connect([this](Offer& o) { events.push_back("failed:" + o.Id()); },
                                    lifetime);
    offer.PurchaseSucceeded.Connect([this](Offer&) { events.push_back("offer succeeded"); },
                                    lifetime);
    offer.PurchaseFailed.Connect([this](Offer&) { events.push_back("offer failed"); }, lifetime);
  }

  std::unique_ptr<RuvexStore::StoreService> store;
  std::vector<std::string> events;
  Base::Lifetime lifetime;
};

// The list keeps the order of the document, not of the priorities 5, 10, 5, 1. The repeated group
// a, with priority 99, is dropped and reported on the console.
TEST_F(LiveOffersServiceTest, GroupsAreRegisteredOnceInDocumentOrder) {
  EXPECT_TRUE(service->IsInitialized());
  EXPECT_EQ(Ids(service->GetOffersGroups()), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(service->GetOffersGroup("a")->Priority(), 5) << "the first node's group keeps the id";
  EXPECT_TRUE(console.Has("Duplicate offer group found during registration with identifier a"));
  EXPECT_EQ(OfferOf("a").Group(), service->GetOffersGroup("a").get());
}

TEST_F(LiveOffersServiceTest, APlacementShowsItsAvailableGroupsByPriorityAndOneOfACollisionSet) {
  EXPECT_EQ(Ids(service->GetAvailableOffersGroupsForPlacement("shop")),
            (std::vector<std::string>{"b", "a"}))
      << "b claims the collision set x before c is evaluated";
  // An empty placement does not filter, so d appears although it belongs to another one. Only c is
  // absent, as b holds their set.
  EXPECT_EQ(Ids(service->GetAvailableOffersGroupsForPlacement("")),
            (std::vector<std::string>{"b", "a", "d"}));
  service->GetOffersGroup("a")->MarkAsPresented();
  // The second argument leaves out groups that were already presented.
  EXPECT_EQ(Ids(service->GetAvailableOffersGroupsForPlacement("shop", true)),
            (std::vector<std::string>{"b"}));
}

// The first stamp must stay, since a life time can be counted from it; only the last one moves on.
TEST_F(LiveOffersServiceTest, MarkingAsPresentedKeepsTheFirstStamp) {
  std::vector<bool> firsts;
  service->OffersGroupPresented.Connect([&](OffersGroup&, bool first) { firsts.push_back(first); },
                                        lifetime);
  auto group = service->GetOffersGroup("a");
  SetNow("2024-02-01 10:00:00");
  group->MarkAsPresented();
  SetNow("2024-02-02 10:00:00");
  group->MarkAsPresented();
  EXPECT_EQ(firsts, (std::vector<bool>{true, false}));
  EXPECT_EQ(group->Data().timestampOfFirstPresentation.Day(), 1);
  EXPECT_EQ(group->Data().timestampOfLastPresentation.Day(), 2);
}

TEST_F(LiveOffersServiceTest, ABoughtOfferIsGrantedOnceCountedAndThenOverItsLimit) {
  Offer& offer = OfferOf("a");
  Follow(offer);
  EXPECT_EQ(offer.RemainingAmountOfPurchases(), 1);
  service->PurchaseOffer(offer);
  ASSERT_EQ(ScriptedPurchases::Asked().size(), 1u);
  ASSERT_EQ(service->PendingOfferPurchases().size(), 1u) << "kept before the store is asked";

  // Gives the answer the store binding would give. The grant comes first, so whoever hears of the
  // success finds the contents already granted.
  ScriptedPurchases::Asked()[0].second(offer, true);
  EXPECT_EQ(events, (std::vector<std::string>{"granted:pack_a", "offer succeeded", "success:o1"}));
  EXPECT_EQ(RecordingGrants::Granted(), (std::vector<std::string>{"pack_a"}));
  EXPECT_TRUE(service->AwaitingOffersContents().empty());
  EXPECT_TRUE(service->PendingOfferPurchases().empty());
  EXPECT_EQ(offer.RemainingAmountOfPurchases(), 0);
  EXPECT_TRUE(offer.IsPurchaseLimitExceeded());

  events.clear();
  store->ItemPurchaseSuccess("pack_a");  // the store's own report of the same purchase
  service->PurchaseOffer(offer);
  // Neither call grants again: the report belongs to a purchase already settled, and the new
  // attempt stops at the limit of 1 before the binding is asked. Such an early stop is signalled
  // by the offer alone, not by the service.
  EXPECT_EQ(events, (std::vector<std::string>{"offer failed"}));
  EXPECT_EQ(ScriptedPurchases::Asked().size(), 1u);
  EXPECT_EQ(RecordingGrants::Granted().size(), 1u);
}

TEST_F(LiveOffersServiceTest, AnUnlimitedOfferCanAlwaysBeBought) {
  EXPECT_EQ(OfferOf("d").RemainingAmountOfPurchases(), Offer::Unlimited);
}

// The money is taken even if the grant fails, so the purchase still counts as a success and its
// contents stay due. The second GrantPaidOffers after the restart must find nothing left to grant.
TEST_F(LiveOffersServiceTest, AFailedGrantStaysDueAcrossARestartAndIsGrantedOnce) {
  RecordingGrants::Succeeds() = false;
  Offer& offer = OfferOf("a");
  Follow(offer);
  service->PurchaseOffer(offer);
  ScriptedPurchases::Asked()[0].second(offer, true);
  EXPECT_EQ(events,
            (std::vector<std::string>{"grant failed:pack_a", "offer succeeded", "success:o1"}));
  EXPECT_EQ(service->AwaitingOffersContents().size(), 1u);

  RestartAll();
  EXPECT_EQ(service->AwaitingOffersContents().size(), 1u) << "stored in the cloud container";
  ASSERT_EQ(service->PendingOfferPurchases().size(), 1u);
  // The paid mark has to outlive the restart, because no further answer from the store will come
  // for this purchase.
  EXPECT_TRUE(service->PendingOfferPurchases()[0]->paid);
  RecordingGrants::Succeeds() = true;
  service->GrantPaidOffers();
  service->GrantPaidOffers();
  EXPECT_EQ(RecordingGrants::Granted(), (std::vector<std::string>{"pack_a"}));
  EXPECT_TRUE(service->PendingOfferPurchases().empty());
  EXPECT_EQ(OfferOf("a").RemainingAmountOfPurchases(), 0) << "the purchase was counted once";
}

// The pending entry kept before the restart is what links the late report to its offer. The second
// report finds no entry left and grants nothing.
TEST_F(LiveOffersServiceTest, APurchaseTheStoreReportsOnlyAfterARestartIsGrantedOnce) {
  service->PurchaseOffer(OfferOf("a"));  // the process stops before the store answers
  RestartAll();
  ASSERT_EQ(service->PendingOfferPurchases().size(), 1u);
  store->ItemPurchaseSuccess("pack_a");
  store->ItemPurchaseSuccess("pack_a");
  EXPECT_EQ(RecordingGrants::Granted(), (std::vector<std::string>{"pack_a"}));
  EXPECT_TRUE(service->PendingOfferPurchases().empty());
  EXPECT_EQ(OfferOf("a").RemainingAmountOfPurchases(), 0);
  RestartAll();
  EXPECT_EQ(OfferOf("a").RemainingAmountOfPurchases(), 0) << "the purchase time was saved";
}

// Neither an answer nor a report reached the service before the stop. The item the store has saved
// is the only trace of payment, and the service has to mark the pending purchase as paid from it.
// The late report and the second GrantPaidOffers must then add nothing.
TEST_F(LiveOffersServiceTest, AStopRightAfterTheStoreGrantedTheItemStillGrantsTheOfferOnce) {
  service->PurchaseOffer(OfferOf("a"));
  store->AddConsumableItems("pack_a", 1);  // the store grants the item and saves
  RestartAll();                            // the process stopped before the store answered
  ASSERT_EQ(service->PendingOfferPurchases().size(), 1u);
  EXPECT_TRUE(service->PendingOfferPurchases()[0]->paid);
  service->GrantPaidOffers();
  store->ItemPurchaseSuccess("pack_a");
  service->GrantPaidOffers();
  EXPECT_EQ(RecordingGrants::Granted(), (std::vector<std::string>{"pack_a"}));
  EXPECT_EQ(OfferOf("a").RemainingAmountOfPurchases(), 0);
}

// A refusal is not final for an item sold for money: the pending entry stays, and a later report
// from the store still leads to the grant.
TEST_F(LiveOffersServiceTest, APendingPurchaseThatCompletesLaterIsGrantedOnce) {
  Offer& offer = OfferOf("a");
  Follow(offer);
  service->PurchaseOffer(offer);
  ScriptedPurchases::Asked()[0].second(offer, false);
  EXPECT_EQ(events, (std::vector<std::string>{"offer failed", "failed:o1"}));
  EXPECT_TRUE(RecordingGrants::Granted().empty());
  store->ItemPurchaseSuccess("pack_a");
  EXPECT_EQ(RecordingGrants::Granted(), (std::vector<std::string>{"pack_a"}));
}

// The counterpart of the test before: no later payment can be expected for such an item, so a
// refusal drops the entry and a report afterwards has nothing to match.
TEST_F(LiveOffersServiceTest, ARefusedOfferOfAnItemNotSoldForMoneyIsForgotten) {
  Offer& offer = OfferOf("d");  // its item is not in the store
  service->PurchaseOffer(offer);
  ScriptedPurchases::Asked()[0].second(offer, false);
  EXPECT_TRUE(service->PendingOfferPurchases().empty());
  store->ItemPurchaseSuccess("pack_d");
  EXPECT_TRUE(RecordingGrants::Granted().empty());
}

// An offer that could be paid for but not granted must not be on sale, so a missing binding stops
// the registration of groups altogether.
TEST_F(LiveOffersServiceTest, WithoutAGrantBindingNothingIsRegistered) {
  service->Deinitialize();
  Configure(Document(false));
  service->Initialize();
  EXPECT_TRUE(console.Has(
      "Could not create Offer Contents Grant Binding. Validate contentsGrantBindingType field in "
      "LiveOffersServiceConfigNode."));
  EXPECT_FALSE(service->IsInitialized());
  EXPECT_TRUE(service->GetOffersGroups().empty());
  store->ItemPurchaseSuccess("pack_a");
  EXPECT_EQ(service->InAppPurchasesRecorder()->GetRecords().size(), 1u)
      << "the recorder still follows the store";
}

}  // namespace
}  // namespace Tarvello::LiveOps::Offers::Testing
