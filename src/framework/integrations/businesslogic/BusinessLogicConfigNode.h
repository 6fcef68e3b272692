#pragma once

#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::BusinessLogic {

/// Revenue thresholds in US dollars, ascending after a leading 0 that every sum has reached.
struct ThresholdCalculatorConfiguration {
  static void Describe(Base::TypeBuilder<ThresholdCalculatorConfiguration> type);
  std::vector<float> thresholds;
  bool eventsEnabled = true;

  /// Sorted ascending with the leading 0 in place; whether anything changed.
  bool Normalize();
};

/// The "businessLogic" section: which revenue events go to which receiver.
class BusinessLogicConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<BusinessLogicConfigNode> type);
  static constexpr const char* ConfigKey = "businessLogic";
  std::string Key() const override { return ConfigKey; }
  bool Validate() override;

  bool importFirebaseConfig = true;
  bool facebookMediationClickedEvents = false;
  bool mmpMediationClickedEvents = false;
  bool useDynamicRevenueFb = false;
  bool useDynamicRevenueMmp = false;
  bool facebookCrossPromotionClickedEvents = false;
  bool mmpCrossPromotionClickedEvents = false;
  ThresholdCalculatorConfiguration firebaseAdRevenueThresholds{
      {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1, 2}, true};
  ThresholdCalculatorConfiguration mmpAdRevenueThresholds{{0, 0.3f, 0.4f, 0.5f, 0.7f, 1, 2}, false};
  ThresholdCalculatorConfiguration facebookAdRevenueThresholds{
      {0,    0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1,
       1.5f, 2,    2.5f, 3,    3.5f, 4,    4.5f, 5,    10,   20,   50},
      true};
  ThresholdCalculatorConfiguration mmpIapRevenueThresholds{{0}, false};
  ThresholdCalculatorConfiguration facebookIapRevenueThresholds{{0}, false};
  bool debugMode = false;
};

}  // namespace Tarvello::BusinessLogic
