#pragma once

#include <vector>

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
/// only with the place to tap next (a device or one of its spots), which the caller taps for
/// real. It serves what a waiting customer wants, throws burnt food away with a double tap,
/// moves cooked food on, lets a station finish a dish that a customer wants finished, and starts
/// food when more is wanted than the kitchen holds, and keeps fuel-based cookers fed. The caller
/// keeps to `MinSecondsBetweenTaps`.
class KitchenBot {
 public:
  static constexpr float MinSecondsBetweenTaps = 1.0f / 3.0f;

  /// The object to tap next, or null when no tap helps now.
  Engine::GameObject* NextTap(Restaurants::Restaurant& restaurant, Engine::SceneManager& scenes);

 private:
  Base::Handle<Engine::GameObject> secondTap;  // the other half of a double tap
};

}  // namespace Simmerak::Gameplay
