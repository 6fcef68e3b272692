/*
 * Builds and serves an index of described types. Builder calls fill Type records that refer to one
 * another only by C++ type key, so registration order is free among them. The first lookup after a
 * registration runs Index, which turns keys into pointers, works out names, gathers fields, checks
 * the result and fills the name maps, in that order. Lookups read those maps, and Resolve falls
 * back step by step from an exact name to one rebuilt from its parts. The dirty flag and the mutex
 * tie the two halves together.
 */
#include "base/reflection/Registry.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "base/Console.h"
#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Guid.h"
#include "base/Text.h"
#include "base/TimeSpan.h"
#include "base/reflection/AnyValue.h"
#include "base/reflection/TypeBuilder.h"

namespace Base {
namespace {

// Turns a mangled name into readable C++ for error messages. A name that cannot be demangled comes
// back unchanged, so the result is usable either way.
std::string Demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && readable ? readable : name;
  // With null buffers __cxa_demangle allocates its result with malloc, so it has to be freed here,
  // after the copy. On failure the pointer is null, which free accepts.
  std::free(readable);
  return result;
}

}  // namespace

std::string CppTypeName(const std::type_info& type) { return Demangle(type.name()); }

namespace {

// Spelled out as ASCII ranges, so the answer does not depend on the locale or on whether char is
// signed.
bool IsWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

std::string Registry::StripVersionParts(std::string_view name) {
  static constexpr std::string_view parts[] = {", Version=", ", Culture=", ", PublicKeyToken="};
  std::string result;
  result.reserve(name.size());
  std::size_t at = 0;
  while (at < name.size()) {
    bool stripped = false;
    for (std::string_view part : parts) {
      if (name.substr(at, part.size()) != part) continue;
      std::size_t end = at + part.size();
      // Dots belong to the value of the version part alone. The scan halts at a comma or a closing
      // bracket, so the next part is met afresh by the outer loop and the brackets of a generic
      // argument survive.
      if (part == parts[0]) {
        while (end < name.size() && (IsWordChar(name[end]) || name[end] == '.')) ++end;
      } else {
        while (end < name.size() && IsWordChar(name[end])) ++end;
      }
      at = end;
      stripped = true;
      break;
    }
    if (!stripped) result += name[at++];
  }
  return result;
}

namespace {

/// The arguments of "`2[[A, M],[B, M]]": each argument's text without its own brackets; a
/// nested generic argument comes out whole. Empty when the text holds no argument.
std::vector<std::string_view> ParseGenericArguments(std::string_view text) {
  std::vector<std::string_view> arguments;
  // Depth 1 is the outer list and depth 2 one argument; deeper brackets belong to that argument's
  // text. In "[[A, M],[B, M]]" the comma between the arguments sits at depth 1 and is passed over,
  // giving "A, M" and "B, M".
  int depth = 0;
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // One bracketed list, and nothing around it.
    if (depth == 0 && (c != '[' || i != 0)) return {};
    if (c == '[') {
      ++depth;
      if (depth == 2) start = i + 1;
    } else if (c == ']') {
      if (depth == 2 && start != std::string_view::npos) {
        arguments.push_back(text.substr(start, i - start));
        start = std::string_view::npos;
      }
      --depth;
    }
  }
  // An unclosed bracket makes the whole text invalid, even when some arguments were already read.
  if (depth != 0) return {};
  return arguments;
}

/// The rank of an array name ("T[]" is 1, "T[,]" 2), or 0 for a name that is not an array's.
std::size_t ArrayRank(std::string_view name) {
  // Looks only at the last pair of brackets, so "T[][,]" has rank 2 and its element "T[]" is left
  // to the caller. For a closed generic the last '[' opens an argument, whose text is more than
  // commas, and the answer is 0.
  if (!name.ends_with(']')) return 0;
  const std::size_t open = name.rfind('[');
  if (open == std::string_view::npos || open == 0) return 0;
  const std::string_view inside = name.substr(open + 1, name.size() - open - 2);
  if (inside.find_first_not_of(',') != std::string_view::npos) return 0;
  return inside.size() + 1;
}

/// Splits "Type, Module" at its last comma outside brackets.
std::pair<std::string_view, std::string_view> SplitModule(std::string_view name) {
  // Commas inside brackets belong to generic arguments or array ranks. "L`1[[A, M]], N" splits
  // into "L`1[[A, M]]" and "N", while "L`1[[A, M]]" alone has an empty module.
  int depth = 0;
  std::size_t comma = std::string_view::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '[') ++depth;
    if (name[i] == ']') --depth;
    if (name[i] == ',' && depth == 0) comma = i;
  }
  if (comma == std::string_view::npos || comma == 0) return {Trim(name, " "), {}};
  return {Trim(name.substr(0, comma), " "), Trim(name.substr(comma + 1), " ")};
}

