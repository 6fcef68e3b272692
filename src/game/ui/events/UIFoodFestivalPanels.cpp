/*
 * Runs the food festival windows, from the city indicator to the popup after a won level. The
 * indicator polls the active festival on a timer, resets the saved progress when a new cycle
 * starts and opens the play panel. That panel gets the festival's asset bundles downloaded and
 * loaded, then hands the festival id to the festival panel, which lays out the levels and starts
 * the selected one. The remaining panels present rewards and endings. Most state lives in the
 * festival save record and the configuration, and both are looked up again at each use because
 * either may be absent.
 */
#include "game/ui/events/UIFoodFestivalPanels.h"
#include "game/flow/FlowSupport.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "game/addons/ExtensionMethods.h"
#include "game/addons/IAddonsModule.h"
#include "game/addons/ITimer.h"
#include "game/addons/Timers.h"
#include "game/config/Configuration.h"
#include "game/config/LevelData.h"
#include "game/config/LevelSummaryData.h"
#include "game/config/Restaurants.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/IGameplayModule.h"
#include "game/flow/IUIFacade.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/RestaurantSettings.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/ui/city/LocalizedText.h"
#include "game/ui/common/TextWidgets.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/events/EventsSupport.h"
#include "game/ui/level/UIBoosterSelection.h"
#include "game/ui/level/UILevelInformationPresentation.h"
#include "game/ui/level/UIRestaurantPresentationPanel.h"

namespace Simmerak::UI {

namespace {

// A festival has two bundles: for a bundle id of "x" they are "x" and "x_scenes".
constexpr const char* ScenesBundleSuffix = "_scenes";
constexpr const char* SoftCurrency = "softCurrency";
constexpr const char* HardCurrency = "hardCurrency";
/// The festival whose grill needs no instant cooking.
constexpr const char* GrillParty = "GrillParty";
constexpr const char* InstaCookBooster = "BoostInstaCook";

// Null without a current configuration, so callers test the result before use.
Data::IFoodFestivalsConfig* Festivals() {
  Data::Configuration* configuration = Data::Configuration::Current();
  return configuration ? configuration->FoodFestivals() : nullptr;
}

using Flow::Assets;

Save::FoodFestivalSave* FestivalRecord() {
  Save::SaveData* save = Events::Save();
  return save ? &save->FoodFestival() : nullptr;
}

template <typename T>
T* FindWindow() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  return ui ? ui->GetWindow<T>() : nullptr;
}

// The predefined windows hand out a different type, so the cast may fail; callers treat null as
// having no loading window.
Tarvello::UI::UIElement* LoadingWindow() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui || !ui->PredefinedWindows()) return nullptr;
  return dynamic_cast<Tarvello::UI::UIElement*>(ui->PredefinedWindows()->LoadingWindow());
}

// Gives an empty list when the configuration or the festival's reward data is missing, which
// callers show as a level without rewards. Level ids count from 1 here: the success panel passes
// the level index plus one.
std::vector<Data::FoodFestivalRewardsAmount> LevelRewards(const std::string& foodFestivalId,
                                                          int levelId) {
  Data::IFoodFestivalsConfig* festivals = Festivals();
  const Data::FoodFestivalRewardsDataExternal* rewards =
      festivals ? festivals->GetFoodFestivalRewardsData(foodFestivalId) : nullptr;
  return rewards ? rewards->GetRewardsForFestivalLevel(levelId)
                 : std::vector<Data::FoodFestivalRewardsAmount>{};
}

// Buttons are optional: an empty handle is skipped. The connection lasts as long as the given
// lifetime, which is what allows the actions to capture their window directly.
void Wire(const Base::Handle<::Engine::Button>& button, std::function<void()> action,
          Base::Lifetime& lifetime) {
  if (button) button->Clicked.Connect(std::move(action), lifetime);
}

}  // namespace

// An empty result means that the festival has no usable bundles, and callers must not take it for
// "everything is loaded".
std::vector<std::string> FoodFestivalBundles(const std::string& foodFestivalId) {
  Data::IFoodFestivalsConfig* festivals = Festivals();
  if (!festivals) return {};
  const std::string bundle = festivals->GetFoodFestivalBundleId(foodFestivalId);
  if (bundle.empty()) return {};
  return {bundle, bundle + ScenesBundleSuffix};
}

