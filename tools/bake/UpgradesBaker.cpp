/*
 * Builds the scene of a restaurant's upgrades window from a short YAML file, the kitchen layout it
 * names and the JSON records of the config folder. BuildUpgradesScene joins these three sources
 * into a list of devices, lays out one card for each, and lets ScreenBuilder make the card's
 * objects as JSON. Components refer to objects by path, so the names given to objects and the
 * paths in the references must change together. The cards show copies of kitchen sprites under
 * names made by UpgradeCardSprite; UpgradeCardArt lists the art files for these copies, and the
 * scene build fails when a copy it needs is not among the sprites.
 */
#include "bake/UpgradesBaker.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bake/SceneBaker.h"

namespace Bake {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

/// The window, the close button on its corner included, fits a 4:3 screen below the currency
/// bar, which the screen copies from the map.
constexpr int WindowWidth = 1320, WindowHeight = 820, WindowY = -100, RibbonWidth = 760;
// The title reads at the size of every window's title: in the ribbon face's box, less its
// rounded ends.
constexpr int TitleSize = 60, RibbonHeight = 106, RibbonEnds = 56;
/// The frame's body, where the cards lie: the window less its border and ribbon.
constexpr float BodyWidth = WindowWidth - 100, BodyHeight = WindowHeight - 150;
// The gap holds between columns and between rows. The width limit keeps a few cards from
// stretching over the whole body.
constexpr float CardGap = 22, CardMaxWidth = 300;
constexpr int MaxRows = 2;
/// The device's picture inside a card, and the captions below it.
constexpr float ArtWidth = 250, ArtHeight = 170, ArtY = 14;
// Fixed offsets, as for the picture, while the name at the top of a card follows the card's
// height. A change to MaxRows or the window's height changes the room left around them.
constexpr float CaptionY = -118, CaptionHeight = 64;

// A device that gets a card, put together from its entry in the kitchen layout and its records.
struct Device {
  std::string name;     // id inside the restaurant: "cooker"
  std::string art;      // art name without level: "fryer"
  std::string nameKey;  // the record's name text
  int levels = 0;       // records +1, +2, ...
  YAML::Node where;     // its entry in the layout, for errors
};

// What the config folder says about restaurants and device levels, indexed for lookup by id.
struct Records {
  std::map<std::string, Json> restaurants;  // id -> record
  std::map<std::string, Json> devices;      // full id with level -> record
};

// Looks at every ".json" file below the folder and picks records by their shape, not by file name.
// When an id occurs again, the record read later replaces the earlier one.
Records ReadRecords(const fs::path& config) {
  Records records;
  for (const auto& entry : fs::recursive_directory_iterator(config)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream stream(entry.path());
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object, so
    // the next line skips the file.
    const Json node = Json::parse(stream, nullptr, false);
    if (!node.is_object()) continue;
    if (node.contains("restaurantsData") && node["restaurantsData"].is_array())
      for (const Json& restaurant : node["restaurantsData"])
        records.restaurants[restaurant.value("id", "")] = restaurant;
    // Any top level array may hold device records. The '+' in the id marks a record of one level,
    // as in "diner.cooker+2"; entries without it are passed over.
    for (const auto& [key, value] : node.items()) {
      if (!value.is_array()) continue;
      for (const Json& device : value)
        if (device.is_object() && device.contains("id") && device["id"].is_string() &&
            device["id"].get<std::string>().find('+') != std::string::npos)
          records.devices[device["id"].get<std::string>()] = device;
    }
  }
  return records;
}

// Reports an error at the node's place. The node must exist, and `display` must name the file it
// was read from, or the line would point into another file. The + 1 is there because yaml-cpp
// counts lines from 0.
[[noreturn]] void Fail(const std::string& display, const YAML::Node& node, const std::string& why) {
  throw SceneSourceError(fmt::format("{}:{}: {}", display, node.Mark().line + 1, why));
}

YAML::Node LoadYaml(const fs::path& file, const std::string& display) {
  try {
    return YAML::LoadFile(file.string());
  } catch (const YAML::ParserException& error) {
    // ParserException derives from YAML::Exception and so has to be caught first. It knows its
    // line; the other errors, such as a file that cannot be opened, are reported with the file
    // alone.
    throw SceneSourceError(fmt::format("{}:{}: {}", display, error.mark.line + 1, error.msg));
  } catch (const YAML::Exception& error) {
    throw SceneSourceError(fmt::format("{}: {}", display, error.what()));
  }
}

// Returns a required scalar as text. A key that is absent and one that holds a list or mapping
// both fail with the same message, at the line of the node around it.
std::string Need(const std::string& display, const YAML::Node& node, const char* key) {
  if (!node[key] || !node[key].IsScalar())
    Fail(display, node, fmt::format("\"{}\" is missing", key));
  return node[key].as<std::string>();
}

// A reference to another object by its path in the scene. It is plain text here, and nothing in
// this step checks that the path leads to an object.
Json Ref(const std::string& path) { return Json{{"ref", path}}; }

// Size and position without anchors; callers that need certain anchors add them. Json::array is
// spelled out because a braced list can also be read as an object by the JSON library.
Json Rect(float width, float height, float x = 0, float y = 0) {
  return Json{{"sizeDelta", Json::array({width, height})},
              {"anchoredPosition", Json::array({x, y})}};
}

// The bare form of an object, with a transform and an empty child list. Both members exist from
// the start, so callers can add components and children without adding a member to the object
// itself.
Json UiObject(const std::string& name, Json rect) {
  return Json{{"name", name},
              {"ui", true},
              {"components", {{"Engine.RectTransform", std::move(rect)}}},
              {"children", Json::array()}};
}

// Places a kit file, with `with` as the values handed to it.
Json Use(const std::string& kit, Json with) {
  return Json{{"use", kit}, {"with", std::move(with)}};
}

/// A label of the kit in a box of its own, showing the text of `key`.
Json KeyedLabel(const std::string& name, const std::string& key, int size, Json rect) {
  // The kit's text stays empty, as the words come from the Label component through `key`.
  Json label = Use("kit/label.yaml", {{"name", name}, {"text", ""}, {"size", size}});
  rect["anchorMin"] = Json::array({0.5, 0.5});
  rect["anchorMax"] = Json::array({0.5, 0.5});
  label["components"] = {{"Engine.RectTransform", std::move(rect)},
                         {"Tarvello.Localization.Label", {{"key", key}}}};
  return label;
}

// A picture in the fixed art box of a card. `color` goes to the image, so one sprite serves for
// the grey locked state and, with white, for a level's look. It takes no raycasts; the card's back
// does.
Json Picture(const std::string& name, const std::string& sprite, const std::string& color,
             bool active) {
  Json picture = UiObject(name, Rect(ArtWidth, ArtHeight, 0, ArtY));
  picture["components"]["Engine.Image"] = {
      {"sprite", sprite}, {"preserveAspect", true}, {"color", color}, {"raycastTarget", false}};
  if (!active) picture["active"] = false;
  // A picture has no children by default. Card gives the locked one a new list for its lock.
  picture.erase("children");
  return picture;
}

// Makes the JSON of the cards. Card builds paths from `root`, so `root` must be set before the
// first call.
class ScreenBuilder {
 public:
  ScreenBuilder(std::string display, const std::map<std::string, SpriteBox>& sprites)
      : display(std::move(display)), sprites(sprites) {}

