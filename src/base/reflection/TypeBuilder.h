#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "base/Array.h"
#include "base/OrderedMap.h"
#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"

namespace Base {

/// Names types as an argument, for calls inside templates.
template <typename... A>
struct TypeList {};

/// Marks a field passed to `TypeBuilder::Field` as private or protected (the default is
/// public). A subtype's serializers may see a base's protected fields but not its private ones.
struct VisibilityTag {
  Visibility visibility;
};
inline constexpr VisibilityTag Private{Visibility::Private};
inline constexpr VisibilityTag Protected{Visibility::Protected};

/// The non-template half of `TypeBuilder`: everything that does not depend on the described
/// type, so that the template only captures member pointers and factories.
class TypeBuilderBase {
 protected:
  TypeBuilderBase(Registry& registry, Type& type) : registry(registry), type(type) {}

  /// A new record for a C++ type whose slots are of type `slot` (the type itself, or its
  /// `std::shared_ptr` for a class).
  static Type& NewType(Registry& registry, const std::type_info& cppType,
                       const std::type_info& slot);
  /// Registers a container, nullable or array type met in a field, once.
  static void AddComposite(Registry& registry, Kind kind, const std::type_info& cppType,
                           const SlotOps& ops, std::type_index elementKey,
                           std::type_index valueKey = typeid(void), std::size_t rank = 0);
  static bool Knows(const Registry& registry, std::type_index key) { return registry.Knows(key); }

  void SetName(std::string_view fullName);
  void SetModule(std::string_view module);
  void SetKind(Kind kind);
  void SetStruct(const SlotOps& ops, const std::type_info& slot);
  void SetClassOps(const SlotOps& ops, bool polymorphic);
  void SetInterface();
  void SetAbstract();
  /// The C++ class has a pure virtual function; unless `Abstract` or `Interface` says that is
  /// meant, the registry reports the type (see `Registry::UndeclaredAbstractTypes`).
  void SetAbstractInCode();
  void SetBase(std::type_index key, void* (*upcast)(void*));
  void AddInterface(std::type_index key, void* (*upcast)(void*));
  void AddGenericArgument(std::type_index key);
  void SetEnumTable(std::uint8_t size, bool isSigned);
  void AddEnumValue(std::string_view name, std::int64_t value);
  FieldInfo& AddField(std::string_view name, std::type_index key, bool shared,
                      void* (*address)(void*, const unsigned char*), const void* member,
                      std::size_t memberSize);
  void AddMethod(std::string_view name, bool isStatic, ParameterKind parameter,
                 std::type_index componentKey,
                 void (*invoke)(const unsigned char*, void*, const MethodArgument&, void*),
                 const void* function, std::size_t functionSize);
  void AddProperty(std::string_view name, std::type_index key,
                   void (*get)(const unsigned char*, void*, void*), const void* getter,
                   std::size_t getterSize, void (*set)(const unsigned char*, void*, const void*),
                   const void* setter, std::size_t setterSize);
  void AddFactory(std::type_index signature, std::function<SlotOps::Loaded(const void*)> make);
  void ClearDefaultFactory();
  void SetAfterDeserialize(void (*invoke)(void*, const unsigned char*), const void* function,
                           std::size_t functionSize);
  MarkerSet& TypeMarkers();

