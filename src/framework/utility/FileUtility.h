#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvello::Utility {

/// The base folder a relative path is resolved against.
enum class TargetDirectory : std::int32_t {
  Global = 0,  // no base: the path is used as given
  DataPath = 1,
  PersistentDataPath = 2,
  Cache = 3,
  StreamingAssets = 4,  // the "assets" folder inside the application package; read-only
};

/// An input or output failure, with the 32-bit result code the framework classifies it by.
class IoException : public std::runtime_error {
 public:
  IoException(const std::string& message, std::int32_t hResult)
      : std::runtime_error(message), hResult(hResult) {}
  std::int32_t HResult() const { return hResult; }

 private:
  std::int32_t hResult;
};

/// Files and folders addressed by a relative path plus a `TargetDirectory`. Paths under any base
/// folder must stay inside it: an absolute path or a ".." that climbs out is refused with an
/// error line and touches nothing. Writes go to a temporary file that is renamed over the target,
/// so a failed write leaves the old file whole, and they report whether the data was stored.
///
/// Expected failures (missing files and folders, refused permissions, a full disk, a shared or
/// memory-starved system) are swallowed without a log line: readers give nothing, writers give
/// false. Other failures are raised as `IoException`.
///
/// The package's "streaming assets" are read through the package reader; the default one maps
/// the package's "assets" folder onto `Application::StreamingAssetsPath()`.
class FileUtility {
 public:
  using Bytes = std::vector<std::uint8_t>;
  /// Reads the asset at a package URL ("jar:file://package!/assets/a.txt"); nothing when it
  /// cannot be opened.
  using PackageReader = std::function<std::optional<Bytes>(const std::string& url)>;

  static constexpr std::string_view FileProtocol = "file://";
  static constexpr std::string_view DirectorySeparatorString = "/";

  /// The absolute path, or an empty text when the path would leave its base folder (logged). An
  /// undefined target raises an out-of-range error naming "targetDirectory".
  static std::string GetGlobalPathToFile(std::string_view relativeFilePath,
                                         TargetDirectory targetDirectory);
  /// The package path with the package file's name replaced by "base.apk".
  static std::string GetFilePathInBaseApk(std::string_view streamingAssetsFilePath);

  static bool FileExists(std::string_view relativePath, TargetDirectory targetDirectory);
  static bool DirectoryExists(std::string_view relativeDirectory, TargetDirectory targetDirectory);
  /// UTF-8 text without a leading byte-order mark, or nothing.
  static std::optional<std::string> ReadTextFile(std::string_view relativePath,
                                                 TargetDirectory targetDirectory);
  static std::optional<Bytes> ReadBinaryFile(std::string_view relativePath,
                                             TargetDirectory targetDirectory);

  /// Whether the file now holds `data`. Creates missing parent folders.
  static bool WriteTextFile(std::string_view relativePath, std::string_view data,
                            TargetDirectory targetDirectory);
  static bool WriteBinaryFile(std::string_view relativePath, std::string_view data,
                              TargetDirectory targetDirectory);
  /// Writes on a worker thread and then calls `finished` there with whether the file was stored.
  /// Returns false, without calling `finished`, when the write is refused or cannot start.
  static bool WriteTextFileAsync(std::string_view relativePath, std::string data,
                                 TargetDirectory targetDirectory,
                                 std::function<void(bool stored)> finished);
  static bool WriteBinaryFileAsync(std::string_view relativePath, std::string data,
                                   TargetDirectory targetDirectory,
                                   std::function<void(bool stored)> finished);

  /// Each returns whether the change was made (a missing file or folder to delete counts as
  /// done).
  static bool DeleteFile(std::string_view relativePath, TargetDirectory targetDirectory);
  static bool MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath,
                       TargetDirectory targetDirectory);
  static bool CreateDirectory(std::string_view relativePath, TargetDirectory targetDirectory);
  static bool DeleteDirectory(std::string_view relativePath, TargetDirectory targetDirectory);

  /// Joins with "/" after each non-empty part but the last, unless it ends with one.
  static std::string CombinePath(std::initializer_list<std::string_view> paths);
  /// "file://" before a path that has no "://" yet.
  static std::string FixPathFileProtocol(std::string_view filePath);

  static std::int32_t GetHResultFromErrorCode(std::int32_t code);
  static std::int32_t GetErrorCodeFromHresult(std::int32_t hResult);
  /// False when the failure is one of the expected ones above; raises it again otherwise.
  static bool HandleIoException(const IoException& exception);

  /// Replaces how package assets are read; empty restores the default.
  static void SetPackageReader(PackageReader reader);

 private:
  /// The resolved path, or nothing (logged) when it is refused.
  static std::optional<std::string> Resolve(std::string_view relativePath,
                                            TargetDirectory targetDirectory);
  static std::optional<Bytes> ReadPackage(const std::string& url);
  static std::optional<std::string> PrepareWrite(std::string_view relativePath,
                                                 TargetDirectory targetDirectory);
};

}  // namespace Tarvello::Utility
