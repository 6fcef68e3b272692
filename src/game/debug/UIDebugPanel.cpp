/*
 * Carries out developer cheats on the running game: currency, lives, clock, levels, tutorials,
 * unlocks, quests and offers. Scene buttons carry a UIDebugPanelAction whose operation string is
 * looked up in Run, which calls the matching method; that method reads its input field if it needs
 * one and works through the save, the configuration or a game module. These services are fetched
 * anew on each use and may be null, in which case the operation does nothing or skips that part.
 * Signal connections live in lifetimes that Initialize and Deinitialize restart. The HUD window at
 * the end opens this panel and toggles the log console.
 */
#include "game/debug/UIDebugPanel.h"

#include <functional>
#include <limits>
#include <map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/activity/IActivityService.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/data/IDataService.h"
#include "framework/engine/Application.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/offers/OffersGroup.h"
#include "framework/states/IStateService.h"
#include "framework/ui/controls/InputField.h"
#include "framework/ui/service/IUIService.h"
#include "game/city/BuildingPresentation.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/DevDebug.h"
#include "game/config/FoodFestivals.h"
#include "game/config/IdUtility.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"
#include "game/debug/DebugCheats.h"
#include "game/debug/UIConsole.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/CumulativeQuests.h"
#include "game/tracking/DailyQuests.h"
#include "game/tracking/ExtraJobs.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/shop/ShopSupport.h"
#include "game/ui/shop/SpecialOffers.h"

namespace Simmerak::UI {

namespace {

using Tarvello::LiveOps::Offers::LocalOffersConfigNode;
using Tarvello::LiveOps::Offers::OffersGroup;

constexpr const char* ProgressiveOffersKey = "ProgressiveOffers";
// Goes with the currency the panel grants, as the source argument.
constexpr const char* DebugSource = "debug";
constexpr const char* ClockFormat = "dddd, dd MMMM yyyy HH:mm:ss";
/// The popup delay of a level the panel ends won.
constexpr float CompleteLevelPopupDelay = 0.1f;

/// Whether this build shows the developer's buttons before any switch: the development build
/// that engineers play does; a build a player gets waits for "IS_DEV_DEBUG".
#ifdef SIMMERAK_DEBUG_BUTTONS
constexpr bool ButtonsShownByBuild = true;
#else
constexpr bool ButtonsShownByBuild = Tarvello::Engine::Application::IsDevelopmentBuild;
#endif

Save::SaveData* Save() { return Save::Current(); }

Flow::IGameplayModule* Gameplay() { return Modules::Modules::Gameplay(); }

Tracking::ITrackingModule* Tracking() { return Modules::Modules::Tracking(); }

Tracking::ICumulativeQuestsSubmodule* CumulativeQuests() {
  Tracking::ITrackingModule* tracking = Tracking();
  return tracking ? tracking->CumulativeQuestsSubmodule() : nullptr;
}

Tracking::IDailyQuestsSubmodule* DailyQuests() {
  Tracking::ITrackingModule* tracking = Tracking();
  return tracking ? tracking->DailyQuestsSubmodule() : nullptr;
}

Data::Configuration* Config() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data ? data->Configuration() : nullptr;
}

/// The city of the map or level now played; empty between them.
std::string CurrentCityId() {
  Flow::IGameplayModule* gameplay = Gameplay();
  // The id is asked for only while a city or a restaurant is current, so callers get an empty
  // string at other times and not whatever id the module holds.
  if (!gameplay || (!gameplay->CurrentCity() && !gameplay->CurrentRestaurant())) return {};
  return gameplay->CurrentCityId();
}

/// The whole number a field holds; none without a field or for text that is not one.
std::optional<std::int32_t> Read(const Base::Handle<Tarvello::UI::InputField>& field) {
  Tarvello::UI::InputField* input = field.Get();
  return input ? Debug::ParseWhole(input->text()) : std::nullopt;
}

// Takes coins first and gems second, so AddGems passes its amount as the second argument. It only
// plays the animation; the save is changed by the caller.
void PlayTopBar(int coins, int gems) {
  if (UI::IUIModule* ui = Modules::Modules::UI())
    if (UIAnimationsManager* animations = ui->AnimationsManager())
      animations->PlayTopBarAnimation(coins, gems, 0, true);
}

/// Every building view of the scenes now loaded, also inactive ones.
void RefreshBuildingViews() {
  ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  if (!scenes) return;
  for (::Engine::Scene* scene : scenes->Scenes())
    for (::Engine::GameObject* root : scene->RootObjects())
      for (City::BuildingPresentation* view :
           root->GetComponentsInChildren<City::BuildingPresentation>(true))
        view->Refresh();
}

}  // namespace

