/*
 * Keeps a subscription's expiry and state, taken from a live expiry, another record or saved text.
 * The state is worked out when it is set and not when it is read, so a record stays Active past
 * its expiry until it is updated.
 */
#include "framework/purchases/SubscriptionInfo.h"

#include <charconv>
#include <map>

#include "framework/purchases/PurchaseText.h"

namespace Tarvello::InAppPurchases {

SubscriptionInfo::SubscriptionInfo(Base::DateTime expiry) : live(true), expiryDate(expiry) {
  RecomputeState();
}

SubscriptionInfo::SubscriptionInfo(const std::shared_ptr<ISubscriptionInfo>& other, bool online) {
  if (!other) return;
  live = true;
  Update(other, online);
}

std::shared_ptr<SubscriptionInfo> SubscriptionInfo::FromSaveData(const std::string& dataString) {
  auto info = std::make_shared<SubscriptionInfo>();
  const std::map<std::string, std::string> entries = SplitEntries(dataString, ';');
  std::int64_t ticks = 0;
  if (auto found = entries.find(KeyExpiryDate); found != entries.end()) {
    const std::string& text = found->second;
    std::int64_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops at the first character that is not part of the number, so the end is
    // checked too: "123x" is refused and ticks stays 0.
    if (error == std::errc() && end == text.data() + text.size()) ticks = parsed;
  }
  if (ticks < 0 || ticks > Base::DateTime::MaxTicks) ticks = 0;
  info->expiryDate = Base::DateTime(ticks);
  info->RecomputeState();
  return info;
}

bool SubscriptionInfo::Active() const {
  return state == SubscriptionState::Active || state == SubscriptionState::FreeTrial;
}

void SubscriptionInfo::RecomputeState() {
  state = expiryDate > Base::DateTime::UtcNow() ? SubscriptionState::Active
                                                : SubscriptionState::Inactive;
}

void SubscriptionInfo::Update(const std::shared_ptr<ISubscriptionInfo>& other, bool online) {
  // The cast also gives null for a null `other`, which therefore ends as Inactive too.
  auto* same = dynamic_cast<SubscriptionInfo*>(other.get());
  if (!same) {
    state = SubscriptionState::Inactive;
    return;
  }
  if (!online) {
    RecomputeState();
    return;
  }
  // A date the other record never received must not wipe out one already known here.
  if (same->expiryDate > Base::DateTime::MinValue()) expiryDate = same->expiryDate;
  if (same->serverDate > Base::DateTime::MinValue()) serverDate = same->serverDate;
  state = same->state;
}

// Only the expiry is saved, so a FreeTrial record comes back from its text as Active or Inactive.
std::string SubscriptionInfo::GetDataString() const {
  return std::string(KeyExpiryDate) + ":" + std::to_string(expiryDate.Ticks());
}

}  // namespace Tarvello::InAppPurchases
