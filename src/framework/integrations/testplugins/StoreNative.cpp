/*
 * Simulates a store whose purchases, restores and item registration succeed or fail as the
 * configuration says. Each operation schedules a delayed action, which reads the configured result
 * and passes it to a TestEvent that raises the matching store event. New and restored purchases
 * meet in ReportPurchase. Initialize must run first, since it fetches the node and binds the
 * outcomes.
 */
#include "framework/integrations/testplugins/StoreNative.h"

#include <algorithm>

#include "base/Format.h"
#include "framework/kernel/Log.h"

namespace Tarvello::TestPlugins::Store {

using TestConfig::TestEvent;
using Utilities::Utils;

namespace {

// Reported for each purchase, whatever price the item has in the configuration.
constexpr const char* SimulatedBaseCost = "0.99";

// Wraps an action so that it does nothing once the owner's lifetime has ended, which keeps a
// captured `this` from being used after destruction.
std::function<void()> While(const Base::Lifetime& owner, std::function<void()> action) {
  return [token = owner.GetToken(), action = std::move(action)] {
    if (token.Alive()) action();
  };
}

}  // namespace

void StoreNative::Initialize() {
  configNode = Configuration::TestPluginsConfigNode::Fetch();
  initTestEvent.SuccessAction = [this] { InitItemsSuccess.Raise(); };
  initTestEvent.FailAction = [this] { InitItemsFail.Raise(); };
  restoreTestEvent.SuccessAction = [this] {
    RestoreSuccess.Raise();
    // Restored items follow in a second step, so listeners hear RestoreSuccess before the
    // purchases. Counted from RestoreItems, delivery comes after 0.2 + 0.1 to 0.4 + 0.2 seconds,
    // that is 0.3 to 0.6.
    Utils::InvokeAfterRealtimeRandom(While(lifetime, [this] { DeliverRestored(); }), 0.1f, 0.2f);
  };
  restoreTestEvent.FailAction = [this] { RestoreFail.Raise(); };
}

// Ids are registered at once, whatever outcome follows. Repeats are skipped: "a", "a", "b" adds
// two entries.
void StoreNative::InitItems(const std::vector<std::string>& items) {
  for (const std::string& id : items)
    if (!IsItemInitialized(id)) initializedItems.push_back({id});
  Utils::InvokeAfterRealtimeRandom(
      While(lifetime, [this] { initTestEvent.PerformAction(configNode->store.initItemsResult); }),
      0.5f, 0.8f);
}

bool StoreNative::IsItemInitialized(const std::string& itemId) const {
  return std::find(initializedItems.begin(), initializedItems.end(), ItemInfo{itemId}) !=
         initializedItems.end();
}

void StoreNative::RestoreItems() {
  Utils::InvokeAfterRealtimeRandom(
      While(lifetime,
            [this] { restoreTestEvent.PerformAction(configNode->store.restoreItemsResult); }),
      0.2f, 0.4f);
}

void StoreNative::ReportPurchase(const std::string& itemId, bool restored) {
  PurchaseSuccess.Raise(itemId, restored);
  // With no listener for the detailed event there is no need to build its arguments.
  if (PurchaseSucceeded.Empty()) return;
  TestPurchaseArgs args;
  args.productInfo = std::make_shared<TestProductInfo>();
  args.productInfo->productId = itemId;
  args.baseCost = SimulatedBaseCost;
  args.restored = restored;
  // A restored purchase counts as already acknowledged, while a new one does not.
  args.acknowledged = restored;
  args.sandboxed = true;
  PurchaseSucceeded.Raise(itemId, args);
}

void StoreNative::DeliverRestored() {
  // Handlers run inside this loop, so they must not change the configured id list.
  for (const std::string& id : configNode->store.restoredItemsIds) ReportPurchase(id, true);
}

// Neither the consumable flag nor earlier registration through InitItems affects the outcome.
void StoreNative::PurchaseItem(const std::string& itemId, bool) {
  Utils::InvokeAfterRealtimeRandom(
      While(lifetime,
            [this, itemId] {
              // Bound only when the delay ends, so overlapping purchases each report their own
              // item id.
              purchaseTestEvent = TestEvent();
              purchaseTestEvent.SuccessAction = [this, itemId] { ReportPurchase(itemId, false); };
              purchaseTestEvent.FailAction = [this, itemId] { PurchaseFail.Raise(itemId); };
              // Runs a local copy, so the action being executed stays alive even if the member is
              // assigned again meanwhile.
              TestEvent current = purchaseTestEvent;
              current.PerformAction(configNode->store.purchaseItemResult);
            }),
      0.2f, 0.4f);
}

// The first entry with a matching key wins; an id with no entry gets the default price.
std::string StoreNative::GetInappConfigPrice(const std::string& itemId) const {
  for (const Configuration::InappConfig& entry : configNode->store.inappPrices)
    if (entry.key == itemId) return entry.price;
  return configNode->store.defaultPrice;
}

std::string StoreNative::GetItemFormattedPrice(const std::string& itemId) {
  return Base::FormatInvariant(configNode->store.defaultFormattedPriceFormat,
                               GetInappConfigPrice(itemId));
}

std::string StoreNative::GetItemFormattedPriceWithName(const std::string& itemId) {
  return Base::FormatInvariant(configNode->store.defaultFormattedNamePriceFormat,
                               GetInappConfigPrice(itemId));
}

// Gives the default price for any id; the per-item entries are used by the formatted prices.
std::string StoreNative::GetItemPrice(const std::string&) { return configNode->store.defaultPrice; }

void StoreNative::OpenApplicationStorePage(const std::string& appId) {
  Log::InfoFormat("OpenApplicationStorePage for {0}", appId);
}

void StoreNative::OpenApplicationStorePage() { Log::Info("OpenApplicationStorePage"); }

void StoreNative::OpenSubscriptionManagementScreen() {
  Log::InfoFormat("{0} without parameters.", "OpenSubscriptionManagementScreen");
}

void StoreNative::OpenSubscriptionManagementScreen(const std::string& inAppId) {
  Log::InfoFormat("{0} with inapp '{1}'", "OpenSubscriptionManagementScreen", inAppId);
}

}  // namespace Tarvello::TestPlugins::Store
