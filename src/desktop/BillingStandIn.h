#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/BillingSheet.h"
#include "desktop/LocalFile.h"
#include "framework/purchases/google/GooglePlayBillingBridge.h"

namespace Engine {
class SceneManager;
}

namespace Desktop {

/// The desktop's billing store, in place of the phone's: it prices the game's products, asks on
/// its payment sheet, and keeps every purchase in a ledger in the player's data folder, written
/// before each answer, so a purchase survives a quit at any step. Nothing is charged. A
/// purchase paid later stays pending until the next start; a one-time product stays owned until
/// it is consumed; a subscription runs for its billing period and renews itself at each period's
/// end, as long as no new one of its group replaces it. A renewal is a new order in the ledger,
/// reported once, when the game knows the products again. Every request is answered on a later
/// frame.
class BillingStandIn : public Tarvello::InAppPurchases::Android::GooglePlayStore::IInAppPurchases {
 public:
  using Listener = Tarvello::InAppPurchases::Android::GooglePlayStore::IEngineProxyListener;
  using PurchaseEntry = Tarvello::InAppPurchases::Android::GooglePlayStore::PurchaseEntry;
  using ProductEntry = Tarvello::InAppPurchases::Android::GooglePlayStore::ProductEntry;

  /// One renewal of a subscription: the charge for one more period.
  struct Renewal {
    std::int64_t time = 0;  // milliseconds since 1970
    std::int64_t expiryTime = 0;
    std::string price;
    bool reported = false;
  };

  /// One purchase of the ledger.
  struct Record {
    std::string orderId;
    std::string token;
    std::string productId;
    bool subscription = false;
    enum class State { Pending, Purchased, Replaced } state = State::Pending;
    bool consumed = false;
    bool acknowledged = false;
    std::int64_t purchaseTime = 0;  // milliseconds since 1970
    std::int64_t expiryTime = 0;    // subscriptions
    std::string price;
    std::vector<Renewal> renewals;
  };

  /// Every subscription's billing period, as its offer gives it.
  static constexpr const char* BillingPeriod = "P1M";
  /// How often, on the game clock, the store looks for subscriptions due to renew.
  static constexpr std::int64_t RenewalCheckSeconds = 60;
  static constexpr const char* CountryCode = "US";

  /// `scenes` shows the sheet (null: no screen, so a purchase that must ask fails).
  BillingStandIn(std::filesystem::path ledgerFile, ::Engine::SceneManager* scenes);
  ~BillingStandIn() override;

  void setEngineProxyListener(std::shared_ptr<Listener> listener) override;
  void initialize() override;
  void destroy() override;
  void queryInventory(const std::vector<std::string>& oneTimeProductIds,
                      const std::vector<std::string>& subscriptionProductIds) override;
  void queryPurchases() override;
  void purchase(const std::string& productId) override;
  void purchase(const std::string& productId, const std::string& offerToken) override;
  void purchase(const std::string& newProductId, const std::string& replacedProductId,
                const std::string& replacedPurchaseToken) override;
  void purchase(const std::string& newProductId, const std::string& replacedProductId,
                const std::string& replacedPurchaseToken, const std::string& offerToken) override;
  void consume(const std::string& productId, const std::string& purchaseToken) override;
  void acknowledge(const std::string& productId, const std::string& purchaseToken) override;
  std::string getStoreCountryCode() override { return CountryCode; }
  std::vector<ProductEntry> getInventory() override;
  std::vector<PurchaseEntry> getPurchases() override;

  /// The sheet on screen, or null.
  BillingSheet* Sheet() const { return sheet.get(); }
  const std::vector<Record>& Ledger() const { return records; }
  /// Answers every sheet at once with `choice` (none: show the sheet again).
  void SetAutoAnswer(std::optional<BillingSheet::Choice> choice) { autoAnswer = choice; }
  /// Holds answers back instead of sending them, as a process that stops before its next frame
  /// would; `DropHeldAnswers` forgets them, `ReleaseHeldAnswers` sends those held so far.
  void HoldAnswers(bool hold) { holding = hold; }
  void ReleaseHeldAnswers();
  void DropHeldAnswers() { held.clear(); }
  std::size_t HeldAnswers() const { return held.size(); }

 private:
  using Answer = std::function<void(Listener&)>;

  void Send(Answer answer);
  void Queue(Answer answer);
  void StartPurchase(const std::string& productId, const std::string& replacedToken);
  void Finish(const std::string& productId, const std::string& replacedToken,
              BillingSheet::Choice choice);
  void Fail(const std::string& productId, std::int32_t code, const std::string& response,
            const std::string& message);
  Record* Find(const std::string& token);
  const Record* OwnedOneTime(const std::string& productId) const;
  bool IsSubscription(const std::string& productId) const;
  std::string PriceOf(const std::string& productId) const;
  /// The price as the sheet shows it: in the form of the game's price buttons ("1.99 EUR").
  std::string SheetPriceOf(const std::string& productId) const;
  std::int64_t PriceMicros(const std::string& productId) const;
  /// `renewal`: that renewal's order; none: the latest order.
  PurchaseEntry EntryOf(const Record& record, bool restored,
                        std::optional<std::size_t> renewal = std::nullopt) const;
  void Load();
  void Store();
  /// Charges each running subscription for every period that has ended, then reports.
  void RenewDue();
  void ReportRenewals();
  void ScheduleRenewalCheck();
  void StopRenewalCheck();

  LocalFile ledger;
  ::Engine::SceneManager* scenes;
  std::shared_ptr<Listener> listener;
  std::vector<Record> records;
  std::vector<std::string> oneTimeIds;
  std::vector<std::string> subscriptionIds;
  std::unique_ptr<BillingSheet> sheet;
  std::optional<BillingSheet::Choice> autoAnswer;
  bool holding = false;
  std::vector<Answer> held;
  /// Products are known once queried: renewals wait for that, or the game could not place them.
  bool inventoryQueried = false;
  std::optional<std::uint64_t> renewalCheck;
  /// Renewals on their way to the listener, by order id, so none is sent twice.
  std::vector<std::string> renewalsSent;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Desktop
