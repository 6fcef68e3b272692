#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class BoxCollider2D;
}  // namespace Engine

namespace Simmerak::Data {
class LevelData;
class IUpgradeData;
struct LeveledItemData;
}  // namespace Simmerak::Data

namespace Simmerak::UI {

/// The caption under an upgrade object: a lock, the price of the next upgrade, or the mark of
/// a fully upgraded item; and, for testers, the upgrade's name.
class UIRestaurantUpgradeLabel : public ::Engine::Component {
 public:
  Base::Handle<::Engine::Label> label;
  Base::Handle<::Engine::GameObject> lockedObject;
  Base::Handle<::Engine::GameObject> completedObject;
  Base::Handle<::Engine::GameObject> availableObject;
  Base::Handle<::Engine::GameObject> debugNameObject;
  Base::Handle<::Engine::Label> debugNameText;
  /// The price's face while the coins pay for the upgrade, and while they do not: greyed, as
  /// the offer then asks for gems on top of every coin held.
  Base::Handle<::Engine::GameObject> affordableObject;
  Base::Handle<::Engine::GameObject> unaffordableObject;

  void SetLockedState();
  void SetCompletedState();
  void SetAvailableState(int price);
  /// Shows the available price's face for whether the coins held pay for it.
  void SetAffordable(bool affordable);
  void SetDebugName(const std::string& name);
  void DisableDebugName();

 private:
  void ShowOnly(const Base::Handle<::Engine::GameObject>& shown);
};

/// One device or ingredient on the upgrades screen. It shows the item locked, at the stage of
/// its next upgrade with that upgrade's price (and the recommended mark when the level chosen
/// in the level select expects it), or fully upgraded; a tap on an available item opens the
/// upgrade popup.
class UIRestaurantUpgradeObject : public UIPanelChild, public ::Engine::PointerClickHandler {
 public:
  std::string upgradedItemId;
  Base::Handle<::Engine::GameObject> lockedRepresentation;
  /// Look i shows the item before its upgrade i + 1; the last one the fully upgraded item.
  std::vector<Base::Handle<::Engine::GameObject>> levelRepresentations;
  Base::Handle<::Engine::GameObject> recommendedLabel;
  Base::Handle<UIRestaurantUpgradeLabel> label;
  /// Raised when an available object is tapped, before the popup opens.
  Base::Signal<> OnSelected;

  void Initialize() override;
  void Deinitialize() override {}
  void Refresh() override {}
  void Refresh(const std::vector<Data::LeveledItemData>& suggestedItemLevels,
               const std::vector<Data::LeveledItemData>& recommendedUpgrades);
  void OnPointerClick(::Engine::PointerEvent& event) override;
  /// What a tap does: nothing unless an upgrade is on offer.
  void Select();

  int VisibleIndex() const { return visibleIndex; }
  bool LockUpgrades() const { return lockUpgrades; }
  const std::vector<std::shared_ptr<Data::IUpgradeData>>& Upgrades() const { return upgrades; }

 private:
  void HideAll();
  void SetLockedState();
  void SetAvailableState(int index, bool recommended);
  void SetCompletedState();

  std::vector<std::shared_ptr<Data::IUpgradeData>> upgrades;
  bool lockUpgrades = false;
  int visibleIndex = -1;
};

/// The upgrades screen of one restaurant, in the restaurant's own upgrades scene: every device
/// and ingredient of the kitchen as an upgrade object, under a copy of the city's currency bar.
/// It redraws on every showing and on every unlock while it is visible.
class UIRestaurantUpgradesPanel : public UIBaseStandardPanel {
 public:
  std::string restaurantId;
  std::vector<Base::Handle<UIRestaurantUpgradeObject>> upgradeObjects;
  /// Closes the screen; wired when it initializes.
  Base::Handle<::Engine::Button> closeButton;

  const std::string& RestaurantId() const { return restaurantId; }
  /// Shows the upgrades expected up to this stage; none: the restaurant's last unlocked stage.
  void Show(std::shared_ptr<Data::LevelData> referenceLevel);
  const std::shared_ptr<Data::LevelData>& ReferenceLevelData() const { return referenceLevelData; }
  /// The upgrade object of an item, or null.
  UIRestaurantUpgradeObject* FindUpgradeObject(const std::string& itemId) const;

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void RefreshChildren() override;
  void CacheChildren() override;

 private:
  void InstantiateTopBar(bool initializeControllers);
  void OnItemUnlocked(std::string id);

  std::shared_ptr<Data::LevelData> referenceLevelData;
  Base::Handle<::Engine::GameObject> topBarInstantiated;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The HUD of the upgrades screen: its button goes back to the city map.
class UIRestaurantUpgradeHUD : public UIBaseHUDPanel {
 public:
  Base::Handle<::Engine::Button> backButton;
  void BackToCity();

 protected:
  void Initialize() override;

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// An image that takes the pointer over the whole screen except over the listed holes (and
/// lets everything through while `shouldScreenBeBlocked` is clear); a tutorial lays it over
/// the upgrades screen to leave one object tappable.
class FilteringImage : public ::Engine::Image {
 public:
  bool shouldScreenBeBlocked = false;
  std::vector<Base::Handle<::Engine::RectTransform>> nonBlockedRectTransforms;
  std::vector<Base::Handle<::Engine::BoxCollider2D>> nonBlockedColliders2D;

  /// Whether the image takes a pointer at this screen point (pixels, y down).
  bool IsRaycastLocationValid(glm::vec2 screenPosition) const;
  bool HitTest(glm::vec2 local) const override;
};

}  // namespace Simmerak::UI
