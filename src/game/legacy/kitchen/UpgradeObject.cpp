#include "game/legacy/kitchen/UpgradeObject.h"

#include "engine/animation/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/legacy/kitchen/ProgressViews.h"
#include "game/legacy/kitchen/SceneWalk.h"

namespace Simmerak::Legacy {

void UpgradeObject::Awake() {
  if (copyObject) BorrowVisuals();
}

void UpgradeObject::BorrowVisuals() {
  const std::string layer = sortingLayerSource ? sortingLayerSource->sortingLayerName : "";
  const bool hasLayer = static_cast<bool>(sortingLayerSource);
  DestroyAllChildren();
  Engine::GameObject& self = Object();
  Engine::GameObject& copy = Manager().Clone(copyObject->Object(), self.Parent());
  Engine::Transform& copyTransform = copy.Transform();
  copyTransform.SetLocalScale(GetTransform().LocalScale());
  copyTransform.SetLocalPosition(GetTransform().LocalPosition());
  copyTransform.SetLocalRotation(GetTransform().LocalRotation());
  for (Engine::GameObject* child : LiveChildren(copy)) {
    child->SetParent(&self);
    if (hasLayer) ChangeSortingLayerRecursive(*child, layer);
  }
  copy.Destroy();
}

void UpgradeObject::AssignTrueLevel() {
  if (showAtHigherLevels && level < 1) level = 1;
}

std::vector<RoundTimer*> UpgradeObject::FindRoundTimers() const {
  std::vector<RoundTimer*> timers;
  for (Engine::GameObject* child : LiveChildren(Object()))
    for (RoundTimer* timer : child->GetComponents<RoundTimer>()) {
      timer->Object().SetActive(false);
      timers.push_back(timer);
    }
  return timers;
}

std::vector<UpgradeObject*> UpgradeObject::GetUpgradeObjects() const {
  return Object().GetComponentsInChildren<UpgradeObject>(false);
}

std::vector<UpgradeObject*> UpgradeObject::GetAllDescendants(
    const std::string& nameContains) const {
  std::vector<UpgradeObject*> found;
  if (nameContains.empty()) return found;
  ForEachDescendant(Object(), [&](Engine::GameObject& object) {
    if (object.Name().find(nameContains) == std::string::npos) return;
    for (UpgradeObject* item : object.GetComponents<UpgradeObject>()) found.push_back(item);
  });
  return found;
}

void UpgradeObject::CheckForBaseGraphics() {
  ForEachDescendant(Object(), [](Engine::GameObject& object) {
    if (object.Name().find("base") != std::string::npos) object.SetActive(false);
  });
}

void UpgradeObject::DestroyAllChildren() {
  auto children = LiveChildren(Object());
  for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Destroy();
}

void UpgradeObject::FindAndAssignDescription(const std::vector<DescriptionRef>& descriptions) {
  for (const DescriptionRef& candidate : descriptions) {
    if (!candidate) continue;
    for (const UniversalDescriptionCell& cell : candidate->Cells)
      if (cell.Id == id) {
        description = candidate;
        return;
      }
  }
}

void UpgradeObject::ChangeSortingLayerRecursive(Engine::GameObject& object,
                                                const std::string& layer) {
  for (Engine::SpriteRenderer* renderer :
       object.GetComponentsInChildren<Engine::SpriteRenderer>(true))
    renderer->sortingLayerName = layer;
  for (Engine::ParticleEmitter* particles :
       object.GetComponentsInChildren<Engine::ParticleEmitter>(true))
    particles->sortingLayerName = layer;
}

void UpgradeObject::ChangeSortingOrderWithModuleRecursive(Engine::GameObject& object, int add,
                                                          int module) {
  for (Engine::SpriteRenderer* renderer :
       object.GetComponentsInChildren<Engine::SpriteRenderer>(true))
    renderer->sortingOrder =
        add + (module == 0 ? renderer->sortingOrder : renderer->sortingOrder % module);
}

bool UpgradeObject::IsUnlockedAndAtRightLevel() const {
  return IsUnlocked() && UpgradesManager::Instance().GetObjectLevel(id, 1) == level;
}

UpgradesManager& UpgradesManager::Instance() {
  static UpgradesManager manager;
  return manager;
}

int UpgradesManager::GetObjectLevel(const std::string&, int defaultValue) const {
  return defaultValue;
}

int UpgradesManager::GetUpgradeSoftCurrencyPartialPrice(const UniversalDescriptionCell& cell) {
  return cell.Price / 2;
}

int UpgradesManager::GetUpgradeHardCurrencyPartialPrice(const UniversalDescriptionCell& cell) {
  return cell.Price / 10;
}

void UpgradesManager::OnObjectUpgraded(Legacy::UpgradeObject* object) {
  ObjectUpgraded.Raise(object);
}

void UpgradesManager::PerformObjectUpgradeLogic(Legacy::UpgradeObject& object) {
  for (Legacy::UpgradeObject* item : object.GetUpgradeObjects()) ObjectUpgraded.Raise(item);
}

}  // namespace Simmerak::Legacy
