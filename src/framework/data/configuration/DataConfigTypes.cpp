#include "framework/data/configuration/DataConfigTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::Data {

namespace {
constexpr const char* kModule = "Tarvello.Core";
}  // namespace

void RegisterDataConfigTypes(Base::Registry& registry) {
  registry.Add<SavingMode>([](Base::TypeBuilder<SavingMode> type) {
    type.Named("Tarvello.Data.SavingMode")
        .Module(kModule)
        .Value("Minimal", SavingMode::Minimal)
        .Value("Aggresive", SavingMode::Aggresive)
        .Value("ManualOnly", SavingMode::ManualOnly);
  });
  registry.Add<SerializationFormat>([](Base::TypeBuilder<SerializationFormat> type) {
    type.Named("Tarvello.Data.SerializationFormat")
        .Module(kModule)
        .Value("Binary", SerializationFormat::Binary)
        .Value("Json", SerializationFormat::Json);
  });
  registry.Add<DataContainerDefinition>([](Base::TypeBuilder<DataContainerDefinition> type) {
    type.Named("Tarvello.Data.DataContainerDefinition")
        .Module(kModule)
        .Struct()
        .Field("providerTypeName", &DataContainerDefinition::providerTypeName)
        .Field("formatterTypeName", &DataContainerDefinition::formatterTypeName)
        .Field("serializationFormat", &DataContainerDefinition::serializationFormat)
        .Field("dataSerializerTypeName", &DataContainerDefinition::dataSerializerTypeName)
        .Field("enableProfileSupport", &DataContainerDefinition::enableProfileSupport)
        .Field("ignoreEmptyPropertiesWhenLoading",
               &DataContainerDefinition::ignoreEmptyPropertiesWhenLoading);
  });
  registry.Add<PropertyDefinition>([](Base::TypeBuilder<PropertyDefinition> type) {
    type.Named("Tarvello.Data.PropertyDefinition")
        .Module(kModule)
        .Struct()
        .Field("key", &PropertyDefinition::key)
        .Field("converters", &PropertyDefinition::converters);
  });
  registry.Add<GeneratedPropertiesDefinition>(
      [](Base::TypeBuilder<GeneratedPropertiesDefinition> type) {
        type.Named("Tarvello.Data.GeneratedPropertiesDefinition")
            .Module(kModule)
            .Struct()
            .Field("propertiesDefinitions", &GeneratedPropertiesDefinition::propertiesDefinitions);
      });
  registry.Add<DataContainerConfiguration>([](Base::TypeBuilder<DataContainerConfiguration> type) {
    type.Named("Tarvello.Data.DataContainerConfiguration")
        .Module(kModule)
        .Field("key", &DataContainerConfiguration::key)
        .Field("initializeAutomatically", &DataContainerConfiguration::initializeAutomatically)
        .Field("uniqueDataIdentifier", &DataContainerConfiguration::uniqueDataIdentifier)
        .Field("savingMode", &DataContainerConfiguration::savingMode)
        .Field("enableSaveBatching", &DataContainerConfiguration::enableSaveBatching)
        .Field("saveBatchingDuration", &DataContainerConfiguration::saveBatchingDuration)
        .Field("serializeOnThread", &DataContainerConfiguration::serializeOnThread)
        .Field("initializeConflictingContainers",
               &DataContainerConfiguration::initializeConflictingContainers)
        .Field("propertiesDefinitions", &DataContainerConfiguration::propertiesDefinitions)
        .Field("generatedPropertiesDefinitions",
               &DataContainerConfiguration::generatedPropertiesDefinitions)
        .Field("dataContainerDefinitionHistory",
               &DataContainerConfiguration::dataContainerDefinitionHistory);
  });
  registry.Add<ProfileDefinition>([](Base::TypeBuilder<ProfileDefinition> type) {
    type.Named("Tarvello.Data.ProfileDefinition")
        .Module(kModule)
        .Struct()
        .Field("key", &ProfileDefinition::key)
        .Field("uniqueIdentifier", &ProfileDefinition::uniqueIdentifier);
  });
  registry.Add<FormerTypeNameDefinition>([](Base::TypeBuilder<FormerTypeNameDefinition> type) {
    type.Named("Tarvello.Data.FormerTypeNameDefinition")
        .Module(kModule)
        .Struct()
        .Field("typeName", &FormerTypeNameDefinition::typeName)
        .Field("formerTypeName", &FormerTypeNameDefinition::formerTypeName);
  });
  registry.Add<DataConfigNode>([](Base::TypeBuilder<DataConfigNode> type) {
    type.Named("Tarvello.Data.DataConfigNode")
        .Module(kModule)
        .Inherits<ConfigNode>()
        .Implements<IVersionedConfigNode>()
        .Field("version", &DataConfigNode::version)
        .Field("allowClear", &DataConfigNode::allowClear)
        .Field("defaultDataContainerKey", &DataConfigNode::defaultDataContainerKey)
        .Field("defaultLocalDataContainerKey", &DataConfigNode::defaultLocalDataContainerKey)
        .Field("defaultCloudDataContainerKey", &DataConfigNode::defaultCloudDataContainerKey)
        .Field("dataContainers", &DataConfigNode::dataContainers)
        .Field("generatedDataContainers", &DataConfigNode::generatedDataContainers)
        .Field("internalDataContainer", &DataConfigNode::internalDataContainer)
        .Field("reinitializeCoreOnProfileSwitch", &DataConfigNode::reinitializeCoreOnProfileSwitch)
        .Field("profiles", &DataConfigNode::profiles)
        .Field("saveAllDataOnDeinitialization", &DataConfigNode::saveAllDataOnDeinitialization)
        .Field("formerTypeNameDefinitions", &DataConfigNode::formerTypeNameDefinitions)
        .Field("saveRequestBatcherTypeName", &DataConfigNode::saveRequestBatcherTypeName);
  });
}

std::shared_ptr<DataConfigNode> ReadConfiguredDataNode(Config& config) {
  auto tree = config.GetPropertyTree(DataConfigNode::ConfigKey);
  if (!tree || !config.Types().Of<DataConfigNode>()) return ReadDataConfigNode(tree.get());
  auto node = config.GetConfigNode<DataConfigNode>(DataConfigNode::ConfigKey);
  if (!node) return ReadDataConfigNode(tree.get());
  // Keys the document leaves out follow its first container, as they always have.
  const std::string firstKey = node->dataContainers.empty() ? "" : node->dataContainers[0]->key;
  if (!tree->GetProperty("defaultDataContainerKey")) node->defaultDataContainerKey = firstKey;
  if (!tree->GetProperty("defaultLocalDataContainerKey"))
    node->defaultLocalDataContainerKey = firstKey;
  if (node->version < DataConfigNode::CurrentVersion) node->UpgradeVersion();
  return node;
}

}  // namespace Tarvello::Data
