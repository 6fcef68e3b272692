#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/reflection/Registry.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/PropertyTree.h"

namespace Tarvello {

/// The configuration document: a property tree of named sections, shipped with the build and
/// patched at run time. It hands out typed section objects (configuration nodes) made from its
/// subtrees, one shared object per section while anyone holds it, so that a live patch can write
/// into the objects its readers already have. A missing or malformed section gives an object
/// with the type's declared defaults. The document never keeps a section object alive itself.
class Config : public PropertyTree {
 public:
  explicit Config(const Base::Registry& registry);
  /// Takes over the leaves, subtrees and layout of `parsed` (the same nodes, not copies).
  Config(const Base::Registry& registry, PropertyTree& parsed);

  /// The shared object of `type` for the section at `key` ("/" path): cached, freshly read, or
  /// the defaults when the section is missing or cannot be read.
  Base::ObjectRef GetDeserializedPropertyTree(const Base::Type& type, std::string_view key);
  /// The section at `key` as a `T`; null only when `T` is not registered.
  template <typename T>
  std::shared_ptr<T> GetConfigNode(std::string_view key) {
    const Base::Type* type = registry->Of<T>();
    if (!type) return nullptr;
    return Cast<T>(GetDeserializedPropertyTree(*type, key));
  }
  /// The section of a plain-object node type, under the key its type gives; null (after an
  /// error) for a type that gives none.
  template <typename T>
  std::shared_ptr<T> GetConfigNode() {
    const Base::Type* type = registry->Of<T>();
    if (!type) return nullptr;
    return Cast<T>(GetConfigNode(*type));
  }
  Base::ObjectRef GetConfigNode(const Base::Type& type);
  /// The key of a plain-object node type; none for other types.
  std::optional<std::string> GetConfigNodeKey(const Base::Type& type) const;

  /// The shared object made from `tree` (a subtree of this document); none when it cannot be
  /// read.
  Base::ObjectRef DeserializePropertyTree(const std::shared_ptr<PropertyTree>& tree,
                                          const Base::Type& type);
  /// The object made from `tree` while someone holds it.
  Base::ObjectRef GetDeserializedObjectWeakReference(const PropertyTree& tree) const;
  /// Forgets every cached section object (not the default objects).
  void ClearWeakReferences();

  /// Merges `patch` into the document, then writes it into the live section objects.
  void Update(const PropertyTree& patch) override;
  void OnObjectChanged() override;

  const Base::Registry& Types() const { return *registry; }

 private:
  struct Cached {
    std::weak_ptr<void> object;
    const Base::Type* type = nullptr;
    std::weak_ptr<PropertyTree> tree;  // for sections read from a subtree
  };

  template <typename T>
  std::shared_ptr<T> Cast(const Base::ObjectRef& object) const {
    if (!object) return nullptr;
    auto cast = registry->CastShared<T>(object);
    if (!cast) throw InvalidCastException("The section object is not of the requested type");
    return cast;
  }
  static Base::ObjectRef Lock(const Cached& cached);
  Base::ObjectRef Deserialize(const PropertyTree& tree, const Base::Type& type) const;
  Base::ObjectRef CreateDefaultConfigInstance(const Base::Type& type, const std::string& key);
  Base::ObjectRef AdoptDefaultObject(const std::string& key,
                                     const std::shared_ptr<PropertyTree>& tree);

  const Base::Registry* registry;
  std::map<const PropertyTree*, Cached> deserializedObjectsReferences;
  std::map<std::string, Cached, std::less<>> defaultObjectsReferences;
};

}  // namespace Tarvello
