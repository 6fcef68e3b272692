/*
 * Enters the game host and data point types of the cloud module in the reflection registry, then
 * lets the server time part add its own.
 */
#include "framework/cloud/CloudTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/cloud/datapoints/CachedDataPointDataProvider.h"
#include "framework/cloud/datapoints/DataPointClient.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/cloud/datapoints/aliasing/AliasingService.h"
#include "framework/cloud/datapoints/aliasing/DataPointAliasing.h"
#include "framework/cloud/gamehost/GameHostClient.h"
#include "framework/cloud/servertime/ServerDateTimeService.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Cloud {

void RegisterTypes(Base::Registry& registry) {
  registry.Add<GameHost::EndpointConfiguration>();
  registry.Add<GameHost::RequestConfiguration>();
  registry.Add<GameHost::RequestParameter>();
  registry.Add<GameHost::GameHostClientConfigNode>();
  // The interface is described on the spot, with its name, module and kind. The name given leaves
  // out the Cloud level of the C++ namespace, so Tarvello::Cloud::GameHost::IWebRequest is
  // registered as Tarvello.GameHost.IWebRequest; text that refers to it must match that form.
  registry.Add<GameHost::IWebRequest>([](Base::TypeBuilder<GameHost::IWebRequest> type) {
    type.Named("Tarvello.GameHost.IWebRequest").Module("Tarvello.Core").Interface();
  });
  registry.Add<GameHost::GameHostEngineWebRequest>();
  registry.Add<GameHost::GameHostCoreWebRequest>();
  registry.Add<GameHost::GameHostClient>();

  registry.Add<DataPoints::DataPointClientConfiguration>();
  registry.Add<DataPoints::CachedDataPointDataProviderConfiguration>();
  registry.Add<DataPoints::Aliasing::AliasingServiceDefinition>();
  registry.Add<DataPoints::DataPointConfigNode>();
  registry.Add<DataPoints::DataPointDataProvider>();
  registry.Add<DataPoints::CachedDataPointDataProvider>();
  registry.Add<DataPoints::Aliasing::AssignAliasData>();
  registry.Add<DataPoints::Aliasing::AliasingService>();
  registry.Add<DataPoints::Aliasing::GameServicesDataPointAliasingService>();
  registry.Add<DataPoints::DataPointService>();

  // The qualifier matters: an unqualified RegisterTypes here would find the enclosing function and
  // call itself without end.
  ServerTime::RegisterTypes(registry);
}

}  // namespace Tarvello::Cloud
