#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleLoad.h"
#include "engine/platform/Status.h"

namespace Engine {

/// Where a resource was found: a file under the resource folder, or an entry of a loaded bundle.
struct ResourceLocation {
  const Bundle* bundle = nullptr;  // null for the resource folder
  std::string name;                // the path with its extension, as found
};

/// The game's resources, found by path without extension ("ui/frame" finds "ui/frame.png") in the
/// resource folder first and then in the loaded bundles, in the order they were loaded. Within
/// one place the first name in byte order wins when several extensions match. A path that would
/// leave the resource folder finds nothing. Bundles are kept by name: loading a second bundle of a
/// name already loaded is refused. Main thread only.
class Resources {
 public:
  explicit Resources(std::filesystem::path folder = {});
  ~Resources();

  Status AddBundle(std::unique_ptr<Bundle> bundle);
  /// Reads and opens the bundle file on a worker; poll the load on the main thread.
  std::shared_ptr<BundleLoad> LoadBundleAsync(const std::filesystem::path& path);
  /// Blocks, by real time up to `timeoutMilliseconds`, until no load started here is still
  /// reading its file on a worker; true when none is. For hosts that run the game on a virtual
  /// clock, so that a load takes the same game time however busy the machine is.
  bool WaitForLoads(std::int64_t timeoutMilliseconds);
  /// Drops the bundle of that name; false when none is loaded.
  bool UnloadBundle(std::string_view name);
  const Bundle* FindBundle(std::string_view name) const;
  std::vector<std::string> BundleNames() const;

  /// The first match of `path` with one of `extensions` (written with their dot; empty for any),
  /// or of `path` itself.
  std::optional<ResourceLocation> Locate(std::string_view path,
                                         const std::vector<std::string>& extensions = {}) const;
  Result<Bytes> ReadBytes(std::string_view path) const;
  /// A text resource: text extensions are preferred over any other match.
  Result<std::string> ReadText(std::string_view path) const;
  Result<Bytes> Read(const ResourceLocation& location) const;

  static const std::vector<std::string>& TextExtensions();

 private:
  std::optional<std::string> LocateInFolder(std::string_view path,
                                            const std::vector<std::string>& extensions) const;

  std::filesystem::path folder;
  std::vector<std::unique_ptr<Bundle>> bundles;
  std::vector<std::weak_ptr<BundleLoad>> loads;
};

}  // namespace Engine
