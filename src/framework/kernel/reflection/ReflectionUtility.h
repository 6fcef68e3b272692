#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflection/AnyValue.h"
#include "base/reflection/Registry.h"

namespace Tarvello {

/// The framework's face of the type registry: types by name (also by former names), the
/// inheritance questions the bootstrap asks to find service implementations, creation by name,
/// and default values. Everything here works on `Base::Registry::Global()`; the registry does the
/// work, and this class adds the framework's error reporting and messages.
class ReflectionUtility {
 public:
  /// By full name, else by module-qualified name; null when neither is registered.
  static const Base::Type* GetType(std::string_view fullName);
  static bool TryGetType(std::string_view fullName, const Base::Type*& type);
  /// By any stored name (full, module-qualified, generic, array, former). Null for an empty
  /// name. A generic name without its outer module is reported through the exceptions policy.
  static const Base::Type* GetTypeIncludingFormerNames(std::string_view name);
  /// Makes `formerName` resolve to `type`. Adding a pair that is already known is accepted, so
  /// that configuration may declare it again on every initialization; a former name that already
  /// stands for another type is an error.
  static void AddFormerTypeName(const Base::Type& type, std::string_view formerName);
  static void AddFormerTypeName(std::string_view typeName, std::string_view formerName);

  /// A new instance made without arguments; null for a null type. An abstract type or one that
  /// cannot be made is an error raised to the caller.
  static Base::ObjectRef CreateInstance(const Base::Type* type);
  static Base::ObjectRef CreateInstance(std::string_view typeName);
  /// A new `B` (made from the factory taking these arguments) for a type that is or derives from
  /// `B`.
  template <typename B, typename... A>
  static std::shared_ptr<B> CreateInstance(const Base::Type& type, A&&... arguments) {
    return Base::Registry::Global().Create<B>(type, std::forward<A>(arguments)...);
  }

  static std::vector<const Base::Type*> GetInheritingTypes(
      const Base::Type& baseType, bool includeAbstract = false, bool includeInterfaces = false,
      std::string_view module = {},
      const std::vector<const Base::Type*>& excludingDerivingFrom = {},
      bool includeBaseType = false);
  static bool InheritsOrImplements(const Base::Type& type, const Base::Type& baseType);
  static std::vector<const Base::Type*> GetAllTypes();
  /// The type's own fields, then those of its base, and so on upward; empty for null.
  static std::vector<const Base::FieldInfo*> GetAllFieldsForType(const Base::Type* type);

  static bool IsListOrArray(const Base::Type& type);
  /// The element type of a list or array; an `ArgumentException` for anything else.
  static const Base::Type& GetArrayTypeElementType(const Base::Type& type);
  static bool IsDictionary(const Base::Type& type);
  /// A field description whose declared type is the dictionary's value type.
  static Base::FieldInfo GetDictionaryValueFieldInfo(const Base::Type& type);
  /// The default value of a value type; a null value for reference types and for no type.
  static Base::AnyValue GetDefaultValue(const Base::Type* type);
  static std::string StripAssemblyFullyQualifiedTypeName(std::string_view typeName);
};

}  // namespace Tarvello