// Shows the one object whose position equals the order. With order 1 and three objects just the
// second is shown; an order of -1, used when there is no configuration, hides them all.
void ShowByFestivalOrder(const std::vector<Base::Handle<::Engine::GameObject>>& objects,
                         int order) {
  for (std::size_t i = 0; i < objects.size(); ++i)
    Events::SetActive(objects[i], static_cast<int>(i) == order);
}

// Covers the bundles of all configured festivals, not just the current one, so what a previous
// festival left loaded goes too.
void UnloadAllFoodFestivalBundles() {
  Data::IFoodFestivalsConfig* festivals = Festivals();
  Data::AssetBundles::IAssets* assets = Assets();
  if (!festivals || !assets) return;
  for (const std::string& id : festivals->AllFoodFestivalIds())
    for (const std::string& bundle : FoodFestivalBundles(id))
      if (assets->IsAssetBundleLoaded(bundle)) assets->UnloadAssetBundle(bundle, true);
}

// ---- indicator

void UIFoodFestivalIndicator::Initialize() {
  lifetime.Restart();
  Addons::IAddonsModule* addons = Modules::Modules::Addons();
  UpdateTimer = addons && addons->Timers() ? addons->Timers()->CreateTimer() : nullptr;
  if (Data::IFoodFestivalsConfig* festivals = Festivals(); festivals && requiredValueLabel)
    requiredValueLabel->SetText(std::to_string(festivals->CompletedLevelsToUnlockFestivals()));
  // The container starts hidden because the refresh takes a hidden container as the sign that the
  // icon still has to be set.
  if (container && container->ActiveSelf()) container->SetActive(false);
  Wire(
      festivalButton, [this] { ShowFoodFestivalPanel(); }, lifetime);
  // Run once at once, so that the indicator does not wait for the first timer interval.
  RefreshRemainingTimeLabel();
  if (UpdateTimer)
    UpdateTimer->Start(
        TIME_LABEL_SECONDS_UPDATE_INTERVAL,
        [indicator = Base::Handle<UIFoodFestivalIndicator>(this)] {
          if (indicator) indicator->RefreshRemainingTimeLabel();
        },
        true);
}

// The timer is stopped before it is released, so no further tick is asked of an indicator that is
// being taken down.
void UIFoodFestivalIndicator::Deinitialize() {
  if (UpdateTimer) UpdateTimer->Stop();
  UpdateTimer = nullptr;
  lifetime.Restart();
}

// Acts only while the container is visible. The timer may call this on every tick without a
// festival, and the bundles are then unloaded once, not again and again.
void UIFoodFestivalIndicator::Close() {
  if (container && container->ActiveSelf()) {
    UnloadAllFoodFestivalBundles();
    container->SetActive(false);
  }
}