  Registry& registry;
  Type& type;
};

namespace Reflection {

template <typename U>
SlotOps::Loaded Complete(const std::shared_ptr<U>& object) {
  if (!object) return {};
  if constexpr (std::is_polymorphic_v<U>) {
    return {std::shared_ptr<void>(object, dynamic_cast<void*>(object.get())), &typeid(*object)};
  } else {
    return {std::shared_ptr<void>(object, static_cast<void*>(object.get())), &typeid(U)};
  }
}

template <typename M>
SlotOps ValueOps() {
  SlotOps ops;
  ops.make = [] { return std::static_pointer_cast<void>(std::make_shared<M>()); };
  ops.copy = [](void* to, const void* from) {
    *static_cast<M*>(to) = *static_cast<const M*>(from);
  };
  return ops;
}

template <typename T>
SlotOps ClassOps() {
  using Slot = std::shared_ptr<T>;
  SlotOps ops = ValueOps<Slot>();
  ops.load = [](const void* slot) { return Complete(*static_cast<const Slot*>(slot)); };
  ops.store = [](void* slot, const std::shared_ptr<void>& owner, void* object) {
    *static_cast<Slot*>(slot) = object ? Slot(owner, static_cast<T*>(object)) : Slot();
  };
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    ops.create = [] { return Complete(std::make_shared<T>()); };
  }
  return ops;
}

/// How a C++ field type maps to a registered type: containers of registered types register
/// themselves the first time a field uses them.
template <typename M>
struct SlotTraits {
  static constexpr bool shared = false;
  static void Ensure(Registry&) {}
};

template <typename T>
struct SlotTraits<std::shared_ptr<T>> {
  static constexpr bool shared = true;
  static void Ensure(Registry&) {}
};

struct CompositeRegistrar : TypeBuilderBase {
  using TypeBuilderBase::AddComposite;
  using TypeBuilderBase::Knows;
};

/// A growable list `M` of `E`: the stored "List`1" of `E`.
template <typename M, typename E>
struct ListSlotTraits {
  static constexpr bool shared = false;
  static void Ensure(Registry& registry) {
    if (CompositeRegistrar::Knows(registry, typeid(M))) return;
    SlotOps ops = ValueOps<M>();
    ops.count = [](const void* slot) { return static_cast<const M*>(slot)->size(); };
    ops.element = [](void* slot, std::size_t index) -> void* {
      return &(*static_cast<M*>(slot))[index];
    };
    ops.resize = [](void* slot, std::size_t count) { *static_cast<M*>(slot) = M(count); };
    ops.append = [](void* slot) -> void* { return &static_cast<M*>(slot)->emplace_back(); };
    ops.clear = [](void* slot) { static_cast<M*>(slot)->clear(); };
    CompositeRegistrar::AddComposite(registry, Kind::List, typeid(M), ops, typeid(E));
    SlotTraits<E>::Ensure(registry);
  }
};

template <typename E>
struct SlotTraits<std::vector<E>> : ListSlotTraits<std::vector<E>, E> {
  static_assert(!std::is_same_v<E, bool>,
                "std::vector<bool> has no element slots: a list of booleans is a std::deque<bool>");
};

template <>
struct SlotTraits<std::deque<bool>> : ListSlotTraits<std::deque<bool>, bool> {};

template <typename E, std::size_t Rank>
struct SlotTraits<Array<E, Rank>> {
  using M = Array<E, Rank>;
  static constexpr bool shared = false;
  static void Ensure(Registry& registry) {
    if (CompositeRegistrar::Knows(registry, typeid(M))) return;
    SlotOps ops = ValueOps<M>();
    ops.count = [](const void* slot) { return static_cast<const M*>(slot)->Length(); };
    ops.element = [](void* slot, std::size_t index) -> void* {
      return &(*static_cast<M*>(slot))[index];
    };
    ops.lengths = [](const void* slot, std::size_t* lengths) {
      for (std::size_t i = 0; i < Rank; ++i) lengths[i] = static_cast<const M*>(slot)->Length(i);
    };
    ops.reshape = [](void* slot, const std::size_t* lengths) {
      std::array<std::size_t, Rank> all{};
      std::copy(lengths, lengths + Rank, all.begin());
      *static_cast<M*>(slot) = M(all);
    };
    const Kind kind = std::is_same_v<E, std::uint8_t> && Rank == 1 ? Kind::Bytes : Kind::Array;
    CompositeRegistrar::AddComposite(registry, kind, typeid(M), ops, typeid(E), typeid(void), Rank);
    SlotTraits<E>::Ensure(registry);
  }
};

template <typename K, typename V>
struct SlotTraits<OrderedMap<K, V>> {
  using M = OrderedMap<K, V>;
  static constexpr bool shared = false;
  static void Ensure(Registry& registry) {
    if (CompositeRegistrar::Knows(registry, typeid(M))) return;
    SlotOps ops = ValueOps<M>();
    ops.count = [](const void* slot) { return static_cast<const M*>(slot)->Size(); };
    ops.forEach = [](void* slot, SlotOps::EntryVisitor visit, void* context) {
      for (auto& [key, value] : *static_cast<M*>(slot)) visit(context, &key, &value);
    };
    ops.insert = [](void* slot, const void* key) -> void* {
      auto [entry, added] = static_cast<M*>(slot)->Insert(*static_cast<const K*>(key), V());
      return added ? &entry->second : nullptr;
    };
    ops.clear = [](void* slot) { static_cast<M*>(slot)->Clear(); };
    CompositeRegistrar::AddComposite(registry, Kind::Map, typeid(M), ops, typeid(K), typeid(V));
    SlotTraits<K>::Ensure(registry);
    SlotTraits<V>::Ensure(registry);
  }
};

template <typename E>
struct SlotTraits<std::optional<E>> {
  using M = std::optional<E>;
  static constexpr bool shared = false;
  static void Ensure(Registry& registry) {
    if (CompositeRegistrar::Knows(registry, typeid(M))) return;
    SlotOps ops = ValueOps<M>();
    ops.value = [](void* slot) -> void* {
      M& value = *static_cast<M*>(slot);
      return value ? &*value : nullptr;
    };
    ops.emplace = [](void* slot) -> void* { return &static_cast<M*>(slot)->emplace(); };
    ops.reset = [](void* slot) { static_cast<M*>(slot)->reset(); };
    CompositeRegistrar::AddComposite(registry, Kind::Nullable, typeid(M), ops, typeid(E));
    SlotTraits<E>::Ensure(registry);
  }
};

// A text that may be absent is a built-in spelling of the text type.
template <>
struct SlotTraits<std::optional<std::string>> {
  static constexpr bool shared = false;
  static void Ensure(Registry&) {}
};

template <typename P>
constexpr ParameterKind ParameterKindOf() {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_void_v<P>) {
    return ParameterKind::None;
  } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
    return ParameterKind::String;
  } else if constexpr (std::is_same_v<D, float>) {
    return ParameterKind::Float;
  } else if constexpr (std::is_same_v<D, int>) {
    return ParameterKind::Int;
  } else if constexpr (std::is_same_v<D, bool>) {
    return ParameterKind::Bool;
  } else {
    static_assert(std::is_pointer_v<D> && std::is_class_v<std::remove_pointer_t<D>>,
                  "an event action takes nothing, a text, float, int, bool or one component");
    return ParameterKind::Component;
  }
}

