/*
 * Shows that handlers typed with the store delegate aliases fit the events the store service
 * exposes, and that selector markers yield empty choice lists. The first test takes the event
 * types from the service interface and builds its own event objects, so no service has to exist.
 * Connecting checks the signatures at compile time; raising then checks the arguments through one
 * shared log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Lifetime.h"
#include "framework/kernel/facade/SelectorMarkers.h"
#include "framework/kernel/facade/StoreDelegates.h"
#include "framework/store/IStoreService.h"

namespace Tarvello {
namespace {

// `std::declval` is never evaluated and only names the member's type. If the interface declares
// the member as a reference, stripping it leaves a type that a local object can have.
template <typename Event>
using EventOf = std::remove_reference_t<Event>;

// Handlers written against the store's delegate types hear the store service's own events.
TEST(StoreDelegates, HandleTheStoreServicesEvents) {
  Base::Lifetime owner;
  std::vector<std::string> heard;
  EventOf<decltype(std::declval<RuvexStore::IStoreService&>().ItemPurchaseSuccess)> purchased;
  EventOf<decltype(std::declval<RuvexStore::IStoreService&>().CurrencyCountChanged)> changed;
  EventOf<decltype(std::declval<RuvexStore::IStoreService&>().CurrencyCountChangedFrom)>
      changedFrom;

  const Store::StoreItemEventDelegate onItem = [&](const std::string& item) {
    heard.push_back("item " + item);
  };
  const Store::StoreCurrencyEventDelegate onCurrency = [&](const std::string& currency,
                                                           std::int64_t count) {
    heard.push_back(currency + " " + std::to_string(count));
  };
  // The new count comes before the previous one in the arguments, but the text prints them the
  // other way round: raising ("coins", 120, 100) gives "coins 100->120". Swapped arguments would
  // therefore show up.
  const Store::StoreCurrencyChangedFromEventDelegate onChangedFrom =
      [&](const std::string& currency, std::int64_t count, std::int64_t previous) {
        heard.push_back(currency + " " + std::to_string(previous) + "->" + std::to_string(count));
      };
  purchased.Connect(onItem, owner);
  changed.Connect(onCurrency, owner);
  changedFrom.Connect(onChangedFrom, owner);

  purchased.Raise("GemsPackSmall");
  changed.Raise("gems", 40);
  changedFrom.Raise("coins", 120, 100);
  EXPECT_EQ(heard, (std::vector<std::string>{"item GemsPackSmall", "gems 40", "coins 100->120"}));
}

// The selectors only tell an editor where a field's choices come from: running, they offer none.
TEST(SelectorMarkers, OfferNoChoicesWhileRunning) {
  EXPECT_TRUE((ConfigValueSelector{"Config/Path", "field"}.Elements().empty()));
  EXPECT_TRUE((ConfigNestedValueSelector{"Config/Path", "field", true}.Elements().empty()));
  EXPECT_TRUE((ConfigsMultipleValueSelector{{"A", "B"}, {"a", "b"}}.Elements().empty()));
  EXPECT_EQ(DataContainerSelector{}.NoDataLabel,
            "Data service is not installed. Module's parameters have to be saved manually.");
}

}  // namespace
}  // namespace Tarvello