// The namespace ends at the last dot before the first '+', and the short name starts after the
// last '.' or '+' that precedes the backtick. "A.B.Outer+Inner`1" gives the namespace "A.B" and
// the short name "Inner`1".
void SplitShortName(const std::string& fullName, std::string& shortName, std::string& nameSpace) {
  // Without a '+' find returns npos, and substr then takes the whole name, so plain and nested
  // types share the same code.
  const std::size_t nested = fullName.find('+');
  const std::string_view outer = std::string_view(fullName).substr(0, nested);
  const std::size_t dot = outer.rfind('.');
  nameSpace = dot == std::string_view::npos ? std::string() : std::string(outer.substr(0, dot));
  const std::size_t cut = fullName.find_last_of(".+", fullName.find('`'));
  shortName = cut == std::string::npos ? fullName : fullName.substr(cut + 1);
}

// The one spelling of a qualified name: a comma and a single space. Definition keys and the names
// in the qualified index are built with it, so a change here must match what stored data holds and
// what ResolveSimple puts together.
std::string Qualified(const std::string& fullName, const std::string& module) {
  return fullName + ", " + module;
}

}  // namespace

// TypeBuilderBase

Type& TypeBuilderBase::NewType(Registry& registry, const std::type_info& cppType,
                               const std::type_info& slot) {
  return registry.NewType(cppType, slot);
}

// Containers and nullables are held by value, so the class key and the slot are the same type. A
// key of typeid(void) stands for "none" and is skipped by ResolveLinks. An array needs a rank of
// at least 1, because Name subtracts one from it.
void TypeBuilderBase::AddComposite(Registry& registry, Kind kind, const std::type_info& cppType,
                                   const SlotOps& ops, std::type_index elementKey,
                                   std::type_index valueKey, std::size_t rank) {
  Type& type = registry.NewType(cppType, cppType);
  type.kind = kind;
  type.ops = ops;
  type.isValue = kind == Kind::Nullable;
  type.elementKey = elementKey;
  type.valueKey = valueKey;
  type.rank = rank;
}

void TypeBuilderBase::SetName(std::string_view fullName) { type.definitionName = fullName; }
void TypeBuilderBase::SetModule(std::string_view module) { type.module = module; }
void TypeBuilderBase::SetKind(Kind kind) { type.kind = kind; }

// Switches a type to being held by value. The slot key that NewType recorded stays in byKey, so a
// field that holds the struct the other way still resolves and Validate can say what is wrong with
// it.
void TypeBuilderBase::SetStruct(const SlotOps& ops, const std::type_info& slot) {
  type.kind = Kind::Struct;
  type.isValue = true;
  type.ops = ops;
  type.cppType = &slot;
  registry.byKey[slot] = &type;
  // Drops the factories added so far; those meant to remain have to be added after this call.
  type.factories.clear();
}

// Replaces the whole set of operations, so ClearDefaultFactory has an effect only when it comes
// later.
void TypeBuilderBase::SetClassOps(const SlotOps& ops, bool polymorphic) {
  type.ops = ops;
  type.polymorphic = polymorphic;
}

void TypeBuilderBase::SetInterface() {
  type.isInterface = true;
  type.declaredAbstract = true;
}
// Declared abstract by its registration. SetAbstractInCode sets isAbstract too but leaves
// declaredAbstract alone, and that difference is what UndeclaredAbstractTypes looks for.
void TypeBuilderBase::SetAbstract() {
  type.isAbstract = true;
  type.declaredAbstract = true;
}
void TypeBuilderBase::SetAbstractInCode() {
  type.isAbstract = true;
  type.abstractInCode = true;
}

// Keeps only the key and the upcast; the pointer to the base stays null until ResolveLinks. The
// base may therefore be registered after the types that derive from it.
void TypeBuilderBase::SetBase(std::type_index key, void* (*upcast)(void*)) {
  type.baseLink = Type::BaseLink{nullptr, upcast, key};
}

void TypeBuilderBase::AddInterface(std::type_index key, void* (*upcast)(void*)) {
  type.interfaces.push_back(Type::BaseLink{nullptr, upcast, key});
}

void TypeBuilderBase::AddGenericArgument(std::type_index key) {
  type.genericArgumentKeys.push_back(key);
}

