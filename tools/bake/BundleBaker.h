#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bake/ConfigBaker.h"

namespace Bake {

/// A bundle manifest that cannot be read, or a bundle whose contents cannot be found; the
/// message starts with "file:line: " or names the bundle.
class BundleSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One bundle of the manifest: the baked data it holds, each by the name the bake gives it.
struct BundleSpec {
  std::string name;
  std::uint32_t version = 1;
  std::vector<std::string> scenes;   // scene names ("city/City_sf")
  std::vector<std::string> atlases;  // atlas names ("city")
  std::vector<std::string> figures;  // figure folders ("customer")
  std::vector<std::string> sounds;   // sound files of sound/ogg without extension
  std::string at;                    // "file:line" of the entry, for messages
};

/// Reads the manifest (`content/bundles.yaml`). A missing file is no bundles; an unknown
/// member, a name that is not a plain identifier or a bundle named twice fails.
std::vector<BundleSpec> ReadBundleManifest(const std::filesystem::path& file);

/// The scenes some bundle holds: the scene bake writes them below "bundled/" instead of beside
/// the loose scenes, so the game finds them only through their bundle.
std::set<std::string> BundledScenes(const std::vector<BundleSpec>& bundles);

/// Where a bundled scene is baked to, below the bake's output folder.
std::filesystem::path BundledScenePath(const std::string& sceneName);

/// Writes each bundle as "bundles/NAME.zip" below `output`, from the baked scenes, atlases and
/// figures there and the sounds of `content`. Entries: "scenes/NAME.scene.json",
/// "atlases/FILE", "figures/NAME/...", "assets/sounds/NAME.ogg". A bundle whose inputs did not
/// change since the last bake is left as it is. Returns how many were written.
int BakeBundles(const std::vector<BundleSpec>& bundles, const std::filesystem::path& content,
                const std::filesystem::path& output);

/// The "resources" of the "CoreAssets" node: each bundle shipped with the game as an up-to-date
/// copy in the baked folder, so the assets service loads it without any download.
ConfigAddition BundleResources(const std::vector<BundleSpec>& bundles, const std::string& origin);

}  // namespace Bake