// Reads the setting from the data service and not from a panel's members, so it needs no
// initialized panel. The key, the default and the container are the same as in Initialize, so both
// look at the same stored value. Without a data service the answer is false.
bool UIDebugPanel::InstantTutorialFinishStored() {
  Tarvello::Data::IDataService* data = Tarvello::Core::Data();
  if (!data) return false;
  auto property =
      data->GetProperty<bool>(InstantTutorialFinishKey, false, data->DefaultLocalContainerKey());
  return property && property->Value();
}

// The order matters: the stored property is fetched before its toggle is set from it, and both
// toggles are set before WireControls connects their handlers.
void UIDebugPanel::Initialize() {
  UIBaseModalPanel::Initialize();
  // Ends connections left from an earlier run, so that initializing again does not make a click
  // act twice.
  subscriptions.Restart();
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    host->Update().Connect(this, &UIDebugPanel::RefreshDateTimeInfo, subscriptions);
  if (auto* states = Tarvello::Core::States())
    states->ActiveStateChanged.Connect(this, &UIDebugPanel::OnActiveStateChanged, subscriptions);
  if (Tarvello::Data::IDataService* data = Tarvello::Core::Data())
    instantTutorialFinishProperty =
        data->GetProperty<bool>(InstantTutorialFinishKey, false, data->DefaultLocalContainerKey());
  if (::Engine::Toggle* toggle = instantTutorialFinish.Get())
    toggle->SetIsOnWithoutNotify(GetInstantTutorialFinish());
  // A missing gameplay module shows the toggle as off.
  if (::Engine::Toggle* toggle = displayUpgradesNames.Get())
    toggle->SetIsOnWithoutNotify(Gameplay() && Gameplay()->DisplayUpgradesNamesDebug());
  FillOffers();
  WireControls();
}

// The offer window's connections capture this panel, so they are ended here too and not just the
// panel's own subscriptions.
void UIDebugPanel::Deinitialize() {
  subscriptions.Restart();
  offerWindow.Restart();
  UIBaseModalPanel::Deinitialize();
}

// Finds the action components below the panel, inactive ones included, because the level-only
// buttons may be switched off at this point.
void UIDebugPanel::WireControls() {
  for (UIDebugPanelAction* action : Object().GetComponentsInChildren<UIDebugPanelAction>(true)) {
    auto* button = action->Object().GetComponent<::Engine::Button>();
    if (!button) {
      Tarvello::Log::ErrorFormat("[UIDebugPanel] {0} has no button", action->Object().Name());
      continue;
    }
    // The click handler holds a handle and not the raw pointer, so an action destroyed after
    // wiring gives null and the click does nothing.
    Base::Handle<UIDebugPanelAction> wired(action);
    button->Clicked.Connect(
        [this, wired] {
          // The operation and amount are read at the click, so a change made to the component
          // after wiring takes effect.
          if (UIDebugPanelAction* held = wired.Get()) Run(held->operation, held->amount);
        },
        subscriptions);
  }
  // The two toggles do not go through Run, since their handlers need the new bool value and the
  // table holds methods without arguments.
  if (::Engine::Toggle* toggle = instantTutorialFinish.Get())
    toggle->onValueChanged.Connect(this, &UIDebugPanel::ToogleInstantTutorialFinish, subscriptions);
  if (::Engine::Toggle* toggle = displayUpgradesNames.Get())
    toggle->onValueChanged.Connect(this, &UIDebugPanel::ToggleDisplayUpgradesNames, subscriptions);
}

