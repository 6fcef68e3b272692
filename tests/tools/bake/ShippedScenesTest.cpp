#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bake/SceneBaker.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// One effect of a baked scene: where its component was written, and what it was given.
struct EffectRecord {
  std::string at;
  bool independent = true;
  bool sharedData = false;
  bool hasSegments = false;
};

void CollectEffects(const json& object, std::vector<EffectRecord>& effects) {
  for (const json& component : object.value("components", json::array())) {
    if (component.value("type", "") != "Tarvello.Effects.Effect") continue;
    EffectRecord effect{.at = component.value("at", "")};
    for (const json& field : component.value("fields", json::array())) {
      const std::string name = field.value("name", "");
      const json& value = field["value"];
      if (name == "controlMode")
        effect.independent = value == "Independent" || value == 0;
      else if (name == "container")
        effect.sharedData = !value.is_null();
      else if (name == "data" && value.is_object())
        effect.hasSegments = !value.value("behaviour", json::array()).empty();
    }
    effects.push_back(effect);
  }
  for (const json& child : object.value("children", json::array())) CollectEffects(child, effects);
}

// An effect that plays by its own commands runs only the segments of its timeline: with none it
// takes its time and moves nothing, as the daily quest card that stayed at no size and the pause
// window's views that never faded did. A transition effect is given its one segment by its
// window, so it needs none written.
TEST(ShippedScenes, EveryEffectThatPlaysByItselfHasASegmentToPlay) {
  const fs::path scenes = "content/scenes";
  int independent = 0;
  for (const auto& entry : fs::recursive_directory_iterator(scenes)) {
    if (entry.path().extension() != ".yaml" || IsTemplate(entry.path())) continue;
    const std::string name = fs::relative(entry.path(), scenes).replace_extension().string();
    const json scene = json::parse(ExpandScene(entry.path(), scenes, "content/scenes", name));
    std::vector<EffectRecord> effects;
    for (const json& object : scene.value("objects", json::array()))
      CollectEffects(object, effects);
    for (const EffectRecord& effect : effects) {
      if (!effect.independent) continue;
      ++independent;
      EXPECT_TRUE(effect.hasSegments || effect.sharedData)
          << effect.at << " (in " << name << "): an effect that plays by itself has no segment";
    }
  }
  // The daily quest card's and the pause window's effects at least are looked at.
  EXPECT_GE(independent, 3);
}

/// The thing a sprite pictures: its title with any look in brackets left out, "Star, small" for
/// "Star, small (not earned)". Empty when the sprite has no file or no title.
std::string PicturedThing(const std::string& sprite) {
  std::ifstream file(fs::path("content/art") / (sprite + ".svg"));
  if (!file) return {};
  std::stringstream text;
  text << file.rdbuf();
  std::smatch title;
  const std::string svg = text.str();
  if (!std::regex_search(svg, title, std::regex("<title>([^<(]*)"))) return {};
  std::string thing = title[1].str();
  while (!thing.empty() && thing.back() == ' ') thing.pop_back();
  return thing;
}

void CollectImagePairs(const json& value, std::vector<std::pair<std::string, std::string>>& pairs) {
  if (value.is_object()) {
    if (value.contains("activeSprite") && value.contains("inactiveSprite") &&
        value["activeSprite"].is_string() && value["inactiveSprite"].is_string())
      pairs.emplace_back(value["activeSprite"], value["inactiveSprite"]);
    for (const auto& [key, child] : value.items()) CollectImagePairs(child, pairs);
  } else if (value.is_array()) {
    for (const json& child : value) CollectImagePairs(child, pairs);
  }
}

// An image that turns on and off with the player's progress shows one thing earned or not, as
// the city cards' stars do: the Hong Kong card, not yet won, showed an empty map milestone where
// its trophy belongs.
TEST(ShippedScenes, AnImageThatLightsWithProgressShowsTheSameThingInBothLooks) {
  const fs::path scenes = "content/scenes";
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& entry : fs::recursive_directory_iterator(scenes)) {
    if (entry.path().extension() != ".yaml" || IsTemplate(entry.path())) continue;
    const std::string name = fs::relative(entry.path(), scenes).replace_extension().string();
    CollectImagePairs(json::parse(ExpandScene(entry.path(), scenes, "content/scenes", name)),
                      pairs);
  }
  for (const auto& [active, inactive] : pairs) {
    const std::string thing = PicturedThing(active);
    EXPECT_FALSE(thing.empty()) << active << " has no picture with a title";
    EXPECT_EQ(PicturedThing(inactive), thing)
        << inactive << " stands for " << active << " while it is not earned";
  }
  // The city cards' trophies and stars at least are looked at.
  EXPECT_GE(pairs.size(), 12u);
}

}  // namespace
}  // namespace Bake
