/*
 * Presents a restaurant before play: its levels as a list, the chosen level's details, the upgrade
 * progress and arrows to the city's other unlocked restaurants. Presenting a restaurant fills the
 * list; the list selects the suggested level and raises a signal, and the panel's handler stores
 * that level and refreshes the details from it. The play and upgrades buttons then act on the
 * stored restaurant and level. The signal is connected when the panel is initialized, so that has
 * to come before a restaurant is presented. List elements are cloned as needed and reused for the
 * next restaurant.
 */
#include "game/ui/level/UIRestaurantPresentationPanel.h"

#include <algorithm>

#include "engine/animation/ParticleEmitter.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineEffect.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/ui/service/IUIService.h"
#include "game/city/City.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/config/UpgradesConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/flow/IUIFacade.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/RestaurantSettings.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/DailyRecords.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/ExtraJobs.h"
#include "game/tracking/ITrackingModule.h"
#include "game/ui/city/UIRestaurantUpgradesPanel.h"
#include "game/ui/common/LayoutText.h"
#include "game/ui/common/MotionWidgets.h"
#include "game/ui/level/UILevelInformationPresentation.h"
#include "game/ui/level/UIRestartGameBoosterPanel.h"

namespace Simmerak::UI {

namespace {

constexpr const char* kStartingCity = "sf";
// Turns a count of levels into a count of stages when the panel decides whether anything is left
// to play.
constexpr int kStagesPerLevel = 3;
constexpr int kLevelsBeforeUpgradeTips = 4;

Data::Configuration* Config() { return Data::Configuration::Current(); }

Save::SaveData* Save() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data ? data->SaveData() : nullptr;
}

Save::ExtraJobDataContainer* CurrentExtraJob() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->ExtraJobs().CurrentJob() : nullptr;
}

bool IsExtraJob(const std::string& restaurantId, int levelIndex) {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking && tracking->ExtraJobs().IsExtraJob(restaurantId, levelIndex);
}

std::string CurrentCityId() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  // The module is asked for the id only when a city or a restaurant is current; otherwise the id
  // is empty.
  if (!gameplay || (!gameplay->CurrentCity() && !gameplay->CurrentRestaurant())) return {};
  return gameplay->CurrentCityId();
}

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void UIRestaurantLevelListElementPresentation::Initialize(
    std::shared_ptr<Data::LevelGroupData> data, bool isCompleted, bool isUnlocked,
    bool isExtraJob) {
  // IsSelected is not touched, so a reused element keeps its earlier selection until the list's
  // SelectElement decides anew.
  TargetLevelGroupData = std::move(data);
  IsCompleted = isCompleted;
  IsUnlocked = isUnlocked;
  IsExtraJob = isExtraJob;
  RefreshPresentation();
}

// Exchanges references into the template for their counterparts in the clone. A new handle to an
// object inside the element has to be added here as well, or the clone would go on changing the
// template's object.
void UIRestaurantLevelListElementPresentation::RemapReferences(const ::Engine::CloneMap& map) {
  levelNumberLabel = map.Remap(levelNumberLabel);
  selectionButton = map.Remap(selectionButton);
  elementBackgroundImage = map.Remap(elementBackgroundImage);
  starIcon = map.Remap(starIcon);
  extraJobIcon = map.Remap(extraJobIcon);
  for (auto& dot : stageDots) dot = map.Remap(dot);
  for (auto& object : isLockedObjectsToDisable) object = map.Remap(object);
  selectedUISinScaler = map.Remap(selectedUISinScaler);
  selectedParticleSystem = map.Remap(selectedParticleSystem);
  selectedShinyEffect = map.Remap(selectedShinyEffect);
}

void UIRestaurantLevelListElementPresentation::Select() {
  IsSelected = true;
  RefreshPresentation();
}

void UIRestaurantLevelListElementPresentation::Deselect() {
  IsSelected = false;
  RefreshPresentation();
}

