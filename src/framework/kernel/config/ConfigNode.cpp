/*
 * Implements the shared behaviour of configuration sections: which fields reflection sees, how a
 * node announces a live patch, and how free-form data is kept beside the fields. That data lives
 * as JSON text and is parsed into a tree on first access. Edits to the tree reach the text only
 * when the node is marked dirty and then updated, in that order.
 */
#include "framework/kernel/config/ConfigNode.h"

#include <exception>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello {

void GoogleSheetsCache::Describe(Base::TypeBuilder<GoogleSheetsCache> type) {
  type.Named("Tarvello.GoogleSheetsCache")
      .Struct()
      .Field("url", &GoogleSheetsCache::url)
      .Field("sheetsNames", &GoogleSheetsCache::sheetsNames)
      .Field("sheetsGuids", &GoogleSheetsCache::sheetsGuids)
      .Field("preferredSheet", &GoogleSheetsCache::preferredSheet);
}

// Names and guids are paired by index, and the lists may differ in length. With names {"A", "B"},
// guids {"g1"} and "B" preferred, the loop stops after "A" and the result is empty.
std::string GoogleSheetsCache::PreferredSheetGuid() const {
  for (std::size_t i = 0; i < sheetsNames.size() && i < sheetsGuids.size(); ++i)
    if (sheetsNames[i] == preferredSheet) return sheetsGuids[i];
  return {};
}

void ConfigNode::Describe(Base::TypeBuilder<ConfigNode> type) {
  type.Named("Tarvello.ConfigNode")
      .Implements<IExternalUpdateController>()
      .Implements<IExternalUpdateNotifier>()
      .Field("useThisConfig", &ConfigNode::useThisConfig)
      .Field("isUpToDateWithConfig", &ConfigNode::isUpToDateWithConfig)
      .Field("googleSheetsCache", &ConfigNode::googleSheetsCache, DontSerializeToConfig{});
}

// The node's own hook runs before the signal, so listeners see whatever the hook has recomputed.
void ConfigNode::NotifyUpdatedExternally() {
  OnContentExternallyUpdated();
  UpdatedExternally.Raise();
}

// Only the text is registered. The parsed tree and the dirty flag are unknown to reflection, so
// unsaved edits to the tree are not part of the node's fields.
void SerializedConfigNode::Describe(Base::TypeBuilder<SerializedConfigNode> type) {
  type.Named("Tarvello.SerializedConfigNode")
      .Abstract()
      .Inherits<ConfigNode>()
      .Field("serializedGenericData", &SerializedConfigNode::serializedGenericData);
}

PropertyTree& SerializedConfigNode::GenericData() {
  if (!genericData) {
    if (!serializedGenericData.empty()) {
      try {
        genericData = Json::GetPropertyTreeFromJson(serializedGenericData);
      } catch (const std::exception& error) {
        Log::Error(std::string("The generic data of a config node cannot be read: ") +
                   error.what());
      }
    }
    // Covers empty text, a parse that gave nothing and one that threw. The empty tree is kept, so
    // bad text is parsed and logged once, while the text itself stays as it was.
    if (!genericData) genericData = std::make_shared<PropertyTree>();
  }
  return *genericData;
}

std::shared_ptr<PropertyTree> SerializedConfigNode::GetGenericData(std::string_view path) {
  // Called for its effect: it makes sure `genericData` is set before the walk starts.
  GenericData();
  std::shared_ptr<PropertyTree> node = genericData;
  // Takes one part per turn: "a/b" looks up "a", then "b" below it. An empty path returns the
  // root, and a missing part ends the walk with null.
  while (node && !path.empty()) {
    const std::size_t slash = path.find(PropertyTree::ConfigTreeSeparatorChar);
    node = node->GetPropertyTree(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node;
}

std::shared_ptr<PropertyTree> SerializedConfigNode::GetOrCreateGenericData(std::string_view path) {
  GenericData();
  std::shared_ptr<PropertyTree> node = genericData;
  while (!path.empty()) {
    const std::size_t slash = path.find(PropertyTree::ConfigTreeSeparatorChar);
    const std::string part(path.substr(0, slash));
    auto next = node->GetPropertyTree(part);
    if (!next) {
      next = std::make_shared<PropertyTree>();
      // Attached at once, so the new subtree belongs to the data even if the caller leaves it
      // empty. Nothing here marks the node dirty; a caller that wants the change saved calls
      // MarkDirty.
      node->AddPropertyTree(part, next);
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node;
}

void SerializedConfigNode::MarkDirty() {
  isDirty = true;
  isUpToDateWithConfig = false;
}

void SerializedConfigNode::UpdateIfDirty() {
  // Without a parsed tree there is nothing newer than the text, so the text is kept even when the
  // node is marked dirty.
  if (isDirty && genericData) serializedGenericData = Json::GetJsonFromPropertyTree(*genericData);
  // Clears only the private flag; `isUpToDateWithConfig` stays false after MarkDirty.
  isDirty = false;
}

void JsonConfigNode::Describe(Base::TypeBuilder<JsonConfigNode> type) {
  type.Named("Tarvello.JsonConfigNode")
      .Implements<IExternalUpdateController>()
      .Implements<IExternalUpdateNotifier>();
}

void JsonConfigNode::NotifyUpdatedExternally() {
  OnContentExternallyUpdated();
  UpdatedExternally.Raise();
}

std::string JsonConfigNode::GetConfigKey(const Base::Type& type) {
  // Leaving out the version parts keeps the key the same when the module's version changes, so
  // existing sections are still found.
  return Base::Registry::StripVersionParts(type.QualifiedName());
}

}  // namespace Tarvello
