/*
 * Registers the JSON interfaces and PropertyTree with the reflection registry under their full
 * names.
 */
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/JsonObjects.h"

namespace Tarvello {

void RegisterJsonTypes(Base::Registry& registry) {
  // PropertyTree is added last, so finding it means an earlier call got through all three, and a
  // repeated call changes nothing.
  if (registry.Of<PropertyTree>()) return;
  registry.Add<ICustomJsonSerialization>([](Base::TypeBuilder<ICustomJsonSerialization> type) {
    type.Named("Tarvello.ICustomJsonSerialization").Module("Tarvello.Kernel").Interface();
  });
  registry.Add<IGenericDataProvider>([](Base::TypeBuilder<IGenericDataProvider> type) {
    type.Named("Tarvello.IGenericDataProvider").Module("Tarvello.Kernel").Interface();
  });
  registry.Add<PropertyTree>([](Base::TypeBuilder<PropertyTree> type) {
    type.Named("Tarvello.PropertyTree").Module("Tarvello.Kernel").Custom();
  });
}

}  // namespace Tarvello