// The indicator's whole decision, repeated on each tick: whether a festival runs, whether it
// belongs to a new cycle, whether its reward is already taken, and what the label and button show.
// Each reason to hide leaves through Close.
void UIFoodFestivalIndicator::RefreshRemainingTimeLabel() {
  Data::IFoodFestivalsConfig* festivals = Festivals();
  Save::FoodFestivalSave* record = FestivalRecord();
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  // Before the server time is known every date would be wrong, and a wrong start would clear
  // the player's festival progress.
  if (!festivals || !record || !tracking || !tracking->ServerTime().WasReceived()) return;
  lastFoodFestivalId = currentFoodFestivalId;
  currentFoodFestivalId = festivals->GetActiveFoodFestivalId();
  // A switch from one festival to another closes the indicator for one tick. If the id goes from A
  // to B, this call closes; on the next one both ids are B, so the refresh goes on and the
  // container opens again with the icon of B.
  if (currentFoodFestivalId.empty() ||
      (!lastFoodFestivalId.empty() && lastFoodFestivalId != currentFoodFestivalId)) {
    Close();
    return;
  }
  const Base::DateTime start = festivals->GetLastStartTimeForId(currentFoodFestivalId);
  // The minimum date stands for a festival without a start, so there is nothing to count down
  // from.
  if (start == Base::DateTime::MinValue()) {
    Close();
    return;
  }
  // A start that differs from the saved one marks a new cycle. The claimed reward is tested only
  // when the two match, because a claim from the previous cycle must not hide the new one.
  if (start != record->GetCurrentFestivalStartTime()) {
    record->ClearProgress();
    UnloadAllFoodFestivalBundles();
    // The new cycle is noted at once, so that its progress is cleared only once.
    record->SetCurrentFestivalStartTime(start);
  } else if (record->WasRewardClaimed()) {
    Close();
    return;
  }
  // The end is the start plus the configured hours, measured against the server's clock and not
  // the device's. A start at 08:00 with a duration of 48 hours leaves 24 hours at 08:00 the next
  // day.
  const Base::TimeSpan left =
      start.AddHours(festivals->HoursDuration()) - tracking->ServerTime().ServerDate();
  if (remainingTimeLabel)
    remainingTimeLabel->SetText(Addons::ExtensionMethods::GetFormattedString(left));
  // Until the requirement is met the indicator stays visible but locked: the requirement takes the
  // place of the remaining time and the button does not react.
  const bool met = festivals->IsRequirementMet();
  if (remainingTimeLabel) remainingTimeLabel->Object().SetActive(met);
  Events::SetActive(requiredSceneObject, !met);
  if (festivalButton) festivalButton->SetInteractable(met);
  // Runs on the tick that opens the indicator, not on later ones. An order outside the sprite list
  // leaves the icon as it is.
  if (container && !container->ActiveSelf()) {
    record->SetCurrentFestivalStartTime(start);
    const int order = festivals->GetFoodFestivalOrder(currentFoodFestivalId);
    if (iconImage && order >= 0 && order < static_cast<int>(foodFestivalSprites.size()))
      iconImage->sprite = foodFestivalSprites[order];
    container->SetActive(true);
  }
}

// Ignores a tap while the indicator is hidden, when the current id may be empty or out of date.
// The record of the last festival and of how the last game ended is cleared before the play panel
// opens.
void UIFoodFestivalIndicator::ShowFoodFestivalPanel() {
  if (!container || !container->ActiveSelf()) return;
  if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay()) {
    gameplay->SetLastFoodFestivalId("");
    gameplay->SetLastGameExited(Flow::LastGameExitType::None);
  }
  if (auto* play = FindWindow<UIFoodFestivalPlayPanel>())
    play->TryShowFirstTime(currentFoodFestivalId);
}

// ---- play panel

void UIFoodFestivalPlayPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  Wire(
      downloadButton, [this] { DownloadButton(); }, lifetime);
  Wire(
      playButton, [this] { PlayButton(); }, lifetime);
  for (const auto& exit : exitButtons)
    Wire(
        exit, [this] { ExitButton(); }, lifetime);
}

void UIFoodFestivalPlayPanel::Deinitialize() {
  lifetime.Restart();
  UIBaseStandardPanel::Deinitialize();
}

// The id is stored first because both branches read it. A player who has already pressed play goes
// straight to the festival; without a save record the panel is shown.
void UIFoodFestivalPlayPanel::TryShowFirstTime(const std::string& id) {
  foodFestivalId = id;
  Save::FoodFestivalSave* record = FestivalRecord();
  if (record && record->WasPlayWelcomeSeen())
    LoadBundlesAndShowFestival();
  else
    Tarvello::UI::UIElement::Show();
}

void UIFoodFestivalPlayPanel::OnWillShow() {
  UIBaseStandardPanel::OnWillShow();
  if (festivalNameText) festivalNameText->SetText(LocalizedText(foodFestivalId));
  Data::IFoodFestivalsConfig* festivals = Festivals();
  ShowByFestivalOrder(foodFestivalImageObjects,
                      festivals ? festivals->GetFoodFestivalOrder(foodFestivalId) : -1);
  RefreshButtons();
}

// Switches between offering the download and offering play, which needs each bundle to be up to
// date.
void UIFoodFestivalPlayPanel::RefreshButtons() {
  Data::AssetBundles::IAssets* assets = Assets();
  const std::vector<std::string> bundles = FoodFestivalBundles(foodFestivalId);
  // An empty bundle list must count as not ready here, since the loop below would leave the flag
  // true. The flag is also tested first in that loop, so a missing assets service is never called.
  bool ready = assets && !bundles.empty();
  for (const std::string& bundle : bundles) ready = ready && assets->IsAssetBundleUpToDate(bundle);
  Events::SetActive(notNowSceneObject, !ready);
  Events::SetActive(downloadSceneObject, !ready);
  Events::SetActive(playSceneObject, ready);
}

