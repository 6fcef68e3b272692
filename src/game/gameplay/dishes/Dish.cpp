/*
 * Dishes are lists of layers compared index by index, and layers are sets of components in which a
 * keyword in first place changes the matching rule. A transition tests a dish against its source
 * and builds a new dish from its target, leaving the input unchanged. An assembly adds a second
 * dish as trigger and either runs such a transition or joins the layers of both dishes. Component
 * level 0 means "not yet known" and is filled in from the input dish, a level cache, the save or a
 * default of 1.
 */
#include "game/gameplay/dishes/Dish.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

#include "framework/kernel/Log.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/dishes/ItemIds.h"

namespace Simmerak::Gameplay::Restaurants {

using Tarvello::Log;

// ---- DishComponent

DishComponent::DishComponent(const Records::DishComponentData& data)
    : DishComponent(std::make_shared<const Records::DishComponentData>(data)) {}

// Both initialisers read the parameter, not the member. Members are initialised in declaration
// order, so Level has to be declared ahead of data, or it would read a pointer already moved from.
DishComponent::DishComponent(std::shared_ptr<const Records::DishComponentData> data)
    : Level(data->level), data(std::move(data)) {}

// The cache can raise a level but not lower it: level 1 with 3 cached becomes 3, and level 3 with
// 2 cached stays 3. A level still at 0 is then taken from the save, and failing that becomes 1.
void DishComponent::ResolveLevel(const LevelCache* levelCache) {
  if (levelCache) {
    auto found = levelCache->find(Id());
    if (found != levelCache->end() && found->second > Level) Level = found->second;
  }
  if (Level != 0) return;
  Level = Services().save->HighestUnlockedLevel(Id());
  if (Level != 0) return;
  Log::Warning("Level for component with ID " + Id() +
               " is unspecified and no data about unlock is present. Defaulting to 1.");
  Level = 1;
}

std::string DishComponent::ToString() const {
  if (Level < 1 || IsKeyword()) return ItemIds::StripPrefixData(Id());
  return ItemIds::StripPrefixData(ItemIds::AppendItemLevel(Id(), Level));
}

// ---- DishLayer

DishLayer::DishLayer(const Records::DishLayerData& data) {
  for (const auto& component : data.components) AddComponent(DishComponent(component));
}

DishLayer::DishLayer(std::vector<DishComponent> list) {
  for (auto& component : list) AddComponent(std::move(component));
}

bool DishLayer::ContainsComponent(const std::string& componentId) const {
  return componentDict.contains(componentId);
}

const DishComponent* DishLayer::TryGetComponent(const std::string& componentId) const {
  auto found = componentDict.find(componentId);
  return found == componentDict.end() ? nullptr : &components[found->second];
}

// Ids are unique within a layer, which Matches relies on, so a duplicate throws.
void DishLayer::AddComponent(DishComponent component) {
  if (componentDict.contains(component.Id()))
    throw std::invalid_argument("A component with the same id is already in the layer: " +
                                component.Id());
  // The index has to be taken before push_back. Storing positions instead of pointers keeps the
  // entries valid when the vector grows or the layer is copied.
  componentDict.emplace(component.Id(), components.size());
  components.push_back(std::move(component));
}

std::shared_ptr<DishLayer> DishLayer::Clone() const { return std::make_shared<DishLayer>(*this); }

bool DishLayer::ContainsComponentWithSubstring(const std::string& substring) const {
  return std::any_of(components.begin(), components.end(), [&](const DishComponent& component) {
    return component.Id().find(substring) != std::string::npos;
  });
}

// A null layer, a layer without components and one led by the empty marker count as the same thing
// throughout the matching.
bool DishLayer::IsNullOrEmpty(const DishLayer* layer) {
  return !layer || layer->components.empty() || layer->components.front().IsEmpty();
}

// A layer's special role is read from its first component alone, so a keyword further back has no
// effect on these tests.
bool DishLayer::IsOptional() const { return !components.empty() && components[0].IsOptional(); }
bool DishLayer::IsKept() const { return !components.empty() && components[0].IsKept(); }
bool DishLayer::IsAssembled() const { return !components.empty() && components[0].IsAssembled(); }
bool DishLayer::UsesKeywords() const { return !components.empty() && components[0].IsKeyword(); }
bool DishLayer::MatchesAnyRequirement() const {
  return !components.empty() && !components[0].IsEmpty();
}

// Shared keywords do not count as something in common; only real component ids do.
bool DishLayer::HasCommonComponents(const DishLayer* compareWith) const {
  if (!compareWith || components.empty() || compareWith->components.empty()) return false;
  return std::any_of(components.begin(), components.end(), [&](const DishComponent& component) {
    return !component.IsKeyword() && compareWith->ContainsComponent(component.Id());
  });
}

// The target is the requirement and its leading keyword decides the rule, so swapping the two
// sides can change the answer. Levels play no part.
bool DishLayer::Matches(const DishLayer* target) const {
  if (IsNullOrEmpty(target)) return IsNullOrEmpty(this);
  const DishComponent& first = target->components.front();
  if (first.IsAnyRequirement()) return MatchesAnyRequirement();
  // Components after the kept keyword are exclusions. A target of [kept, A] accepts [B] but
  // refuses [A] and [A, B].
  if (first.IsKept()) return MatchesAnyRequirement() && !HasCommonComponents(target);
  if (first.IsOptional()) return true;
  // As ids are unique within a layer, equal sizes plus containment in one direction prove equal
  // sets. [A, B] therefore matches [B, A].
  if (components.size() != target->components.size()) return false;
  return std::all_of(components.begin(), components.end(), [&](const DishComponent& component) {
    return target->ContainsComponent(component.Id());
  });
}

// Accepts null on both sides. An optional requirement is met by anything, including a missing
// layer, whereas a missing layer fails any other requirement that is not itself empty.
bool DishLayer::LayersMatch(const DishLayer* compared, const DishLayer* requirement) {
  if (IsNullOrEmpty(requirement)) return IsNullOrEmpty(compared);
  bool optional = requirement->IsOptional();
  if (IsNullOrEmpty(compared) || optional) return optional;
  return compared->Matches(requirement);
}

void DishLayer::ResolveComponentLevels(const LevelCache* levelCache) {
  for (auto& component : components) component.ResolveLevel(levelCache);
}

std::string DishLayer::ToString() const {
  std::string text = "[";
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i > 0) text += ", ";
    text += components[i].ToString();
  }
  return text + "]";
}

