/*
 * Turns one kitchen's YAML layout into the JSON text of a scene. `BuildKitchenScene` loads the
 * layout, gathers the restaurant, ingredient and device records from the configuration tree, and
 * hands both, with the sprite boxes, to a `KitchenBuilder`. The builder walks the layout section
 * by section and checks sprites, devices and ingredients against that data before it writes them.
 * Its order matters: devices come before the fuel button, which lists the cookers they registered,
 * and timer rings are put in as placeholders and replaced once all objects exist. Mistakes in the
 * layout surface as `SceneSourceError`, mostly with the layout's name and line.
 */
#include "bake/KitchenBaker.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bake/SceneBaker.h"
#include "game/gameplay/devices/DeviceKinds.h"
#include "game/gameplay/views/OrderPresentation.h"

namespace Bake {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
namespace Restaurants = Simmerak::Gameplay::Restaurants;
namespace Views = Simmerak::Gameplay::Views;
using Kind = Restaurants::DeviceKind;

namespace {

// Together with `ScreenCentre` this maps a screen 1080 reference pixels high to y from 1 at the
// top to -1 at the bottom. Reference point (960, 0) becomes (0, 1), for example, and (420, 540)
// becomes (-1, 0).
constexpr float PixelsPerUnit = 540;
constexpr glm::vec2 ScreenCentre{960, 540};
/// Draw order, back to front: the room, the customers, the counters and their dressing, the
/// devices and the timer rings round their spots, then the food (the dish pool's own order 0).
constexpr int BackdropOrder = -100, CustomerOrder = -60, BubbleOrder = -5, DeviceOrder = -10;
// Shared by the timer rings and the fuel gauge. It has to stay above `OverlayOrder` (-9), or busy
// and fuel looks would cover the timers, and below 0, where the food is drawn.
constexpr int RingCanvasOrder = -5;
/// Looks drawn over a device (variant buttons, busy and fuel looks) and effects over its food.
constexpr int OverlayOrder = -9, EffectOrder = 2;
/// The serving counter's top edge, in reference pixels down the screen: the guests stand on it,
/// their legs behind the counter, and walk in along it from either edge of the screen. A sprite
/// may reach above it by `CounterSlack` (the counter's own outline) and still be drawn over them.
constexpr float CounterTop = 526, CounterSlack = 4;
/// How far a spot lies in front of a body that takes taps too, so the spot is hit first.
constexpr float SpotInFront = -0.01f;
/// A spot's tap area, in reference pixels at spot scale 1: a doughnut with some room round it.
constexpr glm::vec2 SpotTapSize{170, 140};
/// Where the order bubble floats beside a customer's head, and how wide its cloud is drawn. It
/// stays between its customer's head and the next one's, which stands 350 reference pixels along
/// with its head within 90 of its centre. Its height is the bubble's own frame for three dishes.
constexpr glm::vec2 BubbleOffset{0.30f, 0.47f};
// A factor on the cloud sprite's own width, not a width in units; the height factor is worked out
// in `OrderPool`.
constexpr float BubbleCloudWidth = 1.05f;
/// The patience bar's scale along y against the cloud's, and the like icon's height above the
/// cloud's centre per unit of the bar's scale: it stands on the bar's top.
constexpr float BubbleBarShare = 1, BubbleLikeAt = 0.1f;
/// The patience bar and the dishes inside the cloud, from its centre.
constexpr glm::vec2 BubbleBarAt{0.12f, -0.01f}, BubbleDishesAt{-0.02f, 0.025f};

// One level of a device. `kind` is matched with `KindOf` in `DeviceView`; `data` is the whole
// record, kept as read because each kind of device looks at different members of it, such as
// `time`, `capacity` or `generatedDishes`.
struct DeviceRecord {
  std::string kind;  // the configuration list it came from
  Json data;
};

// What the configuration tree says about all restaurants, filled once by `ReadRecords` and only
// read afterwards. Keys of `devices` look like "cafe.grill+2": restaurant, device, level. Levels
// are found by counting up from 1 until a key is missing, so they must be numbered without gaps:
// with +1, +2 and +4, level 4 gets no view.
struct Records {
  std::map<std::string, std::string> sceneNames;                // restaurant id -> scene
  std::map<std::string, DeviceRecord> devices;                  // full id with level -> record
  std::map<std::string, std::vector<std::string>> ingredients;  // restaurant -> ids
};

/// The record kind of each device list, by the configuration node that holds it (or, in a file
/// that names no node, by the list's member name).
/// The kind of device a restaurant's configuration node lists.
const std::map<std::string, std::string>& KindsByNode() {
  // Built on the first call and kept for the rest of the run. `emplace` leaves an existing entry
  // alone, so if two kinds share a node type, the first one in `DeviceKinds()` wins.
  static const std::map<std::string, std::string> kinds = [] {
    std::map<std::string, std::string> byNode;
    for (const Kind& kind : Restaurants::DeviceKinds())
      byNode.emplace(kind.nodeType, kind.bakeKind);
    return byNode;
  }();
  return kinds;
}

/// The kind of each device list that a node may hold.
const Kind* KindOf(const std::string& bakeKind) {
  // The result points at an element of `DeviceKinds()`, so it can be used only while that
  // container lives. An unknown kind gives null, which `DeviceView` reports as a layout error.
  for (const Kind& kind : Restaurants::DeviceKinds())
    if (kind.bakeKind == bakeKind) return &kind;
  return nullptr;
}

// Decides which array members of a configuration node `ReadRecords` takes for device lists; arrays
// under other names are passed over.
bool IsDeviceList(const std::string& field) {
  for (const Kind& kind : Restaurants::DeviceKinds())
    if (kind.listField == field) return true;
  return false;
}

constexpr const char* ViewPrefix = "Simmerak.Gameplay.Views.";

// Reads every `.json` file at any depth below `config`, whatever its name. An id that occurs twice
// keeps the record read last, and directory order is unspecified, so device ids must be unique
// across the tree. A `config` path that does not exist throws a filesystem error from the
// iterator.
Records ReadRecords(const fs::path& config) {
  Records records;
  for (const auto& entry : fs::recursive_directory_iterator(config)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream stream(entry.path());
    // With exceptions off, malformed text gives a discarded value. That is not an object, so the
    // next line skips the file and the bake goes on without its records.
    const Json node = Json::parse(stream, nullptr, false);
    if (!node.is_object()) continue;
    if (node.contains("restaurantsData"))
      for (const Json& restaurant : node["restaurantsData"])
        records.sceneNames[restaurant.value("id", "")] = restaurant.value("sceneName", "");
    if (node.contains("ingredientsData"))
      for (const Json& ingredient : node["ingredientsData"])
        records.ingredients[node.value("restaurantId", "")].push_back(ingredient.value("id", ""));
    const auto listed = KindsByNode().find(node.value("core_InstanceType", ""));
    for (const auto& [key, value] : node.items()) {
      if (!value.is_array() || !IsDeviceList(key)) continue;
      // A known node type decides the kind for all device lists in the node. Otherwise the list's
      // own member name serves as the kind, which `KindOf` finds only if some kind uses that name
      // as its `bakeKind`.
      const std::string kind = listed != KindsByNode().end() ? listed->second : key;
      // An entry counts as a device level only if it has a string id with a '+', the sign that
      // sets off the level. Other entries are dropped without a message.
      for (const Json& device : value)
        if (device.is_object() && device.contains("id") && device["id"].is_string() &&
            device["id"].get<std::string>().find('+') != std::string::npos)
          records.devices[device["id"].get<std::string>()] = {kind, device};
    }
  }
  return records;
}

// Reads values from the layout and reports what is wrong with them. `display` is the file name
// shown in messages, which may differ from the path the file was opened by.
struct Layout {
  std::string display;
  [[noreturn]] void Fail(const YAML::Node& node, const std::string& why) const {
    // yaml-cpp counts lines from 0 and editors from 1, hence the added one.
    throw SceneSourceError(fmt::format("{}:{}: {}", display, node.Mark().line + 1, why));
  }
  // A missing value has no position in the file, so the caller passes `where`, usually the
  // enclosing node, and the message points there. Only presence is tested: a value of the wrong
  // type is found later, by the conversion that reads it.
  YAML::Node Need(const YAML::Node& node, const char* key, const YAML::Node& where) const {
    if (!node[key]) Fail(where, fmt::format("\"{}\" is missing", key));
    return node[key];
  }
  glm::vec2 Point(const YAML::Node& node) const {
    if (!node.IsSequence() || node.size() != 2) Fail(node, "a point is [x, y]");
    return {node[0].as<float>(), node[1].as<float>()};
  }
};

/// Screen pixels (y down) to kitchen units (y up) about the screen's centre.
glm::vec2 World(glm::vec2 pixels) {
  // The subtraction for y is turned round to flip the axis: (960, 270), which is above the centre,
  // becomes (0, 0.5). Use this for places on the screen and `Offset` for distances from a parent,
  // which must not have the centre subtracted.
  return {(pixels.x - ScreenCentre.x) / PixelsPerUnit, (ScreenCentre.y - pixels.y) / PixelsPerUnit};
}
/// An offset in pixels (y down) to units (y up).
glm::vec2 Offset(glm::vec2 pixels) { return {pixels.x / PixelsPerUnit, -pixels.y / PixelsPerUnit}; }

Json Vec(glm::vec2 v, float z = 0) { return Json::array({v.x, v.y, z}); }
Json Vec2(glm::vec2 v) { return Json::array({v.x, v.y}); }
// A link to another object of the scene. Paths that start with "./" begin at the object holding
// the component, the others at a top-level object, so renaming an object means changing the paths
// that spell its name.
Json Ref(const std::string& path) { return Json{{"ref", path}}; }

// An object at the origin gets no `Engine.Transform` at all. Code that sets a scale later relies
// on `operator[]` to create the transform when it is missing, and keeps the position when it is
// there.
Json Object(const std::string& name, glm::vec2 position = {0, 0}, float z = 0) {
  Json object{{"name", name}, {"components", Json::object()}};
  if (position != glm::vec2(0, 0) || z != 0)
    object["components"]["Engine.Transform"] = {{"localPosition", Vec(position, z)}};
  return object;
}

// `operator[]` creates a missing "children" as null and `push_back` turns null into an array, so
// this also works on a parent that has no children yet.
void Add(Json& parent, Json child) { parent["children"].push_back(std::move(child)); }

/// A sprite's box around its pivot, in units at scale 1: centre offset and size.
void TapBox(const SpriteBox& box, glm::vec2& centre, glm::vec2& size) {
  // The pivot is a share of the sprite measured from its top left corner, with y down, while the
  // centre offset has y up. A sprite of 108 by 216 pixels with pivot (0.5, 1), at its bottom edge,
  // gives size (0.2, 0.4) and centre (0, 0.2): the box rises above the pivot.
  size = box.size / PixelsPerUnit;
  centre = {(0.5f - box.pivot.x) * size.x, (box.pivot.y - 0.5f) * size.y};
}

// Holds the state of a single bake. The layout, records and sprite boxes are kept by reference and
// must outlive the builder. `fueledViews` grows during `Build` and is never cleared, so use a new
// builder for each layout.
class KitchenBuilder {
 public:
  KitchenBuilder(const Layout& layout, const Records& records,
                 const std::map<std::string, SpriteBox>& sprites)
      : layout(layout), records(records), sprites(sprites) {}

