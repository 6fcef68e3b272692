#include "framework/data/configuration/DataConfigNode.h"

#include <fmt/format.h>

#include <map>

#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"

namespace Tarvello::Data {

const PropertyDefinition* DataContainerConfiguration::FindPropertyDefinition(
    const std::string& propertyKey) const {
  for (const auto& definition : propertiesDefinitions)
    if (definition.key == propertyKey) return &definition;
  for (const auto& generated : generatedPropertiesDefinitions)
    for (const auto& definition : generated.propertiesDefinitions)
      if (definition.key == propertyKey) return &definition;
  return nullptr;
}

DataContainerConfigurationPtr DataConfigNode::DefaultLocalContainer() {
  auto local = std::make_shared<DataContainerConfiguration>();
  local->key = "Local";
  local->uniqueDataIdentifier = "0";
  DataContainerDefinition definition;
  definition.providerTypeName = KeyValueStoreDataProviderTypeName;
  definition.formatterTypeName = StringFormatterTypeName;
  definition.dataSerializerTypeName = BinaryDataSerializerTypeName;
  local->dataContainerDefinitionHistory.push_back(definition);
  return local;
}

DataContainerConfigurationPtr DataConfigNode::DefaultInternalContainer() {
  auto internal = std::make_shared<DataContainerConfiguration>();
  internal->key = "Internal";
  internal->uniqueDataIdentifier = "-1";
  internal->serializeOnThread = false;
  internal->savingMode = SavingMode::ManualOnly;
  DataContainerDefinition definition;
  definition.providerTypeName = KeyValueStoreDataProviderTypeName;
  definition.formatterTypeName = DictionaryFormatterTypeName;
  definition.dataSerializerTypeName = JsonDataSerializerTypeName;
  definition.enableProfileSupport = false;
  internal->dataContainerDefinitionHistory.push_back(definition);
  return internal;
}

DataConfigNode::DataConfigNode()
    : defaultDataContainerKey("Local"),
      defaultLocalDataContainerKey("Local"),
      dataContainers{DefaultLocalContainer()},
      internalDataContainer(DefaultInternalContainer()) {}

bool DataConfigNode::UpgradeVersion() {
  if (version >= 2) return false;
  DataContainerConfigurations listed = dataContainers;
  if (internalDataContainer) listed.push_back(internalDataContainer);
  const Base::Registry& registry = Base::Registry::Global();
  if (version < 1) {
    for (const auto& container : listed)
      for (auto& definition : container->dataContainerDefinitionHistory) {
        if (registry.Find(definition.providerTypeName)) continue;
        if (const Base::Type* type = registry.Resolve(definition.providerTypeName))
          definition.providerTypeName = type->FullName();
      }
  }
  for (const auto& container : listed)
    for (auto& definition : container->dataContainerDefinitionHistory) {
      Log::Info(
          fmt::format("Changing serialization format for Data Container '{0}'", container->key));
      if (definition.serializationFormat == SerializationFormat::Binary) {
        definition.dataSerializerTypeName = BinaryDataSerializerTypeName;
        Log::Info(
            fmt::format("Found current format to be Binary. Changing serializer type to '{0}'",
                        definition.dataSerializerTypeName));
      } else {
        definition.dataSerializerTypeName = JsonDataSerializerTypeName;
        Log::Info(fmt::format("Found current format to be JSON. Changing serializer type to '{0}'",
                              definition.dataSerializerTypeName));
      }
    }
  version = 2;
  return true;
}

bool DataConfigNode::Validate() {
  std::map<std::string, int> counts;
  std::vector<std::string> order;
  for (const auto& container : dataContainers)
    if (counts[container->key]++ == 0) order.push_back(container->key);
  std::string duplicated;
  for (const auto& key : order) {
    if (counts[key] < 2) continue;
    if (!duplicated.empty()) duplicated += ", ";
    duplicated += key;
  }
  if (duplicated.empty()) return true;
  Log::Error(
      "DataConfigNode: Data Container keys must be unique. Found duplicated Data Container keys: " +
      duplicated);
  return false;
}

DataContainerConfigurations GetAllDataContainers(const DataConfigNode* node) {
  DataContainerConfigurations all;
  if (!node) return all;
  if (node->internalDataContainer) all.push_back(node->internalDataContainer);
  all.insert(all.end(), node->dataContainers.begin(), node->dataContainers.end());
  all.insert(all.end(), node->generatedDataContainers.begin(), node->generatedDataContainers.end());
  return all;
}

// Reading the node from the configuration tree. This is the one place that knows the node's JSON
// field names; it gives way to the configuration's own node deserialization once that reads this
// node's registered fields.
namespace {

std::string Text(const PropertyTree& tree, std::string_view key, const std::string& fallback) {
  auto leaf = tree.GetProperty(key);
  return leaf ? leaf->Value() : fallback;
}

bool Flag(const PropertyTree& tree, std::string_view key, bool fallback) {
  auto leaf = tree.GetProperty(key);
  if (!leaf) return fallback;
  const std::string& value = leaf->Value();
  if (value == "true" || value == "True" || value == "1") return true;
  if (value == "false" || value == "False" || value == "0") return false;
  return fallback;
}

int Integer(const PropertyTree& tree, std::string_view key, int fallback) {
  auto leaf = tree.GetProperty(key);
  if (!leaf) return fallback;
  try {
    return std::stoi(leaf->Value());
  } catch (const std::exception&) {
    return fallback;
  }
}

float Real(const PropertyTree& tree, std::string_view key, float fallback) {
  auto leaf = tree.GetProperty(key);
  if (!leaf) return fallback;
  try {
    return std::stof(leaf->Value());
  } catch (const std::exception&) {
    return fallback;
  }
}

template <typename E>
E Enumerated(const PropertyTree& tree, std::string_view key, E fallback,
             std::initializer_list<std::pair<const char*, E>> names) {
  auto leaf = tree.GetProperty(key);
  if (!leaf) return fallback;
  for (const auto& [name, value] : names)
    if (leaf->Value() == name) return value;
  return static_cast<E>(Integer(tree, key, static_cast<int>(fallback)));
}

/// The elements of an array subtree, in position order.
std::vector<std::shared_ptr<PropertyTree>> Elements(const PropertyTree& tree,
                                                    std::string_view key) {
  std::vector<std::shared_ptr<PropertyTree>> elements;
  auto list = tree.GetPropertyTree(key);
  if (!list) return elements;
  for (std::size_t index = 0;; ++index) {
    auto element = list->GetPropertyTree(std::to_string(index));
    if (!element) break;
    elements.push_back(element);
  }
  return elements;
}

std::vector<std::string> Texts(const PropertyTree& tree, std::string_view key) {
  std::vector<std::string> texts;
  auto list = tree.GetPropertyTree(key);
  if (!list) return texts;
  for (std::size_t index = 0;; ++index) {
    auto leaf = list->GetProperty(std::to_string(index));
    if (!leaf) break;
    texts.push_back(leaf->Value());
  }
  return texts;
}

std::vector<PropertyDefinition> ReadPropertyDefinitions(const PropertyTree& tree) {
  std::vector<PropertyDefinition> definitions;
  for (const auto& element : Elements(tree, "propertiesDefinitions"))
    definitions.push_back({Text(*element, "key", ""), Texts(*element, "converters")});
  return definitions;
}

DataContainerDefinition ReadDefinition(const PropertyTree& tree) {
  DataContainerDefinition definition;
  definition.providerTypeName = Text(tree, "providerTypeName", "");
  definition.formatterTypeName = Text(tree, "formatterTypeName", "");
  definition.serializationFormat =
      Enumerated(tree, "serializationFormat", SerializationFormat::Binary,
                 {{"Binary", SerializationFormat::Binary}, {"Json", SerializationFormat::Json}});
  definition.dataSerializerTypeName =
      Text(tree, "dataSerializerTypeName", definition.dataSerializerTypeName);
  definition.enableProfileSupport = Flag(tree, "enableProfileSupport", true);
  definition.ignoreEmptyPropertiesWhenLoading =
      Flag(tree, "ignoreEmptyPropertiesWhenLoading", false);
  return definition;
}

DataContainerConfigurationPtr ReadContainer(const PropertyTree& tree) {
  auto container = std::make_shared<DataContainerConfiguration>();
  container->key = Text(tree, "key", "");
  container->initializeAutomatically = Flag(tree, "initializeAutomatically", true);
  container->uniqueDataIdentifier = Text(tree, "uniqueDataIdentifier", "");
  container->savingMode = Enumerated(tree, "savingMode", SavingMode::Minimal,
                                     {{"Minimal", SavingMode::Minimal},
                                      {"Aggresive", SavingMode::Aggresive},
                                      {"ManualOnly", SavingMode::ManualOnly}});
  container->enableSaveBatching = Flag(tree, "enableSaveBatching", false);
  container->saveBatchingDuration = Real(tree, "saveBatchingDuration", 0.0333f);
  container->serializeOnThread = Flag(tree, "serializeOnThread", true);
  container->initializeConflictingContainers = Flag(tree, "initializeConflictingContainers", false);
  container->propertiesDefinitions = ReadPropertyDefinitions(tree);
  for (const auto& element : Elements(tree, "generatedPropertiesDefinitions"))
    container->generatedPropertiesDefinitions.push_back({"", ReadPropertyDefinitions(*element)});
  for (const auto& element : Elements(tree, "dataContainerDefinitionHistory"))
    container->dataContainerDefinitionHistory.push_back(ReadDefinition(*element));
  return container;
}

}  // namespace

std::shared_ptr<DataConfigNode> ReadDataConfigNode(const PropertyTree* tree) {
  auto node = std::make_shared<DataConfigNode>();
  if (!tree) return node;
  node->version = Integer(*tree, "version", DataConfigNode::CurrentVersion);
  node->allowClear = Flag(*tree, "allowClear", true);
  if (tree->ContainsPropertyTreeKey("dataContainers")) {
    node->dataContainers.clear();
    for (const auto& element : Elements(*tree, "dataContainers"))
      node->dataContainers.push_back(ReadContainer(*element));
  }
  for (const auto& element : Elements(*tree, "generatedDataContainers"))
    node->generatedDataContainers.push_back(ReadContainer(*element));
  if (auto internal = tree->GetPropertyTree("internalDataContainer"))
    node->internalDataContainer = ReadContainer(*internal);
  const std::string firstKey = node->dataContainers.empty() ? "" : node->dataContainers[0]->key;
  node->defaultDataContainerKey = Text(*tree, "defaultDataContainerKey", firstKey);
  node->defaultLocalDataContainerKey = Text(*tree, "defaultLocalDataContainerKey", firstKey);
  node->defaultCloudDataContainerKey = Text(*tree, "defaultCloudDataContainerKey", "");
  node->reinitializeCoreOnProfileSwitch = Flag(*tree, "reinitializeCoreOnProfileSwitch", true);
  for (const auto& element : Elements(*tree, "profiles"))
    node->profiles.push_back({Text(*element, "key", ""), Text(*element, "uniqueIdentifier", "")});
  node->saveAllDataOnDeinitialization = Flag(*tree, "saveAllDataOnDeinitialization", false);
  for (const auto& element : Elements(*tree, "formerTypeNameDefinitions"))
    node->formerTypeNameDefinitions.push_back(
        {Text(*element, "typeName", ""), Text(*element, "formerTypeName", "")});
  node->saveRequestBatcherTypeName =
      Text(*tree, "saveRequestBatcherTypeName", node->saveRequestBatcherTypeName);
  if (node->version < DataConfigNode::CurrentVersion) node->UpgradeVersion();
  return node;
}

}  // namespace Tarvello::Data
