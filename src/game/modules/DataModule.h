#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "game/modules/IDataModule.h"

namespace Simmerak::Modules {

class AsyncInitQueue;
class LoginModule;

/// The game's data module. It waits until the framework's cloud container "DataPoint" is ready,
/// then starts, in order: the login (which settles whose data is in use), the A/B test groups
/// (which may patch the configuration), the configuration readers, the save records and the
/// asset bundles. Every start builds all five anew. After a successful start it unlocks the
/// content every player owns from the beginning.
class DataModule : public IDataModule {
 public:
  static constexpr const char* DataPointContainerKey = "DataPoint";

  DataModule();
  ~DataModule() override;

  bool IsInitialized() const override { return initialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  Modules::ABTestModule* ABTestModule() const override { return abTestModule.get(); }
  Save::SaveData* SaveData() const override { return saveData.get(); }
  Data::Configuration* Configuration() const override { return configuration.get(); }
  Data::AssetBundles::IAssets* Assets() const override { return assets.get(); }
  Modules::LoginModule* LoginModule() const { return loginModule.get(); }

 private:
  void OnContainerSucceeded(std::string containerKey);
  void OnContainerFailed(std::string containerKey);
  void DisconnectContainerHandlers();
  void InitializeSubmodules();
  void OnSubmodulesFinished(bool result);

  std::shared_ptr<AsyncInitQueue> initQueue;
  std::shared_ptr<Modules::LoginModule> loginModule;
  std::shared_ptr<Modules::ABTestModule> abTestModule;
  std::shared_ptr<Data::Configuration> configuration;
  std::shared_ptr<Save::SaveData> saveData;
  std::shared_ptr<Data::AssetBundles::IAssets> assets;
  Callback callback;
  bool initialized = false;
  Base::Lifetime lifetime;  // last, so handlers end first
};

}  // namespace Simmerak::Modules
