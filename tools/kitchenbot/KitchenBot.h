#pragma once

#include <memory>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"

namespace Engine {
class GameObject;
class SceneManager;
}  // namespace Engine

namespace Simmerak::Gameplay::Restaurants {
class Game;
class IDishProcessor;
class Restaurant;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Gameplay {

/// Plays a kitchen as a steady player would: it reads the level's state to choose, and answers
/// only with the place to tap next (a device, one of its spots, a variant button or the fuel
/// button), which the caller taps for real. It throws burnt food away with a double tap, keeps
/// fuel in a cooker that needs it, serves what a waiting customer wants, lets a station change
/// or an assembler assemble a dish on its way to a wanted one, moves food on towards where it is
/// finished, and starts food while more is wanted than the kitchen is making. A dish counts as on
/// its way when some chain of the kitchen's changes, cookings and assemblies turns it into a
/// wanted dish. It reads a device only through what the device interface says it offers, so any
/// kind of device is played as it is. The caller keeps to `MinSecondsBetweenTaps`.
class KitchenBot {
 public:
  static constexpr float MinSecondsBetweenTaps = 1.0f / 3.0f;
  /// How many changes ahead a dish is followed towards a wanted one.
  static constexpr int PlanDepth = 5;
  /// Fuel is topped up below this share of a full load while the cooker has work.
  static constexpr float FuelReserve = 0.35f;

  KitchenBot();
  ~KitchenBot();
  KitchenBot(const KitchenBot&) = delete;
  KitchenBot& operator=(const KitchenBot&) = delete;

  /// The object to tap next, or null when no tap helps now.
  Engine::GameObject* NextTap(Restaurants::Restaurant& restaurant, Engine::SceneManager& scenes);

  /// The kitchen's devices as the bot reads them: what each can make of a dish. They stay the
  /// same while a level is played, so they are read once for it (see `Devices()`).
  struct Kitchen;

 private:
  /// The devices of the level being played, read again when the level or its devices change.
  const Kitchen& Devices(Restaurants::Restaurant& restaurant);

  Base::Handle<Engine::GameObject> secondTap;  // the other half of a double tap
  std::unique_ptr<Kitchen> kitchen;
  const Restaurants::Restaurant* kitchenOf = nullptr;
  const Restaurants::Game* kitchenGame = nullptr;
  std::vector<Restaurants::IDishProcessor*> kitchenDevices;
  Base::Lifetime kitchenLife;  // ends the record when the kitchen lets go of its devices
};

}  // namespace Simmerak::Gameplay
