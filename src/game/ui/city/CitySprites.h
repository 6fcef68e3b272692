#pragma once

#include <string>

namespace Engine {
struct Sprite;
}

namespace Simmerak::UI {

/// A picture that a configuration names by bundle and asset: found only while that bundle is
/// loaded and only under a name that stays inside the asset folders; null otherwise, after a
/// log line. The names come from a document that remote patches can change.
const ::Engine::Sprite* FindBundleSprite(const std::string& bundleName,
                                         const std::string& assetName);

}  // namespace Simmerak::UI
