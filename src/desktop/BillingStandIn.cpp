#include "desktop/BillingStandIn.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Guid.h"
#include "base/MainThread.h"
#include "base/Text.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/purchases/google/GoogleProduct.h"
#include "framework/store/StoreConfig.h"

namespace Desktop {

namespace {

namespace Google = Tarvello::InAppPurchases::Android::GooglePlayStore;

constexpr const char* OrderKeyPrefix = "order:";
constexpr const char* RenewalKeyPrefix = "renewal:";
constexpr const char* NextOrderKey = "nextOrder";
constexpr const char* BasePlanId = "monthly";
constexpr std::int32_t DefaultCents = 99;
constexpr const char* CurrencyCode = "EUR";
constexpr std::int64_t MillisPerDay = 86'400'000;
constexpr std::int64_t DaysPerMonth = 30;
constexpr std::int64_t DaysPerYear = 365;

// Billing response codes of the phone's store.
constexpr std::int32_t UserCanceled = 1;
constexpr std::int32_t BillingUnavailable = 3;
constexpr std::int32_t ItemAlreadyOwned = 7;

std::int64_t NowMillis() {
  return (Base::DateTime::UtcNow().Ticks() - Base::DateTime::UnixEpochTicks) /
         Base::DateTime::TicksPerMillisecond;
}

using Base::Split;

std::int64_t ToNumber(const std::string& text) {
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

/// The length of an ISO 8601 period of years, months, weeks and days ("P1M"), as the store
/// bills it: a month is 30 days, a year 365. Zero for a text that is no such period.
std::int64_t PeriodMillis(std::string_view period) {
  if (period.size() < 3 || period.front() != 'P') return 0;
  std::int64_t days = 0;
  std::int64_t count = 0;
  bool counted = false;
  for (char c : period.substr(1)) {
    if (c >= '0' && c <= '9') {
      count = count * 10 + (c - '0');
      counted = true;
      continue;
    }
    if (!counted) return 0;
    switch (c) {
      case 'Y':
        days += count * DaysPerYear;
        break;
      case 'M':
        days += count * DaysPerMonth;
        break;
      case 'W':
        days += count * 7;
        break;
      case 'D':
        days += count;
        break;
      default:
        return 0;
    }
    count = 0;
    counted = false;
  }
  return counted ? 0 : days * MillisPerDay;
}

/// The store's id of a subscription's renewal order: the first order's id, "..", and the
/// renewal's number from 0.
std::string RenewalOrderId(const std::string& orderId, std::size_t index) {
  return fmt::format("{}..{}", orderId, index);
}

const char* StateText(BillingStandIn::Record::State state) {
  switch (state) {
    case BillingStandIn::Record::State::Pending:
      return "pending";
    case BillingStandIn::Record::State::Purchased:
      return "purchased";
    case BillingStandIn::Record::State::Replaced:
      return "replaced";
  }
  return "pending";
}

BillingStandIn::Record::State StateOf(const std::string& text) {
  if (text == "purchased") return BillingStandIn::Record::State::Purchased;
  if (text == "replaced") return BillingStandIn::Record::State::Replaced;
  return BillingStandIn::Record::State::Pending;
}

/// The game's store item sold under that store id, from the game's configuration.
std::shared_ptr<RuvexStore::StoreItem> ItemOf(const std::string& storeProductId) {
  Tarvello::Config* config = Tarvello::Core::GetConfig();
  if (!config) return nullptr;
  std::string itemId = storeProductId;
  if (auto node = config->GetConfigNode<Google::Configuration::GooglePlayStoreConfigNode>(
          Google::Configuration::GooglePlayStoreConfigNode::ConfigKey))
    for (const auto& definition : node->products)
      if (definition.storeProductId == storeProductId) itemId = definition.productId;
  if (auto store =
          config->GetConfigNode<RuvexStore::StoreConfig>(RuvexStore::StoreConfig::ConfigKey))
    for (const auto& item : store->storeItems)
      if (item && item->itemID == itemId) return item;
  return nullptr;
}

/// The amount of a price text without its currency sign ("€4.99" gives "4.99").
std::string DecimalAmount(const std::string& price) {
  std::string amount;
  for (char c : price)
    if ((c >= '0' && c <= '9') || c == '.') amount += c;
  return amount;
}

/// The price in cents that the game's store configuration gives the product.
std::int32_t CentsOf(const std::string& storeProductId) {
  auto item = ItemOf(storeProductId);
  return item && item->valueInCents > 0 ? item->valueInCents : DefaultCents;
}

/// The product's name as the player reads it; its store id when the game names it nowhere.
std::string NameOf(const std::string& storeProductId) {
  auto item = ItemOf(storeProductId);
  std::string name;
  if (auto* texts = Tarvello::Core::Localization();
      item && texts && !item->nameLocalizedStringKey.empty() &&
      texts->TryGetString(item->nameLocalizedStringKey, name) && !name.empty())
    return name;
  return storeProductId;
}

}  // namespace

BillingStandIn::BillingStandIn(std::filesystem::path ledgerFile, ::Engine::SceneManager* manager)
    : ledger(std::move(ledgerFile)), scenes(manager) {
  Load();
}

BillingStandIn::~BillingStandIn() {
  StopRenewalCheck();
  *alive = false;
}

void BillingStandIn::Load() {
  records.clear();
  // The ledger's own order: by order number.
  for (int number = 1, last = static_cast<int>(ToNumber(ledger.Get(NextOrderKey))); number < last;
       ++number) {
    const std::string orderId = fmt::format("GPA.{:04}", number);
    const std::string text = ledger.Get(OrderKeyPrefix + orderId);
    const std::vector<std::string> fields = Split(text, '|');
    if (fields.size() != 9) continue;
    Record record;
    record.orderId = orderId;
    record.token = fields[0];
    record.productId = fields[1];
    record.subscription = fields[2] == "subs";
    record.state = StateOf(fields[3]);
    record.consumed = fields[4] == "1";
    record.acknowledged = fields[5] == "1";
    record.purchaseTime = ToNumber(fields[6]);
    record.expiryTime = ToNumber(fields[7]);
    record.price = fields[8];
    // Renewals came later than the order's own line, which keeps its form: earlier ledgers have
    // none, and an earlier build reads the later ones' orders alike.
    for (std::size_t index = 0;; ++index) {
      const std::string key = RenewalKeyPrefix + RenewalOrderId(orderId, index);
      if (!ledger.Has(key)) break;
      const std::vector<std::string> parts = Split(ledger.Get(key), '|');
      if (parts.size() != 4) break;
      record.renewals.push_back(
          {ToNumber(parts[0]), ToNumber(parts[1]), parts[2], parts[3] == "1"});
    }
    records.push_back(record);
  }
}

void BillingStandIn::Store() {
  for (const Record& record : records) {
    ledger.Set(OrderKeyPrefix + record.orderId,
               fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}", record.token, record.productId,
                           record.subscription ? "subs" : "inapp", StateText(record.state),
                           record.consumed ? 1 : 0, record.acknowledged ? 1 : 0,
                           record.purchaseTime, record.expiryTime, record.price));
    for (std::size_t index = 0; index < record.renewals.size(); ++index) {
      const Renewal& renewal = record.renewals[index];
      ledger.Set(RenewalKeyPrefix + RenewalOrderId(record.orderId, index),
                 fmt::format("{}|{}|{}|{}", renewal.time, renewal.expiryTime, renewal.price,
                             renewal.reported ? 1 : 0));
    }
  }
}

