/*
 * Describes the game-services section and its name and id pairs to the reflection layer, tying
 * each data field to a string name through a member pointer.
 */
#include "framework/integrations/gameservices/GameServicesConfigNode.h"

#include "base/reflection/TypeBuilder.h"

namespace Tarvello::GameServices {

void GameServicesDataContainer::Describe(Base::TypeBuilder<GameServicesDataContainer> type) {
  type.Named("Tarvello.GameServices.GameServicesDataContainer")
      .Struct()
      .Field("Name", &GameServicesDataContainer::Name)
      .Field("Id", &GameServicesDataContainer::Id);
}

// The section key is not registered here, only data fields. A field added to the class stays out
// of this description until it gets a Field line of its own.
void GameServicesConfigNode::Describe(Base::TypeBuilder<GameServicesConfigNode> type) {
  type.Named("Tarvello.GameServices.GameServicesConfigNode")
      .Inherits<ConfigNode>()
      .Field("manualAuthentication", &GameServicesConfigNode::manualAuthentication)
      .Field("applicationId", &GameServicesConfigNode::applicationId)
      .Field("webClientId", &GameServicesConfigNode::webClientId)
      .Field("androidLeaderboards", &GameServicesConfigNode::androidLeaderboards)
      .Field("androidAchievements", &GameServicesConfigNode::androidAchievements)
      .Field("iosLeaderboards", &GameServicesConfigNode::iosLeaderboards)
      .Field("iosAchievements", &GameServicesConfigNode::iosAchievements);
}

}  // namespace Tarvello::GameServices
