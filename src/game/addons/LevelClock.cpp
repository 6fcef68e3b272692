#include "game/addons/LevelClock.h"

#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"

namespace Simmerak::Addons {

void LevelClock::Bind(const float* independentModeTimePassed, const void* owner) {
  counter = independentModeTimePassed;
  bound = owner;
}

void LevelClock::Unbind(const void* owner) {
  if (bound != owner) return;
  counter = nullptr;
  bound = nullptr;
}

float LevelClock::Now() { return counter ? *counter : 0.0f; }

double LevelClock::SceneTime() {
  const ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  return scenes ? scenes->Time().sceneTime : 0.0;
}

}  // namespace Simmerak::Addons
