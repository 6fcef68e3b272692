#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "base/reflection/Markers.h"

namespace Base {

class Registry;
class Type;
class TypeBuilderBase;

/// How a walker treats a value of a type, and so what a slot of that type holds:
/// - the scalar kinds hold the C++ value itself (`bool`, `char16_t`, `std::int8_t` ...
///   `std::uint64_t`, `float`, `double`, `Base::Decimal`, `Base::DateTime`, `Base::TimeSpan`,
///   `Base::Guid`);
/// - `String` holds a `std::string` (never null: null reads as absent and writes as empty) or a
///   `std::optional<std::string>` (null and empty differ); `Type::NullableText` tells which;
/// - `Enum` holds the enumeration; its table reads and writes it as a 64-bit number;
/// - `Bytes` holds a `Base::Array<std::uint8_t>`, `Array` a `Base::Array<T, Rank>` (its lengths
///   are set when it is made and it cannot grow), `List` a `std::vector<T>` (a
///   `std::deque<bool>` for booleans, as a vector of them has no element slots), `Map` a
///   `Base::OrderedMap<K, V>`, `Nullable` a `std::optional<T>` of a value type;
/// - `Struct` holds the value; `Object` (a class or an interface) holds a `std::shared_ptr<T>`,
///   which may be null, may point at a derived object and shares identity (a class held through
///   a base needs a virtual member, so that its dynamic type can be seen);
/// - `Untyped` holds a `Base::AnyValue`;
/// - `Custom` is a class or struct that the walkers of a layer treat in their own way (the
///   framework's property tree); it is held as a class or struct would be.
enum class Kind : std::uint8_t {
  Bool,
  Char16,
  Int8,
  UInt8,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Float,
  Double,
  Decimal,
  String,
  Enum,
  DateTime,
  TimeSpan,
  Guid,
  Bytes,
  Nullable,
  Array,
  List,
  Map,
  Struct,
  Object,
  Untyped,
  Custom,
};

std::string_view KindName(Kind kind);
/// The C++ spelling of a type, for error messages.
std::string CppTypeName(const std::type_info& type);

/// An object held by shared ownership, seen as its dynamic type: `object` points at the complete
/// object, so two references to one object have the same `Identity()` whatever their static
/// types were.
struct ObjectRef {
  std::shared_ptr<void> object;
  const Type* type = nullptr;

  explicit operator bool() const { return object != nullptr; }
  const void* Identity() const { return object.get(); }
};

/// A typed place holding one value: a field of an object, an element, a map entry's value, the
/// inside of an `AnyValue`. What `slot` points at depends on the type's kind (see `Kind`).
struct Ref {
  const Type* type = nullptr;
  void* slot = nullptr;
};

enum class Visibility : std::uint8_t { Public, Protected, Private };

/// One field of a class or struct: its name, declared type, visibility and markers, and the way
/// to reach it in an object of its owner type.
struct FieldInfo {
  std::string name;
  const Type* type = nullptr;   // declared type
  const Type* owner = nullptr;  // the type that declares it
  Visibility visibility = Visibility::Public;
  MarkerSet markers;

  bool IsPublic() const { return visibility == Visibility::Public; }

  /// The field's slot in `object`, which must be of the owner type (see `Type::FieldOf`).
  void* Address(void* object) const { return address(object, member); }

 private:
  friend class TypeBuilderBase;
  friend class Registry;
  void* (*address)(void* object, const unsigned char* member) = nullptr;
  alignas(std::max_align_t) unsigned char member[16] = {};
  std::type_index key = typeid(void);
  bool shared = false;  // declared as std::shared_ptr<T>
};

/// A public read-write property (a getter and a setter), which only the binary format's legacy
/// mode stores after the fields.
struct PropertyInfo {
  std::string name;
  const Type* type = nullptr;
  const Type* owner = nullptr;

  /// Copies the value of the property of `object` (of the owner type) into `slot`.
  void Get(void* object, void* slot) const { get(getter, object, slot); }
  /// Sets the property of `object` (of the owner type) from `slot`.
  void Set(void* object, const void* slot) const { set(setter, object, slot); }