// ---- Dish

Dish::Dish(const Records::DishData& data) {
  for (const auto& layer : data.layers) Layers.push_back(std::make_shared<DishLayer>(layer));
}

Dish::Dish(std::vector<DishLayerPtr> layers) : Layers(std::move(layers)) {}

DishPtr Dish::Clone() const {
  auto copy = std::make_shared<Dish>();
  // Null layers are copied as null, because dropping one would shift the layers behind it to other
  // indexes.
  for (const auto& layer : Layers) copy->Layers.push_back(layer ? layer->Clone() : nullptr);
  return copy;
}

bool Dish::Matches(const Dish& target) const {
  // The shorter dish is padded with missing layers. [A] thus matches [A][optional], but not
  // [A][B].
  std::size_t n = std::max(Layers.size(), target.Layers.size());
  for (std::size_t i = 0; i < n; ++i) {
    const DishLayer* mine = i < Layers.size() ? Layers[i].get() : nullptr;
    const DishLayer* theirs = i < target.Layers.size() ? target.Layers[i].get() : nullptr;
    if (!DishLayer::LayersMatch(mine, theirs)) return false;
  }
  return true;
}

bool Dish::ContainsComponent(const std::string& componentId) const {
  return std::any_of(Layers.begin(), Layers.end(), [&](const DishLayerPtr& layer) {
    return layer && layer->ContainsComponent(componentId);
  });
}

