#pragma once

#include <memory>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/ads/adverts/AdvertParts.h"
#include "framework/ads/adverts/Banners.h"
#include "framework/ads/adverts/IAdvertsService.h"
#include "framework/kernel/Semaphore.h"

namespace Tarvello::Advertisements {

/// The older adverts service: reads the "advertisements" section, starts its four parts over
/// the plug-in layer's adverts, and locks `DisplayRestrictions` for good, once, when the player
/// owns the configured no-ads store item (at start-up or when it is bought).
class AdvertsService : public AsyncCoreService, public IAdvertsService {
 public:
  static void Describe(Base::TypeBuilder<AdvertsService> type);
  AdvertsService();
  ~AdvertsService() override;

  Semaphore& DisplayRestrictions() override { return displayRestrictions; }
  Advertisements::Banners& Banners() override { return banners; }
  Advertisements::Interstitials& Interstitials() override { return interstitials; }
  Advertisements::MoreGames& MoreGames() override { return moreGames; }
  Advertisements::Videos& Videos() override { return videos; }
  const std::shared_ptr<AdvertsConfigNode>& ConfigNode() const { return configNode; }

  /// Enters the framework's blocking activity and mutes the sound for the advert.
  static void ShowActivity(bool transition = true);
  /// Leaves the activity and brings the sound back.
  static void HideActivity(bool transition = true);

 protected:
  void OnInitialize(std::function<void(bool)> finished) override;
  void OnDeinitialize(std::function<void()> finished) override;

 private:
  static constexpr float MuteFadeSeconds = 0.2f;

  void UpdateDisplayAdsProperty();
  void Store_ItemPurchaseSuccess(std::string itemId);

  std::shared_ptr<AdvertsConfigNode> configNode;
  bool wasDisplayRestrictionsSemaphoreSet = false;
  Semaphore displayRestrictions;
  Advertisements::Banners banners{displayRestrictions};
  Advertisements::Interstitials interstitials{displayRestrictions};
  Advertisements::MoreGames moreGames;
  Advertisements::Videos videos;
  Base::Lifetime storeEvents;  // last member, so it ends first
};

}  // namespace Tarvello::Advertisements
