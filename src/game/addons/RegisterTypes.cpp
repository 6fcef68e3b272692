/*
 * Registers the two addons interfaces, described in place, and the module class, which brings its
 * own `Describe`. The concrete input submodule is not added here; `AddonsModule` looks it up by
 * name.
 */
#include "game/addons/RegisterTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "game/addons/AddonsModule.h"

namespace Simmerak::Addons {

void RegisterTypes(Base::Registry& registry) {
  registry.Add<IAddonsModule>([](Base::TypeBuilder<IAddonsModule> type) {
    type.Named("Simmerak.Addons.IAddonsModule").Interface().Implements<Modules::IAsyncInit>();
  });
  registry.Add<IInputSubmodule>([](Base::TypeBuilder<IInputSubmodule> type) {
    type.Named("Simmerak.Addons.IInputSubmodule").Interface().Implements<Modules::IAsyncInit>();
  });
  registry.Add<AddonsModule>();
}

}  // namespace Simmerak::Addons
