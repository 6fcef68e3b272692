#pragma once

#include <map>
#include <string>

#include "base/Handle.h"

namespace Engine {
class GameObject;
class SceneManager;
}  // namespace Engine

namespace Simmerak::Gameplay::Restaurants {
class Restaurant;
}

namespace Simmerak::Gameplay {

/// Plays a kitchen as a steady player would: it reads the level's state to choose, and answers
/// only with the place to tap next (a device, one of its spots, a variant button or the fuel
/// button), which the caller taps for real. It throws burnt food away with a double tap, keeps
/// fuel in a cooker that needs it, serves what a waiting customer wants, lets a station change
/// or an assembler assemble a dish on its way to a wanted one, moves food on towards where it is
/// finished, and starts food while more is wanted than the kitchen is making. Any device family
/// works: a dish counts as on its way when some chain of the kitchen's changes, cookings and
/// assemblies turns it into a wanted dish. The caller keeps to `MinSecondsBetweenTaps`.
class KitchenBot {
 public:
  static constexpr float MinSecondsBetweenTaps = 1.0f / 3.0f;
  /// How many changes ahead a dish is followed towards a wanted one.
  static constexpr int PlanDepth = 5;
  /// Fuel is topped up below this share of a full load while the cooker has work.
  static constexpr float FuelReserve = 0.35f;

  /// The object to tap next, or null when no tap helps now.
  Engine::GameObject* NextTap(Restaurants::Restaurant& restaurant, Engine::SceneManager& scenes);

 private:
  Base::Handle<Engine::GameObject> secondTap;  // the other half of a double tap
};

}  // namespace Simmerak::Gameplay
