/*
 * Describes the advert configuration types to the reflection layer and gives the section its two
 * pieces of behaviour, a built-in interstitial entry and a pass over the popups on validation.
 * Derived types name their base through Inherits, so the shared key and variant, and a context's
 * state, are listed once in the base. AdvertsService fetches the node and hands each configured
 * part its own piece.
 */
#include "framework/ads/adverts/AdvertsConfig.h"

#include "base/reflection/TypeBuilder.h"

namespace Tarvello::Advertisements {

void AdvertConfig::Describe(Base::TypeBuilder<AdvertConfig> type) {
  type.Named("Tarvello.Advertisements.AdvertConfig")
      .Struct()
      .Field("key", &AdvertConfig::key)
      .Field("pmVariant", &AdvertConfig::pmVariant);
}

void InterstitialConfig::Describe(Base::TypeBuilder<InterstitialConfig> type) {
  type.Named("Tarvello.Advertisements.InterstitialConfig")
      .Struct()
      .Inherits<AdvertConfig>()
      .Field("interval", &InterstitialConfig::interval);
}

void VideoConfig::Describe(Base::TypeBuilder<VideoConfig> type) {
  type.Named("Tarvello.Advertisements.VideoConfig")
      .Struct()
      .Inherits<AdvertConfig>()
      .Field("showFailurePopups", &VideoConfig::showFailurePopups);
}

void AdvertContext::Describe(Base::TypeBuilder<AdvertContext> type) {
  type.Named("Tarvello.Advertisements.AdvertContext")
      .Struct()
      .Field("isEnabled", &AdvertContext::isEnabled)
      .Field("stateKey", &AdvertContext::stateKey);
}

// Both window lists are described whatever uiWindowContext says; Banners::TryGetValidBanner reads
// only the list that the chosen mode names, and neither for None.
void BannerContext::Describe(Base::TypeBuilder<BannerContext> type) {
  type.Named("Tarvello.Advertisements.BannerContext")
      .Struct()
      .Inherits<AdvertContext>()
      .Field("uiWindowContext", &BannerContext::uiWindowContext)
      .Field("excludedWindows", &BannerContext::excludedWindows)
      .Field("specifiedWindows", &BannerContext::specifiedWindows);
}

void BannerConfig::Describe(Base::TypeBuilder<BannerConfig> type) {
  type.Named("Tarvello.Advertisements.BannerConfig")
      .Struct()
      .Inherits<AdvertConfig>()
      .Field("bannerPlacement", &BannerConfig::bannerPlacement)
      .Field("contexts", &BannerConfig::contexts);
}

void BannersConfig::Describe(Base::TypeBuilder<BannersConfig> type) {
  type.Named("Tarvello.Advertisements.BannersConfig")
      .Struct()
      .Field("configs", &BannersConfig::configs);
}

// A default-constructed list already holds one entry, so the node that AdvertsService creates when
// it finds no section still carries "crosspromo". An interval of 1 makes every request the
// interval-th one, the same effect as 0.
InterstitialsConfig::InterstitialsConfig() {
  InterstitialConfig crossPromo;
  crossPromo.key = "crosspromo";
  crossPromo.pmVariant = "CROSS_PROMO";
  crossPromo.interval = 1;
  configs.push_back(std::move(crossPromo));
}

void InterstitialsConfig::Describe(Base::TypeBuilder<InterstitialsConfig> type) {
  type.Named("Tarvello.Advertisements.InterstitialsConfig")
      .Struct()
      .Field("configs", &InterstitialsConfig::configs);
}

// The popups exist once for all videos; an entry decides only whether they are used, through
// showFailurePopups.
void VideosConfig::Describe(Base::TypeBuilder<VideosConfig> type) {
  type.Named("Tarvello.Advertisements.VideosConfig")
      .Struct()
      .Field("configs", &VideosConfig::configs)
      .Field("failPopup", &VideosConfig::failPopup)
      .Field("cancelPopup", &VideosConfig::cancelPopup);
}

void AdvertsConfigNode::Describe(Base::TypeBuilder<AdvertsConfigNode> type) {
  type.Named("Tarvello.Advertisements.AdvertsConfigNode")
      .Inherits<ConfigNode>()
      .Field("noAdsStoreItem", &AdvertsConfigNode::noAdsStoreItem)
      .Field("banners", &AdvertsConfigNode::banners)
      .Field("interstitials", &AdvertsConfigNode::interstitials)
      .Field("video", &AdvertsConfigNode::video);
}

// The result is false whether or not OnValidate altered a popup.
bool AdvertsConfigNode::Validate() {
  video.failPopup.OnValidate();
  video.cancelPopup.OnValidate();
  return false;
}

}  // namespace Tarvello::Advertisements