 private:
  friend class TypeBuilderBase;
  friend class Registry;
  void (*get)(const unsigned char* function, void* object, void* slot) = nullptr;
  void (*set)(const unsigned char* function, void* object, const void* slot) = nullptr;
  alignas(std::max_align_t) unsigned char getter[16] = {};
  alignas(std::max_align_t) unsigned char setter[16] = {};
  std::type_index key = typeid(void);
};

/// What a method found by name for an event action receives: nothing, one text, float, int or
/// bool, or one component object.
enum class ParameterKind : std::uint8_t { None, String, Float, Int, Bool, Component };

struct MethodArgument {
  ParameterKind kind = ParameterKind::None;
  std::string text;
  float number = 0;
  std::int32_t integer = 0;
  bool flag = false;
  void* component = nullptr;  // the complete object
  const Type* componentType = nullptr;
};

/// A public method callable by name from data (event actions), static or on an instance.
struct MethodInfo {
  std::string name;
  bool isStatic = false;
  ParameterKind parameter = ParameterKind::None;
  const Type* componentType = nullptr;  // for ParameterKind::Component
  const Type* owner = nullptr;

  /// Calls the method on `object` (of the owner type; ignored when static). The argument must
  /// match the parameter; a component that is not of the parameter's class is an error.
  void Invoke(void* object, const MethodArgument& argument) const;

 private:
  friend class TypeBuilderBase;
  friend class Registry;
  void (*invoke)(const unsigned char* function, void* object, const MethodArgument& argument,
                 void* component) = nullptr;
  alignas(std::max_align_t) unsigned char function[16] = {};
  std::type_index componentKey = typeid(void);
};

/// The named values of an enumeration, in declaration order, and the way to read and write the
/// enumeration in a slot whatever its underlying integer type. Names compare case-sensitively.
class EnumTable {
 public:
  struct Entry {
    std::string name;
    std::int64_t value;
  };

  std::span<const Entry> Entries() const { return entries; }
  /// The first declared name of `value`, or null.
  const std::string* NameOf(std::int64_t value) const;
  std::optional<std::int64_t> ValueOf(std::string_view name) const;
  /// The name of `value`, or its decimal text when no member has it.
  std::string Format(std::int64_t value) const;

  std::int64_t Read(const void* slot) const;
  void Write(void* slot, std::int64_t value) const;

 private:
  friend class TypeBuilderBase;
  std::vector<Entry> entries;
  std::uint8_t size = 4;
  bool isSigned = true;
};

/// The operations a walker needs on a slot, filled per C++ type by the templates of
/// `TypeBuilder.h` and called only through `Type`.
struct SlotOps {
  struct Loaded {
    std::shared_ptr<void> complete;
    const std::type_info* dynamicType = nullptr;
  };
  using EntryVisitor = void (*)(void* context, const void* key, void* value);

  std::shared_ptr<void> (*make)() = nullptr;
  void (*copy)(void* to, const void* from) = nullptr;
  // Object
  Loaded (*load)(const void* slot) = nullptr;
  void (*store)(void* slot, const std::shared_ptr<void>& owner, void* object) = nullptr;
  Loaded (*create)() = nullptr;
  // Nullable
  void* (*value)(void* slot) = nullptr;
  void* (*emplace)(void* slot) = nullptr;
  void (*reset)(void* slot) = nullptr;
  // Bytes, Array, List, Map
  std::size_t (*count)(const void* slot) = nullptr;
  void (*lengths)(const void* slot, std::size_t* lengths) = nullptr;
  void (*reshape)(void* slot, const std::size_t* lengths) = nullptr;
  void* (*element)(void* slot, std::size_t index) = nullptr;
  void (*resize)(void* slot, std::size_t count) = nullptr;
  void* (*append)(void* slot) = nullptr;
  void (*clear)(void* slot) = nullptr;
  void (*forEach)(void* slot, EntryVisitor visit, void* context) = nullptr;
  void* (*insert)(void* slot, const void* key) = nullptr;
};

/// One registered type: its names, kind, place in the inheritance graph, markers, fields,
/// methods, enumeration table and factories, and the type-erased operations on its values, so
/// that a serializer, a cloner or an inspector is ordinary code walking `Ref`s. Types are made
/// by `Registry` and live as long as it; compare them by address.
class Type {
 public:
  struct BaseLink {
    const Type* type = nullptr;
    void* (*upcast)(void*) = nullptr;
    std::type_index key = typeid(void);
  };

  Type(const Type&) = delete;
  Type& operator=(const Type&) = delete;

