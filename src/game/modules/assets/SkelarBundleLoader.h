#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/SpriteResolver.h"

namespace Engine {
class FigureData;
struct Sprite;
}  // namespace Engine

namespace Simmerak::Data {
struct SkelarBundleAssetData;
}

namespace Simmerak::Data::AssetBundles {

/// Loads a customer figure's skeleton (rig, clips and skins) from a loaded asset bundle through
/// the game's bundle module. Names come from configuration that can be patched remotely; the
/// bundle module keeps them inside the bundle. The parts' sprites are found by name in the
/// game's atlases, which the program binds once.
class SkelarBundleLoader {
 public:
  using SpriteLookup = std::function<const Engine::Sprite*(std::string_view id)>;

  /// The skeleton of `data` from bundle `bundleId`; null (with the reason logged) when the bundle
  /// is not loaded, holds no such file, or the file is not a figure.
  static std::shared_ptr<const Engine::FigureData> Load(const std::string& bundleId,
                                                        const SkelarBundleAssetData& data);
  /// Parses figure bytes as a bundle holds them; null with the reason logged.
  static std::shared_ptr<const Engine::FigureData> Parse(std::string_view bytes,
                                                         const std::string& origin);

  static void BindSprites(SpriteLookup lookup);
  /// Resolves figure parts through the bound lookup; parts draw nothing until one is bound.
  static Engine::SpriteResolver Sprites();
};

}  // namespace Simmerak::Data::AssetBundles
