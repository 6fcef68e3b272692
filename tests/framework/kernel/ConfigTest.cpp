/*
 * Checks how sections of the configuration document become typed nodes and how a patch reaches
 * nodes that are already in use. The node types describe their fields through reflection, and the
 * fixture registers them before a document is read. A config keeps both a property tree, which
 * takes a patch whole, and the live objects read from it, which take only what their fields allow.
 * Objects told of an update write their name into one shared list, so tests can check who was told
 * and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Array.h"
#include "base/OrderedMap.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/KernelFixture.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/config/JsonDisableRemoteChanges.h"
#include "framework/kernel/config/KernelNodes.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello::Testing {

// The nodes are created by the configuration and know nothing of the fixture, so they report
// through this static list. It outlives each test and has to be cleared before the next.
std::vector<std::string>& Notices() {
  static std::vector<std::string> notices;
  return notices;
}

// An inner object that a node holds by reference. It is there to show that objects below a node
// are updated in place and told of it themselves.
class Burner : public IExternalUpdateNotifier {
 public:
  static void Describe(Base::TypeBuilder<Burner> type) {
    type.Named("Tarvello.Testing.Burner")
        .Implements<IExternalUpdateNotifier>()
        .Field("heat", &Burner::heat);
  }
  void NotifyUpdatedExternally() override { Notices().push_back("burner"); }
  std::int32_t heat = 1;
};

// Carries one field of each kind a patch treats differently: number, text, growing list, fixed
// array, map, reference, a field closed to remote changes and a private one.
class KitchenNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<KitchenNode> type) {
    type.Named("Tarvello.Testing.KitchenNode")
        .Inherits<ConfigNode>()
        .Field("stoves", &KitchenNode::stoves)
        .Field("name", &KitchenNode::name)
        .Field("levels", &KitchenNode::levels)
        .Field("slots", &KitchenNode::slots)
        .Field("prices", &KitchenNode::prices)
        .Field("burner", &KitchenNode::burner)
        .Field("locked", &KitchenNode::locked, JsonDisableRemoteChanges{})
        .Field("secret", &KitchenNode::secret, Base::Private);
  }
  std::string Key() const override { return "kitchen"; }
  void OnContentExternallyUpdated() override { Notices().push_back("kitchen"); }
  // A node that answers false keeps its values when a patch arrives and is not notified.
  bool WantsExternalUpdates() const override { return wantsUpdates; }

  std::int32_t stoves = 2;
  std::string name = "Main";
  std::vector<std::int32_t> levels;
  // Two elements and no more: unlike `levels`, an array is not grown by a patch.
  Base::Array<std::int32_t> slots = Base::Array<std::int32_t>(2);
  Base::OrderedMap<std::string, std::int32_t> prices;
  std::shared_ptr<Burner> burner;
  std::int32_t locked = 7;
  // Not listed in Describe, so neither documents nor patches can reach it; tests set it directly.
  bool wantsUpdates = true;
  std::int32_t secret = 3;
};

// Has no key of its own. Its section name is formed from the described type name and module, which
// gives `Tarvello.Testing.PantryNode, Testing`.
class PantryNode : public JsonConfigNode {
 public:
  static void Describe(Base::TypeBuilder<PantryNode> type) {
    type.Named("Tarvello.Testing.PantryNode")
        .Module("Testing")
        .Inherits<JsonConfigNode>()
        .Field("shelves", &PantryNode::shelves);
  }
  std::int32_t shelves = 4;
};

namespace {

class ConfigTest : public KernelTest {
 protected:
  ConfigTest() {
    Notices().clear();
    registry.Add<Burner>();
    registry.Add<KitchenNode>();
    registry.Add<PantryNode>();
  }

  // Goes through the shipped text and the ordinary loader, so the result is what a start of the
  // framework would read.
  std::shared_ptr<Config> Document(const std::string& json) {
    ShipConfig(json);
    return ConfigTools::LoadConfig();
  }

  // Updates the given config directly, without the ConfigTools steps that store a patch or undo
  // the previous one.
  static void Patch(Config& config, const std::string& json) {
    config.Update(*Json::GetPropertyTreeFromJson(json));
  }
};

// The config hands out the same object as long as somebody holds it. A node that refuses updates
// therefore stays at 5 while the tree already says 6.
TEST_F(ConfigTest, ASectionIsSharedWhileHeldAndReadAgainFromThePatchedTreeAfterwards) {
  auto config = Document(R"({"kitchen":{"stoves":5,"name":"Back"}})");
  auto first = config->GetConfigNode<KitchenNode>("kitchen");
  EXPECT_EQ(first->stoves, 5);
  EXPECT_EQ(first->name, "Back");
  EXPECT_EQ(config->GetConfigNode<KitchenNode>("kitchen"), first);
  first->wantsUpdates = false;
  Patch(*config, R"({"kitchen":{"stoves":6}})");
  EXPECT_EQ(first->stoves, 5);  // refused the update, and heard nothing
  EXPECT_TRUE(Notices().empty());
  // Releasing the last reference makes the next request build a new object, which reads the
  // patched 6 from the tree.
  first.reset();
  EXPECT_EQ(config->GetConfigNode<KitchenNode>("kitchen")->stoves, 6);
}

TEST_F(ConfigTest, AMissingSectionGivesOneSharedDefaultObject) {
  auto config = Document("{}");
  auto first = config->GetConfigNode<KitchenNode>("kitchen");
  auto second = config->GetConfigNode<KitchenNode>("kitchen");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->stoves, 2);
  // Asked for twice but logged once: the second request found the default object made by the
  // first.
  EXPECT_EQ(CountLogged("Could not find property tree data under kitchen. Defaulting values!"), 1u);

  auto facade = config->GetConfigNode<ServicesFacadeConfigNode>("servicesFacade");
  EXPECT_TRUE(facade->initializeCoreAutomatically);
  EXPECT_FALSE(facade->waitForRemoteConfig);
  EXPECT_EQ(facade->remoteConfigHandlerTypeName,
            "Tarvello.Initialization.PluginsRemoteConfigHandler");
}

// One bad value spoils the whole section: `name` is readable, yet it also goes back to its
// default, so no half-read node is handed out.
TEST_F(ConfigTest, AMalformedSectionGivesTheDefaults) {
  auto config = Document(R"({"kitchen":{"stoves":"many","name":"Back"}})");
  auto node = config->GetConfigNode<KitchenNode>("kitchen");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->stoves, 2);
  EXPECT_EQ(node->name, "Main");
  EXPECT_TRUE(Logged("Json deserialization exception.\n'many' is not a value of System.Int32"));
}

TEST_F(ConfigTest, ASectionReadAsAnotherTypeIsReadAfreshWithAnError) {
  auto config = Document(R"({"kitchen":{"stoves":5}})");
  const std::string error = "Requested property tree as type '";
  auto kitchen = config->GetConfigNode<KitchenNode>("kitchen");
  auto facade = config->GetConfigNode<ServicesFacadeConfigNode>("kitchen");
  EXPECT_NE(facade, nullptr);
  EXPECT_EQ(CountLogged(error), 1u);
  // The request for the other type took the place of the kitchen object, so asking for a kitchen
  // again is a mismatch too. It logs a second error and gives a new object, though the first is
  // still held.
  EXPECT_NE(config->GetConfigNode<KitchenNode>("kitchen"), kitchen);
  EXPECT_EQ(CountLogged(error), 2u);
}

// Without an explicit key the section is found by type only for plain object nodes; a node with
// its own Key gives null here and an error.
TEST_F(ConfigTest, APlainObjectNodeIsKeyedByItsTypeAndOthersNeedAKey) {
  auto config = Document(R"({"Tarvello.Testing.PantryNode, Testing":{"shelves":9}})");
  EXPECT_EQ(config->GetConfigNode<PantryNode>()->shelves, 9);
  EXPECT_EQ(config->GetConfigNode<KitchenNode>(), nullptr);
  EXPECT_TRUE(
      Logged("Unable to retrieve config node key for config node of type "
             "'Tarvello.Testing.KitchenNode'. Please provide config node explicitly for "
             "this type."));
}

TEST_F(ConfigTest, APatchIsWrittenIntoLiveObjectsInnerOnesFirst) {
  auto config = Document(R"({"kitchen":{"stoves":5,"burner":{"heat":2},"levels":[1,2],)"
                         R"("prices":{"soup":3}}})");
  auto node = config->GetConfigNode<KitchenNode>("kitchen");
  int heard = 0;
  // The connection lasts as long as this object, so it must still exist when the patch is made.
  Base::Lifetime lifetime;
  node->UpdatedExternally.Connect([&] { ++heard; }, lifetime);
  // A list is patched by an object keyed by index. Index 3 on [1,2] grows the list to four
  // elements and fills the gap at index 2 with 0, giving [1,2,0,9]. The number for `stoves`
  // arrives as text and is converted.
  Patch(*config, R"({"kitchen":{"stoves":"8","burner":{"heat":4},"levels":{"3":9},)"
                 R"("prices":{"soup":5,"cake":1},"unknown":1},"other":{"a":1}})");
  EXPECT_EQ(node->stoves, 8);
  EXPECT_EQ(node->burner->heat, 4);
  EXPECT_EQ(node->levels, (std::vector<std::int32_t>{1, 2, 0, 9}));
  EXPECT_EQ(*node->prices.TryGet("soup"), 5);
  // An existing map entry is changed, but a new one is not added to the live map. The tree still
  // receives it, as the last check shows.
  EXPECT_FALSE(node->prices.Contains("cake"));
  EXPECT_TRUE(Logged("Could not find field `unknown` for object of type <KitchenNode>"));
  // The inner object is told first, so the kitchen's own handler can rely on a burner that is
  // already up to date.
  EXPECT_EQ(Notices(), (std::vector<std::string>{"burner", "kitchen"}));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(config->GetProperty("kitchen/prices/cake")->Value(), "1");  // the tree takes it all
}

TEST_F(ConfigTest, APatchNullsReferencesAndLeavesNumbersAndGuardedFieldsAlone) {
  auto config = Document(R"({"kitchen":{"burner":{"heat":2}}})");
  auto node = config->GetConfigNode<KitchenNode>("kitchen");
  // The word for null is taken in capitals as well. It clears a reference, but a number cannot be
  // null and keeps its value of 2.
  Patch(*config, R"({"kitchen":{"burner":"NULL","stoves":"null","locked":1,"secret":9}})");
  EXPECT_EQ(node->burner, nullptr);
  EXPECT_EQ(node->stoves, 2);
  EXPECT_TRUE(Logged("Could not update stoves with 'null'"));
  EXPECT_EQ(node->locked, 7);
  EXPECT_TRUE(Logged("Field `locked` of object of type <KitchenNode> may not be changed remotely"));
  EXPECT_EQ(node->secret, 3);
  // A private field is reported as if it did not exist, unlike the guarded one, which is named as
  // closed to remote changes.
  EXPECT_TRUE(Logged("Could not find field `secret` for object of type <KitchenNode>"));
  EXPECT_EQ(Notices(), std::vector<std::string>{"kitchen"});
}

TEST_F(ConfigTest, ASequencePatchIsCheckedBeforeItIsApplied) {
  struct Case {
    std::string patch;
    std::vector<std::int32_t> levels;
    std::string error;
  };
  // Each patch meets `levels` holding [1]. In the third case the valid entry for index 0 is not
  // written either, because a bad key rejects the whole patch. In the fourth the index is numeric
  // but asks for far more than 1024 new elements.
  const std::vector<Case> cases = {
      {R"({"levels":{"1":5}})", {1, 5}, ""},
      {R"({"levels":{"-1":5}})", {1}, "'-1' is not an index of a sequence"},
      {R"({"levels":{"x":5,"0":3}})", {1}, "'x' is not an index of a sequence"},
      {R"({"levels":{"99999999999":5}})", {1}, "A patch may grow a list by 1024 elements at most"},
      {R"({"slots":{"5":1}})", {1}, "Dynamic expansion of arrays is not supported"},
  };
  for (const Case& test : cases) {
    // Otherwise an error logged by an earlier case could satisfy the check of a later one.
    console.clear();
    // A new config for each case keeps one patch from building on another.
    auto config = std::make_shared<Config>(
        registry, *Json::GetPropertyTreeFromJson(R"({"kitchen":{"levels":[1]}})"));
    auto node = config->GetConfigNode<KitchenNode>("kitchen");
    Patch(*config, R"({"kitchen":)" + test.patch + "}");
    EXPECT_EQ(node->levels, test.levels) << test.patch;
    if (!test.error.empty()) {
      EXPECT_TRUE(Logged(test.error)) << test.patch;
    }
  }
}

TEST_F(ConfigTest, AnObjectWhoseTypeTheDataChoosesIsNotUpdatedInPlace) {
  auto config = Document(R"({"kitchen":{"burner":{"heat":2}}})");
  auto node = config->GetConfigNode<KitchenNode>("kitchen");
  // The patch names the type of the object, so its values are not written into the existing
  // burner: heat stays 2, not 6. Burner and kitchen are notified all the same.
  Patch(*config, R"({"kitchen":{"burner":{"core_InstanceType":"Tarvello.Testing.Burner",)"
                 R"("heat":6}}})");
  EXPECT_EQ(node->burner->heat, 2);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"burner", "kitchen"}));
}

TEST(SerializedConfigNode, KeepsFreeFormDataAndWritesItBackWhenDirty) {
  class Node : public SerializedConfigNode {
   public:
    std::string Key() const override { return "free"; }
  } node;
  node.serializedGenericData = R"({"a":{"b":{"c":"1"}}})";
  EXPECT_EQ(node.GetGenericData("a/b")->GetProperty("c")->Value(), "1");
  EXPECT_EQ(node.GetGenericData("a/x"), nullptr);
  // Creates the missing steps x and y on the way, whereas GetGenericData returns null for a path
  // that is not there.
  node.GetOrCreateGenericData("a/x/y")->AddProperty("z", "2");
  // Changing the tree does not mark the node as dirty, so this call leaves the text as it was.
  // Code that edits the data has to call MarkDirty before the update writes it back.
  node.UpdateIfDirty();
  EXPECT_EQ(node.serializedGenericData, R"({"a":{"b":{"c":"1"}}})");
  node.MarkDirty();
  EXPECT_FALSE(node.isUpToDateWithConfig);
  node.UpdateIfDirty();
  EXPECT_EQ(node.serializedGenericData, R"({"a":{"b":{"c":"1"},"x":{"y":{"z":"2"}}}})");
}

}  // namespace
}  // namespace Tarvello::Testing