// Has to run before AddEnumValue, which writes into the table made here. A second call starts
// again with an empty table.
void TypeBuilderBase::SetEnumTable(std::uint8_t size, bool isSigned) {
  type.enumTable = std::make_unique<EnumTable>();
  type.enumTable->size = size;
  type.enumTable->isSigned = isSigned;
}

void TypeBuilderBase::AddEnumValue(std::string_view name, std::int64_t value) {
  type.enumTable->entries.push_back(EnumTable::Entry{std::string(name), value});
}

// Stores the member pointer as raw bytes, since its C++ type is erased here; address gets those
// bytes back to find the field in an object.
FieldInfo& TypeBuilderBase::AddField(std::string_view name, std::type_index key, bool shared,
                                     void* (*address)(void*, const unsigned char*),
                                     const void* member, std::size_t memberSize) {
  // Checked before the record is added, so a pointer that is too large neither overruns the buffer
  // nor leaves a half-filled field behind.
  if (memberSize > sizeof(FieldInfo::member))
    throw std::logic_error("a member pointer does not fit its field record");
  FieldInfo& field = type.fields.emplace_back();
  field.name = name;
  field.key = key;
  field.shared = shared;
  field.address = address;
  std::memcpy(field.member, member, memberSize);
  return field;
}

// As with fields, the function pointer is kept as bytes and handed back to invoke. The component
// key is looked at only when the parameter kind is Component.
void TypeBuilderBase::AddMethod(std::string_view name, bool isStatic, ParameterKind parameter,
                                std::type_index componentKey,
                                void (*invoke)(const unsigned char*, void*, const MethodArgument&,
                                               void*),
                                const void* function, std::size_t functionSize) {
  if (functionSize > sizeof(MethodInfo::function))
    throw std::logic_error("a method pointer does not fit its method record");
  MethodInfo& method = type.methods.emplace_back();
  method.name = name;
  method.isStatic = isStatic;
  method.parameter = parameter;
  method.componentKey = componentKey;
  method.invoke = invoke;
  std::memcpy(method.function, function, functionSize);
}

void TypeBuilderBase::AddProperty(std::string_view name, std::type_index key,
                                  void (*get)(const unsigned char*, void*, void*),
                                  const void* getter, std::size_t getterSize,
                                  void (*set)(const unsigned char*, void*, const void*),
                                  const void* setter, std::size_t setterSize) {
  if (getterSize > sizeof(PropertyInfo::getter) || setterSize > sizeof(PropertyInfo::setter))
    throw std::logic_error("an accessor pointer does not fit its property record");
  PropertyInfo& property = type.properties.emplace_back();
  property.name = name;
  property.key = key;
  property.get = get;
  property.set = set;
  std::memcpy(property.getter, getter, getterSize);
  std::memcpy(property.setter, setter, setterSize);
}

// The signature is the type of the argument tuple that Registry::Create packs, made of decayed
// types: a string literal travels as const char*, not as std::string.
void TypeBuilderBase::AddFactory(std::type_index signature,
                                 std::function<SlotOps::Loaded(const void*)> make) {
  type.factories.push_back(Type::Factory{signature, std::move(make)});
}

void TypeBuilderBase::ClearDefaultFactory() { type.ops.create = nullptr; }

void TypeBuilderBase::SetAfterDeserialize(void (*invoke)(void*, const unsigned char*),
                                          const void* function, std::size_t functionSize) {
  if (functionSize > sizeof(type.afterDeserializeFunction))
    throw std::logic_error("a hook pointer does not fit its record");
  type.afterDeserialize = invoke;
  std::memcpy(type.afterDeserializeFunction, function, functionSize);
}

// Former-name markers are read when the type is listed, once. After that, another former name has
// to go through AddFormerName.
MarkerSet& TypeBuilderBase::TypeMarkers() { return type.markers; }

// Registry

Registry::Registry() { AddBuiltins(); }
Registry::~Registry() = default;

Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

void Registry::SetModule(std::string_view module) { currentModule = module; }

// Files one record under two keys, the class itself and the type that holds it in a field, so
// either finds it. The caller can still override the module, which starts as the current one.
Type& Registry::NewType(const std::type_info& cppType, const std::type_info& slot) {
  if (byKey.contains(cppType))
    throw std::logic_error(fmt::format("{} is registered twice", Demangle(cppType.name())));
  auto& type = *types.emplace_back(new Type());
  type.registry = this;
  type.classKey = cppType;
  type.cppType = &slot;
  type.module = currentModule;
  byKey[cppType] = &type;
  byKey[slot] = &type;
  // Makes the next lookup index the new types. Registering after a lookup therefore works, and
  // Index handles just the part that was added.
  dirty.store(true, std::memory_order_release);
  return type;
}

