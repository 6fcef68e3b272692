/*
 * Runs BuildKitchenScene on small restaurants written to disk and checks the scene JSON it
 * returns, or the error it throws. The fixture's constructor writes the config records and fills a
 * table of sprite sizes. Each test then passes YAML fragments to Bake, which joins them into one
 * layout, builds the scene and parses its source. Failure takes the same path but returns the
 * error text. Expected errors carry line numbers of the joined layout, so the order and line count
 * of the fragments are part of what the tests rely on. Tests change the shared sprites, dressing
 * and trash members before calling Bake.
 */
#include "bake/KitchenBaker.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "bake/SceneBaker.h"
#include "game/gameplay/views/OrderPresentation.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

/// A restaurant with a two-spot fryer of two levels, a tray and a bowl, laid out in a folder of
/// its own.
class KitchenBake : public ::testing::Test {
 protected:
  // Records and sprite sizes must exist before a test body calls Bake. The level is the number
  // after the plus sign in a record id, so fryer+1 and fryer+2 are two levels of one device. The
  // tray has capacity 0 and time 0, which is the case of a generator without timers.
  KitchenBake() {
    // The process id keeps parallel test runs apart and the test name keeps the tests of one run
    // apart, so no two of them write to the same folder.
    folder = fs::temp_directory_path() /
             ("kitchen-bake-" + std::to_string(::getpid()) +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before its destructor may have left a folder of the same name, and its stale
    // config files would mix with the new ones.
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
    // Keys are the layout's art folder, a slash and the sprite name. A device picture also carries
    // its level, so "art: fryer" at level 2 is looked up as "art/fryer-2", while pieces such as
    // ring or bin are looked up as written. Sizes come from this map, so the tests need no picture
    // files.
    for (const char* name : {"fryer-1", "fryer-2", "tray-1", "bowl-1", "ring", "dough", "cloud",
                             "bar", "bin", "backdrop"})
      sprites["art/" + std::string(name)] = SpriteBox{{200, 100}, {0.5f, 0.5f}};
  }
  ~KitchenBake() override { fs::remove_all(folder); }

  nlohmann::json Bake(const std::string& devices, const std::string& food = "dough: dough",
                      const std::string& extra = "") {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the baker reads it. Opening it again truncates it, which lets one test bake many
    // layouts in turn.
    std::ofstream(folder / "cafe.yaml")
        << "restaurant: x.cafe\nart: art\ndressing:\n  - {sprite: backdrop, at: [960, 540]}\n"
        << dressing << "devices:\n"
        << devices << trash << "food:\n  " << food << "\n"
        << "rings: {back: [ring, ring, ring], fill: [ring, ring, ring]}\n"
        << "bubble: {cloud: cloud, special: cloud, bar: bar, fill: bar, like: bar}\n"
        << extra;
    KitchenScene scene =
        BuildKitchenScene(folder / "cafe.yaml", "cafe.yaml", folder / "config", sprites);
    EXPECT_EQ(scene.name, "Restaurant_x_cafe");
    // Malformed JSON throws here, and Failure does not catch that exception, so it fails the test
    // instead of passing for a layout error.
    return nlohmann::json::parse(scene.source);
  }
  // Returns the message of a SceneSourceError, or an empty string when the bake succeeds. Other
  // exceptions pass through and fail the test.
  std::string Failure(const std::string& devices, const std::string& food = "dough: dough",
                      const std::string& extra = "") {
    try {
      Bake(devices, food, extra);
    } catch (const SceneSourceError& error) {
      return error.what();
    }
    return "";
  }

  // Looks through one list without descending into children, and returns null when no object has
  // the name. The pointer leads into the caller's JSON, so the parsed scene must outlive it.
  static const nlohmann::json* Find(const nlohmann::json& objects, const std::string& name) {
    for (const auto& object : objects)
      if (object.value("name", "") == name) return &object;
    return nullptr;
  }

  // Holds the config tree and the layout; the destructor deletes it with everything inside.
  fs::path folder;
  // Handed to the baker on each Bake call, so a test can replace a picture's size between two
  // bakes.
  std::map<std::string, SpriteBox> sprites;
  std::string dressing;  // more items after the backdrop
  // Pasted straight after the devices, so its line number depends on how many lines they take. A
  // replacement must also end with a newline, because "food:" follows directly.
  std::string trash = "trash: {art: bin, at: [1446, 880]}\n";
};

const char* const Fryer =
    "  - device: fryer\n    art: fryer\n    at: [580, 730]\n    levels:\n"
    "      1: {spots: [[-107, 2], [107, 2]], scale: 0.86}\n"
    "      2: {spots: [[-107, 2], [107, 2]], scale: 0.86}\n";

TEST_F(KitchenBake, MakesAViewPerDeviceLevelWithTheSpotsAndRingsItsRecordAsks) {
  const auto scene = Bake(std::string(Fryer) +
                          "  - {device: tray, art: tray, at: [150, 760]}\n"
                          "  - {device: bowl, art: bowl, at: [976, 910], size: 0.7}\n");
  const auto* kitchen = Find(scene["objects"], "Kitchen");
  ASSERT_NE(kitchen, nullptr);
  const auto& views = (*kitchen)["children"];
  // The fryer gives one view for each of its two levels, and the tray and the bowl one each: 2 + 1
  // + 1 = 4.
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
  // Layout offsets are in pixels and scene positions in units of 540 pixels, so the spot at -107
  // lands at about -0.198. The level's scale of 0.86 goes on the spot, not on the fryer's body.
  const auto& spot = (*fryer)["children"][0]["components"]["Engine.Transform"];
  EXPECT_NEAR(spot["localPosition"][0].get<float>(), -107.0f / 540, 1e-6);
  EXPECT_NEAR(spot["localScale"][0].get<float>(), 0.86f, 1e-6);
  const auto* tray = Find(views, "tray+1");
  ASSERT_NE(tray, nullptr);
  // The tray's layout has no spots to take the taps, so its body carries the tap box, unlike the
  // fryer's.
  EXPECT_TRUE((*tray)["components"].contains("Engine.BoxCollider2D"));
  EXPECT_EQ(
      (*tray)["components"]["Simmerak.Gameplay.Views.GeneratorPresentation"]["timerPresentations"]
          .size(),
      0u);
  const auto& bowl = (*Find(views, "bowl+1"))["components"];
  EXPECT_TRUE(bowl.contains("Simmerak.Gameplay.Views.TransformerPresentation"));
  EXPECT_NEAR(bowl["Engine.Transform"]["localScale"][0].get<float>(), 0.7f, 1e-6)
      << "a device drawn smaller shrinks as a whole, its tap box with it";
  // Without a size in the layout the scale is left out, not written as 1.
  EXPECT_FALSE((*tray)["components"]["Engine.Transform"].contains("localScale"));
  for (const char* root : {"DishPool", "OrderPool", "Customers", "TrashBin", "KitchenCamera"})
    EXPECT_NE(Find(scene["objects"], root), nullptr) << root;
}

// Each case breaks one link between the layout, the records and the sprites. The oven is unknown
// here because this fixture has no record of it; the derived fixture further down adds one.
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
           Case{"  - {device: tray, art: tray, at: [0, 0], size: 0}\n", "dough: dough",
                "cafe.yaml:6: size must lie in (0, 1]"},
       }) {
    // A layout that bakes by mistake gives an empty string, which contains none of the expected
    // messages, so the check below fails as it should.
    const std::string failure = Failure(c.devices, c.food);
    EXPECT_NE(failure.find(c.message), std::string::npos) << failure << "\nexpected: " << c.message;
  }
}