  /// The cards' copy of the kitchen's sprite `name` of the art folder `art`.
  std::string Sprite(const YAML::Node& where, const std::string& art, const std::string& name) {
    // Both names are looked up, so the message tells whether the kitchen's own sprite or only its
    // copy is absent. For "kitchen/diner" and "fryer-1" these are "kitchen/diner/fryer-1" and
    // "upgrades/diner/fryer-1".
    const std::string id = art + "/" + name;
    if (!sprites.count(id)) Fail(display, where, fmt::format("no sprite \"{}\"", id));
    const std::string copy = UpgradeCardSprite(id);
    if (!sprites.count(copy)) Fail(display, where, fmt::format("no sprite \"{}\"", copy));
    return copy;
  }

  // Builds one card: its component first, with references to the children, then the children
  // themselves. `x` and `y` place it in the window's body. A device "ice_maker" with two levels
  // gives the object "IceMaker" with the looks "Look1" and "Look2".
  Json Card(const std::string& restaurant, const std::string& artFolder, const Device& device,
            float width, float height, float x, float y) {
    const std::string name = UpgradeObjectName(device.name);
    const std::string path = root + "/" + name;
    Json card = UiObject(name, Rect(width, height, x, y));
    // References in level order, so that index 0 is level 1. The names must match those of the
    // pictures added below.
    Json looks = Json::array();
    for (int level = 1; level <= device.levels; ++level)
      looks.push_back(Ref(path + "/Look" + std::to_string(level)));
    card["components"]["Simmerak.UI.UIRestaurantUpgradeObject"] = {
        {"upgradedItemId", restaurant + "." + device.name},
        {"lockedRepresentation", Ref(path + "/Locked")},
        {"levelRepresentations", looks},
        {"recommendedLabel", Ref(path + "/Recommended")},
        {"label", Ref(path + "/Caption")}};
    // This reference stays valid because no member is added to `card` after it. ordered_json keeps
    // members in a vector, and a new one could move them.
    auto& children = card["children"];
    children.push_back(
        Use("kit/art.yaml", {{"name", "Back"}, {"sprite", "ui/card"}, {"raycast", true}}));
    children.push_back(
        KeyedLabel("Name", device.nameKey, 34, Rect(width - 36, 52, 0, height / 2 - 44)));

    // The locked state shows the first level's sprite in grey, under a lock.
    const std::string first = Sprite(device.where, artFolder, device.art + "-1");
    Json locked = Picture("Locked", first, "#7F7F86", false);
    locked["children"] = Json::array(
        {Use("kit/icon.yaml", {{"name", "Lock"}, {"icon", "icons/lock"}, {"size", 96}})});
    children.push_back(std::move(locked));
    // One picture for each level, all inactive at first, like the locked one. A level that has a
    // record but no sprite fails in Sprite.
    for (int level = 1; level <= device.levels; ++level)
      children.push_back(
          Picture("Look" + std::to_string(level),
                  Sprite(device.where, artFolder, device.art + "-" + std::to_string(level)),
                  "#FFFFFF", false));

    // The recommended mark: a thumb over the card's upper right corner.
    Json recommended = UiObject("Recommended", Json{{"anchorMin", Json::array({1, 1})},
                                                    {"anchorMax", Json::array({1, 1})},
                                                    {"sizeDelta", Json::array({76, 76})},
                                                    {"anchoredPosition", Json::array({-16, -16})}});
    recommended["active"] = false;
    recommended["components"]["Engine.Image"] = {{"sprite", "ui/badge-count"},
                                                 {"raycastTarget", false}};
    recommended["children"].push_back(
        Use("kit/icon.yaml", {{"name", "Icon"}, {"icon", "icons/like"}, {"size", 50}}));
    children.push_back(std::move(recommended));

    children.push_back(Caption(path + "/Caption", width));
    return card;
  }

