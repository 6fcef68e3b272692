#pragma once

#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/ConfigNodeBases.h"

namespace Simmerak::Data {

struct ABTestData {
  static void Describe(Base::TypeBuilder<ABTestData> type);

  std::string versionAB;
  std::vector<std::string> flags;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

/// The A/B test flags the data module's A/B step reads.
class ABTestDataExternalConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<ABTestDataExternalConfigNode> type);
  static constexpr const char* ConfigKey = "ABTestDataExternalConfig";
  std::string Key() const override { return ConfigKey; }

  ABTestData abTestData;
};

/// Content unlocked from the start in development builds.
class DebugUnlockConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<DebugUnlockConfigNode> type);
  static constexpr const char* ConfigKey = "DebugUnlock";
  std::string Key() const override { return ConfigKey; }

  std::vector<std::string> unlockedContent;
};

/// While `isInReviewMode` is true the rate-me popup is never offered.
class ReviewModeConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<ReviewModeConfigNode> type);
  static constexpr const char* ConfigKey = "ReviewMode";
  std::string Key() const override { return ConfigKey; }

  bool isInReviewMode = false;
};

/// An older form of a restaurant's devices in one node; no reader consumes it.
class DishProcessorsConfigNode : public TypeEncodedSerializedConfigNode<DishProcessorsConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<DishProcessorsConfigNode> type);
  std::string Key() const override { return restaurantId + ".DishProcessors"; }

  std::string restaurantId;
};

}  // namespace Simmerak::Data::ConfigNodes