// The first case is the one that must fail, and each of the others changes one thing to make it
// pass: an order of -61 instead of -38, or a place 40 pixels lower on the screen. Height and order
// therefore have to be judged together.
TEST_F(KitchenBake, DressingAboveTheCounterIsDrawnBehindTheGuestsWhoWalkPastIt) {
  struct Case {
    std::string item, message;  // an empty message bakes
  };
  for (const Case& c : {
           Case{"  - {sprite: bowl-1, at: [1800, 540], order: -38}\n",
                "cafe.yaml:5: \"bowl-1\" rises above the serving counter, where the guests walk, "
                "and is drawn over them: give it an order below -60"},
           Case{"  - {sprite: bowl-1, at: [1800, 540], order: -61}\n", ""},
           Case{"  - {sprite: bowl-1, at: [1800, 580], order: -38}\n", ""},
       }) {
    dressing = c.item;
    const std::string failure = Failure(Fryer);
    // Needs its own branch because searching for an empty string succeeds in any text, so a bake
    // that failed would otherwise pass here.
    if (c.message.empty())
      EXPECT_EQ(failure, "") << c.item;
    else
      EXPECT_NE(failure.find(c.message), std::string::npos)
          << failure << "\nexpected: " << c.message;
  }
}

TEST_F(KitchenBake, TheOrderBubbleIsDrawnTallEnoughForThreeDishesWhateverItsPicturesHeight) {
  namespace Views = Simmerak::Gameplay::Views;
  // The bubble shrinks its frame from the three-dish height it counts: the cloud must be drawn
  // that tall, from the picture the layout names, or the third dish hangs over its edge.
  const float frame =
      Views::OrderPresentation::FrameMargin +
      Views::OrderPresentation::DishSpacing * float(Views::OrderPresentation::MaxShownDishes);
  // The heights replace the fixture's 100-pixel cloud one after another. The drawn height must
  // stay the same, so the scale has to fall as the picture grows: a picture of 260 pixels needs
  // half the scale of one of 130.
  for (const float pictureHeight : {100.0f, 130.0f, 260.0f}) {
    sprites["art/cloud"] = SpriteBox{{184, pictureHeight}, {0.5f, 0.5f}};
    const auto scene = Bake("  - {device: tray, art: tray, at: [150, 760]}\n");
    // Searches depth first through children, which the fixture's Find does not do, since the
    // bubble's parts may lie below the root objects. It is a std::function so that the lambda can
    // call itself by name.
    std::function<const nlohmann::json*(const nlohmann::json&, const std::string&)> find =
        [&](const nlohmann::json& objects, const std::string& name) -> const nlohmann::json* {
      for (const auto& object : objects) {
        if (object.value("name", "") == name) return &object;
        if (object.contains("children"))
          if (const auto* found = find(object["children"], name)) return found;
      }
      return nullptr;
    };
    // An ASSERT cannot be used in a lambda that returns a value, so a missing object is reported
    // by EXPECT and counted as scale 0, which avoids following a null pointer.
    auto scaleY = [&](const char* name) {
      const auto* object = find(scene["objects"], name);
      EXPECT_NE(object, nullptr) << name;
      return object ? object->at("components")["Engine.Transform"]["localScale"][1].get<float>()
                    : 0.0f;
    };
    // Scale times picture height gives pixels, and dividing by 540 gives scene units, the unit in
    // which the frame height is counted.
    const float drawn = scaleY("Cloud") * pictureHeight / 540;
    EXPECT_NEAR(drawn, frame, 1e-4) << "a cloud picture " << pictureHeight << " pixels tall";
    // The layout names the same picture for both clouds, so their scales have to match.
    EXPECT_NEAR(scaleY("SpecialCloud"), scaleY("Cloud"), 1e-6);
    // The patience bar runs along the cloud, and the like icon stays on its top.
    EXPECT_NEAR(scaleY("Bar"), scaleY("Cloud"), 1e-6);
    const auto* like = find(scene["objects"], "Like");
    ASSERT_NE(like, nullptr);
    // The icon's offset follows the bar's vertical scale, so it moves with the stretched bubble
    // instead of keeping a fixed height.
    EXPECT_NEAR(like->at("components")["Engine.Transform"]["localPosition"][1].get<float>(),
                0.1f * scaleY("Bar"), 1e-6);
  }
}

