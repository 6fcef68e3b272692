#pragma once

#include <string>
#include <utility>

namespace Bench {

/// When a long run takes the resident level that the stages after it are held to: once every
/// kind of screen has been seen. That is after at least `leastStages` stages, and once a stage
/// has been played in the last city the save can reach, whose map and kitchens are the last to
/// be loaded for the first time. A run that never gets there stops waiting after `mostStages`.
/// The level is taken on the map, the same screen each time, so a stage that ends elsewhere (a
/// lost stage retried) leaves it for the next.
class WarmUp {
 public:
  WarmUp(int leastStages, std::string lastCity, int mostStages)
      : leastStages(leastStages), mostStages(mostStages), lastCity(std::move(lastCity)) {}

  /// Called after each stage: how many have been played, the city it was played in, and whether
  /// the map shows now. True once, for the stage after which the level is taken.
  bool EndsAfter(int stage, const std::string& city, bool onTheMap) {
    if (over) return false;
    reached = reached || lastCity.empty() || city == lastCity;
    if (!onTheMap || stage < leastStages || (!reached && stage < mostStages)) return false;
    over = true;
    endStage = stage;
    endCity = city;
    return true;
  }

  bool Over() const { return over; }
  /// The stage after which the level was taken, and the city it was taken in.
  int Stage() const { return endStage; }
  const std::string& City() const { return endCity; }
  const std::string& LastCity() const { return lastCity; }
  /// Whether a stage was played in the last city before the level was taken.
  bool ReachedLastCity() const { return reached; }

 private:
  int leastStages, mostStages;
  std::string lastCity;
  bool reached = false, over = false;
  int endStage = 0;
  std::string endCity;
};

}  // namespace Bench