// Returns whether the name is known, not whether anything changed: "AddGems" with unreadable input
// still returns true. A name missing from the table is logged and gives false. A new button
// operation therefore needs an entry here as well as a method.
bool UIDebugPanel::Run(const std::string& operation, int amount) {
  // Built once and shared by later calls. The null pointer for "Close" marks the one entry that
  // hides the panel instead of calling a method.
  static const std::map<std::string, void (UIDebugPanel::*)()> operations = {
      {"AddGems", &UIDebugPanel::AddGems},
      {"AddCoins", &UIDebugPanel::AddCoins},
      {"AddLives", &UIDebugPanel::AddLives},
      {"SetTimeOffset", &UIDebugPanel::SetTimeOffset},
      {"SetSecondsBeforeDayEnd", &UIDebugPanel::SetSecondsBeforeDayEnd},
      {"CompleteLevels", &UIDebugPanel::CompleteLevels},
      {"CompleteLevel", &UIDebugPanel::CompleteLevel},
      {"CompleteCurrentTutorial", &UIDebugPanel::CompleteCurrentTutorial},
      {"CompleteAllTutorials", &UIDebugPanel::CompleteAllTutorials},
      {"UnlockAllBuildings", &UIDebugPanel::UnlockAllBuildings},
      {"UnlockAllCities", &UIDebugPanel::UnlockAllCities},
      {"CompleteExtraJobIfAvailable", &UIDebugPanel::CompleteExtraJobIfAvailable},
      {"ResetProgress", &UIDebugPanel::ResetProgress},
      {"ClearFFData", &UIDebugPanel::ClearFFData},
      {"UnlockAllFoodFestivalLevels", &UIDebugPanel::UnlockAllFoodFestivalLevels},
      {"ToggleCumulativeQuest", &UIDebugPanel::ToggleCumulativeQuest},
      {"ResetCumulativeQuest", &UIDebugPanel::ResetCumulativeQuest},
      {"CompleteDailyQuest", &UIDebugPanel::CompleteDailyQuest},
      {"ResetDailyQuest", &UIDebugPanel::ResetDailyQuest},
      {"ToogleFastUpgrade", &UIDebugPanel::ToogleFastUpgrade},
      {"OpenOffer", &UIDebugPanel::OpenOffer},
      {"Close", nullptr},
  };
  // Handled ahead of the table because it is the one operation that takes the button's amount.
  if (operation == "AddGoldAndGems") {
    AddGoldAndGems(amount);
    return true;
  }
  auto found = operations.find(operation);
  if (found == operations.end()) {
    Tarvello::Log::ErrorFormat("[UIDebugPanel] No operation is named \"{0}\"", operation);
    return false;
  }
  if (found->second)
    (this->*found->second)();
  else
    Hide();
  return true;
}

// Collects the configured offer groups whose "visual" metadata is "progress". The same identifier
// becomes both the dictionary key and the dropdown text, and OpenOffer relies on that to get from
// the chosen text back to the group.
void UIDebugPanel::FillOffers() {
  offersDict.Clear();
  ::Engine::Dropdown* dropdown = offerDropdown.Get();
  std::vector<std::string> options;
  if (Tarvello::Config* config = Tarvello::Core::GetConfig())
    if (auto node = config->GetConfigNode<LocalOffersConfigNode>(ProgressiveOffersKey))
      for (const std::shared_ptr<OffersGroup>& group : node->offerGroups) {
        if (!group) continue;
        const std::string* visual = group->metadata.TryGet("visual");
        // Groups without a "visual" entry are left out as well as those with another value.
        if (!visual || *visual != "progress") continue;
        offersDict.Set(group->identifier, group);
        options.push_back(group->identifier);
      }
  // Options are replaced even when none were found, so no entry from an earlier fill stays
  // selectable. Selecting index 0 without notifying sets a starting choice quietly.
  if (dropdown) {
    dropdown->SetOptions(std::move(options));
    dropdown->SetValueWithoutNotify(0);
  }
}

