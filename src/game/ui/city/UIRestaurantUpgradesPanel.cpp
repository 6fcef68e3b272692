/*
 * Shows a restaurant's upgradable items and lets the player pick their next upgrade. The panel
 * gathers two lists, the item levels for the last unlocked level and the upgrades recommended for
 * a reference level, and hands both to its upgrade objects. Each object compares its own upgrades
 * with the save, settles on locked, available or completed, and remembers the index on offer,
 * which a click opens in the upgrade popup. Unlocked items and coin changes refresh the panel
 * while it is visible. The screen's HUD leads back to the city, and FilteringImage blocks input
 * except through chosen holes.
 */
#include "game/ui/city/UIRestaurantUpgradesPanel.h"

#include <algorithm>

#include "engine/input/Collider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/Effect.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/Configuration.h"
#include "game/config/LevelData.h"
#include "game/config/UpgradesConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/views/LevelLooks.h"
#include "game/modules/Modules.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/ui/city/UICityHUD.h"
#include "game/ui/city/UIRestaurantUpgradePopups.h"

namespace Simmerak::UI {

namespace {

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

Data::IUpgradesConfig* UpgradesConfig() {
  Data::Configuration* configuration = Data::Configuration::Current();
  return configuration ? configuration->Upgrades() : nullptr;
}

}  // namespace

// --- Label ---------------------------------------------------------------------------------

void UIRestaurantUpgradeLabel::ShowOnly(const Base::Handle<::Engine::GameObject>& shown) {
  // Compares the addresses of the handles, not the objects they refer to. Callers must therefore
  // pass one of the three members itself; a copy of a handle would match none and hide them all.
  for (const auto* object : {&lockedObject, &completedObject, &availableObject})
    SetActive(*object, object == &shown);
}

void UIRestaurantUpgradeLabel::SetLockedState() { ShowOnly(lockedObject); }

void UIRestaurantUpgradeLabel::SetCompletedState() { ShowOnly(completedObject); }

void UIRestaurantUpgradeLabel::SetAvailableState(int price) {
  ShowOnly(availableObject);
  if (label) label->SetText(std::to_string(price));
}

void UIRestaurantUpgradeLabel::SetAffordable(bool affordable) {
  SetActive(affordableObject, affordable);
  SetActive(unaffordableObject, !affordable);
}

void UIRestaurantUpgradeLabel::SetDebugName(const std::string& name) {
  if (!debugNameObject || !debugNameText) return;
  debugNameObject->SetActive(true);
  debugNameText->SetText(name);
}

void UIRestaurantUpgradeLabel::DisableDebugName() { SetActive(debugNameObject, false); }

// --- Upgrade object ------------------------------------------------------------------------

void UIRestaurantUpgradeObject::Initialize() {
  Data::IUpgradesConfig* config = UpgradesConfig();
  upgrades = config ? config->GetUpgradesForItem(upgradedItemId)
                    : std::vector<std::shared_ptr<Data::IUpgradeData>>{};
  // There must be one look more than there are upgrades: look i shows while upgrade i is the next
  // to buy, and the last look shows when everything is bought. Three upgrades need four looks. Any
  // other count keeps the item locked in Refresh. Without a config the upgrade list is empty, so
  // only a single look passes.
  lockUpgrades = levelRepresentations.size() != upgrades.size() + 1;
  if (lockUpgrades)
    Tarvello::Log::Error("Upgrade visuals count (" + std::to_string(levelRepresentations.size()) +
                         ") doesn't match available upgrades count (" +
                         std::to_string(upgrades.size()) + ") for item with ID " + upgradedItemId);
}

void UIRestaurantUpgradeObject::HideAll() {
  SetActive(lockedRepresentation, false);
  SetActive(recommendedLabel, false);
  for (const auto& look : levelRepresentations) SetActive(look, false);
}

void UIRestaurantUpgradeObject::SetLockedState() {
  HideAll();
  // No upgrade is on offer, and -1 makes Select ignore clicks.
  visibleIndex = -1;
  SetActive(lockedRepresentation, true);
  if (label) label->SetLockedState();
}

void UIRestaurantUpgradeObject::SetAvailableState(int index, bool recommended) {
  HideAll();
  visibleIndex = index;
  if (static_cast<std::size_t>(index) < levelRepresentations.size())
    SetActive(levelRepresentations[index], true);
  SetActive(recommendedLabel, recommended);
  if (!label) return;
  // Unlike the look above, this access isn't range-checked: the index must be valid for upgrades,
  // as it is when it comes from the loop in Refresh.
  const Data::IUpgradeData& upgrade = *upgrades[index];
  label->SetAvailableState(upgrade.SoftCurrencyPrice());
  label->SetAffordable(upgrade.CanAffordDefaultPurchase());
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (gameplay && gameplay->DisplayUpgradesNamesDebug())
    label->SetDebugName(upgrade.ItemName());
  else
    label->DisableDebugName();
}

void UIRestaurantUpgradeObject::SetCompletedState() {
  HideAll();
  visibleIndex = -1;
  // The last look is the one after the final upgrade, the extra one that Initialize counts on.
  if (!levelRepresentations.empty()) SetActive(levelRepresentations.back(), true);
  if (label) label->SetCompletedState();
}

void UIRestaurantUpgradeObject::Refresh(
    const std::vector<Data::LeveledItemData>& suggestedItemLevels,
    const std::vector<Data::LeveledItemData>& recommendedUpgrades) {
  auto suggested =
      std::find_if(suggestedItemLevels.begin(), suggestedItemLevels.end(),
                   [&](const Data::LeveledItemData& item) { return item.Id() == upgradedItemId; });
  const bool present = suggested != suggestedItemLevels.end();
  if (!present) Tarvello::Log::Error("No data present about upgrades for " + upgradedItemId);
  // An item missing from the list is logged but not locked by that alone; only a listed level of 0
  // locks it. The test of present also keeps the end iterator from being dereferenced.
  if (lockUpgrades || (present && suggested->Level() == 0)) {
    SetLockedState();
    return;
  }
  if (auto* selector = Object().GetComponent<Gameplay::Views::GeneratorDependentVisualSelector>())
    selector->UpdateForDependentLevel();
  Save::SaveData* save = Save::Current();
  for (std::size_t i = 0; i < upgrades.size(); ++i) {
    const Data::IUpgradeData& upgrade = *upgrades[i];
    // The first upgrade in list order that isn't unlocked becomes the offer. With upgrade 0 owned
    // and upgrade 1 not, index 1 is shown and later ones are not examined. Without a save nothing
    // counts as unlocked, so index 0 is offered.
    if (save && save->UnlockedContent().IsUnlocked(upgrade.ItemId(), upgrade.ItemLevel())) continue;
    const bool recommended =
        std::any_of(recommendedUpgrades.begin(), recommendedUpgrades.end(),
                    [&](const Data::LeveledItemData& item) {
                      // Both must match: a recommendation for level 3 of this item doesn't mark an
                      // offer of level 2.
                      return item.Id() == upgrade.ItemId() && item.Level() == upgrade.ItemLevel();
                    });
    SetAvailableState(static_cast<int>(i), recommended);
    return;
  }
  SetCompletedState();
}

void UIRestaurantUpgradeObject::OnPointerClick(::Engine::PointerEvent&) { Select(); }

void UIRestaurantUpgradeObject::Select() {
  if (visibleIndex < 0 || static_cast<std::size_t>(visibleIndex) >= upgrades.size()) return;
  // Runs before the popup is looked up, so it happens even if there is no popup to open.
  OnSelected();
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  UIRestaurantUpgradePopup* popup = ui ? ui->GetWindow<UIRestaurantUpgradePopup>() : nullptr;
  if (!popup) {
    Tarvello::Log::Error("No upgrade popup to offer " + upgradedItemId + " in.");
    return;
  }
  popup->Show(upgrades[visibleIndex]);
}

// --- Panel ---------------------------------------------------------------------------------

void UIRestaurantUpgradesPanel::InstantiateTopBar(bool initializeControllers) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  UICityHUD* hud = ui ? ui->GetWindow<UICityHUD>() : nullptr;
  // Leaves topBarInstantiated empty when the HUD isn't available yet, which makes Show try again.
  if (!hud || !hud->topBar) return;
  ::Engine::GameObject& copy = Manager().Clone(*hud->topBar, &Object());
  // The copy stays where the window puts it: it neither plays the HUD's transition nor moves
  // with the HUD's controllers.
  for (Tarvello::Effects::Effect* effect :
       copy.GetComponentsInChildren<Tarvello::Effects::Effect>(true))
    effect->SetEnabled(false);
  copy.SetActive(true);
  topBarInstantiated = &copy;
  if (initializeControllers) return;  // the panel's own initialization starts the counters
  // A copy made after the panel started: its counters join the panel's children now, so that
  // they follow the coins and gems as the panel's own do.
  for (UIPanelChild* child : copy.GetComponentsInChildren<UIPanelChild>(true)) child->Initialize();
  CacheChildren();
}

