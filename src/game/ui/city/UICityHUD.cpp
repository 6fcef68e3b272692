/*
 * Runs the city screen's HUD: its buttons open other windows, its markers show what waits for the
 * player, and a label names the next level. Initialize ties the event and button connections to
 * one lifetime, and most of those events lead to RefreshIndicators, which recomputes the markers
 * from the modules instead of tracking changes. A second lifetime covers only the time the HUD is
 * shown and drives the back key check on each update. Modules and services are fetched anew at
 * each use and tested for null, so a missing one costs its own feature and leaves the rest
 * working.
 */
#include "game/ui/city/UICityHUD.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/service/IUIService.h"
#include "game/city/City.h"
#include "game/config/Configuration.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/config/TutorialsConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/AdvertsSave.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/store/SubscriptionModule.h"
#include "game/tracking/Achievement.h"
#include "game/tracking/DailyLogin.h"
#include "game/tracking/ServerTime.h"
#include "game/tracking/TrackingModule.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/IUIModule.h"
#include "game/ui/city/LocalizedText.h"
#include "game/ui/city/UICitySelectionPanel.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/level/UIRestartGameBoosterPanel.h"
#include "game/ui/quests/UIDailyQuestUI.h"
#include "game/ui/settings/UIGeneralPopups.h"
#include "game/ui/shop/UIShopPanelController.h"

