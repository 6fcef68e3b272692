/*
 * Tells the reflection registry about the mediation layer's configuration, ad results, providers
 * and user journey services, and puts the revenue segments in order. The Describe functions give a
 * type its text name and its fields or interfaces, and RegisterTypes adds the types to the
 * registry it is handed.
 */
#include "framework/ads/levelplay/LevelPlayTypes.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "framework/ads/levelplay/LevelPlayAdapterVersionInfo.h"
#include "framework/ads/levelplay/LevelPlayConfigNode.h"
#include "framework/ads/levelplay/LevelPlayProviders.h"
#include "framework/ads/levelplay/UserJourneyService.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Advertisements::LevelPlay {

// Fields are listed by hand, so a member added to the struct stays unknown to reflection until it
// is listed here as well.
void AdapterUseChoice::Describe(Base::TypeBuilder<AdapterUseChoice> type) {
  type.Named("Tarvello.Advertisements.LevelPlay.AdapterUseChoice")
      .Struct()
      .Field("adapterName", &AdapterUseChoice::adapterName)
      .Field("use", &AdapterUseChoice::use)
      .Field("isRequired", &AdapterUseChoice::isRequired)
      .Field("isDefault", &AdapterUseChoice::isDefault);
}

void DynamicSegment::Describe(Base::TypeBuilder<DynamicSegment> type) {
  // The name is plain text and does not follow a rename of the C++ struct.
  type.Named("Tarvello.Advertisements.LevelPlay.DynamicSegment")
      .Struct()
      .Field("segmentName", &DynamicSegment::segmentName)
      .Field("appleThreshold", &DynamicSegment::appleThreshold)
      .Field("androidThreshold", &DynamicSegment::androidThreshold);
}

void LevelPlayConfigNode::Describe(Base::TypeBuilder<LevelPlayConfigNode> type) {
  type.Named("Tarvello.Advertisements.LevelPlay.LevelPlayConfigNode")
      .Inherits<ConfigNode>()
      .Field("appleAdapters", &LevelPlayConfigNode::appleAdapters)
      .Field("androidAdapters", &LevelPlayConfigNode::androidAdapters)
      .Field("appKey", &LevelPlayConfigNode::appKey)
      .Field("adMobAppId", &LevelPlayConfigNode::adMobAppId)
      .Field("segmentName", &LevelPlayConfigNode::segmentName)
      .Field("enableTestSuite", &LevelPlayConfigNode::enableTestSuite)
      .Field("enableMediationLogs", &LevelPlayConfigNode::enableMediationLogs)
      .Field("serviceId", &LevelPlayConfigNode::serviceId)
      .Field("shouldTrackNetworkState", &LevelPlayConfigNode::shouldTrackNetworkState)
      .Field("automaticRewardedLoading", &LevelPlayConfigNode::automaticRewardedLoading)
      .Field("interstitialDynamicSegmentation",
             &LevelPlayConfigNode::interstitialDynamicSegmentation)
      .Field("rewardedDynamicSegmentation", &LevelPlayConfigNode::rewardedDynamicSegmentation)
      .Field("dynamicSegments", &LevelPlayConfigNode::dynamicSegments);
}

bool LevelPlayConfigNode::Validate() {
  // SetDynamicSegment walks the list front to back, so a list read in another order has to pass
  // through here first. Apple thresholds 50, 300, 70 become 300, 70, 50, and equal ones keep their
  // listed order.
  std::stable_sort(dynamicSegments.begin(), dynamicSegments.end(),
                   [](const DynamicSegment& a, const DynamicSegment& b) {
                     // Strictly greater: a comparison that held for equal values would break the
                     // ordering rule of std::stable_sort.
                     return a.appleThreshold > b.appleThreshold;
                   });
  // The list is sorted whatever the base class decides; its verdict is the one returned.
  return ConfigNode::Validate();
}

void RegisterTypes(Base::Registry& registry) {
  registry.Add<LevelPlayAdapterVersionInfo>();
  registry.Include<std::vector<LevelPlayAdapterVersionInfo>>();
  // The element types of the node's lists, entered ahead of the node itself.
  registry.Add<AdapterUseChoice>();
  registry.Add<DynamicSegment>();
  registry.Add<LevelPlayConfigNode>();
  // Registered so that a result's text names its class, as every other ad result's does.
  registry.Add<LevelPlayRewardedAdResult>([](Base::TypeBuilder<LevelPlayRewardedAdResult> type) {
    // The two result classes have no Describe of their own, so they are described in place. adInfo
    // is not listed, which keeps it out of the description.
    type.Named("Tarvello.Advertisements.LevelPlay.LevelPlayRewardedAdResult")
        .Inherits<RewardedAdResult>();
  });
  registry.Add<LevelPlayInterstitialAdResult>(
      [](Base::TypeBuilder<LevelPlayInterstitialAdResult> type) {
        type.Named("Tarvello.Advertisements.LevelPlay.LevelPlayInterstitialAdResult")
            .Inherits<InterstitialAdResult>();
      });
  registry.Add<LevelPlayRewardedProvider>();
  registry.Add<LevelPlayInterstitialProvider>();
  registry.Add<LevelPlayBannerProvider>();
  // The interface is described in place too. Its name lacks the LevelPlay part that the other
  // names written in this file carry.
  registry.Add<IUserJourneyService>([](Base::TypeBuilder<IUserJourneyService> type) {
    type.Named("Tarvello.Advertisements.IUserJourneyService")
        .Interface()
        .Implements<ICoreService>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<LevelPlayUserJourneyService>();
  registry.Add<AndroidLevelPlayUserJourneyService>();
}

}  // namespace Tarvello::Advertisements::LevelPlay