TEST_F(KitchenBake, ATrashBinDrawnSmallerShrinksAsAWholeAndItsSizeIsChecked) {
  trash = "trash: {art: bin, at: [140, 912], size: 0.85}\n";
  const auto scene = Bake("  - {device: tray, art: tray, at: [150, 760]}\n");
  const auto& bin = (*Find(scene["objects"], "TrashBin"))["components"]["Engine.Transform"];
  EXPECT_NEAR(bin["localScale"][0].get<float>(), 0.85f, 1e-6);
  // Layout y grows downwards from the top and scene y grows upwards from the middle, at 540. A bin
  // at 912 therefore lands at -372 / 540, about -0.689.
  EXPECT_NEAR(bin["localPosition"][1].get<float>(), (540.0f - 912) / 540, 1e-6);
  trash = "trash: {art: bin, at: [140, 912],\n        size: 1.5}\n";
  const std::string failure = Failure("  - {device: tray, art: tray, at: [150, 760]}\n");
  EXPECT_NE(failure.find("cafe.yaml:8: size must lie in (0, 1]"), std::string::npos) << failure;
}

/// One device of every family the fixture's records lack, each in the list its node names.
class EveryFamily : public KitchenBake {
 protected:
  // The base constructor has already made the folder and the first records, so these files add to
  // them. All of them lie in the same config folder, and the baker has to gather one restaurant's
  // records from several files.
  EveryFamily() {
    std::ofstream(folder / "config" / "x" / "x.cafe.More.json") << R"({
      "multiGenerators": [{"id": "x.cafe.blender+1", "capacity": 2, "time": 3,
                           "generatedDishes": [{"layers": []}, {"layers": []}]}],
      "refillGenerators": [{"id": "x.cafe.well+1", "time": 2}],
      "assemblerGenerators": [{"id": "x.cafe.steamer+1", "time": 4}],
      "delayedTransformers": [{"id": "x.cafe.oven+1", "time": 2}],
      "assemblySpots": [{"id": "x.cafe.board+1", "capacity": 2}],
      "containers": [{"id": "x.cafe.tray2+1", "capacity": 1}]})";
    // The list is called "transformers", like the one that holds the bowl, so its name cannot tell
    // the two kinds apart. The instance type does, and the sauce must get the refillable view
    // while the bowl gets the plain one.
    std::ofstream(folder / "config" / "x" / "x.cafe.Sauce.json") << R"({
      "core_InstanceType": "Simmerak.Data.ConfigNodes.TransformersRefillableConfigNode",
      "transformers": [{"id": "x.cafe.sauce+1", "maxFillCount": 2}]})";
    // The cooker sits in the same kind of list as the fryer; the fuelBased flag is what makes the
    // layout's fuel section necessary.
    std::ofstream(folder / "config" / "x" / "x.cafe.Grill.json") << R"({
      "temporalTransformers": [{"id": "x.cafe.grill+1", "capacity": 1, "time": 3,
                                "fuelBased": true}]})";
    for (const char* name :
         {"blender-1", "button",  "glow",  "well-1", "steamer-1", "oven-1", "board-1",
          "tray2-1",   "sauce-1", "fill0", "fill1",  "grill-1",   "coal",   "cold",
          "warm",      "hot",     "gauge", "steam",  "sign-1",    "sign-2"})
      sprites["art/" + std::string(name)] = SpriteBox{{100, 100}, {0.5f, 0.5f}};
  }
  // Returns a reference into the scene, which must outlive it. A missing view throws, which ends
  // the test with the view's name, since an ASSERT cannot be used in a function that returns a
  // value.
  static const nlohmann::json& View(const nlohmann::json& scene, const std::string& name) {
    const auto* object = Find((*Find(scene["objects"], "Kitchen"))["children"], name);
    if (!object) throw std::runtime_error("no view " + name);
    return *object;
  }
  // Picks the component whose type ends in "Presentation" and drops the namespace before the last
  // dot: "Simmerak.Gameplay.Views.ContainerPresentation" becomes "ContainerPresentation". Gives an
  // empty string when there is no such component.
  static std::string ClassOf(const nlohmann::json& view) {
    for (const auto& [type, fields] : view["components"].items())
      if (type.ends_with("Presentation")) return type.substr(type.rfind('.') + 1);
    return "";
  }
};