void BillingStandIn::Send(Answer answer) {
  if (holding) {
    held.push_back(std::move(answer));
    return;
  }
  Queue(std::move(answer));
}

void BillingStandIn::Queue(Answer answer) {
  // A later frame, as the phone's store answers; nothing once the stand-in is gone.
  Tarvello::ThreadUtility::QueueForMainThread(
      [alive = std::weak_ptr<bool>(alive), this, answer = std::move(answer)] {
        if (alive.expired() || !listener) return;
        answer(*listener);
      });
}

void BillingStandIn::ReleaseHeldAnswers() {
  std::vector<Answer> answers = std::move(held);
  held.clear();
  for (Answer& answer : answers) Queue(std::move(answer));
}

void BillingStandIn::setEngineProxyListener(std::shared_ptr<Listener> given) {
  listener = std::move(given);
}

void BillingStandIn::initialize() {
  // A purchase paid later has cleared by the next start.
  bool cleared = false;
  for (Record& record : records)
    if (record.state == Record::State::Pending) {
      record.state = Record::State::Purchased;
      cleared = true;
    }
  if (cleared) Store();
  Send([](Listener& to) { to.InitializeSucceeded(); });
  RenewDue();
  ScheduleRenewalCheck();
}

void BillingStandIn::destroy() {
  StopRenewalCheck();
  sheet.reset();
  listener.reset();
  inventoryQueried = false;
  renewalsSent.clear();
}