void UIRestaurantLevelListElementPresentation::RefreshPresentation() {
  if (!TargetLevelGroupData) return;
  // Locked wins over selected: an element that is both is drawn as locked and gets no selection
  // effects.
  CurrentElementState = !IsUnlocked  ? ElementState::Locked
                        : IsSelected ? ElementState::Selected
                                     : ElementState::Normal;
  const int completedStages = TargetLevelGroupData->CompletedLevelsCount();
  // With two completed stages, dots 0 and 1 are lit and the rest are off.
  for (std::size_t i = 0; i < stageDots.size(); ++i)
    SetActive(stageDots[i], static_cast<int>(i) < completedStages);
  // Level indices start at 0, the numbers shown at 1.
  SetLabel(levelNumberLabel.Get(), std::to_string(TargetLevelGroupData->LevelIndex() + 1));
  // A completed level can be chosen again only while it is an extra job.
  if (selectionButton) selectionButton->SetInteractable(!IsCompleted || IsExtraJob);
  // The star stands for a level without a completed stage; from the first completed stage on, the
  // dots show the progress instead.
  SetActive(starIcon, completedStages == 0);
  SetActive(extraJobIcon, IsExtraJob);
  for (const auto& object : isLockedObjectsToDisable)
    SetActive(object, CurrentElementState != ElementState::Locked);
  if (elementBackgroundImage)
    elementBackgroundImage->sprite = CurrentElementState == ElementState::Locked ? lockedSprite
                                     : CurrentElementState == ElementState::Selected
                                         ? selectedSprite
                                         : normalSprite;
  // Has to follow the completion test above, which leaves a locked and uncompleted level
  // clickable.
  if (CurrentElementState == ElementState::Locked && selectionButton)
    selectionButton->SetInteractable(false);
  const bool effects = CurrentElementState == ElementState::Selected;
  if (selectedParticleSystem) {
    selectedParticleSystem->rendererEnabled = effects;
    // Each selection refreshes the whole list, so an effect already playing is left to run rather
    // than started over.
    if (effects && !selectedParticleSystem->IsPlaying()) selectedParticleSystem->Play();
  }
  if (selectedShinyEffect) selectedShinyEffect->SetEnabled(effects);
  if (selectedUISinScaler) {
    if (CurrentElementState == ElementState::Selected)
      selectedUISinScaler->StartScaling();
    else
      selectedUISinScaler->StopScaling();
  }
}

void UIRestaurantLevelListPresentation::Awake() {
  // The template serves only as the source of clones and must not show as a level itself.
  if (levelListElementTemplate) levelListElementTemplate->Object().SetActive(false);
}

// Takes the oldest free element and clones the template only when none is free. The pool is
// refilled in creation order, so elements are handed out in the order of createdListElements, and
// the position in that list matches the order in which the groups are visited. Lookups by index
// rely on this.
UIRestaurantLevelListElementPresentation* UIRestaurantLevelListPresentation::TakeElement() {
  if (!availableListElements.empty()) {
    auto* element = availableListElements.front();
    availableListElements.erase(availableListElements.begin());
    return element;
  }
  if (!levelListElementTemplate) return nullptr;
  ::Engine::GameObject& copy =
      Manager().Clone(levelListElementTemplate->Object(), levelListParent.Get(), false);
  auto* element = copy.GetComponent<UIRestaurantLevelListElementPresentation>();
  if (!element) return nullptr;
  createdListElements.push_back(element);
  // Connected once, when the clone is made. Connecting on reuse would make one click select the
  // level several times.
  if (element->selectionButton)
    element->selectionButton->Clicked.Connect([this, element] { SelectElement(element); },
                                              lifetime);
  return element;
}

void UIRestaurantLevelListPresentation::PresentForRestaurant(
    const std::shared_ptr<Data::RestaurantData>& restaurant) {
  availableListElements.clear();
  // Every element is hidden and returned to the pool before any is taken. After a restaurant with
  // 40 levels, one with 30 takes the first 30 elements and the last 10 stay hidden.
  for (auto* element : createdListElements) {
    element->Object().SetActive(false);
    availableListElements.push_back(element);
  }
  // Comes after the hiding, so no restaurant means an empty list and not the previous one.
  if (!restaurant) return;
  for (const auto& [index, group] : restaurant->LevelGroupsData()) {
    UIRestaurantLevelListElementPresentation* element = TakeElement();
    if (!element) continue;
    element->Object().SetActive(true);
    if (levelListParent) element->Object().SetParent(levelListParent.Get(), false);
    element->Initialize(group, restaurant->IsLevelCompleted(index),
                        restaurant->IsLevelUnlocked(index), IsExtraJob(restaurant->Id(), index));
  }
  Save::SaveData* save = Save();
  std::shared_ptr<Data::LevelData> suggested =
      save ? save->Restaurants().GetSuggestedLevelInRestaurant(restaurant->Id()) : nullptr;
  // Without a save or a suggestion the first level is selected.
  const int index = suggested ? suggested->LevelIndex() : 0;
  if (index >= 0 && index < static_cast<int>(createdListElements.size()))
    SelectElement(createdListElements[index]);
  SnapToElement(index);
}

