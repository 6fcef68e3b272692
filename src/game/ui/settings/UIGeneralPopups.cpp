/*
 * Runs three popups: the request for notification permission, the question before quitting, and
 * the request to rate the game. Each wires its buttons at initialization, and most handlers end by
 * hiding the window. The rating popup is the involved one: its guards run first, then facts are
 * gathered from the save, the configuration and the server clock, and a pure rule decides on them.
 * Only after a yes are the counters reset, the layout chosen and the show tracked. Missing modules
 * are tolerated throughout by null checks.
 */
#include "game/ui/settings/UIGeneralPopups.h"

#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/engine/EngineContext.h"
#include "framework/integrations/rateme/IRateMeService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/plugins/INotifications.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/kernel/plugins/ISocial.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/MiscNodes.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/DeviceSections.h"
#include "game/save/SaveData.h"
#include "game/tracking/EventTracker.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/settings/SupportLinks.h"

namespace Simmerak::UI {

namespace {

constexpr const char* FirstCity = "sf";
constexpr const char* UnsafeParameter = "rate_us_popup_unsafe";

Save::SaveData* CurrentSave() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data ? data->SaveData() : nullptr;
}

Tracking::EventTracker* Events() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->EventTracker() : nullptr;
}

// Skips a button the layout does not have. The connection lasts as long as `lifetime`, so
// restarting that lifetime disconnects every button wired through it.
template <typename T>
void Wire(const Base::Handle<::Engine::Button>& button, T* window, void (T::*method)(),
          Base::Lifetime& lifetime) {
  if (button) button->Clicked.Connect(window, method, lifetime);
}

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void UINotificationsRequestPopUp::Initialize() {
  UIBaseModalPanel::Initialize();
  // Ends the connections of an earlier initialization; without this a second one would make each
  // click run its handler twice.
  buttons.Restart();
  Wire(yesButton, this, &UINotificationsRequestPopUp::YesButton, buttons);
  Wire(laterButton, this, &UINotificationsRequestPopUp::MaybeLater, buttons);
}

void UINotificationsRequestPopUp::YesButton() {
  Tarvello::UI::UIElement::Hide();
  if (Tarvello::Plugins::IPluginsService* plugins = Tarvello::Core::Plugins())
    if (auto* notifications = plugins->LocalNotification())
      notifications->RequestNotificationsPermission();
  // Recorded whether or not a notification service was there to ask, and without waiting for the
  // player's answer: the flag says that the request was made, not that it was granted.
  if (Save::SaveData* save = CurrentSave()) save->Notifications().SetNotificationsOSRequested();
}

void UINotificationsRequestPopUp::MaybeLater() { Tarvello::UI::UIElement::Hide(); }

void UIQuitPopUp::Initialize() {
  UIBaseModalPanel::Initialize();
  buttons.Restart();
  Wire(quitButton, this, &UIQuitPopUp::Quit, buttons);
  Wire(backButton, this, &UIQuitPopUp::Back, buttons);
}

void UIQuitPopUp::Quit() {
  if (::Engine::Frame* frame = Tarvello::Engine::EngineContext::GetFrame()) frame->RequestQuit();
}

void UIQuitPopUp::Back() { Tarvello::UI::UIElement::Hide(); }

// Any one of three routes is enough. With 15 wins since the last show and good recent results the
// steady route holds, while 14 wins fail because the comparison is strict. The absence route
// includes its limits, so exactly 72 hours and a streak of 2 pass. It does not look at
// `neverShown`, so it can also bring the very first show before five levels are complete.
bool RateUsRuleHolds(const RateUsFacts& facts) {
  const bool first =
      facts.firstCityCompletedLevels >= UIRateMePopUp::FirstShowLevels && facts.neverShown;
  const bool steady = facts.recentWins && facts.winsSinceLastShow > UIRateMePopUp::WinsBetweenShows;
  if (first || steady) return true;
  return facts.hoursSinceLastClose >= UIRateMePopUp::AbsenceHours &&
         facts.winStreak >= UIRateMePopUp::StreakAfterAbsence;
}

std::string RateUsVersionFor(const std::string& parameter) {
  return parameter == "TRUE" ? "unsafe" : "safe";
}

void UIRateMePopUp::Initialize() {
  UIBaseHUDPanel::Initialize();
  buttons.Restart();
  for (const auto& button : rateMeButtons)
    Wire(button, this, &UIRateMePopUp::RateMeButton, buttons);
  for (const auto& button : laterButtons) Wire(button, this, &UIRateMePopUp::LaterButton, buttons);
  for (const auto& button : closeButtons) Wire(button, this, &UIRateMePopUp::CloseButton, buttons);
}

// Drops the click and review connections together with the service pointer, so a review that
// finishes later no longer reaches this popup.
void UIRateMePopUp::Deinitialize() {
  UIBaseHUDPanel::Deinitialize();
  buttons.Restart();
  reviewEvents.Restart();
  rateMeService = nullptr;
}