void UIFoodFestivalPlayPanel::DownloadButton() {
  Data::AssetBundles::IAssets* assets = Assets();
  if (!assets) return;
  // The download may outlast the panel, so the callback holds a handle and tests it before it
  // redraws the buttons.
  assets->DownloadAssetBundles(FoodFestivalBundles(foodFestivalId),
                               [panel = Base::Handle<UIFoodFestivalPlayPanel>(this)] {
                                 if (panel) panel->RefreshButtons();
                               });
}

void UIFoodFestivalPlayPanel::PlayButton() {
  // Recorded before the load, so the next visit skips this panel even if the bundles fail to load
  // now.
  if (Save::FoodFestivalSave* record = FestivalRecord()) record->PlayWelcomeSeen();
  Tarvello::UI::UIElement::Hide();
  LoadBundlesAndShowFestival();
}

// Shows the festival at once when its bundles are in memory; otherwise it starts the load and
// leaves the showing to LoadCheckRoutine.
void UIFoodFestivalPlayPanel::LoadBundlesAndShowFestival() {
  Data::AssetBundles::IAssets* assets = Assets();
  const std::vector<std::string> bundles = FoodFestivalBundles(foodFestivalId);
  if (!assets || bundles.empty()) {
    Tarvello::Log::Error("No bundles for festival " + foodFestivalId + ".");
    return;
  }
  if (assets->AreAssetBundlesLoaded(bundles)) {
    if (auto* festival = FindWindow<UIFoodFestivalPanel>()) festival->ShowWithId(foodFestivalId);
    return;
  }
  assets->LoadAssetBundleList(bundles);
  // The token ties the wait to the panel's initialised life and not to its visibility, so the wait
  // goes on although PlayButton has just hidden the panel.
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    host->StartRoutine(LoadCheckRoutine(foodFestivalId), {}, lifetime.GetToken());
}

// Polls once a frame until the bundles are loaded or one has failed. The id is taken by value, so
// the routine keeps its own copy across frames whatever the panel's field becomes, and the
// services are looked up again after each wait.
Base::Routine UIFoodFestivalPlayPanel::LoadCheckRoutine(std::string foodFestivalId) {
  const std::vector<std::string> bundles = FoodFestivalBundles(foodFestivalId);
  if (Tarvello::UI::UIElement* loading = LoadingWindow()) loading->Show();
  while (true) {
    Data::AssetBundles::IAssets* assets = Assets();
    if (!assets) break;
    if (assets->AreAssetBundlesLoaded(bundles)) {
      // The loading window goes before the festival panel comes, so it does not cover it.
      if (Tarvello::UI::UIElement* loading = LoadingWindow()) loading->Hide();
      if (auto* festival = FindWindow<UIFoodFestivalPanel>()) festival->ShowWithId(foodFestivalId);
      co_return;
    }
    // A bundle that is neither loaded nor loading has failed: the wait would never end.
    bool failed = false;
    for (const std::string& bundle : bundles)
      failed =
          failed || (!assets->IsAssetBundleLoaded(bundle) && !assets->IsLoadingAssetBundle(bundle));
    if (failed) {
      Tarvello::Log::Error("The bundles of festival " + foodFestivalId + " could not be loaded.");
      break;
    }
    co_await Base::NextFrame{};
  }
  // Both failure exits end here, so a failed load does not leave the player behind the loading
  // window.
  if (Tarvello::UI::UIElement* loading = LoadingWindow()) loading->Hide();
}

// ---- festival panel

void UIFoodFestivalPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  Wire(
      playButton, [this] { PlaySelectedFoodFestivalLevel(); }, lifetime);
  Wire(
      closeButton, [this] { Close(); }, lifetime);
}

void UIFoodFestivalPanel::Deinitialize() {
  debugTaps.Restart();
  lifetime.Restart();
  UIBaseStandardPanel::Deinitialize();
}