bool Dish::ContainsComponentWithSubstring(const std::string& substring) const {
  return std::any_of(Layers.begin(), Layers.end(), [&](const DishLayerPtr& layer) {
    return layer && layer->ContainsComponentWithSubstring(substring);
  });
}

bool Dish::IsAssembled() const {
  return !Layers.empty() && !DishLayer::IsNullOrEmpty(Layers[0].get()) && Layers[0]->IsAssembled();
}

// Collects the highest level per id, on top of the map passed in: A at 2 in the map and at 3 in
// the dish gives 3. A component at level 0 may add an entry of 0, which ResolveLevel then ignores.
LevelCache Dish::GetComponentLevelsData(LevelCache map) const {
  for (const auto& layer : Layers) {
    if (!layer) continue;
    for (const auto& component : layer->Components()) {
      if (component.IsKeyword()) continue;
      int& entry = map[component.Id()];
      entry = std::max(entry, component.Level);
    }
  }
  return map;
}

void Dish::ResolveComponentLevels(const LevelCache* levelCache) {
  for (auto& layer : Layers)
    if (layer) layer->ResolveComponentLevels(levelCache);
}

int Dish::CalculateValue() const {
  int value = 0;
  for (const auto& layer : Layers) {
    if (!layer) continue;
    // The price lookup takes the level as it stands, so levels should be resolved beforehand.
    for (const auto& component : layer->Components())
      value += Services().config->GetPriceForIngredient(component.Id(), component.Level);
  }
  return value;
}

std::string Dish::ToString() const {
  std::string text;
  for (const auto& layer : Layers)
    if (layer) text += layer->ToString();
  return text;
}

// ---- Transition

Transition::Transition(const Records::TransitionData& data)
    : Source(std::make_shared<Dish>(data.sourceData)),
      Target(std::make_shared<Dish>(data.targetData)),
      TransitionType(data.transitionType) {
  ResolveBannedComponents();
}

Transition::Transition(DishPtr source, DishPtr target)
    : Source(std::move(source)), Target(std::move(target)) {
  ResolveBannedComponents();
}

// In a target layer [kept, X], X is what the transition adds. Recording it as banned keeps the
// transition from matching a dish that already has X, where AddComponent would throw.
void Transition::ResolveBannedComponents() {
  for (std::size_t i = 0; i < Target->Layers.size(); ++i) {
    const DishLayerPtr& layer = Target->Layers[i];
    if (!layer || layer->Components().size() <= 1 || !layer->IsKept()) continue;
    auto& banned = bannedComponents[i];
    // Starts at 1 because position 0 holds the kept keyword itself.
    for (std::size_t c = 1; c < layer->Components().size(); ++c)
      banned.push_back(layer->Components()[c].Id());
  }
}

bool Transition::Matches(const Dish* dish) const {
  if (!dish || !dish->Matches(*Source)) return false;
  for (const auto& [index, banned] : bannedComponents) {
    // A layer the dish does not have cannot contain a banned component.
    if (index >= dish->Layers.size() || !dish->Layers[index]) continue;
    for (const auto& id : banned)
      if (dish->Layers[index]->ContainsComponent(id)) return false;
  }
  return true;
}

DishPtr Transition::TryApply(const Dish* dish, const LevelCache* levelCache) const {
  if (!Matches(dish)) return nullptr;
  return Apply(*dish, levelCache);
}

