#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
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

}  // namespace
}  // namespace Bake