  // Turns a short name from the layout into the full sprite id and proves that the sprite exists.
  // With `art` "kitchens/cafe", "till" becomes "kitchens/cafe/till". Going through here gives a
  // missing sprite a message with a line.
  std::string Sprite(const YAML::Node& where, const std::string& name) const {
    const std::string id = art + "/" + name;
    if (!sprites.count(id)) layout.Fail(where, fmt::format("no sprite \"{}\"", id));
    return id;
  }
  // Expects an id already proved to exist, by `Sprite` or a lookup; for an unknown one `at` throws
  // `std::out_of_range`, which carries no place in the layout.
  const SpriteBox& Box(const std::string& id) const { return sprites.at(id); }

  // Fills the builder's members from the layout as it goes, so the order of the steps is part of
  // how it works. `restaurant` and `art` must be set first, since they are the prefixes of the
  // record and sprite ids looked up below. The caller may read `sceneName` once this returns.
  Json Build(const YAML::Node& root) {
    restaurant = layout.Need(root, "restaurant", root).as<std::string>();
    art = layout.Need(root, "art", root).as<std::string>();
    auto scene = records.sceneNames.find(restaurant);
    if (scene == records.sceneNames.end() || scene->second.empty())
      layout.Fail(root["restaurant"], fmt::format("no restaurant record \"{}\"", restaurant));
    sceneName = scene->second;

    Json objects = Json::array();
    objects.push_back(
        Json{{"name", "KitchenCamera"},
             {"components",
              {{"Engine.Camera",
                {{"orthographicSize", 1}, {"isMain", true}, {"cullingMask", 2147483647}}},
               {"Simmerak.Gameplay.Views.KitchenCameraFit", Json::object()}}}});
    // Dressing that changes with the player's level is gathered under this one parent.
    // `LevelSelected` writes the name "LevelLooks" into its paths, so the two must agree. The
    // parent is left out when the layout has no such dressing.
    Json looks = Object("LevelLooks");
    looks["components"]["Simmerak.Gameplay.Views.ChildrenInitializer"] = {{"searchDepth", 1}};
    looks["children"] = Json::array();
    for (const YAML::Node& item : root["dressing"]) {
      if (item["byLevel"])
        Add(looks, LevelSelected(item));
      else if (item["ingredient"])
        for (Json& look : IngredientLooks(item)) Add(looks, std::move(look));
      else
        objects.push_back(Dressing(item));
    }
    if (!looks["children"].empty()) objects.push_back(std::move(looks));
    hasFuel = bool(root["fuel"]);
    // `reset` makes the member refer to the section itself, without copying it.
    if (hasFuel) fuel.reset(root["fuel"]);
    objects.push_back(Devices(layout.Need(root, "devices", root)));
    // Must follow `Devices`: that call fills `fueledViews` through `FuelParts`, and the button
    // both links to those views and fails if there are none.
    if (hasFuel) objects.push_back(FuelButton());
    objects.push_back(DishPool(layout.Need(root, "food", root)));
    objects.push_back(OrderPool(layout.Need(root, "bubble", root)));
    objects.push_back(Customers());
    objects.push_back(Trash(layout.Need(root, "trash", root)));
    rings = root["rings"];
    // Placeholders can sit at different depths, under a device, a spot or a variant button, so
    // each object's tree is searched once it is complete.
    for (Json& object : objects) ResolveRings(object);
    return Json{{"objects", objects}};
  }

  std::string sceneName;

