/*
 * Ties a figure instance to its scene object: updates step it by scaled or unscaled frame time,
 * and drawing places it by the object's transform.
 */
#include "engine/animation/Figure.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

void Figure::Update() {
  const Engine::Time& time = Manager().Time();
  instance.Update((unscaled ? time.unscaledDeltaTime : time.deltaTime) * timeScale);
}

void Figure::Draw(DrawList& list, const glm::mat4& worldToWindow) const {
  if (!HasData() || !HasObject()) return;
  instance.Draw(list, worldToWindow * GetTransform().LocalToWorld(), color);
}

}  // namespace Engine
