/*
 * Gathers small helpers for the shop's windows: texts, store items, tracking, offers and the top
 * bar animation. Most reach a module or service through a chain of lookups and answer with null,
 * an empty string, false or the bare key when a link is absent, so callers test the result and not
 * the chain. The helpers keep no state of their own.
 */
#include "game/ui/shop/ShopSupport.h"

#include <charconv>

#include "engine/scene/GameObject.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/offers/OffersGroup.h"
#include "framework/store/IStoreService.h"
#include "framework/store/StoreConfig.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/modules/ABTestModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/store/IStoreModule.h"
#include "game/tracking/ITrackingModule.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/UIAnimationsManager.h"

namespace Simmerak::UI::Shop {

namespace {

constexpr const char* SpecialOffersFlag = "special_offers";
constexpr const char* OffersVisibleGroup = "offers_visible";
constexpr const char* VisualKey = "visual";

}  // namespace

// Without a localization service the key itself is shown.
std::string Localized(const std::string& key) {
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetString(key) : key;
}

// The fallback drops the values: "shop.booster.unlocks_at" with "12" then gives the key alone,
// with no 12 in it.
std::string LocalizedFormat(const std::string& key, const std::vector<std::string>& values) {
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetStringFormat(key, values) : key;
}

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

Store::IStoreModule* StoreModule() { return Modules::Modules::Store(); }

// Null has three causes that look alike to the caller: no store module, no item for the id, or an
// item of another type, which the cast rejects. A result shares ownership of the item.
std::shared_ptr<RuvexStore::StoreItem> StoreItem(const std::string& id) {
  Store::IStoreModule* store = StoreModule();
  return store ? std::dynamic_pointer_cast<RuvexStore::StoreItem>(store->GetStoreItem(id))
               : nullptr;
}

// Null entries are skipped and the first match wins when a name occurs twice. An empty value still
// counts as found, unlike a missing parameter.
std::optional<std::string> BindingParameter(const RuvexStore::StoreItem& item,
                                            const std::string& name) {
  for (const auto& parameter : item.bindingParameters)
    if (parameter && parameter->name == name) return parameter->value;
  return std::nullopt;
}

// The whole text must be a number that fits an int: "12" gives 12 and "-3" gives -3, but "12a", "
// 12", "+12" and an empty text give nothing, as does an overflow.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

UIAnimationsManager* Animations() {
  IUIModule* ui = Modules::Modules::UI();
  return ui ? ui->AnimationsManager() : nullptr;
}

void SetWaitForAnimation(bool wait) {
  if (UIAnimationsManager* animations = Animations()) animations->SetWaitForAnimation(wait);
}

void PlayTopBarAnimationOrRelease(int coins, int gems, int forceAnimationLevel,
                                  bool currentCityCoins) {
  UIAnimationsManager* animations = Animations();
  if (!animations) return;
  // With nothing to show, no animation starts, so the wait is released here instead. Coins 0 and
  // gems 5 still play; in that case this function leaves the wait as it is.
  if (coins <= 0 && gems <= 0) {
    animations->SetWaitForAnimation(false);
    return;
  }
  animations->PlayTopBarAnimation(coins, gems, forceAnimationLevel, currentCityCoins);
}

void PlayTopBarAnimationOrRelease(int coins, int gems, const std::string& cityId) {
  UIAnimationsManager* animations = Animations();
  if (!animations) return;
  // Same rule as in the other overload; keep the two alike.
  if (coins <= 0 && gems <= 0) {
    animations->SetWaitForAnimation(false);
    return;
  }
  animations->PlayTopBarAnimation(coins, gems, cityId);
}

// An empty id means that there is no configuration or no city list.
std::string LastUnlockedCityId() {
  Data::Configuration* configuration = Data::Configuration::Current();
  return configuration && configuration->Cities() ? configuration->Cities()->GetLastUnlockedCityId()
                                                  : std::string();
}

Tracking::EventTracker* EventTracker() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->EventTracker() : nullptr;
}

Tracking::DailyLogin* DailyLogin() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->DailyLogin() : nullptr;
}

Tracking::TimedBundlePack* TimedBundlePack() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->TimedBundlePack() : nullptr;
}

Tarvello::LiveOps::Offers::LiveOffersService* LiveOffers() {
  return Tarvello::Core::GetService<Tarvello::LiveOps::Offers::LiveOffersService>();
}

// Hidden unless the player's group is exactly this one; a missing data or test module also hides
// the offers.
bool SpecialOffersVisible() {
  Modules::IDataModule* data = Modules::Modules::Data();
  Modules::ABTestModule* tests = data ? data->ABTestModule() : nullptr;
  return tests && tests->GetGroupIdBelongingForFlag(SpecialOffersFlag) == OffersVisibleGroup;
}

// A group without this metadata and one with an empty visual give the same result.
std::string GroupVisual(const Tarvello::LiveOps::Offers::OffersGroup& group) {
  const std::string* visual = group.metadata.TryGet(std::string(VisualKey));
  return visual ? *visual : std::string();
}

// The largest unit that reaches 1 picks the format, and smaller units beyond the second are
// dropped. Two days, 5 hours and 40 minutes give "2" and "5"; 45 seconds give "0" and "45".
// Numbers are not padded, so 5 seconds are "5", not "05".
std::string FormatRemaining(Base::TimeSpan remaining, const std::string& daysHoursKey,
                            const std::string& hoursMinutesKey,
                            const std::string& minutesSecondsKey) {
  if (remaining.Days() >= 1)
    return LocalizedFormat(daysHoursKey,
                           {std::to_string(remaining.Days()), std::to_string(remaining.Hours())});
  if (remaining.Hours() >= 1)
    return LocalizedFormat(
        hoursMinutesKey, {std::to_string(remaining.Hours()), std::to_string(remaining.Minutes())});
  return LocalizedFormat(minutesSecondsKey, {std::to_string(remaining.Minutes()),
                                             std::to_string(remaining.Seconds())});
}

}  // namespace Simmerak::UI::Shop
