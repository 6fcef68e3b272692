#include "bake/BundleBaker.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/bundles/Bundle.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

class BundleBake : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("simmerak-bundles-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path Write(const fs::path& name, const std::string& text) {
    const fs::path file = folder / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
  }

  fs::path folder;
};

TEST_F(BundleBake, ManifestFaultsNameTheLine) {
  struct Case {
    const char* manifest;
    const char* error;
  };
  for (const Case& c : {
           Case{"a:\n  scenes: [x]\na:\n  atlases: [y]\n",
                "manifest.yaml:3: bundle a is given twice"},
           Case{"a:\n  meshes: [x]\n", "manifest.yaml:2: unknown member \"meshes\""},
           Case{"a:\n  scenes: [../secret]\n", "manifest.yaml:2: not a plain name"},
           Case{"a:\n  atlases: [ui/x]\n", "manifest.yaml:2: not a plain name"},
           Case{"../a:\n  scenes: [x]\n", "manifest.yaml:1: \"../a\" is not a bundle name"},
           Case{"a:\n  version: 0\n", "manifest.yaml:2: the version is a whole number from 1"},
           Case{"a:\n  scenes: x\n", "manifest.yaml:2: expected a list of names"},
       }) {
    const fs::path file = Write("manifest.yaml", c.manifest);
    try {
      ReadBundleManifest(file);
      ADD_FAILURE() << c.manifest;
    } catch (const BundleSourceError& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find(c.error), std::string::npos) << what;
    }
  }
  EXPECT_TRUE(ReadBundleManifest(folder / "absent.yaml").empty());
}

TEST_F(BundleBake, WritesTheListedDataAndDeclaresEachBundleAsShipped) {
  Write("out/bundled/scenes/city/Map.scene.json", R"({"format": 1})");
  Write("out/atlases/city_sf-0.json", "{}");
  Write("out/atlases/city_sf-0.png", "png");
  Write("out/atlases/city_sf-1.json", "{}");
  Write("out/atlases/city_sf-1.png", "png 2");
  Write("out/atlases/city_sf_x-0.png", "another atlas");
  Write("out/atlases/city_sf.stamp", "");
  Write("out/figures/customer/rig.json", "{}");
  Write("out/figures/customer/clips/idle.json", "{}");
  Write("out/figures/customer.stamp", "");
  Write("content/sound/ogg/bell.ogg", "ogg");
  const fs::path manifest = Write("content/bundles.yaml",
                                  "map:\n  version: 3\n  scenes: [city/Map]\n  atlases: [city_sf]\n"
                                  "people:\n  figures: [customer]\n  sounds: [bell]\n");
  const auto bundles = ReadBundleManifest(manifest);
  EXPECT_EQ(BundledScenes(bundles), (std::set<std::string>{"city/Map"}));
  ASSERT_EQ(BakeBundles(bundles, folder / "content", folder / "out"), 2);

  auto map = ::Engine::Bundle::OpenFile(folder / "out/bundles/map.zip");
  ASSERT_TRUE(map) << map.Error();
  EXPECT_EQ((*map)->Name(), "map");
  EXPECT_EQ((*map)->Entries(),
            (std::vector<std::string>{"atlases/city_sf-0.json", "atlases/city_sf-0.png",
                                      "atlases/city_sf-1.json", "atlases/city_sf-1.png",
                                      "scenes/city/Map.scene.json"}));
  EXPECT_EQ(*(*map)->ReadText("scenes/city/Map.scene.json"), R"({"format": 1})");
  auto people = ::Engine::Bundle::OpenFile(folder / "out/bundles/people.zip");
  ASSERT_TRUE(people) << people.Error();
  EXPECT_EQ((*people)->Entries(),
            (std::vector<std::string>{"assets/sounds/bell.ogg", "figures/customer/clips/idle.json",
                                      "figures/customer/rig.json"}));

  // Unchanged inputs write nothing; a bundle dropped from the manifest is no longer shipped.
  EXPECT_EQ(BakeBundles(bundles, folder / "content", folder / "out"), 0);
  EXPECT_EQ(BakeBundles({bundles[1]}, folder / "content", folder / "out"), 0);
  EXPECT_FALSE(fs::exists(folder / "out/bundles/map.zip"));

  const auto resources = nlohmann::json::parse(BundleResources(bundles, "bundles.yaml").json);
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0]["identifier"], "map");
  const auto& variant = resources[0]["variants"][0];
  EXPECT_EQ(variant["identifier"], "android");
  EXPECT_EQ(variant["streamingAssetsPath"], "bundles/map.zip");
  EXPECT_EQ(variant["requiredVersion"], 3);
  EXPECT_EQ(variant["versionInStreamingAssets"], 3);
}

TEST_F(BundleBake, AListedSceneThatWasNotBakedFailsNamingTheBundle) {
  const fs::path manifest = Write("bundles.yaml", "kitchen:\n  scenes: [Restaurant_x]\n");
  try {
    BakeBundles(ReadBundleManifest(manifest), folder, folder / "out");
    ADD_FAILURE();
  } catch (const BundleSourceError& error) {
    EXPECT_NE(std::string(error.what()).find("bundle kitchen: scene Restaurant_x has no file"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace Bake
