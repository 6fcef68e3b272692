#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Base {

/// The markers (attributes) placed on one type or field. A marker is any copyable value type;
/// its C++ type is its kind, so a layer adds a marker by declaring a struct, and a marker may
/// carry values (an alias, a list of services). A kind may be placed more than once (a type with
/// several former names); `Find` gives the first, `FindAll` all in placing order. Markers are
/// never inherited: a type's markers are its own.
class MarkerSet {
 public:
  template <typename M>
  void Add(M marker) {
    AddErased(typeid(M), std::make_shared<const M>(std::move(marker)));
  }

  template <typename M>
  const M* Find() const {
    return static_cast<const M*>(FindErased(typeid(M)));
  }

  template <typename M>
  std::vector<const M*> FindAll() const {
    std::vector<const M*> found;
    for (const void* marker : FindAllErased(typeid(M)))
      found.push_back(static_cast<const M*>(marker));
    return found;
  }

  template <typename M>
  bool Has() const {
    return FindErased(typeid(M)) != nullptr;
  }

  /// Whether a marker of exactly this kind is present: for filters that name kinds at run time.
  bool HasKind(std::type_index kind) const { return FindErased(kind) != nullptr; }
  /// The kinds present, in placing order (a kind placed twice is listed twice).
  std::vector<std::type_index> Kinds() const;
  std::size_t Count() const { return entries.size(); }

 private:
  void AddErased(std::type_index kind, std::shared_ptr<const void> value);
  const void* FindErased(std::type_index kind) const;
  std::vector<const void*> FindAllErased(std::type_index kind) const;

  struct Entry {
    std::type_index kind;
    std::shared_ptr<const void> value;
  };
  std::vector<Entry> entries;
};

// The markers shared by the serializers, the scene loader and the services. Each layer may
// declare more of its own.

/// Type: a full name, with ", Module", under which stored data may still name this type.
struct FormerlyKnownAs {
  std::string previousName;
};
/// Field: a name under which stored data may still hold this field.
struct FormerFieldName {
  std::string previousName;
};
/// Field: written to JSON although it is not public, or although it is marked `NonSerialized`.
struct SerializeToJson {};
/// Field: never written to or read from JSON.
struct DontSerializeToJson {};
/// Field: written to and read from JSON under `alias` instead of its name.
struct SerializeToJsonAs {
  std::string alias;
};
/// Field or enumeration type: enumerations by name, numbers, characters and booleans quoted.
struct SerializeToJsonAsString {};
/// Enumerable type: written as an object of its fields rather than as an array.
struct SerializeToJsonDirectly {};
/// Field or type: the instance's type name is written along with it.
struct EncodeInstanceTypeToJson {};
/// Field: its value lives in the owner's generic data.
struct GenericObject {};
/// Field: left out of serialization unless another marker brings it back.
struct NonSerialized {};
/// Field: stored by the engine although it is not public.
struct SerializeField {};
/// Field: stored by the engine as a polymorphic reference although it is not public.
struct SerializeReference {};
/// Type or field: kept for stored data or callers, not for new use.
struct Obsolete {
  std::string message;
};

}  // namespace Base