 private:
  Json Dressing(const YAML::Node& item) {
    const std::string sprite = Sprite(item, layout.Need(item, "sprite", item).as<std::string>());
    const glm::vec2 at = layout.Point(layout.Need(item, "at", item));
    ClearOfTheGuests(item, sprite, at);
    Json object = Object(item["sprite"].as<std::string>(), World(at));
    object["components"]["Engine.SpriteRenderer"] = {{"sprite", sprite},
                                                     {"sortingOrder", SpriteOrder(item)}};
    return object;
  }

  /// Dressing that rises above the counter stands where the guests walk in: drawn over them, it
  /// would hide a guest walking past it (a till or a cake stand on the counter's ends).
  void ClearOfTheGuests(const YAML::Node& item, const std::string& sprite, glm::vec2 at) const {
    const SpriteBox& box = Box(sprite);
    // The sprite's top edge in screen pixels, y down. A sprite 200 high with its pivot in the
    // middle, placed at y 600, has its top at 500. That is less than 526 - 4 = 522, so it fails at
    // order -10 but passes at the default -100. An order equal to `CustomerOrder` is refused as
    // well.
    const float top = at.y - box.pivot.y * box.size.y;
    if (SpriteOrder(item) >= CustomerOrder && top < CounterTop - CounterSlack)
      layout.Fail(item, fmt::format("\"{}\" rises above the serving counter, where the guests "
                                    "walk, and is drawn over them: give it an order below {}",
                                    item["sprite"].as<std::string>(), CustomerOrder));
  }

  // The default puts dressing at the very back, where `ClearOfTheGuests` lets it be of any height.
  // Only an explicit order can bring it in front of the customers.
  int SpriteOrder(const YAML::Node& item) const {
    return item["order"] ? item["order"].as<int>() : BackdropOrder;
  }

  /// Dressing that wears sprite N for the player's level N of an item of the restaurant.
  Json LevelSelected(const YAML::Node& item) {
    const std::string base = layout.Need(item, "sprite", item).as<std::string>();
    const std::string itemId = restaurant + "." + item["byLevel"].as<std::string>();
    // Levels are counted from the device records first. Only if the item has none there, as with
    // one that is not a device, are the numbered sprites counted instead. When the records decide,
    // each level needs its sprite: three records and only "-1" and "-2" in the art fail in the
    // loop below.
    int levels = 0;
    while (records.devices.count(itemId + "+" + std::to_string(levels + 1))) ++levels;
    if (levels == 0)
      while (sprites.count(art + "/" + base + "-" + std::to_string(levels + 1))) ++levels;
    if (levels == 0) layout.Fail(item["byLevel"], fmt::format("no levels of \"{}\"", itemId));
    // The item is part of the name so that one sprite series used for two different items gives
    // two distinct paths.
    const std::string name = base + "-" + item["byLevel"].as<std::string>();
    const glm::vec2 at = layout.Point(layout.Need(item, "at", item));
    Json object = Object(name, World(at));
    Json spriteLevels = Json::array();
    for (int level = 1; level <= levels; ++level) {
      spriteLevels.push_back(Sprite(item, base + "-" + std::to_string(level)));
      ClearOfTheGuests(item, spriteLevels.back().get<std::string>(), at);
    }
    object["components"]["Engine.SpriteRenderer"] = {{"sprite", spriteLevels[0]},
                                                     {"sortingOrder", SpriteOrder(item)}};
    object["components"]["Simmerak.Gameplay.Views.GeneratorDependentVisualSelector"] = {
        {"componentData", {{"id", itemId}, {"level", 0}}},
        {"visualForChange", Ref("LevelLooks/" + name)},
        {"spriteLevels", spriteLevels}};
    return object;
  }

  /// Dressing drawn once per level of an ingredient, each shown only at the player's level.
  std::vector<Json> IngredientLooks(const YAML::Node& item) {
    const std::string base = layout.Need(item, "sprite", item).as<std::string>();
    const std::string ingredient = restaurant + "." + item["ingredient"].as<std::string>();
    // One branch is an lvalue and the other a temporary, so the result is a copy of the list, and
    // the reference keeps it alive to the end of the function. An unknown restaurant gives an
    // empty list and thus the "no ingredient" error below.
    const auto& known = records.ingredients.count(restaurant) ? records.ingredients.at(restaurant)
                                                              : std::vector<std::string>{};
    if (std::find(known.begin(), known.end(), ingredient) == known.end())
      layout.Fail(item["ingredient"], fmt::format("no ingredient \"{}\"", ingredient));
    // Called only for its check. Without it, a misspelt sprite name would end the loop below at
    // once and leave the dressing out with no message.
    Sprite(item, base + "-1");
    std::vector<Json> looks;
    const glm::vec2 at = layout.Point(layout.Need(item, "at", item));
    // Here the art sets the number of levels: the loop stops at the first missing number, so
    // sprites "-1", "-2" and "-4" give two looks. Each look starts hidden and carries its own
    // ingredient level, such as "cafe.coffee+2".
    for (int level = 1; sprites.count(art + "/" + base + "-" + std::to_string(level)); ++level) {
      ClearOfTheGuests(item, art + "/" + base + "-" + std::to_string(level), at);
      Json object = Object(base + "-" + std::to_string(level), World(at));
      object["active"] = false;
      object["components"]["Engine.SpriteRenderer"] = {
          {"sprite", art + "/" + base + "-" + std::to_string(level)},
          {"sortingOrder", SpriteOrder(item)}};
      object["components"]["Simmerak.Gameplay.Views.IngredientPresentation"] = {
          {"ingredientId", ingredient + "+" + std::to_string(level)}};
      looks.push_back(std::move(object));
    }
    return looks;
  }

  // Makes a separate view for each level of a device, all at the same place, side by side under
  // "Kitchen". A view is named by its id without the restaurant, so "cafe.grill+2" lies at
  // "Kitchen/grill+2", the path that `FuelParts` records.
  Json Devices(const YAML::Node& devices) {
    Json root = Object("Kitchen");
    root["components"]["Simmerak.Gameplay.Views.ChildrenInitializer"] = {{"searchDepth", 1}};
    root["children"] = Json::array();
    for (const YAML::Node& device : devices) {
      const std::string name = layout.Need(device, "device", device).as<std::string>();
      const std::string id = restaurant + "." + name;
      bool any = false;
      for (int level = 1;; ++level) {
        auto record = records.devices.find(id + "+" + std::to_string(level));
        if (record == records.devices.end()) break;
        any = true;
        Add(root, DeviceView(device, record->first, level, record->second));
      }
      if (!any) layout.Fail(device["device"], fmt::format("no device record \"{}+1\"", id));
      // Catches layout entries for levels that have no record, which the loop above would pass
      // over unnoticed.
      if (device["levels"])
        for (const auto& entry : device["levels"]) {
          const int level = entry.first.as<int>();
          if (!records.devices.count(id + "+" + std::to_string(level)))
            layout.Fail(entry.first, fmt::format("{} has no level {}", id, level));
        }
    }
    return root;
  }

  /// A sprite of the kitchen's art drawn at an offset from its parent, over the device.
  Json Overlay(const std::string& name, const YAML::Node& where, const std::string& sprite,
               glm::vec2 at, bool active) const {
    // `at` is in reference pixels with y down, like the layout, and `active` is only the state the
    // object starts in.
    Json object = Object(name, Offset(at));
    object["active"] = active;
    object["components"]["Engine.SpriteRenderer"] = {{"sprite", Sprite(where, sprite)},
                                                     {"sortingOrder", OverlayOrder}};
    return object;
  }
  glm::vec2 OptionalPoint(const YAML::Node& node, glm::vec2 otherwise = {0, 0}) const {
    return node ? layout.Point(node) : otherwise;
  }

