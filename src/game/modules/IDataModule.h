#pragma once

#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {
class Configuration;
}
namespace Simmerak::Data::AssetBundles {
class IAssets;
}
namespace Simmerak::Save {
class SaveData;
}

namespace Simmerak::Modules {

class ABTestModule;

/// The game's access to its configuration, save records, A/B test groups and asset bundles
/// (`Modules::Data()`). Each is null until the data module's own start has created it.
class IDataModule : public IAsyncInit {
 public:
  virtual Modules::ABTestModule* ABTestModule() const = 0;
  virtual Save::SaveData* SaveData() const = 0;
  virtual Data::Configuration* Configuration() const = 0;
  virtual Data::AssetBundles::IAssets* Assets() const = 0;
};

}  // namespace Simmerak::Modules
