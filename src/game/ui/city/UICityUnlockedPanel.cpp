/*
 * Decides what greets the player on entering the city, with the panel for a newly unlocked city as
 * first choice. It listens to state changes even while hidden, and EntersCity separates a real
 * entry from a return out of a sub-state. An entry starts a routine that waits for the building
 * upgrades to finish, then calls TryShowCityUnlockPanel, which tries its popups in a fixed order
 * and stops at the first that shows. The rewards animation panel is activated after that,
 * whichever popup was chosen.
 */
#include "game/ui/city/UICityUnlockedPanel.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"
#include "framework/states/State.h"
#include "framework/states/SubState.h"
#include "framework/ui/service/IUIService.h"
#include "game/city/BuildingPresentation.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/TutorialsConfig.h"
#include "game/flow/CityState.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/events/UIWelcomeBackPanel.h"
#include "game/ui/settings/UIGeneralPopups.h"
#include "game/ui/shop/SpecialOffers.h"

namespace Simmerak::UI {

namespace {

// Null when the data module or the save is absent, so callers must check it.
Save::UISave* UIRecord() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data && data->SaveData() ? &data->SaveData()->UI() : nullptr;
}

bool IsTutorialRunning() {
  Tutorial::ITutorialModule* tutorials = Modules::Modules::Tutorial();
  // A missing tutorial module counts as no tutorial running.
  return tutorials && tutorials->GetCurrentTutorialType() != Data::TutorialType::None;
}

}  // namespace

void UICityUnlockedPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  // Restarted before connecting, so that initializing again does not leave a second set of
  // handlers.
  subscriptions.Restart();
  if (auto* states = Tarvello::Core::States())
    states->ActiveStateChanged.Connect(this, &UICityUnlockedPanel::OnActiveStateChanged,
                                       subscriptions);
  if (okButton)
    okButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, subscriptions);
}

void UICityUnlockedPanel::Deinitialize() {
  // The handlers are dropped before the base class tears down, so a state change can no longer
  // reach this panel.
  subscriptions.Restart();
  UIBaseStandardPanel::Deinitialize();
}

// Has to see each state change in order, since it remembers the covered city in coveredCity. Going
// from the city to sub-state A, then B, then back to the same city gives false throughout, because
// the city never ended. Going from the city to a game and back gives true on the return.
bool UICityUnlockedPanel::EntersCity(const Tarvello::States::IState* previous,
                                     const Tarvello::States::IState* next) {
  auto isSubState = [](const Tarvello::States::IState* state) {
    return dynamic_cast<const Tarvello::States::ISubState*>(state) != nullptr;
  };
  auto isCity = [](const Tarvello::States::IState* state) {
    return dynamic_cast<const Flow::CityState*>(state) != nullptr;
  };
  if (isSubState(next)) {
    // The city stays entered beneath what is pushed over it, through sub-states over sub-states.
    if (!isSubState(previous)) coveredCity = isCity(previous) ? previous : nullptr;
    return false;
  }
  // Any move to a full state ends the covering, so the memory is cleared even when the next state
  // is not a city. The old pointer serves only for the comparison below.
  const Tarvello::States::IState* covered = std::exchange(coveredCity, nullptr);
  return isCity(next) && !(isSubState(previous) && covered == next);
}

void UICityUnlockedPanel::OnActiveStateChanged(Tarvello::States::IState* previous,
                                               Tarvello::States::IState* next) {
  if (!EntersCity(previous, next)) return;
  // The routine is bound to a lifetime token and also receives a handle to the panel, as it runs
  // on over later frames.
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    host->StartRoutine(WaitForUpgradesThenShow(Base::Handle<UICityUnlockedPanel>(this)), {},
                       lifetime.GetToken());
}

// Each pass reads the queue first and then yields, so at least one frame goes by even when no
// upgrade is running.
Base::Routine UICityUnlockedPanel::WaitForUpgradesThenShow(
    Base::Handle<UICityUnlockedPanel> panel) {
  bool running = true;
  while (running) {
    running = City::BuildingPresentation::IsBuildingUpgradeQueueRunning();
    co_await Base::NextFrame{};
  }
  // The panel may have gone during the wait. It is checked again after the popup call, since that
  // call can run other code.
  if (!panel) co_return;
  panel->TryShowCityUnlockPanel();
  if (panel) panel->PlayRestaurantRewardsAnimation();
}

