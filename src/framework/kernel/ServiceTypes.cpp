/*
 * Describes the core service interfaces and their two base classes to the reflection registry,
 * giving each a name, a module and the interfaces it implements. The common base interface is
 * added first, then the synchronous and asynchronous interfaces built on it, then the classes.
 */
#include "framework/kernel/ServiceTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello {

namespace {
constexpr const char* kModule = "Tarvello.Core";
}

void RegisterServiceTypes(Base::Registry& registry) {
  registry.Add<ICoreServiceBase>([](Base::TypeBuilder<ICoreServiceBase> type) {
    type.Named("Tarvello.ICoreServiceBase").Module(kModule).Interface();
  });
  registry.Add<ICoreService>([](Base::TypeBuilder<ICoreService> type) {
    type.Named("Tarvello.ICoreService").Module(kModule).Interface().Implements<ICoreServiceBase>();
  });
  registry.Add<IAsyncCoreService>([](Base::TypeBuilder<IAsyncCoreService> type) {
    type.Named("Tarvello.IAsyncCoreService")
        .Module(kModule)
        .Interface()
        .Implements<ICoreServiceBase>();
  });
  registry.Add<CoreService>([](Base::TypeBuilder<CoreService> type) {
    type.Named("Tarvello.CoreService").Module(kModule).Implements<ICoreService>();
  });
  // Lists both interfaces, so reflection sees an asynchronous service as an `ICoreService` too,
  // while `CoreService` has only the synchronous one.
  registry.Add<AsyncCoreService>([](Base::TypeBuilder<AsyncCoreService> type) {
    type.Named("Tarvello.AsyncCoreService")
        .Module(kModule)
        .Implements<ICoreService>()
        .Implements<IAsyncCoreService>();
  });
}

}  // namespace Tarvello