void Registry::AddBuiltins() {
  const std::string system(SystemModule);
  auto scalar = [&]<typename T>(Kind kind, const char* name, bool isValue) -> Type& {
    Type& type = NewType(typeid(T), typeid(T));
    type.kind = kind;
    type.isValue = isValue;
    type.ops = Reflection::ValueOps<T>();
    type.definitionName = name;
    // Set by hand because this runs in the constructor, where no current module exists yet and
    // Name refuses a type without one.
    type.module = system;
    return type;
  };
  scalar.operator()<bool>(Kind::Bool, "System.Boolean", true);
  scalar.operator()<char16_t>(Kind::Char16, "System.Char", true);
  scalar.operator()<std::int8_t>(Kind::Int8, "System.SByte", true);
  scalar.operator()<std::uint8_t>(Kind::UInt8, "System.Byte", true);
  scalar.operator()<std::int16_t>(Kind::Int16, "System.Int16", true);
  scalar.operator()<std::uint16_t>(Kind::UInt16, "System.UInt16", true);
  scalar.operator()<std::int32_t>(Kind::Int32, "System.Int32", true);
  scalar.operator()<std::uint32_t>(Kind::UInt32, "System.UInt32", true);
  scalar.operator()<std::int64_t>(Kind::Int64, "System.Int64", true);
  scalar.operator()<std::uint64_t>(Kind::UInt64, "System.UInt64", true);
  scalar.operator()<float>(Kind::Float, "System.Single", true);
  scalar.operator()<double>(Kind::Double, "System.Double", true);
  scalar.operator()<Decimal>(Kind::Decimal, "System.Decimal", true);
  Type& text = scalar.operator()<std::string>(Kind::String, "System.String", false);
  scalar.operator()<DateTime>(Kind::DateTime, "System.DateTime", true);
  scalar.operator()<TimeSpan>(Kind::TimeSpan, "System.TimeSpan", true);
  scalar.operator()<Guid>(Kind::Guid, "System.Guid", true);
  scalar.operator()<AnyValue>(Kind::Untyped, "System.Object", false);
  // An optional string has its own key and operations but takes its names from the plain string.
  // As it has a canonical type, List keeps it out of the name maps and out of the ordered list.
  Type& optionalText =
      scalar.operator()<std::optional<std::string>>(Kind::String, "System.String", false);
  optionalText.nullableText = true;
  optionalText.canonical = &text;
  Include<Array<std::uint8_t>>();
  // What a reader makes of untyped data: arrays of values, and maps from text to values.
  Include<Array<AnyValue>>();
  Include<std::vector<AnyValue>>();
  Include<OrderedMap<std::string, AnyValue>>();
}

const Type* Registry::Of(std::type_index cppType) const {
  EnsureIndexed();
  auto found = byKey.find(cppType);
  return found == byKey.end() ? nullptr : found->second;
}

const Type& Registry::Require(std::type_index cppType) const {
  if (const Type* type = Of(cppType)) return *type;
  throw std::logic_error(fmt::format("{} is not registered", Demangle(cppType.name())));
}

// Checks the flag, locks, and checks again, so that of several threads arriving at once one does
// the indexing and the rest wait for it. Afterwards a lookup costs one atomic read.
void Registry::EnsureIndexed() const {
  if (!dirty.load(std::memory_order_acquire)) return;
  std::lock_guard lock(mutex);
  // Runs with the mutex held and dirty still set, and std::mutex is not recursive. Nothing that
  // Index calls may use a public lookup such as Of or Find, or the thread would lock against
  // itself.
  if (dirty.load(std::memory_order_relaxed)) const_cast<Registry*>(this)->Index();
}

void Registry::Index() {
  // Taken once, because Name can append generic definitions to types while the loops run. Each
  // pass finishes for the whole batch before the next begins, since a type may refer to one
  // registered later: names need the links, and listing needs the names.
  const std::size_t end = types.size();
  for (std::size_t i = indexed; i < end; ++i) ResolveLinks(*types[i]);
  for (std::size_t i = indexed; i < end; ++i) Name(*types[i]);
  for (std::size_t i = indexed; i < end; ++i) CollectFields(*types[i]);
  for (std::size_t i = indexed; i < end; ++i) Validate(*types[i]);
  for (std::size_t i = indexed; i < end; ++i) List(*types[i]);
  // Counts the definitions added on the way as done: they are created with their names set, and
  // List reaches them through their closed forms.
  indexed = types.size();
  // Comes last, with release order, so a thread that sees false also sees the filled maps. When a
  // pass throws, the flag stays set.
  dirty.store(false, std::memory_order_release);
}

