/*
 * Builds a description of reflected types as a set of named definitions, and answers lookups in
 * it. `Generate` records the root types as fields of a new schema, and `Process` then walks them:
 * it files one definition per type reference and recurses, through `FieldFor`, into array elements
 * and object members. Fields do not hold the definitions of their types; they carry reference
 * strings, which the lookups resolve in the schema's `types` map. The text made by
 * `GetTypeRefForType` is therefore the key that filing and lookup must share.
 */
#include "framework/kernel/json/JsonSchema.h"

#include <algorithm>

#include "base/reflection/Registry.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello {
namespace {

using Base::Kind;

// Bool and Char16 do not count as numbers, so the minimum and maximum markers do not fit them.
bool IsNumericKind(Kind kind) {
  switch (kind) {
    case Kind::UInt8:
    case Kind::Int8:
    case Kind::UInt16:
    case Kind::UInt32:
    case Kind::UInt64:
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Decimal:
    case Kind::Double:
    case Kind::Float:
      return true;
    default:
      return false;
  }
}

bool IsListOrArray(const Base::Type& type) {
  return type.GetKind() == Kind::List || type.GetKind() == Kind::Array ||
         type.GetKind() == Kind::Bytes;
}

// Removes one Nullable layer, so that a nullable number is judged and described as the number
// itself.
const Base::Type& Unwrapped(const Base::Type& type) {
  return type.GetKind() == Kind::Nullable ? *type.ElementType() : type;
}

}  // namespace

bool JsonMinimumAttribute::Validate(const Base::Type& type) const {
  return IsNumericKind(Unwrapped(type).GetKind());
}

bool JsonMaximumAttribute::Validate(const Base::Type& type) const {
  return IsNumericKind(Unwrapped(type).GetKind());
}

const SchemaTypeDefinition* Schema::GetTypeDefinition(const Base::Type& type) const {
  return GetTypeDefinitionForRef(JsonSchemaGenerator::GetTypeRefForType(type));
}

// The result points at a definition owned by the schema, so it must not outlive it. An empty or
// unknown reference gives null.
const SchemaTypeDefinition* Schema::GetTypeDefinitionForRef(std::string_view typeRef) const {
  if (typeRef.empty()) return nullptr;
  const auto* found = types.TryGet(std::string(typeRef));
  return found ? found->get() : nullptr;
}

const SchemaFieldDefinition* Schema::GetFieldDefinition(std::string_view fieldName,
                                                        const Base::Type* ownerType) const {
  if (!ownerType) return fields.TryGet(std::string(fieldName));
  const SchemaTypeDefinition* owner = GetTypeDefinition(*ownerType);
  // Casting a null owner gives null, so an unknown owner type falls through both tests. For an
  // array the field name is ignored, because there is one element definition for all positions.
  if (const auto* array = dynamic_cast<const ArraySchemaTypeDefinition*>(owner))
    return &array->element;
  if (const auto* complex = dynamic_cast<const ComplexSchemaTypeDefinition*>(owner))
    return complex->properties.TryGet(std::string(fieldName));
  return nullptr;
}

std::string JsonSchemaGenerator::GetTypeRefForType(const Base::Type& type) {
  // Kinds absent from this table, such as Int8 and UInt8, are not shortened and end up under their
  // full name.
  static const std::map<Kind, std::string> Nicknames = {
      {Kind::Int32, "int"},    {Kind::UInt32, "uint"},   {Kind::Int64, "long"},
      {Kind::UInt64, "ulong"}, {Kind::Int16, "short"},   {Kind::UInt16, "ushort"},
      {Kind::Float, "float"},  {Kind::Double, "double"}, {Kind::Decimal, "decimal"},
      {Kind::Bool, "bool"},    {Kind::String, "string"}, {Kind::Char16, "char"},
  };
  if (auto nick = Nicknames.find(type.GetKind()); nick != Nicknames.end()) return nick->second;
  // The element keeps its full name even if it has a short one: an array of Int32 is keyed by the
  // full name of Int32 plus "[]", not by "int[]".
  if (type.GetKind() == Kind::Array || type.GetKind() == Kind::Bytes)
    return type.ElementType()->FullName() + "[]";
  if (type.GetKind() == Kind::List) return "List<" + type.ElementType()->FullName() + ">";
  return type.FullName();
}

std::shared_ptr<Schema> JsonSchemaGenerator::Generate(const Base::Type& type) {
  Base::OrderedMap<std::string, const Base::Type*> roots;
  roots.Insert(type.FullName(), &type);
  return Generate(roots);
}

