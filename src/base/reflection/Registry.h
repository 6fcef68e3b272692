#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/OrderedMap.h"
#include "base/reflection/Type.h"

namespace Base {

template <typename T>
class TypeBuilder;

/// What `Registry::InheritingTypes` lets through besides concrete subtypes.
struct InheritingTypesQuery {
  bool includeAbstract = false;
  bool includeInterfaces = false;  // needs includeAbstract as well: interfaces are abstract
  bool includeBaseType = false;
  std::string_view module;             // only types of this module, when not empty
  std::vector<const Type*> excluding;  // drops these and whatever derives from them
};

/// The one registry of types. Each folder describes its types in one `RegisterTypes(Registry&)`
/// and those run in a fixed order before start-up; a class describes itself in its `.cpp`
/// through `TypeBuilder`. The registry resolves stored names (full, module-qualified, former,
/// closed generic and array names) to types, answers inheritance questions in registration
/// order, and makes instances by name.
///
/// Registration is single-threaded. Names are indexed on the first lookup after a registration;
/// afterwards lookups are safe from any thread, and a lookup by full or module-qualified name is
/// one hash access.
class Registry {
 public:
  /// Modules and names that we chose once for the built-in types, as stored data has them.
  static constexpr std::string_view SystemModule = "mscorlib";

  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  /// The registry that the program fills at start-up and that `Enum` and the serializers use.
  static Registry& Global();

  /// The module given to types registered from now on that do not name their own.
  void SetModule(std::string_view module);

  /// Registers `T` through its `static void Describe(TypeBuilder<T>)`.
  template <typename T>
  void Add() {
    T::Describe(TypeBuilder<T>(*this));
  }
  /// Registers `T` unless it already is: for a type that two folders need and either may
  /// register first. Registering any other type twice stays an error.
  template <typename T>
  void AddShared() {
    if (!Knows(typeid(T))) Add<T>();
  }
  /// Registers `T` through `describe(TypeBuilder<T>)`, for types that cannot hold a `Describe`.
  template <typename T, typename F>
  void Add(F&& describe) {
    describe(TypeBuilder<T>(*this));
  }

  /// Registers a container, nullable or array type that no field has used yet, so that stored
  /// data can name it (defined in `TypeBuilder.h`).
  template <typename M>
  void Include();

  /// The type registered for C++ type `T` (also for `std::shared_ptr<T>`, the containers made of
  /// registered types, and the built-ins), or null.
  template <typename T>
  const Type* Of() const {
    return Of(typeid(T));
  }
  const Type* Of(std::type_index cppType) const;
  /// `Of`, or an error naming the C++ type.
  const Type& Require(std::type_index cppType) const;

  /// By exact full name ("Tarvello.Data.CityData").
  const Type* Find(std::string_view fullName) const;
  /// By exact module-qualified name ("Tarvello.Data.CityData, Data").
  const Type* FindQualified(std::string_view qualifiedName) const;
  /// By any stored name: full or module-qualified, with or without version, culture and
  /// public-key-token parts, closed generic (``List`1[[System.Int32, mscorlib]], mscorlib``),
  /// array ("Name[], Module"), and former names anywhere in it. Null when nothing matches. A
  /// generic name without its outer module resolves by its full name; callers that must refuse
  /// such names check for them first.
  const Type* Resolve(std::string_view name) const;
  /// `name` without its ", Version=a.b.c.d", ", Culture=word" and ", PublicKeyToken=word" parts,
  /// wherever they stand (also inside generic arguments).
  static std::string StripVersionParts(std::string_view name);
  /// Makes `formerName` ("Old.Full.Name, Module", or a full name alone) resolve to `type`. A
  /// former name that is already known is an error.
  void AddFormerName(const Type& type, std::string_view formerName);

  /// Every registered type, in registration order (generic definitions before their first
  /// closed form).
  std::vector<const Type*> AllTypes() const;
  /// The types that derive from or implement `base`, also an open generic one, in registration
  /// order; concrete classes only unless the query says otherwise.
  std::vector<const Type*> InheritingTypes(const Type& base,
                                           const InheritingTypesQuery& query = {}) const;
  /// The dynamic type of `object`, or null when it is not registered.
  template <typename T>
  const Type* TypeOfObject(const T& object) const {
    return Of(typeid(object));
  }

