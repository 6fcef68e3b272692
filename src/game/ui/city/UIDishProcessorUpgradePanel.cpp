/*
 * Presents a device's upgrade state in three places: a card, the price tag on it, and a panel with
 * rows for single properties. A click on the card hands its id to the panel, which takes the
 * record and a snapshot of the upgrade data, then draws either the maximum level or the step to
 * the next one. Confirming passes the id to the store feature and hides the panel. Lock state and
 * maximum are read from the save at each redraw.
 */
#include "game/ui/city/UIDishProcessorUpgradePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/Configuration.h"
#include "game/config/DishProcessorData.h"
#include "game/config/DishProcessorsConfig.h"
#include "game/config/IdUtility.h"
#include "game/modules/Modules.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/store/IStoreModule.h"

namespace Simmerak::UI {

namespace {

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(const Base::Handle<::Engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

/// A value as a float shows by default: no decimals when it has none.
std::string FloatText(float value) { return fmt::format("{}", value); }

Store::DishProcessors::DishProcessor* Feature() {
  Store::IStoreModule* store = Modules::Modules::Store();
  return store ? store->DishProcessor() : nullptr;
}

// Without a save the level is 0, which the card and the price tag show as locked.
int HighestUnlockedLevel(const std::string& id) {
  Save::SaveData* save = Save::Current();
  return save ? save->UnlockedContent().HighestUnlockedLevel(id) : 0;
}

/// Whether the device has no level left to buy. The highest level that the upgrades offer
/// decides it, not the mere fact that some level is unlocked.
bool IsMaxed(const std::string& id) {
  Save::SaveData* save = Save::Current();
  return save && save->UnlockedContent().IsItemMaxed(id);
}

/// The device's record: by its full id, or at its highest unlocked level (level 1 while none is).
std::shared_ptr<Data::IDishProcessorData> Record(const std::string& id) {
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration) return nullptr;
  const Data::IDishProcessorsConfig& devices = *configuration->DishProcessors();
  std::shared_ptr<Data::IDishProcessorData> record;
  // Only an id with a plus sign is tried as a full id. If that fails, or there is no plus, the
  // unlocked level picks the record: level 3 gives 3, while level 0 is raised to 1.
  if (id.find('+') != std::string::npos && devices.TryGetDishProcessorData(id, record))
    return record;
  return devices.GetDishProcessorData(id, std::max(1, HighestUnlockedLevel(id)));
}

}  // namespace

// --- Row -----------------------------------------------------------------------------------

void UIDishProcessorUpgradePropertyControl::SetActiveState(bool state) {
  SetActive(mainSceneObject, state);
}

// Both variants go off before one goes on, so a row that changes mode does not show the two
// together.
void UIDishProcessorUpgradePropertyControl::DisableLevelSceneObjects() {
  SetActive(levelDifferenceSceneObject, false);
  SetActive(maximumLevelSceneObject, false);
}

void UIDishProcessorUpgradePropertyControl::PresentForMaximumLevel(float value) {
  DisableLevelSceneObjects();
  SetActive(maximumLevelSceneObject, true);
  SetText(maximumValueLabel, FloatText(value));
}

void UIDishProcessorUpgradePropertyControl::PresentForLevelDifference(float current, float next) {
  DisableLevelSceneObjects();
  SetActive(levelDifferenceSceneObject, true);
  SetText(currentLevelValueLabel, FloatText(current));
  SetText(nextLevelValueLabel, FloatText(next));
}

// --- Panel ---------------------------------------------------------------------------------

void UIDishProcessorUpgradePanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  if (upgradeButton)
    upgradeButton->Clicked.Connect(
        this, &UIDishProcessorUpgradePanel::ConfirmUpgradeOfCurrentObject, lifetime);
  // The qualified name runs UIElement's own Hide, with no virtual dispatch to an override.
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
}

void UIDishProcessorUpgradePanel::OnEnabled() {
  UIBaseStandardPanel::OnEnabled();
  // The language is followed only while the panel is enabled. Restarting first keeps a repeated
  // OnEnabled from connecting twice.
  languageLife.Restart();
  if (auto* localization = Tarvello::Core::Localization())
    localization->LanguageChanged.Connect(
        [this](const Tarvello::Localization::ILanguage*) { UpdateTitleLabel(); }, languageLife);
}

void UIDishProcessorUpgradePanel::OnDisabled() {
  languageLife.Restart();
  UIBaseStandardPanel::OnDisabled();
}