// Does not check the match, so callers must have done so or use TryApply. The result has as many
// layers as the target, and input layers beyond that are dropped.
DishPtr Transition::Apply(const Dish& input, const LevelCache* levelCache) const {
  const auto& source = input.Layers;
  std::vector<DishLayerPtr> result;
  for (std::size_t i = 0; i < Target->Layers.size(); ++i) {
    // The target is cloned because levels are written into the layer below, and the transition is
    // used again for other dishes.
    DishLayerPtr target =
        Target->Layers[i] ? Target->Layers[i]->Clone() : std::make_shared<DishLayer>();
    const DishLayer* input_layer = i < source.size() ? source[i].get() : nullptr;
    if (target->IsKept()) {
      // The input layer is carried over with its levels and then gains the target's other
      // components: input [B] with target [kept, C] gives [B, C].
      DishLayerPtr kept = input_layer ? input_layer->Clone() : std::make_shared<DishLayer>();
      if (target->Components().size() >= 2) {
        for (const auto& component : target->Components())
          if (!component.IsKept()) kept->AddComponent(component);
      }
      result.push_back(kept);
      continue;
    }
    // An empty target layer yields exactly one empty layer, so later layers keep their index.
    if (!DishLayer::IsNullOrEmpty(target.get()) && input_layer) {
      auto& components = target->Components();
      for (std::size_t c = 0; c < components.size(); ++c) {
        // A level set in the target stands. Otherwise it comes from the same id in the input, or
        // else from the same position. With input [Y at 3, W at 2] and target [X, Y, Z] at 0, X
        // takes 3 by position, Y takes 3 by id, and Z stays 0.
        if (components[c].Level != 0) continue;
        if (const DishComponent* same = input_layer->TryGetComponent(components[c].Id()))
          components[c].Level = same->Level;
        else if (c < input_layer->Components().size())
          components[c].Level = input_layer->Components()[c].Level;
      }
    }
    result.push_back(target);
  }
  auto dish = std::make_shared<Dish>(std::move(result));
  // Runs last, so the save and the default fill only those levels the input could not supply,
  // though a higher cached level still wins.
  dish->ResolveComponentLevels(levelCache);
  return dish;
}

std::string Transition::ToString() const {
  return fmt::format("{} -> {}", Source->ToString(), Target->ToString());
}

// ---- DishAssembly

DishAssembly::DishAssembly(const Records::DishAssemblyData& data)
    : transition(std::make_shared<Dish>(data.requirement), std::make_shared<Dish>(data.result)),
      trigger(std::make_shared<Dish>(data.trigger)) {}

// The requirement is tested against the dish in place and the trigger against the arriving one. A
// null on either side means no match.
bool DishAssembly::Matches(const Dish* preAssemblyState, const Dish* assemblyTrigger) const {
  return transition.Matches(preAssemblyState) && assemblyTrigger &&
         assemblyTrigger->Matches(*trigger);
}

DishPtr DishAssembly::TryApply(const Dish* preAssemblyState, const Dish* assemblyTrigger,
                               const LevelCache* levelCache) const {
  if (!Matches(preAssemblyState, assemblyTrigger)) return nullptr;
  return Apply(*preAssemblyState, *assemblyTrigger, levelCache);
}

DishPtr DishAssembly::Apply(const Dish& preAssemblyState, const Dish& assemblyTrigger,
                            const LevelCache* levelCache) const {
  // Without the assembled keyword the result is the recorded target. The trigger's levels go in
  // through the cache, so a component it brings keeps the level it arrived with.
  if (!transition.Target->IsAssembled()) {
    LevelCache levels =
        assemblyTrigger.GetComponentLevelsData(levelCache ? *levelCache : LevelCache{});
    return transition.Apply(preAssemblyState, &levels);
  }
  std::vector<DishLayerPtr> layers;
  // Here the result is the layers of both dishes in order, first those in place, without the
  // layers led by a keyword: [A][keyword] plus [B] gives [A][B]. The layer objects are shared with
  // the inputs, not cloned, so changing one in place shows in both dishes.
  for (const Dish* part : {&preAssemblyState, &assemblyTrigger}) {
    for (const auto& layer : part->Layers)
      if (!layer || !layer->UsesKeywords()) layers.push_back(layer);
  }
  return std::make_shared<Dish>(std::move(layers));
}

std::string DishAssembly::ToString() const {
  return fmt::format("{} + {} -> {}", transition.Source->ToString(), trigger->ToString(),
                     transition.Target->ToString());
}

}  // namespace Simmerak::Gameplay::Restaurants