void UIRestaurantUpgradesPanel::Initialize() {
  // The copy has to exist before the base initialization, so that its counters are among the
  // children started there.
  InstantiateTopBar(true);
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
  if (Save::SaveData* save = Save::Current()) {
    save->UnlockedContent().ItemUnlocked.Connect(this, &UIRestaurantUpgradesPanel::OnItemUnlocked,
                                                 lifetime);
    // Coins bought or spent while the screen shows change which prices they pay for.
    save->Items().SoftCurrencyChanged.Connect(
        [this](const std::string&, int, int, const std::string&) {
          if (IsVisible()) RefreshChildren();
        },
        lifetime);
  }
}

void UIRestaurantUpgradesPanel::Deinitialize() {
  lifetime.Restart();
  UIBaseStandardPanel::Deinitialize();
}

void UIRestaurantUpgradesPanel::OnItemUnlocked(std::string) {
  if (IsVisible()) RefreshChildren();
}

void UIRestaurantUpgradesPanel::CacheChildren() {
  UIBaseStandardPanel::CacheChildren();
  // Rebuilt from scratch because this can run more than once, for instance after a late top bar
  // copy; without the clear, objects would be listed twice.
  upgradeObjects.clear();
  for (UIRestaurantUpgradeObject* object :
       Object().GetComponentsInChildren<UIRestaurantUpgradeObject>(true))
    upgradeObjects.emplace_back(object);
}

