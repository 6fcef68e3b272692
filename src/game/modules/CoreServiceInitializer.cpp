/*
 * Ties the life of the game modules to a framework service: initializing the service starts them,
 * deinitializing it shuts them down. The type description carries the names of the services
 * required beforehand, so a service that a module comes to depend on belongs in that list.
 */
#include "game/modules/CoreServiceInitializer.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "game/modules/Modules.h"

namespace Simmerak::Modules {

void CoreServiceInitializer::Describe(Base::TypeBuilder<CoreServiceInitializer> type) {
  type.Named("Simmerak.Modules.CoreServiceInitializer")
      .Inherits<Tarvello::AsyncCoreService>()
      .Marker(Tarvello::RequiredServices{{
          "Tarvello.Privacy.IConsentService",
          "Tarvello.Data.IDataService",
          "Tarvello.GameHost.GameHostClient",
          "Tarvello.States.IStateService",
          "RuvexStore.IStoreService",
          "Tarvello.Engine.IEngineBehaviourHostService",
          "Tarvello.Audio.IAudioService",
          "Tarvello.Assets.IAssetsService",
          "Tarvello.ServerTime.ServerDateTimeService",
          "Tarvello.DataPoints.DataPointService",
          "Simmerak.Modules.InternetAccessService",
      }});
}

void CoreServiceInitializer::OnInitialize(std::function<void(bool)> finished) {
  // The callback travels on with the start-up, so this service counts as initialized only when
  // `Modules::Initialize` answers it.
  Modules::Initialize(std::move(finished));
}

void CoreServiceInitializer::OnDeinitialize(std::function<void()> finished) {
  // The shutdown takes no callback, so `finished` is called as soon as it returns.
  Modules::Deinitialize();
  if (finished) finished();
}

}  // namespace Simmerak::Modules