// Remembers the object, which the scrolling uses, and the level, which the road and the play
// button use. The level is the group's last incomplete one and may be null, in which case the
// information area keeps its content. Other buttons are not deselected here; that is up to the
// caller.
void UIFoodFestivalPanel::SelectElement(UIRestaurantLevelListElementPresentation& element) {
  element.Select();
  levelSelectedSceneObject = Base::Handle<::Engine::GameObject>(&element.Object());
  selectedLevel = element.TargetLevelGroupData
                      ? element.TargetLevelGroupData->GetLastIncompleteLevelData()
                      : nullptr;
  if (levelInformationPresentation && selectedLevel)
    levelInformationPresentation->PresentFor(selectedLevel);
}

// Prepares the whole panel for one festival and shows it as the last step. A missing configuration
// or restaurant returns before that, so a half-filled panel is not shown.
void UIFoodFestivalPanel::ShowWithId(const std::string& id) {
  foodFestivalId = id;
  Data::Configuration* configuration = Data::Configuration::Current();
  Data::IFoodFestivalsConfig* festivals = Festivals();
  if (!configuration || !festivals) return;
  foodFestivalRestaurantId = festivals->GetFoodFestivalRestaurantId(id);
  foodFestivalRestaurantData =
      configuration->Restaurants()->GetRestaurantData(foodFestivalRestaurantId);
  if (!foodFestivalRestaurantData) {
    Tarvello::Log::Error("No festival restaurant " + foodFestivalRestaurantId + ".");
    return;
  }
  foodFestivalRestaurantData->SetIsFoodFestival(true);
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  const bool debug = gameplay && gameplay->FoodFestivalLevelsUnlockedDebug();
  // The first open and incomplete level, or -1 if there is none. It is used after the loop when
  // the debug unlock is on, where many levels may be open at once.
  int first = -1;
  // Cleared for each showing; otherwise a festival with no level left to play would keep the
  // selection of an earlier one.
  levelSelectedSceneObject = {};
  selectedLevel = nullptr;
  // The debug taps are connected anew at each showing, so the old ones must go first, or one tap
  // would select several times over.
  debugTaps.Restart();
  const auto& groups = foodFestivalRestaurantData->LevelGroupsData();
  for (int g = 0; g < static_cast<int>(levelButtons.size()); ++g) {
    UIRestaurantLevelListElementPresentation* button = levelButtons[g].Get();
    auto group = groups.find(g);
    // Button g belongs to the level group with key g. Buttons without a group are hidden, so a
    // festival may have fewer levels than the panel has buttons.
    if (!button || group == groups.end()) {
      if (button) button->Object().SetActive(false);
      continue;
    }
    button->Object().SetActive(true);
    const bool completed = foodFestivalRestaurantData->IsLevelCompleted(g);
    const bool unlocked = foodFestivalRestaurantData->IsLevelUnlocked(g);
    if (first == -1 && (debug || unlocked) && !completed) first = g;
    // These objects appear once the first level, at index 0, is completed.
    if (g == 0)
      for (const auto& object : boostersListToDisableForLvl1) Events::SetActive(object, completed);
    button->Initialize(group->second, completed, unlocked || debug, false);
    // Outside debug the open, incomplete level becomes the selection. A second match would replace
    // the remembered level without deselecting the first button, so this counts on at most one
    // such group.
    if (!debug && unlocked && !completed) {
      SelectElement(*button);
    } else {
      button->Deselect();
      if (debug && button->selectionButton)
        button->selectionButton->Clicked.Connect([this, button] { DebugSelectElement(button); },
                                                 debugTaps);
    }
  }
  // With the debug unlock no level was selected in the loop, so the first incomplete one is chosen
  // now.
  if (debug && first != -1 && levelButtons[first]) SelectElement(*levelButtons[first]);
  if (id == GrillParty)
    for (const auto& selection : uiBoosterSelections)
      if (selection && selection->boosterId == InstaCookBooster)
        selection->Object().SetActive(false);
  if (scrollRect && scrollRect->content) {
    // The selected level comes to where the road's start was; without one the road starts over.
    ::Engine::RectTransform& content = *scrollRect->content;
    glm::vec3 position = content.Position();
    auto* selected = levelSelectedSceneObject
                         ? levelSelectedSceneObject->GetComponent<::Engine::RectTransform>()
                         : nullptr;
    // With the content at y 100 and the selected level at y -300, the new y is 100 + (100 - -300)
    // = 500. The content moves by 400 and carries the level with it to y 100, where the content
    // stood before.
    if (selected)
      position.y += content.Position().y - selected->Position().y;
    else
      position.y = 0;
    position.z = 0;
    content.SetPosition(position);
  }
  // The road is filled up to the selected level: with level index 3, elements 0, 1 and 2 are full
  // and the rest empty.
  const int selectedIndex = selectedLevel ? selectedLevel->LevelIndex() : 0;
  for (int i = 0; i < static_cast<int>(roadElements.size()); ++i)
    if (roadElements[i]) roadElements[i]->SetFillAmount(i < selectedIndex ? 1.0f : 0.0f);
  Tarvello::UI::UIElement::Show();
}