// Replaces keys with pointers. An unregistered field, base or element type is therefore reported
// at the first lookup rather than at registration, and the message names both the owner and the
// member.
void Registry::ResolveLinks(Type& type) {
  auto require = [&](std::type_index key, std::string_view what) -> Type* {
    auto found = byKey.find(key);
    if (found != byKey.end()) return found->second;
    throw std::logic_error(fmt::format("{}: {} is of the unregistered type {}",
                                       Demangle(type.classKey.name()), what, Demangle(key.name())));
  };
  if (type.baseLink.key != typeid(void)) {
    type.baseType = type.baseLink.type = require(type.baseLink.key, "the base");
  }
  for (Type::BaseLink& link : type.interfaces) link.type = require(link.key, "an interface");
  type.genericArguments.clear();
  for (std::type_index key : type.genericArgumentKeys)
    type.genericArguments.push_back(require(key, "a generic argument"));
  if (type.elementKey != typeid(void)) type.elementType = require(type.elementKey, "the element");
  if (type.valueKey != typeid(void)) type.valueType = require(type.valueKey, "the value");
  for (FieldInfo& field : type.fields) {
    field.type = require(field.key, fmt::format("field {}", field.name));
    field.owner = &type;
  }
  for (PropertyInfo& property : type.properties) {
    property.type = require(property.key, fmt::format("property {}", property.name));
    property.owner = &type;
  }
  for (MethodInfo& method : type.methods) {
    method.owner = &type;
    if (method.parameter == ParameterKind::Component)
      method.componentType = require(method.componentKey, fmt::format("method {}", method.name));
  }
}

// Finds or makes the open form, such as "System.Collections.Generic.List`1", that closed forms
// share. No C++ type stands behind it, so it has no entry in byKey.
Type& Registry::Definition(const std::string& name, const std::string& module) {
  const std::string key = Qualified(name, module);
  if (auto found = definitions.find(key); found != definitions.end()) return *found->second;
  auto& definition = *types.emplace_back(new Type());
  definition.registry = this;
  definition.isGenericDefinition = true;
  definition.named = definition.collected = true;
  definition.definitionName = definition.fullName = name;
  definition.module = module;
  definition.qualifiedName = key;
  SplitShortName(name, definition.shortName, definition.nameSpace);
  definitions[key] = &definition;
  return definition;
}

// Works out a type's names once. Canonical, element and argument types are named first by
// recursion, so the result does not depend on the order of registration.
void Registry::Name(Type& type) {
  if (type.named) return;
  type.named = true;
  const std::string where = Demangle(type.classKey.name());
  if (type.canonical) {
    Type& canonical = *const_cast<Type*>(type.canonical);
    Name(canonical);
    type.definitionName = canonical.definitionName;
    type.fullName = canonical.fullName;
    type.module = canonical.module;
    type.qualifiedName = canonical.qualifiedName;
    type.shortName = canonical.shortName;
    type.nameSpace = canonical.nameSpace;
    return;
  }
  const std::string system(SystemModule);
  if (type.kind == Kind::Array || type.kind == Kind::Bytes) {
    Type& element = *const_cast<Type*>(type.elementType);
    Name(element);
    // Rank 1 gives "[]" and rank 2 gives "[,]". An array lives in the module of its element, not
    // in the one current at its registration.
    const std::string brackets = '[' + std::string(type.rank - 1, ',') + ']';
    type.definitionName = type.fullName = element.fullName + brackets;
    type.module = element.module;
    type.shortName = element.shortName + brackets;
    type.nameSpace = element.nameSpace;
    type.qualifiedName = Qualified(type.fullName, type.module);
    return;
  }
  if (type.kind == Kind::List || type.kind == Kind::Map || type.kind == Kind::Nullable) {
    // Containers and nullables come without argument keys, so their element and value types become
    // the generic arguments here, before the shared code below counts them.
    type.genericArguments = {type.elementType};
    if (type.kind == Kind::Map) type.genericArguments.push_back(type.valueType);
    type.definitionName = type.kind == Kind::List  ? "System.Collections.Generic.List`1"
                          : type.kind == Kind::Map ? "System.Collections.Generic.Dictionary`2"
                                                   : "System.Nullable`1";
    type.module = system;
  }
  if (type.definitionName.empty())
    throw std::logic_error(fmt::format("{} is registered without a name", where));
  if (type.module.empty())
    throw std::logic_error(fmt::format("{} ({}) has no module", type.definitionName, where));
  if (type.genericArguments.empty()) {
    type.fullName = type.definitionName;
    SplitShortName(type.fullName, type.shortName, type.nameSpace);
  } else {
    // The number after the backtick must equal the number of arguments: two arguments need a name
    // that ends in `2. ParseGenericArguments and the lookups rely on this form.
    const std::size_t tick = type.definitionName.rfind('`');
    if (tick == std::string::npos ||
        type.definitionName.substr(tick + 1) != std::to_string(type.genericArguments.size()))
      throw std::logic_error(fmt::format("{} ({}) must end in `{}", type.definitionName, where,
                                         type.genericArguments.size()));
    Type& definition = Definition(type.definitionName, type.module);
    type.genericDefinition = &definition;
    std::string arguments;
    for (const Type* argument : type.genericArguments) {
      Name(*const_cast<Type*>(argument));
      if (!arguments.empty()) arguments += ',';
      // For a list of Int32 this yields "[System.Int32, mscorlib]", and the full name becomes
      // "System.Collections.Generic.List`1[[System.Int32, mscorlib]]". ResolveParts rebuilds the
      // same text, so the two must change together.
      arguments += '[' + argument->qualifiedName + ']';
    }
    type.fullName = type.definitionName + '[' + arguments + ']';
    type.shortName = definition.shortName;
    type.nameSpace = definition.nameSpace;
  }
  type.qualifiedName = Qualified(type.fullName, type.module);
}

