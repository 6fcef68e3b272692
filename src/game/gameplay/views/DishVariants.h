#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "game/gameplay/views/DishPresentation.h"

namespace Simmerak::Gameplay::Views {

/// Picks one look among several by the ingredients a dish holds: the first variant all of whose
/// ids the dish contains, the variants with the most ids tried first (a variant without ids fits
/// every dish).
class IngredientVariationPresentation : public Engine::Component {
 public:
  struct PresentationVariant {
    std::vector<std::string> componentId;
    Base::Handle<Engine::GameObject> variantObject;
  };
  std::vector<Base::Handle<Engine::GameObject>> allVariationsSceneObjects;
  std::vector<PresentationVariant> presentationVariants;

  void Enable(const Restaurants::Dish& representedDish);
  void Disable();
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// A component drawn differently in each layer it lies in (a sauce under or over the filling).
class DishComponentLayerPresentation : public DishComponentPresentation {
 public:
  struct PresentationLayerVariant {
    int layerId = 0;
    Base::Handle<Engine::GameObject> layerObject;
  };
  std::vector<PresentationLayerVariant> presentationVariants;

  void Enable(const Restaurants::Dish& representedDish) override;
  void Disable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// A component drawn by its place among the components of its layer (the second topping beside
/// the first).
class DishComponentOrderLayerPresentation : public DishComponentPresentation {
 public:
  struct PresentationLayerOrderVariant {
    int order = 0;
    Base::Handle<Engine::GameObject> layerObject;
  };
  std::vector<PresentationLayerOrderVariant> presentationVariants;

  void Enable(const Restaurants::Dish& representedDish) override;
  void Disable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// A component drawn by how many filled layers lie below it (higher on a taller stack).
class DishComponentCountNotEmptyLayerPresentation : public DishComponentPresentation {
 public:
  struct PresentationNotEmptyLayerVariant {
    int notEmptyCount = 0;
    Base::Handle<Engine::GameObject> layerObject;
  };
  std::vector<PresentationNotEmptyLayerVariant> presentationVariants;

  void Enable(const Restaurants::Dish& representedDish) override;
  void Disable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// A component drawn by how full another layer is (a plate that fills up).
class DishComponentOtherLayerCountDependPresentation : public DishComponentPresentation {
 public:
  struct PresentationLayerCountDependVariant {
    int count = 0;
    Base::Handle<Engine::GameObject> layerObject;
  };
  int layerId = 0;
  std::vector<PresentationLayerCountDependVariant> presentationVariants;

  void Enable(const Restaurants::Dish& representedDish) override;
  void Disable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// A component drawn by which other ingredient the dish holds, the first listed winning; a
/// default look when it holds none of them.
class VariantDishComponentPresentation : public DishComponentPresentation {
 public:
  struct PresentationVariant {
    std::string componentId;
    Base::Handle<Engine::GameObject> variantObject;
  };
  Base::Handle<Engine::GameObject> defaultPresentation;
  std::vector<PresentationVariant> presentationVariants;

  void Enable(const Restaurants::Dish& representedDish) override;
  void Disable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// As the variant graphic, with a look chosen by ingredients inside each variant and the default.
class VariantWithIngredientDependencyDishComponentPresentation : public DishComponentPresentation {
 public:
  struct PresentationVariant {
    std::string componentId;
    Base::Handle<Engine::GameObject> variantObject;
    Base::Handle<IngredientVariationPresentation> ingredientVariationPresentation;
  };
  Base::Handle<Engine::GameObject> defaultPresentation;
  Base::Handle<IngredientVariationPresentation> defaultIngredientVariationPresentation;
  std::vector<PresentationVariant> presentationVariants;

  void Enable(const Restaurants::Dish& representedDish) override;
  void Disable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Simmerak::Gameplay::Views