// The other buttons are deselected first, since SelectElement leaves them alone. The scroll
// position and the road keep the state they got when the panel was shown.
void UIFoodFestivalPanel::DebugSelectElement(UIRestaurantLevelListElementPresentation* element) {
  if (!element) return;
  for (const auto& button : levelButtons)
    if (button && button.Get() != element) button->Deselect();
  SelectElement(*element);
}

// The welcome waits until this panel has been shown, so that it opens on top of it, and it decides
// by itself whether it is still due.
void UIFoodFestivalPanel::OnShown() {
  UIBaseStandardPanel::OnShown();
  if (auto* welcome = FindWindow<UIFoodFestivalWelcomePanel>())
    welcome->TryShowFirstTime(foodFestivalId);
}

// Goes through the reasons not to start in order: no lives, a festival that is no longer active,
// no selected level. Only then are the chosen boosters collected and the restaurant entered.
void UIFoodFestivalPanel::PlaySelectedFoodFestivalLevel() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Save::SaveData* save = Events::Save();
  if (!gameplay) return;
  if (save && !save->Items().HasLives()) {
    if (Flow::IUIFacade* facade = gameplay->UIFacade()) facade->ShowOutOfLivesPopup({}, {});
    return;
  }
  // The festival may end while the panel is open, so it is checked again at the tap, and the panel
  // closes if none is active.
  Data::IFoodFestivalsConfig* festivals = Festivals();
  if (!festivals || festivals->GetActiveFoodFestivalId().empty()) {
    Tarvello::UI::UIElement::Hide();
    return;
  }
  // Every level done leaves none selected: there is nothing to start.
  if (!selectedLevel || !foodFestivalRestaurantData) return;
  std::vector<std::string> boosters;
  for (const auto& selection : uiBoosterSelections)
    if (selection && selection->IsBoostSelected()) boosters.push_back(selection->boosterId);
  auto settings = std::make_shared<Gameplay::Restaurants::RestaurantSettings>(
      selectedLevel, std::string(), std::move(boosters));
  gameplay->TransitionToRestaurant(foodFestivalRestaurantData, settings,
                                   Flow::TransitionType::LevelSelect);
}

void UIFoodFestivalPanel::ShowRewardsPanel(int levelId) {
  if (auto* rewards = FindWindow<UIFoodFestivalRewardsPanel>())
    rewards->ShowContent(foodFestivalId, levelId);
}

void UIFoodFestivalPanel::Close() {
  // The rewards popup is a separate window that would stay behind on its own, so it is hidden
  // first. Both its states are tested, to catch it in the middle of a transition too.
  if (auto* rewards = FindWindow<UIFoodFestivalRewardsPanel>();
      rewards && (rewards->IsShowing() || rewards->IsVisible()))
    rewards->Hide();
  Tarvello::UI::UIElement::Hide();
}

// ---- welcome, rewards, completed, finished

void UIFoodFestivalWelcomePanel::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  Wire(
      okButton, [this] { OkButton(); }, lifetime);
}

void UIFoodFestivalWelcomePanel::Deinitialize() {
  lifetime.Restart();
  UIBaseModalPanel::Deinitialize();
}