void UIRestaurantLevelListPresentation::SelectElement(
    UIRestaurantLevelListElementPresentation* element) {
  for (auto* each : createdListElements) {
    // A completed level does not take the highlight unless it is an extra job. Its data is still
    // announced below, so the panel shows the details of a level that is not highlighted.
    each->IsSelected = each == element && (!each->IsCompleted || each->IsExtraJob);
    each->RefreshPresentation();
  }
  if (!element || !element->TargetLevelGroupData) return;
  // The element stands for a whole group of stages; the group decides which stage's data goes to
  // the panel.
  LevelDataSelected.Raise(element->TargetLevelGroupData->GetLastIncompleteLevelData());
}

void UIRestaurantLevelListPresentation::SnapToElement(int elementIndex) {
  auto* scroll = Object().GetComponent<::Engine::ScrollRect>();
  ::Engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  auto* grid = content ? content->Object().GetComponent<::Engine::GridLayoutGroup>() : nullptr;
  if (!grid) {
    Tarvello::Log::Warning("Unable to snap view to element - components are missing");
    return;
  }
  ::Engine::RectTransform* viewport =
      scroll->viewport ? scroll->viewport.Get() : Object().GetComponent<::Engine::RectTransform>();
  // At least one column, as the count divides the index below. With 3 columns, index 7 lies in row
  // 2.
  const int columns = std::max(1, grid->constraintCount);
  const int row = std::max(0, elementIndex) / columns;
  // Example with cells 100 high and a spacing of 20: row 2 starts at 240, and the half spacing
  // added next makes it 250, which leaves the gap above the row half visible.
  float offset = (grid->cellSize.y + grid->spacing.y) * static_cast<float>(row);
  if (row >= 1) offset += grid->spacing.y / 2;
  const float contentHeight = content->Size().y;
  const float viewportHeight = viewport ? viewport->Size().y : 0;
  // Stops at the end of the content: with 600 of content in a viewport of 400, 250 becomes 200.
  // Content shorter than the viewport makes this negative, and the position set next is then 0.
  offset = std::min(offset, contentHeight - viewportHeight);
  content->SetAnchoredPosition(
      {content->AnchoredPosition().x, viewportHeight > contentHeight ? 0.0f : offset});
}

UIRestaurantLevelListElementPresentation* UIRestaurantLevelListPresentation::SelectLevelForIndex(
    int index) {
  // An index outside the list changes neither the selection nor the scroll position, and the
  // caller learns of it by the null result.
  if (index < 0 || index >= static_cast<int>(createdListElements.size())) return nullptr;
  SelectElement(createdListElements[index]);
  SnapToElement(index);
  return createdListElements[index];
}

void UIRestaurantPresentationPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  // Ends the connections of an earlier initialization before new ones are made, so a button does
  // not act twice per click.
  lifetime.Restart();
  // Buttons that are not linked are skipped, so a layout may leave some of them out.
  auto connect = [this](const Base::Handle<::Engine::Button>& button,
                        void (UIRestaurantPresentationPanel::*method)()) {
    if (button) button->Clicked.Connect(this, method, lifetime);
  };
  connect(playButton, &UIRestaurantPresentationPanel::PlayCurrentRestaurantLevel);
  connect(showRestaurantUpgradesButton,
          &UIRestaurantPresentationPanel::ShowCurrentRestaurantUpgrades);
  connect(nextButton, &UIRestaurantPresentationPanel::PresentForNextRestaurant);
  connect(previousButton, &UIRestaurantPresentationPanel::PresentForPreviousRestaurant);
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
  // The list's signal has its own lifetime, apart from the buttons; it too is restarted before
  // connecting, or a selection would be handled twice.
  listLife.Restart();
  if (restaurantLevelListPresentation)
    restaurantLevelListPresentation->LevelDataSelected.Connect(
        this, &UIRestaurantPresentationPanel::OnLevelSelected, listLife);
}

