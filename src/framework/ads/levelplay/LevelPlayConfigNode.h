/*
 * Settings for starting the mediation SDK and for placing users in revenue segments, held as plain
 * data with defaults. The SDK start reads the node afresh, while the ad providers keep a shared
 * pointer to it and consult its loading and segmentation fields as ads are prepared and reported.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::Advertisements::LevelPlay {

struct AdapterUseChoice {
  static void Describe(Base::TypeBuilder<AdapterUseChoice> type);
  std::string adapterName;
  bool use = true;
  bool isRequired = false;
  bool isDefault = false;
};

/// A revenue segment; thresholds are eCPM values.
struct DynamicSegment {
  static void Describe(Base::TypeBuilder<DynamicSegment> type);
  // Without this line the three-argument constructor would leave the struct with no default
  // constructor.
  DynamicSegment() = default;
  DynamicSegment(std::string name, double apple, double android)
      : segmentName(std::move(name)), appleThreshold(apple), androidThreshold(android) {}
  std::string segmentName;
  double appleThreshold = 0;
  double androidThreshold = 0;
};

/// The "LevelPlayConfigNode" section: how the mediation SDK is started and segmented.
class LevelPlayConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<LevelPlayConfigNode> type);
  static constexpr const char* ConfigKey = "LevelPlayConfigNode";
  std::string Key() const override { return ConfigKey; }
  /// Sorts the segments by descending Apple threshold.
  bool Validate() override;

  std::vector<AdapterUseChoice> appleAdapters;
  std::vector<AdapterUseChoice> androidAdapters;
  std::string appKey = "invalid";
  std::string adMobAppId = "invalid";
  // The segment sent before the SDK starts; dynamic segmentation may replace it later.
  std::string segmentName = "istestwithbid";
  bool enableTestSuite = true;
  bool enableMediationLogs = false;
  std::string serviceId = "1iaidT445";
  bool shouldTrackNetworkState = true;
  bool automaticRewardedLoading = true;
  bool interstitialDynamicSegmentation = false;
  bool rewardedDynamicSegmentation = false;
  // Order matters: the lookup walks from the front and stops at the first Android threshold below
  // the eCPM.
  std::vector<DynamicSegment> dynamicSegments = {
      {"HighestValuable", 300, 300}, {"HigherValuable", 130, 150}, {"HighValuable", 70, 90},
      {"Valuable", 50, 60},          {"LowValuable", 30, 30},      {"LowerValuable", 20, 20},
      {"LowestValuable", 0, 0}};
};

}  // namespace Tarvello::Advertisements::LevelPlay
