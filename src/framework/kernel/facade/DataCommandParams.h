#pragma once

#include <string>

namespace Tarvello::Data {

/// What a data command sets: the persisted property named `propertyKey`, to `propertyValue`.
template <typename T>
struct SetPropertyParam {
  std::string propertyKey;
  T propertyValue{};
};

struct SetStringPropertyParam : SetPropertyParam<std::string> {};
struct SetBoolPropertyParam : SetPropertyParam<bool> {};

}  // namespace Tarvello::Data