// Shows nothing once the welcome was seen, and nothing without a save record, where the
// acknowledgement could not be kept. Showing alone does not count as seen: until OkButton records
// it, the welcome comes back the next time the festival panel is shown.
void UIFoodFestivalWelcomePanel::TryShowFirstTime(const std::string& id) {
  Save::FoodFestivalSave* record = FestivalRecord();
  if (!record || record->WasFestivalWelcomeSeen()) return;
  foodFestivalId = id;
  if (festivalNameText) festivalNameText->SetText(LocalizedText(id));
  Data::IFoodFestivalsConfig* festivals = Festivals();
  // The icons and rewards are filled before the window shows, so it does not open with those of
  // another festival.
  ShowByFestivalOrder(festivalIconImages, festivals ? festivals->GetFoodFestivalOrder(id) : -1);
  const Data::FoodFestivalRewardsDataExternal* rewards =
      festivals ? festivals->GetFoodFestivalRewardsData(id) : nullptr;
  UIFoodFestivalRewardObject::Fill(rewardObjects,
                                   rewards ? rewards->GetAllRewardsForFestival()
                                           : std::vector<Data::FoodFestivalRewardsAmount>{});
  Tarvello::UI::UIElement::Show();
}

void UIFoodFestivalWelcomePanel::OkButton() {
  if (Save::FoodFestivalSave* record = FestivalRecord()) record->FestivalWelcomeSeen();
  Tarvello::UI::UIElement::Hide();
}

void UIFoodFestivalRewardsPanel::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  Wire(
      okButton, [this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
}

void UIFoodFestivalRewardsPanel::Deinitialize() {
  lifetime.Restart();
  UIBaseModalPanel::Deinitialize();
}

void UIFoodFestivalRewardsPanel::ShowContent(const std::string& foodFestivalId, int levelId) {
  UIFoodFestivalRewardObject::Fill(rewardObjects, LevelRewards(foodFestivalId, levelId));
  Tarvello::UI::UIElement::Show();
}

void UIFoodFestivalCompletedPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  Wire(
      okButton, [this] { HideAndPlayAnimation(); }, lifetime);
}

void UIFoodFestivalCompletedPanel::Deinitialize() {
  lifetime.Restart();
  UIBaseStandardPanel::Deinitialize();
}

// Fills the reward objects and keeps the two currency amounts aside for the animation that plays
// when the window closes.
void UIFoodFestivalCompletedPanel::ShowContent(const std::string& foodFestivalId, int levelId) {
  const std::vector<Data::FoodFestivalRewardsAmount> rewards =
      LevelRewards(foodFestivalId, levelId);
  UIFoodFestivalRewardObject::Fill(rewardObjects, rewards);
  // Reset first, because a festival without one of the currencies would otherwise animate the
  // amount of an earlier showing. If a currency is listed twice, the last amount counts.
  softCurrencyAmount = 0;
  hardCurrencyAmount = 0;
  for (const Data::FoodFestivalRewardsAmount& reward : rewards) {
    if (reward.rewardId == SoftCurrency) softCurrencyAmount = reward.amount;
    if (reward.rewardId == HardCurrency) hardCurrencyAmount = reward.amount;
  }
  Tarvello::UI::UIElement::Show();
}

void UIFoodFestivalCompletedPanel::HideAndPlayAnimation() {
  if (UIAnimationsManager* animations = Events::Animations())
    animations->PlayTopBarAnimation(softCurrencyAmount, hardCurrencyAmount,
                                    Events::LastUnlockedCityId());
  Tarvello::UI::UIElement::Hide();
}

void UIFoodFestivalFinishedPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  Wire(
      exitButton, [this] { ExitButton(); }, lifetime);
}

void UIFoodFestivalFinishedPanel::Deinitialize() {
  lifetime.Restart();
  UIBaseStandardPanel::Deinitialize();
}

// The id is stored before the window shows, because OnWillShow picks the image by it.
void UIFoodFestivalFinishedPanel::Show(const std::string& id) {
  foodFestivalId = id;
  Tarvello::UI::UIElement::Show();
}

void UIFoodFestivalFinishedPanel::OnWillShow() {
  UIBaseStandardPanel::OnWillShow();
  Data::IFoodFestivalsConfig* festivals = Festivals();
  ShowByFestivalOrder(foodFestivalImageObjects,
                      festivals ? festivals->GetFoodFestivalOrder(foodFestivalId) : -1);
}

// ---- level success

