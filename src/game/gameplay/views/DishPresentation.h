#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "game/gameplay/views/ViewPool.h"

namespace Simmerak::Gameplay::Restaurants {
class Dish;
}

namespace Simmerak::Gameplay::Views {

/// The graphic of one dish component at one level (level 0: every level). The base shows or hides
/// its own object.
class DishComponentPresentation : public Engine::Component {
 public:
  std::string componentId;
  int componentLevel = 0;

  virtual void Enable(const Restaurants::Dish& representedDish);
  virtual void Disable();
};

/// A cup or glass: the full look, or the empty container on a free generator spot.
class FillableDishComponentPresentation : public DishComponentPresentation {
 public:
  Base::Handle<Engine::GameObject> dishObject;
  Base::Handle<Engine::GameObject> emptyContainerObject;

  void Enable(const Restaurants::Dish& representedDish) override;
  void Disable() override;
  void EnableEmpty(const Restaurants::Dish& representedDish);
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// Moves a part of the graphic by which other components the dish holds (a topping sits higher on
/// a stacked dish). The resting place is taken once, the first time it is moved, so enabling the
/// graphic again on a dish that keeps it moved cannot make the moved place the new rest.
class OffsetDishComponentPresentation : public DishComponentPresentation {
 public:
  struct OffsetFactorDefinition {
    std::string componentId;
    glm::vec2 offset{0, 0};
  };
  Base::Handle<Engine::GameObject> offsetObject;
  std::vector<OffsetFactorDefinition> offsetFactors;

  void Enable(const Restaurants::Dish& representedDish) override;
  void Disable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  glm::vec3 basePosition{0, 0, 0};
  bool baseSaved = false;
};

/// One pooled dish view: switches on exactly the graphics of a dish's components.
class DishPresentation : public Engine::Component {
 public:
  void Initialize();
  void UpdateVisuals(const Restaurants::Dish& dish, glm::vec3 localScale, bool triggerEffect,
                     int sortingOrder);
  void UpdateVisualsEmpty(const Restaurants::Dish& dish, glm::vec3 localScale, bool triggerEffect);
  bool IsEmptyVersionAvailable(const Restaurants::Dish& dish);
  void SetSortingOrder(int sortingOrder);
  void ResetScaleAndOffset();
  /// The scale that fits the drawn graphics into a box of `dimensions`, at the default scale;
  /// also notes where their centre lies, for `MoveToLocalPositionWithCachedOffset`. A view that
  /// shows nothing, or nothing with an extent, keeps scale 1.
  glm::vec3 GetScaleToFitDimensionsAndCacheOffset(glm::vec2 dimensions);
  /// Centres the drawn graphics on `position` and draws them above the bubble.
  void MoveToLocalPositionWithCachedOffset(glm::vec3 position);
  glm::vec3 CachedBoundsOffset() const { return cachedBoundsOffset; }
  /// The graphics shown for the dish last drawn, by the key they were found under.
  const std::map<std::string, DishComponentPresentation*>& ActiveGraphics() const {
    return activeObjectsDictionary;
  }

 private:
  void ShowDishElements(const Restaurants::Dish& dish);
  void DisableAll();

  std::map<std::string, DishComponentPresentation*> componentsDictionary;
  std::map<std::string, DishComponentPresentation*> activeObjectsDictionary;
  glm::vec3 defaultScale{1, 1, 1};
  glm::vec3 cachedBoundsOffset{0, 0, 0};
};

/// The scene's pool of dish views, copied from one prototype that holds a graphic per component.
class DishPool : public ViewPool<DishPool, DishPresentation> {
 public:
  static constexpr int PrefilledViews = 15;
  static constexpr const char* MultiplePoolsMessage =
      "Multiple dish pools present on the scene. Only one will be used.";

  Base::Handle<DishPresentation> dishPresentation;  // the prototype

  DishPresentation& GetDish(Engine::GameObject* newParent = nullptr) { return Take(newParent); }
  void Release(DishPresentation& item) { Return(item); }
  int MadeCount() const { return made; }

 private:
  friend class ViewPool<DishPool, DishPresentation>;
  bool HasPrototype() const { return dishPresentation.Get() != nullptr; }
  DishPresentation& Make();
  void OnReturn(DishPresentation& item);

  int made = 0;
};

}  // namespace Simmerak::Gameplay::Views
