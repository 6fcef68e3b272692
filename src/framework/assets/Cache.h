#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace Tarvello::Assets {

/// The version file written beside every cached data file.
struct AssetMetadata {
  std::uint32_t fileVersion = 0;
  std::string mimeType;
  std::string fileExtension;
};

/// Paths of the asset cache. Every cache path is relative to the persistent data folder and
/// lies under "AssetBundles" (configured resources) or "Temp" (temporary resources).
class AssetsUtility {
 public:
  static constexpr const char* ResourcesRelativePath = "AssetBundles";
  static constexpr const char* TemporaryFilesRelativePath = "Temp";

  static std::string GetFilePathInCache(const std::string& relativePath);
  static std::string GetVariantCachePath(const std::string& resourceIdentifier,
                                         const std::string& variantIdentifier);
  /// Throws `std::invalid_argument` "Server url cannot be empty." for an empty base.
  static std::string CombineUri(const std::string& baseUri, const std::string& relativeUri);
  /// "Temp/<name>_<hash>" for a URL, with the stored extension appended when its meta file
  /// reads; `metadata` receives that file.
  static std::string GetTemporaryCachePathForUrl(const std::string& url,
                                                 std::optional<AssetMetadata>& metadata);
  /// A 32-bit hash of the text that is the same in every run.
  static std::int32_t StableHash(const std::string& text);
};

/// The asset cache on disk: data files with their meta files, the up-to-date test, moves and
/// deletions. Every path that comes from configuration, a server or a meta file is checked to
/// stay inside one of the two cache folders before anything is read, written, moved or deleted;
/// a path that would leave them is refused with an error and changes nothing.
class Cache {
 public:
  static constexpr const char* MetaExtension = ".meta";
  /// The extensions a data file may have been stored with.
  static bool IsKnownFileExtension(const std::string& extension);

  /// The persistent data folder the cache lives in.
  static void SetCacheTargetDirectory(std::filesystem::path folder);
  static const std::filesystem::path& CacheTargetDirectory();
  /// The absolute path of a cache path, or nothing (after an error) when it would leave the
  /// cache folders.
  static std::optional<std::filesystem::path> Absolute(const std::string& relativePath);

  /// Both the meta file and the data file it describes exist.
  static bool ContainsFile(const std::string& relativePath);
  static bool IsCachedVersionUpToDate(const std::string& relativePath,
                                      std::uint32_t requiredVersion);
  /// The data file's path: the cache path with the stored extension, when a meta file reads.
  static std::optional<std::string> DataFilePath(const std::string& relativePath);
  /// Throws `std::logic_error` when there is no data file at the path.
  static void CreateFileMeta(const std::string& relativePath, std::uint32_t version,
                             const std::string& mimeType, const std::string& fileExtension);
  /// Nothing when the file is missing, unreadable or malformed.
  static std::optional<AssetMetadata> LoadFileMeta(const std::string& fileMetaPath);
  static void DeleteFile(const std::string& relativePath, bool deleteEmptyParentDirectories);
  static void DeleteExistedFile(const std::string& relativePath);
  static void RemoveEmptyParentDirectories(const std::string& relativePath);
  static void MoveFile(const std::string& oldRelativePath, const std::string& newRelativePath);
  static std::optional<std::string> GetCachedFilePathForUrl(const std::string& remoteUrl,
                                                            std::uint32_t version,
                                                            bool& isUpToDate);
  static Base::DateTime GetLastAccessTimeToFile(const std::string& relativePath);
  /// Cached files under a folder, found through their meta files: each the meta file's path
  /// without its ".meta" suffix, which is the cache path the file is known by (its data file
  /// may carry the stored extension besides).
  static std::optional<std::vector<std::string>> GetFilesInDirectory(
      const std::string& relativePathToSearch);
};

}  // namespace Tarvello::Assets
