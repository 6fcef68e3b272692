/*
 * Describes the kitchen's view classes to the reflection registry, so that they and their listed
 * fields can be found by name. RegisterTypes does the work once per registry and turns later calls
 * away when it finds a name it has already added. Component registers a scene component with its
 * parent, Record a plain struct used inside one, and Reference a handle type that points at one.
 * Parents defined here are registered ahead of the types that name them. The compiler checks the
 * member pointer given to each Field, but not the string beside it, so a misspelt string still
 * builds.
 */
#include "game/gameplay/views/RegisterTypes.h"

#include <memory>
#include <string>
#include <type_traits>

#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/config/DishData.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/AssemblyViews.h"
#include "game/gameplay/views/ChildrenInitializer.h"
#include "game/gameplay/views/CustomerAnimation.h"
#include "game/gameplay/views/CustomerPresentation.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/DishTimerPresentation.h"
#include "game/gameplay/views/DishVariants.h"
#include "game/gameplay/views/FuelViews.h"
#include "game/gameplay/views/GeneratorViews.h"
#include "game/gameplay/views/KitchenCameraFit.h"
#include "game/gameplay/views/LevelLooks.h"
#include "game/gameplay/views/OrderPresentation.h"
#include "game/gameplay/views/TransformerViews.h"

namespace Simmerak::Gameplay::Views {

namespace {

using Engine::SceneTypes::Component;
using Engine::SceneTypes::Reference;

// Builds the entry for a value type, which has no parent and is not a component. The builder is
// returned so that the caller can go on chaining Field calls on it.
template <typename T>
Base::TypeBuilder<T> Record(Base::Registry& registry, const std::string& name) {
  Base::TypeBuilder<T> type(registry);
  type.Named(name).Struct();
  return type;
}

/// The dish graphics that pick a look by the rest of the dish, and the records they pick from.
template <typename Name>
void RegisterDishVariants(Base::Registry& registry, Name name) {
  using Offset = OffsetDishComponentPresentation::OffsetFactorDefinition;
  // The struct is nested in C++ but registered directly under the common prefix, without its outer
  // class. The record is added before the component whose `offsetFactors` uses it, and the pairs
  // below keep the same order.
  Record<Offset>(registry, name("OffsetFactorDefinition"))
      .Field("componentId", &Offset::componentId)
      .Field("offset", &Offset::offset);
  Component<OffsetDishComponentPresentation, DishComponentPresentation>(
      registry, name("OffsetDishComponentPresentation"))
      .Field("offsetObject", &OffsetDishComponentPresentation::offsetObject)
      .Field("offsetFactors", &OffsetDishComponentPresentation::offsetFactors);
  // The target is given by its registered name, so this handle type can be added before the
  // component itself, which follows further down.
  Reference<IngredientVariationPresentation>(registry,
                                             name("IngredientVariationPresentationReference"),
                                             name("IngredientVariationPresentation"));
  using Variation = IngredientVariationPresentation::PresentationVariant;
  // Qualified with the outer class because three classes here nest a struct called
  // PresentationVariant and all of them share one prefix. The short form belongs to
  // VariantDishComponentPresentation.
  Record<Variation>(registry, name("IngredientVariationPresentation.PresentationVariant"))
      .Field("componentId", &Variation::componentId)
      .Field("variantObject", &Variation::variantObject);
  // The parent is Engine::Component, not DishComponentPresentation as for the variants around it,
  // so it carries no `componentId` or `componentLevel` of its own.
  Component<IngredientVariationPresentation, Engine::Component>(
      registry, name("IngredientVariationPresentation"))
      .Field("allVariationsSceneObjects",
             &IngredientVariationPresentation::allVariationsSceneObjects)
      .Field("presentationVariants", &IngredientVariationPresentation::presentationVariants);

  using ByLayer = DishComponentLayerPresentation::PresentationLayerVariant;
  // This and the next three records have the same shape, a key and a `layerObject`. They differ in
  // the key: a layer id, an order, a count of filled layers or a plain count.
  Record<ByLayer>(registry, name("PresentationLayerVariant"))
      .Field("layerId", &ByLayer::layerId)
      .Field("layerObject", &ByLayer::layerObject);
  Component<DishComponentLayerPresentation, DishComponentPresentation>(
      registry, name("DishComponentLayerPresentation"))
      .Field("presentationVariants", &DishComponentLayerPresentation::presentationVariants);
  using ByOrder = DishComponentOrderLayerPresentation::PresentationLayerOrderVariant;
  Record<ByOrder>(registry, name("PresentationLayerOrderVariant"))
      .Field("order", &ByOrder::order)
      .Field("layerObject", &ByOrder::layerObject);
  Component<DishComponentOrderLayerPresentation, DishComponentPresentation>(
      registry, name("DishComponentOrderLayerPresentation"))
      .Field("presentationVariants", &DishComponentOrderLayerPresentation::presentationVariants);
  using ByBelow = DishComponentCountNotEmptyLayerPresentation::PresentationNotEmptyLayerVariant;
  Record<ByBelow>(registry, name("PresentationNotEmptyLayerVariant"))
      .Field("notEmptyCount", &ByBelow::notEmptyCount)
      .Field("layerObject", &ByBelow::layerObject);
  Component<DishComponentCountNotEmptyLayerPresentation, DishComponentPresentation>(
      registry, name("DishComponentCountNotEmptyLayerPresentation"))
      .Field("presentationVariants",
             &DishComponentCountNotEmptyLayerPresentation::presentationVariants);
  using ByCount =
      DishComponentOtherLayerCountDependPresentation::PresentationLayerCountDependVariant;
  Record<ByCount>(registry, name("PresentationLayerCountDependVariant"))
      .Field("count", &ByCount::count)
      .Field("layerObject", &ByCount::layerObject);
  // `layerId` sits on the component and not in its variants, so one layer is named for the whole
  // list and the variants differ by count alone.
  Component<DishComponentOtherLayerCountDependPresentation, DishComponentPresentation>(
      registry, name("DishComponentOtherLayerCountDependPresentation"))
      .Field("layerId", &DishComponentOtherLayerCountDependPresentation::layerId)
      .Field("presentationVariants",
             &DishComponentOtherLayerCountDependPresentation::presentationVariants);
  using ByOther = VariantDishComponentPresentation::PresentationVariant;
  // Holds the unqualified name. Registering another nested PresentationVariant without its outer
  // class would collide with this one.
  Record<ByOther>(registry, name("PresentationVariant"))
      .Field("componentId", &ByOther::componentId)
      .Field("variantObject", &ByOther::variantObject);
  Component<VariantDishComponentPresentation, DishComponentPresentation>(
      registry, name("VariantDishComponentPresentation"))
      .Field("defaultPresentation", &VariantDishComponentPresentation::defaultPresentation)
      .Field("presentationVariants", &VariantDishComponentPresentation::presentationVariants);
  using WithLooks = VariantWithIngredientDependencyDishComponentPresentation::PresentationVariant;
  // The two literals join into a single name with the dot between class and struct; no space or
  // comma may come between the halves.
  Record<WithLooks>(registry, name("VariantWithIngredientDependencyDishComponentPresentation."
                                   "PresentationVariant"))
      .Field("componentId", &WithLooks::componentId)
      .Field("variantObject", &WithLooks::variantObject)
      .Field("ingredientVariationPresentation", &WithLooks::ingredientVariationPresentation);
  using Dependent = VariantWithIngredientDependencyDishComponentPresentation;
  // The default look comes as a pair, an object and its ingredient variation, just as each variant
  // record above carries both. The alias only shortens the member pointers; the registered name
  // stays the full one.
  Component<Dependent, DishComponentPresentation>(
      registry, name("VariantWithIngredientDependencyDishComponentPresentation"))
      .Field("defaultPresentation", &Dependent::defaultPresentation)
      .Field("defaultIngredientVariationPresentation",
             &Dependent::defaultIngredientVariationPresentation)
      .Field("presentationVariants", &Dependent::presentationVariants);
}

}  // namespace

// Safe to call again on the same registry, where it adds nothing. Engine::Component and the sprite
// renderer are named here but not registered here.
void RegisterTypes(Base::Registry& registry) {
  // The scene baker registers the kitchen's components beside the game's own registration.
  if (registry.Find("Simmerak.Gameplay.Views.DishSpot")) return;
  constexpr const char* Prefix = "Simmerak.Gameplay.Views.";
  // A lambda's type cannot be written out, which is why RegisterDishVariants takes it as a
  // template parameter. Each call returns a fresh string, so no name depends on a shared buffer.
  auto name = [&](const char* type) { return std::string(Prefix) + type; };

  // Both fields have defaults in the class, a size of 1 and a half width of 16/9, which hold
  // wherever nothing else is set.
  Component<KitchenCameraFit, Engine::Component>(registry, name("KitchenCameraFit"))
      .Field("referenceSize", &KitchenCameraFit::referenceSize)
      .Field("minimumHalfWidth", &KitchenCameraFit::minimumHalfWidth);
  // This name is the marker the check at the top looks for, spelt there in full. If either
  // spelling or the prefix changes alone, the check no longer recognises a registry that is
  // already filled.
  Component<DishSpot, Engine::Component>(registry, name("DishSpot"))
      .Field("spotVisuals", &DishSpot::spotVisuals);
  Reference<DishSpot>(registry, name("DishSpotReference"), name("DishSpot"));

  // Stands ahead of the fillable graphic and of RegisterDishVariants, since both name it as their
  // parent.
  Component<DishComponentPresentation, Engine::Component>(registry,
                                                          name("DishComponentPresentation"))
      .Field("componentId", &DishComponentPresentation::componentId)
      .Field("componentLevel", &DishComponentPresentation::componentLevel);
  Component<FillableDishComponentPresentation, DishComponentPresentation>(
      registry, name("FillableDishComponentPresentation"))
      .Field("dishObject", &FillableDishComponentPresentation::dishObject)
      .Field("emptyContainerObject", &FillableDishComponentPresentation::emptyContainerObject);
  RegisterDishVariants(registry, name);
  // Has no fields to list, but it is registered all the same so that its name can be found and the
  // reference below has a target.
  Component<DishPresentation, Engine::Component>(registry, name("DishPresentation"));
  Reference<DishPresentation>(registry, name("DishPresentationReference"),
                              name("DishPresentation"));
  Component<DishPool, Engine::Component>(registry, name("DishPool"))
      .Field("dishPresentation", &DishPool::dishPresentation);

  // The six images form three pairs, a background and a fill for each of the default, early
  // burning and late burning looks. A new look needs both halves.
  Component<DishTimerPresentation, Engine::Component>(registry, name("DishTimerPresentation"))
      .Field("defaultBackgroundImage", &DishTimerPresentation::defaultBackgroundImage)
      .Field("burningEarlyBackgroundImage", &DishTimerPresentation::burningEarlyBackgroundImage)
      .Field("burningLateBackgroundImage", &DishTimerPresentation::burningLateBackgroundImage)
      .Field("defaultFillImage", &DishTimerPresentation::defaultFillImage)
      .Field("burningEarlyFillImage", &DishTimerPresentation::burningEarlyFillImage)
      .Field("burningLateFillImage", &DishTimerPresentation::burningLateFillImage);
  Reference<DishTimerPresentation>(registry, name("DishTimerPresentationReference"),
                                   name("DishTimerPresentation"));

  Component<FuelTimerPresentation, Engine::Component>(registry, name("FuelTimerPresentation"))
      .Field("backgroundImage", &FuelTimerPresentation::backgroundImage)
      .Field("fillImage", &FuelTimerPresentation::fillImage)
      .Field("frameImage", &FuelTimerPresentation::frameImage);
  Reference<FuelTimerPresentation>(registry, name("FuelTimerPresentationReference"),
                                   name("FuelTimerPresentation"));

  // The registered name differs from the C++ class: lookups must use DishProcessorPresentation.
  // The holder below likewise goes by DishHolderPresentation.
  Component<ProcessorPresentationBase, Engine::Component>(registry,
                                                          name("DishProcessorPresentation"))
      .Field("dishProcessorId", &ProcessorPresentationBase::dishProcessorId)
      .Field("audioActionPerformed", &ProcessorPresentationBase::audioActionPerformed);
  // Whatever has this as its parent shares `dishSpots` and `audioProcessFinished`, so the types
  // below it do not list them again.
  Component<HolderPresentationBase, ProcessorPresentationBase>(registry,
                                                               name("DishHolderPresentation"))
      .Field("dishSpots", &HolderPresentationBase::dishSpots)
      .Field("audioProcessFinished", &HolderPresentationBase::audioProcessFinished);
  Component<GeneratorPresentation, HolderPresentationBase>(registry, name("GeneratorPresentation"))
      .Field("timerPresentations", &GeneratorPresentation::timerPresentations)
      .Field("audioGeneratorInProgress", &GeneratorPresentation::audioGeneratorInProgress);
  Component<ContainerPresentation, HolderPresentationBase>(registry, name("ContainerPresentation"));
  // Hangs directly below the processor base, so neither spots nor a finishing sound are registered
  // for it.
  Component<TransformerPresentation, ProcessorPresentationBase>(registry,
                                                                name("TransformerPresentation"));
  // Despite the name, its parent is the holder and not TransformerPresentation. That is where its
  // spots come from, while timers, effects and fuel are listed here.
  Component<TemporalTransformerPresentation, HolderPresentationBase>(
      registry, name("TemporalTransformerPresentation"))
      .Field("timerPresentations", &TemporalTransformerPresentation::timerPresentations)
      .Field("cookingEffectPrototype", &TemporalTransformerPresentation::cookingEffectPrototype)
      .Field("burningEffectPrototype", &TemporalTransformerPresentation::burningEffectPrototype)
      .Field("audioDishBurned", &TemporalTransformerPresentation::audioDishBurned)
      .Field("audioTransformInProgress", &TemporalTransformerPresentation::audioTransformInProgress)
      .Field("fuelLevelsObjects", &TemporalTransformerPresentation::fuelLevelsObjects)
      .Field("fuelTimerPresentation", &TemporalTransformerPresentation::fuelTimerPresentation);

  // Takes the timers and the progress sound from GeneratorPresentation and adds only the two sets
  // of visuals.
  Component<AnimatedGeneratorPresentation, GeneratorPresentation>(
      registry, name("AnimatedGeneratorPresentation"))
      .Field("inactiveVisuals", &AnimatedGeneratorPresentation::inactiveVisuals)
      .Field("activeVisuals", &AnimatedGeneratorPresentation::activeVisuals);
  Component<EmptySpotOffsetGeneratorPresentation, GeneratorPresentation>(
      registry, name("EmptySpotOffsetGeneratorPresentation"))
      .Field("emptySpots", &EmptySpotOffsetGeneratorPresentation::emptySpots);
  Component<MultiGeneratorVariantSpot, Engine::Component>(registry,
                                                          name("MultiGeneratorVariantSpot"))
      .Field("spotVisuals", &MultiGeneratorVariantSpot::spotVisuals);
  Reference<MultiGeneratorVariantSpot>(registry, name("MultiGeneratorVariantSpotReference"),
                                       name("MultiGeneratorVariantSpot"));
  // A sibling of GeneratorPresentation, not a child of it, so it has to list `timerPresentations`
  // itself.
  Component<MultiGeneratorPresentation, HolderPresentationBase>(registry,
                                                                name("MultiGeneratorPresentation"))
      .Field("timerPresentations", &MultiGeneratorPresentation::timerPresentations)
      .Field("variantSpots", &MultiGeneratorPresentation::variantSpots);
  // Its parent is the processor base, which has no `audioProcessFinished`. The field is therefore
  // listed here, while the types below the holder get it from their parent.
  Component<RefillGeneratorPresentation, ProcessorPresentationBase>(
      registry, name("RefillGeneratorPresentation"))
      .Field("timerPresentations", &RefillGeneratorPresentation::timerPresentations)
      .Field("audioGeneratorInProgress", &RefillGeneratorPresentation::audioGeneratorInProgress)
      .Field("audioProcessFinished", &RefillGeneratorPresentation::audioProcessFinished);
  // Lists the same timers and progress sound as GeneratorPresentation, because it too stands
  // directly below the holder. The finishing sound comes with that parent.
  Component<AssemblerGeneratorPresentation, HolderPresentationBase>(
      registry, name("AssemblerGeneratorPresentation"))
      .Field("timerPresentations", &AssemblerGeneratorPresentation::timerPresentations)
      .Field("audioGeneratorInProgress", &AssemblerGeneratorPresentation::audioGeneratorInProgress);
  Component<AssemblySpotPresentation, HolderPresentationBase>(registry,
                                                              name("AssemblySpotPresentation"));
  // Differs from its parent in behaviour only; it has no field of its own to register.
  Component<NoTravelAssemblySpotPresentation, AssemblySpotPresentation>(
      registry, name("NoTravelAssemblySpotPresentation"));
  Component<TransformerRefillablePresentation, ProcessorPresentationBase>(
      registry, name("TransformerRefillablePresentation"))
      .Field("fillDependedVisualsAllFulfilled",
             &TransformerRefillablePresentation::fillDependedVisualsAllFulfilled)
      .Field("fillDependedVisuals", &TransformerRefillablePresentation::fillDependedVisuals);
  // Holds a single timer, unlike the devices above with their lists, and the field name is
  // singular to match.
  Component<DelayedTransformerPresentation, ProcessorPresentationBase>(
      registry, name("DelayedTransformerPresentation"))
      .Field("timerPresentation", &DelayedTransformerPresentation::timerPresentation);

  Component<FuelPresentation, Engine::Component>(registry, name("FuelPresentation"))
      .Field("fueledObjects", &FuelPresentation::fueledObjects)
      .Field("audioFuelSupplied", &FuelPresentation::audioFuelSupplied);

  // The level looks name an item as a dish component does; the scene baker has no configuration.
  registry.AddShared<Data::DishComponentData>();
  // The target is an engine type, so its name is written in full and not built with the prefix.
  // The handle type itself still gets the prefix. `visualForChange` below is such a handle.
  Reference<Engine::SpriteRenderer>(registry, name("SpriteRendererReference"),
                                    "Engine.SpriteRenderer");
  // Only the component parent is registered. That the class also implements
  // IInitializableComponent is known to C++ alone.
  Component<GeneratorDependentVisualSelector, Engine::Component>(
      registry, name("GeneratorDependentVisualSelector"))
      .Field("componentData", &GeneratorDependentVisualSelector::componentData)
      .Field("visualForChange", &GeneratorDependentVisualSelector::visualForChange)
      .Field("visualForChangeImages", &GeneratorDependentVisualSelector::visualForChangeImages)
      .Field("spriteLevels", &GeneratorDependentVisualSelector::spriteLevels);
  // `isActive` is left out on purpose of the field list: Initialize works it out again from the id
  // and the player's level.
  Component<IngredientPresentation, Engine::Component>(registry, name("IngredientPresentation"))
      .Field("ingredientId", &IngredientPresentation::ingredientId);

  Component<TrashBinPresentation, Engine::Component>(registry, name("TrashBinPresentation"));
  Component<ChildrenInitializer, Engine::Component>(registry, name("ChildrenInitializer"))
      .Field("searchDepth", &ChildrenInitializer::searchDepth);

  // These seven handles are the same ones the copy constructor copies and RemapReferences
  // redirects, and the three lists must stay in step. The customer, the flights and the remembered
  // rest positions are runtime state and are not listed.
  Component<OrderPresentation, Engine::Component>(registry, name("OrderPresentation"))
      .Field("dishPreviewsParent", &OrderPresentation::dishPreviewsParent)
      .Field("timerSlider", &OrderPresentation::timerSlider)
      .Field("fillImage", &OrderPresentation::fillImage)
      .Field("likeImage", &OrderPresentation::likeImage)
      .Field("defaultCloud", &OrderPresentation::defaultCloud)
      .Field("specialCloud", &OrderPresentation::specialCloud)
      .Field("frame", &OrderPresentation::frame);
  Reference<OrderPresentation>(registry, name("OrderPresentationReference"),
                               name("OrderPresentation"));
  // The prototype is the pool's only field, a handle of the type registered just above. The number
  // of prefilled bubbles is a constant in the class and cannot be set through the registry.
  Component<OrderPool, Engine::Component>(registry, name("OrderPool"))
      .Field("orderPresentation", &OrderPool::orderPresentation);

  Component<CustomerAnimation, Engine::Component>(registry, name("CustomerAnimation"));
  Reference<CustomerAnimation>(registry, name("CustomerAnimationReference"),
                               name("CustomerAnimation"));
  Component<CustomerPresentation, Engine::Component>(registry, name("CustomerPresentation"))
      .Field("customerAnimation", &CustomerPresentation::customerAnimation)
      .Field("orderPresentationParent", &CustomerPresentation::orderPresentationParent);
  Reference<CustomerPresentation>(registry, name("CustomerPresentationReference"),
                                  name("CustomerPresentation"));
  // As with the pools, the field holds a prototype, not a list of ready views.
  Component<CustomerPresentationSpawner, Engine::Component>(registry,
                                                            name("CustomerPresentationSpawner"))
      .Field("presentationPrototype", &CustomerPresentationSpawner::presentationPrototype);
}

}  // namespace Simmerak::Gameplay::Views
