/*
 * Keeps leaves and subtrees in two maps per node and resolves '/' paths by handing the rest of a
 * key to the child named by its first segment. Reading lookups try the whole key literally before
 * splitting it, while the `Contains` checks walk the path segment by segment. Adds and removes
 * work on the literal key in this node and end in `Changed`, which raises `ObjectChanged` unless a
 * merge has muted it. `Update` merges another tree under that mute, then sends the leaf events and
 * one `ObjectChanged`.
 */
#include "framework/kernel/PropertyTree.h"

#include <vector>

#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"

namespace Tarvello {

namespace {

constexpr char Separator = PropertyTree::ConfigTreeSeparatorChar;

std::string PropertyExists(std::string_view key) {
  return "A property with the same key '" + std::string(key) +
         "' already exists in the property tree. Consider using AddOrUpdateProperty method if you "
         "want different behaviour.";
}

std::string PropertyTreeExists(std::string_view key) {
  return "A property tree with the same key '" + std::string(key) +
         "' already exists in the property tree.";
}

/// The node that holds the last segment of `key`, following each earlier segment as a literal
/// subtree key; null when one is missing.
const PropertyTree* ParentOf(const PropertyTree& root, std::string_view key,
                             std::string_view& last) {
  // For "a/b/c" the walk enters subtree "a", then "b", and leaves "c" in `last`. A key without a
  // separator never enters the loop, so the root itself is returned with the whole key as `last`.
  const PropertyTree* node = &root;
  std::size_t start = 0;
  for (std::size_t slash = key.find(Separator); slash != std::string_view::npos;
       slash = key.find(Separator, start)) {
    const auto* child = node->PropertyTrees().Find(key.substr(start, slash - start));
    if (!child) return nullptr;
    node = child->get();
    start = slash + 1;
  }
  last = key.substr(start);
  return node;
}

}  // namespace

// The split is at the first separator only. For "a/b/c" the literal leaf "a/b/c" is tried, then
// subtree "a" is asked for "b/c"; a subtree stored under the literal key "a/b" is not tried.
std::shared_ptr<PropertyLeaf> PropertyTree::GetProperty(std::string_view key) const {
  if (const auto* leaf = properties.Find(key)) return *leaf;
  const std::size_t slash = key.find(Separator);
  if (slash == std::string_view::npos) return nullptr;
  const auto* child = propertyTrees.Find(key.substr(0, slash));
  return child ? (*child)->GetProperty(key.substr(slash + 1)) : nullptr;
}

std::shared_ptr<PropertyLeaf> PropertyTree::GetProperty(std::string_view key,
                                                        const std::string& defaultValue) {
  if (const auto* leaf = properties.Find(key)) return *leaf;
  const std::size_t slash = key.find(Separator);
  // Null when a subtree already holds this name, because `AddProperty` refuses the key.
  if (slash == std::string_view::npos) return AddProperty(std::string(key), defaultValue);
  const std::string first(key.substr(0, slash));
  std::shared_ptr<PropertyTree> child = GetPropertyTree(first);
  if (!child) {
    child = std::make_shared<PropertyTree>();
    // The new subtree is attached before it is filled, so this node's `ObjectChanged` comes before
    // the leaf exists. A leaf already named `first` makes the add fail. For "a/b" in an empty
    // tree, "a" is added here and "b" is then created inside it.
    AddPropertyTree(first, child);
    if (GetPropertyTree(first) != child) return nullptr;  // the add was refused
  }
  return child->GetProperty(key.substr(slash + 1), defaultValue);
}

std::shared_ptr<PropertyTree> PropertyTree::GetPropertyTree(std::string_view key) const {
  if (const auto* child = propertyTrees.Find(key)) return *child;
  const std::size_t slash = key.find(Separator);
  // A missing plain name gives null silently, so callers can probe for a subtree; only a path
  // whose first segment is missing logs a warning.
  if (slash == std::string_view::npos) return nullptr;
  const auto* child = propertyTrees.Find(key.substr(0, slash));
  if (!child) {
    Log::Warning("Requested path " + std::string(key) + " cannot be resolved in property tree ");
    return nullptr;
  }
  return (*child)->GetPropertyTree(key.substr(slash + 1));
}

// A leaf stored under the literal key "a/b" is not found here, although `GetProperty` finds it;
// this is why the add methods also check their own map.
bool PropertyTree::ContainsPropertyKey(std::string_view key) const {
  std::string_view last;
  const PropertyTree* node = ParentOf(*this, key, last);
  return node && node->properties.Contains(last);
}

bool PropertyTree::ContainsPropertyTreeKey(std::string_view key) const {
  std::string_view last;
  const PropertyTree* node = ParentOf(*this, key, last);
  return node && node->propertyTrees.Contains(last);
}

bool PropertyTree::ContainsKey(std::string_view key) const {
  return ContainsPropertyKey(key) || ContainsPropertyTreeKey(key);
}

bool PropertyTree::AddLeafChecked(const std::string& key, std::shared_ptr<PropertyLeaf> leaf) {
  // A leaf and a subtree may not share a name. The first test follows the key as a path, the
  // second takes it literally, as it will be stored.
  if (ContainsPropertyTreeKey(key) || properties.Contains(key)) {
    Exceptions::Throw(ArgumentException(PropertyExists(key)));
    // `Exceptions::Throw` may return after reporting, so the refusal also has to be passed back as
    // a result.
    return false;
  }
  properties.Add(key, std::move(leaf));
  Changed();
  return true;
}

std::shared_ptr<PropertyLeaf> PropertyTree::AddProperty(const std::string& key,
                                                        const std::string& value) {
  auto leaf = std::make_shared<PropertyLeaf>(value);
  return AddLeafChecked(key, leaf) ? leaf : nullptr;
}

void PropertyTree::AddProperty(const std::string& key, std::shared_ptr<PropertyLeaf> leaf) {
  AddLeafChecked(key, std::move(leaf));
}

std::shared_ptr<PropertyLeaf> PropertyTree::AddOrUpdateProperty(const std::string& key,
                                                                const std::string& value) {
  // The lookup follows paths, so "a/b" can update a leaf inside subtree "a", yet `ObjectChanged`
  // is raised on this node, even when the text was equal. If nothing is found, the whole key is
  // stored literally here.
  if (auto leaf = GetProperty(key)) {
    leaf->SetValue(value);
    Changed();
    return leaf;
  }
  return AddProperty(key, value);
}

// Takes the key literally: "a/b" does not reach into subtree "a". A failed removal raises no
// event.
bool PropertyTree::RemoveProperty(std::string_view key) {
  if (!properties.Remove(key)) return false;
  Changed();
  return true;
}

void PropertyTree::AddPropertyTree(const std::string& key,
                                   std::shared_ptr<PropertyTree> propertyTree) {
  if (ContainsPropertyKey(key) || propertyTrees.Contains(key)) {
    Exceptions::Throw(ArgumentException(PropertyTreeExists(key)));
    return;
  }
  propertyTrees.Add(key, std::move(propertyTree));
  Changed();
}

bool PropertyTree::RemovePropertyTree(std::string_view key) {
  if (!propertyTrees.Remove(key)) return false;
  Changed();
  return true;
}

void PropertyTree::Update(const PropertyTree& patch) {
  struct Changed {
    std::shared_ptr<PropertyLeaf> leaf;
    std::string previous;
  };
  std::vector<Changed> changed;
  // Mutes this node alone, so the adds below do not raise `ObjectChanged` once per entry.
  disableEvents = true;
  for (auto& [key, subtree] : patch.propertyTrees.Entries()) {
    if (auto mine = GetPropertyTree(key)) {
      // The child runs a complete merge of its own, with its events, before the next entry is
      // handled.
      mine->Update(*subtree);
      continue;
    }
    // A leaf of the same name has to go first, or `AddPropertyTree` would refuse the key. The
    // patch's subtree is then shared, not copied.
    if (ContainsPropertyKey(key)) properties.Remove(key);
    AddPropertyTree(key, subtree);
  }
  for (auto& [key, leaf] : patch.properties.Entries()) {
    if (GetPropertyTree(key)) {
      // Only the text "null" may replace a subtree: it becomes a leaf holding "null". With "5" the
      // subtree stays and a warning is logged.
      if (leaf->Value() == "null") {
        propertyTrees.Remove(key);
        AddProperty(key, leaf);
      } else {
        Log::Warning(
            "The change from PropertyTree to Property is not supported for values other "
            "than 'null'!");
      }
    } else if (auto existing = GetProperty(key)) {
      // The old text must be copied before `Update` overwrites it. Going from "1" to "2" records
      // "1" as previous; an equal text records nothing and so sends no event.
      std::string previous = existing->Value();
      if (existing->Update(leaf->Value())) changed.push_back({existing, std::move(previous)});
    } else {
      AddProperty(key, leaf);
    }
  }
  // Cleared before the leaf events go out, so that a listener which edits this node raises
  // `ObjectChanged` as usual.
  disableEvents = false;
  for (Changed& change : changed) change.leaf->SendUpdateEvent(std::move(change.previous));
  OnObjectChanged();
}

void PropertyTree::OnObjectChanged() { ObjectChanged.Raise(); }

void PropertyTree::Changed() {
  if (!disableEvents) OnObjectChanged();
}

namespace {
// Throws directly rather than through the exceptions policy, so it cannot return; `[[noreturn]]`
// lets the non-void methods below end without a return value.
[[noreturn]] void ContainersNotSupported() {
  throw NotSupportedException("A property tree has no generic-container view.");
}
}  // namespace

std::vector<std::shared_ptr<PropertyTree>> PropertyTree::Containers() const {
  ContainersNotSupported();
}
bool PropertyTree::ContainsContainerKey(std::string_view) const { ContainersNotSupported(); }
void PropertyTree::AddContainer(const std::string&, std::shared_ptr<PropertyTree>) {
  ContainersNotSupported();
}
std::shared_ptr<PropertyTree> PropertyTree::GetContainer(std::string_view) const {
  ContainersNotSupported();
}
bool PropertyTree::RemoveContainer(std::string_view) { ContainersNotSupported(); }

}  // namespace Tarvello