// Runs on the host's update signal for as long as the panel is initialized, shown or not.
void UIDebugPanel::RefreshDateTimeInfo() {
  ::Engine::Label* label = dateTimeInfo.Get();
  Tracking::ITrackingModule* tracking = Tracking();
  // Leaves early while the panel is inactive in the hierarchy, which spares the formatting of two
  // dates per update.
  if (!label || !tracking || !Object().ActiveInHierarchy()) return;
  Tracking::ServerTime& clock = tracking->ServerTime();
  // Until the clock has a time, the label keeps the text it had.
  if (!clock.DateTime()) return;
  // ServerDate is printed as FakeTime and ServerDateDebug as ServerTime, the reverse of what the
  // method names might suggest.
  label->SetText("FakeTime = " + clock.ServerDate().ToString(ClockFormat) +
                 " ServerTime = " + clock.ServerDateDebug().ToString(ClockFormat));
}

void UIDebugPanel::OnShown() {
  Flow::IGameplayModule* gameplay = Gameplay();
  // A current restaurant counts as being in a level; the city map alone does not. The objects are
  // switched before the base class handles the showing.
  const bool inLevel = gameplay && gameplay->CurrentRestaurant();
  for (const auto& object : onlyGameplayButtons)
    if (::Engine::GameObject* shown = object.Get()) shown->SetActive(inLevel);
  UIBaseModalPanel::OnShown();
}

// Closes the panel on a change of game state, whichever states are involved. It skips the hide
// transition, and the check for IsShowing also catches a panel still on its way in.
void UIDebugPanel::OnActiveStateChanged(Tarvello::States::IState*, Tarvello::States::IState*) {
  if (IsVisible() || IsShowing()) HideWithoutTransition();
}

// The amount and the save are both checked before the animation starts, so the top bar does not
// play for input that changes nothing.
void UIDebugPanel::AddGems() {
  std::optional<std::int32_t> amount = Read(addGemsInput);
  Save::SaveData* save = Save();
  if (!amount || !save) return;
  PlayTopBar(0, *amount);
  save->Items().AddHardCurrency(*amount, DebugSource);
}

void UIDebugPanel::AddCoins() {
  std::optional<std::int32_t> amount = Read(addCoinsInput);
  Save::SaveData* save = Save();
  if (!amount || !save) return;
  PlayTopBar(*amount, 0);
  // Coins are booked to a city, unlike gems, so the current city's id goes along.
  save->Items().AddSoftCurrency(CurrentCityId(), *amount, DebugSource);
}

void UIDebugPanel::AddLives() {
  std::optional<std::int32_t> amount = Read(addLivesInput);
  Save::SaveData* save = Save();
  if (!amount || !save) return;
  // DebugCheats works out the new total from the present lives and the amount. When it returns no
  // value the lives stay as they are.
  if (std::optional<std::int32_t> lives = Debug::AddLives(save->Items().Lives(), *amount))
    save->Items().SetLives(*lives);
}

// The number typed is the day offset itself and is not added to the present one: entering 3 twice
// passes 3 both times. The seconds offset stays and is counted in the check, since both shifts
// apply together.
void UIDebugPanel::SetTimeOffset() {
  std::optional<std::int32_t> days = Read(setTimeOffset);
  Tracking::ITrackingModule* tracking = Tracking();
  if (!days || !tracking) return;
  Tracking::ServerTime& clock = tracking->ServerTime();
  // The check comes first, so a rejected offset leaves the clock untouched.
  if (!Debug::ClockOffsetFits(clock.ServerDateDebug(), *days, clock.SecondsOffset())) return;
  clock.SetDateTimeOffset(*days);
}

