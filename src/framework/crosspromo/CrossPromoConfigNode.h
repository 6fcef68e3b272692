#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::CrossPromo {

enum class EmbeddedSquareBehaviourOnClick : std::int32_t {
  DoNothing = 0,
  ShowNextVideo = 1,
  Hide = 2
};
enum class EditorEventBehaviour : std::int32_t {
  SendSuccessEvents = 0,
  SendFailedEvents = 1,
  DoNotSendEvents = 2,
};

/// The settings of one ad unit.
struct AdUnitConfiguration {
  static void Describe(Base::TypeBuilder<AdUnitConfiguration> type);
  /// The placement (queue) used when a caller names none, and a controller's fall-back queue.
  std::string defaultPlacementIdentifier = "default";
  /// Ads of each queue whose creatives download as soon as the queue arrives ("offline": all).
  int adsDownloadedInAdvance = 1;
};

struct BannerAdUnitConfiguration : AdUnitConfiguration {
  static void Describe(Base::TypeBuilder<BannerAdUnitConfiguration> type);
};
struct InterstitialConfiguration : AdUnitConfiguration {
  static void Describe(Base::TypeBuilder<InterstitialConfiguration> type);
};
struct RewardedConfiguration : AdUnitConfiguration {
  static void Describe(Base::TypeBuilder<RewardedConfiguration> type);
};
struct MoreGamesConfiguration : AdUnitConfiguration {
  static void Describe(Base::TypeBuilder<MoreGamesConfiguration> type);
};
struct InteractiveIconsConfiguration : AdUnitConfiguration {
  static void Describe(Base::TypeBuilder<InteractiveIconsConfiguration> type);
};

struct EmbeddedSquareAdUnitConfiguration : AdUnitConfiguration {
  static void Describe(Base::TypeBuilder<EmbeddedSquareAdUnitConfiguration> type);
  EmbeddedSquareAdUnitConfiguration() { adsDownloadedInAdvance = 2; }
  EmbeddedSquareBehaviourOnClick behaviourOnClick = EmbeddedSquareBehaviourOnClick::ShowNextVideo;
  /// Seconds before the next video when the behaviour is `ShowNextVideo`.
  float nextVideoDelay = 0.5f;
};

/// The "CrossPromo" section: which waterfall source to make, which queues to ask for, how many
/// creatives download at once, and each unit's settings.
class CrossPromoConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<CrossPromoConfigNode> type);
  static constexpr const char* ConfigNodeKey = "CrossPromo";
  static constexpr const char* OfflineQueueName = "offline";
  static constexpr const char* DefaultCrossPromoWaterfallSourceType =
      "Tarvello.CrossPromo.WaterfallSource.CrossPromoWaterfallSource";
  static constexpr const char* VideoPauseJsCallString =
      "document.getElementById('main_video').pause();";
  static std::string ConfigKey() { return ConfigNodeKey; }
  std::string Key() const override { return ConfigNodeKey; }

  std::string waterfallsSource = DefaultCrossPromoWaterfallSourceType;
  bool prepareQueuesOnInit = true;
  EmbeddedSquareAdUnitConfiguration embeddedSquareConfiguration;
  BannerAdUnitConfiguration bannerConfiguration;
  InterstitialConfiguration interstitialConfiguration;
  RewardedConfiguration rewardedConfiguration;
  MoreGamesConfiguration moreGamesConfiguration;
  InteractiveIconsConfiguration interactiveIconsConfiguration;
  /// Read by no code of this system.
  std::string iosSchemaTranslationUrl = "https://promo.invalid/schemas/ios-schemas.csv";
  int maximumConcurrentDownloads = 3;
  EditorEventBehaviour editorEventBehaviour = EditorEventBehaviour::SendSuccessEvents;
  /// Queues asked for besides "default" and "offline"; a name given twice is asked for once.
  std::vector<std::string> additionalQueues;
};

}  // namespace Tarvello::CrossPromo
