#pragma once

// What a header needs to declare that its class describes itself to the registry:
//
//   class CityData {
//    public:
//     static void Describe(Base::TypeBuilder<CityData> type);
//   };
//
// The `.cpp` that defines `Describe` includes "base/reflection/TypeBuilder.h".

namespace Base {

class Registry;
class Type;
template <typename T>
class TypeBuilder;

}  // namespace Base
