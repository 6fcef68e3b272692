/*
 * Describes the kernel's configuration sections to the reflection system, pairing each field name
 * with a class member so that generic code can find and fill it by name. The services facade node
 * holds the services record as a nested value, so both descriptions are needed to reach a
 * service's type name.
 */
#include "framework/kernel/config/KernelNodes.h"

#include "base/reflection/TypeBuilder.h"

namespace Tarvello {

// Described as a struct and without the ConfigNode base: it is a record inside its owner, not a
// section with its own key.
void ServicesConfig::Describe(Base::TypeBuilder<ServicesConfig> type) {
  type.Named("Tarvello.ServicesConfig")
      .Struct()
      .Field("assetsServiceType", &ServicesConfig::assetsServiceType)
      .Field("advertsServiceType", &ServicesConfig::advertsServiceType)
      .Field("audioServiceType", &ServicesConfig::audioServiceType)
      .Field("dataServiceType", &ServicesConfig::dataServiceType)
      .Field("localizationServiceType", &ServicesConfig::localizationServiceType)
      .Field("loggerConfiguratorServiceType", &ServicesConfig::loggerConfiguratorServiceType)
      .Field("pluginsServiceType", &ServicesConfig::pluginsServiceType)
      .Field("stateServiceType", &ServicesConfig::stateServiceType)
      .Field("storeServiceType", &ServicesConfig::storeServiceType)
      .Field("dateTimeServiceType", &ServicesConfig::dateTimeServiceType);
}

// A new member has to be listed here as well; a live patch that names a field reflection does not
// know is logged and skipped.
void ServicesFacadeConfigNode::Describe(Base::TypeBuilder<ServicesFacadeConfigNode> type) {
  type.Named("Tarvello.ServicesFacadeConfigNode")
      .Inherits<ConfigNode>()
      .Field("initializeCoreAutomatically", &ServicesFacadeConfigNode::initializeCoreAutomatically)
      .Field("remoteConfigHandlerTypeName", &ServicesFacadeConfigNode::remoteConfigHandlerTypeName)
      .Field("loadRemoteConfigOnInitializationInEditor",
             &ServicesFacadeConfigNode::loadRemoteConfigOnInitializationInEditor)
      .Field("waitForRemoteConfig", &ServicesFacadeConfigNode::waitForRemoteConfig)
      .Field("servicesConfig", &ServicesFacadeConfigNode::servicesConfig)
      .Field("ignoredInitializationFailureTypes",
             &ServicesFacadeConfigNode::ignoredInitializationFailureTypes);
}

void DiagnosticsConfig::Describe(Base::TypeBuilder<DiagnosticsConfig> type) {
  type.Named("Tarvello.DiagnosticsConfig")
      .Inherits<ConfigNode>()
      .Field("throwExceptions", &DiagnosticsConfig::throwExceptions);
}

}  // namespace Tarvello
