#include "engine/animation/Figure.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

Figure::Figure(const Figure& other)
    : Component(other),
      color(other.color),
      sortingOrder(other.sortingOrder),
      timeScale(other.timeScale),
      unscaled(other.unscaled),
      data(other.data),
      sprites(other.sprites) {
  instance.Initialize(data, sprites);
  instance.SetSkin(other.instance.Skin());
}

void Figure::Initialize(std::shared_ptr<const FigureData> newData, SpriteResolver resolver) {
  data = std::move(newData);
  sprites = std::move(resolver);
  instance.Initialize(data, sprites);
}

void Figure::Update() {
  const Engine::Time& time = Manager().Time();
  instance.Update((unscaled ? time.unscaledDeltaTime : time.deltaTime) * timeScale);
}

void Figure::Draw(DrawList& list, const glm::mat4& worldToWindow) const {
  if (!HasData() || !HasObject()) return;
  instance.Draw(list, worldToWindow * GetTransform().LocalToWorld(), color);
}

}  // namespace Engine
