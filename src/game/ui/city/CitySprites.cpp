#include "game/ui/city/CitySprites.h"

#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"
#include "game/config/AssetsConfig.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"

namespace Simmerak::UI {

const ::Engine::Sprite* FindBundleSprite(const std::string& bundleName,
                                         const std::string& assetName) {
  if (!Data::IsSafeContentName(bundleName) || !Data::IsSafeContentName(assetName)) {
    Tarvello::Log::Error("Refused the picture \"" + assetName + "\" of bundle \"" + bundleName +
                         "\": not a name inside the asset folders.");
    return nullptr;
  }
  Modules::IDataModule* data = Modules::Modules::Data();
  Data::AssetBundles::IAssets* assets = data ? data->Assets() : nullptr;
  if (!assets || !assets->IsAssetBundleLoaded(bundleName)) {
    Tarvello::Log::Warning("The picture " + assetName + " waits for bundle " + bundleName +
                           ", which is not loaded.");
    return nullptr;
  }
  ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  const auto& find = scenes ? scenes->Assets().findSprite : nullptr;
  const ::Engine::Sprite* sprite = find ? find(assetName) : nullptr;
  if (!sprite) Tarvello::Log::Warning("No picture " + assetName + " in bundle " + bundleName + ".");
  return sprite;
}

}  // namespace Simmerak::UI
