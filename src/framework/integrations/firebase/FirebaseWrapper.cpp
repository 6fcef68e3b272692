/*
 * Supplies the process-wide platform objects for analytics and remote config, creating each on
 * first use from the type registry. Both wrappers share FindOrCreate, and Use fills or empties the
 * slot it reads.
 */
#include "framework/integrations/firebase/FirebaseWrapper.h"

#include <stdexcept>

#include "base/reflection/Registry.h"
#include "framework/integrations/firebase/IFirebaseService.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Firebase {

namespace {

// One slot per T for the whole process; returning a reference lets Use replace what FindOrCreate
// hands out.
template <typename T>
std::shared_ptr<T>& Instance() {
  static std::shared_ptr<T> instance;
  return instance;
}

template <typename T>
T& FindOrCreate(const char* missing) {
  std::shared_ptr<T>& instance = Instance<T>();
  if (instance) return *instance;
  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* contract = registry.Of<T>();
  if (contract) {
    for (const Base::Type* type : registry.InheritingTypes(*contract)) {
      // Types that cannot be created and failed creations are skipped, so the first type that
      // yields an object wins. If none does, the slot stays empty and the next call searches
      // again.
      if (!type->CanCreate()) continue;
      instance = registry.Create<T>(*type);
      if (!instance) continue;
      Log::InfoFormat("Created: {0}", type->FullName());
      return *instance;
    }
  }
  throw std::runtime_error(missing);
}

}  // namespace

IFirebase& FirebaseWrapper::Firebase() {
  return FindOrCreate<IFirebase>("No Firebase implementation found.");
}

void FirebaseWrapper::Use(std::shared_ptr<IFirebase> instance) {
  Instance<IFirebase>() = std::move(instance);
}

IFirebaseRemoteConfig& FirebaseRemoteConfigWrapper::FirebaseRemoteConfig() {
  return FindOrCreate<IFirebaseRemoteConfig>("No Firebase Remote Config implementation found.");
}

void FirebaseRemoteConfigWrapper::Use(std::shared_ptr<IFirebaseRemoteConfig> instance) {
  Instance<IFirebaseRemoteConfig>() = std::move(instance);
}

}  // namespace Tarvello::Firebase
