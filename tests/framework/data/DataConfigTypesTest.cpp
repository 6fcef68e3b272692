/*
 * Compares two ways of reading the data section of a configuration document and checks that later
 * patches reach the node. ReadConfiguredDataNode goes through the Config object, while
 * ReadDataConfigNode takes the property tree directly. Describe turns a node into text, so one
 * string comparison covers its settings and containers, and a mismatch shows up as readable lines.
 * The second test relies on the node being the object that Config itself keeps, which lets an
 * update change it in place.
 */
#include "framework/data/configuration/DataConfigTypes.h"

#include <gtest/gtest.h>

#include "base/Lifetime.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/support/RegisteredTypes.h"

namespace Tarvello::Data {
namespace {

std::shared_ptr<Config> Document(const std::string& json) {
  auto tree = Json::GetPropertyTreeFromJson(json);
  // The tree is dereferenced without a check, so callers must pass JSON that parses.
  return std::make_shared<Config>(Testing::RegisteredTypes(), *tree);
}

/// Every stored field of the node, as text, to compare two readings of one document.
std::string Describe(const DataConfigNode& node) {
  // Flags appear as a word when true and as nothing when false. A node holding the values written
  // in the first case below starts with "2 [Cloud|Local|Cloud] saveAll RoutineSaveRequestBatcher";
  // allowClear and reinitializeCoreOnProfileSwitch are false there and leave no trace.
  std::string text = std::to_string(node.version) + (node.allowClear ? " clear" : "") + " [" +
                     node.defaultDataContainerKey + "|" + node.defaultLocalDataContainerKey + "|" +
                     node.defaultCloudDataContainerKey + "]" +
                     (node.reinitializeCoreOnProfileSwitch ? " reinit" : "") +
                     (node.saveAllDataOnDeinitialization ? " saveAll" : "") + " " +
                     node.saveRequestBatcherTypeName + "\n";
  for (const auto& profile : node.profiles)
    text += "profile " + profile.key + "=" + profile.uniqueIdentifier + "\n";
  for (const auto& former : node.formerTypeNameDefinitions)
    text += "former " + former.typeName + "<" + former.formerTypeName + "\n";
  auto all = GetAllDataContainers(&node);
  // Containers are written in list order, so two nodes with the same containers in another order
  // compare as different.
  for (const auto& c : all) {
    // Enumerations are printed as numbers, whether the document gave them by name or by number.
    text += "container " + c->key + " id " + c->uniqueDataIdentifier +
            (c->initializeAutomatically ? " auto" : "") + " mode " +
            std::to_string(static_cast<int>(c->savingMode)) +
            (c->enableSaveBatching ? " batch " : " ") + std::to_string(c->saveBatchingDuration) +
            (c->serializeOnThread ? " thread" : "") +
            (c->initializeConflictingContainers ? " conflicting" : "") + "\n";
    for (const auto& p : c->propertiesDefinitions) {
      text += "  property " + p.key;
      for (const auto& converter : p.converters) text += " " + converter;
      text += "\n";
    }
    // Generated properties get their own prefix, so one that a reader puts into the plain list
    // shows up as a difference.
    for (const auto& generated : c->generatedPropertiesDefinitions)
      for (const auto& p : generated.propertiesDefinitions) text += "  generated " + p.key + "\n";
    for (const auto& d : c->dataContainerDefinitionHistory)
      text += "  definition " + d.providerTypeName + " " + d.formatterTypeName + " " +
              std::to_string(static_cast<int>(d.serializationFormat)) + " " +
              d.dataSerializerTypeName + (d.enableProfileSupport ? " profiles" : "") +
              (d.ignoreEmptyPropertiesWhenLoading ? " ignoreEmpty" : "") + "\n";
  }
  return text;
}

TEST(DataConfigTypes, TheDocumentMakesTheNodeAsTheFieldReaderDoes) {
  // The first case mixes both forms of enumerations: savingMode is 2 in one container and a name
  // in another, and serializationFormat is 1 there but "Json" in the older node.
  const char* cases[] = {
      // Everything written out, enumerations by name and by number.
      R"({"data": {"version": 2, "allowClear": false, "defaultDataContainerKey": "Cloud",
         "defaultLocalDataContainerKey": "Local", "defaultCloudDataContainerKey": "Cloud",
         "reinitializeCoreOnProfileSwitch": false, "saveAllDataOnDeinitialization": true,
         "saveRequestBatcherTypeName": "RoutineSaveRequestBatcher",
         "profiles": [{"key": "Chef", "uniqueIdentifier": "c1"}, {"key": "Guest", "uniqueIdentifier": "g2"}],
         "formerTypeNameDefinitions": [{"typeName": "A.New", "formerTypeName": "A.Old"}],
         "internalDataContainer": {"key": "Internal", "uniqueDataIdentifier": "-1", "savingMode": 2,
           "serializeOnThread": false, "dataContainerDefinitionHistory": [
             {"providerTypeName": "P", "formatterTypeName": "F", "enableProfileSupport": false}]},
         "dataContainers": [
           {"key": "Local", "uniqueDataIdentifier": "0", "savingMode": "Aggresive",
            "enableSaveBatching": true, "saveBatchingDuration": 0.5,
            "propertiesDefinitions": [{"key": "coins", "converters": ["IntToLong"]}],
            "generatedPropertiesDefinitions": [{"propertiesDefinitions": [{"key": "gems"}]}],
            "dataContainerDefinitionHistory": [
              {"providerTypeName": "Old", "formatterTypeName": "F", "serializationFormat": 1},
              {"providerTypeName": "New", "formatterTypeName": "F", "dataSerializerTypeName": "S",
               "ignoreEmptyPropertiesWhenLoading": true}]},
           {"key": "Cloud", "uniqueDataIdentifier": "1", "initializeAutomatically": false,
            "initializeConflictingContainers": true, "dataContainerDefinitionHistory": [
              {"providerTypeName": "C", "formatterTypeName": "F"}]}]}})",
      // Default keys left out follow the first container; the internal one keeps its defaults.
      R"({"data": {"dataContainers": [{"key": "Cloud", "uniqueDataIdentifier": "5",
         "dataContainerDefinitionHistory": [{"providerTypeName": "C", "formatterTypeName": "F"}]}]}})",
      // An older node is brought up to date.
      R"({"data": {"version": 1, "dataContainers": [{"key": "Local", "uniqueDataIdentifier": "0",
         "dataContainerDefinitionHistory": [{"providerTypeName": "P", "formatterTypeName": "F",
         "serializationFormat": "Json"}]}]}})",
      // No node at all.
      R"({"other": {}})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    auto config = Document(json);
    auto typed = ReadConfiguredDataNode(*config);
    auto read = ReadDataConfigNode(config->GetPropertyTree(DataConfigNode::ConfigKey).get());
    // Neither reader may return null, even for the document without a data section, and the
    // defaults they then fall back to must agree.
    ASSERT_TRUE(typed && read);
    EXPECT_EQ(Describe(*typed), Describe(*read));
  }
}

TEST(DataConfigTypes, TheNodeIsTheDocumentsSharedObjectSoPatchesReachItAndAreHeard) {
  // allowClear starts as true so that the false checked at the end can only come from the patch.
  auto config = Document(R"({"data": {"allowClear": true}})");
  auto node = ReadConfiguredDataNode(*config);
  // This compares pointers: an equal copy would fail, as a patch to the kept object would not
  // reach it.
  EXPECT_EQ(node, config->GetConfigNode<DataConfigNode>(DataConfigNode::ConfigKey));
  int heard = 0;
  // heard is declared before lifetime and so outlives it, which matters because the handler writes
  // to heard by reference.
  Base::Lifetime lifetime;
  node->UpdatedExternally.Connect([&] { ++heard; }, lifetime);
  config->Update(*Json::GetPropertyTreeFromJson(R"({"other": {"a": 1}})"));
  EXPECT_EQ(heard, 0) << "a patch of another section leaves the node alone";
  config->Update(*Json::GetPropertyTreeFromJson(R"({"data": {"allowClear": false}})"));
  EXPECT_FALSE(node->allowClear);
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace Tarvello::Data