namespace Simmerak::UI {

namespace {

/// The shop's currency video, whose lock hides the shop marker.
constexpr const char* CurrencyVideo = "VideoForCurrency";
/// The coin and gem icons' animator state for a landed reward.
constexpr const char* CoinsAddState = "CoinsAdd";
/// Windows of the shop and settings screens, shown by their keys.
constexpr const char* ShopWindow = "UIShopPanelController";
constexpr const char* AchievementsWindow = "UIAchievementsPanel";
constexpr const char* ProgressiveAdsWindow = "UIProgressiveAdvertsPanel";
constexpr const char* SettingsWindow = "UISettingsPanel";
constexpr const char* SpecialCustomersWindow = "UISpecialCustomersAlbumPanel";
constexpr const char* QuitWindow = "UIQuitPopUp";

// DailyLogin is reached through the concrete TrackingModule, hence the cast; a missing module or
// one of another type gives null, which callers must test.
Tracking::DailyLogin* DailyLogin() {
  auto* tracking = dynamic_cast<Tracking::TrackingModule*>(Modules::Modules::Tracking());
  return tracking ? tracking->DailyLogin() : nullptr;
}

void ShowByKey(const char* key) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  // A missing service and a window that could not be shown end in the same warning, so a wrong key
  // shows up in the log and does not crash.
  if (!ui || !ui->ShowWindow(key)) Tarvello::Log::Warning(std::string("No window ") + key + ".");
}

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void UICityHUD::Initialize() {
  UIBaseHUDPanel::Initialize();
  // Must come before the first Connect: it ends the connections of an earlier Initialize, which
  // would otherwise make each click and event run its handler twice.
  subscriptions.Restart();
  if (Tracking::DailyLogin* login = DailyLogin()) {
    login->RewardClaimed.Connect([this](const Data::Reward&) { RefreshIndicators(); },
                                 subscriptions);
    login->GemsAdVisited.Connect(this, &UICityHUD::RefreshIndicators, subscriptions);
    login->ProgressiveAdsVisited.Connect(this, &UICityHUD::RefreshIndicators, subscriptions);
    login->ProgressiveAdsReset.Connect(this, &UICityHUD::RefreshIndicators, subscriptions);
  }
  if (Tracking::ITrackingModule* tracking = Modules::Modules::Tracking()) {
    // The end of the server's day is listened to as well, since markers that depend on today's
    // visits can change without any action by the player.
    tracking->ServerTime().DayEnded.Connect(this, &UICityHUD::RefreshIndicators, subscriptions);
    if (Tracking::IAchievementSubmodule* achievements = tracking->AchievementSubmodule())
      achievements->AchievementStatusChanged.Connect(
          [this](const std::string&) { RefreshIndicators(); }, subscriptions);
  }
  if (Modules::IDataModule* data = Modules::Modules::Data(); data && data->SaveData())
    data->SaveData()->Adverts().AdvertChanged.Connect(
        [this](const std::string&) { RefreshIndicators(); }, subscriptions);
  if (Store::SubscriptionModule* subscription = Modules::Modules::Subscription()) {
    subscription->RewardClaimed.Connect(this, &UICityHUD::RefreshIndicators, subscriptions);
    subscription->SubscriptionStarted.Connect(this, &UICityHUD::RefreshIndicators, subscriptions);
    subscription->SubscriptionStopped.Connect(this, &UICityHUD::RefreshIndicators, subscriptions);
  }
  if (IUIModule* ui = Modules::Modules::UI(); ui && ui->AnimationsManager()) {
    ui->AnimationsManager()->SingleCoinAnimationFinished.Connect(
        this, &UICityHUD::PlayCoinsIconAnimation, subscriptions);
    ui->AnimationsManager()->SingleGemAnimationFinished.Connect(
        this, &UICityHUD::PlayGemsIconAnimation, subscriptions);
  }
  // Pairs each button with the member function its click calls; a new button needs just one more
  // row. Handles left unset in the layout are skipped by the loop below.
  const std::pair<Base::Handle<::Engine::Button>, void (UICityHUD::*)()> buttons[] = {
      {shopButton, &UICityHUD::ShowShopPanel},
      {achievementsButton, &UICityHUD::ShowAchievementsPanel},
      {progressiveAdsButton, &UICityHUD::ShowProgressiveAdsPanel},
      {settingsButton, &UICityHUD::ShowSettingsPanel},
      {specialCustomersButton, &UICityHUD::ShowSpecialCustomersPanel},
      {citySelectionButton, &UICityHUD::ShowCitySelectionPanel},
      {latestRestaurantButton, &UICityHUD::ShowLatestRestaurant}};
  for (const auto& [button, show] : buttons)
    if (button) button->Clicked.Connect(this, show, subscriptions);
  // The label is otherwise set only as the HUD shows; a language chosen in the settings over the
  // shown HUD would leave the restaurant's name in the language before.
  if (auto* localization = Tarvello::Core::Localization())
    localization->LanguageChanged.Connect(
        [this](const Tarvello::Localization::ILanguage*) {
          // A hidden HUD needs no update here, because OnShown sets the label anyway.
          if (IsVisible()) SetNextLevelLabel();
        },
        subscriptions);
  // The events report only later changes, so the markers need this first computation to start out
  // right.
  RefreshIndicators();
}

void UICityHUD::Deinitialize() {
  UIBaseHUDPanel::Deinitialize();
  // During a teardown the modules that raise these events may be gone already; the lifetime
  // leaves them alone either way.
  subscriptions.Restart();
}

void UICityHUD::OnShown() {
  UIBaseHUDPanel::OnShown();
  SetNextLevelLabel();
  // Restarted before connecting, so that being shown twice in a row does not check the key twice
  // per update.
  shownLife.Restart();
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    host->Update().Connect(this, &UICityHUD::CheckBackKey, shownLife);
}

void UICityHUD::OnHidden() {
  UIBaseHUDPanel::OnHidden();
  // Stops the key check while the HUD is hidden; the connections in subscriptions stay, so the
  // markers keep following events.
  shownLife.Restart();
}

void UICityHUD::CheckBackKey() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  ::Engine::Input* input = Tarvello::Engine::EngineContext::GetInput();
  // A focused window comes first: as long as there is one, the HUD leaves the key alone. The tests
  // that follow run from here to the quit popup, and the first that applies uses up the press.
  if (!ui || !input || ui->GetCurrentFocusedWindow()) return;
  if (!input->GetKeyDown(::Engine::Keys::Escape)) return;
  // A running tutorial holds the screen; a quit popup beneath it could not be answered.
  if (auto* tutorials = Modules::Modules::Tutorial();
      tutorials && tutorials->GetCurrentTutorialType() != Data::TutorialType::None)
    return;
  // The rate-us popup takes that key for itself, and a press that has just closed it asks
  // nothing more.
  if (auto* rateMe = ui->GetWindow<UIRateMePopUp>();
      rateMe && (rateMe->IsVisible() || rateMe->IsHiding()))
    return;
  // An open quest card is what the player looks at: the key folds it, as a tap beside it does.
  if (FoldOpenQuestCards()) return;
  // Reached only when no window has focus, no tutorial runs, the rate-us popup is neither visible
  // nor hiding and no quest card was open.
  ShowByKey(QuitWindow);
}

// Shrinks every expanded card below the HUD's object, not just the first, and returns whether
// there was one. With two open cards a single press folds both, and the next press can reach the
// quit popup.
bool UICityHUD::FoldOpenQuestCards() {
  bool folded = false;
  for (UIDailyQuestButton* card : Object().GetComponentsInChildren<UIDailyQuestButton>()) {
    if (!card->IsExpanded()) continue;
    card->Shrink();
    folded = true;
  }
  return folded;
}

