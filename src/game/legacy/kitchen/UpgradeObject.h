#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Signal.h"
#include "engine/scene/Component.h"
#include "game/legacy/config/UniversalDescription.h"

namespace Engine {
class SpriteRenderer;
}

namespace Simmerak::Legacy {

class RoundTimer;

/// Base of every leveled item of the kitchen: an ingredient visual, a dish, a generator or a
/// transformer. It names the item and its level, shares the description of its item family,
/// and may stand for higher levels than its own. At creation it can take over the child
/// visuals of another item, in place of its own.
class UpgradeObject : public Engine::Component {
 public:
  std::string id;
  int level = 0;
  bool showAtHigherLevels = false;
  bool showIfLocked = false;
  DescriptionRef description;
  Base::Handle<UpgradeObject> copyObject;
  Base::Handle<Engine::SpriteRenderer> sortingLayerSource;

  const std::string& Id() const { return id; }
  int Level() const { return level; }
  void SetLevel(int value) { level = value; }
  bool ShowAtHigherLevels() const { return showAtHigherLevels; }
  bool ShowIfLocked() const { return showIfLocked; }
  const DescriptionRef& Description() const { return description; }

  /// Whether this visual stands for an item at `wanted`.
  bool FitsLevel(int wanted) const {
    return level == wanted || (showAtHigherLevels && wanted >= level);
  }
  /// A visual for higher levels counts from level 1 at least.
  void AssignTrueLevel();
  /// The round timers on the direct children, each switched off.
  std::vector<RoundTimer*> FindRoundTimers() const;
  /// Every active item in this object's hierarchy, this one included.
  std::vector<UpgradeObject*> GetUpgradeObjects() const;
  /// Every item below this object whose object's name contains `nameContains`.
  std::vector<UpgradeObject*> GetAllDescendants(const std::string& nameContains) const;
  void CheckForBaseGraphics();
  void DestroyAllChildren();
  /// Takes the first description that has a cell of this item's id.
  void FindAndAssignDescription(const std::vector<DescriptionRef>& descriptions);
  static void ChangeSortingLayerRecursive(Engine::GameObject& object, const std::string& layer);
  /// Every renderer's order becomes `add` plus its old order (or its remainder by `module`, when
  /// that is not 0, keeping the old order's sign).
  static void ChangeSortingOrderWithModuleRecursive(Engine::GameObject& object, int add,
                                                    int module);
  /// No upgrade state is kept, so every item is unlocked and at the level its callers assume.
  bool IsUnlocked() const { return true; }
  bool IsUnlockedAndAtRightLevel() const;
  void ResetUpgrades() {}

 protected:
  void Awake() override;

 private:
  void BorrowVisuals();
};

/// The store of upgrade levels. It keeps none: every item is at the level its caller assumes.
class UpgradesManager {
 public:
  static UpgradesManager& Instance();

  Base::Signal<Legacy::UpgradeObject*> ObjectUpgraded;

  int GetObjectLevel(const std::string& objectId, int defaultValue) const;
  bool IsObjectLevelAtMaximum(const std::string&) const { return false; }
  const UniversalDescriptionCell* GetObjectLevelDescription(const std::string&, int) const {
    return nullptr;
  }
  void UpgradeObject(Legacy::UpgradeObject*) {}
  void SetObjectLevel(const std::string&, int) {}
  void ResetAllUpgrades() {}
  void ResetUpgradesInRestaurant(const std::string&, const std::string&) {}
  static int GetUpgradeSoftCurrencyPartialPrice(const UniversalDescriptionCell& cell);
  static int GetUpgradeHardCurrencyPartialPrice(const UniversalDescriptionCell& cell);
  void OnObjectUpgraded(Legacy::UpgradeObject* object);
  /// Raises `ObjectUpgraded` for every active item in the object's hierarchy.
  void PerformObjectUpgradeLogic(Legacy::UpgradeObject& object);
};

}  // namespace Simmerak::Legacy