// Puts a type's own fields ahead of those of its base, nearest base first. It runs once per type,
// so a field added after indexing would not appear in allFields.
void Registry::CollectFields(Type& type) {
  if (type.collected) return;
  type.collected = true;
  type.allFields.clear();
  for (const FieldInfo& field : type.fields) type.allFields.push_back(&field);
  if (type.baseType) {
    Type& base = *const_cast<Type*>(type.baseType);
    CollectFields(base);
    type.allFields.insert(type.allFields.end(), base.allFields.begin(), base.allFields.end());
  }
}

void Registry::Validate(const Type& type) const {
  // Compares how a member is held with how its type has to be held. Because byKey knows a type
  // under both keys, a class stored by value still resolves, and this is where it is refused.
  auto check = [&](std::type_index key, const Type* held, std::string_view what) {
    if (!held || key == typeid(void) || key == *held->cppType) return;
    const bool isClass =
        held->kind == Kind::Object || (held->kind == Kind::Custom && !held->isValue);
    throw std::logic_error(
        fmt::format("{}: {} is a {}, which is held {}", type.fullName, what, held->fullName,
                    isClass ? "as std::shared_ptr" : "by value, not through std::shared_ptr"));
  };
  for (std::size_t i = 0; i < type.fields.size(); ++i) {
    const FieldInfo& field = type.fields[i];
    check(field.key, field.type, fmt::format("field {}", field.name));
    // Compares only fields declared by the type itself; a name that a base also uses passes.
    for (std::size_t j = 0; j < i; ++j)
      if (type.fields[j].name == field.name)
        throw std::logic_error(
            fmt::format("{}: field {} is declared twice", type.fullName, field.name));
  }
  for (const PropertyInfo& property : type.properties)
    check(property.key, property.type, fmt::format("property {}", property.name));
  check(type.elementKey, type.elementType, "the element");
  check(type.valueKey, type.valueType, "the value");
  if (type.kind == Kind::Nullable && !type.elementType->isValue)
    throw std::logic_error(
        fmt::format("{}: only a value type can be nullable; a {} is null already",
                    CppTypeName(*type.cppType), type.elementType->fullName));
  if (type.baseType && type.baseType->isValue != type.isValue)
    throw std::logic_error(
        fmt::format("{}: a class and a struct cannot derive from each other", type.fullName));
}

void Registry::List(Type& type) {
  if (type.listed) return;
  type.listed = true;
  // Puts the open definition ahead of its first closed form in the ordered list, and into the name
  // maps.
  if (type.genericDefinition) List(*const_cast<Type*>(type.genericDefinition));
  if (type.canonical) return;
  ordered.push_back(&type);
  // emplace keeps the first entry, so when two modules have a type of the same full name, a lookup
  // without a module gives the one listed first.
  byFullName.emplace(type.fullName, &type);
  byQualifiedName.emplace(type.qualifiedName, &type);
  // Keyed by the canonical element, so arrays of strings and of optional strings share one entry,
  // and the one listed first holds it.
  if ((type.kind == Kind::Array || type.kind == Kind::Bytes) && type.elementType)
    arrayOf.emplace(std::pair(&type.elementType->Canonical(), type.rank), &type);
  for (const FormerlyKnownAs* former : type.markers.FindAll<FormerlyKnownAs>()) {
    // A closed generic's former name is its definition's, which every closed form declares.
    const Type* target = type.genericDefinition ? type.genericDefinition : &type;
    std::string name = StripVersionParts(former->previousName);
    auto found = byFormerName.find(name);
    // A second closed form brings the same former name for the same definition. That is skipped,
    // while the same name for a different target goes on and throws.
    if (found != byFormerName.end() && found->second == target) continue;
    AddFormerNameLocked(*target, std::move(name));
  }
}

