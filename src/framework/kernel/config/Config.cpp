/*
 * Turns subtrees of the configuration document into typed objects and shares each one for as long
 * as a reader holds it. Two weak caches do this: one keyed by tree node for sections that were
 * read, one keyed by path for defaults handed out in place of missing or unreadable sections. A
 * patch is merged into the tree first and then written into the live objects found through these
 * caches. A default object moves from the second cache to the first once a patch brings its
 * section.
 */
#include "framework/kernel/config/Config.h"

#include <fmt/format.h>

#include <exception>

#include "framework/kernel/CoreService.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/LiveUpdate.h"
#include "framework/kernel/config/TreeReader.h"

namespace Tarvello {

namespace {

std::string TypeNameOf(const Base::ObjectRef& object) {
  return object && object.type ? object.type->Name() : std::string("null");
}

}  // namespace

// Only the registry's address is kept, so the registry must outlive the document.
Config::Config(const Base::Registry& registry) : registry(&registry) {}

Config::Config(const Base::Registry& registry, PropertyTree& parsed) : registry(&registry) {
  Properties() = parsed.Properties();
  PropertyTrees() = parsed.PropertyTrees();
  HasSequentialLayout = parsed.HasSequentialLayout;
}

// Gives an empty reference once the last reader has let go; the stale entry stays in its map until
// it is replaced or erased.
Base::ObjectRef Config::Lock(const Cached& cached) {
  auto object = cached.object.lock();
  if (!object) return {};
  return {std::move(object), cached.type};
}

Base::ObjectRef Config::GetDeserializedPropertyTree(const Base::Type& type, std::string_view key) {
  auto tree = GetPropertyTree(key);
  if (!tree) return CreateDefaultConfigInstance(type, std::string(key));
  Base::ObjectRef object;
  // Deserialize already turns a TreeReadException into an empty result; this catches other
  // standard exceptions, so that both kinds of failure end in the default object below.
  try {
    object = DeserializePropertyTree(tree, type);
  } catch (const std::exception& error) {
    Log::Error(
        fmt::format("Error while deserializing config for key {}:\n{}\n{}\n{}. Defaulting "
                    "values",
                    key, DottedTypeName(typeid(error)), error.what(), ""));
  }
  return object ? object : CreateDefaultConfigInstance(type, std::string(key));
}

Base::ObjectRef Config::GetConfigNode(const Base::Type& type) {
  auto key = GetConfigNodeKey(type);
  if (!key) {
    Log::Error(
        fmt::format("Unable to retrieve config node key for config node of type '{}'. "
                    "Please provide config node explicitly for this type.",
                    type.FullName()));
    return {};
  }
  return GetDeserializedPropertyTree(type, *key);
}

std::optional<std::string> Config::GetConfigNodeKey(const Base::Type& type) const {
  const Base::Type* jsonNode = registry->Of<JsonConfigNode>();
  // Only types derived from JsonConfigNode have a key of their own; the base itself is excluded,
  // and ConfigNode types must be asked for with an explicit key.
  if (!jsonNode || &type == jsonNode || !type.IsAssignableTo(*jsonNode)) return std::nullopt;
  return JsonConfigNode::GetConfigKey(type);
}

Base::ObjectRef Config::Deserialize(const PropertyTree& tree, const Base::Type& type) const {
  try {
    return TreeReader(*registry).ReadObject(tree, type);
  } catch (const TreeReadException& error) {
    Log::Error(fmt::format("Json deserialization exception.\n{}", error.what()));
    return {};
  }
}

Base::ObjectRef Config::DeserializePropertyTree(const std::shared_ptr<PropertyTree>& tree,
                                                const Base::Type& type) {
  if (!tree) return {};
  // The cache is keyed by the node's address, and a new node may be given the address of a
  // destroyed one. Comparing the stored weak pointer with `tree` detects this, and the outdated
  // entry is erased before it can return another section's object.
  auto cached = deserializedObjectsReferences.find(tree.get());
  if (cached != deserializedObjectsReferences.end() && cached->second.tree.lock() != tree)
    cached = (deserializedObjectsReferences.erase(cached), deserializedObjectsReferences.end());
  if (cached != deserializedObjectsReferences.end()) {
    Base::ObjectRef alive = Lock(cached->second);
    // An object of a derived type also satisfies a request for its base, so both readers share it.
    if (alive && alive.type->IsAssignableTo(type)) return alive;
    if (alive) {
      Log::Error(fmt::format(
          "Requested property tree as type '{}' is incompatible with instance cache (type '{}'). "
          "This error might be caused because an incorrect type or property tree key was "
          "selected for getting a deserialized property tree from Config.",
          type.Name(), TypeNameOf(alive)));
    }
  }
  // Reached with no live object or one of the wrong type. In the second case the new object takes
  // over the cache entry, and the older one stays with its holders but is no longer found by
  // Update.
  Base::ObjectRef object = Deserialize(*tree, type);
  // A failed read is not cached, so the next request tries the section again.
  if (!object) return {};
  deserializedObjectsReferences[tree.get()] = {object.object, object.type, tree};
  return object;
}

Base::ObjectRef Config::GetDeserializedObjectWeakReference(const PropertyTree& tree) const {
  auto cached = deserializedObjectsReferences.find(&tree);
  if (cached == deserializedObjectsReferences.end()) return {};
  // An expired tree means the entry belongs to an earlier node at this address. The document
  // itself is exempt, since it is plainly alive while this runs.
  if (&tree != this && cached->second.tree.expired()) return {};
  return Lock(cached->second);
}

// Objects already handed out live on with their holders, but later reads build new ones and
// patches no longer find the old ones here.
void Config::ClearWeakReferences() { deserializedObjectsReferences.clear(); }

Base::ObjectRef Config::CreateDefaultConfigInstance(const Base::Type& type,
                                                    const std::string& key) {
  auto cached = defaultObjectsReferences.find(key);
  if (cached != defaultObjectsReferences.end()) {
    Base::ObjectRef alive = Lock(cached->second);
    // Readers of the same missing section share one default object while it is alive. If its type
    // does not fit, a new object replaces it in the cache.
    if (alive && alive.type->IsAssignableTo(type)) return alive;
  }
  Log::Info(fmt::format("Could not find property tree data under {}. Defaulting values!", key));
  if (!type.CanCreate()) return {};
  Base::ObjectRef object = type.CreateInstance();
  // The tree is left empty because no node backs this object yet; AdoptDefaultObject supplies one
  // later.
  defaultObjectsReferences[key] = {object.object, object.type, {}};
  return object;
}

void Config::Update(const PropertyTree& patch) {
  // Merging comes first so that a section new to the document already has its own node, which the
  // lookups below need as cache key.
  PropertyTree::Update(patch);
  patch.PropertyTrees().ForEach([&](const std::string& key, const auto& section) {
    auto own = PropertyTrees().Find(key);
    if (!own) return;
    // Only objects somebody still holds are updated; for other sections the merged tree is enough,
    // as the next read builds from it.
    Base::ObjectRef object = GetDeserializedObjectWeakReference(**own);
    if (!object) object = AdoptDefaultObject(key, *own);
    // Passes the patch's subtree, not the merged one, so the update works from what the patch
    // carries.
    if (object) LiveUpdate(*registry).UpdateContents(object, *section);
  });
}

Base::ObjectRef Config::AdoptDefaultObject(const std::string& key,
                                           const std::shared_ptr<PropertyTree>& tree) {
  // Readers of a section the document lacked hold its default object; a patch that brings the
  // section reaches them too, and later reads share the object.
  auto cached = defaultObjectsReferences.find(key);
  if (cached == defaultObjectsReferences.end()) return {};
  Base::ObjectRef object = Lock(cached->second);
  if (!object) return {};
  // The entry moves rather than being copied, so the object is tracked in one cache only, now
  // under the section's node.
  defaultObjectsReferences.erase(cached);
  deserializedObjectsReferences[tree.get()] = {object.object, object.type, tree};
  return object;
}

void Config::OnObjectChanged() {
  PropertyTree::OnObjectChanged();
  // Finds an object only if one was made from the document as a whole, not from one of its
  // sections.
  auto cached = deserializedObjectsReferences.find(this);
  if (cached == deserializedObjectsReferences.end()) return;
  Base::ObjectRef root = Lock(cached->second);
  if (!root) return;
  // The two interfaces are tested separately, so a root object that implements both is told twice,
  // container first.
  if (auto* watcher = registry->Cast<IContainerUpdateWatcher>(root))
    watcher->OwnerContainerUpdated();
  if (auto* watcher = registry->Cast<IPropertyTreeUpdateWatcher>(root))
    watcher->OwnerPropertyTreeUpdated();
}

}  // namespace Tarvello