void UIRestaurantPresentationPanel::Deinitialize() {
  UIBaseStandardPanel::Deinitialize();
  listLife.Restart();
  lifetime.Restart();
}

void UIRestaurantPresentationPanel::OnWillShow() {
  UIBaseStandardPanel::OnWillShow();
  // The upgrade figures come from the save and the configuration and may have changed while the
  // window was hidden, so they are read again before it appears.
  RefreshUpgradeTip();
  RefreshUpgradeProgress();
}

void UIRestaurantPresentationPanel::OnShown() {
  UIBaseStandardPanel::OnShown();
  // The list also snaps while it is being filled, but snapping measures the content and the
  // viewport, whose sizes may not have been settled then.
  SnapLevelsList();
}

void UIRestaurantPresentationPanel::PresentForRestaurant(const std::string& restaurantId) {
  Data::Configuration* config = Config();
  std::shared_ptr<Data::RestaurantData> restaurant =
      config ? config->Restaurants()->GetRestaurantData(restaurantId) : nullptr;
  // An unknown id is logged and the panel goes on showing what it showed before.
  if (!restaurant) {
    Tarvello::Log::Error("No restaurant " + restaurantId + " to present.");
    return;
  }
  PresentForRestaurant(restaurant);
}

void UIRestaurantPresentationPanel::PresentForRestaurant(
    const std::shared_ptr<Data::RestaurantData>& restaurant) {
  if (!restaurant) return;
  // Stored before the list is filled: filling it raises the level signal, and the handler's
  // upgrade tip compares the latest restaurant with this one.
  CurrentRestaurantData = restaurant;
  if (restaurantLevelListPresentation)
    restaurantLevelListPresentation->PresentForRestaurant(restaurant);
  SetLabel(restaurantNameLabel.Get(), restaurant->Name());
  const int levels = static_cast<int>(restaurant->LevelGroupsData().size());
  SetLabel(restaurantStarCountLabel.Get(),
           LayoutFormat(restaurantStarCountFormat, restaurant->GetCompletedLevelCount(), levels));
  // The arrows lead to the city's other open restaurants: with none open they would only bring
  // this one back, so they are left out.
  const std::shared_ptr<Data::RestaurantData> next = Neighbour(1);
  // Neighbour goes round the whole city and may come back to this restaurant, hence the test of
  // the ids. A null result, as for a city that is not found, hides the arrows too.
  const bool elsewhere = next && next->Id() != restaurant->Id();
  for (const Base::Handle<::Engine::Button>& arrow : {nextButton, previousButton})
    if (arrow) arrow->Object().SetActive(elsewhere);
  if (!playButton) return;
  Save::ExtraJobDataContainer* job = CurrentExtraJob();
  // An unfinished extra job here keeps the play button usable even when every stage is completed,
  // which the count below would not allow.
  if (job && job->Created() && job->restaurantId == restaurant->Id() && !job->Completed()) {
    playButton->SetInteractable(true);
    return;
  }
  Save::SaveData* save = Save();
  const int stages =
      save ? save->Restaurants().GetCompletedStagesCountForRestaurant(restaurant->Id()) : 0;
  // Ten levels make 30 stages: at 29 completed the button works, at 30 it does not. Without a save
  // the count is 0, so the button works as long as the restaurant has levels.
  playButton->SetInteractable(stages != kStagesPerLevel * levels);
}

