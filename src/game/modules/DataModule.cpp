/*
 * Brings up the game's data in two stages: it waits for one cloud container, then builds the
 * submodules and runs them through a queue. The container's outcome is either known at once or
 * arrives by signal, and both ways lead to `InitializeSubmodules` or `OnContainerFailed`. The
 * caller's `callback` is kept in a member across both stages and is answered at the end of
 * whichever path is taken. Pointers from the getters are replaced at the next start, so they must
 * not be kept across one.
 */
#include "game/modules/DataModule.h"

#include "base/MainThread.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/modules/ABTestModule.h"
#include "game/modules/AsyncInitQueue.h"
#include "game/modules/LoginModule.h"
#include "game/modules/Modules.h"
#include "game/modules/ModulesContentState.h"
#include "game/modules/assets/Assets.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"

namespace Simmerak::Modules {

void DataModule::Describe(Base::TypeBuilder<DataModule> type) {
  type.Named("Simmerak.Modules.DataModule").Implements<IDataModule>().Implements<IAsyncInit>();
}

DataModule::DataModule() = default;

DataModule::~DataModule() {
  // The global pointer is cleared only while it still names this module's configuration; one
  // installed later by another owner stays.
  if (Data::Configuration::Current() == configuration.get())
    Data::Configuration::SetCurrent(nullptr);
}

void DataModule::Initialize(Callback given) {
  Tarvello::Log::Info("Starting initialization of Data module.");
  // Stored before the container is looked at, because the failure path can answer it before this
  // method returns.
  callback = std::move(given);
  auto* data = Tarvello::Core::Data();
  if (!data) {
    // Called directly with the module's own key, so it passes the key filter and runs the same
    // clean-up as a signalled failure.
    OnContainerFailed(DataPointContainerKey);
    return;
  }
  if (data->IsContainerInitialized(DataPointContainerKey)) {
    Tarvello::Log::Info("Data Point ready.");
    InitializeSubmodules();
    return;
  }
  // A container that is not configured, or that has already failed, never reports: waiting
  // for it would hold the start-up for ever.
  if (!data->HasContainer(DataPointContainerKey) ||
      !data->IsContainerInitializing(DataPointContainerKey)) {
    OnContainerFailed(DataPointContainerKey);
    return;
  }
  // Reached only while the container is still initializing, so its outcome is yet to come.
  data->ContainerInitializationSucceeded.Connect(this, &DataModule::OnContainerSucceeded, lifetime);
  data->ContainerInitializationFailed.Connect(this, &DataModule::OnContainerFailed, lifetime);
}

void DataModule::DisconnectContainerHandlers() {
  if (auto* data = Tarvello::Core::Data()) {
    data->ContainerInitializationSucceeded.Disconnect(this, &DataModule::OnContainerSucceeded);
    data->ContainerInitializationFailed.Disconnect(this, &DataModule::OnContainerFailed);
  }
}

void DataModule::OnContainerSucceeded(std::string containerKey) {
  // The signals carry the key of the container they report on; other containers are ignored and
  // the wait goes on.
  if (containerKey != DataPointContainerKey) return;
  Tarvello::Log::Info("Data Point ready.");
  // Both handlers go before the next stage begins, so a later report on the same container cannot
  // build the submodules again.
  DisconnectContainerHandlers();
  InitializeSubmodules();
}

void DataModule::OnContainerFailed(std::string containerKey) {
  if (containerKey != DataPointContainerKey) return;
  Tarvello::Log::Error("Data Point failed initialization.");
  auto* localization = Tarvello::Core::Localization();
  Modules::ReportInitializationErrorMessage(localization ? localization->GetString("errDataPoint")
                                                         : std::string("errDataPoint"));
  DisconnectContainerHandlers();
  // The callback leaves the member before it is called, so a new start made from inside it can
  // store its own without a clash.
  if (auto finished = std::move(callback)) finished(false);
}

void DataModule::InitializeSubmodules() {
  // The submodules of an earlier start may still be in the callback that led here.
  Base::MainThread::Post([old = std::move(initQueue)] {});
  loginModule = std::make_shared<Simmerak::Modules::LoginModule>();
  abTestModule = std::make_shared<Simmerak::Modules::ABTestModule>();
  configuration = std::make_shared<Data::Configuration>();
  saveData = std::make_shared<Save::SaveData>();
  assets = std::make_shared<Data::AssetBundles::Assets>();
  // The global configuration, the error reporter and the content state are all in place before the
  // queue executes, so a submodule can use them from its first step.
  Data::Configuration::SetCurrent(configuration.get());
  Data::Configuration::SetErrorReporter(
      [](const std::string& message) { Modules::ReportInitializationErrorMessage(message); });
  Data::ContentState::Install(std::make_shared<ModulesContentState>());
  initQueue = std::make_shared<AsyncInitQueue>();
  initQueue->Add(loginModule);
  initQueue->Add(abTestModule);
  initQueue->Add(configuration);
  initQueue->Add(saveData);
  initQueue->Add(assets);
  initQueue->Execute([this](bool result) { OnSubmodulesFinished(result); });
}

void DataModule::OnSubmodulesFinished(bool result) {
  // Default content is unlocked before the callback is answered, so whoever waits for this module
  // finds it there. After a failure the save records may not have started and are left alone.
  if (result) saveData->UnlockedContent().UnlockDefaultContent();
  Tarvello::Log::Info(std::string("Data module finished initialization with ") +
                      (result ? "success" : "failure") + ".");
  // Set ahead of the callback, so that a listener already sees `IsInitialized` agree with the
  // result.
  initialized = result;
  if (auto finished = std::move(callback)) finished(result);
}

void DataModule::Deinitialize() {
  // There is no queue when the container never became ready. The submodule objects themselves
  // stay, and the getters go on returning them until the next start replaces them.
  if (initQueue) initQueue->Deinitialize();
  initialized = false;
}

}  // namespace Simmerak::Modules
