#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Signal.h"
#include "framework/kernel/FillingMap.h"
#include "framework/kernel/SmartProperty.h"

namespace Tarvello {

using PropertyLeaf = SmartProperty<std::string>;

/// The framework's in-memory document: a tree of named text values. The JSON reader makes it,
/// the JSON writer and the object serializer read it, and the configuration document is one.
/// Leaves and subtrees are shared objects: a patch merged with `Update` lends its own nodes to
/// the tree, and a change through one tree is seen by every tree that holds the node.
///
/// Paths join keys with '/'; they are resolved level by level, but a key may itself contain '/'
/// (keys are stored as given), so lookups try the whole key literally first.
class PropertyTree {
 public:
  static constexpr char ConfigTreeSeparatorChar = '/';

  PropertyTree() = default;
  virtual ~PropertyTree() = default;
  PropertyTree(const PropertyTree&) = delete;
  PropertyTree& operator=(const PropertyTree&) = delete;

  /// Raised by `OnObjectChanged`: after an add, a successful remove, an add-or-update of an
  /// existing leaf, and once after each `Update`. A node does not listen to its subtrees.
  Base::Signal<> ObjectChanged;
  /// The node stands for a JSON array: its keys are the positions "0", "1", ...
  bool HasSequentialLayout = false;

  FillingMap<std::shared_ptr<PropertyLeaf>>& Properties() { return properties; }
  const FillingMap<std::shared_ptr<PropertyLeaf>>& Properties() const { return properties; }
  FillingMap<std::shared_ptr<PropertyTree>>& PropertyTrees() { return propertyTrees; }
  const FillingMap<std::shared_ptr<PropertyTree>>& PropertyTrees() const { return propertyTrees; }

  std::shared_ptr<PropertyLeaf> GetProperty(std::string_view key) const;
  /// Get or create: missing subtrees on the path and a missing last leaf (holding
  /// `defaultValue`) are added; returns the leaf stored in the tree.
  std::shared_ptr<PropertyLeaf> GetProperty(std::string_view key, const std::string& defaultValue);
  std::shared_ptr<PropertyTree> GetPropertyTree(std::string_view key) const;

  bool ContainsPropertyKey(std::string_view key) const;
  bool ContainsPropertyTreeKey(std::string_view key) const;
  bool ContainsKey(std::string_view key) const;

  /// Adds a leaf under the literal key; null (after reporting) when the key is taken.
  std::shared_ptr<PropertyLeaf> AddProperty(const std::string& key, const std::string& value);
  void AddProperty(const std::string& key, std::shared_ptr<PropertyLeaf> leaf);
  std::shared_ptr<PropertyLeaf> AddOrUpdateProperty(const std::string& key,
                                                    const std::string& value);
  bool RemoveProperty(std::string_view key);
  void AddPropertyTree(const std::string& key, std::shared_ptr<PropertyTree> propertyTree);
  bool RemovePropertyTree(std::string_view key);

  /// Merges `patch` into this tree: its subtrees merge into ours or are lent to us, its leaves
  /// set our texts; nothing the patch does not mention changes. Leaf change events follow the
  /// whole merge, then `ObjectChanged` once.
  virtual void Update(const PropertyTree& patch);
  virtual void OnObjectChanged();

  /// The tree has no generic-container view: each of these raises `NotSupportedException`.
  [[noreturn]] std::vector<std::shared_ptr<PropertyTree>> Containers() const;
  [[noreturn]] bool ContainsContainerKey(std::string_view key) const;
  [[noreturn]] void AddContainer(const std::string& key, std::shared_ptr<PropertyTree> container);
  [[noreturn]] std::shared_ptr<PropertyTree> GetContainer(std::string_view key) const;
  [[noreturn]] bool RemoveContainer(std::string_view key);

 private:
  bool AddLeafChecked(const std::string& key, std::shared_ptr<PropertyLeaf> leaf);
  void Changed();

  FillingMap<std::shared_ptr<PropertyLeaf>> properties;
  FillingMap<std::shared_ptr<PropertyTree>> propertyTrees;
  bool disableEvents = false;
};

}  // namespace Tarvello
