#pragma once

#include <memory>
#include <typeinfo>

namespace Base {

class Type;

/// An untyped value, as a field declared with the root object type holds it: null, or a slot of
/// some registered type (an object's slot holds it as its dynamic type). Copies share the slot,
/// so an `AnyValue` holding an object keeps the object's identity.
class AnyValue {
 public:
  AnyValue() = default;

  /// A default value of `type` (null for a class: store an object with `Type::StoreObject`).
  static AnyValue Make(const Type& type);

  bool IsNull() const;
  const Type* GetType() const { return type; }
  void* Slot() { return slot.get(); }
  const void* Slot() const { return slot.get(); }

  /// The value as a `T` (for a class, the slot's `std::shared_ptr<T>`), or null when the value is
  /// null or its type's C++ form is not `T`.
  template <typename T>
  const T* As() const {
    return HoldsCpp(typeid(T)) ? static_cast<const T*>(slot.get()) : nullptr;
  }

 private:
  bool HoldsCpp(const std::type_info& cpp) const;
  const Type* type = nullptr;
  std::shared_ptr<void> slot;
};

}  // namespace Base