void UIDishProcessorUpgradePanel::PresentForDishProcessor(const std::string& dishProcessorID) {
  std::shared_ptr<Data::IDishProcessorData> record = Record(dishProcessorID);
  if (!record) return;  // the panel stays as it was
  DishProcessorData = record;
  Store::DishProcessors::DishProcessor* feature = Feature();
  DishProcessorUpgradeData = feature ? feature->GetDishProcessorUpgradeData(dishProcessorID)
                                     : Store::DishProcessors::DishProcessorUpgradeData{};
  // Set here because the default data used without a feature has no id from the store, and both
  // IsMaxed and the confirm button read the id from this struct.
  DishProcessorUpgradeData.DishProcessorID = dishProcessorID;
  UpdatePresentation();
}

// The first row of a type wins, and null means that the panel has none. A second row of the same
// type stays hidden, since both Present methods hide all rows and switch on only the one returned
// here.
UIDishProcessorUpgradePropertyControl* UIDishProcessorUpgradePanel::GetUpgradeObjectFeatureControl(
    PropertyType type) const {
  for (const auto& row : upgradeObjectFeatureControls)
    if (row && row->typeOfProperty == type) return row.Get();
  return nullptr;
}

void UIDishProcessorUpgradePanel::HideAllRows() {
  for (const auto& row : upgradeObjectFeatureControls)
    if (row) row->SetActiveState(false);
}

void UIDishProcessorUpgradePanel::UpdatePresentation() {
  if (!DishProcessorData) return;
  if (IsMaxed(DishProcessorUpgradeData.DishProcessorID))
    PresentMaximumLevel();
  else
    PresentLevelDifference();
  UpdateTitleLabel();
  // Rebuilt last, because the rows and texts set above decide the sizes.
  for (const auto& group : layoutGroupsToRefresh)
    if (group) ::Engine::Layout::Rebuild(*group);
}

void UIDishProcessorUpgradePanel::UpdateTitleLabel() {
  if (DishProcessorData) SetText(titleLabel, DishProcessorData->Name());
}

void UIDishProcessorUpgradePanel::PresentMaximumLevel() {
  HideAllRows();
  const auto& data = DishProcessorUpgradeData;
  const std::pair<PropertyType, int> values[] = {
      {PropertyType::Money, data.CurrentLevelDishSoftCurrency},
      {PropertyType::Count, data.CurrentLevelCapacityProperty},
      {PropertyType::Time, data.CurrentLevelTimeProperty}};
  for (const auto& [type, value] : values)
    if (UIDishProcessorUpgradePropertyControl* row = GetUpgradeObjectFeatureControl(type)) {
      // A value of 0 or less keeps its row hidden: Money 12 with Count 0 shows the money row
      // alone.
      row->SetActiveState(value > 0);
      row->PresentForMaximumLevel(static_cast<float>(value));
    }
  // At the maximum there is nothing to pay for. These parts stay off until PresentLevelDifference
  // sets them again for a device that can still rise.
  SetActive(alternativePaymentObject, false);
  SetActive(basePaymentObject, false);
  if (upgradeButton) upgradeButton->Object().SetActive(false);
}

void UIDishProcessorUpgradePanel::PresentLevelDifference() {
  HideAllRows();
  const auto& data = DishProcessorUpgradeData;
  const std::tuple<PropertyType, int, int> values[] = {
      {PropertyType::Money, data.CurrentLevelDishSoftCurrency, data.NextLevelDishSoftCurrency},
      {PropertyType::Count, data.CurrentLevelCapacityProperty, data.NextLevelCapacityProperty},
      {PropertyType::Time, data.CurrentLevelTimeProperty, data.NextLevelTimeProperty}};
  for (const auto& [type, current, next] : values) {
    UIDishProcessorUpgradePropertyControl* row = GetUpgradeObjectFeatureControl(type);
    // Only properties that the upgrade changes get a row: Time going from 5 to 4 shows, while
    // Count staying at 2 remains hidden.
    if (!row || current == next) continue;
    row->SetActiveState(true);
    row->PresentForLevelDifference(static_cast<float>(current), static_cast<float>(next));
  }
  Save::SaveData* save = Save::Current();
  // Coins are held per city, so the purse is that of the city in the device's id, which need not
  // be the current one. Gems have a single purse.
  const int coins =
      save ? save->Items().GetSoftCurrencyCount(Data::IdUtility::GetCityId(data.DishProcessorID))
           : 0;
  const int gems = save ? save->Items().HardCurrency() : 0;
  if (upgradeButton) {
    upgradeButton->Object().SetActive(data.CanBeUpgradedByAnyPayment());
    upgradeButton->SetInteractable(data.CanBeUpgradedByAnyPayment());
  }
  SetActive(basePaymentObject, true);
  // The alternative payment is offered only when the base payment cannot be made; the base price
  // stays visible either way.
  SetActive(alternativePaymentObject, !data.CanBeUpgradedByBasePayment);
  SetPrice(basePaymentSoftCurrencyLabel, data.BasePaymentSoftCurrency, coins);
  SetPrice(alternativePaymentSoftCurrencyLabel, data.AlternativePaymentSoftCurrency, coins);
  SetPrice(alternativePaymentHardCurrencyLabel, data.AlternativePaymentHardCurrency, gems);
}

