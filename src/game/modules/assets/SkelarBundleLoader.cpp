/*
 * Gets figure data by reading bytes from a loaded bundle or, failing that, from the game's
 * resources, and handing them to one shared parser. Sprites take a separate path: a lookup bound
 * once for the process is consulted whenever a resolver is asked for a name.
 */
#include "game/modules/assets/SkelarBundleLoader.h"

#include "engine/animation/FigureData.h"
#include "engine/animation/FigureFile.h"
#include "engine/bundles/Resources.h"
#include "engine/render/Sprite.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"
#include "game/config/AssetsConfig.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"

namespace Simmerak::Data::AssetBundles {

using Tarvello::Log;

namespace {

// A function-local static is built on first use, so binding works whatever the order in which
// other statics are initialized.
SkelarBundleLoader::SpriteLookup& BoundLookup() {
  static SkelarBundleLoader::SpriteLookup lookup;
  return lookup;
}

}  // namespace

std::shared_ptr<const Engine::FigureData> SkelarBundleLoader::Load(
    const std::string& bundleId, const SkelarBundleAssetData& data) {
  Modules::IDataModule* module = Modules::Modules::Data();
  IAssets* assets = module ? module->Assets() : nullptr;
  std::optional<std::vector<std::uint8_t>> bytes;
  // A bundle that is not loaded is not requested here; the code goes on to the resources.
  if (assets && assets->IsAssetBundleLoaded(bundleId))
    bytes = assets->LoadAsset(bundleId, data.skeletonAssetPath);
  // Once the bundle yields bytes, the result is final: if they do not parse, null is returned
  // without trying the resources.
  if (bytes)
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 bundleId + "/" + data.skeletonAssetPath);
  // Figures also ship with the game's own resources; those refuse a path outside their folder.
  if (::Engine::Resources* resources = Tarvello::Engine::EngineContext::GetResources())
    if (auto text = resources->ReadText(data.skeletonAssetPath))
      return Parse(*text, data.skeletonAssetPath);
  Log::Error("Figure " + data.skeletonAssetPath + " is neither in bundle " + bundleId +
             " nor among the game's resources.");
  return nullptr;
}

std::shared_ptr<const Engine::FigureData> SkelarBundleLoader::Parse(std::string_view bytes,
                                                                    const std::string& origin) {
  Engine::FigureLoadResult result = Engine::ParseFigureData(bytes);
  if (!result.data) Log::Error("Figure " + origin + " cannot be read: " + result.error);
  return result.data;
}

void SkelarBundleLoader::BindSprites(SpriteLookup lookup) { BoundLookup() = std::move(lookup); }

Engine::SpriteResolver SkelarBundleLoader::Sprites() {
  return [](std::string_view name) {
    // Read at each call, so resolvers handed out earlier follow a later BindSprites.
    const SpriteLookup& lookup = BoundLookup();
    // Calling an empty std::function would throw, hence the test; an unbound lookup and an unknown
    // name both give a default sprite.
    const Engine::Sprite* found = lookup ? lookup(name) : nullptr;
    return found ? *found : Engine::Sprite{};
  };
}

}  // namespace Simmerak::Data::AssetBundles
