#pragma once

#include <string>
#include <vector>

namespace Tarvello {

// Markers that services carry in the type registry. The bootstrap reads them to find, order and
// create the framework's services; they are placed with `TypeBuilder::Marker` in a service's
// `Describe`.

/// Interface: its implementation is named by the configuration document at `typeKey` (a "/"
/// path), else by `defaultType` (a full type name). Not inherited.
struct ServiceTypeKey {
  std::string typeKey;
  std::string defaultType;
};

/// Implementation class: the services (full type names) that must be installed exactly once
/// each; they are also initialized first.
struct RequiredServices {
  std::vector<std::string> typeNames;
};

/// Implementation class: services (full type names) initialized first when they are installed.
struct InitializeAfterServices {
  std::vector<std::string> typeNames;
};

/// Interface: identifies its service (the type of its `Core` slot), and lets a dependency name
/// the service by it.
struct ServiceIdentifyingType {};

/// Interface or implementation class: whether a failed initialization of this service fails the
/// whole start-up.
struct ServiceInitializationConfiguration {
  bool failCoreInitializationOnServiceInitializationFail = false;
};

using RequiredModules
    [[deprecated("RequiredModulesAttribute is obsolete. Use RequiredServicesAttribute instead.")]] =
        RequiredServices;
using InitializeAfterModules [[deprecated(
    "InitializeAfterModulesAttribute is obsolete. Use InitializeAfterServicesAttribute "
    "instead.")]] = InitializeAfterServices;

}  // namespace Tarvello
