#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/TimeSpan.h"

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Tarvello {
class PropertyTree;
}

namespace Tarvello::Assets {

class AssetRequest;

namespace Config {

/// The base address of an asset server.
struct AssetsServerConfig {
  std::string url;
  static void Describe(Base::TypeBuilder<AssetsServerConfig> type);
};

/// One downloadable file of a resource, with the version the local copy must have and,
/// optionally, a copy shipped with the game.
class AssetsResourceVariant {
 public:
  std::string identifier;
  std::string resourceName;
  std::uint32_t requiredVersion = 1;
  std::string serverRelativePath;
  std::shared_ptr<AssetsServerConfig> customServerConfig = std::make_shared<AssetsServerConfig>();
  std::string streamingAssetsPath;
  std::uint32_t versionInStreamingAssets = 1;
  /// The request downloading this variant now, if any (run time only).
  std::shared_ptr<AssetRequest> DownloadRequest;

  bool IsDownloading() const { return DownloadRequest != nullptr; }
  static void Describe(Base::TypeBuilder<AssetsResourceVariant> type);
};

using VariantPtr = std::shared_ptr<AssetsResourceVariant>;

/// A resource declared in "CoreAssets": a default variant and, optionally, named variants.
class AssetsResource {
 public:
  std::string identifier;
  VariantPtr defaultVariant = std::make_shared<AssetsResourceVariant>();
  std::vector<VariantPtr> variants;

  const std::string& Identifier() const { return identifier; }
  bool HasVariants() const { return !variants.empty(); }
  std::vector<VariantPtr> GetVariants() const;
  /// The default variant without named ones; else the first named one that is in
  /// `defaultVariants`. Throws `std::invalid_argument` when none is.
  VariantPtr GetVariant(const std::vector<std::string>& defaultVariants) const;
  /// The named variant of that identifier; throws `std::invalid_argument` when there is none.
  VariantPtr GetVariant(const std::string& variantIdentifier) const;

  static void Describe(Base::TypeBuilder<AssetsResource> type);
};

using ResourcePtr = std::shared_ptr<AssetsResource>;

/// The "CoreAssets" configuration section: the asset server, the download time-out, how long
/// temporary files may go unread, and the declared resources.
class AssetsConfigNode {
 public:
  static constexpr const char* ConfigKey = "CoreAssets";
  static constexpr const char* DefaultNodeFileName = "Assets Config Node";
  virtual ~AssetsConfigNode() = default;

  std::string Key() const { return ConfigKey; }

  std::int32_t timeout = 60000;
  std::int32_t temporaryResourcesRetention = 7;
  std::shared_ptr<AssetsServerConfig> serverConfig;
  std::vector<ResourcePtr> resources;

  /// Whole days of `temporaryResourcesRetention`, worked out on first read and kept.
  Base::TimeSpan TemporaryResourcesRetentionTimeSpan();
  /// The first resource of that identifier; throws `std::invalid_argument` when none.
  ResourcePtr FindResource(const std::string& resourceName) const;

  /// The node as the "CoreAssets" subtree describes it; fields it lacks keep their defaults,
  /// and a missing subtree gives the defaults. Values that cannot be read are reported.
  static std::shared_ptr<AssetsConfigNode> FromPropertyTree(const PropertyTree* tree);
  static void Describe(Base::TypeBuilder<AssetsConfigNode> type);

 private:
  Base::TimeSpan temporaryResourcesRetentionTimeSpan = Base::TimeSpan::MinValue();
};

/// Former name of the node, still read by the game's bundle download step.
class [[deprecated(
    "This type for Assets Config Node is obsolete. Use AssetsConfigNode instead.")]] AssetsConfig
    : public AssetsConfigNode{};

}  // namespace Config
}  // namespace Tarvello::Assets
