/*
 * Picks how a kitchen graphic looks from the player's highest unlocked level, read when Initialize
 * runs: one component swaps sprites, the other switches its whole object on or off.
 */
#include "game/gameplay/views/LevelLooks.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/config/ContentState.h"
#include "game/config/IdUtility.h"

namespace Simmerak::Gameplay::Views {

void GeneratorDependentVisualSelector::UpdateForDependentLevel() {
  const int level = Data::ContentState::Current().HighestUnlockedLevel(componentData.id);
  // Level 0 (locked) keeps the look the scene gives; a level past the sprites wears the last.
  if (level < 1 || spriteLevels.empty()) return;
  // With three sprites, level 2 takes index 1 and level 5 takes index 2. The return above keeps
  // level 0 from wrapping the unsigned subtraction.
  const Engine::Sprite& sprite =
      spriteLevels[std::min<std::size_t>(std::size_t(level), spriteLevels.size()) - 1];
  for (const auto& image : visualForChangeImages)
    if (Engine::Image* found = image.Get()) found->sprite = sprite;
  if (Engine::SpriteRenderer* renderer = visualForChange.Get()) renderer->sprite = sprite;
}

void GeneratorDependentVisualSelector::RemapReferences(const Engine::CloneMap& map) {
  visualForChange = map.Remap(visualForChange);
  for (auto& image : visualForChangeImages) image = map.Remap(image);
}

void IngredientPresentation::Initialize() {
  std::int32_t level = 0;
  std::string stripped;
  // TryGetItemLevel has to run first, since it fills both `level` and `stripped`; when it fails
  // the graphic is hidden.
  isActive = Data::IdUtility::TryGetItemLevel(ingredientId, level, stripped) &&
             level == Data::ContentState::Current().HighestUnlockedLevel(stripped);
  Object().SetActive(isActive);
}

void IngredientPresentation::Deinitialize() {
  // The object may already be gone when the level ends.
  if (HasObject() && !Object().Destroyed()) Object().SetActive(false);
}

}  // namespace Simmerak::Gameplay::Views