void UIRestaurantUpgradesPanel::Show(std::shared_ptr<Data::LevelData> referenceLevel) {
  if (!topBarInstantiated) InstantiateTopBar(false);
  // May be null, in which case RefreshChildren fills in the last unlocked level and keeps it until
  // the next Show.
  referenceLevelData = std::move(referenceLevel);
  Tarvello::UI::UIElement::Show();
}

UIRestaurantUpgradeObject* UIRestaurantUpgradesPanel::FindUpgradeObject(
    const std::string& itemId) const {
  for (const auto& object : upgradeObjects)
    if (object && object->upgradedItemId == itemId) return object.Get();
  return nullptr;
}

void UIRestaurantUpgradesPanel::RefreshChildren() {
  UIBaseStandardPanel::RefreshChildren();
  Save::SaveData* save = Save::Current();
  Data::IUpgradesConfig* config = UpgradesConfig();
  // Without a save or config the upgrade objects keep their previous state.
  if (!save || !config) return;
  std::shared_ptr<Data::LevelData> last =
      save->Restaurants().GetLastUnlockedLevelInRestaurant(restaurantId);
  if (!referenceLevelData) referenceLevelData = last;
  std::vector<Data::LeveledItemData> suggested;
  // The two lists can rest on different levels. Opened for an earlier level, the panel takes
  // availability from the last unlocked one but recommendations from the level it was opened for.
  if (last)
    suggested = config->GetProcessorsAndIngredientsForLevel(restaurantId, last->LevelIndex(),
                                                            last->StageIndex());
  std::vector<Data::LeveledItemData> recommended;
  if (referenceLevelData)
    recommended = config->GetCurrentExpectedOrMissingUpgradesAll(*referenceLevelData);
  for (const auto& object : upgradeObjects)
    if (object) object->Refresh(suggested, recommended);
}

// --- HUD -----------------------------------------------------------------------------------

void UIRestaurantUpgradeHUD::Initialize() {
  UIBaseHUDPanel::Initialize();
  lifetime.Restart();
  if (backButton) backButton->Clicked.Connect(this, &UIRestaurantUpgradeHUD::BackToCity, lifetime);
}

void UIRestaurantUpgradeHUD::BackToCity() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Save::SaveData* save = Save::Current();
  if (gameplay && save) gameplay->TransitionToCity(save->Cities().LastPlayedCityId());
}

// --- Input filter --------------------------------------------------------------------------

bool FilteringImage::IsRaycastLocationValid(glm::vec2 screenPosition) const {
  // False lets the input through to what lies beneath, true makes this image catch it. With
  // blocking off, the holes don't matter.
  if (!shouldScreenBeBlocked) return false;
  for (const auto& hole : nonBlockedRectTransforms)
    if (hole && ::Engine::Canvas::RectContainsScreenPoint(*hole, screenPosition)) return false;
  ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  ::Engine::Camera* camera = scenes ? ::Engine::Camera::Main(*scenes) : nullptr;
  if (camera && !nonBlockedColliders2D.empty()) {
    // Rect holes are tested in screen space, but colliders live in the world, so the point is
    // converted through the main camera first. Without a camera the collider holes are skipped and
    // only the rects let input through.
    const glm::vec3 world = camera->ScreenToWorldPoint({screenPosition, 0});
    for (const auto& hole : nonBlockedColliders2D)
      if (hole && hole->OverlapPoint({world.x, world.y})) return false;
  }
  return true;
}

bool FilteringImage::HitTest(glm::vec2 local) const {
  if (!Image::HitTest(local)) return false;
  ::Engine::Canvas* canvas = ::Engine::Canvas::Of(Object());
  // Without a canvas there is no way to get a screen position, so the holes can't be tested and
  // the flag alone decides.
  if (!canvas) return shouldScreenBeBlocked;
  const glm::vec3 world = Rect().TransformPoint({local, 0});
  return IsRaycastLocationValid(canvas->WorldToScreen(world));
}

}  // namespace Simmerak::UI