void Registry::AddFormerName(const Type& type, std::string_view formerName) {
  // Indexing first brings in the names declared by markers, so a clash with one of them is
  // noticed. It must precede the lock, because it takes the same mutex.
  EnsureIndexed();
  std::lock_guard lock(mutex);
  AddFormerNameLocked(type, StripVersionParts(formerName));
}

// Expects the name already stripped and the mutex held; List calls it from within Index, where
// AddFormerName would lock a second time.
void Registry::AddFormerNameLocked(const Type& type, std::string formerName) {
  if (formerName.empty()) throw std::invalid_argument("a former type name cannot be empty");
  if (byFormerName.contains(formerName))
    throw std::invalid_argument(
        fmt::format("the former type name {} is already known", formerName));
  const_cast<Type&>(type).formerNames.push_back(formerName);
  byFormerName.emplace(std::move(formerName), &type);
}

const Type* Registry::Find(std::string_view fullName) const {
  EnsureIndexed();
  auto found = byFullName.find(fullName);
  return found == byFullName.end() ? nullptr : found->second;
}

const Type* Registry::FindQualified(std::string_view qualifiedName) const {
  EnsureIndexed();
  auto found = byQualifiedName.find(qualifiedName);
  return found == byQualifiedName.end() ? nullptr : found->second;
}

// Tries the exact qualified name before doing any text work. Otherwise it strips version parts,
// splits off the module and resolves the pieces; a blank name gives null.
const Type* Registry::Resolve(std::string_view name) const {
  if (Trim(name, " ").empty()) return nullptr;
  if (const Type* type = FindQualified(name)) return type;
  const std::string stripped = StripVersionParts(name);
  // Both parts are views into stripped, which therefore has to outlive the call below.
  auto [typePart, module] = SplitModule(stripped);
  return ResolveParts(typePart, module);
}

// Peels a name from the outside in: array brackets first, then generic arguments, then the plain
// name. The module applies to the innermost element, as Name gives it to arrays.
const Type* Registry::ResolveParts(std::string_view typePart, std::string_view module) const {
  if (typePart.empty()) return nullptr;
  if (const std::size_t rank = ArrayRank(typePart)) {
    // Removes the rank's commas and both brackets: "T[,]" has 4 characters and rank 2, and 4 - 2 -
    // 1 leaves "T". An array of arrays recurses once per pair.
    const Type* element = ResolveParts(typePart.substr(0, typePart.size() - rank - 1), module);
    if (!element) return nullptr;
    auto found = arrayOf.find(std::pair(&element->Canonical(), rank));
    return found == arrayOf.end() ? nullptr : found->second;
  }
  const std::size_t tick = typePart.find('`');
  // A backtick without a bracket after it means the open definition itself, which ResolveSimple
  // can find.
  const std::size_t bracket = tick == std::string_view::npos ? tick : typePart.find('[', tick);
  if (bracket == std::string_view::npos) return ResolveSimple(typePart, module);

  // A closed generic: the definition and every argument may go by a former name.
  if (const Type* type = module.empty()
                             ? Find(typePart)
                             : FindQualified(Qualified(std::string(typePart), std::string(module))))
    return type;
  const std::vector<std::string_view> argumentTexts =
      ParseGenericArguments(typePart.substr(bracket));
  if (argumentTexts.empty()) return nullptr;
  std::string arguments;
  for (std::string_view text : argumentTexts) {
    // Arguments are full stored names of their own, so nested generics, arrays and former names
    // resolve by recursion. One unknown argument makes the whole name unknown.
    const Type* argument = Resolve(text);
    if (!argument) return nullptr;
    if (!arguments.empty()) arguments += ',';
    arguments += '[' + argument->Canonical().QualifiedName() + ']';
  }
  const Type* definition = ResolveSimple(typePart.substr(0, bracket), module);
  if (!definition) return nullptr;
  // A former name may have been given to a closed form; its definition is what the arguments are
  // applied to.
  if (definition->genericDefinition) definition = definition->genericDefinition;
  if (!definition->isGenericDefinition) return nullptr;
  // Finds a closed form only if it was registered; a new combination of known types gives null.
  return FindQualified(
      Qualified(definition->FullName() + '[' + arguments + ']', definition->Module()));
}

