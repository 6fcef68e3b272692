#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bake/KitchenBaker.h"

namespace Bake {

class SceneChecker;

struct UpgradesScene {
  std::string name;    // the restaurant record's upgrades scene name
  std::string source;  // the scene, in the scene source language
};

/// Makes the upgrades screen of a restaurant from its upgrades file (`display` names it in
/// errors), the kitchen layout it names under `kitchens` and the records under `config`: a
/// window of the file's key with one upgrade object per device that has more than one level,
/// showing the device's art of each level, a locked look, the recommended mark and the price
/// caption. An unknown restaurant, kitchen, device or sprite fails with the file and line.
UpgradesScene BuildUpgradesScene(const std::filesystem::path& file, const std::string& display,
                                 const std::filesystem::path& kitchens,
                                 const std::filesystem::path& config,
                                 const std::map<std::string, SpriteBox>& sprites);

/// The upgrades files under `upgrades`, one a restaurant.
std::vector<std::filesystem::path> UpgradesFiles(const std::filesystem::path& upgrades);

/// The object name of a device on the upgrades screen: its id inside the restaurant in
/// capitalised words ("coffee_machine" is "CoffeeMachine").
std::string UpgradeObjectName(const std::string& deviceName);

}  // namespace Bake
