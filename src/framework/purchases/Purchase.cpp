/*
 * Builds purchase records from a product id, a token or saved text, and merges later reports into
 * them. Each constructor given a product id resolves it through the provider's catalogue, so the
 * provider must be alive at that moment. Saving writes the token and subscription details as keyed
 * entries, which the saved-text constructor splits apart again. The product id is not part of that
 * text, so whoever stores it must keep the id too.
 */
#include "framework/purchases/Purchase.h"

#include <fmt/format.h>

#include "framework/kernel/Log.h"
#include "framework/purchases/Defines.h"
#include "framework/purchases/InAppPurchasesProvider.h"
#include "framework/purchases/Product.h"
#include "framework/purchases/PurchaseNames.h"
#include "framework/purchases/PurchaseText.h"
#include "framework/purchases/SubscriptionInfo.h"

namespace Tarvello::InAppPurchases {

namespace {

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

// Only the first colon of a piece separates key from value, so values may hold colons:
// "pt:a:b|si:x" gives pt = "a:b" and si = "x". A piece without a colon is dropped, and a repeated
// key keeps its last value.
std::map<std::string, std::string> SplitEntries(const std::string& text, char separator) {
  std::map<std::string, std::string> entries;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    const std::string piece = text.substr(start, end - start);
    if (const auto colon = piece.find(':'); colon != std::string::npos)
      entries[piece.substr(0, colon)] = piece.substr(colon + 1);
    start = end + 1;
  }
  return entries;
}

Purchase::Purchase(std::weak_ptr<InAppPurchasesProvider> owner) : provider(std::move(owner)) {}

Purchase::Purchase(std::weak_ptr<InAppPurchasesProvider> owner, const std::string& productId)
    : provider(std::move(owner)), state(PurchaseState::Succeeded) {
  // If the id is not found, product stays null although the state is Succeeded, so callers must
  // check the product before using it.
  Update(productId);
}

Purchase::Purchase(std::weak_ptr<InAppPurchasesProvider> owner,
                   const std::pair<std::string, std::string>& productIdAndToken)
    : provider(std::move(owner)), state(PurchaseState::Succeeded) {
  token = productIdAndToken.second;
  Update(productIdAndToken.first);
}

Purchase::Purchase(std::weak_ptr<InAppPurchasesProvider> owner, const std::string& productId,
                   const std::string& dataString)
    : provider(std::move(owner)), state(PurchaseState::Succeeded), cached(true) {
  const std::map<std::string, std::string> entries = SplitEntries(dataString, '|');
  if (auto found = entries.find(KeyPurchaseToken); found != entries.end()) token = found->second;
  if (auto found = entries.find(KeySubscriptionInfo); found != entries.end())
    subscriptionInfo = SubscriptionInfo::FromSaveData(found->second);
  Update(productId);
}

std::shared_ptr<IInAppPurchasesProvider> Purchase::Provider() const { return provider.lock(); }

void Purchase::Update(const std::string& productId) {
  auto owner = provider.lock();
  // A provider that is gone and an empty id both end in the same error log as an unknown id, and a
  // product already held is kept.
  std::shared_ptr<IProduct> found =
      owner && !productId.empty() ? owner->FindProduct(productId) : nullptr;
  if (found) {
    product = std::move(found);
    return;
  }
  Log::ErrorFormat("{0} {1}::Update Product with id '{2}' was not found. Check your config.",
                   Defines::Tag, ShortClassName(*this), productId);
}

void Purchase::Update(const Purchase& other) {
  // State and flags are taken as reported, even when false; the texts, date and details further
  // down replace held values only when the report has them.
  state = other.state;
  restored = other.restored;
  sandboxed = other.sandboxed;
  finalized = other.finalized;
  cached = other.cached;
  if (other.product) {
    // The qualified name is needed because inside this class Product means the accessor method.
    // Merging into the held object keeps it the same object for others who share it; a product is
    // not merged into itself.
    auto* held = dynamic_cast<InAppPurchases::Product*>(product.get());
    if (held && held != other.product.get())
      held->Update(*other.product);
    else if (!product)
      product = other.product;
  }
  if (!other.token.empty()) token = other.token;
  if (!other.baseCost.empty()) baseCost = other.baseCost;
  // MinValue stands for a date that was not set.
  if (other.date != Base::DateTime::MinValue()) date = other.date;
  if (other.subscriptionInfo) {
    if (auto* held = dynamic_cast<InAppPurchases::SubscriptionInfo*>(subscriptionInfo.get()))
      held->Update(other.subscriptionInfo, true);
    else
      subscriptionInfo = other.subscriptionInfo;
  }
}

std::string Purchase::GetSaveData() const {
  std::string text = std::string(KeyPurchaseToken) + ":" + token;
  // Without subscription details the text is just the token entry, such as "pt:abc".
  if (auto* details = dynamic_cast<InAppPurchases::SubscriptionInfo*>(subscriptionInfo.get()))
    text += std::string("|") + KeySubscriptionInfo + ":" + details->GetDataString();
  return text;
}

std::string Purchase::ToString() const {
  auto* described = dynamic_cast<InAppPurchases::Product*>(product.get());
  // The debug text goes to logs: the token is shown masked.
  return fmt::format(
      "{}:\nProduct={}\nState={}\nToken={}\nDate={}\nRestored={}\nBaseCost={}\nSandboxed={}\n"
      "Finalized={}\nCached={}",
      ClassName(*this), described ? described->ToString() : std::string(), Name(state),
      MaskedToken(token), date.Ticks(), Flag(restored), baseCost, Flag(sandboxed), Flag(finalized),
      Flag(cached));
}

FailedPurchase::FailedPurchase(std::weak_ptr<InAppPurchasesProvider> owner,
                               const std::string& productId, PurchaseFailureReason reason)
    : Purchase(std::move(owner)) {
  // An id missing from the catalogue is logged and leaves the product null; the record is still
  // marked Failed with its reason.
  Update(productId);
  state = PurchaseState::Failed;
  failureReason = reason;
  restored = reason == PurchaseFailureReason::AlreadyOwned;
}

}  // namespace Tarvello::InAppPurchases
