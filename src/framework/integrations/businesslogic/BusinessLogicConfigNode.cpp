/*
 * Describes the business-logic configuration section to the reflection system and brings its
 * revenue threshold lists into a standard form. `Validate` normalizes the five lists in place and
 * reports whether anything changed, together with the base class's own result.
 */
#include "framework/integrations/businesslogic/BusinessLogicConfigNode.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"

namespace Tarvello::BusinessLogic {

void ThresholdCalculatorConfiguration::Describe(
    Base::TypeBuilder<ThresholdCalculatorConfiguration> type) {
  type.Named("Tarvello.BusinessLogic.ThresholdCalculatorConfiguration")
      .Struct()
      .Field("thresholds", &ThresholdCalculatorConfiguration::thresholds)
      .Field("eventsEnabled", &ThresholdCalculatorConfiguration::eventsEnabled);
}

// Sorts the thresholds in ascending order and makes sure the list starts with 0. For example, {5,
// 1} becomes {0, 1, 5} and an empty list becomes {0}, both returning true, while {0, 2} is left
// alone and returns false. Duplicates are kept.
bool ThresholdCalculatorConfiguration::Normalize() {
  // The copy is needed for the comparison at the end, since sorting and inserting work on the list
  // itself.
  const std::vector<float> before = thresholds;
  std::stable_sort(thresholds.begin(), thresholds.end());
  if (thresholds.empty() || thresholds.front() != 0) thresholds.insert(thresholds.begin(), 0.0f);
  return thresholds != before;
}

void BusinessLogicConfigNode::Describe(Base::TypeBuilder<BusinessLogicConfigNode> type) {
  type.Named("Tarvello.BusinessLogic.BusinessLogicConfigNode")
      .Inherits<ConfigNode>()
      .Field("importFirebaseConfig", &BusinessLogicConfigNode::importFirebaseConfig)
      .Field("facebookMediationClickedEvents",
             &BusinessLogicConfigNode::facebookMediationClickedEvents)
      .Field("mmpMediationClickedEvents", &BusinessLogicConfigNode::mmpMediationClickedEvents)
      .Field("useDynamicRevenueFb", &BusinessLogicConfigNode::useDynamicRevenueFb)
      .Field("useDynamicRevenueMmp", &BusinessLogicConfigNode::useDynamicRevenueMmp)
      .Field("facebookCrossPromotionClickedEvents",
             &BusinessLogicConfigNode::facebookCrossPromotionClickedEvents)
      .Field("mmpCrossPromotionClickedEvents",
             &BusinessLogicConfigNode::mmpCrossPromotionClickedEvents)
      .Field("firebaseAdRevenueThresholds", &BusinessLogicConfigNode::firebaseAdRevenueThresholds)
      .Field("mmpAdRevenueThresholds", &BusinessLogicConfigNode::mmpAdRevenueThresholds)
      .Field("facebookAdRevenueThresholds", &BusinessLogicConfigNode::facebookAdRevenueThresholds)
      .Field("mmpIapRevenueThresholds", &BusinessLogicConfigNode::mmpIapRevenueThresholds)
      .Field("facebookIapRevenueThresholds", &BusinessLogicConfigNode::facebookIapRevenueThresholds)
      .Field("debugMode", &BusinessLogicConfigNode::debugMode);
}

bool BusinessLogicConfigNode::Validate() {
  bool changed = false;
  // `Normalize` stands on the left of `||` so that it runs for every list; with `changed` first,
  // the lists after the first changed one would be skipped. The base `Validate` comes first below
  // for the same reason.
  for (ThresholdCalculatorConfiguration* list :
       {&firebaseAdRevenueThresholds, &mmpAdRevenueThresholds, &facebookAdRevenueThresholds,
        &mmpIapRevenueThresholds, &facebookIapRevenueThresholds})
    changed = list->Normalize() || changed;
  return ConfigNode::Validate() || changed;
}

}  // namespace Tarvello::BusinessLogic