// Goes from current names to generic definitions to former names, so a current name wins over a
// former name with the same text.
const Type* Registry::ResolveSimple(std::string_view fullName, std::string_view module) const {
  const std::string key =
      module.empty() ? std::string(fullName) : std::string(fullName) + ", " + std::string(module);
  if (const Type* type = module.empty() ? Find(key) : FindQualified(key)) return type;
  if (auto found = definitions.find(key); found != definitions.end()) return found->second;
  if (auto found = byFormerName.find(key); found != byFormerName.end()) return found->second;
  // Former names of generic definitions are declared without the argument count.
  const std::size_t tick = fullName.find('`');
  if (tick == std::string_view::npos) return nullptr;
  // "Old.Name`1" with module "M" is tried again as "Old.Name, M".
  std::string bare(fullName.substr(0, tick));
  if (!module.empty()) bare += ", " + std::string(module);
  auto found = byFormerName.find(bare);
  return found == byFormerName.end() ? nullptr : found->second;
}

std::vector<const Type*> Registry::AllTypes() const {
  EnsureIndexed();
  return ordered;
}

std::vector<const Type*> Registry::UndeclaredAbstractTypes() const {
  EnsureIndexed();
  std::vector<const Type*> found;
  for (const Type* candidate : ordered) {
    if (!candidate->abstractInCode || candidate->declaredAbstract) continue;
    // An abstract class that another registered type extends is taken for a deliberate base and
    // left out.
    const bool extended = std::any_of(ordered.begin(), ordered.end(), [&](const Type* other) {
      return other != candidate && other->InheritsOrImplements(*candidate);
    });
    if (!extended) found.push_back(candidate);
  }
  return found;
}

bool Registry::ReportIfUndeclaredAbstract(const Type& type) const {
  // A cheap test of two flags, ahead of the scan over the registered types below.
  if (!type.abstractInCode || type.declaredAbstract) return false;
  for (const Type* candidate : UndeclaredAbstractTypes()) {
    if (candidate != &type) continue;
    Console::Error(fmt::format(
        "{} cannot be made: its class is abstract (an override is missing), though nothing "
        "registers it as abstract",
        type.FullName()));
    return true;
  }
  return false;
}

std::vector<const Type*> Registry::InheritingTypes(const Type& base,
                                                   const InheritingTypesQuery& query) const {
  EnsureIndexed();
  std::vector<const Type*> found;
  for (const Type* candidate : ordered) {
    if (candidate->IsAbstract() && !query.includeAbstract) {
      // Reports the type before the module and exclusion filters are applied, so the error appears
      // even for one that the query would have dropped later.
      if (candidate->InheritsOrImplements(base)) ReportIfUndeclaredAbstract(*candidate);
      continue;
    }
    if (candidate->IsInterface() && !query.includeInterfaces) continue;
    if (candidate == &base && !query.includeBaseType) continue;
    if (!query.module.empty() && candidate->Module() != query.module) continue;
    if (!candidate->InheritsOrImplements(base)) continue;
    bool excluded = false;
    // An exclusion covers the named type and whatever inherits from it or implements it.
    for (const Type* other : query.excluding)
      excluded = excluded || candidate == other || candidate->InheritsOrImplements(*other);
    if (!excluded) found.push_back(candidate);
  }
  return found;
}

// Checks the type before making anything, so no constructor runs for a type that is not the
// expected one. An expected type that is not registered is an error too.
ObjectRef Registry::CreateChecked(const Type& type, std::type_index expected,
                                  std::type_index signature, const void* arguments) const {
  EnsureIndexed();
  const Type& wanted = Require(expected);
  if (!type.IsAssignableTo(wanted))
    throw std::invalid_argument(fmt::format("{} is not a {}", type.FullName(), wanted.FullName()));
  // typeid(void) is how Create says that there are no arguments.
  if (signature == typeid(void)) return type.CreateInstance();
  return type.CreateInstanceErased(signature, arguments);
}

// An empty object gives null, but an unregistered target throws. Callers static_cast the result
// straight to the target, so it has to be the address of that part of the object; CastShared joins
// it with the original owner.
void* Registry::CastErased(const ObjectRef& object, std::type_index target) const {
  if (!object) return nullptr;
  return object.type->Cast(object.object.get(), Require(target));
}

}  // namespace Base
