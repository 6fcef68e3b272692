#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/config/DishData.h"
#include "game/gameplay/views/IClickableProcessorPresentation.h"

namespace Engine {
class Image;
class SpriteRenderer;
}  // namespace Engine

namespace Simmerak::Gameplay::Views {

/// Wears the sprite of an item's level: sprite N for the player's highest unlocked level N of the
/// item (a sign that improves with the cooker). Nothing changes while the item is locked.
class GeneratorDependentVisualSelector : public Engine::Component, public IInitializableComponent {
 public:
  Data::DishComponentData componentData;
  Base::Handle<Engine::SpriteRenderer> visualForChange;  // may be empty
  std::vector<Base::Handle<Engine::Image>> visualForChangeImages;
  std::vector<Engine::Sprite> spriteLevels;  // level 1 first

  void Initialize() override { UpdateForDependentLevel(); }
  void Deinitialize() override {}
  void UpdateForDependentLevel();
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// One graphic of an ingredient's level ("...sugar+2"), shown only while that level is the
/// player's highest unlocked one; a scene holds one per level.
class IngredientPresentation : public Engine::Component, public IInitializableComponent {
 public:
  std::string ingredientId;

  void Initialize() override;
  void Deinitialize() override;
  bool IsShown() const { return isActive; }

 private:
  bool isActive = false;
};

}  // namespace Simmerak::Gameplay::Views
