#pragma once

#include <string>
#include <vector>

#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::GameServices {

/// A name the game uses and the platform's id for it.
struct GameServicesDataContainer {
  static void Describe(Base::TypeBuilder<GameServicesDataContainer> type);
  std::string Name;
  std::string Id;
};

/// The "GameServices" section.
class GameServicesConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<GameServicesConfigNode> type);
  static constexpr const char* ConfigKey = "GameServices";
  std::string Key() const override { return ConfigKey; }

  /// No automatic sign-in at start: only a later `LogIn` signs in.
  bool manualAuthentication = false;
  std::string applicationId;
  std::string webClientId;
  std::vector<GameServicesDataContainer> androidLeaderboards;
  std::vector<GameServicesDataContainer> androidAchievements;
  std::vector<GameServicesDataContainer> iosLeaderboards;
  std::vector<GameServicesDataContainer> iosAchievements;
};

}  // namespace Tarvello::GameServices
