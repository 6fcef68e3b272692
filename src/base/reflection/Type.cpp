/*
 * Works on values whose C++ type is known only through a run-time description: comparing, casting,
 * storing, creating and walking them through untyped slot pointers. Operations tied to certain
 * kinds check the kind first and then hand the slot to the function table held by the type, so a
 * call on a wrong kind throws instead of misreading memory. Objects loaded or created pass through
 * Complete, which asks the registry for their dynamic type; casts then start from that complete
 * object and climb base and interface links, adjusting the pointer at each step. AnyValue pairs a
 * slot with its type, so these same operations serve it too.
 */
#include "base/reflection/Type.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Guid.h"
#include "base/TimeSpan.h"
#include "base/reflection/AnyValue.h"
#include "base/reflection/Registry.h"

namespace Base {

std::string_view KindName(Kind kind) {
  // Indexed by the enumerator's number, so the order must match Kind exactly: Kind::String is 13
  // and names[13] is "String". A kind inserted in the middle without its name here would shift
  // every later name; one added at the end would print as "?".
  static constexpr std::string_view names[] = {
      "Bool",   "Char16",   "Int8",     "UInt8",  "Int16",   "UInt16",   "Int32",
      "UInt32", "Int64",    "UInt64",   "Float",  "Double",  "Decimal",  "String",
      "Enum",   "DateTime", "TimeSpan", "Guid",   "Bytes",   "Nullable", "Array",
      "List",   "Map",      "Struct",   "Object", "Untyped", "Custom"};
  const auto index = static_cast<std::size_t>(kind);
  return index < std::size(names) ? names[index] : "?";
}

// MarkerSet

void MarkerSet::AddErased(std::type_index kind, std::shared_ptr<const void> value) {
  // Duplicates are kept: FindErased gives the first one added, FindAllErased gives them all in the
  // order of adding.
  entries.push_back(Entry{kind, std::move(value)});
}

// Matches the exact C++ type, so a marker is not found through a base class of it. The pointer is
// borrowed; the set's shared pointer keeps the marker alive.
const void* MarkerSet::FindErased(std::type_index kind) const {
  for (const Entry& entry : entries)
    if (entry.kind == kind) return entry.value.get();
  return nullptr;
}

std::vector<const void*> MarkerSet::FindAllErased(std::type_index kind) const {
  std::vector<const void*> found;
  for (const Entry& entry : entries)
    if (entry.kind == kind) found.push_back(entry.value.get());
  return found;
}

std::vector<std::type_index> MarkerSet::Kinds() const {
  std::vector<std::type_index> kinds;
  // A kind added twice is listed twice.
  for (const Entry& entry : entries) kinds.push_back(entry.kind);
  return kinds;
}

// EnumTable

const std::string* EnumTable::NameOf(std::int64_t value) const {
  for (const Entry& entry : entries)
    if (entry.value == value) return &entry.name;
  return nullptr;
}

std::optional<std::int64_t> EnumTable::ValueOf(std::string_view name) const {
  for (const Entry& entry : entries)
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

// Combined flags are not split: with members 1 and 2, the value 3 gives "3".
std::string EnumTable::Format(std::int64_t value) const {
  if (const std::string* name = NameOf(value)) return *name;
  return std::to_string(value);
}

// Copies the bytes with memcpy because the slot holds an enumeration, not the integer read here.
// Signedness decides how a narrow value widens: the single byte 0xFF reads as -1 when signed and
// as 255 when unsigned.
std::int64_t EnumTable::Read(const void* slot) const {
  switch (size) {
    case 1: {
      std::uint8_t raw;
      std::memcpy(&raw, slot, 1);
      // Both branches promote to int, which holds every 8-bit value of either sign, so the sign
      // survives the conditional. The same goes for the 16-bit case.
      return isSigned ? static_cast<std::int8_t>(raw) : raw;
    }
    case 2: {
      std::uint16_t raw;
      std::memcpy(&raw, slot, 2);
      return isSigned ? static_cast<std::int16_t>(raw) : raw;
    }
    case 4: {
      std::uint32_t raw;
      std::memcpy(&raw, slot, 4);
      // Widened apart: in one conditional the signed value would turn unsigned again.
      if (isSigned) return static_cast<std::int32_t>(raw);
      return raw;
    }
    // Eight bytes are taken as they are, so an unsigned value above the signed 64-bit maximum
    // comes out negative; Write puts the same bits back.
    default: {
      std::int64_t raw;
      std::memcpy(&raw, slot, 8);
      return raw;
    }
  }
}

void EnumTable::Write(void* slot, std::int64_t value) const {
  // The low bytes of the two's complement form are the value in every underlying type.
  const auto raw = static_cast<std::uint64_t>(value);
  switch (size) {
    case 1: {
      // Keeps the low byte: -1 becomes 0xFF, which Read turns back into -1 for a signed type. The
      // value must fit the underlying type to survive the round trip.
      auto narrow = static_cast<std::uint8_t>(raw);
      std::memcpy(slot, &narrow, 1);
      break;
    }
    case 2: {
      auto narrow = static_cast<std::uint16_t>(raw);
      std::memcpy(slot, &narrow, 2);
      break;
    }
    case 4: {
      auto narrow = static_cast<std::uint32_t>(raw);
      std::memcpy(slot, &narrow, 4);
      break;
    }
    default:
      std::memcpy(slot, &raw, 8);
  }
}

// MethodInfo

void MethodInfo::Invoke(void* object, const MethodArgument& argument) const {
  // Checked before the call because the erased function reads only what its parameter kind
  // implies. The object is passed on unadjusted, so when FindMethod found the method on a base,
  // the caller must first Cast the object to the method's owner.
  if (argument.kind != parameter)
    throw std::invalid_argument(
        fmt::format("method {}.{} takes another argument", owner->FullName(), name));
  void* component = nullptr;
  // A null component skips the type checks and reaches the method as null.
  if (parameter == ParameterKind::Component && argument.component) {
    if (!argument.componentType)
      throw std::invalid_argument(
          fmt::format("method {}.{}: the component has no type", owner->FullName(), name));
    // The argument points at the complete object, while the method expects its own parameter
    // class, whose part may lie at another address; Cast moves the pointer or reports a mismatch
    // with null.
    component = argument.componentType->Cast(argument.component, *componentType);
    if (!component)
      throw std::invalid_argument(fmt::format("method {}.{} takes a {}, not a {}",
                                              owner->FullName(), name, componentType->FullName(),
                                              argument.componentType->FullName()));
  }
  invoke(function, object, argument, component);
}

// Type

bool Type::IsValueType() const { return isValue; }

// As a type's own fields come before inherited ones, a field hides a base field of the same name.
const FieldInfo* Type::FindField(std::string_view name) const {
  for (const FieldInfo* field : allFields)
    if (field->name == name) return field;
  return nullptr;
}

const FieldInfo* Type::FindFieldByFormerName(std::string_view name) const {
  for (const FieldInfo* field : allFields)
    for (const FormerFieldName* former : field->markers.FindAll<FormerFieldName>())
      if (former->previousName == name) return field;
  return nullptr;
}

std::vector<const PropertyInfo*> Type::AllProperties() const {
  std::vector<const PropertyInfo*> all;
  // A property declared again in a derived type appears twice, the derived one first. The pointers
  // lead into the types' own lists.
  for (const Type* type = this; type; type = type->baseType)
    for (const PropertyInfo& property : type->properties) all.push_back(&property);
  return all;
}

const MethodInfo* Type::FindMethod(std::string_view name, ParameterKind parameter,
                                   const Type* componentType) const {
  for (const Type* type = this; type; type = type->baseType) {
    for (const MethodInfo& method : type->methods) {
      if (method.name != name || method.parameter != parameter) continue;
      // Component classes are compared by address, with no step up to a base class; the two types
      // must be the same.
      if (parameter == ParameterKind::Component && method.componentType != componentType) continue;
      return &method;
    }
  }
  return nullptr;
}

bool Type::IsAssignableTo(const Type& target) const {
  // Both sides are reduced to their canonical type, so spellings that are stored alike, such as a
  // plain text and one that may be absent, accept each other.
  const Type& self = Canonical();
  const Type& goal = target.Canonical();
  if (&self == &goal || goal.kind == Kind::Untyped) return true;
  if (self.baseType && self.baseType->IsAssignableTo(goal)) return true;
  for (const BaseLink& link : self.interfaces)
    if (link.type->IsAssignableTo(goal)) return true;
  return false;
}

bool Type::InheritsOrImplements(const Type& base) const {
  if (!base.isGenericDefinition || base.isInterface) return IsAssignableTo(base);
  for (const Type* type = this; type; type = type->baseType) {
    // A closed generic type differs from its open definition, so each step up the chain also
    // compares the definition it was made from.
    if (type == &base || type->genericDefinition == &base) return true;
  }
  return false;
}

// Searches depth first, the base class before the interfaces, and applies each link's upcast on
// the way, since with multiple inheritance a base part can start at another address. The result
// can therefore differ from the pointer passed in. Unlike IsAssignableTo, it has no special case
// for an untyped target.
void* Type::Cast(void* object, const Type& target) const {
  if (!object) return nullptr;
  if (this == &target || &Canonical() == &target.Canonical()) return object;
  if (baseType) {
    if (void* cast = baseType->Cast(baseLink.upcast(object), target)) return cast;
  }
  for (const BaseLink& link : interfaces) {
    if (void* cast = link.type->Cast(link.upcast(object), target)) return cast;
  }
  return nullptr;
}

// An empty list allows no kind and always throws; LoadObject and StoreObject use that to report a
// missing operation.
void Type::RequireKind(std::initializer_list<Kind> kinds, const char* operation) const {
  for (Kind allowed : kinds)
    if (kind == allowed) return;
  throw std::logic_error(
      fmt::format("{}: not an operation of {} ({})", operation, fullName, KindName(kind)));
}

std::shared_ptr<void> Type::NewSlot() const {
  if (!ops.make) throw std::logic_error(fmt::format("{} has no values", fullName));
  return ops.make();
}

void Type::CopySlot(void* to, const void* from) const { ops.copy(to, from); }

namespace {

template <typename T>
bool SameValue(const void* a, const void* b) {
  return *static_cast<const T*>(a) == *static_cast<const T*>(b);
}

template <typename T>
bool SameFloat(const void* a, const void* b) {
  const T x = *static_cast<const T*>(a);
  const T y = *static_cast<const T*>(b);
  // A NaN never equals itself under ==, so two of them need their own test; the payload bits do
  // not matter. Positive and negative zero are equal.
  return x == y || (std::isnan(x) && std::isnan(y));
}

}  // namespace

bool Type::Equals(const void* a, const void* b) const {
  // Besides saving work, this is the only way two arrays, lists or maps compare equal, since their
  // kinds return false below.
  if (a == b) return true;
  switch (kind) {
    case Kind::Bool:
      return SameValue<bool>(a, b);
    case Kind::Char16:
      return SameValue<char16_t>(a, b);
    case Kind::Int8:
      return SameValue<std::int8_t>(a, b);
    case Kind::UInt8:
      return SameValue<std::uint8_t>(a, b);
    case Kind::Int16:
      return SameValue<std::int16_t>(a, b);
    case Kind::UInt16:
      return SameValue<std::uint16_t>(a, b);
    case Kind::Int32:
      return SameValue<std::int32_t>(a, b);
    case Kind::UInt32:
      return SameValue<std::uint32_t>(a, b);
    case Kind::Int64:
      return SameValue<std::int64_t>(a, b);
    case Kind::UInt64:
      return SameValue<std::uint64_t>(a, b);
    case Kind::Float:
      return SameFloat<float>(a, b);
    case Kind::Double:
      return SameFloat<double>(a, b);
    case Kind::Decimal:
      return SameValue<Decimal>(a, b);
    case Kind::DateTime:
      return SameValue<DateTime>(a, b);
    case Kind::TimeSpan:
      return SameValue<TimeSpan>(a, b);
    case Kind::Guid:
      return SameValue<Guid>(a, b);
    case Kind::Enum:
      return enumTable->Read(a) == enumTable->Read(b);
    case Kind::String: {
      const std::string* x = ReadText(a);
      const std::string* y = ReadText(b);
      // When either side is null, comparing the pointers is true only if both are. The Nullable
      // case uses the same form.
      return x && y ? *x == *y : x == y;
    }
    case Kind::Nullable: {
      void* x = ops.value(const_cast<void*>(a));
      void* y = ops.value(const_cast<void*>(b));
      return x && y ? elementType->Equals(x, y) : x == y;
    }
    case Kind::Bytes:
    case Kind::Array:
    case Kind::List:
    case Kind::Map:
      return false;
    case Kind::Object:
      return LoadObject(a).Identity() == LoadObject(b).Identity();
    case Kind::Untyped: {
      const auto& x = *static_cast<const AnyValue*>(a);
      const auto& y = *static_cast<const AnyValue*>(b);
      // Null is settled before the types are compared, so an empty value equals a typed null.
      // Otherwise the types must be identical: an Int32 5 does not equal an Int64 5.
      if (x.IsNull() || y.IsNull()) return x.IsNull() && y.IsNull();
      return x.GetType() == y.GetType() && x.GetType()->Equals(x.Slot(), y.Slot());
    }
    case Kind::Struct:
    case Kind::Custom:
      // A custom type held as a class compares by identity; only value types go on to the
      // field-by-field test.
      if (!isValue) return LoadObject(a).Identity() == LoadObject(b).Identity();
      for (const FieldInfo* field : allFields) {
        if (!field->type->Equals(field->Address(const_cast<void*>(a)),
                                 field->Address(const_cast<void*>(b))))
          return false;
      }
      return true;
  }
  return false;
}

Ref Type::FieldOf(const FieldInfo& field, void* object) const {
  // A field's address is worked out from its declaring type, so an inherited field needs the
  // object moved to that base first. A null object also ends in the error below.
  void* owner = Cast(object, *field.owner);
  if (!owner)
    throw std::logic_error(
        fmt::format("{} has no field {}.{}", fullName, field.owner->FullName(), field.name));
  return Ref{field.type, field.Address(owner)};
}

// The result points into the slot and lasts only until the text there is replaced or the slot goes
// away.
const std::string* Type::ReadText(const void* slot) const {
  RequireKind({Kind::String}, "ReadText");
  if (!nullableText) return static_cast<const std::string*>(slot);
  const auto& text = *static_cast<const std::optional<std::string>*>(slot);
  return text ? &*text : nullptr;
}

void Type::WriteText(void* slot, const std::string* text) const {
  RequireKind({Kind::String}, "WriteText");
  if (nullableText) {
    auto& stored = *static_cast<std::optional<std::string>*>(slot);
    if (text) {
      stored = *text;
    } else {
      stored.reset();
    }
    return;
  }
  *static_cast<std::string*>(slot) = text ? *text : std::string();
}

ObjectRef Type::Complete(const SlotOps::Loaded& loaded) const {
  if (!loaded.complete) return {};
  // Looks up the type the object really has, not the one it is held as. A derived class nobody
  // registered is therefore an error, rather than being treated as its base with its extra fields
  // lost.
  const Type* dynamic = registry->Of(*loaded.dynamicType);
  if (!dynamic)
    throw std::logic_error(fmt::format("an object held as {} is a {}, which is not registered",
                                       fullName, CppTypeName(*loaded.dynamicType)));
  return ObjectRef{loaded.complete, dynamic};
}

ObjectRef Type::LoadObject(const void* slot) const {
  if (!ops.load) RequireKind({}, "LoadObject");
  return Complete(ops.load(slot));
}

bool Type::StoreObject(void* slot, const ObjectRef& object) const {
  if (!ops.store) RequireKind({}, "StoreObject");
  if (!object) {
    ops.store(slot, nullptr, nullptr);
    return true;
  }
  // The store needs two pointers: the complete object for ownership and the address of this type's
  // part for access. On a failed cast the slot is left untouched.
  void* cast = object.type->Cast(object.object.get(), *this);
  if (!cast) return false;
  ops.store(slot, object.object, cast);
  return true;
}

bool Type::CanCreate() const { return !IsAbstract() && ops.create; }

ObjectRef Type::CreateInstance() const {
  if (!CanCreate())
    throw std::invalid_argument(fmt::format("{} cannot be created without arguments", fullName));
  return Complete(ops.create());
}

ObjectRef Type::CreateInstanceErased(std::type_index signature, const void* arguments) const {
  if (!IsAbstract()) {
    // Signatures must match exactly, with no conversions: a factory taking an int is not found for
    // a long.
    for (const Factory& factory : factories)
      if (factory.signature == signature) return Complete(factory.make(arguments));
  }
  throw std::invalid_argument(fmt::format("{} has no factory for these arguments", fullName));
}

void Type::NotifyDeserialized(void* object) const {
  for (const Type* type = this; type; type = type->baseType) {
    if (!type->afterDeserialize) continue;
    // The hook expects an object of the type that registered it, so the pointer is cast to that
    // type. The search then ends, so a hook further up does not run by itself.
    type->afterDeserialize(Cast(object, *type), type->afterDeserializeFunction);
    return;
  }
}

void* Type::NullableValue(void* slot) const {
  RequireKind({Kind::Nullable}, "NullableValue");
  return ops.value(slot);
}

void* Type::EmplaceNullable(void* slot) const {
  RequireKind({Kind::Nullable}, "EmplaceNullable");
  return ops.emplace(slot);
}

void Type::ResetNullable(void* slot) const {
  RequireKind({Kind::Nullable}, "ResetNullable");
  ops.reset(slot);
}

std::size_t Type::Count(const void* slot) const {
  RequireKind({Kind::Bytes, Kind::Array, Kind::List, Kind::Map}, "Count");
  return ops.count(slot);
}

void* Type::ElementAt(void* slot, std::size_t index) const {
  RequireKind({Kind::Bytes, Kind::Array, Kind::List}, "ElementAt");
  const std::size_t count = ops.count(slot);
  // The last valid index is one less than the count, so an empty container rejects every index.
  if (index >= count)
    throw std::out_of_range(
        fmt::format("index {} of a {} with {} elements", index, fullName, count));
  return ops.element(slot, index);
}

void Type::Recreate(void* slot, std::size_t count) const {
  RequireKind({Kind::Bytes, Kind::Array, Kind::List}, "Recreate");
  // Only lists are resized directly; an array or byte block goes on as a single length, which the
  // other overload rejects unless the rank is 1.
  if (kind == Kind::List) return ops.resize(slot, count);
  Recreate(slot, std::span<const std::size_t>(&count, 1));
}

std::vector<std::size_t> Type::Lengths(const void* slot) const {
  RequireKind({Kind::Bytes, Kind::Array}, "Lengths");
  // The buffer must hold one length per dimension before the operation fills it through the raw
  // pointer.
  std::vector<std::size_t> lengths(rank);
  ops.lengths(slot, lengths.data());
  return lengths;
}

void Type::Recreate(void* slot, std::span<const std::size_t> lengths) const {
  RequireKind({Kind::Bytes, Kind::Array}, "Recreate");
  // The operation gets only a bare pointer with no length, so the count must be checked here.
  if (lengths.size() != rank)
    throw std::invalid_argument(
        fmt::format("{} has {} dimensions, not {}", fullName, rank, lengths.size()));
  ops.reshape(slot, lengths.data());
}

void* Type::Append(void* slot) const {
  RequireKind({Kind::List}, "Append");
  return ops.append(slot);
}

void Type::ForEachEntry(void* slot,
                        const std::function<void(const void* key, void* value)>& visit) const {
  RequireKind({Kind::Map}, "ForEachEntry");
  // The table holds plain function pointers, which cannot carry a std::function. A lambda without
  // captures fits, and the visitor travels through the context pointer; its const is cast away
  // only for the trip and restored before the call.
  ops.forEach(
      slot,
      [](void* context, const void* key, void* value) {
        (*static_cast<const std::function<void(const void*, void*)>*>(context))(key, value);
      },
      const_cast<std::function<void(const void*, void*)>*>(&visit));
}

void* Type::InsertEntry(void* slot, const void* key) const {
  RequireKind({Kind::Map}, "InsertEntry");
  return ops.insert(slot, key);
}

void Type::Clear(void* slot) const {
  // Arrays and byte blocks are left out because their length is fixed; they are replaced through
  // Recreate.
  RequireKind({Kind::List, Kind::Map}, "Clear");
  ops.clear(slot);
}

// AnyValue

AnyValue AnyValue::Make(const Type& type) {
  AnyValue value;
  // Only the address is kept, so the type, and with it its registry, must outlive the value.
  value.type = &type;
  value.slot = type.NewSlot();
  return value;
}

bool AnyValue::IsNull() const {
  // Tested first because an empty value has nothing for the type's operations to read.
  if (!slot) return true;
  switch (type->GetKind()) {
    case Kind::Object:
      return !type->LoadObject(slot.get());
    case Kind::Custom:
      return !type->IsValueType() && !type->LoadObject(slot.get());
    case Kind::Nullable:
      return type->NullableValue(slot.get()) == nullptr;
    case Kind::String:
      return type->ReadText(slot.get()) == nullptr;
    default:
      return false;
  }
}

// Compares the slot's exact C++ type: a class matches as std::shared_ptr of it, and a text held as
// std::optional does not match std::string.
bool AnyValue::HoldsCpp(const std::type_info& cpp) const { return slot && type->CppType() == cpp; }

}  // namespace Base