// Holding exactly the price is enough: with a price of 100, 100 held picks the first font and 99
// the second. This affects the look alone, as the button follows the upgrade data. A font that is
// not set leaves the label's font unchanged.
void UIDishProcessorUpgradePanel::SetPrice(const Base::Handle<::Engine::Label>& label, int price,
                                           int held) const {
  if (!label) return;
  label->SetText(FloatText(static_cast<float>(price)));
  ::Engine::Font* font = held >= price ? enoughCurrencyFontAsset : notEnoughCurrencyFontAsset;
  if (font) label->settings.font = font;
}

// Only the id goes to the store, not the prices shown. The panel hides whatever the outcome.
void UIDishProcessorUpgradePanel::ConfirmUpgradeOfCurrentObject() {
  if (Store::DishProcessors::DishProcessor* feature = Feature())
    feature->UpgradeDishProcessor(DishProcessorUpgradeData.DishProcessorID);
  Tarvello::UI::UIElement::Hide();
}

// --- Price tag -----------------------------------------------------------------------------

void UIDishProcessorUpgradePricePresentation::PresentForDishProcessor(const std::string& id) {
  DishProcessorID = id;
  Refresh();
}

// At most one of the three objects shows, and locked wins over maximum. Level 0 gives locked,
// level 2 with more to buy gives normal, and a maxed device gives maximum.
void UIDishProcessorUpgradePricePresentation::Refresh() {
  const bool locked = HighestUnlockedLevel(DishProcessorID) < 1;
  const bool max = IsMaxed(DishProcessorID);
  SetActive(lockedSceneObject, locked);
  SetActive(normalSceneObject, !max && !locked);
  SetActive(maximumLevelSceneObject, max && !locked);
  if (!max && pricePriceLabel) {
    Store::DishProcessors::DishProcessor* feature = Feature();
    const int price =
        feature ? feature->GetDishProcessorUpgradeData(DishProcessorID).BasePaymentSoftCurrency
                : -1;
    // Here -1 means that there is no price, as when the feature is missing, and the label keeps
    // its last text. A price of 0 is still written.
    if (price != -1) pricePriceLabel->SetText(std::to_string(price));
  }
  if (auto record = Record(DishProcessorID)) SetText(debugNameText, record->Name());
}

// --- Card ----------------------------------------------------------------------------------

void UIDishProcessorUpgradePresentation::Initialize() {
  lifetime.Restart();
  if (targetButton)
    targetButton->Clicked.Connect(
        this, &UIDishProcessorUpgradePresentation::PresentObjectUpgradePanel, lifetime);
}

void UIDishProcessorUpgradePresentation::Refresh() {
  if (uiDishProcessorUpgradePricePresentation)
    uiDishProcessorUpgradePricePresentation->PresentForDishProcessor(dishProcessorID);
  const int level = HighestUnlockedLevel(dishProcessorID);
  SetActive(lockedSceneObject, level < 1);
  if (targetButton) targetButton->SetInteractable(level > 0);
  const ObjectLevelPresentation* shown = nullptr;
  for (const ObjectLevelPresentation& look : objectLevelPresentationCollection) {
    SetActive(look.targetSceneObject, false);
    // The last match wins, so the collection must be in rising order of objectLevel. With looks
    // for levels 1, 3 and 5, a device at level 4 gets the look for 3.
    if (look.objectLevel <= level) shown = &look;
  }
  // Switched on only after the loop has hidden all looks, so looks that share an object do not
  // hide it again. The level test keeps a look with objectLevel 0 off a locked device.
  if (shown && level >= 1) SetActive(shown->targetSceneObject, true);
}

void UIDishProcessorUpgradePresentation::PresentObjectUpgradePanel() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* panel = ui ? ui->GetWindow<UIDishProcessorUpgradePanel>() : nullptr;
  if (!panel) return;
  // Filled before Show, so that the panel does not open on the device presented last time.
  panel->PresentForDishProcessor(dishProcessorID);
  panel->Tarvello::UI::UIElement::Show();
}

}  // namespace Simmerak::UI
