#include "bake/KitchenBaker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bake/SceneBaker.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

/// A restaurant with a two-spot fryer of two levels, a tray and a bowl, laid out in a folder of
/// its own.
class KitchenBake : public ::testing::Test {
 protected:
  KitchenBake() {
    folder = fs::temp_directory_path() /
             ("kitchen-bake-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "config" / "x");
    std::ofstream(folder / "config" / "x" / "x.Restaurants.json")
        << R"({"restaurantsData": [{"id": "x.cafe", "sceneName": "Restaurant_x_cafe"}]})";
    std::ofstream(folder / "config" / "x" / "x.cafe.Ingredients.json")
        << R"({"restaurantId": "x.cafe", "ingredientsData": [{"id": "x.cafe.dough"}]})";
    std::ofstream(folder / "config" / "x" / "x.cafe.Devices.json") << R"({
      "temporalTransformers": [{"id": "x.cafe.fryer+1", "capacity": 2, "time": 4},
                               {"id": "x.cafe.fryer+2", "capacity": 2, "time": 3}],
      "generators": [{"id": "x.cafe.tray+1", "capacity": 0, "time": 0}],
      "transformers": [{"id": "x.cafe.bowl+1"}]})";
    for (const char* name : {"fryer-1", "fryer-2", "tray-1", "bowl-1", "ring", "dough", "cloud",
                             "bar", "bin", "backdrop"})
      sprites["art/" + std::string(name)] = SpriteBox{{200, 100}, {0.5f, 0.5f}};
  }
  ~KitchenBake() override { fs::remove_all(folder); }

  nlohmann::json Bake(const std::string& devices, const std::string& food = "dough: dough") {
    std::ofstream(folder / "cafe.yaml")
        << "restaurant: x.cafe\nart: art\ndressing:\n  - {sprite: backdrop, at: [960, 540]}\n"
        << "devices:\n"
        << devices << "trash: {art: bin, at: [1446, 880]}\n"
        << "food:\n  " << food << "\n"
        << "rings: {back: [ring, ring, ring], fill: [ring, ring, ring]}\n"
        << "bubble: {cloud: cloud, special: cloud, bar: bar, fill: bar, like: bar}\n";
    KitchenScene scene =
        BuildKitchenScene(folder / "cafe.yaml", "cafe.yaml", folder / "config", sprites);
    EXPECT_EQ(scene.name, "Restaurant_x_cafe");
    return nlohmann::json::parse(scene.source);
  }
  std::string Failure(const std::string& devices, const std::string& food = "dough: dough") {
    try {
      Bake(devices, food);
    } catch (const SceneSourceError& error) {
      return error.what();
    }
    return "";
  }

  static const nlohmann::json* Find(const nlohmann::json& objects, const std::string& name) {
    for (const auto& object : objects)
      if (object.value("name", "") == name) return &object;
    return nullptr;
  }

  fs::path folder;
  std::map<std::string, SpriteBox> sprites;
};

const char* const Fryer =
    "  - device: fryer\n    art: fryer\n    at: [580, 730]\n    levels:\n"
    "      1: {spots: [[-107, 2], [107, 2]], scale: 0.86}\n"
    "      2: {spots: [[-107, 2], [107, 2]], scale: 0.86}\n";

TEST_F(KitchenBake, MakesAViewPerDeviceLevelWithTheSpotsAndRingsItsRecordAsks) {
  const auto scene = Bake(std::string(Fryer) +
                          "  - {device: tray, art: tray, at: [150, 760]}\n"
                          "  - {device: bowl, art: bowl, at: [976, 910]}\n");
  const auto* kitchen = Find(scene["objects"], "Kitchen");
  ASSERT_NE(kitchen, nullptr);
  const auto& views = (*kitchen)["children"];
  ASSERT_EQ(views.size(), 4u);
  const auto* fryer = Find(views, "fryer+2");
  ASSERT_NE(fryer, nullptr);
  const auto& cooker =
      (*fryer)["components"]["Simmerak.Gameplay.Views.TemporalTransformerPresentation"];
  EXPECT_EQ(cooker["dishProcessorId"], "x.cafe.fryer+2");
  EXPECT_EQ(cooker["dishSpots"].size(), 2u);
  EXPECT_EQ(cooker["timerPresentations"].size(), 2u);
  EXPECT_FALSE((*fryer)["components"].contains("Engine.BoxCollider2D"))
      << "a holder's taps land on its spots, so the body takes none from under them";
  const auto& spot = (*fryer)["children"][0]["components"]["Engine.Transform"];
  EXPECT_NEAR(spot["localPosition"][0].get<float>(), -107.0f / 540, 1e-6);
  EXPECT_NEAR(spot["localScale"][0].get<float>(), 0.86f, 1e-6);
  const auto* tray = Find(views, "tray+1");
  ASSERT_NE(tray, nullptr);
  EXPECT_TRUE((*tray)["components"].contains("Engine.BoxCollider2D"));
  EXPECT_EQ(
      (*tray)["components"]["Simmerak.Gameplay.Views.GeneratorPresentation"]["timerPresentations"]
          .size(),
      0u);
  EXPECT_TRUE((*Find(views, "bowl+1"))["components"].contains(
      "Simmerak.Gameplay.Views.TransformerPresentation"));
  for (const char* root : {"DishPool", "OrderPool", "Customers", "TrashBin", "KitchenCamera"})
    EXPECT_NE(Find(scene["objects"], root), nullptr) << root;
}

TEST_F(KitchenBake, AnUnknownDeviceLevelSpriteOrIngredientFailsWithItsLine) {
  struct Case {
    std::string devices, food, message;
  };
  for (const Case& c : {
           Case{"  - {device: oven, art: fryer, at: [0, 0]}\n", "dough: dough",
                "cafe.yaml:6: no device record \"x.cafe.oven+1\""},
           Case{"  - {device: tray, art: pan, at: [0, 0]}\n", "dough: dough",
                "cafe.yaml:6: no sprite \"art/pan-1\""},
           Case{std::string(Fryer) + "      3: {spots: [[0, 0], [1, 1]]}\n", "dough: dough",
                "cafe.yaml:12: x.cafe.fryer has no level 3"},
           Case{"  - device: fryer\n    art: fryer\n    at: [0, 0]\n    levels:\n"
                "      1: {spots: [[0, 0]]}\n      2: {spots: [[0, 0], [1, 1]]}\n",
                "dough: dough",
                "cafe.yaml:10: x.cafe.fryer+1 holds 2 dishes, but its layout has 1 spots"},
           Case{"  - {device: tray, art: tray, at: [0, 0]}\n", "cream: dough",
                "no ingredient \"x.cafe.cream\""},
       }) {
    const std::string failure = Failure(c.devices, c.food);
    EXPECT_NE(failure.find(c.message), std::string::npos) << failure << "\nexpected: " << c.message;
  }
}

}  // namespace
}  // namespace Bake
