/*
 * Looks up pictures in loaded asset bundles and puts them on images, waiting for the bundle where
 * needed. ShowBundleSprite ends the image's former wait, blanks the image, and then either asks
 * FindBundleSprite at once or listens for the module's loaded event and asks then. Both names are
 * checked before a lookup or a load, and the wait lives in the PictureWait that the caller keeps.
 */
#include "game/ui/city/CitySprites.h"
#include "game/flow/FlowSupport.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"
#include "game/config/AssetsConfig.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"
#include "game/modules/assets/SceneLocaleUtils.h"

namespace Simmerak::UI {

namespace {

using Flow::Assets;

bool IsSafeName(const std::string& bundleName, const std::string& assetName) {
  if (Data::IsSafeContentName(bundleName) && Data::IsSafeContentName(assetName)) return true;
  Tarvello::Log::Error("Refused the picture \"" + assetName + "\" of bundle \"" + bundleName +
                       "\": not a name inside the asset folders.");
  return false;
}

/// The picture, or none; an image without one draws nothing rather than a blank box.
void SetPicture(::Engine::Image& image, const ::Engine::Sprite* sprite) {
  // The old sprite is dropped as well as hidden, so it does not come back if the image is enabled
  // later.
  image.sprite = sprite ? *sprite : ::Engine::Sprite{};
  image.SetEnabled(sprite != nullptr);
}

}  // namespace

const ::Engine::Sprite* FindBundleSprite(const std::string& bundleName,
                                         const std::string& assetName) {
  if (!IsSafeName(bundleName, assetName)) return nullptr;
  Data::AssetBundles::IAssets* assets = Assets();
  if (!assets || !assets->IsAssetBundleLoaded(bundleName)) {
    Tarvello::Log::Warning("The picture " + assetName + " waits for bundle " + bundleName +
                           ", which is not loaded.");
    return nullptr;
  }
  ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  const auto& find = scenes ? scenes->Assets().findSprite : nullptr;
  // The lookup goes by asset name alone; the bundle name only served the checks above.
  const ::Engine::Sprite* sprite = find ? find(assetName) : nullptr;
  if (!sprite) Tarvello::Log::Warning("No picture " + assetName + " in bundle " + bundleName + ".");
  return sprite;
}

void ShowBundleSprite(const Base::Handle<::Engine::Image>& image, const std::string& bundleName,
                      const std::string& assetName, PictureWait& pending) {
  // Comes before the early returns, so a null image or empty names also end an older wait.
  pending.Restart();
  if (!image) return;
  SetPicture(*image, nullptr);
  // Empty names mean no picture and return before IsSafeName can log them as an error.
  if (bundleName.empty() || assetName.empty() || !IsSafeName(bundleName, assetName)) return;
  Data::AssetBundles::IAssets* assets = Assets();
  // Without the asset module this falls through to FindBundleSprite, which logs and returns null,
  // so the image stays blank.
  if (assets && !assets->IsAssetBundleLoaded(bundleName)) {
    // The module raises the loaded event with the localized name.
    assets->AssetBundleLoaded.Connect(
        [image, bundleName, assetName,
         localized = Utilities::SceneLocaleUtils::LocalizedBundleName(bundleName)](
            const std::string& name) {
          // The strings are captured as copies, since the caller's may be gone by the time the
          // event comes. The handle is tested again for the same reason.
          if (name == localized && image)
            SetPicture(*image, FindBundleSprite(bundleName, assetName));
        },
        pending.Life());
    // Asked for after connecting, so even a load that ends within the call is heard. A load
    // already running is only waited for.
    if (!assets->IsLoadingAssetBundle(bundleName)) assets->LoadAssetBundle(bundleName);
    return;
  }
  SetPicture(*image, FindBundleSprite(bundleName, assetName));
}

}  // namespace Simmerak::UI
