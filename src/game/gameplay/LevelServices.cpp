/*
 * Keeps one process-wide pointer that it does not own: InstallServices replaces it, and passing
 * null makes Services() throw again, while TryServices() returns the null and CurrentRestaurant()
 * needs both a pointer and a restaurant set in it.
 */
#include "game/gameplay/LevelServices.h"

#include <stdexcept>

namespace Simmerak::Gameplay::Restaurants {

namespace {
LevelServices* installed = nullptr;
}

LevelServices& Services() {
  if (!installed) throw std::logic_error("No level services are installed.");
  return *installed;
}

LevelServices* TryServices() { return installed; }

void InstallServices(LevelServices* services) { installed = services; }

Restaurant& CurrentRestaurant() {
  Restaurant* restaurant = Services().currentRestaurant;
  if (!restaurant) throw std::logic_error("No restaurant is being played.");
  return *restaurant;
}

}  // namespace Simmerak::Gameplay::Restaurants
