/*
 * Registers the cross-promotion settings with the reflection system, so that configuration can be
 * handled by type and field name. The per-format types share one helper that names them and ties
 * them to the common base, whose two fields are described once. The root node then lists these
 * types' members beside its own settings.
 */
#include "framework/crosspromo/CrossPromoConfigNode.h"

#include "base/reflection/TypeBuilder.h"

namespace Tarvello::CrossPromo {
namespace {

// Takes the builder by reference, so a caller can go on adding fields to the same description
// afterwards. The word `template` is required because the builder's type depends on `T`.
template <typename T>
void DescribeUnit(Base::TypeBuilder<T>& type, const char* name) {
  type.Named(name).Struct().template Inherits<AdUnitConfiguration>();
}

}  // namespace

// Fields common to the ad formats belong here; the derived descriptions refer to this type and
// don't repeat them.
void AdUnitConfiguration::Describe(Base::TypeBuilder<AdUnitConfiguration> type) {
  type.Named("Tarvello.CrossPromo.AdUnitConfiguration")
      .Struct()
      .Field("defaultPlacementIdentifier", &AdUnitConfiguration::defaultPlacementIdentifier)
      .Field("adsDownloadedInAdvance", &AdUnitConfiguration::adsDownloadedInAdvance);
}

void BannerAdUnitConfiguration::Describe(Base::TypeBuilder<BannerAdUnitConfiguration> type) {
  DescribeUnit(type, "Tarvello.CrossPromo.BannerAdUnitConfiguration");
}
void InterstitialConfiguration::Describe(Base::TypeBuilder<InterstitialConfiguration> type) {
  DescribeUnit(type, "Tarvello.CrossPromo.InterstitialConfiguration");
}
void RewardedConfiguration::Describe(Base::TypeBuilder<RewardedConfiguration> type) {
  DescribeUnit(type, "Tarvello.CrossPromo.RewardedConfiguration");
}
void MoreGamesConfiguration::Describe(Base::TypeBuilder<MoreGamesConfiguration> type) {
  DescribeUnit(type, "Tarvello.CrossPromo.MoreGamesConfiguration");
}
void InteractiveIconsConfiguration::Describe(
    Base::TypeBuilder<InteractiveIconsConfiguration> type) {
  DescribeUnit(type, "Tarvello.CrossPromo.InteractiveIconsConfiguration");
}

// The one format with fields of its own, added after the shared helper has set the name and base.
void EmbeddedSquareAdUnitConfiguration::Describe(
    Base::TypeBuilder<EmbeddedSquareAdUnitConfiguration> type) {
  DescribeUnit(type, "Tarvello.CrossPromo.EmbeddedSquareAdUnitConfiguration");
  type.Field("behaviourOnClick", &EmbeddedSquareAdUnitConfiguration::behaviourOnClick)
      .Field("nextVideoDelay", &EmbeddedSquareAdUnitConfiguration::nextVideoDelay);
}

// Each registered name is a string separate from the C++ member: renaming a member leaves the
// registered name as it was, and a new member stays out of the description until it gets its own
// `Field` call.
void CrossPromoConfigNode::Describe(Base::TypeBuilder<CrossPromoConfigNode> type) {
  type.Named("Tarvello.CrossPromo.CrossPromoConfigNode")
      .Inherits<ConfigNode>()
      .Field("waterfallsSource", &CrossPromoConfigNode::waterfallsSource)
      .Field("prepareQueuesOnInit", &CrossPromoConfigNode::prepareQueuesOnInit)
      .Field("embeddedSquareConfiguration", &CrossPromoConfigNode::embeddedSquareConfiguration)
      .Field("bannerConfiguration", &CrossPromoConfigNode::bannerConfiguration)
      .Field("interstitialConfiguration", &CrossPromoConfigNode::interstitialConfiguration)
      .Field("rewardedConfiguration", &CrossPromoConfigNode::rewardedConfiguration)
      .Field("moreGamesConfiguration", &CrossPromoConfigNode::moreGamesConfiguration)
      .Field("interactiveIconsConfiguration", &CrossPromoConfigNode::interactiveIconsConfiguration)
      .Field("iosSchemaTranslationUrl", &CrossPromoConfigNode::iosSchemaTranslationUrl)
      .Field("maximumConcurrentDownloads", &CrossPromoConfigNode::maximumConcurrentDownloads)
      .Field("editorEventBehaviour", &CrossPromoConfigNode::editorEventBehaviour)
      .Field("additionalQueues", &CrossPromoConfigNode::additionalQueues);
}

}  // namespace Tarvello::CrossPromo
