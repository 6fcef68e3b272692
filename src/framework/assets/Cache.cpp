/*
 * Keeps data files on disk beneath one settable folder, each paired with a small meta file holding
 * its version, MIME type and stored extension. A lookup appends the meta suffix to a cache path,
 * parses that file, then adds the recorded extension to find the data. Paths are resolved through
 * Absolute, which yields nothing until the folder is set. Without a readable meta file a data file
 * counts as not cached, so the meta file is written after the data and read before it is deleted.
 */
#include "framework/assets/Cache.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "base/Number.h"
#include "engine/platform/SafePath.h"
#include "engine/platform/TextFile.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonProperty.h"

namespace Tarvello::Assets {

namespace fs = std::filesystem;

namespace {

// Built on first use, so it is ready even for callers running during static initialization. It
// starts empty, which Absolute takes to mean that no folder has been set.
fs::path& Root() {
  static fs::path root;
  return root;
}

// Joining a filesystem path with an absolute right-hand side discards the left side, so "/ui/a"
// has to become "ui/a" before a cache folder is put in front of it. Text made of separators alone
// becomes empty.
std::string StripLeadingSeparators(std::string path) {
  std::size_t start = path.find_first_not_of("/\\");
  return start == std::string::npos ? std::string() : path.substr(start);
}

bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string MetaPathOf(const std::string& relativePath) {
  return relativePath + Cache::MetaExtension;
}

// A refused path, a directory and a failed status query all count as no file; the refusal itself
// is logged by Absolute.
bool FileAt(const std::string& relativePath) {
  auto path = Cache::Absolute(relativePath);
  std::error_code error;
  return path && fs::is_regular_file(*path, error);
}

// The property names must match those ParseMetadata looks up, or files written here would no
// longer read back.
std::string MetadataJson(const AssetMetadata& metadata) {
  PropertyTree tree;
  // A bare number, as the record's serializer writes it; a quoted one, as earlier builds wrote
  // it, still reads.
  tree.AddProperty(
      "fileVersion",
      std::make_shared<JsonProperty>(std::to_string(metadata.fileVersion), JsonObjectType::Number));
  tree.AddProperty("mimeType", metadata.mimeType);
  tree.AddProperty("fileExtension", metadata.fileExtension);
  return Json::GetJsonFromPropertyTree(tree);
}

/// Reads a meta file's text; nothing for a malformed one, or one whose extension is not one
/// the cache stores data files with (it would name a file outside what the cache wrote).
std::optional<AssetMetadata> ParseMetadata(const std::string& text, const std::string& where) {
  std::shared_ptr<PropertyTree> tree;
  try {
    tree = Json::GetPropertyTreeFromJson(text);
  } catch (const std::exception& error) {
    Log::Warning(fmt::format("Meta file {0} cannot be read: {1}", where, error.what()));
    return std::nullopt;
  }
  if (!tree) return std::nullopt;
  AssetMetadata metadata;
  auto version = tree->GetProperty("fileVersion");
  // Falls back to the other property name, so a meta file carrying only "version" is still
  // accepted.
  if (!version) version = tree->GetProperty("version");
  // Parsed as a signed 64-bit number so that negative and too large values can be told apart from
  // valid ones before narrowing: 4294967295 passes, while -1 and 4294967296 are rejected instead
  // of wrapping.
  std::int64_t number = -1;
  if (!version || !Base::TryParseInt64(version->Value(), number) || number < 0 ||
      number > UINT32_MAX) {
    Log::Warning(fmt::format("Meta file {0} has no valid file version.", where));
    return std::nullopt;
  }
  metadata.fileVersion = static_cast<std::uint32_t>(number);
  // Both remaining properties are optional. A missing MIME type stays empty, and a missing
  // extension stays empty too, which the check below accepts as a data file stored without one.
  if (auto mime = tree->GetProperty("mimeType")) metadata.mimeType = mime->Value();
  if (auto extension = tree->GetProperty("fileExtension"))
    metadata.fileExtension = extension->Value();
  if (!Cache::IsKnownFileExtension(metadata.fileExtension)) {
    Log::Warning(fmt::format("Meta file {0} names an unknown file extension '{1}'.", where,
                             metadata.fileExtension));
    return std::nullopt;
  }
  return metadata;
}

}  // namespace

// --- paths ------------------------------------------------------------------------------------

std::string AssetsUtility::GetFilePathInCache(const std::string& relativePath) {
  return (fs::path(ResourcesRelativePath) / StripLeadingSeparators(relativePath)).string();
}

// The variant becomes a last path component: "ui/icons" with "hd" gives
// "AssetBundles/ui/icons/hd". Without a variant the resource's own path is used.
std::string AssetsUtility::GetVariantCachePath(const std::string& resourceIdentifier,
                                               const std::string& variantIdentifier) {
  if (variantIdentifier.empty()) return GetFilePathInCache(resourceIdentifier);
  return GetFilePathInCache((fs::path(resourceIdentifier) / variantIdentifier).string());
}

std::string AssetsUtility::CombineUri(const std::string& baseUri, const std::string& relativeUri) {
  if (baseUri.empty()) throw std::invalid_argument("Server url cannot be empty.");
  // Slashes are trimmed on both sides of the joint so that exactly one remains: "host/" and "/a"
  // give "host/a". An empty relative part leaves "host/".
  std::string base = baseUri;
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::size_t start = relativeUri.find_first_not_of('/');
  return base + "/" + (start == std::string::npos ? std::string() : relativeUri.substr(start));
}

// The result becomes part of file names on disk, so a change to the algorithm would make existing
// temporary files unfindable. Empty text gives the starting value, which reads as -2128831035 once
// signed.
std::int32_t AssetsUtility::StableHash(const std::string& text) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  // Bytes are taken as unsigned; a signed char would be sign-extended and alter the hash of
  // non-ASCII text. The unsigned multiplication wraps by definition.
  for (unsigned char byte : text) {
    hash ^= byte;
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

std::string AssetsUtility::GetTemporaryCachePathForUrl(const std::string& url,
                                                       std::optional<AssetMetadata>& metadata) {
  // The readable name comes from the last path segment without query or fragment:
  // "shop/pic.png?v=2" gives "pic". A URL ending in a slash gives an empty name, leaving just the
  // underscore and the hash.
  std::string path = url.substr(0, url.find_first_of("?#"));
  std::string segment =
      path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  std::string name = fs::path(segment).stem().string();
  if (fs::path(segment).extension().empty()) name = segment;
  // The whole URL is hashed, query included, so "pic.png?v=1" and "pic.png?v=2" normally get
  // separate files. Widening to 64 bits first matters because the absolute value of the smallest
  // 32-bit integer does not fit in 32 bits.
  std::int64_t hash = std::llabs(static_cast<std::int64_t>(StableHash(url)));
  std::string cachePath = fmt::format("{0}{1}{2}_{3}", TemporaryFilesRelativePath, '/', name, hash);
  // The meta file is named without the data extension, as in "Temp/pic_123.meta" beside
  // "Temp/pic_123.png", so it can be found before the extension is known.
  metadata = Cache::LoadFileMeta(MetaPathOf(cachePath));
  if (metadata) cachePath += metadata->fileExtension;
  return cachePath;
}

// --- cache ------------------------------------------------------------------------------------

bool Cache::IsKnownFileExtension(const std::string& extension) {
  // The match is exact and case-sensitive, so ".PNG" is unknown. The empty entry stands for data
  // files stored without an extension.
  static const std::array<const char*, 6> known{"", ".mp4", ".html", ".png", ".gif", ".jpg"};
  return std::find(known.begin(), known.end(), extension) != known.end();
}

// Only changes where later calls look; files under a previous folder are not moved. The reference
// returned by CacheTargetDirectory follows the change.
void Cache::SetCacheTargetDirectory(fs::path folder) { Root() = std::move(folder); }
const fs::path& Cache::CacheTargetDirectory() { return Root(); }

std::optional<fs::path> Cache::Absolute(const std::string& relativePath) {
  if (Root().empty()) {
    Log::Error("The asset cache has no folder: set the persistent data folder first.");
    return std::nullopt;
  }
  auto inside = ::Engine::PathInside(Root(), relativePath);
  if (inside) {
    // The first component is judged after normalization, so "Temp/../other/x" counts as "other"
    // and is refused. The root folder itself is refused as well, since it matches neither cache
    // folder.
    fs::path relative = inside->lexically_relative(Root()).lexically_normal();
    std::string top = relative.empty() ? std::string() : relative.begin()->string();
    if (top == AssetsUtility::ResourcesRelativePath ||
        top == AssetsUtility::TemporaryFilesRelativePath)
      return *inside;
  }
  Log::Error(
      fmt::format("The cache path '{0}' leaves the asset cache and is refused.", relativePath));
  return std::nullopt;
}

std::optional<AssetMetadata> Cache::LoadFileMeta(const std::string& fileMetaPath) {
  auto path = Absolute(fileMetaPath);
  if (!path) return std::nullopt;
  std::error_code exists;
  // A missing meta file is the ordinary "not cached" case and stays silent, unlike the read
  // failures below. A failed existence query is treated the same way.
  if (!fs::exists(*path, exists)) return std::nullopt;
  auto text = ::Engine::ReadTextFile(*path);
  if (!text) {
    if (text.GetStatus().Fault() == ::Engine::IoFault::Denied)
      Log::Warning(fmt::format("Could not read meta file due to: {0}.", text.Error()));
    else
      Log::Warning(fmt::format(
          "Could not read meta file due to unknown IO exception: {0} {1}. Please report if this "
          "issue persists.",
          static_cast<int>(text.GetStatus().Fault()), text.Error()));
    return std::nullopt;
  }
  return ParseMetadata(*text, fileMetaPath);
}

std::optional<std::string> Cache::DataFilePath(const std::string& relativePath) {
  auto metadata = LoadFileMeta(MetaPathOf(relativePath));
  if (!metadata) return std::nullopt;
  return relativePath + metadata->fileExtension;
}

bool Cache::ContainsFile(const std::string& relativePath) {
  auto data = DataFilePath(relativePath);
  return data && FileAt(*data);
}

bool Cache::IsCachedVersionUpToDate(const std::string& relativePath,
                                    std::uint32_t requiredVersion) {
  if (!ContainsFile(relativePath)) return false;
  // The meta file is read a second time here, as ContainsFile returns only a yes or no, so it may
  // have disappeared in between.
  auto metadata = LoadFileMeta(MetaPathOf(relativePath));
  if (!metadata) {
    Log::Warning(fmt::format("Checking version of file {0}, but it does not exist!", relativePath));
    return false;
  }
  if (metadata->fileVersion > requiredVersion)
    Log::Warning(fmt::format(
        "Cached resource '{0}' version is higher than required. It can cause unexpected error in "
        "future updates.",
        relativePath));
  // A newer file than required still counts as up to date: with version 5 stored, a request for 4
  // warns and succeeds, while a request for 6 fails.
  return metadata->fileVersion >= requiredVersion;
}

void Cache::CreateFileMeta(const std::string& relativePath, std::uint32_t version,
                           const std::string& mimeType, const std::string& fileExtension) {
  // The data file has to be in place first, so that a meta file never gets created for data that
  // was not written.
  if (!FileAt(relativePath))
    throw std::logic_error("Meta file cannot be created for non existing file: \"" + relativePath +
                           "\".");
  auto meta = Absolute(MetaPathOf(relativePath));
  if (!meta) throw std::logic_error("Meta file cannot be created outside the cache.");
  ::Engine::Status written =
      ::Engine::WriteTextFile(*meta, MetadataJson({version, mimeType, fileExtension}));
  // A full disk gets its own error code so that callers can tell it from other write failures,
  // which are all reported as io_error.
  if (!written)
    throw std::system_error(written.Fault() == ::Engine::IoFault::DiskFull
                                ? std::make_error_code(std::errc::no_space_on_device)
                                : std::make_error_code(std::errc::io_error),
                            written.Error());
}

void Cache::DeleteExistedFile(const std::string& relativePath) {
  auto path = Absolute(relativePath);
  if (!path) return;
  std::error_code error;
  // Removing a file that is already gone is not an error and passes silently. Real failures are
  // only logged, so callers cannot tell that the file remains.
  fs::remove(*path, error);
  if (error)
    Log::Warning(fmt::format(
        "Error while deleting file '{0}', because of IO Exception: {1} {2} Please report if this "
        "issue persists.",
        relativePath, error.value(), error.message()));
}

// Accepts either the cache path or the data file's full name. For "Temp/pic_1" the meta file is
// found directly and names the data file; for "Temp/pic_1.png" it is found by dropping the
// extension.
void Cache::DeleteFile(const std::string& relativePath, bool deleteEmptyParentDirectories) {
  if (!Absolute(relativePath)) return;
  std::string meta = MetaPathOf(relativePath);
  if (FileAt(meta)) {
    // A data file stored with an extension goes with its meta file.
    if (auto metadata = LoadFileMeta(meta); metadata && !metadata->fileExtension.empty())
      if (FileAt(relativePath + metadata->fileExtension))
        DeleteExistedFile(relativePath + metadata->fileExtension);
    // Goes last in this branch because its content is needed to name the data file. A meta file
    // that cannot be parsed is deleted all the same.
    DeleteExistedFile(meta);
  } else {
    fs::path path(relativePath);
    std::string stemMeta = ((path.parent_path() / path.stem()).string()) + MetaExtension;
    // For a path without an extension both names are equal, and that meta file is already known to
    // be absent.
    if (stemMeta != meta && FileAt(stemMeta)) DeleteExistedFile(stemMeta);
  }
  // Covers data stored without an extension and calls that passed the full file name.
  if (FileAt(relativePath)) DeleteExistedFile(relativePath);
  if (deleteEmptyParentDirectories) RemoveEmptyParentDirectories(relativePath);
}

void Cache::RemoveEmptyParentDirectories(const std::string& relativePath) {
  fs::path path(relativePath);
  // Climbs from the path itself: a deleted file is no directory and is passed over, then each
  // empty folder is removed until one still has content. For "Temp/a/b" this can remove "Temp/a"
  // and then "Temp"; the loop ends at the empty path, before the root folder.
  while (!path.empty()) {
    auto absolute = ::Engine::PathInside(Root(), path.string());
    if (!absolute) return;
    std::error_code error;
    if (fs::is_directory(*absolute, error)) {
      if (!fs::is_empty(*absolute, error) || error) return;
      fs::remove(*absolute, error);
      if (error) return;
    }
    path = path.parent_path();
  }
}

void Cache::MoveFile(const std::string& oldRelativePath, const std::string& newRelativePath) {
  auto oldData = Absolute(oldRelativePath);
  auto oldMeta = Absolute(MetaPathOf(oldRelativePath));
  auto newData = Absolute(newRelativePath);
  auto newMeta = Absolute(MetaPathOf(newRelativePath));
  // All four paths are resolved before the disk is touched, so a refused destination leaves the
  // source as it was.
  if (!oldData || !oldMeta || !newData || !newMeta) return;
  if (!FileAt(oldRelativePath) || !FileAt(MetaPathOf(oldRelativePath))) return;
  std::error_code error;
  fs::create_directories(newData->parent_path(), error);
  // The data goes first, so that if this fails the meta file still lies beside it. A destination
  // folder that could not be created shows up as a failure here.
  fs::rename(*oldData, *newData, error);
  if (error) {
    Log::Warning(fmt::format("Could not move '{0}' to '{1}': {2}", oldRelativePath, newRelativePath,
                             error.message()));
    return;
  }
  fs::rename(*oldMeta, *newMeta, error);
}

std::optional<std::string> Cache::GetCachedFilePathForUrl(const std::string& remoteUrl,
                                                          std::uint32_t version, bool& isUpToDate) {
  isUpToDate = false;
  std::optional<AssetMetadata> metadata;
  std::string path = AssetsUtility::GetTemporaryCachePathForUrl(remoteUrl, metadata);
  // Callers get three outcomes: nothing when the file is not cached, a path with isUpToDate false
  // when it is older than requested, and a path with isUpToDate true otherwise. The outdated path
  // is still returned so that it can be used or replaced.
  if (!metadata || !FileAt(path)) return std::nullopt;
  if (metadata->fileVersion < version) return path;
  if (metadata->fileVersion > version)
    Log::Warning(fmt::format(
        "Cached resource for URL '{0}' version is higher than required. It can cause unexpected "
        "error in future updates.",
        remoteUrl));
  isUpToDate = true;
  return path;
}

// The path must include the stored extension, as none is added here. File systems mounted with
// reduced access-time updates can report an older time than the last real read.
Base::DateTime Cache::GetLastAccessTimeToFile(const std::string& relativePath) {
  auto path = Absolute(relativePath);
  struct stat info {};
  if (!path || ::stat(path->c_str(), &info) != 0) return Base::DateTime::MinValue();
  // Ticks are 100 nanoseconds long, so half a second, 500000000 nanoseconds, adds 5000000 ticks.
  std::int64_t ticks =
      Base::DateTime::UnixEpochTicks +
      static_cast<std::int64_t>(info.st_atim.tv_sec) * Base::DateTime::TicksPerSecond +
      info.st_atim.tv_nsec / 100;
  return Base::DateTime(ticks);
}

std::optional<std::vector<std::string>> Cache::GetFilesInDirectory(
    const std::string& relativePathToSearch) {
  std::vector<std::string> files;
  auto folder = Absolute(relativePathToSearch);
  std::error_code error;
  // A refused or missing folder gives an empty list, while an empty optional means that the search
  // itself failed.
  if (!folder || !fs::is_directory(*folder, error)) return files;
  fs::recursive_directory_iterator walk(*folder, fs::directory_options::skip_permission_denied,
                                        error);
  if (error) return std::nullopt;
  for (const auto& entry : walk) {
    if (!entry.is_regular_file(error)) continue;
    std::string relative = entry.path().lexically_relative(Root()).string();
    if (!EndsWith(relative, MetaExtension)) continue;
    // The text is only tested for being readable and non-empty; it is not parsed, and the data
    // file is not looked for, so a listed path may still fail ContainsFile.
    auto text = ::Engine::ReadTextFile(entry.path());
    if (!text) {
      Log::Warning(fmt::format(
          "Could not read meta file due to unknown IO exception: {0} {1}. Please report if this "
          "issue persists.",
          static_cast<int>(text.GetStatus().Fault()), text.Error()));
      // One unreadable meta file fails the whole search, so callers never take a partial list for
      // a complete one.
      return std::nullopt;
    }
    if (text->empty()) continue;
    std::string base = relative.substr(0, relative.size() - std::string_view(MetaExtension).size());
    files.push_back(base);
  }
  return files;
}

}  // namespace Tarvello::Assets