  // Builds a view from three sources: the record says how many dishes, how long and whether a tap
  // is needed, the kind's look says which parts such a device has, and the layout says where they
  // go. The component's members collect in `fields` while children are added to `view`, and the
  // two are joined at the end, because helpers may still change the class name on the way.
  Json DeviceView(const YAML::Node& device, const std::string& id, int level,
                  const DeviceRecord& record) {
    const Kind* deviceKind = KindOf(record.kind);
    if (!deviceKind)
      layout.Fail(device, fmt::format("{} is a {} record, which the kitchen bake has no view for",
                                      id, record.kind));
    const Restaurants::DeviceLook& look = deviceKind->look;
    using Rings = Restaurants::DeviceLook::Rings;
    using Dressing = Restaurants::DeviceLook::Dressing;
    std::string className(deviceKind->viewClass);
    const std::string artName = layout.Need(device, "art", device).as<std::string>();
    const std::string sprite = Sprite(device["art"], artName + "-" + std::to_string(level));
    Json view = Object(id.substr(restaurant.size() + 1), World(layout.Point(device["at"])));
    view["children"] = Json::array();
    // A device drawn smaller than its art shrinks with everything on it, tap box included.
    Shrink(device, view);
    // Ordered objects keep their members in a vector: no reference into `view` outlives a change.
    view["components"]["Engine.SpriteRenderer"] = {{"sprite", sprite},
                                                   {"sortingOrder", DeviceOrder}};
    Json fields{{"dishProcessorId", id}};
    const YAML::Node sounds = device["sounds"];
    auto sound = [&](const char* key, const char* field) {
      if (sounds && sounds[key]) fields[field] = sounds[key].as<std::string>();
    };
    sound("action", "audioActionPerformed");

    const int time = record.data.value("time", 0);
    const bool holder = deviceKind->holdsDishes;
    // A look with a fixed number of spots overrules the record's capacity. The result sets the
    // number of rings here and the number of spots the layout must give below.
    const int capacity = look.spots > 0 ? look.spots : record.data.value("capacity", 0);
    int spotRings = 0;      // rings on spots 0, 1, ...
    bool bodyRing = false;  // one ring over the device itself
    switch (look.rings) {
      case Rings::Production: {
        const bool parallel = record.data.value("generationType", "") == "Parallel";
        // No time means no ring, a parallel generator times each dish, and any other kind of
        // generation has a single timer. With capacity 3 and a time set, "Parallel" gives rings on
        // spots 0 to 2, otherwise only spot 0 has one. With capacity 0 there is no spot to carry a
        // ring, so it moves to the body.
        const int rings = time == 0 ? 0 : parallel ? capacity : 1;
        if (capacity > 0) spotRings = rings;
        bodyRing = capacity == 0 && rings > 0;
        break;
      }
      case Rings::PerSpot:
        spotRings = capacity;
        break;
      case Rings::OneOnSpotWhenTimed:
        spotRings = time != 0 ? 1 : 0;
        break;
      case Rings::OneOnBodyWhenTimed:
        bodyRing = time != 0;
        break;
      case Rings::OneOnBody:
        bodyRing = true;
        break;
      case Rings::None:
        break;
    }
    // A view whose rings may sit over its body keeps an empty list when it has none.
    const bool ringsMayBeOnBody =
        look.rings == Rings::Production || look.rings == Rings::OneOnBodyWhenTimed;

    const YAML::Node spec =
        device["levels"] ? device["levels"][std::to_string(level)] : YAML::Node();
    const float scale = spec && spec["scale"] ? spec["scale"].as<float>() : 1;
    // A ring follows the scale of the spots unless the layout sets its own.
    const float ringScale = spec && spec["ring"] ? spec["ring"].as<float>() : scale;
    const float ringAbove = spec && spec["ringAbove"] ? spec["ringAbove"].as<float>() : 0;
    // A holding generator that needs a tap is tapped on its body, behind its spots.
    const bool tappedBody =
        look.tappedBodyOnInput && capacity > 0 && record.data.value("requireInput", false);
    // The body takes taps when no spot can: the device holds no dishes or has no spots. The
    // exception is a generator that needs a tap to start, which has both; its spots are then moved
    // forward by `SpotInFront` so that they are hit before the body.
    if (!holder || capacity == 0 || tappedBody) {
      glm::vec2 centre, size;
      TapBox(Box(sprite), centre, size);
      view["components"]["Engine.BoxCollider2D"] = {{"offset", Vec2(centre)}, {"size", Vec2(size)}};
    }
    if (bodyRing) {
      Add(view, RingPlaceholder(spec && spec["ring"] ? ringScale : 1,
                                Offset(OptionalPoint(spec ? spec["ringAt"] : YAML::Node()))));
      // The name of the field also tells its form: "timerPresentation" takes a single reference,
      // other names take a list, here with one entry.
      const std::string field(look.ringField);
      if (field == "timerPresentation")
        fields[field] = Ref("./Ring");
      else
        fields[field] = Json::array({Ref("./Ring")});
    } else if (ringsMayBeOnBody) {
      fields[std::string(look.ringField)] = Json::array();
    }
    if (!holder && !look.inProgressSound.empty()) {
      sound("finished", "audioProcessFinished");
      sound("inProgress", std::string(look.inProgressSound).c_str());
    }
    if (holder) {
      sound("finished", "audioProcessFinished");
      // The layout must give exactly one place per dish. A device of capacity 4 with three points
      // fails here, at bake time.
      const int spots = spec && spec["spots"] ? int(spec["spots"].size()) : 0;
      if (spots != capacity)
        layout.Fail(
            spec ? spec : device,
            fmt::format("{} holds {} dishes, but its layout has {} spots", id, capacity, spots));
      fields["dishSpots"] = Json::array();
      // A ring over the body may already have written this list, and it must not be wiped.
      if (!fields.contains("timerPresentations")) fields["timerPresentations"] = Json::array();
      for (int spot = 0; spot < spots; ++spot) {
        const std::string spotName = "Spot" + std::to_string(spot);
        Json object = Object(spotName, Offset(layout.Point(spec["spots"][spot])),
                             tappedBody ? SpotInFront : 0);
        // The scale applies to the spot's tap box and its ring too. The box stays at its size for
        // scale 1, 170 by 140 pixels, and a spot of scale 0.5 takes taps on half of that each way.
        object["components"]["Engine.Transform"]["localScale"] = Json::array({scale, scale, 1});
        object["components"]["Engine.BoxCollider2D"] = {
            {"size", Vec2(SpotTapSize / PixelsPerUnit)}};
        object["components"]["Simmerak.Gameplay.Views.DishSpot"] = Json::object();
        fields["dishSpots"].push_back(Ref("./" + spotName));
        if (spot < spotRings) {
          // The ring is a child of the scaled spot, so its size and height are divided by the
          // spot's scale to come out as the layout gives them. With scale 0.5, ring 0.8 and
          // ringAbove 54, the ring gets scale 1.6 and height 0.2 inside the spot, which is 0.8 and
          // 0.1 units on the device.
          Add(object, RingPlaceholder(ringScale / scale, {0, ringAbove / PixelsPerUnit / scale}));
          fields["timerPresentations"].push_back(Ref("./" + spotName + "/Ring"));
        }
        Add(view, std::move(object));
      }
    }
    // Written after the spots instead of beside "finished"; since the JSON keeps insertion order,
    // this only affects where the member stands in the output.
    if (holder && !look.inProgressSound.empty())
      sound("inProgress", std::string(look.inProgressSound).c_str());
    switch (look.dressing) {
      case Dressing::GeneratorLooks:
        GeneratorLooks(device, spec, capacity, scale, view, fields, className);
        break;
      case Dressing::Variants: {
        // The record's list of dishes sets how many buttons the layout has to provide.
        const int variants = record.data.contains("generatedDishes")
                                 ? int(record.data["generatedDishes"].size())
                                 : 0;
        Variants(device, id, variants, ringScale, view, fields);
        break;
      }
      case Dressing::Fills:
        Fills(device, view, fields);
        break;
      case Dressing::CookerParts:
        sound("burned", "audioDishBurned");
        Effects(device, view, fields);
        if (record.data.value("fuelBased", false)) FuelParts(device, view, fields);
        break;
      case Dressing::None:
        break;
    }
    if (!look.noTravelViewClass.empty() && device["travel"] && !device["travel"].as<bool>())
      className = look.noTravelViewClass;
    // The spot code above writes this list for every dish holder; a view without a ring field does
    // not take it.
    if (look.ringField.empty()) fields.erase("timerPresentations");
    if (view["children"].empty()) view.erase("children");
    // Added last, when the class name is settled: `GeneratorLooks` or a layout with `travel:
    // false` may have replaced the kind's usual view class.
    view["components"][ViewPrefix + className] = fields;
    return view;
  }