// Moves the clock so that the entered number of seconds remains until the day ends.
void UIDebugPanel::SetSecondsBeforeDayEnd() {
  std::optional<std::int32_t> seconds = Read(secToEndDay);
  Tracking::ITrackingModule* tracking = Tracking();
  if (!seconds || !tracking) return;
  Tracking::ServerTime& clock = tracking->ServerTime();
  // The clock moves by the day's remainder less the seconds asked for: that shift must fit the
  // clock's offset and leave a date the calendar holds.
  const auto remaining = static_cast<std::int64_t>(clock.DayEndTimeRemaining().TotalSeconds());
  // Summed in 64 bits, so the range test below sees the true value and not one that has wrapped.
  // With an offset of 100, 3600 seconds left in the day and 60 asked for, the shift is 100 + 3600
  // - 60 = 3640.
  const std::int64_t shift = std::int64_t{clock.SecondsOffset()} + remaining - *seconds;
  if (shift < std::numeric_limits<std::int32_t>::min() ||
      shift > std::numeric_limits<std::int32_t>::max() ||
      !Debug::ClockOffsetFits(clock.ServerDateDebug(), clock.DaysOffset(), shift))
    return;
  // Receives the seconds asked for and not the shift, which was computed only for the check.
  clock.SetSecondsBeforeDayEnd(*seconds);
}

void UIDebugPanel::CompleteLevels() {
  std::optional<std::int32_t> count = Read(completeLevelsInput);
  Save::SaveData* save = Save();
  Data::Configuration* config = Config();
  // Counts below 1 are refused, as is a configuration without restaurants.
  if (!count || *count < 1 || !save || !config || !config->Restaurants()) return;
  Debug::CompleteStages(*config->Restaurants(), config->FoodFestivals(), save->Restaurants(),
                        CurrentCityId(), *count);
  Flow::IGameplayModule* gameplay = Gameplay();
  // The city is entered again only when one is current, after the new progress is in the save.
  if (gameplay && gameplay->CurrentCity()) gameplay->TransitionToCity(CurrentCityId());
}

void UIDebugPanel::CompleteLevel() {
  Flow::IGameplayModule* gameplay = Gameplay();
  Gameplay::Restaurants::Restaurant* restaurant =
      gameplay ? gameplay->CurrentRestaurant() : nullptr;
  // A restaurant can be current without having a game yet, and Game() is used only after
  // HasGame().
  if (!restaurant || !restaurant->HasGame()) return;
  Gameplay::Restaurants::Game& game = restaurant->Game();
  // The goal is completed before the game is finished, so that finishing finds it met. The fail
  // condition None makes the result a win.
  game.progress.AutoCompleteGoal();
  game.FinishGame(Data::RestaurantGameFailCondition::None, CompleteLevelPopupDelay);
}

void UIDebugPanel::CompleteCurrentTutorial() {
  if (Tutorial::ITutorialModule* tutorial = Modules::Modules::Tutorial())
    tutorial->CompleteCurrentTutorial();
}

void UIDebugPanel::CompleteAllTutorials() {
  if (Tutorial::ITutorialModule* tutorial = Modules::Modules::Tutorial())
    tutorial->CompleteAllTutorials();
}

void UIDebugPanel::UnlockAllBuildings() {
  // Tutorials are completed first, even if the save or the configuration then proves to be missing
  // and nothing is unlocked.
  CompleteAllTutorials();
  Save::SaveData* save = Save();
  Data::Configuration* config = Config();
  if (!save || !config) return;
  const std::string city = CurrentCityId();
  // Only restaurants at level 0 or below are unlocked, so those already owned keep their level.
  // The id handed to TryUnlock is that of the restaurant's level 1, built by AppendItemLevel.
  // Landmarks follow the same rule.
  if (config->Restaurants())
    for (const auto& restaurant : config->Restaurants()->GetRestaurantsDataForCity(city))
      if (restaurant && restaurant->CurrentLevel() <= 0)
        save->UnlockedContent().TryUnlock(Data::IdUtility::AppendItemLevel(restaurant->Id(), 1));
  if (config->Landmarks())
    for (const auto& landmark : config->Landmarks()->GetLandmarksDataForCity(city))
      if (landmark && landmark->CurrentLevel() <= 0)
        save->UnlockedContent().TryUnlock(Data::IdUtility::AppendItemLevel(landmark->Id(), 1));
  // Building views already in the loaded scenes are refreshed explicitly, after both loops have
  // finished changing the save.
  RefreshBuildingViews();
}