// Includes the fuel-based grill, so it bakes only together with the Fuel section. The first
// blender button has a busy look and the second has none, and the board turns travel off, which
// selects a different view class.
const char* const Families =
    "  - device: blender\n    art: blender\n    at: [900, 700]\n"
    "    variants: [{art: button, at: [-80, 120], busy: glow}, {art: button, at: [80, 120]}]\n"
    "    levels: {1: {spots: [[0, 0], [50, 0]], ring: 0.5}}\n"
    "  - {device: well, art: well, at: [100, 100], levels: {1: {ringAt: [0, -50]}}}\n"
    "  - {device: steamer, art: steamer, at: [200, 100], levels: {1: {spots: [[0, 0]]}}}\n"
    "  - {device: oven, art: oven, at: [300, 100]}\n"
    "  - {device: board, art: board, at: [400, 100], travel: false,\n"
    "     levels: {1: {spots: [[0, 0], [60, 0]]}}}\n"
    "  - {device: tray2, art: tray2, at: [500, 100], levels: {1: {spots: [[0, 0]]}}}\n"
    "  - {device: sauce, art: sauce, at: [600, 100], fills: [fill0, fill1], fillsAll: true}\n"
    "  - device: grill\n    art: grill\n    at: [700, 100]\n"
    "    effects: {cooking: steam, at: [0, -30]}\n"
    "    levels: {1: {spots: [[0, 0]]}}\n";