void UIRestaurantPresentationPanel::OnLevelSelected(std::shared_ptr<Data::LevelData> level) {
  // Stored first, since both upgrade refreshes at the end read the level from this field and not
  // from the parameter.
  CurrentLevelData = level;
  if (restaurantLevelInformationPresentation)
    restaurantLevelInformationPresentation->PresentFor(level);
  const int reward = level ? level->HardReward() : 0;
  SetActive(gemsIcon, reward > 0);
  // Without a reward only the icon is switched off; the label keeps its last text.
  if (reward > 0) SetLabel(hardCurrencyRewardLabel.Get(), std::to_string(reward));
  if (level && levelNumberLabel) {
    const std::string number = LevelAndStageText(level->LevelIndex(), level->StageIndex());
    levelNumberLabel->SetText(KeepLevelNumberInOrder(
        LocalizedFormat(levelLocaleKey, std::vector<std::string>{number}), number));
  }
  RefreshUpgradeTip();
  RefreshUpgradeProgress();
}

void UIRestaurantPresentationPanel::RefreshUpgradeTip() {
  Data::Configuration* config = Config();
  if (!config) return;
  bool tip = false;
  int missing = 0;
  std::shared_ptr<Data::RestaurantData> latest;
  if (config->Restaurants()->TryGetLatestUnlockedRestaurantData(latest) && latest) {
    std::shared_ptr<Data::CityData> start = config->Cities()->GetCityData(kStartingCity);
    // With 0 to 3 completed levels in the starting city the whole upgrades block is hidden and the
    // tip stays off; from 4 on it is shown.
    if (start && start->GetCompletedLevelCount() < kLevelsBeforeUpgradeTips) {
      SetActive(upgradesHolder, false);
    } else {
      SetActive(upgradesHolder, true);
      // Only the latest unlocked restaurant gives a tip. An earlier one shows the upgrades block
      // without the indicator.
      if (CurrentRestaurantData && latest->Id() == CurrentRestaurantData->Id() &&
          CurrentLevelData) {
        // Called for the count it writes into `missing`; the tip appears when at least one
        // recommended upgrade is not there yet.
        config->Upgrades()->GetExpectedRecommendedUpgradesAll(*CurrentLevelData, missing);
        tip = missing > 0;
      }
    }
  }
  // Set whether or not there is a tip, so an indicator left from another level or restaurant goes
  // out.
  SetActive(upgradesIndicator, tip);
  if (tip) SetLabel(upgradesIndicatorLabel.Get(), std::to_string(missing));
  if (!upgradeShinyUIEffect) return;
  if (tip) {
    upgradeShinyUIEffect->Play(true);
    return;
  }
  upgradeShinyUIEffect->Stop(true);
  // Stopping alone could leave the shine part of the way across the button, so its factor goes
  // back to 0 afterwards.
  upgradeShinyUIEffect->SetEffectFactor(0);
}

void UIRestaurantPresentationPanel::RefreshUpgradeProgress() {
  Data::Configuration* config = Config();
  Save::SaveData* save = Save();
  // Until a level is chosen there is no restaurant id to count for, and the label and the bar stay
  // as they are.
  if (!config || !save || !CurrentLevelData) return;
  const std::string& restaurantId = CurrentLevelData->RestaurantId();
  const int possible =
      static_cast<int>(config->Upgrades()->GetPossibleUpgradesForRestaurantId(restaurantId).size());
  const int upgraded = save->UnlockedContent().GetUpgradedItemsAmountForRestaurantId(restaurantId);
  SetLabel(upgradesProgressLabel.Get(),
           LayoutFormat(restaurantStarCountFormat, upgraded, possible));
  if (!upgradesProgressFill) return;
  // The full width is read once, before this method first resizes the bar. Read on each refresh,
  // it would shrink the bar further: half of 200 gives 100, and the next refresh would make that
  // 50.
  if (initialUpgradesProgressFillWidth <= 0)
    initialUpgradesProgressFillWidth = upgradesProgressFill->SizeDelta().x;
  // A restaurant without upgrades shows an empty bar rather than a division by zero.
  const float share =
      possible > 0 ? static_cast<float>(upgraded) / static_cast<float>(possible) : 0;
  // With 6 of 24 upgrades and a full width of 200, the share is 0.25 and the bar is 50 wide. The
  // height is passed through unchanged.
  upgradesProgressFill->SetSizeDelta(
      {share * initialUpgradesProgressFillWidth, upgradesProgressFill->SizeDelta().y});
}

