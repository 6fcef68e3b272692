#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Bake {

/// A configuration node made by the bake rather than written by hand.
struct GeneratedNode {
  std::string key;
  std::string json;    // one JSON object
  std::string origin;  // the source it came from, for messages
};

/// The nodes that the tables below `tables` become, through the game's own importers:
/// "levels.csv" the stages ("LevelsConfig"), "recommendations.csv" the recommended item levels
/// ("UpgradeRecommendationsConfig"), "prices.csv" the upgrade prices ("UpgradesExternalConfig").
/// Every id they name is checked against the hand-written nodes of `config` (restaurants,
/// devices, ingredients). A table that cannot be read, a fault the import would repair, an
/// unknown goal or an unknown id fails with a `ConfigSourceError` naming file and line. A
/// missing table makes no node; an unknown ".csv" file fails.
std::vector<GeneratedNode> BakeTables(const std::filesystem::path& tables,
                                      const std::filesystem::path& config);

}  // namespace Bake