std::shared_ptr<Schema> JsonSchemaGenerator::Generate(
    const Base::OrderedMap<std::string, const Base::Type*>& types) {
  // Each run starts a new schema, so one returned earlier is not changed by later calls.
  currentSchema = std::make_shared<Schema>();
  for (const auto& [name, type] : types) {
    SchemaFieldDefinition root;
    root.possibleTypesId = {GetTypeRefForType(*type)};
    root.title = type->Name();
    // A root lists just itself, even when it is abstract; the widening to inheriting types happens
    // in `FieldFor`.
    root.possibleTypes = {type};
    currentSchema->fields.Insert(name, root);
  }
  // `Process` adds to `types` and leaves `fields` alone, so the map being iterated does not
  // change.
  for (auto& [name, root] : currentSchema->fields) Process(root);
  return currentSchema;
}

SchemaFieldDefinition JsonSchemaGenerator::FieldFor(const Base::FieldInfo* field,
                                                    const Base::Type& declared, std::string title) {
  SchemaFieldDefinition definition;
  definition.fieldInfo = field;
  definition.title = std::move(title);
  definition.hideInInspector = field && field->markers.Has<HideInInspector>();
  definition.isGeneric = (field && field->markers.Has<Base::GenericObject>()) ||
                         declared.IsAbstract() || declared.IsInterface();
  // A generic list still has itself as its single possible type. `Process` hands the same field on
  // to the element, where the marker applies again and the element type is widened instead.
  if (definition.isGeneric && !IsListOrArray(declared)) {
    Base::InheritingTypesQuery query;
    query.includeAbstract = true;
    query.includeInterfaces = true;
    for (const Base::Type* type : declared.Owner().InheritingTypes(declared, query))
      definition.possibleTypes.push_back(type);
  } else {
    definition.possibleTypes = {&declared};
  }
  // Keeps the ids parallel to `possibleTypes`: the same index names the same type in both.
  for (const Base::Type* type : definition.possibleTypes)
    definition.possibleTypesId.push_back(GetTypeRefForType(*type));
  return definition;
}

void JsonSchemaGenerator::Process(SchemaFieldDefinition& field) {
  for (const Base::Type* possible : field.possibleTypes) {
    const Base::Type& type = Unwrapped(*possible);
    const std::string ref = GetTypeRefForType(type);
    // This also ends recursion. If Node has a list of Node, Node is filed, then the list, and the
    // list's element finds Node present and stops.
    if (currentSchema->types.Contains(ref)) continue;
    const Kind kind = type.GetKind();
    std::shared_ptr<SchemaTypeDefinition> definition;
    if (kind == Kind::String || kind == Kind::Char16) {
      definition = std::make_shared<SchemaTypeDefinition>();
      definition->type = SchemaTypes::String;
    } else if (kind == Kind::Float || kind == Kind::Double || kind == Kind::Decimal) {
      definition = std::make_shared<SchemaTypeDefinition>();
      definition->type = SchemaTypes::Decimal;
    } else if (IsNumericKind(kind)) {
      definition = std::make_shared<SchemaTypeDefinition>();
      definition->type = SchemaTypes::Integer;
    } else if (kind == Kind::Bool) {
      definition = std::make_shared<SchemaTypeDefinition>();
      definition->type = SchemaTypes::Boolean;
    } else if (IsListOrArray(type)) {
      auto array = std::make_shared<ArraySchemaTypeDefinition>();
      array->assemblyType = type.FullName();
      currentSchema->types.Insert(ref, array);
      // Filled in after filing; the map shares this object, so it sees the element as well.
      array->element = FieldFor(field.fieldInfo, *type.ElementType(), "");
      Process(array->element);
      continue;
    } else if (kind == Kind::Enum) {
      auto enumeration = std::make_shared<EnumSchemaTypeDefinition>();
      auto entries =
          std::vector(type.Enumeration()->Entries().begin(), type.Enumeration()->Entries().end());
      // Names that share a value keep their table order. Entries B=2 and A=1 are stored as A with
      // "1", then B with "2".
      std::stable_sort(entries.begin(), entries.end(),
                       [](const auto& a, const auto& b) { return a.value < b.value; });
      for (const auto& entry : entries)
        enumeration->values.Insert(entry.name, std::to_string(entry.value));
      definition = enumeration;
    } else if (kind == Kind::Object || kind == Kind::Struct || kind == Kind::Custom) {
      auto complex = std::make_shared<ComplexSchemaTypeDefinition>();
      complex->assemblyType = type.FullName();
      currentSchema->types.Insert(ref, complex);
      // All properties are inserted before the first is processed, so the references taken in the
      // next loop are not disturbed by insertions.
      for (const Base::FieldInfo* member : JsonUtility::GetSerializableFields(type))
        complex->properties.Insert(member->name, FieldFor(member, *member->type, member->name));
      for (auto& [name, property] : complex->properties) Process(property);
      continue;
    } else {
      // Maps, dates and other kinds not matched above get no definition. The field keeps its
      // reference, and looking that up gives null.
      Log::Error("UNKNOWN TYPE");
      continue;
    }
    definition->assemblyType = type.FullName();
    currentSchema->types.Insert(ref, definition);
  }
}

}  // namespace Tarvello
