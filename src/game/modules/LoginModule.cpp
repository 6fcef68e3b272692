/*
 * Runs the sign-in as a frame-by-frame routine that waits on one flag, and settles data conflicts
 * beside it. Initialize subscribes to conflicts and then starts the routine, which makes at most
 * one sign-in attempt; the success and failure handlers raise the flag that lets it finish and
 * call back. A stored boolean property decides whether an attempt is made, and each outcome writes
 * it back. Conflicts arrive through the data service's signal, independently of the routine's
 * progress.
 */
#include "game/modules/LoginModule.h"

#include "framework/data/IDataService.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/controllers/DataConflict.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/integrations/gameservices/IGameServicesService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/predefined/MessageDialogContent.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/Cities.h"
#include "game/config/Restaurants.h"
#include "game/config/TutorialsConfig.h"
#include "game/modules/Modules.h"
#include "game/save/MetaRecords.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressRecords.h"
#include "game/save/ProgressSections.h"

namespace Simmerak::Modules {

namespace {

constexpr const char* OverrideEmptySave = "OVERRIDE_EMPTY_SAVE";

// Gives null both for a null container and for a key that is not there, so callers need only one
// check.
template <typename R>
std::shared_ptr<R> Read(const Tarvello::Data::DataContainerPtr& container, const std::string& key) {
  return container ? container->GetPropertyValue<std::shared_ptr<R>>(key, nullptr) : nullptr;
}

// Falls back to "FALSE" when the plugins service, its configuration or the key is absent, so an
// override has to be switched on explicitly.
std::string Parameter(const std::string& key) {
  auto* plugins = Tarvello::Core::Plugins();
  auto* config = plugins ? plugins->Config() : nullptr;
  return config ? config->GetParameter(key, "FALSE") : std::string("FALSE");
}

/// The alternative data's progress as the dialog names it: its last city, that city's name, and
/// the levels it has played there.
struct Progress {
  // Stays empty when the configuration has no city with the saved id.
  std::string cityName;
  int levels = 0;
};

// Counts the level groups saved for every configured restaurant of the last played city. With two
// restaurants there holding 3 and 5 saved groups, levels is 8; a restaurant without a saved entry
// adds nothing, and neither do restaurants of other cities.
Progress Describe(const Tarvello::Data::DataContainerPtr& alternative) {
  Progress progress;
  auto cities = Read<Save::CitiesContainer>(alternative, Save::CitiesSave::CitiesDataKey);
  // Data without a cities record is described as if the player were in the default city.
  const std::string cityId =
      cities ? cities->lastPlayedCityId : Save::CitiesContainer::DefaultCityId;
  auto* config = Tarvello::Core::GetConfig();
  if (config) {
    if (auto node = config->GetConfigNode<Data::ConfigNodes::CitiesConfigNode>(
            Data::ConfigNodes::CitiesConfigNode::ConfigKey))
      for (const auto& city : node->citiesData)
        if (city.id == cityId) {
          auto* localization = Tarvello::Core::Localization();
          // Without localization the configured name itself is shown.
          progress.cityName = localization ? localization->GetString(city.name) : city.name;
          break;
        }
  }
  auto restaurants =
      Read<Save::RestaurantsContainer>(alternative, Save::RestaurantsSave::RestaurantsDataKey);
  if (!restaurants) return progress;
  for (const auto& node : Data::ConfigNodes::RestaurantsConfigNode::FindAllConfigs()) {
    if (!node || node->cityId != cityId) continue;
    for (const auto& restaurant : node->restaurantsData)
      if (const auto* saved = restaurants->restaurantsData.TryGet(restaurant.id); saved && *saved)
        progress.levels += static_cast<int>((*saved)->levelGroupsData.Size());
  }
  return progress;
}

}  // namespace

LoginModule::LoginModule() = default;

// The routine works on this object's members, so one that is still pending must be stopped before
// they go.
LoginModule::~LoginModule() {
  if (auto* host = Tarvello::Core::EngineBehaviourHost(); host && routine)
    host->StopRoutine(routine);
}

void LoginModule::Initialize(Callback callback) {
  // Connected before the routine starts, so a conflict raised during the sign-in already finds its
  // handler.
  if (auto* data = Tarvello::Core::Data())
    data->DataConflictRaised.Connect(this, &LoginModule::OnDataConflict, lifetime);
  // Without a host nothing can drive the routine, so the step ends at once, without a sign-in and
  // with success.
  auto* host = Tarvello::Core::EngineBehaviourHost();
  if (!host) {
    initialized = true;
    if (callback) callback(true);
    return;
  }
  Base::Routine login = LoginRoutine(std::move(callback));
  // The handle has to be taken here, because the routine itself is moved into the host on the next
  // line.
  routine = login.Handle();
  host->StartRoutine(std::move(login));
}

void LoginModule::Deinitialize() {
  lifetime.Restart();
  initialized = false;
}

// The callback is taken by value so that it lives in the routine's frame across the frames it
// waits.
Base::Routine LoginModule::LoginRoutine(Callback callback) {
  wasGameServicesLogin = false;
  if (auto* data = Tarvello::Core::Data())
    loginToGameCenter =
        data->GetProperty<bool>(LoginToGameCenterKey, true, data->DefaultLocalContainerKey());
  Tarvello::Log::Info("Login Module");
  co_await Base::NextFrame{};
  while (true) {
    // Guards the attempt: later passes of the loop only look at the finish flag.
    if (!wasGameServicesLogin) {
      wasGameServicesLogin = true;
      auto* services = Tarvello::Core::GetService<Tarvello::GameServices::IGameServicesService>();
      // A player who is already signed in counts as a success, whatever the stored choice says.
      if (services && services->IsLoggedIn()) {
        OnSignInSucceeded();
      } else if (loginToGameCenter && loginToGameCenter->Value()) {
        StartSignIn(services);
      } else {
        wasGameServicesLoginFinish = true;
      }
    }
    // Checked in the same pass as the attempt, so an answer that comes during the call ends the
    // routine without waiting another frame.
    if (wasGameServicesLoginFinish) {
      if (requireReinitialize) Modules::SetForSilentReinit();
      // The handle is cleared before the callback runs: if the callback destroys this module, the
      // destructor then does not try to stop the routine that is executing it.
      routine = {};
      initialized = true;
      if (callback) callback(true);
      co_return;
    }
    co_await Base::NextFrame{};
  }
}

void LoginModule::StartSignIn(Tarvello::GameServices::IGameServicesService* services) {
  // Without the platform's game services, or when they fail to start a sign-in, the sign-in
  // counts as failed: the start-up never waits on an answer that cannot come.
  if (!services) {
    OnSignInFailed();
    return;
  }
  // Both handlers share one lifetime, so the first answer disconnects the pair. They are connected
  // before LogIn so that an immediate answer is not missed.
  services->LogInSuccessful.Connect(this, &LoginModule::OnSignInSucceeded, signIn);
  services->LogInFailed.Connect(this, &LoginModule::OnSignInFailed, signIn);
  try {
    services->LogIn();
  } catch (const std::exception& error) {
    Tarvello::Log::Error(std::string("Sign-in failed to start: ") + error.what());
    OnSignInFailed();
  }
}

void LoginModule::OnSignInSucceeded() {
  signIn.Restart();
  // A success is remembered as true, so the next start attempts a sign-in again.
  if (loginToGameCenter) {
    loginToGameCenter->SetValue(true);
    if (auto* data = Tarvello::Core::Data()) data->SaveProperty(LoginToGameCenterKey);
  }
  // Linking the cloud data to the account belongs to the data-point service, which this build
  // does not have: the data in use stays.
  wasGameServicesLoginFinish = true;
}

void LoginModule::OnSignInFailed() {
  signIn.Restart();
  // A failure is remembered as false, so the next start makes no attempt unless the player is
  // already signed in by then.
  if (loginToGameCenter) {
    loginToGameCenter->SetValue(false);
    if (auto* data = Tarvello::Core::Data()) data->SaveProperty(LoginToGameCenterKey);
  }
  wasGameServicesLoginFinish = true;
}

void LoginModule::OnDataConflict(std::shared_ptr<Tarvello::Data::DataConflict> conflict) {
  if (!conflict) return;
  auto* data = Tarvello::Core::Data();
  const std::string cloud = data ? data->DefaultCloudContainerKey() : std::string();
  // Both sides are read from the cloud container, and only through read-only views; nothing
  // changes until one side is chosen.
  const auto current = conflict->GetCurrentReadOnlyDataContainer(cloud);
  const auto alternative = conflict->GetAlternativeReadOnlyDataContainer(cloud);
  const auto tutorials =
      Read<Save::TutorialsSaveDataContainer>(current, Save::TutorialsSave::TutorialsDataKey);
  // Finishing the first tutorial marks progress worth asking about. With a tutorials record but an
  // unfinished first tutorial, the player is still asked unless the override parameter is exactly
  // "TRUE".
  const bool firstDone =
      tutorials && tutorials->IsTutorialTypeCompleted(Data::TutorialType::FirstTutorial);
  // Only data that holds nothing worth keeping is replaced without asking.
  if (!tutorials || (!firstDone && Parameter(OverrideEmptySave) == "TRUE")) {
    conflict->UseAlternativeData();
    return;
  }
  auto* ui = Tarvello::Core::UI();
  Tarvello::UI::IMessageDialog* dialog =
      ui && ui->PredefinedWindows() ? ui->PredefinedWindows()->MessageDialog() : nullptr;
  if (!dialog) {
    Tarvello::Log::Warning(
        "No message dialog to ask which progress to keep: the current one stays.");
    conflict->UseCurrentData();
    return;
  }
  // Only the alternative is described, since the question is whether to load it in place of the
  // current data.
  const Progress progress = Describe(alternative);
  Tarvello::UI::MessageDialogContent content;
  content.titleContent = Tarvello::UI::DialogText::Key("googlePlayAlert");
  content.textContent = Tarvello::UI::DialogText::Key("doYouWantToLoadAnotherProgress");
  // The order matters to the localized text: the level count is the first parameter, the city name
  // the second.
  content.textContent.parameters = {std::to_string(progress.levels), progress.cityName};
  // The order of the buttons fixes the answer's index: 0 is yes, 1 is no.
  content.buttonsContent = {Tarvello::UI::DialogText::Key("UIButtonYes"),
                            Tarvello::UI::DialogText::Key("UIButtonNo")};
  // The shared conflict is captured by value, which keeps it alive until the player answers.
  dialog->Show(content, [conflict](int pressed) {
    // Any answer but "yes" keeps the data in use, so the conflict never stays open.
    if (pressed == 0)
      conflict->UseAlternativeData();
    else
      conflict->UseCurrentData();
  });
}

}  // namespace Simmerak::Modules
