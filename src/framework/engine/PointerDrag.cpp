/*
 * Samples button 0, the pointer position and the screen size into one value per call, keeping no
 * state between calls.
 */
#include "framework/engine/PointerDrag.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"

namespace Tarvello::Engine {

std::optional<PointerDrag> ReadPointerDrag() {
  ::Engine::Input* input = EngineContext::GetInput();
  ::Engine::SceneManager* scenes = EngineContext::Scenes();
  if (!input || !scenes) return std::nullopt;
  const bool pressed = input->GetMouseButtonDown(0);
  // A reported press is enough by itself, even when the button no longer counts as held.
  if (!pressed && !input->GetMouseButton(0)) return std::nullopt;
  return PointerDrag{pressed, input->MousePosition(), scenes->Screen().Size()};
}

}  // namespace Tarvello::Engine
