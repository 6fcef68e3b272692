/*
 * Runs the adverts service: loads the configuration, starts banners, interstitials and videos from
 * it, and turns ownership of the no-ads item into a lock that banners and interstitials share by
 * reference. The ownership check runs at start and again on the matching purchase. Nothing here
 * tells the parts directly that adverts are off; they learn it from the semaphore.
 */
#include "framework/ads/adverts/AdvertsService.h"

#include <fmt/format.h>

#include "base/reflection/TypeBuilder.h"
#include "framework/activity/IActivityService.h"
#include "framework/audio/IAudioService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/plugins/IAds.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/store/IStoreService.h"

namespace Tarvello::Advertisements {

void AdvertsService::Describe(Base::TypeBuilder<AdvertsService> type) {
  type.Named("Tarvello.Advertisements.AdvertsService")
      .Module("Tarvello.Core")
      .Inherits<AsyncCoreService>()
      .Implements<IAdvertsService>();
}

AdvertsService::AdvertsService() = default;

AdvertsService::~AdvertsService() = default;

// The two services are looked up separately, so a missing one doesn't stop the other from acting.
// Each call needs a matching HideActivity, or the activity stays entered and the temporary mute
// stays on.
void AdvertsService::ShowActivity(bool transition) {
  if (IActivityService* activity = Core::Activity()) activity->Enter(transition);
  if (Audio::IAudioService* audio = Core::Audio()) audio->SetMuteTemporary(true, MuteFadeSeconds);
}

void AdvertsService::HideActivity(bool transition) {
  if (IActivityService* activity = Core::Activity()) activity->Exit(transition);
  if (Audio::IAudioService* audio = Core::Audio()) audio->SetMuteTemporary(false, MuteFadeSeconds);
}

void AdvertsService::OnInitialize(std::function<void(bool)> finished) {
  Config* config = Core::GetConfig();
  configNode =
      config ? config->GetConfigNode<AdvertsConfigNode>(AdvertsConfigNode::ConfigKey) : nullptr;
  // Runs before the parts start, so an item owned from earlier has already locked
  // displayRestrictions when Banners::Initialize tests it, and no state events get connected.
  UpdateDisplayAdsProperty();
  if (RuvexStore::IStoreService* store = Core::Store())
    store->ItemPurchaseSuccess.Connect(this, &AdvertsService::Store_ItemPurchaseSuccess,
                                       storeEvents);
  // The fallback node has an empty noAdsStoreItem, so purchases change nothing, while the parts
  // still get default configurations.
  if (!configNode) configNode = std::make_shared<AdvertsConfigNode>();
  banners.Initialize(configNode->banners);
  interstitials.Initialize(configNode->interstitials);
  videos.Initialize(configNode->video);
  finished(true);
}

void AdvertsService::OnDeinitialize(std::function<void()> finished) {
  storeEvents.Restart();
  banners.Deinitialize();
  interstitials.Deinitialize();
  videos.Deinitialize();
  finished();
}

void AdvertsService::UpdateDisplayAdsProperty() {
  if (!configNode || configNode->noAdsStoreItem.empty()) return;
  RuvexStore::IStoreService* store = Core::Store();
  if (!store) {
    Log::Warning("No Ads Item functionality is unavailable because Store module is not installed.");
    return;
  }
  const std::string& item = configNode->noAdsStoreItem;
  if (!store->IsItemDefined(item)) {
    Log::Warning(fmt::format(
        "Item '{}' is defined as 'No Ads' items in 'Adverts Config' but it's not defined in "
        "Store. No ads item functionality will not be available until it's defined in Store.",
        item));
    return;
  }
  // The flag limits the service to one Raise, even if it is initialized again after a shutdown,
  // since OnDeinitialize leaves both flag and lock as they are.
  if (!store->IsItemPurchased(item) || wasDisplayRestrictionsSemaphoreSet) return;
  Plugins::IPluginsService* plugins = Core::Plugins();
  if (Plugins::Adverts::IAds* ads = plugins ? plugins->Ads() : nullptr) ads->BlockAdsAfterInapp();
  wasDisplayRestrictionsSemaphoreSet = true;
  displayRestrictions.Raise();
}

void AdvertsService::Store_ItemPurchaseSuccess(std::string itemId) {
  if (!configNode || itemId != configNode->noAdsStoreItem) return;
  UpdateDisplayAdsProperty();
  storeEvents.Restart();
}

}  // namespace Tarvello::Advertisements
