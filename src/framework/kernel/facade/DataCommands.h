#pragma once

#include <string>

#include "framework/states/events/Event.h"

namespace Base {
class Registry;
template <typename T>
class TypeBuilder;
}  // namespace Base

namespace Tarvello::Data {

/// What a data command sets, as the parameter component of a serialized event action: the
/// persisted property named `propertyKey`, to `propertyValue`.
template <typename T>
class SetPropertyParam : public Events::EventParameterComponent {
 public:
  std::string propertyKey;
  T propertyValue{};
};

class SetStringPropertyParam : public SetPropertyParam<std::string> {
 public:
  static void Describe(Base::TypeBuilder<SetStringPropertyParam> type);
};

class SetBoolPropertyParam : public SetPropertyParam<bool> {
 public:
  static void Describe(Base::TypeBuilder<SetBoolPropertyParam> type);
};

/// Property writes that serialized event actions can call. The property is taken from the
/// running data service (`Core::Data`), made when it does not exist yet, and saved as the data
/// service saves every change. Without a data service, or without a parameter, nothing happens.
class DataCommands {
 public:
  static void Describe(Base::TypeBuilder<DataCommands> type);
  static void SetStringProperty(SetStringPropertyParam* propertyParam);
  static void SetBoolProperty(SetBoolPropertyParam* propertyParam);
};

/// Registers the two parameter components and the commands.
void RegisterDataCommandTypes(Base::Registry& registry);

}  // namespace Tarvello::Data
