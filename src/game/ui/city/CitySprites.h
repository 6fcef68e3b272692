#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"

namespace Engine {
class Image;
struct Sprite;
}  // namespace Engine

namespace Simmerak::UI {

/// A picture that a configuration names by bundle and asset: found only while that bundle is
/// loaded and only under a name that stays inside the asset folders; null otherwise, after a
/// log line. The names come from a document that remote patches can change.
const ::Engine::Sprite* FindBundleSprite(const std::string& bundleName,
                                         const std::string& assetName);

/// An image's wait for the bundle of its picture. A copy (the image's component cloned from a
/// template) waits for nothing.
class PictureWait {
 public:
  PictureWait() = default;
  PictureWait(const PictureWait&) {}
  PictureWait& operator=(const PictureWait&) { return *this; }
  /// Ends the wait: a load that ends later shows nothing.
  void Restart() { life.Restart(); }
  Base::Lifetime& Life() { return life; }

 private:
  Base::Lifetime life;
};

/// Shows in `image` the picture that a configuration names by bundle and asset. With its bundle
/// loaded the picture shows at once. Otherwise the image draws nothing while the asset module
/// loads the bundle, and shows the picture once the bundle has loaded, unless `pending` is
/// restarted first (the image was given another picture) or the load fails. Without names the
/// image draws nothing.
void ShowBundleSprite(const Base::Handle<::Engine::Image>& image, const std::string& bundleName,
                      const std::string& assetName, PictureWait& pending);

}  // namespace Simmerak::UI