// Passed as the extra text. It is an error in a layout without a fuel-based cooker, so it cannot
// simply be added to every bake.
const char* const Fuel =
    "fuel:\n  button: {art: coal, at: [250, 900]}\n"
    "  gauge: {back: gauge, fill: gauge, frame: gauge, at: [0, 150]}\n"
    "  looks: [cold, warm, hot]\n  sounds: {supplied: FuelAdded}\n";

TEST_F(EveryFamily, EachRecordKindGetsItsViewWithItsSpotsRingsButtonsAndLooks) {
  const auto scene = Bake(Families, "dough: dough", Fuel);
  struct Case {
    const char* view;
    const char* viewClass;
    std::size_t spots, rings;
  };
  // Spots and rings vary separately: the well has a ring but no spots, the board two spots but no
  // rings. The oven is checked apart from the table because its view holds one timer reference
  // instead of a list.
  for (const Case& c : {Case{"blender+1", "MultiGeneratorPresentation", 2, 2},
                        Case{"well+1", "RefillGeneratorPresentation", 0, 1},
                        Case{"steamer+1", "AssemblerGeneratorPresentation", 1, 1},
                        Case{"board+1", "NoTravelAssemblySpotPresentation", 2, 0},
                        Case{"tray2+1", "ContainerPresentation", 1, 0},
                        Case{"sauce+1", "TransformerRefillablePresentation", 0, 0},
                        Case{"grill+1", "TemporalTransformerPresentation", 1, 1}}) {
    const auto& view = View(scene, c.view);
    ASSERT_EQ(ClassOf(view), c.viewClass) << c.view;
    const auto& fields = view["components"]["Simmerak.Gameplay.Views." + ClassOf(view)];
    // A list that is absent counts as empty, so a view class without such a field passes with 0.
    EXPECT_EQ(fields.value("dishSpots", nlohmann::json::array()).size(), c.spots) << c.view;
    EXPECT_EQ(fields.value("timerPresentations", nlohmann::json::array()).size(), c.rings)
        << c.view;
  }
  const auto& oven = View(scene, "oven+1")["components"];
  EXPECT_EQ(
      oven["Simmerak.Gameplay.Views.DelayedTransformerPresentation"]["timerPresentation"]["ref"],
      "./Ring");
  const auto& blender =
      View(scene, "blender+1")["components"]["Simmerak.Gameplay.Views.MultiGeneratorPresentation"];
  // References starting with "./" are paths below the object that holds them. The blender's rings
  // sit under their buttons, hence "./Variant0/Ring", where the oven's ring is a direct child.
  EXPECT_EQ(blender["variantSpots"][1]["ref"], "./Variant1");
  EXPECT_EQ(blender["timerPresentations"][0]["ref"], "./Variant0/Ring");
  // The busy look is a child of its own button, which holds the reference.
  const auto* variant = Find(View(scene, "blender+1")["children"], "Variant0");
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ((*variant)["components"]["Simmerak.Gameplay.Views.MultiGeneratorVariantSpot"]
                      ["spotVisuals"]["ref"],
            "./Busy");
  ASSERT_NE(Find((*variant)["children"], "Busy"), nullptr);
  const auto& sauce = View(
      scene, "sauce+1")["components"]["Simmerak.Gameplay.Views.TransformerRefillablePresentation"];
  EXPECT_TRUE(sauce["fillDependedVisualsAllFulfilled"].get<bool>());
  EXPECT_EQ(sauce["fillDependedVisuals"].size(), 2u);
  const auto& grill = View(
      scene, "grill+1")["components"]["Simmerak.Gameplay.Views.TemporalTransformerPresentation"];
  // One object for each of the three looks in the fuel section: cold, warm and hot.
  EXPECT_EQ(grill["fuelLevelsObjects"].size(), 3u);
  EXPECT_EQ(grill["fuelTimerPresentation"]["ref"], "./FuelGauge");
  EXPECT_EQ(grill["cookingEffectPrototype"]["ref"], "./CookingEffect");
  const auto* button = Find(scene["objects"], "FuelPresentation");
  ASSERT_NE(button, nullptr) << "the tutorials point at the fuel button by this name";
  const auto& feeds = (*button)["components"]["Simmerak.Gameplay.Views.FuelPresentation"];
  // The fuel button is a root object outside the kitchen, so it names the cooker by its path from
  // the scene root. The grill is the one device here that runs on fuel, so the list has a single
  // entry.
  EXPECT_EQ(feeds["fueledObjects"], nlohmann::json::parse(R"([{"ref": "Kitchen/grill+1"}])"));
  EXPECT_EQ(feeds["audioFuelSupplied"], "FuelAdded");
  EXPECT_TRUE((*button)["components"].contains("Engine.BoxCollider2D"));
}

