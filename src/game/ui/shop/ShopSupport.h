#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/TimeSpan.h"

namespace Engine {
class GameObject;
}
namespace RuvexStore {
class StoreItem;
}
namespace Tarvello::LiveOps::Offers {
class LiveOffersService;
class OffersGroup;
}  // namespace Tarvello::LiveOps::Offers
namespace Simmerak::Store {
class IStoreModule;
}
namespace Simmerak::Tracking {
class EventTracker;
class DailyLogin;
class TimedBundlePack;
}  // namespace Simmerak::Tracking

namespace Simmerak::UI {

class UIAnimationsManager;

/// The small look-ups every shop window shares; each answers null or a neutral value while the
/// service or module it reaches is absent.
namespace Shop {

std::string Localized(const std::string& key);
std::string LocalizedFormat(const std::string& key, const std::vector<std::string>& values);
void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active);

Store::IStoreModule* StoreModule();
/// The store library's item of that id, with its dependent items and binding parameters.
std::shared_ptr<RuvexStore::StoreItem> StoreItem(const std::string& id);
/// The value of the first binding parameter of that name.
std::optional<std::string> BindingParameter(const RuvexStore::StoreItem& item,
                                            const std::string& name);
/// The text as a signed 32-bit number; none unless the whole text is one.
std::optional<int> ParseInt(const std::string& text);

UIAnimationsManager* Animations();
void SetWaitForAnimation(bool wait);
/// Flies the coins and gems to the top bar, or clears the wait flag when there is nothing to
/// fly, so the counters never stay frozen on a purchase that pays no currency.
void PlayTopBarAnimationOrRelease(int coins, int gems, int forceAnimationLevel,
                                  bool currentCityCoins);
/// The same for the coins of a city (they count as the current city's only there).
void PlayTopBarAnimationOrRelease(int coins, int gems, const std::string& cityId);
std::string LastUnlockedCityId();

Tracking::EventTracker* EventTracker();
Tracking::DailyLogin* DailyLogin();
Tracking::TimedBundlePack* TimedBundlePack();
Tarvello::LiveOps::Offers::LiveOffersService* LiveOffers();
/// The player's group of the special offers test is the one that sees offers.
bool SpecialOffersVisible();
/// The value of the metadata entry "visual" of a group; empty without it.
std::string GroupVisual(const Tarvello::LiveOps::Offers::OffersGroup& group);

/// Days and hours with at least a day left, hours and minutes with at least an hour, else
/// minutes and seconds, each through its two-value format.
std::string FormatRemaining(Base::TimeSpan remaining, const std::string& daysHoursKey,
                            const std::string& hoursMinutesKey,
                            const std::string& minutesSecondsKey);

}  // namespace Shop
}  // namespace Simmerak::UI