  /// The busy and idle looks of a generator, or the own places of its empty versions.
  void GeneratorLooks(const YAML::Node& device, const YAML::Node& spec, int capacity, float scale,
                      Json& view, Json& fields, std::string& className) {
    // Either feature swaps the view class for one with the matching fields. The class name can
    // hold only one of them, which is why a layout that asks for both is refused.
    const bool animated = device["working"] || device["idle"];
    const YAML::Node empty = spec ? spec["emptySpots"] : YAML::Node();
    if (animated && empty)
      layout.Fail(device, "a generator has either working and idle looks or empty spots");
    if (animated) {
      className = "AnimatedGeneratorPresentation";
      // Both looks start hidden. A layout may give just one of them; the field of the other is
      // then not written.
      for (auto [key, name, field] : {std::tuple{"working", "Working", "activeVisuals"},
                                      std::tuple{"idle", "Idle", "inactiveVisuals"}}) {
        const YAML::Node look = device[key];
        if (!look) continue;
        const std::string art = layout.Need(look, "sprite", look).as<std::string>();
        Add(view, Overlay(name, look, art, OptionalPoint(look["at"]), false));
        fields[field] = Ref(std::string("./") + name);
      }
    }
    if (empty) {
      className = "EmptySpotOffsetGeneratorPresentation";
      if (!empty.IsSequence() || int(empty.size()) != capacity)
        layout.Fail(empty, fmt::format("{} empty spots for {} spots", empty.size(), capacity));
      // Without a scale of their own, the empty places take that of the filled spots.
      const float emptyScale = spec["emptyScale"] ? spec["emptyScale"].as<float>() : scale;
      fields["emptySpots"] = Json::array();
      // These objects hold only a position and a scale and draw nothing themselves. One is made
      // per dish, in the layout's order.
      for (int i = 0; i < capacity; ++i) {
        const std::string name = "Empty" + std::to_string(i);
        Json place = Object(name, Offset(layout.Point(empty[i])));
        place["components"]["Engine.Transform"]["localScale"] =
            Json::array({emptyScale, emptyScale, 1});
        Add(view, std::move(place));
        fields["emptySpots"].push_back(Ref("./" + name));
      }
    }
  }

  /// One button per variant of a multi-generator, each with its ring.
  void Variants(const YAML::Node& device, const std::string& id, int variants, float ringScale,
                Json& view, Json& fields) {
    const YAML::Node buttons = layout.Need(device, "variants", device);
    if (!buttons.IsSequence() || int(buttons.size()) != variants)
      layout.Fail(buttons, fmt::format("{} makes {} variants, but its layout has {} buttons", id,
                                       variants, buttons.size()));
    fields["variantSpots"] = Json::array();
    // Starts the list afresh, dropping rings that the general code may have listed, so that entry
    // i here and entry i of `variantSpots` belong to the same button.
    fields["timerPresentations"] = Json::array();
    for (int i = 0; i < variants; ++i) {
      const YAML::Node button = buttons[i];
      const std::string name = "Variant" + std::to_string(i);
      const std::string art = Sprite(button, layout.Need(button, "art", button).as<std::string>());
      Json object = Object(name, Offset(layout.Point(layout.Need(button, "at", button))));
      object["components"]["Engine.SpriteRenderer"] = {{"sprite", art},
                                                       {"sortingOrder", OverlayOrder}};
      glm::vec2 centre, size;
      TapBox(Box(art), centre, size);
      object["components"]["Engine.BoxCollider2D"] = {{"offset", Vec2(centre)},
                                                      {"size", Vec2(size)}};
      // Made an object up front so that a button without a busy look still gets an empty
      // component, not a JSON null.
      Json spot = Json::object();
      object["children"] = Json::array();
      if (button["busy"]) {
        Add(object, Overlay("Busy", button, button["busy"].as<std::string>(), {0, 0}, false));
        spot["spotVisuals"] = Ref("./Busy");  // the button's own child
      }
      object["components"]["Simmerak.Gameplay.Views.MultiGeneratorVariantSpot"] = spot;
      // Each button has a ring whatever the record's time is. The button itself is not scaled, so
      // the ring's scale needs no division, unlike that of a ring on a spot.
      Add(object, RingPlaceholder(ringScale, {0, 0}));
      fields["variantSpots"].push_back(Ref("./" + name));
      fields["timerPresentations"].push_back(Ref("./" + name + "/Ring"));
      Add(view, std::move(object));
    }
  }

  /// A look per fill amount of a refillable station, empty first.
  void Fills(const YAML::Node& device, Json& view, Json& fields) {
    fields["fillDependedVisualsAllFulfilled"] = device["fillsAll"] && device["fillsAll"].as<bool>();
    fields["fillDependedVisuals"] = Json::array();
    if (!device["fills"]) return;
    // The place in the layout's list is the index of the look. Fill0 is the only one visible at
    // the start, so the empty look must come first.
    for (std::size_t i = 0; i < device["fills"].size(); ++i) {
      const std::string name = "Fill" + std::to_string(i);
      Add(view,
          Overlay(name, device["fills"][i], device["fills"][i].as<std::string>(), {0, 0}, i == 0));
      fields["fillDependedVisuals"].push_back(Ref("./" + name));
    }
  }

  /// The cooking and burning effects a cooker shows on each spot, as prototypes it copies.
  void Effects(const YAML::Node& device, Json& view, Json& fields) {
    const YAML::Node effects = device["effects"];
    if (!effects) return;
    const glm::vec2 at = OptionalPoint(effects["at"]);
    for (auto [key, name, field] :
         {std::tuple{"cooking", "CookingEffect", "cookingEffectPrototype"},
          std::tuple{"burning", "BurningEffect", "burningEffectPrototype"}}) {
      if (!effects[key]) continue;
      Json effect = Overlay(name, effects[key], effects[key].as<std::string>(), at, false);
      // `Overlay` has set the order for looks lying on a device, which is below the food; effects
      // have to cover the dish, at order 0, and so are raised to 2.
      effect["components"]["Engine.SpriteRenderer"]["sortingOrder"] = EffectOrder;
      Add(view, std::move(effect));
      fields[field] = Ref(std::string("./") + name);
    }
  }

