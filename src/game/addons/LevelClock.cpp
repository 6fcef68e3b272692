/*
 * Reads time live through pointers into the bound game's data, so the game must unbind before that
 * data goes.
 */
#include "game/addons/LevelClock.h"

#include "engine/scene/Time.h"

namespace Simmerak::Addons {

void LevelClock::Bind(const float* independentModeTimePassed, const ::Engine::Time* frameTime,
                      const void* owner) {
  counter = independentModeTimePassed;
  frame = frameTime;
  bound = owner;
}

void LevelClock::Unbind(const void* owner) {
  // If a new game binds before the old one unbinds, the old one's call stops here.
  if (bound != owner) return;
  counter = nullptr;
  frame = nullptr;
  bound = nullptr;
}

float LevelClock::Now() { return counter ? *counter : 0.0f; }

double LevelClock::SceneTime() { return frame ? frame->sceneTime : 0.0; }

}  // namespace Simmerak::Addons
