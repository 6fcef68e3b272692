/*
 * Describes the game's aliasing service to the registry and derives its account identifier from
 * the player id of the game-services service.
 */
#include "game/legacy/SimmerakGameServicesAliasingService.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/gameservices/IGameServicesService.h"
#include "framework/kernel/Core.h"

namespace Tarvello::DataPoints::Aliasing {

// The constructor requires a definition, so the default factory is switched off and one taking a
// definition is set instead.
void SimmerakGameServicesAliasingService::Describe(
    Base::TypeBuilder<SimmerakGameServicesAliasingService> type) {
  type.Named("Tarvello.DataPoints.Aliasing.SimmerakGameServicesAliasingService")
      .Module("Simmerak")
      .Inherits<GameServicesDataPointAliasingService>()
      .NoFactory()
      .Factory<AliasingServiceDefinition>([](const AliasingServiceDefinition& definition) {
        return std::make_shared<SimmerakGameServicesAliasingService>(definition);
      });
}

// Empty means there is no identifier, either because nobody is logged in or because no service is
// available.
std::string SimmerakGameServicesAliasingService::UniqueIdentifier() const {
  if (!IsLoggedIn()) return {};
  auto* service = Core::GetService<GameServices::IGameServicesService>();
  return service ? AccountIdentifier(service->PlayerID()) : std::string();
}

}  // namespace Tarvello::DataPoints::Aliasing
