#include "engine/ui/UiFigure.h"

#include <glm/mat4x4.hpp>

#include "engine/scene/SceneManager.h"

namespace Engine {

void UiFigure::Update() {
  Graphic::Update();
  const Engine::Time& time = Manager().Time();
  instance.Update((unscaled ? time.unscaledDeltaTime : time.deltaTime) * timeScale);
}

void UiFigure::Draw(const UiPainter& painter) const {
  if (!HasData()) return;
  const Color drawn = DrawColor(painter);
  if (drawn.a <= 0) return;
  // The canvas maps its local plane to the window by an affine map; read it off three points
  // and put the figure's units in front of it.
  const glm::vec2 origin = painter.ToWindow({0, 0});
  const glm::vec2 xAxis = (painter.ToWindow({1, 0}) - origin) * unitsPerFigureUnit;
  const glm::vec2 yAxis = (painter.ToWindow({0, 1}) - origin) * unitsPerFigureUnit;
  glm::mat4 figureToWindow(1.0f);
  figureToWindow[0] = glm::vec4(xAxis, 0, 0);
  figureToWindow[1] = glm::vec4(yAxis, 0, 0);
  figureToWindow[3] = glm::vec4(origin, 0, 1);
  instance.Draw(painter.list, figureToWindow, drawn);
}

}  // namespace Engine
