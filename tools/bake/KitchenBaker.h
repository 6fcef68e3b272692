#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Bake {

/// What the kitchen bake needs to know of a sprite: its size in reference pixels and its pivot
/// (fractions from the top left).
struct SpriteBox {
  glm::vec2 size{0, 0};
  glm::vec2 pivot{0.5f, 0.5f};
};

/// Reads the sprite boxes of every atlas description in `atlases`.
std::map<std::string, SpriteBox> ReadSpriteBoxes(const std::filesystem::path& atlases);

struct KitchenScene {
  std::string name;    // the restaurant record's scene name
  std::string source;  // the scene, in the scene source language
};

/// Makes a kitchen scene from its layout (`layoutDisplay` names it in errors) and the device
/// records of its restaurant under `config` (the configuration source folder): a view per device
/// level, of the class its record's kind asks for, with as many spots as the record's capacity,
/// the timer rings its timers need, the dish graphics of the restaurant's ingredients, the order
/// bubble, the customer spawner and the trash bin. An unknown device, level or sprite, and a
/// layout that disagrees with a record, fail with the layout's file and line.
KitchenScene BuildKitchenScene(const std::filesystem::path& layout,
                               const std::string& layoutDisplay,
                               const std::filesystem::path& config,
                               const std::map<std::string, SpriteBox>& sprites);

/// The layout files under `kitchens`, one a restaurant.
std::vector<std::filesystem::path> KitchenLayouts(const std::filesystem::path& kitchens);

}  // namespace Bake
