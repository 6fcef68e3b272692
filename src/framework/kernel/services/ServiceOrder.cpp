/*
 * Turns the registry's service types into initializers and sorts them depth first, dependencies
 * before dependents. `Discover` has to run before `Order` or `Dependencies` on the same builder,
 * because it fills the list of framework types that undeclared services follow. `Dependencies`
 * supplies both the requirement check and the sort, so the two judge the same set of services.
 */
#include "framework/kernel/services/ServiceOrder.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/reflection/Registry.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreServiceInitializer.h"

namespace Tarvello {

namespace {

using Initializers = std::vector<std::unique_ptr<CoreServiceInitializer>>;

// Adds a candidate once per matching type, so a service that matches two of the types appears
// twice; callers have to cope with repeats. Null types, from names that are unknown, match
// nothing. The result follows the order of `services`, not that of the declaration.
void AddMatching(std::vector<CoreServiceInitializer*>& found, const Initializers& services,
                 const std::vector<const Base::Type*>& types, const CoreServiceInitializer* self) {
  for (const auto& candidate : services) {
    if (candidate.get() == self) continue;
    for (const Base::Type* type : types)
      if (type && candidate->IsMatchingDependency(*type)) found.push_back(candidate.get());
  }
}

std::vector<const Base::Type*> TypesOf(
    const std::vector<CoreServiceInitializer::Dependency>& declared) {
  std::vector<const Base::Type*> types;
  for (const auto& dependency : declared) types.push_back(dependency.type);
  return types;
}

}  // namespace

ServiceListBuilder::ServiceListBuilder(const Base::Registry& registry,
                                       std::shared_ptr<Config> config)
    : registry(registry), config(std::move(config)) {}

Initializers ServiceListBuilder::Discover() {
  Initializers services;
  const Base::Type* contract = registry.Of<ICoreService>();
  if (!contract) return services;
  Base::InheritingTypesQuery query;
  query.includeAbstract = true;
  query.includeInterfaces = true;
  const auto discovered = registry.InheritingTypes(*contract, query);

  // Type-configured interfaces are gathered in a pass of their own, since the next loop needs the
  // complete list to tell which classes belong to one of them.
  Initializers configured;
  frameworkServiceTypes.clear();
  configurationErrors = 0;
  for (const Base::Type* type : discovered) {
    const auto* key = type->Markers().Find<ServiceTypeKey>();
    if (!key) continue;
    auto service = std::make_unique<TypeConfigurableCoreServiceInitializer>(registry, type, config);
    service->Initialize();
    // Only a name given in the configuration counts as an error. When the marker's default does
    // not resolve, the service is left out and the start-up goes on.
    if (!service->ServiceType() && !ConfiguredName(key->typeKey).empty()) ++configurationErrors;
    frameworkServiceTypes.push_back(type);
    configured.push_back(std::move(service));
  }

  for (const Base::Type* type : discovered) {
    if (type->IsAbstract()) {
      registry.ReportIfUndeclaredAbstract(*type);
      continue;
    }
    // A class that implements a type-configured interface is not added by itself, even when the
    // configuration chose another one. Adding it would install two implementations of the same
    // service.
    const bool isConfigured =
        std::any_of(frameworkServiceTypes.begin(), frameworkServiceTypes.end(),
                    [&](const Base::Type* service) { return type->IsAssignableTo(*service); });
    if (!isConfigured)
      services.push_back(std::make_unique<TypeCoreServiceInitializer>(registry, *type));
  }
  for (auto& service : configured)
    if (service->ServiceType()) services.push_back(std::move(service));
  return services;
}

// Gives an empty name both without a configuration and without a node at the path, which
// `Discover` takes as "not configured".
std::string ServiceListBuilder::ConfiguredName(const std::string& typeKey) const {
  if (!config) return {};
  auto leaf = config->GetProperty(typeKey);
  return leaf ? leaf->Value() : std::string();
}

// With only an after-list, the service follows just that list. With a required list, it follows
// both, and an empty required list adds nothing. With neither, it follows the framework types, so
// two framework services that both declare nothing would follow each other and form a cycle; an
// empty required list avoids that.
std::vector<CoreServiceInitializer*> ServiceListBuilder::Dependencies(
    const CoreServiceInitializer& service, const Initializers& services) const {
  std::vector<CoreServiceInitializer*> found;
  if (service.InitializeAfterServices)
    AddMatching(found, services, TypesOf(*service.InitializeAfterServices), &service);
  if (service.InitializeAfterServices && !service.RequiredServices) return found;
  AddMatching(found, services,
              service.RequiredServices ? TypesOf(*service.RequiredServices) : frameworkServiceTypes,
              &service);
  return found;
}

bool ServiceListBuilder::CheckRequirements(
    const CoreServiceInitializer& service,
    const std::vector<CoreServiceInitializer*>& dependencies) const {
  if (!service.RequiredServices) return true;
  std::vector<std::string> missing;
  std::vector<std::pair<std::string, std::vector<std::string>>> redundant;
  for (const auto& required : *service.RequiredServices) {
    std::vector<const CoreServiceInitializer*> matching;
    for (const CoreServiceInitializer* candidate : dependencies) {
      // Repeats in `dependencies` are counted once. If one service matches both required types A
      // and B, it is listed twice, and without this test each type would seem to have two
      // implementations.
      const bool counted = std::find(matching.begin(), matching.end(), candidate) != matching.end();
      if (!counted && required.type && candidate->IsMatchingDependency(*required.type))
        matching.push_back(candidate);
    }
    if (matching.empty()) {
      // A name that resolved to no type can match nothing, so it ends up here and is reported as
      // it was declared.
      missing.push_back(required.type ? required.type->FullName() : required.name);
    } else if (matching.size() > 1) {
      std::vector<std::string> names;
      for (const auto* candidate : matching) names.push_back(candidate->ServiceType()->Name());
      redundant.emplace_back(required.type->Name(), std::move(names));
    }
  }
  if (missing.empty() && redundant.empty()) return true;
  const std::string owner = service.ServiceType()->Name();
  // The lists are captured by value, so the message does not depend on this call's locals whenever
  // the logger builds it.
  Log::Error([owner, missing, redundant] {
    std::string text =
        "Cannot Initialize Core. Services required by '" + owner + "' are not set up correctly.";
    if (!missing.empty()) {
      text += "\nMissing required services: ";
      for (std::size_t i = 0; i < missing.size(); ++i) text += (i ? ", '" : "'") + missing[i] + "'";
      text += ".";
    }
    if (!redundant.empty()) {
      text += "\nRedundant implementations found of required service types:";
      for (const auto& [type, names] : redundant) {
        text += "\n'" + type + "': ";
        for (const std::string& name : names) text += "'" + name + "', ";
      }
    }
    return text +
           "\nCheck Service Facade Config Node, install missing services or remove redundant "
           "implementations of services.";
  });
  return false;
}

bool ServiceListBuilder::Order(Initializers& services) const {
  bool satisfied = true;
  // The check stands left of `&&`, so it runs for the remaining services after a failure and one
  // start-up logs all unmet requirements.
  for (const auto& service : services)
    satisfied = CheckRequirements(*service, Dependencies(*service, services)) && satisfied;

  std::set<const CoreServiceInitializer*> visited;
  std::vector<CoreServiceInitializer*> sorted;
  auto visit = [&](auto& self, CoreServiceInitializer* service) -> void {
    // A service that was visited but is not yet in `sorted` is still waiting for its own
    // dependencies, so reaching it again closes a circle. With A after B and B after A, visiting A
    // leads to B and back to A, which raises the error.
    if (visited.contains(service)) {
      if (std::find(sorted.begin(), sorted.end(), service) == sorted.end())
        throw CyclicDependencyException(
            fmt::format("Cyclic dependency found on item '{}'", service->ToString()));
      return;
    }
    visited.insert(service);
    for (CoreServiceInitializer* dependency : Dependencies(*service, services))
      self(self, dependency);
    sorted.push_back(service);
  };
  for (const auto& service : services) visit(visit, service.get());
  // Tested after the sort, so a cycle is raised even when a requirement is missing too. In both
  // cases `services` is still untouched.
  if (!satisfied) return false;

  Initializers ordered;
  for (CoreServiceInitializer* service : sorted) {
    // Entries already moved out hold null and cannot match. Each service is in `sorted` exactly
    // once, so the search finds its owner.
    auto owned = std::find_if(services.begin(), services.end(),
                              [&](const auto& held) { return held.get() == service; });
    ordered.push_back(std::move(*owned));
  }
  services = std::move(ordered);
  return true;
}

}  // namespace Tarvello