RateUsFacts UIRateMePopUp::ReadFacts() const {
  RateUsFacts facts;
  Save::SaveData* save = CurrentSave();
  // The defaults make every route of the rule fail: zero levels, no recent wins and zero hours,
  // even though `neverShown` is true.
  if (!save) return facts;
  const Save::RateMePopupSave& record = save->RateMePopup();
  Data::Configuration* configuration = Data::Configuration::Current();
  if (auto city = configuration && configuration->Cities()
                      ? configuration->Cities()->GetCityData(FirstCity)
                      : nullptr)
    facts.firstCityCompletedLevels = city->GetCompletedLevelCount();
  // The minimum date is how the record says that the popup has not been shown yet.
  facts.neverShown = record.GetLastPopupShowTime() == Base::DateTime::MinValue();
  facts.recentWins = record.GetLastAmountLevelsCheck();
  facts.winsSinceLastShow = record.GetLevelsFinishedFromLastPopup();
  facts.winStreak = record.GetWinStreak();
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  // Without the tracking module the hours stay at 0, which closes the absence route but leaves the
  // other two open.
  if (tracking)
    facts.hoursSinceLastClose =
        (tracking->ServerTime().ServerDate() - record.GetGameCloseTime()).TotalHours();
  return facts;
}

// The order matters: everything that can refuse comes before the counters are reset, so a refused
// attempt leaves the record of shows untouched.
bool UIRateMePopUp::ShowIfPossible() {
  if (IsVisible() || IsShowing()) return false;
  Tutorial::ITutorialModule* tutorials = Modules::Modules::Tutorial();
  // The default tutorial type counts as no tutorial running; any other value keeps the popup from
  // covering a tutorial.
  if (tutorials && tutorials->GetCurrentTutorialType() != Data::TutorialType{}) return false;

  using Node = Data::ConfigNodes::ReviewModeConfigNode;
  Tarvello::Config* config = Tarvello::Core::GetConfig();
  auto node = config ? config->GetConfigNode<Node>(Node::ConfigKey) : nullptr;
  // A missing node is only logged and the rule still runs. `rateMeService` then keeps its earlier
  // value, which is null until a node has been found once.
  if (node) {
    Tarvello::Log::InfoFormat("[UIRateMePopUp] configNode isInReviewMode: {0}",
                              std::string(node->isInReviewMode ? "True" : "False"));
    if (node->isInReviewMode) return false;
    UseReviewService(Tarvello::Core::GetService<Tarvello::RateMe::IRateMeService>());
  } else {
    Tarvello::Log::Error("[UIRateMePopUp] Could not find Review Mode Config");
  }

  Save::SaveData* save = CurrentSave();
  if (!save || save->RateMePopup().GetRateMeDone()) return false;
  if (!RateUsRuleHolds(ReadFacts())) return false;

  // Has to follow `ReadFacts`, which takes the win counters from this same record. The show
  // counter sent with the event below is read after this call.
  save->RateMePopup().ResetCountersOnShowPopup();
  versionToShow = RateUsVersionFor(PluginParameter(UnsafeParameter, "FALSE"));
  if (Tracking::EventTracker* events = Events())
    events->RateUsPopupShow(save->RateMePopup().GetShowCounter(), versionToShow);
  // `RateUsVersionFor` returns one of these two words, so exactly one layout is switched on and
  // the other is switched off.
  SetActive(unsafeVersion, versionToShow == "unsafe");
  SetActive(safeVersion, versionToShow == "safe");
  Tarvello::UI::UIElement::Show();
  return true;
}

void UIRateMePopUp::RateMeButton() {
  if (Tracking::EventTracker* events = Events()) events->RateUsClicked("rate_us", versionToShow);
  // The click itself counts as rated, not the end of the review flow, so `ShowIfPossible` refuses
  // from here on even if the player leaves without a rating.
  if (Save::SaveData* save = CurrentSave()) save->RateMePopup().SetRateMeDone();
  if (Tarvello::Plugins::IPluginsService* plugins = Tarvello::Core::Plugins())
    if (auto* social = plugins->Social())
      if (auto* rating = social->Rating()) rating->OpenRatePage({});
  if (rateMeService) rateMeService->LaunchReviewFlow();
  Tarvello::UI::UIElement::Hide();
}

void UIRateMePopUp::LaterButton() {
  if (Tracking::EventTracker* events = Events()) events->RateUsClicked("later", versionToShow);
  Tarvello::UI::UIElement::Hide();
}

void UIRateMePopUp::CloseButton() {
  if (Tracking::EventTracker* events = Events()) events->RateUsClicked("close", versionToShow);
  Tarvello::UI::UIElement::Hide();
}

void UIRateMePopUp::UseReviewService(Tarvello::RateMe::IRateMeService* service) {
  // Restarted before the pointer is replaced, so the previous service loses its connection also
  // when the new one is null.
  reviewEvents.Restart();
  rateMeService = service;
  if (rateMeService)
    rateMeService->ReviewFlowFinished.Connect(this, &UIRateMePopUp::OnReviewFlowFinished,
                                              reviewEvents);
}

void UIRateMePopUp::OnReviewFlowFinished() { Tarvello::UI::UIElement::Hide(); }

}  // namespace Simmerak::UI
