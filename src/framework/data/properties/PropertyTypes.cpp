/*
 * Describes the stored record and registers the types that stored properties need, so the
 * reflection registry knows them by name.
 */
#include "framework/data/properties/PropertyTypes.h"

#include <cstdint>

#include "framework/data/properties/PropertyCell.h"
#include "framework/data/properties/PropertyData.h"

namespace Tarvello::Data {

void PropertyData::Describe(Base::TypeBuilder<PropertyData> type) {
  // The field is declared as an interface, so the cell's concrete type is written along with it.
  type.Named("Tarvello.Data.PropertyData")
      .Field("property", &PropertyData::property, Base::Private, Base::SerializeField{},
             Base::EncodeInstanceTypeToJson{})
      .Field("version", &PropertyData::version);
}

namespace {

template <typename T>
void AddCell(Base::Registry& registry) {
  RegisterPropertyCell<T>(registry);
}

}  // namespace

void RegisterPropertyTypes(Base::Registry& registry) {
  // The interface goes first: the cells below describe themselves as implementing it.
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