  /// Namespace and name joined by ".", a nested type after its outer type joined by "+",
  /// generic arguments in brackets: "Tarvello.Data.SmartProperty`1[[System.Int32, mscorlib]]".
  const std::string& FullName() const { return fullName; }
  /// The name without its namespace ("SmartProperty`1", "Outer+Inner" gives "Inner").
  const std::string& Name() const { return shortName; }
  const std::string& Namespace() const { return nameSpace; }
  const std::string& Module() const { return module; }
  /// "Full.Name, Module": how stored data names a type.
  const std::string& QualifiedName() const { return qualifiedName; }

  Kind GetKind() const { return kind; }
  bool IsAbstract() const { return isAbstract || isInterface || isGenericDefinition; }
  bool IsInterface() const { return isInterface; }
  bool IsValueType() const;
  bool IsGenericDefinition() const { return isGenericDefinition; }
  bool IsGeneric() const { return genericDefinition != nullptr; }
  /// For `String`: whether the slot is a `std::optional<std::string>`.
  bool NullableText() const { return nullableText; }
  /// The type whose names and stored identity this one shares (itself, except for the C++
  /// spellings that store like another type, such as a text that may be absent).
  const Type& Canonical() const { return canonical ? *canonical : *this; }

  const Type* BaseType() const { return baseType; }
  std::span<const BaseLink> Interfaces() const { return interfaces; }
  const Type* GenericDefinition() const { return genericDefinition; }
  std::span<const Type* const> GenericArguments() const { return genericArguments; }
  /// The element of a list, array or nullable type; the key of a map.
  const Type* ElementType() const { return elementType; }
  const Type* KeyType() const { return elementType; }
  const Type* ValueType() const { return valueType; }

  const MarkerSet& Markers() const { return markers; }
  const std::vector<std::string>& FormerNames() const { return formerNames; }
  const EnumTable* Enumeration() const { return enumTable.get(); }

  /// The fields this type declares, in declaration order.
  std::span<const FieldInfo> Fields() const { return fields; }
  /// Its own fields, then those of its base, and so on upward.
  std::span<const FieldInfo* const> AllFields() const { return allFields; }
  /// The first of `AllFields` with that name, or null.
  const FieldInfo* FindField(std::string_view name) const;
  /// The first of `AllFields` that carries `FormerFieldName` with that name, or null.
  const FieldInfo* FindFieldByFormerName(std::string_view name) const;

  /// The read-write properties this type declares, then those of its base, and so on upward.
  std::vector<const PropertyInfo*> AllProperties() const;

  std::span<const MethodInfo> Methods() const { return methods; }
  /// A method of this type or a base with this name and exactly this parameter.
  const MethodInfo* FindMethod(std::string_view name, ParameterKind parameter,
                               const Type* componentType = nullptr) const;

  /// Whether a value of this type can be held where `target` is declared: the same type, a
  /// base class or interface, or the untyped type.
  bool IsAssignableTo(const Type& target) const;
  /// As `IsAssignableTo`, and for an open generic `base` also whether a closed form of it lies
  /// on this type's base chain.
  bool InheritsOrImplements(const Type& base) const;
  /// `object` (of this type) as seen by `target`, or null when `target` is not this type or a
  /// base of it.
  void* Cast(void* object, const Type& target) const;

  // Values. `slot` always holds a value of this type as `Kind` describes.

  /// A new slot holding the type's default value (a null object for classes).
  std::shared_ptr<void> NewSlot() const;
  void CopySlot(void* to, const void* from) const;
  /// Whether two values are equal as the managed runtime's default equality saw them: numbers,
  /// texts, enumerations, dates and identifiers by value (a NaN equals a NaN), structs field by
  /// field, nullables by their values, objects by identity. Arrays, lists and maps were objects
  /// there, so two of them are equal only when they are the same slot.
  bool Equals(const void* a, const void* b) const;
  /// The field's slot in `object`, which is of this type (the complete object for a class, the
  /// slot for a struct); inherited fields are reached through the right base.
  Ref FieldOf(const FieldInfo& field, void* object) const;

  /// `String`: the text, or null when absent.
  const std::string* ReadText(const void* slot) const;
  void WriteText(void* slot, const std::string* text) const;

  /// `Object` and `Custom` classes: the object in the slot, as its dynamic type (empty for null).
  ObjectRef LoadObject(const void* slot) const;
  /// Puts `object` (or null) into the slot; false when it is not of this type.
  bool StoreObject(void* slot, const ObjectRef& object) const;
  /// Whether instances can be made without arguments.
  bool CanCreate() const;
  /// A new instance made without arguments; an error for abstract types and types without a
  /// factory.
  ObjectRef CreateInstance() const;
  /// A new instance from the factory that takes exactly the argument types of `arguments`
  /// (a `std::tuple` of them; see `Registry::Create`).
  ObjectRef CreateInstanceErased(std::type_index signature, const void* arguments) const;
  /// Runs the nearest after-deserialize hook of `object` (a complete object of this type).
  void NotifyDeserialized(void* object) const;

