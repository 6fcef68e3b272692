#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/PropertyTree.h"

namespace Tarvello {

/// An object that may refuse updates from outside: one that answers false is left untouched
/// by live patches.
class IExternalUpdateController {
 public:
  virtual ~IExternalUpdateController() = default;
  virtual bool WantsExternalUpdates() const = 0;
};

/// Told after a live patch has updated its content.
class IExternalUpdateNotifier {
 public:
  virtual ~IExternalUpdateNotifier() = default;
  virtual void NotifyUpdatedExternally() = 0;
};

/// A section with a layout version: the loader calls `UpgradeVersion` on a node read in an older
/// layout, which answers whether it changed the node.
class IVersionedConfigNode {
 public:
  virtual ~IVersionedConfigNode() = default;
  virtual bool UpgradeVersion() = 0;
};

/// Told when the document it was read from changes as a whole.
class IContainerUpdateWatcher {
 public:
  virtual ~IContainerUpdateWatcher() = default;
  virtual void OwnerContainerUpdated() = 0;
};

class IPropertyTreeUpdateWatcher {
 public:
  virtual ~IPropertyTreeUpdateWatcher() = default;
  virtual void OwnerPropertyTreeUpdated() = 0;
};

/// Field marker: kept out of the configuration that editing tools write.
struct DontSerializeToConfig {};

/// Where editing tools keep a section that is edited in an online spreadsheet.
struct GoogleSheetsCache {
  static void Describe(Base::TypeBuilder<GoogleSheetsCache> type);

  std::string url;
  std::vector<std::string> sheetsNames;
  std::vector<std::string> sheetsGuids;
  std::string preferredSheet;

  /// The guid beside the first sheet named `preferredSheet`; empty when there is none.
  std::string PreferredSheetGuid() const;
};

/// Base of a configuration section: an object read from one top-level section of the
/// configuration document and shared by every reader of that section. A live patch writes into
/// it and then raises `UpdatedExternally`, after the node's own `OnContentExternallyUpdated`.
class ConfigNode : public IExternalUpdateController, public IExternalUpdateNotifier {
 public:
  static void Describe(Base::TypeBuilder<ConfigNode> type);

  Base::Signal<> UpdatedExternally;

  bool useThisConfig = true;
  bool isUpToDateWithConfig = true;
  GoogleSheetsCache googleSheetsCache;

  /// The section key the node is read under.
  virtual std::string Key() const = 0;
  virtual bool SupportsCache() const { return true; }
  virtual bool SupportsGoogleSheets() const { return false; }
  virtual void OnWillSerialize() {}
  virtual void OnDeserialization() {}
  virtual bool IsValid() const { return true; }
  /// Mends the node; true when something changed.
  virtual bool Validate() { return false; }
  virtual void OnOwnerContainerUpdated() {}
  virtual void OnContentExternallyUpdated() {}
  bool WantsExternalUpdates() const override { return true; }

  void NotifyUpdatedExternally() override;
};

/// A section that carries free-form data beside its fields: a JSON text kept with the node and
/// parsed on first use.
class SerializedConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<SerializedConfigNode> type);

  std::string serializedGenericData;

  /// The parsed data; an empty tree when there is none or it cannot be read.
  PropertyTree& GenericData();
  /// The subtree at the "/" path; null when a part is missing.
  std::shared_ptr<PropertyTree> GetGenericData(std::string_view path);
  /// The subtree at the path, made where parts are missing.
  std::shared_ptr<PropertyTree> GetOrCreateGenericData(std::string_view path);
  void MarkDirty();
  /// Writes the data back to its text when it changed.
  void UpdateIfDirty();

 private:
  std::shared_ptr<PropertyTree> genericData;
  bool isDirty = false;
};

/// Adds to the nodes of another type (`ExtendedType`, a registered full name).
class ConfigNodeExtension {
 public:
  virtual ~ConfigNodeExtension() = default;
  virtual std::string ExtendedType() const = 0;
  virtual void MergeTo(ConfigNode& node) = 0;
};

/// Base of a section that is a plain object. Its key is its type's module-qualified name
/// ("Full.Name, Module"), unless a reader names another.
class JsonConfigNode : public IExternalUpdateController, public IExternalUpdateNotifier {
 public:
  static void Describe(Base::TypeBuilder<JsonConfigNode> type);

  Base::Signal<> UpdatedExternally;

  virtual void OnContentExternallyUpdated() {}
  bool WantsExternalUpdates() const override { return true; }
  void NotifyUpdatedExternally() override;

  static std::string GetConfigKey(const Base::Type& type);
  static std::string GetConfigKey(std::string key) { return key; }
};

}  // namespace Tarvello