  // The strip at the foot of a card, with a price, a locked and a completed state in the same
  // place. All of them start inactive, and the component receives the path of each. `path` must be
  // the caption's own full path, since the references are built from it.
  Json Caption(const std::string& path, float width) {
    Json caption = UiObject("Caption", Rect(width - 40, CaptionHeight, 0, CaptionY));
    caption["components"]["Simmerak.UI.UIRestaurantUpgradeLabel"] = {
        {"label", Ref(path + "/Price/Value")},
        {"lockedObject", Ref(path + "/Locked")},
        {"completedObject", Ref(path + "/Completed")},
        {"availableObject", Ref(path + "/Price")},
        {"debugNameObject", Ref(path + "/DebugName")},
        {"debugNameText", Ref(path + "/DebugName/Text")},
        {"affordableObject", Ref(path + "/Price/Pill")},
        {"unaffordableObject", Ref(path + "/Price/Short")}};
    auto& children = caption["children"];

    // The price on a green face while the coins pay for it, on a grey one while they fall short.
    Json price = UiObject("Price", Rect(width - 60, CaptionHeight));
    price["active"] = false;
    price["children"] =
        Json::array({Use("kit/art.yaml", {{"name", "Pill"}, {"sprite", "ui/button-green"}}),
                     Use("kit/art.yaml", {{"name", "Short"}, {"sprite", "ui/button-disabled"}}),
                     Use("kit/icon.yaml", {{"name", "Coin"},
                                           {"icon", "icons/coin"},
                                           {"size", 50},
                                           {"x", -(width - 60) / 2 + 40}}),
                     Use("kit/label.yaml", {{"name", "Value"}, {"text", ""}, {"size", 40}})});
    // Index 3 is the "Value" label, the last entry of the list above. A child put in before it
    // would shift the index, and these sizes would land on another object.
    price["children"][3]["components"] = {
        {"Engine.RectTransform",
         {{"sizeDelta", Json::array({-90, -8})}, {"anchoredPosition", Json::array({26, 2})}}}};
    children.push_back(std::move(price));

    Json locked = UiObject("Locked", Rect(width - 60, CaptionHeight));
    locked["active"] = false;
    locked["children"] = Json::array(
        {Use("kit/icon.yaml", {{"name", "Lock"},
                               {"icon", "icons/lock"},
                               {"size", 44},
                               {"x", -(width - 60) / 2 + 30}}),
         KeyedLabel("Word", "UIUpgradeLocked", 34, Rect(width - 130, CaptionHeight, 20, 0))});
    children.push_back(std::move(locked));

    Json completed = UiObject("Completed", Rect(width - 60, CaptionHeight));
    completed["active"] = false;
    completed["children"] = Json::array(
        {Use("kit/icon.yaml", {{"name", "Check"},
                               {"icon", "icons/check"},
                               {"size", 46},
                               {"x", -(width - 60) / 2 + 30}}),
         KeyedLabel("Word", "UIUpgradeCompleted", 34, Rect(width - 130, CaptionHeight, 20, 0))});
    children.push_back(std::move(completed));

    // Testers may ask for each upgrade's name under its price.
    Json debug = UiObject("DebugName", Rect(width - 40, 30, 0, -CaptionHeight / 2 - 14));
    // Inactive like the states above, but apart from them: it has its own reference and lies below
    // the caption's box.
    debug["active"] = false;
    debug["children"].push_back(
        Use("kit/text.yaml",
            {{"name", "Text"}, {"text", ""}, {"size", 22}, {"width", width - 40}, {"height", 30}}));
    children.push_back(std::move(debug));
    return caption;
  }