void BillingStandIn::ScheduleRenewalCheck() {
  StopRenewalCheck();
  renewalCheck = Base::MainThread::After(RenewalCheckSeconds * Base::DateTime::TicksPerSecond,
                                         [alive = std::weak_ptr<bool>(alive), this] {
                                           if (alive.expired()) return;
                                           renewalCheck.reset();
                                           RenewDue();
                                           ScheduleRenewalCheck();
                                         });
}

void BillingStandIn::StopRenewalCheck() {
  if (renewalCheck) Base::MainThread::CancelTimer(*renewalCheck);
  renewalCheck.reset();
}

void BillingStandIn::RenewDue() {
  const std::int64_t period = PeriodMillis(BillingPeriod);
  if (period <= 0) return;
  const std::int64_t now = NowMillis();
  bool renewed = false;
  for (Record& record : records) {
    if (!record.subscription || record.state != Record::State::Purchased || record.consumed ||
        record.expiryTime <= 0)
      continue;
    while (record.expiryTime <= now) {
      record.renewals.push_back(
          {record.expiryTime, record.expiryTime + period, PriceOf(record.productId), false});
      record.expiryTime += period;
      renewed = true;
    }
  }
  // The charge is on disk before anyone hears of it.
  if (renewed) Store();
  ReportRenewals();
}

void BillingStandIn::ReportRenewals() {
  if (!listener || !inventoryQueried) return;
  for (const Record& record : records)
    for (std::size_t index = 0; index < record.renewals.size(); ++index) {
      const std::string orderId = RenewalOrderId(record.orderId, index);
      if (record.renewals[index].reported ||
          std::find(renewalsSent.begin(), renewalsSent.end(), orderId) != renewalsSent.end())
        continue;
      renewalsSent.push_back(orderId);
      const PurchaseEntry entry = EntryOf(record, false, index);
      Send([this, token = record.token, index, entry](Listener& to) {
        // Looked up again on delivery: a restart in between may have reported it already.
        Record* renewed = Find(token);
        if (!renewed || index >= renewed->renewals.size() || renewed->renewals[index].reported)
          return;
        renewed->renewals[index].reported = true;
        Store();
        to.PurchaseUpdated(entry);
      });
    }
}

void BillingStandIn::queryInventory(const std::vector<std::string>& oneTime,
                                    const std::vector<std::string>& subscriptions) {
  oneTimeIds = oneTime;
  subscriptionIds = subscriptions;
  Send([](Listener& to) { to.QueryInventorySucceeded(); });
  inventoryQueried = true;
  ReportRenewals();
}

bool BillingStandIn::IsSubscription(const std::string& productId) const {
  return std::find(subscriptionIds.begin(), subscriptionIds.end(), productId) !=
         subscriptionIds.end();
}

std::string BillingStandIn::PriceOf(const std::string& productId) const {
  const std::int32_t cents = CentsOf(productId);
  return fmt::format("€{}.{:02}", cents / 100, cents % 100);
}

std::string BillingStandIn::SheetPriceOf(const std::string& productId) const {
  return DecimalAmount(PriceOf(productId)) + " " + CurrencyCode;
}

std::int64_t BillingStandIn::PriceMicros(const std::string& productId) const {
  return static_cast<std::int64_t>(CentsOf(productId)) * 10'000;
}

