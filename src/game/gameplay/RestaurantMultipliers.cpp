/*
 * Adds up whatever entries a timed list hands out as active.
 */
#include "game/gameplay/RestaurantMultipliers.h"

namespace Simmerak::Gameplay::Restaurants {

int SumOfActive(TemporaryList<int>& list) {
  int sum = 0;
  for (int item : list.Items()) sum += item;
  return sum;
}

}  // namespace Simmerak::Gameplay::Restaurants