void UIDebugPanel::UnlockAllCities() {
  CompleteAllTutorials();
  Save::SaveData* save = Save();
  Data::Configuration* config = Config();
  if (!save || !config || !config->Cities()) return;
  // City ids are unlocked as they are, without the level suffix that restaurants and landmarks
  // get.
  for (const std::string& id : config->Cities()->AllCitiesIds()) save->UnlockedContent().Unlock(id);
}

void UIDebugPanel::CompleteExtraJobIfAvailable() {
  if (Tracking::ITrackingModule* tracking = Tracking()) tracking->ExtraJobs().CompleteExtraJob();
}

// Works in two steps: the alias in the default cloud container is cleared first, and local
// progress is wiped only after that has succeeded. If it fails, the saved data stays and the
// activity is exited again.
void UIDebugPanel::ResetProgress() {
  Tarvello::IActivityService* activity = Tarvello::Core::Activity();
  auto* points = Tarvello::Core::GetService<Tarvello::DataPoints::DataPointService>();
  Tarvello::Data::IDataService* data = Tarvello::Core::Data();
  // Checked before the activity is entered, because this return would otherwise leave it entered.
  if (!points || !data) return;
  if (activity) activity->Enter(true, {});
  // The callback captures nothing and looks its services up again, so it does not depend on this
  // panel still existing when the answer arrives.
  points->ClearAlias(data->DefaultCloudContainerKey(), [](bool cleared) {
    if (!cleared) {
      if (Tarvello::IActivityService* held = Tarvello::Core::Activity()) held->Exit(true, {});
      return;
    }
    if (Tarvello::Data::IDataService* service = Tarvello::Core::Data())
      service->ClearAllAndReinitialize([](bool) {});
  });
}

void UIDebugPanel::ClearFFData() {
  if (Save::SaveData* save = Save()) save->FoodFestival().ClearProgress();
}

// Flips the flag from its present value, so a second press takes the first one back.
void UIDebugPanel::UnlockAllFoodFestivalLevels() {
  if (Flow::IGameplayModule* gameplay = Gameplay())
    gameplay->SetFoodFestivalLevelsUnlockedDebug(!gameplay->FoodFestivalLevelsUnlockedDebug());
}

void UIDebugPanel::ToggleCumulativeQuest() {
  if (auto* quests = CumulativeQuests()) quests->DebugToggleCumulativeQuest();
}

void UIDebugPanel::ResetCumulativeQuest() {
  if (auto* quests = CumulativeQuests()) quests->DebugResetCumulativeQuest();
}

void UIDebugPanel::CompleteDailyQuest() {
  if (auto* quests = DailyQuests()) quests->DebugCompleteDailyQuest();
}

void UIDebugPanel::ResetDailyQuest() {
  if (auto* quests = DailyQuests()) quests->DebugResetCurrentDailyQuest();
}

// Adds the same amount, set on the button, to gems and to the current city's coins. Unlike AddGems
// and AddCoins it plays no top bar animation.
void UIDebugPanel::AddGoldAndGems(int amount) {
  Save::SaveData* save = Save();
  if (!save) return;
  save->Items().AddHardCurrency(amount, DebugSource);
  save->Items().AddSoftCurrency(CurrentCityId(), amount, DebugSource);
}

void UIDebugPanel::ToogleFastUpgrade() {
  if (Flow::IGameplayModule* gameplay = Gameplay())
    gameplay->SetFastUpgradeCameraDebug(!gameplay->FastUpgradeCameraDebug());
}

// Writes to the property that InstantTutorialFinishStored reads. If Initialize found no data
// service there is no property, and the change is dropped.
void UIDebugPanel::ToogleInstantTutorialFinish(bool value) {
  if (instantTutorialFinishProperty) instantTutorialFinishProperty->SetValue(value);
}

void UIDebugPanel::ToggleDisplayUpgradesNames(bool value) {
  if (Flow::IGameplayModule* gameplay = Gameplay()) gameplay->SetDisplayUpgradesNamesDebug(value);
}

bool UIDebugPanel::GetInstantTutorialFinish() const {
  return instantTutorialFinishProperty && instantTutorialFinishProperty->Value();
}