  std::string display;
  std::string root;  // the path of the window's body
  // Held by reference, so the caller's map must outlive the builder.
  const std::map<std::string, SpriteBox>& sprites;
};

}  // namespace

// Turns a device's id into an object name: each part after '_' or '-' starts with a capital and
// the separators go, so "ice_cream-maker" becomes "IceCreamMaker". Other letters keep their case.
std::string UpgradeObjectName(const std::string& deviceName) {
  std::string name;
  bool upper = true;
  for (char c : deviceName) {
    if (c == '_' || c == '-') {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return name;
}

// Checks the sources first, then collects the devices, and builds JSON only when there is
// something to show. The result pairs the scene name from the restaurant's record with the text of
// the scene.
UpgradesScene BuildUpgradesScene(const fs::path& file, const std::string& display,
                                 const fs::path& kitchens, const fs::path& config,
                                 const std::map<std::string, SpriteBox>& sprites) {
  const YAML::Node root = LoadYaml(file, display);
  const std::string restaurant = Need(display, root, "restaurant");
  const std::string key = Need(display, root, "key");
  const std::string kitchenName = Need(display, root, "kitchen");
  const fs::path kitchenFile = kitchens / kitchenName;
  if (!fs::is_regular_file(kitchenFile))
    Fail(display, root["kitchen"], fmt::format("no kitchen layout \"{}\"", kitchenName));
  const std::string kitchenDisplay = (fs::path("kitchens") / kitchenName).generic_string();
  const YAML::Node kitchen = LoadYaml(kitchenFile, kitchenDisplay);
  // The layout must belong to the same restaurant. Otherwise the cards would show one kitchen's
  // devices while the ids pointed to another's records.
  if (!kitchen["restaurant"] || kitchen["restaurant"].as<std::string>() != restaurant)
    Fail(display, root["kitchen"],
         fmt::format("the kitchen layout \"{}\" is not the one of {}", kitchenName, restaurant));
  const std::string artFolder = Need(kitchenDisplay, kitchen, "art");

  const Records records = ReadRecords(config);
  auto record = records.restaurants.find(restaurant);
  if (record == records.restaurants.end())
    Fail(display, root["restaurant"], fmt::format("no restaurant record \"{}\"", restaurant));
  // The scene's name comes from the record and not from the YAML file, so the scene carries the
  // name the config uses for it.
  const std::string sceneName = record->second.value("upgradesSceneName", "");
  if (sceneName.empty())
    Fail(display, root["restaurant"], fmt::format("{} names no upgrades scene", restaurant));

  // Every device with more than one level is upgraded here, in the order of the layout.
  std::vector<Device> devices;
  for (const YAML::Node& entry : kitchen["devices"]) {
    Device device;
    device.where = entry;
    device.name = Need(kitchenDisplay, entry, "device");
    device.art = Need(kitchenDisplay, entry, "art");
    // Levels are counted up from +1 until one is absent: records +1, +2 and +4 give 2 levels. None
    // at all is an error, for each device of the layout needs a record.
    const std::string id = restaurant + "." + device.name;
    while (records.devices.count(id + "+" + std::to_string(device.levels + 1))) ++device.levels;
    if (device.levels == 0)
      Fail(kitchenDisplay, entry, fmt::format("no device record \"{}+1\"", id));
    // A device with a single level has nothing to upgrade and gets no card, so its name text is
    // not required either.
    if (device.levels < 2) continue;
    device.nameKey = records.devices.at(id + "+1").value("nameLocaleKey", "");
    if (device.nameKey.empty())
      Fail(kitchenDisplay, entry, fmt::format("{}+1 has no \"nameLocaleKey\"", id));
    devices.push_back(device);
  }
  // Reached when all devices have one level, and also when the layout lists none. Past this point
  // `count` is at least 1, which the division by `rows` below relies on.
  if (devices.empty()) Fail(display, root, fmt::format("{} has no device to upgrade", restaurant));

  ScreenBuilder builder(display, sprites);
  const std::string groupName = "UpgradesWindows";
  // Named by its key, so the tutorials and the driver find its objects by one path.
  const std::string& windowName = key;
  // Must match the nesting built below: the group, the window in it, and the body that holds the
  // window's children. Every reference in the scene starts with this path.
  builder.root = groupName + "/" + windowName + "/Frame/Body";

  Json window = Use("kit/standard-window.yaml", {{"name", windowName},
                                                 {"key", key},
                                                 {"type", "Simmerak.UI.UIRestaurantUpgradesPanel"},
                                                 {"title", ""},
                                                 {"width", WindowWidth},
                                                 {"height", WindowHeight},
                                                 {"ribbonWidth", RibbonWidth},
                                                 {"y", WindowY}});
  // The component's type is the one handed to the kit above. These are the values this window
  // needs in addition.
  window["components"] = {{"Simmerak.UI.UIRestaurantUpgradesPanel",
                           {{"hideUnderlyingHUDPanels", true},
                            {"restaurantId", restaurant},
                            {"closeButton", Ref(builder.root + "/CloseButton")}}}};
  // `body` points into `window`, so the components are set before it: a member added to `window`
  // later could move the list. It is last used before `window` is moved into the group.
  Json& body = window["children"] = Json::array();
  const std::string titleKey = record->second.value("nameLocalizedKey", "");
  // A restaurant without a name text gets a window with no title object, which is not an error.
  if (!titleKey.empty()) {
    Json title = KeyedLabel("Title", titleKey, TitleSize,
                            Rect(RibbonWidth - RibbonEnds, RibbonHeight, 0, 0));
    // KeyedLabel anchors its box to the centre. The title belongs to the top edge instead, so the
    // anchors and the position are replaced while the size stays.
    title["components"]["Engine.RectTransform"]["anchorMin"] = Json::array({0.5, 1});
    title["components"]["Engine.RectTransform"]["anchorMax"] = Json::array({0.5, 1});
    title["components"]["Engine.RectTransform"]["anchoredPosition"] = Json::array({0, 135});
    body.push_back(std::move(title));
  }
  body.push_back(Use("kit/close-button.yaml", {{"name", "CloseButton"},
                                               {"trackingId", "restaurant_upgrades_close"},
                                               {"x", 44},
                                               {"y", 96}}));

  const int count = static_cast<int>(devices.size());
  const int rows = std::min(MaxRows, count);
  // Division rounded up, so that all cards fit: 5 devices in 2 rows need 3 columns. Two devices
  // give 2 rows of one column.
  const int columns = (count + rows - 1) / rows;
  // The body is 1220 by 670. Three columns would allow 392 each, so the limit of 300 applies; five
  // columns leave (1220 - 88) / 5 = 226.4. The height has no limit: 324 with two rows, 670 with
  // one.
  const float width = std::min(CardMaxWidth, (BodyWidth - CardGap * float(columns - 1)) / columns);
  const float height = (BodyHeight - CardGap * float(rows - 1)) / rows;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns, column = i % columns;
    // The last row may be shorter, and it is centred by its own number of cards. With 5 devices
    // the first row stands at x = -322, 0 and 322, the second at -161 and 161.
    const int inRow = std::min(columns, count - row * columns);
    const float x = (float(column) - float(inRow - 1) / 2) * (width + CardGap);
    // Rows are centred around 0 with y growing upwards: two rows of height 324 stand at 173 and
    // -173.
    const float y = (float(rows - 1) / 2 - float(row)) * (height + CardGap);
    body.push_back(builder.Card(restaurant, artFolder, devices[i], width, height, x, y));
  }

  // Anchors from corner to corner with no size of its own let the group span its parent.
  Json group = UiObject(groupName, Json{{"anchorMin", Json::array({0, 0})},
                                        {"anchorMax", Json::array({1, 1})},
                                        {"sizeDelta", Json::array({0, 0})}});
  group["components"]["Tarvello.UI.WindowGroup"] = Json::object();
  group["children"].push_back(std::move(window));
  return {sceneName, Json{{"objects", Json::array({std::move(group)})}}.dump(1)};
}

// Maps a kitchen sprite or folder to its copy's name: "kitchen/diner" becomes "upgrades/diner". A
// name without the prefix is kept whole behind "upgrades/". The scene and the art list both use
// this function, which keeps their names equal.
std::string UpgradeCardSprite(const std::string& kitchenSprite) {
  const std::string kitchen = "kitchen/";
  return "upgrades/" + (kitchenSprite.starts_with(kitchen) ? kitchenSprite.substr(kitchen.size())
                                                           : kitchenSprite);
}

// Lists the source pictures to copy, grouped by the art folder's new name. Levels are counted here
// by the ".svg" files present, while the scene counts records; Sprite fails if the scene wants a
// level that has no copy.
std::map<std::string, std::vector<ArtFile>> UpgradeCardArt(
    const std::vector<fs::path>& upgradesFiles, const fs::path& kitchens, const fs::path& art) {
  std::map<std::string, std::vector<ArtFile>> groups;
  for (const fs::path& file : upgradesFiles) {
    const YAML::Node root = LoadYaml(file, file.generic_string());
    // A file without a kitchen, or with one that does not exist, is passed over here, as
    // BuildUpgradesScene reports both with a line. Broken YAML still throws.
    if (!root.IsMap() || !root["kitchen"] || !root["kitchen"].IsScalar()) continue;
    const fs::path layout = kitchens / root["kitchen"].as<std::string>();
    if (!fs::is_regular_file(layout)) continue;
    const YAML::Node kitchen = LoadYaml(layout, layout.generic_string());
    if (!kitchen.IsMap() || !kitchen["art"] || !kitchen["art"].IsScalar() ||
        !kitchen["devices"].IsSequence())
      continue;
    const std::string folder = kitchen["art"].as<std::string>();
    // Creates the group even if no file is added to it; the empty ones are removed at the end.
    // Files that share an art folder add to the same group.
    std::vector<ArtFile>& files = groups[UpgradeCardSprite(folder)];
    for (const YAML::Node& entry : kitchen["devices"]) {
      if (!entry.IsMap() || !entry["art"] || !entry["art"].IsScalar()) continue;
      const std::string name = folder + "/" + entry["art"].as<std::string>();
      std::vector<ArtFile> levels;
      // Ends at the first level without a picture, so "-1", "-2" and "-4" give two files.
      for (int level = 1;; ++level) {
        const std::string id = name + "-" + std::to_string(level);
        const fs::path source = art / (id + ".svg");
        if (!fs::is_regular_file(source)) break;
        levels.push_back({source, UpgradeCardSprite(id)});
      }
      // Art with one level belongs to no card, in keeping with the scene's rule of at least two
      // levels.
      if (levels.size() > 1) files.insert(files.end(), levels.begin(), levels.end());
    }
  }
  for (auto& [group, files] : groups) {
    // The same art may be listed by several devices or reached through several upgrades files.
    // `unique` drops only neighbours, so the files are sorted by id first.
    std::ranges::sort(files, {}, &ArtFile::id);
    const auto [first, last] = std::ranges::unique(files, {}, &ArtFile::id);
    files.erase(first, last);
  }
  std::erase_if(groups, [](const auto& group) { return group.second.empty(); });
  return groups;
}

// All ".yaml" files below the folder, subfolders included, or an empty list when there is no such
// folder.
std::vector<fs::path> UpgradesFiles(const fs::path& upgrades) {
  std::vector<fs::path> files;
  if (!fs::is_directory(upgrades)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(upgrades))
    if (entry.is_regular_file() && entry.path().extension() == ".yaml")
      files.push_back(entry.path());
  // Directory order is unspecified; sorting gives callers the same order each time.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace Bake
