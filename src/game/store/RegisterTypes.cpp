#include "game/store/RegisterTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "game/store/SubscriptionModule.h"

namespace Simmerak::Store {

void RegisterTypes(Base::Registry& registry) {
  registry.Add<SubscriptionTier>();
  registry.Add<SubscriptionConfig>();
  registry.Add<SubscriptionModule>([](Base::TypeBuilder<SubscriptionModule> type) {
    type.Named("Simmerak.Store.SubscriptionModule").Implements<Modules::IAsyncInit>();
  });
}

}  // namespace Simmerak::Store
