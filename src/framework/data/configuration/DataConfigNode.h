#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::Data {

enum class SavingMode { Minimal = 0, Aggresive = 1, ManualOnly = 2 };
enum class SerializationFormat { Binary = 0, Json = 1 };

inline constexpr const char* BinaryDataSerializerTypeName =
    "Tarvello.Data.Serialization.BinaryDataSerializer";
inline constexpr const char* JsonDataSerializerTypeName =
    "Tarvello.Data.Serialization.JsonDataSerializer";
inline constexpr const char* KeyValueStoreDataProviderTypeName =
    "Tarvello.Data.KeyValueStoreDataProvider";
inline constexpr const char* StringFormatterTypeName =
    "Tarvello.Data.StringContainerToDictionaryProviderFormatter";
inline constexpr const char* DictionaryFormatterTypeName =
    "Tarvello.Data.DictionaryContainerFormatter";

/// Where and how one container's data is stored: provider, formatter and serializer by type name.
struct DataContainerDefinition {
  std::string providerTypeName;
  std::string formatterTypeName;
  SerializationFormat serializationFormat = SerializationFormat::Binary;
  std::string dataSerializerTypeName = BinaryDataSerializerTypeName;
  bool enableProfileSupport = true;
  bool ignoreEmptyPropertiesWhenLoading = false;
};

/// Pins a property key to the container that declares it, with the converters that bring older
/// stored values up to date.
struct PropertyDefinition {
  std::string key;
  std::vector<std::string> converters;
};

struct GeneratedPropertiesDefinition {
  std::string generatorId;  // not stored
  std::vector<PropertyDefinition> propertiesDefinitions;
};

/// One configured data container: its identity, saving behaviour, pinned properties and the
/// history of its storage definitions (the last one is current; older ones are read to migrate).
struct DataContainerConfiguration {
  std::string key;
  bool initializeAutomatically = true;
  std::string uniqueDataIdentifier;
  SavingMode savingMode = SavingMode::Minimal;
  bool enableSaveBatching = false;
  float saveBatchingDuration = 0.0333f;
  bool serializeOnThread = true;
  bool initializeConflictingContainers = false;
  std::vector<PropertyDefinition> propertiesDefinitions;
  std::vector<GeneratedPropertiesDefinition> generatedPropertiesDefinitions;
  std::vector<DataContainerDefinition> dataContainerDefinitionHistory;
  std::string generatorId;  // generated containers only; not stored

  /// The last definition of the history, or null for an empty one.
  const DataContainerDefinition* CurrentDataContainerDefinition() const {
    return dataContainerDefinitionHistory.empty() ? nullptr
                                                  : &dataContainerDefinitionHistory.back();
  }
  /// The definition of `propertyKey` in this container, or null.
  const PropertyDefinition* FindPropertyDefinition(const std::string& propertyKey) const;
};

using DataContainerConfigurationPtr = std::shared_ptr<DataContainerConfiguration>;
using DataContainerConfigurations = std::vector<DataContainerConfigurationPtr>;

struct ProfileDefinition {
  std::string key;
  std::string uniqueIdentifier;
};

struct FormerTypeNameDefinition {
  std::string typeName;
  std::string formerTypeName;
};

/// The one setting that a running save batcher takes over.
struct DataContainerConfigurationChange {
  float SaveBatchingDuration = 0.0333f;
};

/// The "data" configuration node: the containers, the properties pinned to them, the profiles and
/// the switches of the data service. A node made by default holds the "Local" and "Internal"
/// containers. A live patch of the section raises `UpdatedExternally` (of the base).
class DataConfigNode : public ConfigNode, public IVersionedConfigNode {
 public:
  static constexpr int CurrentVersion = 2;
  static constexpr const char* ConfigKey = "data";
  static constexpr const char* DefaultNodeFileName = "Data Config Node";

  DataConfigNode();

  std::string Key() const override { return ConfigKey; }
  bool SupportsGoogleSheets() const override { return false; }

  int version = CurrentVersion;
  bool allowClear = true;
  std::string defaultDataContainerKey;
  std::string defaultLocalDataContainerKey;
  std::string defaultCloudDataContainerKey;
  DataContainerConfigurations dataContainers;
  DataContainerConfigurations generatedDataContainers;
  DataContainerConfigurationPtr internalDataContainer;
  bool reinitializeCoreOnProfileSwitch = true;
  std::vector<ProfileDefinition> profiles;
  bool saveAllDataOnDeinitialization = false;
  std::vector<FormerTypeNameDefinition> formerTypeNameDefinitions;
  std::string saveRequestBatcherTypeName = "TaskSaveRequestBatcher";

  /// Brings a node of an older version to the current one; true when it changed.
  bool UpgradeVersion() override;
  /// False, after logging the duplicates, when two entries of `dataContainers` share a key.
  bool Validate() override;

  static DataContainerConfigurationPtr DefaultLocalContainer();
  static DataContainerConfigurationPtr DefaultInternalContainer();
};

/// Every container of the node: the internal one first, then `dataContainers`, then the generated
/// ones. A new list on every call, so callers may change their copy.
DataContainerConfigurations GetAllDataContainers(const DataConfigNode* node);

/// Reads the node from the configuration's "data" subtree. Fields the tree lacks keep their
/// defaults; lists the tree gives replace the default ones.
std::shared_ptr<DataConfigNode> ReadDataConfigNode(const PropertyTree* tree);

}  // namespace Tarvello::Data