void UIFoodFestivalLevelSuccessPanel::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  Wire(
      continueButton, [this] { ExitGame(); }, lifetime);
  // The title is also rebuilt when the window regains focus, not just when it is enabled.
  Focused.Connect(this, &UIFoodFestivalLevelSuccessPanel::OnFocused, lifetime);
}

void UIFoodFestivalLevelSuccessPanel::OnEnabled() {
  UIBaseModalPanel::OnEnabled();
  // The routine runs on this component, so it is started only while the component is active and
  // enabled.
  if (ActiveAndEnabled()) StartRoutine(RebuildTitle());
}

void UIFoodFestivalLevelSuccessPanel::OnFocused() {
  if (ActiveAndEnabled()) StartRoutine(RebuildTitle());
}

Base::Routine UIFoodFestivalLevelSuccessPanel::RebuildTitle() {
  // The curved title bends the final text, laid out at the end of this frame.
  if (!titleLabelWarp) co_return;
  // Switched off for the rest of the frame so that switching it on again makes it work from the
  // finished layout. The label may be gone after the wait, hence the second test.
  titleLabelWarp->SetEnabled(false);
  co_await Base::EndOfFrame{};
  if (titleLabelWarp) titleLabelWarp->SetEnabled(true);
}

void UIFoodFestivalLevelSuccessPanel::Deinitialize() {
  lifetime.Restart();
  UIBaseModalPanel::Deinitialize();
}

// Clears the leaving flag of an earlier showing and stores the way out before the window appears.
// Without a summary the reward area keeps what it had.
void UIFoodFestivalLevelSuccessPanel::Show(Summary summary, Action exitGameCallback) {
  leaving = false;
  ExitGameCallback = std::move(exitGameCallback);
  if (summary) UpdateObjects(*summary);
  Tarvello::UI::UIElement::Show();
}

void UIFoodFestivalLevelSuccessPanel::UpdateObjects(const Data::LevelSummaryData& summary) {
  // Turns the level index, which starts at 0, into the level id that the rewards use: index 4 asks
  // for level 5. Without level data the id is 0.
  const int levelId = summary.InitLevelData ? summary.InitLevelData->LevelIndex() + 1 : 0;
  const std::vector<Data::FoodFestivalRewardsAmount> rewards =
      LevelRewards(summary.FoodFestivalId, levelId);
  // Either the plain object or the reward object is shown, depending on whether the level pays
  // anything.
  Events::SetActive(foodFestivalLevelObject, rewards.empty());
  if (foodFestivalRewardObject) {
    UIFoodFestivalRewardObject::Fill(rewardObjects, rewards);
    foodFestivalRewardObject->SetActive(!rewards.empty());
  }
}

void UIFoodFestivalLevelSuccessPanel::OnWillShow() {
  UIBaseModalPanel::OnWillShow();
  Events::SetActive(particles, true);
}

void UIFoodFestivalLevelSuccessPanel::OnWillHide() {
  UIBaseModalPanel::OnWillHide();
  // A hide that did not come from the button sets the callback aside for OnHidden. It is then
  // cleared explicitly, since a moved-from callback has no value to rely on.
  if (!leaving) interruptedExit = std::move(ExitGameCallback);
  ExitGameCallback = nullptr;
}

void UIFoodFestivalLevelSuccessPanel::OnHidden() {
  UIBaseModalPanel::OnHidden();
  // Only the button leaves the level: a back request that closed the popup from outside would
  // strand the player in a finished kitchen, so the popup comes back with its way out.
  if (leaving || !interruptedExit) return;
  // The callback is back in place before the window shows again. The plain Show is used because
  // the rewards are still filled in and need no new summary.
  ExitGameCallback = std::move(interruptedExit);
  interruptedExit = nullptr;
  Tarvello::UI::UIElement::Show();
}

void UIFoodFestivalLevelSuccessPanel::ExitGame() {
  // Must be set before the hide, since OnWillHide and OnHidden read it to tell the button from an
  // outside request and would otherwise bring the popup back.
  leaving = true;
  interruptedExit = nullptr;
  Events::SetActive(particles, false);
  // Held in a local because OnWillHide clears the member. It runs as the last step, after the hide
  // has been requested.
  Action callback = std::move(ExitGameCallback);
  ExitGameCallback = nullptr;
  Tarvello::UI::UIElement::Hide();
  if (callback) callback();
}

}  // namespace Simmerak::UI
