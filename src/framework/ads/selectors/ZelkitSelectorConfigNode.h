#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::Advertisements::Selectors {

/// Carried in the configuration; no step of the selection reads it.
enum class CrossPromoAdMode : std::int32_t { Disabled = 0, NoFillOnly = 1, Interval = 2 };

/// How the mixing selector treats one ad unit. Remote configuration writes into the node's
/// record in place, over the local values.
class ZelkitSelectorAdUnitConfig {
 public:
  static void Describe(Base::TypeBuilder<ZelkitSelectorAdUnitConfig> type);

  /// Bound, in milliseconds, of every prepare attempt the selector makes itself.
  std::int32_t mediationTimeout = 15000;
  /// Prepare cycles of one selection, and attempts of the mediation-only loops.
  std::int32_t retryCount = 3;
  /// -1: no cross-promotion; 0: cross-promotion only as a fallback; 1: cross-promotion only;
  /// N >= 2: cross-promotion first once N-1 successful mediation impressions followed the last
  /// cross-promotion one.
  std::int32_t cpAdInterval = 0;
  /// Counted cross-promotion impressions after which cross-promotion is no longer put first nor
  /// tried when mediation did not become ready; below 1: no cap.
  std::int32_t crossPromoMaxNumber = 0;
  /// Lowest expected CPM of the mediation ad; a positive value also turns on its log line.
  double revenueThreshold = 0.0;
  CrossPromoAdMode crossPromoAdMode = CrossPromoAdMode::NoFillOnly;

  bool CrossPromoPossibleFirst() const { return true; }
};

/// The "ZelkitSelectorConfigNode" section: the mixing selector's record per ad unit (absent:
/// defaults) and how long a selection waits for the remote values.
class ZelkitSelectorConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<ZelkitSelectorConfigNode> type);
  static constexpr const char* ConfigKey = "ZelkitSelectorConfigNode";

  std::string Key() const override { return ConfigKey; }

  bool importFirebaseConfig = true;
  std::int32_t firebaseConfigWaitTimeoutMs = 10000;
  std::shared_ptr<ZelkitSelectorAdUnitConfig> interstitialConfiguration;
  std::shared_ptr<ZelkitSelectorAdUnitConfig> rewardedVideoConfiguration;
  std::shared_ptr<ZelkitSelectorAdUnitConfig> bannerConfiguration;
  std::int32_t waitBeforeRetry = 100;
};

}  // namespace Tarvello::Advertisements::Selectors
