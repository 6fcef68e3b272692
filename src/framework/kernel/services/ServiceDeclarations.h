#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvello {

/// The ordering declarations of a service implementation, as its `RequiredServices` and
/// `InitializeAfterServices` markers give them; an absent list is "nothing declared".
struct ServiceDeclaration {
  std::optional<std::vector<std::string>> requiredServices;
  std::optional<std::vector<std::string>> initializeAfterServices;
};

/// Declarations kept as data for service implementations named by full type name, used for a
/// list the implementation's own markers do not give. It holds the framework's own services
/// (the engine host, the logger configurator and input need nothing; data and states need the
/// host; the window service follows states; localization follows data; activity follows the
/// window service, states and plug-ins), so their order holds whoever registers them. An owner
/// that registers its service later may declare it here instead of with markers (`Declare`), or
/// place the markers on the type, which win.
class ServiceDeclarations {
 public:
  static const ServiceDeclaration* Find(std::string_view implementationName);
  /// Adds or replaces the declarations of an implementation.
  static void Declare(std::string implementationName, ServiceDeclaration declaration);
};

}  // namespace Tarvello
