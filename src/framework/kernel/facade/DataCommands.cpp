/*
 * Exposes setters for persisted text and boolean properties as commands described to the type
 * registry. Both commands forward their parameter object to one template, which finds the property
 * through the data service and sets it. RegisterDataCommandTypes adds the commands and their
 * parameter types to a registry.
 */
#include "framework/kernel/facade/DataCommands.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/IDataService.h"
#include "framework/data/properties/Properties.h"
#include "framework/kernel/Core.h"

namespace Tarvello::Data {

namespace {

// T is the property's value type and P the parameter struct that carries the key and value. A
// missing data service, a null parameter or a property that is not found ends the call silently,
// so the caller cannot tell that nothing was set.
template <typename T, typename P>
void SetProperty(P* propertyParam) {
  IDataService* data = Core::Data();
  if (!data || !propertyParam) return;
  // The value goes to GetProperty and again to SetValue, so a property that already holds
  // something else is set to it too.
  if (auto property =
          data->GetProperty<T>(propertyParam->propertyKey, propertyParam->propertyValue))
    property->SetValue(propertyParam->propertyValue);
}

}  // namespace

void SetStringPropertyParam::Describe(Base::TypeBuilder<SetStringPropertyParam> type) {
  type.Named("Tarvello.Data.SetStringPropertyParam")
      .Module("Tarvello.Core")
      .Field("propertyKey", &SetStringPropertyParam::propertyKey)
      .Field("propertyValue", &SetStringPropertyParam::propertyValue);
}

void SetBoolPropertyParam::Describe(Base::TypeBuilder<SetBoolPropertyParam> type) {
  type.Named("Tarvello.Data.SetBoolPropertyParam")
      .Module("Tarvello.Core")
      .Field("propertyKey", &SetBoolPropertyParam::propertyKey)
      .Field("propertyValue", &SetBoolPropertyParam::propertyValue);
}

void DataCommands::Describe(Base::TypeBuilder<DataCommands> type) {
  type.Named("Tarvello.Data.DataCommands")
      .Module("Tarvello.Core")
      .Method("SetStringProperty", &DataCommands::SetStringProperty)
      .Method("SetBoolProperty", &DataCommands::SetBoolProperty);
}

void DataCommands::SetStringProperty(SetStringPropertyParam* propertyParam) {
  SetProperty<std::string>(propertyParam);
}

void DataCommands::SetBoolProperty(SetBoolPropertyParam* propertyParam) {
  SetProperty<bool>(propertyParam);
}

void RegisterDataCommandTypes(Base::Registry& registry) {
  registry.Add<SetStringPropertyParam>();
  registry.Add<SetBoolPropertyParam>();
  registry.Add<DataCommands>();
}

}  // namespace Tarvello::Data
