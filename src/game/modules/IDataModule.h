#pragma once

#include "game/modules/IAsyncInit.h"

namespace Simmerak {
class ABTestModule;
namespace Config {
class Configuration;
}
namespace Save {
class SaveData;
}
namespace Data::AssetBundles {
class IAssets;
}

/// The game's access to its configuration, save records, A/B test groups and asset bundles
/// (`Modules::Data()`). Each is null until the data module's own start has created it.
class IDataModule : public IAsyncInit {
 public:
  virtual Simmerak::ABTestModule* ABTestModule() const = 0;
  virtual Save::SaveData* SaveData() const = 0;
  virtual Config::Configuration* Configuration() const = 0;
  virtual Data::AssetBundles::IAssets* Assets() const = 0;
};

}  // namespace Simmerak