  /// The fuel gauge and the fuel-level looks of a fuel-based cooker; the button comes later.
  void FuelParts(const YAML::Node& device, Json& view, Json& fields) {
    // Called once per level of a fuel-based cooker, so each level's view gets its own gauge and
    // looks and its own entry in `fueledViews`. The three looks are ordered by fuel level, and the
    // first, without fuel, is shown at the start.
    if (!hasFuel) layout.Fail(device, "a fuel-based cooker needs the layout's \"fuel\" section");
    fueledViews.push_back("Kitchen/" + view["name"].get<std::string>());
    const YAML::Node looks = layout.Need(fuel, "looks", fuel);
    if (!looks.IsSequence() || looks.size() != 3)
      layout.Fail(looks, "\"looks\" are three sprites: no fuel, fuel, boosted fuel");
    fields["fuelLevelsObjects"] = Json::array();
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Fuel" + std::to_string(i);
      Add(view, Overlay(name, looks[i], looks[i].as<std::string>(), {0, 0}, i == 0));
      fields["fuelLevelsObjects"].push_back(Ref("./" + name));
    }
    const YAML::Node gauge = layout.Need(fuel, "gauge", fuel);
    const std::string back = Sprite(gauge, layout.Need(gauge, "back", gauge).as<std::string>());
    const std::string fill = Sprite(gauge, layout.Need(gauge, "fill", gauge).as<std::string>());
    const std::string frame = Sprite(gauge, layout.Need(gauge, "frame", gauge).as<std::string>());
    // The size of the back sprite, in pixels, is used for all three images so that they cover one
    // another exactly. The face below is scaled by 1/540 to bring pixels to kitchen units: a gauge
    // 216 pixels wide becomes 0.4 units.
    const glm::vec2 size = Box(back).size;
    Json object = Object("FuelGauge", Offset(OptionalPoint(gauge["at"])));
    Json face{
        {"name", "Face"},
        {"ui", true},
        {"components",
         {{"Engine.RectTransform",
           {{"localScale", Json::array({1 / PixelsPerUnit, 1 / PixelsPerUnit, 1})},
            {"sizeDelta", Vec2(size)}}},
          {"Engine.Canvas", {{"renderMode", "WorldSpace"}, {"sortingOrder", RingCanvasOrder}}}}},
        {"children", Json::array()}};
    for (auto [name, part] :
         {std::pair{"Back", back}, std::pair{"Fill", fill}, std::pair{"Frame", frame}}) {
      Json image{{"name", name},
                 {"ui", true},
                 {"components",
                  {{"Engine.RectTransform", {{"sizeDelta", Vec2(size)}}},
                   {"Engine.Image", {{"sprite", part}}}}}};
      // Only the fill is cut to a share of its width. `update` adds these members and leaves the
      // sprite already set in place.
      if (std::string(name) == "Fill")
        image["components"]["Engine.Image"].update(
            {{"type", "Filled"}, {"fillMethod", "Horizontal"}, {"fillOrigin", 0}});
      face["children"].push_back(std::move(image));
    }
    object["components"]["Simmerak.Gameplay.Views.FuelTimerPresentation"] = {
        {"backgroundImage", Ref("./Face/Back")},
        {"fillImage", Ref("./Face/Fill")},
        {"frameImage", Ref("./Face/Frame")}};
    object["children"] = Json::array({std::move(face)});
    Add(view, std::move(object));
    fields["fuelTimerPresentation"] = Ref("./FuelGauge");
  }

  /// The one fuel button of the kitchen, feeding every fuel-based cooker view.
  Json FuelButton() {
    // Depends on `Devices` having run. A "fuel" section that no cooker uses is an error, so it
    // cannot linger in a layout unnoticed.
    if (fueledViews.empty())
      layout.Fail(fuel, "\"fuel\" is set, but no cooker of this restaurant runs on fuel");
    const YAML::Node button = layout.Need(fuel, "button", fuel);
    const std::string art = Sprite(button, layout.Need(button, "art", button).as<std::string>());
    Json object =
        Object("FuelPresentation", World(layout.Point(layout.Need(button, "at", button))));
    object["components"]["Engine.SpriteRenderer"] = {{"sprite", art},
                                                     {"sortingOrder", DeviceOrder}};
    glm::vec2 centre, size;
    TapBox(Box(art), centre, size);
    object["components"]["Engine.BoxCollider2D"] = {{"offset", Vec2(centre)}, {"size", Vec2(size)}};
    Json fields{{"fueledObjects", Json::array()}};
    for (const std::string& path : fueledViews) fields["fueledObjects"].push_back(Ref(path));
    if (fuel["sounds"] && fuel["sounds"]["supplied"])
      fields["audioFuelSupplied"] = fuel["sounds"]["supplied"].as<std::string>();
    object["components"]["Simmerak.Gameplay.Views.FuelPresentation"] = fields;
    return object;
  }

  /// The ring is filled in once the ring sprites are known (they sit at the end of the layout).
  Json RingPlaceholder(float scale, glm::vec2 at) {
    // Not a scene object yet: the "ring" member is the mark `ResolveRings` looks for, and the
    // position is already in units, relative to the parent. Paths such as "./Spot0/Ring" may be
    // written before the swap because the finished ring keeps the same name.
    Json ring{{"name", "Ring"}, {"ring", true}, {"scale", scale}, {"x", at.x}, {"y", at.y}};
    return ring;
  }

  // Replaces placeholders in place, so the order of the children stays as it was. It looks only at
  // children, never at the object passed in, and does not descend into a ring it has just built.
  void ResolveRings(Json& object) {
    if (object.contains("children"))
      for (Json& child : object["children"]) {
        if (child.contains("ring"))
          child = Ring(child["scale"], {child["x"].get<float>(), child["y"].get<float>()});
        else
          ResolveRings(child);
      }
  }

  Json Ring(float scale, glm::vec2 at) {
    if (!rings || !rings["back"] || !rings["fill"] || rings["back"].size() != 3 ||
        rings["fill"].size() != 3)
      throw SceneSourceError(layout.display +
                             ": \"rings\" needs three back and three fill sprites");
    const std::string back0 = Sprite(rings["back"][0], rings["back"][0].as<std::string>());
    const glm::vec2 size = Box(back0).size;
    // The size stays in pixels and the face is scaled: a ring sprite 135 pixels wide at scale 0.8
    // comes out 135 * 0.8 / 540 = 0.2 units wide. The size of the first back sprite is used for
    // all six images.
    const float perPixel = scale / PixelsPerUnit;
    // The ring keeps scale 1 (its view scales it to pulse); its face is a world canvas whose
    // reference pixels are scaled down to kitchen units. Rings start hidden until a timer runs.
    Json ring = Object("Ring", at);
    ring["active"] = false;
    Json face{
        {"name", "Face"},
        {"ui", true},
        {"components",
         {{"Engine.RectTransform",
           {{"localScale", Json::array({perPixel, perPixel, 1})}, {"sizeDelta", Vec2(size)}}},
          {"Engine.Canvas", {{"renderMode", "WorldSpace"}, {"sortingOrder", RingCanvasOrder}}}}},
        {"children", Json::array()}};
    const char* names[] = {"Default", "BurningEarly", "BurningLate"};
    Json fields = Json::object();
    // The place in the layout's lists decides the state: 0 is the normal timer, 1 early burning, 2
    // late burning. Each state gets a back and a fill, with names that must match the references
    // written at the end of the loop.
    for (int i = 0; i < 3; ++i) {
      const std::string back = Sprite(rings["back"][i], rings["back"][i].as<std::string>());
      const std::string fill = Sprite(rings["fill"][i], rings["fill"][i].as<std::string>());
      const std::string backName = std::string(names[i]) + "Back";
      const std::string fillName = std::string(names[i]) + "Fill";
      face["children"].push_back({{"name", backName},
                                  {"ui", true},
                                  {"components",
                                   {{"Engine.RectTransform", {{"sizeDelta", Vec2(size)}}},
                                    {"Engine.Image", {{"sprite", back}}}}}});
      face["children"].push_back({{"name", fillName},
                                  {"ui", true},
                                  {"components",
                                   {{"Engine.RectTransform", {{"sizeDelta", Vec2(size)}}},
                                    {"Engine.Image",
                                     {{"sprite", fill},
                                      {"type", "Filled"},
                                      {"fillMethod", "Radial360"},
                                      {"fillOrigin", 2},
                                      {"fillClockwise", true}}}}}});
      const std::string field = i == 0 ? "default" : i == 1 ? "burningEarly" : "burningLate";
      fields[field + "BackgroundImage"] = Ref("./Face/" + backName);
      fields[field + "FillImage"] = Ref("./Face/" + fillName);
    }
    ring["components"]["Simmerak.Gameplay.Views.DishTimerPresentation"] = fields;
    ring["children"] = Json::array({std::move(face)});
    return ring;
  }