std::vector<BillingStandIn::ProductEntry> BillingStandIn::getInventory() {
  std::vector<ProductEntry> entries;
  for (const std::string& id : oneTimeIds) {
    ProductEntry entry;
    entry.productId = id;
    entry.type = Google::GoogleProduct::ProductTypeIap;
    entry.originalJson = fmt::format(R"({{"productId":"{}","type":"inapp"}})", id);
    entry.productDetails.emplace();
    entry.productDetails->oneTimePurchaseOfferDetails =
        Google::OneTimePurchaseOfferDetails{PriceOf(id), PriceMicros(id), CurrencyCode};
    entries.push_back(std::move(entry));
  }
  for (const std::string& id : subscriptionIds) {
    ProductEntry entry;
    entry.productId = id;
    entry.type = Google::GoogleProduct::ProductTypeSubscription;
    entry.originalJson = fmt::format(R"({{"productId":"{}","type":"subs"}})", id);
    Google::SubscriptionOfferDetails plan;
    plan.basePlanId = BasePlanId;
    plan.offerToken = id + ":" + BasePlanId;
    plan.offerTags.emplace();
    plan.pricingPhases = std::vector<Google::PricingPhase>{
        {PriceOf(id), PriceMicros(id), CurrencyCode, BillingPeriod, 0, 1}};
    entry.productDetails.emplace();
    entry.productDetails->subscriptionOfferDetails = std::vector{plan};
    entries.push_back(std::move(entry));
  }
  return entries;
}

BillingStandIn::Record* BillingStandIn::Find(const std::string& token) {
  for (Record& record : records)
    if (record.token == token) return &record;
  return nullptr;
}

const BillingStandIn::Record* BillingStandIn::OwnedOneTime(const std::string& productId) const {
  for (const Record& record : records)
    if (!record.subscription && record.productId == productId && !record.consumed &&
        record.state != Record::State::Replaced)
      return &record;
  return nullptr;
}

BillingStandIn::PurchaseEntry BillingStandIn::EntryOf(const Record& record, bool restored,
                                                      std::optional<std::size_t> renewal) const {
  // The store reports a renewed subscription under its latest order, charged at that order's
  // price, until the end of that order's period.
  if (!renewal && !record.renewals.empty()) renewal = record.renewals.size() - 1;
  const Renewal* renewed = renewal ? &record.renewals[*renewal] : nullptr;
  PurchaseEntry entry;
  entry.state = record.state == Record::State::Pending ? 2 : 1;
  entry.productId = record.productId;
  entry.purchaseToken = record.token;
  entry.orderId = renewed ? RenewalOrderId(record.orderId, *renewal) : record.orderId;
  entry.purchaseTime = renewed ? renewed->time : record.purchaseTime;
  entry.quantity = 1;
  entry.restored = restored;
  entry.originalJson = fmt::format(
      R"({{"orderId":"{}","productId":"{}","purchaseTime":{},"acknowledged":{}}})", entry.orderId,
      record.productId, entry.purchaseTime, record.acknowledged ? "true" : "false");
  // The sheet is this store's own: its reports need no signature check.
  entry.signature = "desktop";
  // Revenue analytics reads the base cost as a plain decimal amount; the ledger keeps the
  // price as the sheet showed it.
  entry.baseCost = DecimalAmount(renewed ? renewed->price : record.price);
  if (record.subscription) {
    entry.expiryTime = renewed ? renewed->expiryTime : record.expiryTime;
    entry.subscriptionState = entry.expiryTime > NowMillis() ? 1 : 0;
  }
  return entry;
}

void BillingStandIn::queryPurchases() {
  RenewDue();
  Send([](Listener& to) {
    to.QueryPurchasesStarted();
    to.QueryPurchasesSucceeded();
  });
}

std::vector<BillingStandIn::PurchaseEntry> BillingStandIn::getPurchases() {
  std::vector<PurchaseEntry> entries;
  const std::int64_t now = NowMillis();
  for (const Record& record : records) {
    if (record.state != Record::State::Purchased || record.consumed) continue;
    if (record.subscription && record.expiryTime <= now) continue;
    entries.push_back(EntryOf(record, true));
  }
  return entries;
}

void BillingStandIn::purchase(const std::string& productId) { StartPurchase(productId, {}); }

void BillingStandIn::purchase(const std::string& productId, const std::string&) {
  StartPurchase(productId, {});
}

void BillingStandIn::purchase(const std::string& newProductId, const std::string&,
                              const std::string& replacedPurchaseToken) {
  StartPurchase(newProductId, replacedPurchaseToken);
}

