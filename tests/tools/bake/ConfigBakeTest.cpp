#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bake/ConfigBaker.h"
#include "base/Codec.h"
#include "engine/platform/ScratchFolder.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::stringstream buffer;
  buffer << stream.rdbuf();
  return buffer.str();
}

class ConfigBake : public ::testing::Test {
 protected:
  fs::path Sources() const { return scratch / "config"; }
  Engine::Testing::ScratchFolder scratch;
};

TEST_F(ConfigBake, MergesEveryFileUnderItsStemKeepingTheTextAsWritten) {
  Put(Sources() / "framework" / "data.json",
      "{\n  \"version\": 2,\n  \"ratio\": 1.50,\n  \"name\": \"caf\\u00e9\",\n"
      "  \"zebra\": true,\n  \"apple\": null,\n  \"containers\": [{\"key\": \"Local\"}]\n}\n");
  Put(Sources() / "cities" / "sf" / "sf.r1_pancakes_cafe.json", "{\"levels\": [1, 2, 3]}");
  Put(Sources() / "README.md", "not a node");

  const fs::path out = scratch / "out";
  const ConfigBakeResult first = BakeConfig(Sources(), out);
  EXPECT_EQ(first.nodes, 2);
  EXPECT_TRUE(first.written);

  const std::string document = Read(out / "Core" / "config.json");
  const auto parsed = nlohmann::ordered_json::parse(document);
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed["sf.r1_pancakes_cafe"]["levels"], nlohmann::json::parse("[1,2,3]"));
  const auto& data = parsed["data"];
  EXPECT_EQ(data["name"], "caf\xC3\xA9");
  EXPECT_TRUE(data["apple"].is_null());
  EXPECT_EQ(data["containers"][0]["key"], "Local");
  // Members keep the author's order, and number text is not rewritten.
  std::vector<std::string> order;
  for (const auto& item : data.items()) order.push_back(item.key());
  EXPECT_EQ(order,
            (std::vector<std::string>{"version", "ratio", "name", "zebra", "apple", "containers"}));
  EXPECT_NE(document.find("1.50"), std::string::npos);

  EXPECT_EQ(Read(out / "Core" / "ConfigHash.txt"), Base::Md5Hex(document) + "\n");

  const ConfigBakeResult again = BakeConfig(Sources(), out);
  EXPECT_FALSE(again.written);
  EXPECT_EQ(Read(out / "Core" / "config.json"), document);
}

TEST_F(ConfigBake, NoSourcesGiveAnEmptyDocument) {
  const ConfigBakeResult result = BakeConfig(Sources(), scratch / "out");
  EXPECT_EQ(result.nodes, 0);
  EXPECT_TRUE(nlohmann::json::parse(Read(scratch / "out" / "Core" / "config.json")).empty());
}

TEST_F(ConfigBake, BadSourcesFailNamingFileAndLine) {
  struct Case {
    const char* text;
    const char* where;
    const char* what;
  };
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"a\": 2\n}", "node.json:3:", "given twice"},
      {"{\n  \"a\": 1,\n}", "node.json:3:", "comma"},
      {"{\n  \"a\": [1, 2,]\n}", "node.json:2:", "comma"},
      {"{\n  // note\n  \"a\": 1\n}", "node.json:2:", "comments"},
      {"{\n  \"a\": {\"b\": 1\n", "node.json:3:", "ends"},
      {"{\n  \"a\": \"open\n}", "node.json:2:", "line"},
      {"{\n  \"a\": [\n    {\"b\": 1},\n    2\n  ]\n}", "node.json:4:", "mixes"},
      {"{\n  \"\": 1\n}", "node.json:2:", "empty member name"},
      {"[1, 2]", "node.json:1:", "must be an object"},
      {"{\"a\": 01}", "node.json:1:", "starts with 0"},
      {"{\"a\": tru}", "node.json:1:", "unexpected"},
      {"{\"a\": 1} {}", "node.json:1:", "after the node"},
      {"{\"a\": \"\\x\"}", "node.json:1:", "escape"},
  };
  for (const Case& c : cases) {
    Put(Sources() / "node.json", c.text);
    try {
      MergeConfig(Sources());
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ConfigSourceError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.where), std::string::npos) << c.text << " -> " << message;
      EXPECT_NE(message.find(c.what), std::string::npos) << c.text << " -> " << message;
    }
  }
}

TEST_F(ConfigBake, DeepNestingIsRefused) {
  Put(Sources() / "deep.json", "{\"a\": " + std::string(200, '[') + std::string(200, ']') + "}");
  EXPECT_THROW(MergeConfig(Sources()), ConfigSourceError);
}

TEST_F(ConfigBake, TwoFilesGivingOneKeyFailNamingBoth) {
  Put(Sources() / "framework" / "audio.json", "{}");
  Put(Sources() / "game" / "audio.json", "{}");
  try {
    MergeConfig(Sources());
    ADD_FAILURE() << "a key given twice was accepted";
  } catch (const ConfigSourceError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("config/game/audio.json:1:"), std::string::npos) << message;
    EXPECT_NE(message.find("config/framework/audio.json"), std::string::npos) << message;
  }
}

TEST_F(ConfigBake, WritesThePlatformAndTheModuleTableTheFrameworkReads) {
  const std::string table = R"([{"id": "core", "version": "1.2/beta", "displayName": "Core"}])";
  Put(scratch / "core" / "modules.json", table);
  const fs::path output = scratch / "out";
  const BuildDefinesResult first = BakeBuildDefines(scratch / "core" / "modules.json", output);
  EXPECT_EQ(first.modules, 1);
  EXPECT_TRUE(first.written);
  EXPECT_EQ(Read(output / "Core" / "BuildDefines" / "platformInfo.txt"), "3\n");
  EXPECT_EQ(Read(output / "Core" / "CoreModuleVersions.json"), table);
  EXPECT_FALSE(BakeBuildDefines(scratch / "core" / "modules.json", output).written);

  struct Case {
    const char* text;
    const char* what;
  };
  for (const Case& c : {Case{"{}", "a list of modules"}, Case{"[{\"id\": 1}]", "\"id\""},
                        Case{R"([{"id": "a", "version": "1"}])", "\"displayName\""},
                        Case{R"([{"id": "a", "version": "1", "displayName": "A"},
                                 {"id": "a", "version": "2", "displayName": "B"}])",
                             "listed twice"},
                        Case{"[", "modules.json"}}) {
    Put(scratch / "core" / "modules.json", c.text);
    try {
      BakeBuildDefines(scratch / "core" / "modules.json", output);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ConfigSourceError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("core/modules.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.what), std::string::npos) << c.text << " -> " << message;
    }
  }
}

}  // namespace
}  // namespace Bake