// Follows configuration order and, unlike TryShowCityUnlockPanel, does not pass over
// NeverGreetedCity.
std::string UICityUnlockedPanel::GetUnlockedCityToShow() const {
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration) return {};
  for (const std::string& id : configuration->Cities()->AllCitiesIds())
    if (id != StartingCity && IsCityUnlocked(id) && !HasCityPopupBeenShown(id)) return id;
  return {};
}

bool UICityUnlockedPanel::IsCityUnlocked(const std::string& cityId) const {
  Data::Configuration* configuration = Data::Configuration::Current();
  auto city = configuration ? configuration->Cities()->GetCityData(cityId) : nullptr;
  return city && city->IsUnlocked();
}

// Without a save record the answer is false, so the city counts as not yet greeted.
bool UICityUnlockedPanel::HasCityPopupBeenShown(const std::string& cityId) const {
  Save::UISave* record = UIRecord();
  return record && record->HasCityUnlockedPopupBeenShown(cityId);
}

// An unknown city leaves the old name in place, while the images are switched regardless: those
// with a matching id on, the others off.
void UICityUnlockedPanel::Setup(const std::string& cityId) {
  Data::Configuration* configuration = Data::Configuration::Current();
  auto city = configuration ? configuration->Cities()->GetCityData(cityId) : nullptr;
  if (cityNameLabel && city) cityNameLabel->SetText(city->Name());
  for (const CityImage& image : cityImageCollection)
    if (image.cityImageObject) image.cityImageObject->SetActive(image.cityId == cityId);
}

// Greets at most one city per entry. If two were unlocked together, the first in configuration
// order shows now and is recorded, and the second gets its turn on the next entry.
void UICityUnlockedPanel::TryShowCityUnlockPanel() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (gameplay && (gameplay->ForceOpenFoodFestivalBlockCity() ||
                   gameplay->LastGameExited() == Flow::LastGameExitType::FoodFestival)) {
    // The request counts once, so it is cleared here, including when the last exit alone led to
    // this branch.
    gameplay->SetForceOpenFoodFestivalBlockCity(false);
    return;
  }
  // "mb" stays first in the search while it is never recorded: pass over it, so that a later
  // city can still be greeted.
  Data::Configuration* configuration = Data::Configuration::Current();
  std::string id;
  if (configuration)
    for (const std::string& candidate : configuration->Cities()->AllCitiesIds())
      if (candidate != StartingCity && candidate != NeverGreetedCity && IsCityUnlocked(candidate) &&
          !HasCityPopupBeenShown(candidate)) {
        id = candidate;
        break;
      }
  if (!id.empty()) {
    // Recorded before the window opens, so the next search already passes this city over.
    if (Save::UISave* record = UIRecord()) record->CityUnlockPopupShown(id);
    Setup(id);
    Tarvello::UI::UIElement::Show();
    return;
  }
  // With a tutorial running none of the popups that follow shows.
  if (IsTutorialRunning()) return;
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  // ShowIfPossible decides for itself; on false, the next candidate gets its chance.
  if (auto* welcomeBack = ui ? ui->GetWindow<UIWelcomeBackPanel>() : nullptr;
      welcomeBack && welcomeBack->ShowIfPossible())
    return;
  if (TryShowRateMePopUp()) return;
  Tutorial::ITutorialModule* tutorials = Modules::Modules::Tutorial();
  // Holds the offers back until the first tutorial is finished; with no tutorial module they go
  // ahead.
  if (tutorials && !tutorials->IsFirstTutorialFinished()) return;
  // At start-up a reward of the day that waits greets the player; else the live offer.
  auto* state = Tarvello::Core::States()
                    ? dynamic_cast<Flow::CityState*>(Tarvello::Core::States()->CurrentState())
                    : nullptr;
  // A current state that is not a city is treated like a return, not a start-up.
  ShowCityEntryOffer(state && state->fromInitState);
}

// Returns true only if the popup really showed, because the caller takes true as the end of its
// search.
bool UICityUnlockedPanel::TryShowRateMePopUp() {
  // Asked only on coming back to the city, not when the game has just started in it.
  Tarvello::States::IStateService* states = Tarvello::Core::States();
  auto* city = states ? dynamic_cast<Flow::CityState*>(states->CurrentState()) : nullptr;
  if (!city || city->fromInitState) return false;
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* popup = ui ? ui->GetWindow<UIRateMePopUp>() : nullptr;
  return popup && popup->ShowIfPossible();
}

void UICityUnlockedPanel::PlayRestaurantRewardsAnimation() {
  IUIModule* ui = Modules::Modules::UI();
  if (ui && ui->AnimationsManager()) ui->AnimationsManager()->SetAnimationPanelActive(true);
}

}  // namespace Simmerak::UI
