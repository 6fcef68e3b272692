#pragma once

#include "base/reflection/TypeBuilder.h"
#include "framework/data/properties/Properties.h"
#include "framework/kernel/SmartProperty.h"

namespace Tarvello {

template <typename T>
void SmartProperty<T>::Describe(Base::TypeBuilder<SmartProperty<T>> type) {
  type.Named("Tarvello.Data.SmartProperty`1")
      .Module("Core")
      .GenericArguments(Base::TypeList<T>{})
      .template Implements<ISmartProperty<>>()
      .Field("storedValue", &SmartProperty<T>::storedValue, Base::Private, Base::SerializeField{});
}

}  // namespace Tarvello

namespace Tarvello::Data {

/// Makes `T` a value type of persisted properties: registers its value cell, so stored data can
/// name it, and makes it known to the untyped form. A record is held as `std::shared_ptr<R>`,
/// with `R` registered before.
template <typename T>
void RegisterPropertyCell(Base::Registry& registry) {
  registry.Add<SmartProperty<T>>();
  Properties::RegisterCellType<T>();
}

}  // namespace Tarvello::Data