void BillingStandIn::purchase(const std::string& newProductId, const std::string&,
                              const std::string& replacedPurchaseToken, const std::string&) {
  StartPurchase(newProductId, replacedPurchaseToken);
}

void BillingStandIn::Fail(const std::string& productId, std::int32_t code,
                          const std::string& response, const std::string& message) {
  PurchaseEntry entry;
  entry.state = -1;
  entry.productId = productId;
  entry.billingResponseCode = code;
  entry.billingResponse = response;
  entry.debugMessage = message;
  Send([entry](Listener& to) { to.PurchaseUpdated(entry); });
}

void BillingStandIn::StartPurchase(const std::string& productId, const std::string& replaced) {
  if (sheet) {
    Fail(productId, BillingUnavailable, "BILLING_UNAVAILABLE", "Another purchase is open");
    return;
  }
  if (!IsSubscription(productId) && OwnedOneTime(productId)) {
    Fail(productId, ItemAlreadyOwned, "ITEM_ALREADY_OWNED", "The item is owned already");
    return;
  }
  if (autoAnswer) {
    Finish(productId, replaced, *autoAnswer);
    return;
  }
  if (!scenes) {
    Fail(productId, BillingUnavailable, "BILLING_UNAVAILABLE", "No screen to ask on");
    return;
  }
  sheet = std::make_unique<BillingSheet>(
      *scenes, BillingSheet::ProductLine(NameOf(productId), SheetPriceOf(productId)));
  sheet->Answered.Connect(
      [this, productId, replaced](BillingSheet::Choice choice) {
        // The sheet has removed itself; it is freed after the answer, outside its own raise.
        Tarvello::ThreadUtility::QueueForMainThread([alive = std::weak_ptr<bool>(alive), this] {
          if (!alive.expired() && sheet && !sheet->IsShown()) sheet.reset();
        });
        Finish(productId, replaced, choice);
      },
      Base::LifetimeToken::Forever());
}

void BillingStandIn::Finish(const std::string& productId, const std::string& replaced,
                            BillingSheet::Choice choice) {
  if (choice == BillingSheet::Choice::Cancel) {
    Fail(productId, UserCanceled, "USER_CANCELED", "The player cancelled");
    return;
  }
  Record record;
  const std::int64_t number = std::max<std::int64_t>(1, ToNumber(ledger.Get(NextOrderKey)));
  record.orderId = fmt::format("GPA.{:04}", number);
  record.token = Base::Guid::NewGuid().ToString();
  record.productId = productId;
  record.subscription = IsSubscription(productId);
  record.state =
      choice == BillingSheet::Choice::PayLater ? Record::State::Pending : Record::State::Purchased;
  record.purchaseTime = NowMillis();
  if (record.subscription) record.expiryTime = record.purchaseTime + PeriodMillis(BillingPeriod);
  record.price = PriceOf(productId);
  if (!replaced.empty())
    if (Record* old = Find(replaced)) old->state = Record::State::Replaced;
  records.push_back(record);
  // The payment is on disk before anyone hears of it.
  ledger.Set(NextOrderKey, std::to_string(number + 1));
  Store();
  const PurchaseEntry entry = EntryOf(record, false);
  Send([entry](Listener& to) { to.PurchaseUpdated(entry); });
}

void BillingStandIn::consume(const std::string& productId, const std::string& token) {
  Record* record = Find(token);
  if (!record || record->consumed || record->state != Record::State::Purchased) {
    Send([productId](Listener& to) { to.ConsumeFailed(productId, "ITEM_NOT_OWNED"); });
    return;
  }
  record->consumed = true;
  Store();
  Send([productId, token](Listener& to) { to.ConsumeSucceeded(productId, token); });
}

void BillingStandIn::acknowledge(const std::string& productId, const std::string& token) {
  Record* record = Find(token);
  if (!record || record->state != Record::State::Purchased) {
    Send([productId](Listener& to) { to.AcknowledgeFailed(productId, "ITEM_NOT_OWNED"); });
    return;
  }
  record->acknowledged = true;
  Store();
  Send([productId, token](Listener& to) { to.AcknowledgeSucceeded(productId, token); });
}

}  // namespace Desktop
