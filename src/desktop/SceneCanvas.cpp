/*
 * Creates the canvas object first and tries to fill it with the named scene afterwards, so the
 * caller gets an object back whether or not the scene could be built.
 */
#include "desktop/SceneCanvas.h"

#include <exception>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"

namespace Desktop {

::Engine::GameObject& BuildSceneCanvas(::Engine::SceneManager& scenes, const char* objectName,
                                       const char* sceneName, int sortingOrder, const char* what) {
  ::Engine::GameObject& object =
      Tarvello::Engine::EngineContext::CreatePersistentObject(scenes, objectName);
  object.AddComponent<::Engine::RectTransform>();
  auto& canvas = object.AddComponent<::Engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  auto& scaler = object.AddComponent<::Engine::CanvasScaler>();
  scaler.scaleMode = ::Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1920, 1080};
  // A match of 1 takes the scale from height alone: a 2160-high screen gives 2, whatever its
  // width.
  scaler.matchWidthOrHeight = 1;
  try {
    if (!scenes.BuildUnder(sceneName, object))
      Tarvello::Log::Error(fmt::format("The {} has no scene \"{}\".", what, sceneName));
  } catch (const std::exception& error) {
    Tarvello::Log::Error(fmt::format("The {} could not be built: {}", what, error.what()));
  }
  // Runs after the scaler is set and the build tried, and also after a logged failure.
  canvas.Place();
  return object;
}

}  // namespace Desktop
