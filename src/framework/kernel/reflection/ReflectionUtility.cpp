/*
 * Answers questions about types by passing them to the type registry or to the type itself, and
 * turns failures into the framework's ArgumentException messages. Lookups by name strip version
 * parts, so a name saved with such parts can still match. The overloads that take a type name
 * resolve it first and then call the overload that takes a type.
 */
#include "framework/kernel/reflection/ReflectionUtility.h"

#include <algorithm>

#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello {
namespace {

Base::Registry& Types() { return Base::Registry::Global(); }

/// A generic name whose outer module is missing ("Name`1[[Arg, Module]]").
bool IsBareGenericName(std::string_view name) {
  const std::string stripped = Base::Registry::StripVersionParts(name);
  // The view points into `stripped`, which therefore has to be a named local. "Name`1[[Arg,
  // Module]]" ends in "]]" and counts as bare, while "Name`1[[Arg, Module]], Outer" does not.
  std::string_view trimmed = stripped;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  return trimmed.ends_with("]]");
}

}  // namespace

const Base::Type* ReflectionUtility::GetType(std::string_view fullName) {
  if (const Base::Type* type = Types().Find(fullName)) return type;
  // The exact name is tried first; only the second attempt drops the version parts.
  return Types().FindQualified(Base::Registry::StripVersionParts(fullName));
}

bool ReflectionUtility::TryGetType(std::string_view fullName, const Base::Type*& type) {
  type = GetType(fullName);
  return type != nullptr;
}

const Base::Type* ReflectionUtility::GetTypeIncludingFormerNames(std::string_view name) {
  if (name.empty()) return nullptr;
  if (const Base::Type* type = Types().Resolve(name)) return type;
  if (IsBareGenericName(name)) {
    // Whether this call returns depends on the policy behind it. If it does, the caller gets null,
    // as for any other name that is not found.
    Exceptions::Throw(
        ArgumentException("Invalid type name exception for type '" + std::string(name) +
                          "'. Generic types names are required to have assembly name specified"));
  }
  return nullptr;
}

void ReflectionUtility::AddFormerTypeName(const Base::Type& type, std::string_view formerName) {
  const std::string stripped = Base::Registry::StripVersionParts(formerName);
  const auto& known = type.FormerNames();
  // Names are compared without version parts, so two spellings that differ only there are one
  // name, and a repeat ends here without reaching the registry.
  if (std::find(known.begin(), known.end(), stripped) != known.end()) return;
  Types().AddFormerName(type, stripped);
}

void ReflectionUtility::AddFormerTypeName(std::string_view typeName, std::string_view formerName) {
  const Base::Type* type = GetTypeIncludingFormerNames(typeName);
  // Thrown directly, not through Exceptions::Throw, so an unknown type name always stops the
  // caller.
  if (!type) throw ArgumentException("Unknown type '" + std::string(typeName) + "'");
  AddFormerTypeName(*type, formerName);
}

Base::ObjectRef ReflectionUtility::CreateInstance(const Base::Type* type) {
  if (!type) return {};
  return type->CreateInstance();
}

Base::ObjectRef ReflectionUtility::CreateInstance(std::string_view typeName) {
  // An unknown name resolves to null, and the other overload turns that into an empty reference.
  return CreateInstance(GetTypeIncludingFormerNames(typeName));
}

std::vector<const Base::Type*> ReflectionUtility::GetInheritingTypes(
    const Base::Type& baseType, bool includeAbstract, bool includeInterfaces,
    std::string_view module, const std::vector<const Base::Type*>& excludingDerivingFrom,
    bool includeBaseType) {
  Base::InheritingTypesQuery query;
  query.includeAbstract = includeAbstract;
  query.includeInterfaces = includeInterfaces;
  query.includeBaseType = includeBaseType;
  query.module = module;
  query.excluding = excludingDerivingFrom;
  // Asks the registry that owns `baseType`, whereas the lookups by name go through Types().
  return baseType.Owner().InheritingTypes(baseType, query);
}

bool ReflectionUtility::InheritsOrImplements(const Base::Type& type, const Base::Type& baseType) {
  return type.InheritsOrImplements(baseType);
}

std::vector<const Base::Type*> ReflectionUtility::GetAllTypes() { return Types().AllTypes(); }

std::vector<const Base::FieldInfo*> ReflectionUtility::GetAllFieldsForType(const Base::Type* type) {
  if (!type) return {};
  auto fields = type->AllFields();
  return {fields.begin(), fields.end()};
}

bool ReflectionUtility::IsListOrArray(const Base::Type& type) {
  const Base::Kind kind = type.GetKind();
  // Byte blocks count as lists too, so callers that treat the three kinds differently must check
  // the kind themselves.
  return kind == Base::Kind::Array || kind == Base::Kind::List || kind == Base::Kind::Bytes;
}

const Base::Type& ReflectionUtility::GetArrayTypeElementType(const Base::Type& type) {
  if (!IsListOrArray(type) || !type.ElementType())
    throw ArgumentException("Give type is not an array type");
  return *type.ElementType();
}

bool ReflectionUtility::IsDictionary(const Base::Type& type) {
  return type.GetKind() == Base::Kind::Map;
}

Base::FieldInfo ReflectionUtility::GetDictionaryValueFieldInfo(const Base::Type& type) {
  if (!IsDictionary(type)) throw ArgumentException("Give type is not an dictionary type");
  // Only the name, type and owner are filled in. This describes the value type and is no real
  // member of the dictionary.
  Base::FieldInfo field;
  field.name = "value";
  field.type = type.ValueType();
  field.owner = &type;
  return field;
}

Base::AnyValue ReflectionUtility::GetDefaultValue(const Base::Type* type) {
  if (!type || !type->IsValueType()) return {};
  // Tested before the value is made, so that an open generic type gets its own message and not the
  // general one below.
  if (type->IsGenericDefinition())
    throw ArgumentException("The supplied value type <" + type->FullName() +
                            "> contains generic parameters, so the default value cannot be "
                            "retrieved");
  try {
    return Base::AnyValue::Make(*type);
  } catch (const std::exception& error) {
    // Any std::exception becomes an ArgumentException that keeps the first one's text, so callers
    // have one type to catch.
    throw ArgumentException(
        "The Activator.CreateInstance method could not create a default "
        "instance of the supplied value type <" +
        type->FullName() + "> (Inner Exception message: \"" + error.what() + "\")");
  }
}

std::string ReflectionUtility::StripAssemblyFullyQualifiedTypeName(std::string_view typeName) {
  return Base::Registry::StripVersionParts(typeName);
}

}  // namespace Tarvello