  // Builds a single hidden "Dish" with a graphic for each ingredient the restaurant can put on a
  // plate, all hidden as well. A food entry takes one of three forms: a plain sprite, a map with
  // "full" and "empty" for a container, or a map with "levels" for a sprite per item level.
  Json DishPool(const YAML::Node& food) {
    Json pool = Object("DishPool");
    Json dish = Object("Dish");
    dish["active"] = false;
    dish["components"]["Simmerak.Gameplay.Views.DishPresentation"] = Json::object();
    dish["children"] = Json::array();
    const auto& known = records.ingredients.count(restaurant) ? records.ingredients.at(restaurant)
                                                              : std::vector<std::string>{};
    // Counts entries, not graphics, so all levels of an ingredient share one depth. The first
    // entry lies at z 0, the third at -0.002.
    int layer = 0;
    for (const auto& entry : food) {
      const std::string id = restaurant + "." + entry.first.as<std::string>();
      if (std::find(known.begin(), known.end(), id) == known.end())
        layout.Fail(entry.first, fmt::format("no ingredient \"{}\"", id));
      // Later entries lie over earlier ones: icing over the doughnut, toppings over icing.
      const float z = -0.001f * float(layer++);
      Json graphic = Object(entry.first.as<std::string>(), {0, 0}, z);
      graphic["active"] = false;
      // `IsMap` has to be tested first, since yaml-cpp throws when a plain sprite name is indexed
      // with a key.
      if (entry.second.IsMap() && !entry.second["levels"]) {
        const std::string full =
            Sprite(entry.second, layout.Need(entry.second, "full", entry.second).as<std::string>());
        const std::string empty = Sprite(
            entry.second, layout.Need(entry.second, "empty", entry.second).as<std::string>());
        graphic["components"]["Simmerak.Gameplay.Views.FillableDishComponentPresentation"] = {
            {"componentId", id},
            {"componentLevel", 0},
            {"dishObject", Ref("./Full")},
            {"emptyContainerObject", Ref("./Empty")}};
        graphic["children"] = Json::array();
        for (auto [name, sprite] : {std::pair{"Full", full}, std::pair{"Empty", empty}}) {
          Json part = Object(name);
          part["active"] = false;
          part["components"]["Engine.SpriteRenderer"] = {{"sprite", sprite}};
          graphic["children"].push_back(std::move(part));
        }
      } else if (entry.second.IsMap() && entry.second["levels"]) {
        // One graphic per item level, each its own object.
        const YAML::Node levels = entry.second["levels"];
        // Levels count from 1 in names and components while the list counts from 0: the second
        // sprite of "coffee" becomes "coffee+2" with `componentLevel` 2. Entries without levels
        // carry level 0.
        for (std::size_t i = 0; i < levels.size(); ++i) {
          Json level =
              Object(entry.first.as<std::string>() + "+" + std::to_string(i + 1), {0, 0}, z);
          level["active"] = false;
          level["components"]["Engine.SpriteRenderer"] = {
              {"sprite", Sprite(levels[i], levels[i].as<std::string>())}};
          level["components"]["Simmerak.Gameplay.Views.DishComponentPresentation"] = {
              {"componentId", id}, {"componentLevel", int(i) + 1}};
          Add(dish, std::move(level));
        }
        // Each level has been added as its own object, so the shared `graphic` prepared above is
        // dropped and must not reach the `Add` below.
        continue;
      } else {
        graphic["components"]["Engine.SpriteRenderer"] = {
            {"sprite", Sprite(entry.second, entry.second.as<std::string>())}};
        graphic["components"]["Simmerak.Gameplay.Views.DishComponentPresentation"] = {
            {"componentId", id}, {"componentLevel", 0}};
      }
      Add(dish, std::move(graphic));
    }
    // A layer the recipes leave empty is written "none"; it draws nothing, but has a graphic.
    Json none = Object("none");
    none["active"] = false;
    none["components"]["Simmerak.Gameplay.Views.DishComponentPresentation"] = {
        {"componentId", "none"}, {"componentLevel", 0}};
    Add(dish, std::move(none));
    pool["components"]["Simmerak.Gameplay.Views.DishPool"] = {
        {"dishPresentation", Ref("DishPool/Dish")}};
    Add(pool, std::move(dish));
    return pool;
  }

  // Builds the hidden prototype of an order bubble. The clouds, the bar and its fill sit under
  // "Frame", which is resized as a whole; the dishes and the like icon are kept outside it so that
  // they are not squashed along with it. All parts have orders from -5 to -2, in front of the
  // devices and behind the food.
  Json OrderPool(const YAML::Node& bubble) {
    auto sprite = [&](const char* key) {
      return Sprite(bubble, layout.Need(bubble, key, bubble).as<std::string>());
    };
    Json pool = Object("OrderPool");
    Json view = Object("Bubble");
    view["active"] = false;
    view["children"] = Json::array();
    auto part = [&](const char* name, const std::string& spriteId, glm::vec2 at, glm::vec2 scale,
                    int order) {
      Json object = Object(name, at);
      // Written even for (0, 0), where `Object` leaves the position out, so each part has a full
      // transform.
      object["components"]["Engine.Transform"]["localPosition"] = Vec(at);
      object["components"]["Engine.Transform"]["localScale"] = Json::array({scale.x, scale.y, 1});
      object["components"]["Engine.SpriteRenderer"] = {{"sprite", spriteId},
                                                       {"sortingOrder", order}};
      return object;
    };
    // The clouds and the bar are drawn for three dishes, as tall as the bubble counts its frame
    // (three dishes apart and the room above and below them); the bubble shrinks this frame along
    // y to the dishes it shows.
    const std::string cloud = sprite("cloud");
    // Frame height in units, turned into pixels and divided by the sprite's height, gives the
    // scale along y. A frame 1 unit high and a cloud sprite of 270 pixels would give 540 / 270 =
    // 2. The special cloud reuses this factor, so its sprite should be as tall as the ordinary
    // one.
    const float cloudHeight =
        (Views::OrderPresentation::FrameMargin +
         Views::OrderPresentation::DishSpacing * float(Views::OrderPresentation::MaxShownDishes)) *
        PixelsPerUnit / Box(cloud).size.y;
    Json frame = Object("Frame");
    frame["children"] = Json::array();
    Add(frame, part("Cloud", cloud, {0, 0}, {BubbleCloudWidth, cloudHeight}, BubbleOrder));
    Add(frame, part("SpecialCloud", sprite("special"), {0, 0}, {BubbleCloudWidth, cloudHeight},
                    BubbleOrder));
    const float barHeight = BubbleBarShare * cloudHeight;
    Add(frame, part("Bar", sprite("bar"), BubbleBarAt, {1, barHeight}, BubbleOrder + 1));
    Add(frame, part("Fill", sprite("fill"), BubbleBarAt, {1, barHeight}, BubbleOrder + 2));
    Add(view, std::move(frame));
    Add(view, Object("Dishes", BubbleDishesAt));
    Add(view, part("Like", sprite("like"), {BubbleBarAt.x, BubbleLikeAt * barHeight}, {1, 1},
                   BubbleOrder + 3));
    view["components"]["Simmerak.Gameplay.Views.OrderPresentation"] = {
        {"dishPreviewsParent", Ref("OrderPool/Bubble/Dishes")},
        {"timerSlider", Ref("OrderPool/Bubble/Frame/Fill")},
        {"fillImage", Ref("OrderPool/Bubble/Frame/Fill")},
        {"likeImage", Ref("OrderPool/Bubble/Like")},
        {"defaultCloud", Ref("OrderPool/Bubble/Frame/Cloud")},
        {"specialCloud", Ref("OrderPool/Bubble/Frame/SpecialCloud")},
        {"frame", Ref("OrderPool/Bubble/Frame")}};
    pool["components"]["Simmerak.Gameplay.Views.OrderPool"] = {
        {"orderPresentation", Ref("OrderPool/Bubble")}};
    Add(pool, std::move(view));
    return pool;
  }