void UICityHUD::RefreshIndicators() {
  Tracking::DailyLogin* login = DailyLogin();
  // Without a login tracker nothing counts as waiting, so the marker stays off unless the video
  // asks for it.
  const bool rewardWaiting = login && !login->IsRewardClaimed();
  // One marker serves two reasons: an unclaimed daily reward or an unwatched video is enough to
  // light it.
  SetActive(ShopActionIndicator, rewardWaiting || ShouldShowVideoIndicator());
  SetActive(ProgressiveAdsIndicator, ShouldShowProgressiveAdsIndicator());
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  Tracking::IAchievementSubmodule* achievements =
      tracking ? tracking->AchievementSubmodule() : nullptr;
  SetActive(AchievementsActionIndicator,
            achievements && achievements->IsAnyAchievementAwaitingClaim());
}

// The lock is tested first and wins: a locked video gives false even if it was not visited today.
// Without save data the lock is skipped and the visit alone decides.
bool UICityHUD::ShouldShowVideoIndicator() const {
  Modules::IDataModule* data = Modules::Modules::Data();
  if (data && data->SaveData() && data->SaveData()->Adverts().IsVideoAdLocked(CurrencyVideo))
    return false;
  Tracking::DailyLogin* login = DailyLogin();
  return login && !login->GemsAdVisitedToday();
}

bool UICityHUD::ShouldShowProgressiveAdsIndicator() const {
  Tracking::DailyLogin* login = DailyLogin();
  return login && !login->ProgressiveAdsCycleVisited();
}

// Names the latest unlocked restaurant with its suggested level. If the configuration, the save
// data, the restaurant or the suggested level is missing, control falls through to the localized
// text at the end.
void UICityHUD::SetNextLevelLabel() {
  if (!nextLevelLabel) return;
  Data::Configuration* configuration = Data::Configuration::Current();
  Modules::IDataModule* data = Modules::Modules::Data();
  std::shared_ptr<Data::RestaurantData> restaurant;
  if (configuration && data && data->SaveData() &&
      configuration->Restaurants()->TryGetLatestUnlockedRestaurantData(restaurant) && restaurant) {
    if (auto level =
            data->SaveData()->Restaurants().GetSuggestedLevelInRestaurant(restaurant->Id())) {
      const std::string number = LevelAndStageText(level->LevelIndex(), level->StageIndex());
      // The number is passed a second time on its own so that the helper can find it within the
      // whole text.
      nextLevelLabel->SetText(KeepLevelNumberInOrder(restaurant->Name() + " : " + number, number));
      return;
    }
  }
  nextLevelLabel->SetText(LocalizedText(nextCityLocalization));
}

void UICityHUD::PlayCoinsIconAnimation() {
  if (coinAnimation) coinAnimation->Play(CoinsAddState, 0);
}

void UICityHUD::PlayGemsIconAnimation() {
  // The gem icon plays the same state name as the coin icon, so both animators must have a state
  // called CoinsAdd.
  if (gemAnimation) gemAnimation->Play(CoinsAddState, 0);
}

// Fetched by type instead of by key because the shop is opened through its own ShowDefault; the
// key constant serves only the warning.
void UICityHUD::ShowShopPanel() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* shop = ui ? ui->GetWindow<UIShopPanelController>() : nullptr)
    shop->ShowDefault();
  else
    Tarvello::Log::Warning(std::string("No window ") + ShopWindow + ".");
}
void UICityHUD::ShowAchievementsPanel() { ShowByKey(AchievementsWindow); }
void UICityHUD::ShowProgressiveAdsPanel() { ShowByKey(ProgressiveAdsWindow); }
void UICityHUD::ShowSettingsPanel() { ShowByKey(SettingsWindow); }
void UICityHUD::ShowSpecialCustomersPanel() { ShowByKey(SpecialCustomersWindow); }

void UICityHUD::ShowCitySelectionPanel() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* panel = ui ? ui->GetWindow<UICitySelectionPanel>() : nullptr)
    panel->Tarvello::UI::UIElement::Show();
  else
    Tarvello::Log::Warning("No city selection window.");
}

void UICityHUD::ShowLatestRestaurant() {
  // The choice between the latest restaurant and the city selection is left to the UI module;
  // without it the click does nothing.
  if (IUIModule* ui = Modules::Modules::UI()) ui->ShowLatestRestaurantOrCitySelect();
}

}  // namespace Simmerak::UI
