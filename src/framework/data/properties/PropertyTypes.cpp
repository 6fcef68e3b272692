#include "framework/data/properties/PropertyTypes.h"

#include <cstdint>

#include "base/reflection/TypeBuilder.h"
#include "framework/data/properties/Properties.h"
#include "framework/data/properties/PropertyData.h"

namespace Tarvello {

template <typename T>
void SmartProperty<T>::Describe(Base::TypeBuilder<SmartProperty<T>> type) {
  type.Named("Tarvello.Data.SmartProperty`1")
      .GenericArguments(Base::TypeList<T>{})
      .template Implements<ISmartProperty<>>()
      .Field("storedValue", &SmartProperty<T>::storedValue, Base::Private, Base::SerializeField{});
}

}  // namespace Tarvello

namespace Tarvello::Data {

void PropertyData::Describe(Base::TypeBuilder<PropertyData> type) {
  type.Named("Tarvello.Data.PropertyData")
      .Field("property", &PropertyData::property, Base::Private, Base::SerializeField{},
             Base::EncodeInstanceTypeToJson{})
      .Field("version", &PropertyData::version);
}

namespace {

template <typename T>
void AddCell(Base::Registry& registry) {
  registry.Add<SmartProperty<T>>();
  Properties::RegisterCellType<T>();
}

}  // namespace

void RegisterPropertyTypes(Base::Registry& registry) {
  registry.Add<ISmartProperty<>>([](Base::TypeBuilder<ISmartProperty<>> type) {
    type.Named("Tarvello.Data.ISmartProperty").Interface();
  });
  AddCell<std::int32_t>(registry);
  AddCell<std::int64_t>(registry);
  AddCell<float>(registry);
  AddCell<double>(registry);
  AddCell<bool>(registry);
  AddCell<std::string>(registry);
  registry.Add<PropertyData>();
  registry.Include<PropertyDataMap>();
}

}  // namespace Tarvello::Data
