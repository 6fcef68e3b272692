#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/render/Color.h"

namespace Base {
class Type;
struct FieldInfo;
}  // namespace Base

namespace Tarvello {

// Field markers that describe configuration fields for the authoring tools' schema. The running
// game carries them and never reads them. Each one that stands for a schema keyword names it in
// `SchemaPropertyName`.

/// Whether a marker fits a field of a type.
class IJsonAttributeValidation {
 public:
  virtual ~IJsonAttributeValidation() = default;
  virtual bool Validate(const Base::Type& type) const = 0;
};

/// The minimum, maximum and algorithm markers: a bound, and whether it is exclusive.
struct JsonMultiPropertyAttribute {
  float Value = 0;
  bool Exclusive = false;
};

struct JsonMinimumAttribute : JsonMultiPropertyAttribute, IJsonAttributeValidation {
  std::string SchemaPropertyName() const { return Exclusive ? "exclusiveMinimum" : "minimum"; }
  bool Validate(const Base::Type& type) const override;
};
struct JsonMaximumAttribute : JsonMultiPropertyAttribute, IJsonAttributeValidation {
  std::string SchemaPropertyName() const { return Exclusive ? "exclusiveMaximum" : "maximum"; }
  bool Validate(const Base::Type& type) const override;
};
struct JsonAlgorithmMinimumAttribute : JsonMultiPropertyAttribute {
  explicit JsonAlgorithmMinimumAttribute(float value) { Value = value; }
  std::string SchemaPropertyName() const {
    return Exclusive ? "algorithmExclusiveMinimum" : "algorithmMinimum";
  }
};
struct JsonAlgorithmMaximumAttribute : JsonMultiPropertyAttribute {
  explicit JsonAlgorithmMaximumAttribute(float value) { Value = value; }
  std::string SchemaPropertyName() const {
    return Exclusive ? "algorithmExclusiveMaximum" : "algorithmMaximum";
  }
};
struct JsonAlgorithmDeviationAttribute {
  float Value = 0;
  std::string SchemaPropertyName() const { return "algorithmDeviation"; }
};
struct JsonAlgorithmPercentageDeviationAttribute {
  float Value = 0;
  std::string SchemaPropertyName() const { return "algorithmPercentageDeviation"; }
};
struct JsonMultipleOfAttribute : IJsonAttributeValidation {
  explicit JsonMultipleOfAttribute(float value) : Value(value) {}
  float Value = 0;
  std::string SchemaPropertyName() const { return "multipleOf"; }
  bool Validate(const Base::Type&) const override { return Value > 0; }
};

/// The text markers carry the editor's highlight for an invalid value.
struct JsonStringMultiPropertyAttribute {
  ::Engine::Color newColor{1, 0, 0, 1};
};
struct JsonMinLengthAttribute : JsonStringMultiPropertyAttribute {
  std::int32_t MinLength = 0;
  std::string SchemaPropertyName() const { return "minLength"; }
};
struct JsonMaxLengthAttribute : JsonStringMultiPropertyAttribute {
  std::int32_t MaxLength = 0;
  std::string SchemaPropertyName() const { return "maxLength"; }
};
struct JsonPatternAttribute : JsonStringMultiPropertyAttribute {
  std::string Pattern;
  std::string SchemaPropertyName() const { return "pattern"; }
};
struct JsonTextAreaAttribute {};
struct JsonTitleAttribute {
  std::string Title;
  std::string SchemaPropertyName() const { return "title"; }
};
struct JsonDescriptionAttribute {
  std::string Description;
};
struct JsonUniqueItemsAttribute {
  std::string SchemaPropertyName() const { return "uniqueItems"; }
};
struct JsonDisableRemoteChangesAttribute {
  std::string SchemaPropertyName() const { return "disableRemoteChanges"; }
};

enum class DisplayFidelityLevel : std::int32_t { All = 0, Default = 1, Advanced = 2, Basic = 3 };
struct JsonDisplayFidelityAttribute {
  DisplayFidelityLevel Value = DisplayFidelityLevel::All;
  std::string SchemaPropertyName() const { return "displayFidelityLevel"; }
};

/// Editor marker: the field is not shown in the inspector.
struct HideInInspector {};

/// The schema type names.
struct SchemaTypes {
  static constexpr std::string_view Object = "object";
  static constexpr std::string_view Array = "array";
  static constexpr std::string_view Enum = "enum";
  static constexpr std::string_view String = "string";
  static constexpr std::string_view Decimal = "decimal";
  static constexpr std::string_view Boolean = "boolean";
  static constexpr std::string_view Integer = "integer";
};

struct SchemaFieldDefinition {
  std::vector<std::string> possibleTypesId;
  std::string title;
  std::vector<const Base::Type*> possibleTypes;
  const Base::FieldInfo* fieldInfo = nullptr;
  bool hideInInspector = false;
  bool isGeneric = false;
};

struct SchemaTypeDefinition {
  virtual ~SchemaTypeDefinition() = default;
  std::string type;
  std::string assemblyType;
};

struct EnumSchemaTypeDefinition : SchemaTypeDefinition {
  EnumSchemaTypeDefinition() { type = SchemaTypes::Enum; }
  std::string insertType = "integer";
  Base::OrderedMap<std::string, std::string> values;  // ascending by value
};

struct ArraySchemaTypeDefinition : SchemaTypeDefinition {
  ArraySchemaTypeDefinition() { type = SchemaTypes::Array; }
  SchemaFieldDefinition element;
};

struct ComplexSchemaTypeDefinition : SchemaTypeDefinition {
  ComplexSchemaTypeDefinition() { type = SchemaTypes::Object; }
  Base::OrderedMap<std::string, SchemaFieldDefinition> properties;
};

/// The description of some root types for the authoring tools: the roots by name, and every type
/// they reach by its reference.
class Schema {
 public:
  Base::OrderedMap<std::string, SchemaFieldDefinition> fields;
  Base::OrderedMap<std::string, std::shared_ptr<SchemaTypeDefinition>> types;

  const SchemaTypeDefinition* GetTypeDefinition(const Base::Type& type) const;
  const SchemaTypeDefinition* GetTypeDefinitionForRef(std::string_view typeRef) const;
  /// A root field (no owner), an array's element, or an object's property; none otherwise.
  const SchemaFieldDefinition* GetFieldDefinition(std::string_view fieldName,
                                                  const Base::Type* ownerType) const;
};

/// Describes types for the authoring tools: texts, numbers, booleans, enumerations, arrays and
/// objects (their serialized fields), with the possible concrete types of polymorphic fields.
/// Recursive types end, because a type is stored before what it reaches is described.
class JsonSchemaGenerator {
 public:
  std::shared_ptr<Schema> Generate(const Base::Type& type);
  std::shared_ptr<Schema> Generate(const Base::OrderedMap<std::string, const Base::Type*>& types);
  /// The short name for the built-ins ("int", "string" ...), "{element}[]" for arrays,
  /// "List<{element}>" for lists, the full name otherwise.
  static std::string GetTypeRefForType(const Base::Type& type);

  std::shared_ptr<Schema> currentSchema;

 private:
  void Process(SchemaFieldDefinition& field);
  SchemaFieldDefinition FieldFor(const Base::FieldInfo* field, const Base::Type& declared,
                                 std::string title);
};

}  // namespace Tarvello