template <typename P>
decltype(auto) ArgumentAs(const MethodArgument& argument, void* component) {
  constexpr ParameterKind kind = ParameterKindOf<P>();
  if constexpr (kind == ParameterKind::String) {
    return std::remove_cvref_t<P>(argument.text);
  } else if constexpr (kind == ParameterKind::Float) {
    return argument.number;
  } else if constexpr (kind == ParameterKind::Int) {
    return argument.integer;
  } else if constexpr (kind == ParameterKind::Bool) {
    return argument.flag;
  } else {
    return static_cast<std::remove_cvref_t<P>>(component);
  }
}

}  // namespace Reflection

template <typename M>
void Registry::Include() {
  Reflection::SlotTraits<M>::Ensure(*this);
}

/// Describes `T` to the registry: chained, macro-free calls that only capture names, member
/// pointers, markers and factories into the type's record. Everything that walks those records
/// is ordinary code in `Type`.
///
/// ```cpp
/// void CityData::Describe(TypeBuilder<CityData> type) {
///   type.Named("Simmerak.Data.CityData")
///       .Field("id", &CityData::id)
///       .Field("stars", &CityData::stars, Private, SerializeToJson{});
/// }
/// ```
/// A class is held in fields as `std::shared_ptr<T>`; call `Struct()` for a type held by value.
/// An enumeration lists its members with `Value`. Classes that can be default-constructed get a
/// factory without arguments; `Factory<A...>` adds one with arguments.
template <typename T>
class TypeBuilder : TypeBuilderBase {
 public:
  explicit TypeBuilder(Registry& registry)
      : TypeBuilderBase(registry, NewType(registry, typeid(T), typeid(SlotOf))) {
    if constexpr (std::is_enum_v<T>) {
      SetStruct(Reflection::ValueOps<T>(), typeid(T));
      SetKind(Kind::Enum);
      SetEnumTable(sizeof(T), std::is_signed_v<std::underlying_type_t<T>>);
    } else {
      SetClassOps(Reflection::ClassOps<T>(), std::is_polymorphic_v<T>);
      if constexpr (std::is_abstract_v<T>) SetAbstractInCode();
    }
  }