  /// Types whose C++ class is abstract (a pure virtual function is left without an override)
  /// although they are registered as concrete, and that no registered type extends: most
  /// likely a class, or a test double, that lost an override. Nothing can make them, so lookups
  /// of implementations report them (`ReportIfUndeclaredAbstract`) rather than skip them unseen.
  std::vector<const Type*> UndeclaredAbstractTypes() const;
  /// Logs an error and answers true when `type` is one of `UndeclaredAbstractTypes`.
  bool ReportIfUndeclaredAbstract(const Type& type) const;

  /// A new instance of the type named `name` (see `Resolve`), which must be `B` or derive from
  /// it. Null for an unknown name; an error for a type that is not a `B`, is abstract or has no
  /// factory for these argument types. Arguments are passed as their decayed types.
  template <typename B, typename... A>
  std::shared_ptr<B> Create(std::string_view name, A&&... arguments) const {
    const Type* type = Resolve(name);
    if (!type) return nullptr;
    return Create<B>(*type, std::forward<A>(arguments)...);
  }
  template <typename B, typename... A>
  std::shared_ptr<B> Create(const Type& type, A&&... arguments) const {
    ObjectRef made;
    if constexpr (sizeof...(A) == 0) {
      made = CreateChecked(type, typeid(B), typeid(void), nullptr);
    } else {
      std::tuple<std::decay_t<A>...> packed(std::forward<A>(arguments)...);
      made = CreateChecked(type, typeid(B), typeid(packed), &packed);
    }
    return CastShared<B>(made);
  }

  /// `object` seen as `B` (a registered class or interface), sharing its ownership; null when it
  /// is not a `B`.
  template <typename B>
  std::shared_ptr<B> CastShared(const ObjectRef& object) const {
    void* cast = CastErased(object, typeid(B));
    return cast ? std::shared_ptr<B>(object.object, static_cast<B*>(cast)) : nullptr;
  }
  template <typename B>
  B* Cast(const ObjectRef& object) const {
    return static_cast<B*>(CastErased(object, typeid(B)));
  }

 private:
  friend class TypeBuilderBase;
  friend class Type;

  Type& NewType(const std::type_info& cppType, const std::type_info& slot);
  bool Knows(std::type_index key) const { return byKey.contains(key); }
  void EnsureIndexed() const;
  void Index();
  void ResolveLinks(Type& type);
  void Name(Type& type);
  void Validate(const Type& type) const;
  void CollectFields(Type& type);
  void List(Type& type);
  Type& Definition(const std::string& name, const std::string& module);
  void AddFormerNameLocked(const Type& type, std::string formerName);
  const Type* ResolveParts(std::string_view typePart, std::string_view module) const;
  const Type* ResolveSimple(std::string_view fullName, std::string_view module) const;
  ObjectRef CreateChecked(const Type& type, std::type_index expected, std::type_index signature,
                          const void* arguments) const;
  void* CastErased(const ObjectRef& object, std::type_index target) const;
  void AddBuiltins();

  std::deque<std::unique_ptr<Type>> types;  // registration order, owning
  std::vector<const Type*> ordered;         // indexed order
  std::unordered_map<std::type_index, Type*> byKey;
  std::unordered_map<std::string, const Type*, TextHash, std::equal_to<>> byFullName;
  std::unordered_map<std::string, const Type*, TextHash, std::equal_to<>> byQualifiedName;
  std::unordered_map<std::string, const Type*, TextHash, std::equal_to<>> byFormerName;
  std::map<std::pair<const Type*, std::size_t>, const Type*> arrayOf;  // (element, rank)
  std::unordered_map<std::string, Type*> definitions;  // "Name`1, Module" -> definition
  std::string currentModule;
  std::size_t indexed = 0;
  std::atomic<bool> dirty = false;
  mutable std::mutex mutex;
};

}  // namespace Base
