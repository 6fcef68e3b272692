#pragma once

#include <string>
#include <vector>

#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello {

/// The implementation type names per framework service, inside "servicesFacade". An empty
/// name leaves the service's default.
struct ServicesConfig {
  static void Describe(Base::TypeBuilder<ServicesConfig> type);

  std::string assetsServiceType;
  std::string advertsServiceType;
  std::string audioServiceType;
  std::string dataServiceType;
  std::string localizationServiceType;
  std::string loggerConfiguratorServiceType;
  std::string pluginsServiceType;
  std::string stateServiceType;
  std::string storeServiceType;
  std::string dateTimeServiceType;
};

/// The "servicesFacade" section: how the framework starts.
class ServicesFacadeConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<ServicesFacadeConfigNode> type);
  static constexpr const char* ConfigKey = "servicesFacade";
  static constexpr const char* DefaultNodeFileName = "Services Facade Config Node";

  std::string Key() const override { return ConfigKey; }

  bool initializeCoreAutomatically = true;
  std::string remoteConfigHandlerTypeName = "Tarvello.Initialization.PluginsRemoteConfigHandler";
  bool loadRemoteConfigOnInitializationInEditor = true;
  bool waitForRemoteConfig = false;
  ServicesConfig servicesConfig;
  std::vector<std::string> ignoredInitializationFailureTypes;
};

/// The "diagnostics" section. The exceptions policy reads its leaf straight from the document,
/// so that a patch of it takes effect at once.
class DiagnosticsConfig : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<DiagnosticsConfig> type);
  static constexpr const char* ConfigKey = "diagnostics";
  static constexpr const char* DefaultNodeFileName = "Diagnostics Config Node";

  std::string Key() const override { return ConfigKey; }

  bool throwExceptions = true;
};

/// Kept so old data still reads; nothing uses it.
struct [[deprecated(
    "ModulesFacadeConfig is obsolete. User ServicesFacadeConfigNode "
    "instead.")]] ModulesFacadeConfig{};

}  // namespace Tarvello