// "sign" has no sprite of its own; the level is appended, giving sign-1 and sign-2. The food's
// levels list names its pictures in full instead.
TEST_F(EveryFamily, LooksByLevelAndLevelledFoodBecomeTheirOwnObjects) {
  dressing =
      "  - {sprite: sign, at: [10, 10], byLevel: fryer}\n"
      "  - {sprite: sign, at: [20, 20], ingredient: dough}\n";
  const auto scene = Bake(Families, "dough: {levels: [sign-1, sign-2]}", Fuel);
  const auto* looks = Find(scene["objects"], "LevelLooks");
  ASSERT_NE(looks, nullptr);
  const auto& children = (*looks)["children"];
  ASSERT_EQ(children.size(), 3u) << "one selector, and the ingredient's two levels";
  // Families lays out no fryer, so the selector's two levels cannot come from the devices section.
  // Its id leaves out the level, because the one object stands for all levels.
  const auto& selector =
      children[0]["components"]["Simmerak.Gameplay.Views.GeneratorDependentVisualSelector"];
  EXPECT_EQ(selector["componentData"]["id"], "x.cafe.fryer");
  EXPECT_EQ(selector["spriteLevels"].size(), 2u) << "the fryer has two levels";
  // Index 0 is the selector and the ingredient's levels follow in order, so index 2 is the second
  // level. The config lists plain "x.cafe.dough"; the "+2" comes from the layout's two levels.
  EXPECT_EQ(
      children[2]["components"]["Simmerak.Gameplay.Views.IngredientPresentation"]["ingredientId"],
      "x.cafe.dough+2");
  // The levelled food must also reach the pooled dish, where each level is a child under its short
  // name, without the restaurant's prefix.
  const auto& dish = (*Find((*Find(scene["objects"], "DishPool"))["children"], "Dish"))["children"];
  EXPECT_NE(Find(dish, "dough+2"), nullptr);
}

// The fuel section is checked both ways: a fuel-based cooker without it fails at the device's
// line, and the section without such a cooker fails too. The blender's record lists two generated
// dishes, so a layout with one button is refused even though its two spots are right.
TEST_F(EveryFamily, ALayoutThatDisagreesWithAFamilysRecordFailsWithItsLine) {
  struct Case {
    std::string devices, extra, message;
  };
  const std::string noFuel =
      "  - {device: grill, art: grill, at: [0, 0], levels: {1: {spots: [[0, 0]]}}}\n";
  for (const Case& c : {
           Case{"  - {device: blender, art: blender, at: [0, 0], variants: [{art: button, at: [0, "
                "0]}],\n     levels: {1: {spots: [[0, 0], [1, 1]]}}}\n",
                "", "cafe.yaml:6: x.cafe.blender+1 makes 2 variants, but its layout has 1 buttons"},
           Case{noFuel, "", "cafe.yaml:6: a fuel-based cooker needs the layout's \"fuel\" section"},
           Case{"  - {device: tray, art: tray, at: [0, 0]}\n", Fuel,
                "no cooker of this restaurant runs on fuel"},
           Case{"  - {device: sauce, art: sauce, at: [0, 0], fills: [fill0, nothing]}\n", "",
                "cafe.yaml:6: no sprite \"art/nothing\""},
       }) {
    const std::string failure = Failure(c.devices, "dough: dough", c.extra);
    EXPECT_NE(failure.find(c.message), std::string::npos) << failure << "\nexpected: " << c.message;
  }
}

}  // namespace
}  // namespace Bake