void UIDebugPanel::OpenOffer() {
  ::Engine::Dropdown* dropdown = offerDropdown.Get();
  // A negative value means that nothing is selected.
  if (!dropdown || dropdown->Value() < 0) return;
  const auto* found = offersDict.TryGet(dropdown->Text());
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* window = ui ? ui->GetWindow<UISpecialOfferProgressPanel>() : nullptr;
  // The checks are finished before any connection is made, so a failed attempt leaves the panel
  // and an earlier offer's handlers alone.
  if (!found || !*found || !window) return;
  // The live service's group carries the player's record of it; the configured one stands in
  // where the service does not hold the group.
  std::shared_ptr<OffersGroup> group = *found;
  if (auto* offers = Shop::LiveOffers())
    if (auto live = offers->GetOffersGroup(group->identifier)) group = live;
  // The panel steps aside while the offer shows and comes back once, when it hides.
  offerWindow.Restart();
  // These connections have their own lifetime, so ending them leaves the panel's buttons
  // connected. They are made before ShowForOffersGroup, or a signal raised during that call would
  // be missed.
  window->WillShow.Connect([this] { Hide(); }, offerWindow);
  window->WillHide.Connect(
      [this] {
        // Ends both connections, so that the offer window, when opened later from elsewhere, no
        // longer hides or shows this panel.
        offerWindow.Restart();
        Show();
      },
      offerWindow);
  window->ShowForOffersGroup(group);
}

// The HUD button.

void UIDebugPanelHUD::Initialize() {
  HudWindow::Initialize();
  // Has to be set before UpdatedFromConfig, which reads it to decide whether a Show is still
  // needed.
  visibleOnActivation = ButtonsShownByBuild;
  subscriptions.Restart();
  UpdatedFromConfig();
  // The first check used the configuration at hand; a newly downloaded one may turn the switch on
  // later, and the button then appears without a restart.
  if (auto* plugins = Tarvello::Core::Plugins(); plugins && plugins->Config())
    plugins->Config()->NewConfigDownloaded.Connect(this, &UIDebugPanelHUD::UpdatedFromConfig,
                                                   subscriptions);
  // The scene's buttons name what they open: "OpenPanel" the cheat panel, "ToggleConsole" the
  // log console.
  for (UIDebugPanelAction* action : Object().GetComponentsInChildren<UIDebugPanelAction>(true)) {
    auto* button = action->Object().GetComponent<::Engine::Button>();
    // An action without a button is passed over silently here, whereas the panel logs an error for
    // it.
    if (!button) continue;
    if (action->operation == "OpenPanel")
      button->Clicked.Connect(this, &UIDebugPanelHUD::OpenPanel, subscriptions);
    else if (action->operation == "ToggleConsole")
      button->Clicked.Connect(this, &UIDebugPanelHUD::ToggleConsole, subscriptions);
    else
      Tarvello::Log::ErrorFormat("[UIDebugPanelHUD] No operation is named \"{0}\"",
                                 action->operation);
  }
}

void UIDebugPanelHUD::Deinitialize() {
  subscriptions.Restart();
  HudWindow::Deinitialize();
}

// Works in one direction only: a configuration with the switch off returns early and does not hide
// a button already shown.
void UIDebugPanelHUD::UpdatedFromConfig() {
  if (!Data::IsDevDebug()) return;
  // The old flag is tested before it is set, so Show is not repeated. In a build that starts with
  // false, the first configuration with the switch on calls Show and sets the flag; the next
  // download finds it true and does nothing more.
  if (!visibleOnActivation) Show();
  visibleOnActivation = true;
}

void UIDebugPanelHUD::OpenPanel() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (UIDebugPanel* panel = ui ? ui->GetWindow<UIDebugPanel>() : nullptr) panel->Show();
}

// The console decides for itself whether to show or hide, counting one that is still appearing as
// shown.
void UIDebugPanelHUD::ToggleConsole() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (UIConsole* console = ui ? ui->GetWindow<UIConsole>() : nullptr) console->Toggle();
}

}  // namespace Simmerak::UI