  /// The full name: namespace "." name, nested types joined by "+"; for a closed generic the
  /// definition's name ("Tarvello.Data.SmartProperty`1") followed by `GenericArguments`.
  TypeBuilder& Named(std::string_view fullName) {
    SetName(fullName);
    return *this;
  }
  TypeBuilder& Module(std::string_view module) {
    SetModule(module);
    return *this;
  }
  /// Held by value and copied, as a structure is.
  TypeBuilder& Struct() {
    SetStruct(Reflection::ValueOps<T>(), typeid(T));
    return *this;
  }
  TypeBuilder& Interface() {
    SetInterface();
    return *this;
  }
  TypeBuilder& Abstract() {
    SetAbstract();
    return *this;
  }
  /// Walked by a layer's own rules rather than field by field (see `Kind::Custom`).
  TypeBuilder& Custom() {
    SetKind(Kind::Custom);
    return *this;
  }
  template <typename B>
  TypeBuilder& Inherits(TypeList<B> = {}) {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
    SetBase(typeid(B),
            [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); });
    return *this;
  }
  template <typename I>
  TypeBuilder& Implements() {
    static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>);
    AddInterface(typeid(I),
                 [](void* object) -> void* { return static_cast<I*>(static_cast<T*>(object)); });
    return *this;
  }
  /// The arguments of a closed generic, in order: `.GenericArguments(TypeList<T>{})`, which
  /// needs no `template` keyword inside a class template's `Describe`.
  template <typename... A>
  TypeBuilder& GenericArguments(TypeList<A...> = {}) {
    (Reflection::SlotTraits<A>::Ensure(registry), ...);
    (AddGenericArgument(typeid(A)), ...);
    return *this;
  }
  template <typename M>
  TypeBuilder& Marker(M marker) {
    TypeMarkers().Add(std::move(marker));
    return *this;
  }
  TypeBuilder& FormerName(std::string_view previousName) {
    return Marker(FormerlyKnownAs{std::string(previousName)});
  }

  /// A field, in declaration order. `extras` are markers, and `Private` or `Protected` for a
  /// field that is not public.
  template <typename M, typename C, typename... X>
  TypeBuilder& Field(std::string_view name, M C::*declared, X&&... extras) {
    static_assert(std::is_base_of_v<C, T>);
    M T::*member = declared;
    Reflection::SlotTraits<M>::Ensure(registry);
    FieldInfo& field = AddField(name, typeid(M), Reflection::SlotTraits<M>::shared,
                                &FieldAddress<M>, &member, sizeof(member));
    (ApplyExtra(field, std::forward<X>(extras)), ...);
    return *this;
  }

  /// A read-write property, stored only by the binary format's legacy mode.
  template <typename R, typename P, typename C>
  TypeBuilder& Property(std::string_view name, R (C::*getter)() const, void (C::*setter)(P)) {
    static_assert(std::is_same_v<C, T>);
    using M = std::remove_cvref_t<R>;
    static_assert(std::is_same_v<M, std::remove_cvref_t<P>>, "getter and setter types differ");
    Reflection::SlotTraits<M>::Ensure(registry);
    AddProperty(
        name, typeid(M),
        [](const unsigned char* stored, void* object, void* slot) {
          R (C::*function)() const;
          std::memcpy(&function, stored, sizeof(function));
          *static_cast<M*>(slot) = (static_cast<const T*>(object)->*function)();
        },
        &getter, sizeof(getter),
        [](const unsigned char* stored, void* object, const void* slot) {
          void (C::*function)(P);
          std::memcpy(&function, stored, sizeof(function));
          (static_cast<T*>(object)->*function)(*static_cast<const M*>(slot));
        },
        &setter, sizeof(setter));
    return *this;
  }

  /// An enumeration member.
  TypeBuilder& Value(std::string_view name, T value) {
    static_assert(std::is_enum_v<T>);
    AddEnumValue(name, static_cast<std::int64_t>(value));
    return *this;
  }

  /// A factory taking exactly `A...`; `make(const A&...)` gives a `std::shared_ptr` to a `T`.
  template <typename... A, typename F>
  TypeBuilder& Factory(F make) {
    using Arguments = std::tuple<A...>;
    AddFactory(typeid(Arguments), [make = std::move(make)](const void* arguments) {
      return Reflection::Complete(std::apply(make, *static_cast<const Arguments*>(arguments)));
    });
    return *this;
  }
  /// No factory without arguments, although `T` could be default-constructed.
  TypeBuilder& NoFactory() {
    ClearDefaultFactory();
    return *this;
  }

  /// A method callable by name from data: a member or static function taking nothing, a text,
  /// float, int, bool or one component pointer. The result is dropped.
  template <typename R, typename C>
  TypeBuilder& Method(std::string_view name, R (C::*function)()) {
    static_assert(std::is_same_v<C, T>);
    return AddMethodOf<void, false>(name, function);
  }
  template <typename R, typename C>
  TypeBuilder& Method(std::string_view name, R (C::*function)() const) {
    static_assert(std::is_same_v<C, T>);
    return AddMethodOf<void, false>(name, function);
  }
  template <typename R, typename C, typename P>
  TypeBuilder& Method(std::string_view name, R (C::*function)(P)) {
    static_assert(std::is_same_v<C, T>);
    return AddMethodOf<P, false>(name, function);
  }
  template <typename R, typename C, typename P>
  TypeBuilder& Method(std::string_view name, R (C::*function)(P) const) {
    static_assert(std::is_same_v<C, T>);
    return AddMethodOf<P, false>(name, function);
  }
  template <typename R>
  TypeBuilder& Method(std::string_view name, R (*function)()) {
    return AddMethodOf<void, true>(name, function);
  }
  template <typename R, typename P>
  TypeBuilder& Method(std::string_view name, R (*function)(P)) {
    return AddMethodOf<P, true>(name, function);
  }

  /// Called on each object once a deserializer has filled it.
  template <typename C>
  TypeBuilder& AfterDeserialize(void (C::*hook)()) {
    static_assert(std::is_same_v<C, T>);
    SetAfterDeserialize(
        [](void* object, const unsigned char* stored) {
          void (C::*function)();
          std::memcpy(&function, stored, sizeof(function));
          (static_cast<T*>(object)->*function)();
        },
        &hook, sizeof(hook));
    return *this;
  }

 private:
  using SlotOf = std::conditional_t<std::is_enum_v<T>, T, std::shared_ptr<T>>;

  template <typename M>
  static void* FieldAddress(void* object, const unsigned char* stored) {
    M T::*member;
    std::memcpy(&member, stored, sizeof(member));
    return &(static_cast<T*>(object)->*member);
  }

  template <typename X>
  void ApplyExtra(FieldInfo& field, X&& extra) {
    if constexpr (std::is_same_v<std::remove_cvref_t<X>, VisibilityTag>) {
      field.visibility = extra.visibility;
    } else {
      field.markers.Add(std::remove_cvref_t<X>(std::forward<X>(extra)));
    }
  }

  template <typename P, bool isStatic, typename F>
  TypeBuilder& AddMethodOf(std::string_view name, F function) {
    constexpr ParameterKind kind = Reflection::ParameterKindOf<P>();
    std::type_index componentKey = typeid(void);
    if constexpr (kind == ParameterKind::Component) {
      componentKey = typeid(std::remove_pointer_t<std::remove_cvref_t<P>>);
    }
    AddMethod(name, isStatic, kind, componentKey, &InvokeMethod<P, isStatic, F>, &function,
              sizeof(function));
    return *this;
  }

  template <typename P, bool isStatic, typename F>
  static void InvokeMethod(const unsigned char* stored, void* object,
                           const MethodArgument& argument, void* component) {
    F function;
    std::memcpy(&function, stored, sizeof(function));
    auto call = [&](auto&&... arguments) {
      if constexpr (isStatic) {
        function(arguments...);
      } else {
        (static_cast<T*>(object)->*function)(arguments...);
      }
    };
    if constexpr (std::is_void_v<P>) {
      call();
    } else {
      call(Reflection::ArgumentAs<P>(argument, component));
    }
  }
};

}  // namespace Base
