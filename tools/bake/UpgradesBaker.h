#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bake/FigureBaker.h"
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

/// The id of the upgrade cards' copy of a kitchen's sprite: "kitchen/hk_r1/tea-urn-2" is
/// "upgrades/hk_r1/tea-urn-2".
std::string UpgradeCardSprite(const std::string& kitchenSprite);

/// The art the upgrade cards show, by atlas group ("upgrades/hk_r1"): each level's picture of
/// every device of the kitchens that `upgradesFiles` name under `kitchens` which has more than
/// one, read from its file under `art` and named by `UpgradeCardSprite`. An upgrades window is
/// drawn over a map, whose pages are large: drawing its cards from these copies, a page each,
/// decodes the few pictures shown rather than a whole kitchen page, and the kitchen keeps its
/// pages as they are. What cannot be read is left out here for the scene bake to report.
std::map<std::string, std::vector<ArtFile>> UpgradeCardArt(
    const std::vector<std::filesystem::path>& upgradesFiles, const std::filesystem::path& kitchens,
    const std::filesystem::path& art);

/// The upgrades files under `upgrades`, one a restaurant.
std::vector<std::filesystem::path> UpgradesFiles(const std::filesystem::path& upgrades);

/// The object name of a device on the upgrades screen: its id inside the restaurant in
/// capitalised words ("coffee_machine" is "CoffeeMachine").
std::string UpgradeObjectName(const std::string& deviceName);

}  // namespace Bake