  // The spawner stands at the middle of the counter's top edge, (0, 0.026) in units, and the
  // positions of its children count from there. The customer below it is a hidden prototype, and
  // the references spell out the names of the objects on the way to it.
  Json Customers() {
    // The spawner's spots lie along the serving counter's top edge.
    Json spawner = Object("Customers", World({ScreenCentre.x, CounterTop}));
    Json view = Object("Customer");
    view["active"] = false;
    view["children"] = Json::array();
    Json figure = Object("Figure");
    figure["components"]["Engine.Figure"] = {{"sortingOrder", CustomerOrder}};
    figure["components"]["Simmerak.Gameplay.Views.CustomerAnimation"] = Json::object();
    Add(view, std::move(figure));
    Add(view, Object("BubbleParent", BubbleOffset));
    view["components"]["Simmerak.Gameplay.Views.CustomerPresentation"] = {
        {"customerAnimation", Ref("Customers/Customer/Figure")},
        {"orderPresentationParent", Ref("Customers/Customer/BubbleParent")}};
    spawner["components"]["Simmerak.Gameplay.Views.CustomerPresentationSpawner"] = {
        {"presentationPrototype", Ref("Customers/Customer")}};
    Add(spawner, std::move(view));
    return spawner;
  }

  /// An item drawn at `size`, a share of its art, shrinks as a whole, its tap box with it.
  void Shrink(const YAML::Node& item, Json& object) const {
    // Without "size" the object stays at full scale. The value must be above 0 and at most 1: 0.5
    // halves the object with its children, while 0 or 1.2 stops the bake. The scale is added
    // beside the position that `Object` may have written.
    const YAML::Node size = item["size"];
    if (!size) return;
    const float share = size.as<float>();
    if (share <= 0 || share > 1) layout.Fail(size, "size must lie in (0, 1]");
    object["components"]["Engine.Transform"]["localScale"] = Json::array({share, share, 1});
  }

  Json Trash(const YAML::Node& trash) {
    const std::string sprite = Sprite(trash, layout.Need(trash, "art", trash).as<std::string>());
    Json bin = Object("TrashBin", World(layout.Point(layout.Need(trash, "at", trash))));
    Shrink(trash, bin);
    bin["components"]["Engine.SpriteRenderer"] = {{"sprite", sprite},
                                                  {"sortingOrder", DeviceOrder}};
    bin["components"]["Simmerak.Gameplay.Views.TrashBinPresentation"] = Json::object();
    return bin;
  }

  const Layout& layout;
  const Records& records;
  const std::map<std::string, SpriteBox>& sprites;
  std::string restaurant, art;
  YAML::Node rings;
  YAML::Node fuel;
  bool hasFuel = false;
  std::vector<std::string> fueledViews;  // paths of the fuel-based cooker views
};

}  // namespace

// Merges the sprite descriptions of all atlases directly inside the folder; sub-folders are not
// entered. A missing folder gives an empty map, and files that do not parse or have no "sprites"
// are skipped. An id found in two atlases keeps the box read last.
std::map<std::string, SpriteBox> ReadSpriteBoxes(const fs::path& atlases) {
  std::map<std::string, SpriteBox> boxes;
  if (!fs::is_directory(atlases)) return boxes;
  for (const auto& entry : fs::directory_iterator(atlases)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream stream(entry.path());
    const Json description = Json::parse(stream, nullptr, false);
    if (!description.is_object() || !description.contains("sprites")) continue;
    for (const auto& [id, sprite] : description["sprites"].items()) {
      SpriteBox box;
      // "width" and "height" win over "w" and "h" when both are there; a sprite with neither gets
      // size 0.
      box.size = {sprite.value("width", sprite.value("w", 0.0f)),
                  sprite.value("height", sprite.value("h", 0.0f))};
      if (sprite.contains("pivot")) box.pivot = {sprite["pivot"][0], sprite["pivot"][1]};
      boxes[id] = box;
    }
  }
  return boxes;
}

// Returns the scene's name together with its text and writes no file itself. `layoutDisplay`
// appears only in messages; the file is opened through `layoutFile`.
KitchenScene BuildKitchenScene(const fs::path& layoutFile, const std::string& layoutDisplay,
                               const fs::path& config,
                               const std::map<std::string, SpriteBox>& sprites) {
  Layout layout{layoutDisplay};
  YAML::Node root;
  // The parser's error is caught before its base class because it knows the line. Other failures,
  // such as a file that cannot be opened, have no useful position and are reported with the file
  // name alone.
  try {
    root = YAML::LoadFile(layoutFile.string());
  } catch (const YAML::ParserException& error) {
    throw SceneSourceError(fmt::format("{}:{}: {}", layoutDisplay, error.mark.line + 1, error.msg));
  } catch (const YAML::Exception& error) {
    throw SceneSourceError(fmt::format("{}: {}", layoutDisplay, error.what()));
  }
  const Records records = ReadRecords(config);
  KitchenBuilder builder(layout, records, sprites);
  // Catches values that exist but cannot be converted, such as a word where a number belongs, and
  // gives them the same form as the builder's own errors.
  try {
    Json scene = builder.Build(root);
    // `sceneName` is set inside `Build`, so it must not be read before that call.
    return {builder.sceneName, scene.dump(1)};
  } catch (const YAML::Exception& error) {
    throw SceneSourceError(fmt::format("{}:{}: {}", layoutDisplay, error.mark.line + 1, error.msg));
  }
}

std::vector<fs::path> KitchenLayouts(const fs::path& kitchens) {
  std::vector<fs::path> files;
  if (!fs::is_directory(kitchens)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(kitchens))
    if (entry.is_regular_file() && entry.path().extension() == ".yaml")
      files.push_back(entry.path());
  // Directory order is unspecified; sorting gives the same order of layouts on each run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace Bake