std::shared_ptr<Data::RestaurantData> UIRestaurantPresentationPanel::Neighbour(
    int direction) const {
  Data::Configuration* config = Config();
  if (!config || !CurrentRestaurantData) return nullptr;
  std::shared_ptr<Data::CityData> city = config->Cities()->GetCityData(CurrentCityId());
  if (!city) return nullptr;
  const auto& restaurants = city->RestaurantsData();
  const int count = static_cast<int>(restaurants.size());
  // Finds the place of the restaurant shown by id, passing over null entries. One that is not in
  // the current city has no neighbours.
  auto at = std::find_if(restaurants.begin(), restaurants.end(), [&](const auto& restaurant) {
    return restaurant && restaurant->Id() == CurrentRestaurantData->Id();
  });
  if (at == restaurants.end()) return nullptr;
  const int index = static_cast<int>(at - restaurants.begin());
  // Tries each place once, nearest first in the given direction. The last step, i equal to count,
  // is the restaurant itself, so it is the answer only when no other one is unlocked.
  for (int i = 1; i <= count; ++i) {
    // The remainder of a negative number is not positive in C++: from index 0 going back in a city
    // of 5, it is -1, and adding the count gives 4, the last restaurant.
    int candidate = (index + direction * i) % count;
    if (candidate < 0) candidate += count;
    if (restaurants[candidate] && restaurants[candidate]->IsUnlocked())
      return restaurants[candidate];
  }
  return nullptr;
}

// Goes through the full presentation, so the list, the selected level and the arrows all change to
// the new restaurant. Without a neighbour nothing changes.
void UIRestaurantPresentationPanel::PresentNeighbour(int direction) {
  if (std::shared_ptr<Data::RestaurantData> neighbour = Neighbour(direction))
    PresentForRestaurant(neighbour);
}

void UIRestaurantPresentationPanel::PresentForNextRestaurant() { PresentNeighbour(1); }

void UIRestaurantPresentationPanel::PresentForPreviousRestaurant() { PresentNeighbour(-1); }

void UIRestaurantPresentationPanel::PlayCurrentRestaurantLevel() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Save::SaveData* save = Save();
  if (!gameplay) return;
  // Lives are checked before anything is started: with none left the popup takes the place of the
  // level. Without a save this check is skipped.
  if (save && !save->Items().HasLives()) {
    if (Flow::IUIFacade* facade = gameplay->UIFacade()) facade->ShowOutOfLivesPopup({}, {});
    return;
  }
  // Both are needed for the transition. The level is set by the list's signal, so it is null until
  // a selection has been made.
  if (!CurrentRestaurantData || !CurrentLevelData) return;
  // Made without a customer id, so the settings draw the special customer of a random built
  // landmark of the city.
  auto settings = std::make_shared<Gameplay::Restaurants::RestaurantSettings>(
      CurrentLevelData, std::vector<std::string>{});
  gameplay->TransitionToRestaurant(CurrentRestaurantData, settings,
                                   Flow::TransitionType::LevelSelect);
}

void UIRestaurantPresentationPanel::ShowCurrentRestaurantUpgrades() {
  // With no restaurant presented the id is empty, and the search and the message below both use it
  // as such.
  const std::string id = CurrentRestaurantData ? CurrentRestaurantData->Id() : std::string();
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  // Several windows of this type may exist, each with its own restaurant id, so the type alone
  // does not pick the right one. The chosen level is handed over to the window that matches.
  if (ui)
    for (UIRestaurantUpgradesPanel* panel : ui->GetWindows<UIRestaurantUpgradesPanel>())
      if (panel->RestaurantId() == id) {
        panel->Show(CurrentLevelData);
        return;
      }
  // Also reached when there is no UI service, not only when none of the windows matches.
  Tarvello::Log::Error("No upgrades window found for restaurant " + id + ".");
}

void UIRestaurantPresentationPanel::SnapLevelsList() {
  // Uses the level's index as the position in the list, as the selection by index does. With no
  // level chosen the scroll position is left alone.
  if (restaurantLevelListPresentation && CurrentLevelData)
    restaurantLevelListPresentation->SnapToElement(CurrentLevelData->LevelIndex());
}

}  // namespace Simmerak::UI