  /// `Nullable`: the inner slot, or null when empty.
  void* NullableValue(void* slot) const;
  /// `Nullable`: a default inner value, made present, and its slot.
  void* EmplaceNullable(void* slot) const;
  void ResetNullable(void* slot) const;

  /// `Bytes`, `Array`, `List`, `Map`: the number of elements or entries.
  std::size_t Count(const void* slot) const;
  /// `Bytes`, `Array`, `List`: the element slot; an index out of range is an error.
  void* ElementAt(void* slot, std::size_t index) const;
  /// `Bytes`, `Array`, `List`: replaces the value by `count` default elements (an array of one
  /// dimension).
  void Recreate(void* slot, std::size_t count) const;
  /// `Bytes`, `Array`: the number of dimensions (1 for `Bytes`), and their lengths in a value.
  std::size_t Rank() const { return rank; }
  std::vector<std::size_t> Lengths(const void* slot) const;
  /// `Bytes`, `Array`: replaces the value by default elements with these lengths, one for each
  /// dimension. `ElementAt` then counts in storage order, the last index running fastest.
  void Recreate(void* slot, std::span<const std::size_t> lengths) const;
  /// `List`: a new default element at the end, and its slot. Arrays cannot grow.
  void* Append(void* slot) const;
  /// `Map`: visits the entries in order.
  void ForEachEntry(void* slot,
                    const std::function<void(const void* key, void* value)>& visit) const;
  /// `Map`: adds `key` (a slot of the key type) with a default value and gives the value's slot;
  /// null when the key is present.
  void* InsertEntry(void* slot, const void* key) const;
  /// `List`, `Map`: removes everything.
  void Clear(void* slot) const;

  /// The C++ type of a slot: the type itself, or `std::shared_ptr` of it for a class.
  const std::type_info& CppType() const { return *cppType; }
  const Registry& Owner() const { return *registry; }

 private:
  friend class Registry;
  friend class TypeBuilderBase;
  Type() = default;

  struct Factory {
    std::type_index signature = typeid(void);
    std::function<SlotOps::Loaded(const void*)> make;
  };
  ObjectRef Complete(const SlotOps::Loaded& loaded) const;
  void RequireKind(std::initializer_list<Kind> kinds, const char* operation) const;

  std::string fullName;
  std::string definitionName;  // as given to Named(); the generic definition's for closed ones
  std::string module;
  std::string qualifiedName;
  std::string shortName;
  std::string nameSpace;
  Kind kind = Kind::Object;
  bool isAbstract = false;
  bool isInterface = false;
  bool abstractInCode = false;    // the C++ class cannot be instantiated
  bool declaredAbstract = false;  // registered as meant to be abstract
  bool isValue = false;
  bool isGenericDefinition = false;
  bool nullableText = false;
  bool named = false;
  bool listed = false;
  bool collected = false;
  bool polymorphic = false;
  const Type* canonical = nullptr;

  const Type* baseType = nullptr;
  BaseLink baseLink;
  std::vector<BaseLink> interfaces;
  const Type* genericDefinition = nullptr;
  std::vector<const Type*> genericArguments;
  std::vector<std::type_index> genericArgumentKeys;
  const Type* elementType = nullptr;
  const Type* valueType = nullptr;
  std::type_index elementKey = typeid(void);
  std::type_index valueKey = typeid(void);
  std::size_t rank = 0;

  MarkerSet markers;
  std::vector<std::string> formerNames;
  std::unique_ptr<EnumTable> enumTable;
  std::vector<FieldInfo> fields;
  std::vector<const FieldInfo*> allFields;
  std::vector<MethodInfo> methods;
  std::vector<PropertyInfo> properties;
  std::vector<Factory> factories;
  void (*afterDeserialize)(void* object, const unsigned char* function) = nullptr;
  alignas(std::max_align_t) unsigned char afterDeserializeFunction[16] = {};

  SlotOps ops;
  const std::type_info* cppType = &typeid(void);  // what a slot holds
  std::type_index classKey = typeid(void);        // the C++ type itself
  const Registry* registry = nullptr;
};

}  // namespace Base
