#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/reflection/Reflection.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello {
class Config;
}

namespace Simmerak::Data::ConfigNodes {

class IDishProcessorsConfigNode;

/// A node authored as an external table (levels, prices, schedules).
class ExternalConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<ExternalConfigNode> type);

  bool SupportsGoogleSheets() const override { return true; }
  /// Fills a fresh node with template content for authoring; the game never calls it.
  virtual void CreateTemplate() {}
};

/// Finds nodes by the class their object names in "core_InstanceType", whatever their key:
/// the per-city and per-restaurant nodes, of which a document holds any number. A name that
/// resolves to no class, or to one that is not `base` or derived from it, is skipped: the
/// document may come from a remote patch, so it never picks a class outside the family asked.
class TypeEncodedLookup {
 public:
  /// Every node of the configuration whose class is `base` or derives from it, in document
  /// order, deserialized as its own class.
  static std::vector<Base::ObjectRef> FindAll(Tarvello::Config& config, const Base::Type& base);
  /// The configuration the game reads (the framework's document); null before it is loaded.
  static Tarvello::Config* GameConfig();
  static const Base::Registry& Types(const Tarvello::Config& config);
};

/// Base of a node found by class name.
template <typename T>
class TypeEncodedConfigNode : public Tarvello::ConfigNode {
 public:
  static std::vector<std::shared_ptr<T>> FindAllConfigs() {
    std::vector<std::shared_ptr<T>> found;
    Tarvello::Config* config = TypeEncodedLookup::GameConfig();
    if (!config) return found;
    const Base::Type* type = TypeEncodedLookup::Types(*config).template Of<T>();
    if (!type) return found;
    for (const Base::ObjectRef& object : TypeEncodedLookup::FindAll(*config, *type))
      if (auto node = TypeEncodedLookup::Types(*config).template CastShared<T>(object))
        found.push_back(node);
    return found;
  }
};

/// The same for nodes that keep generic serialized data beside their fields.
template <typename T>
class TypeEncodedSerializedConfigNode : public Tarvello::SerializedConfigNode {
 public:
  static std::vector<std::shared_ptr<T>> FindAllConfigs() {
    std::vector<std::shared_ptr<T>> found;
    Tarvello::Config* config = TypeEncodedLookup::GameConfig();
    if (!config) return found;
    const Base::Type* type = TypeEncodedLookup::Types(*config).template Of<T>();
    if (!type) return found;
    for (const Base::ObjectRef& object : TypeEncodedLookup::FindAll(*config, *type))
      if (auto node = TypeEncodedLookup::Types(*config).template CastShared<T>(object))
        found.push_back(node);
    return found;
  }
};

class ConfigNodeUtility {
 public:
  /// The nodes of all ten device families, family by family in a fixed order.
  static std::vector<std::shared_ptr<IDishProcessorsConfigNode>> FindAllDishProcessorConfigNodes();
};

/// The type-erased half of `ReadNode`: the section at `key` as `type`, or none without a
/// loaded configuration.
Base::ObjectRef ReadNodeErased(std::type_index type, const char* key);

/// Reads a node with a fixed key from the game's configuration: the node's defaults when the
/// document lacks it, cannot be read, or no configuration is loaded. Never null.
template <typename T>
std::shared_ptr<T> ReadNode(const char* key) {
  Tarvello::Config* config = TypeEncodedLookup::GameConfig();
  if (config) {
    if (auto node = TypeEncodedLookup::Types(*config).template CastShared<T>(
            ReadNodeErased(typeid(T), key)))
      return node;
  }
  return std::make_shared<T>();
}

}  // namespace Simmerak::Data::ConfigNodes
