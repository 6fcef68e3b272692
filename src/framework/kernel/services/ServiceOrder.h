#pragma once

#include <memory>
#include <vector>

#include "framework/kernel/Errors.h"

namespace Base {
class Registry;
class Type;
}  // namespace Base

namespace Tarvello {

class Config;
class CoreServiceInitializer;

/// Services that depend on each other in a circle.
class CyclicDependencyException : public InvalidOperationException {
 public:
  using InvalidOperationException::InvalidOperationException;
};

/// Finds the services in the type registry and puts them in initialization order: concrete
/// classes found directly first, then the implementations that the configuration names for
/// type-configured interfaces, each in registration order; then each service after what it
/// declares it needs or follows. A service with no declarations follows every framework
/// service but itself.
class ServiceListBuilder {
 public:
  ServiceListBuilder(const Base::Registry& registry, std::shared_ptr<Config> config);

  /// One initializer per service, in discovery order.
  std::vector<std::unique_ptr<CoreServiceInitializer>> Discover();
  /// How many services the last `Discover` found named in the services list by a name that is
  /// no registered type. Each was logged; the start-up fails on any of them rather than run
  /// without the service.
  int ConfigurationErrors() const { return configurationErrors; }
  /// Sorts `services` in place; false (after logging why) when a declared requirement is
  /// missing or ambiguous. Raises `CyclicDependencyException` for a cycle.
  bool Order(std::vector<std::unique_ptr<CoreServiceInitializer>>& services) const;

  /// The services `service` is initialized after, in the order the rule gives them.
  std::vector<CoreServiceInitializer*> Dependencies(
      const CoreServiceInitializer& service,
      const std::vector<std::unique_ptr<CoreServiceInitializer>>& services) const;

 private:
  std::string ConfiguredName(const std::string& typeKey) const;
  bool CheckRequirements(const CoreServiceInitializer& service,
                         const std::vector<CoreServiceInitializer*>& dependencies) const;

  const Base::Registry& registry;
  std::shared_ptr<Config> config;
  std::vector<const Base::Type*> frameworkServiceTypes;
  int configurationErrors = 0;
};

}  // namespace Tarvello
