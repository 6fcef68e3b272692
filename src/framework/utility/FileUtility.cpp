/*
 * Resolves paths against a chosen base folder and reads, writes, moves and deletes what lies
 * there. Streaming assets are the exception: they are addressed by a URL into the application
 * package, read through ReadPackage, and closed to changes. I/O failures become an IoException
 * carrying a Windows-style result code, and HandleIoException decides whether the caller gets a
 * plain failure value or the exception. The package reader is shared between threads and guarded
 * by a lock.
 */
#include "framework/utility/FileUtility.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "base/MainThread.h"
#include "engine/platform/SafePath.h"
#include "engine/platform/TextFile.h"
#include "framework/engine/Application.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Utility {

namespace {

namespace fs = std::filesystem;
using Tarvello::Engine::Application;

constexpr const char* kWriteRefused = "You can't write to Streaming assets in runtime!";
constexpr const char* kModifyRefused = "You can't modify Streaming Assets in runtime!";
constexpr const char* kNoParent = "Can't get parent directory of target path ";
constexpr const char* kOccupied = "Cannot move file to the occupied path.";
constexpr std::string_view kPackageAssets = "!/assets";

// The high half marks a Win32 error and the low 16 bits hold its code: 0x80070005 is error 5,
// access denied.
constexpr std::uint32_t kWin32Facility = 0x80070000u;
constexpr std::uint32_t kFileNotFound = 0x80070002u;
constexpr std::uint32_t kPathNotFound = 0x80070003u;
constexpr std::uint32_t kAccessDenied = 0x80070005u;
constexpr std::uint32_t kOutOfMemory = 0x8007000Eu;
constexpr std::uint32_t kSharingViolation = 0x80070020u;
constexpr std::uint32_t kHandleDiskFull = 0x80070027u;
constexpr std::uint32_t kDiskFull = 0x80070070u;
constexpr std::uint32_t kUnspecified = 0x80004005u;

// Keeps the bits and changes only the sign: 0x80070002 becomes -2147024894.
std::int32_t AsCode(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// The choice of code also decides how a failure ends: HandleIoException swallows the named codes
// and raises the unspecified one. An errno added here therefore turns from an exception into a
// quiet failure.
std::int32_t HResultOfErrno(int error) {
  switch (error) {
    case ENOENT:
      return AsCode(kFileNotFound);
    case ENOTDIR:
      return AsCode(kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
      return AsCode(kAccessDenied);
    case ENOMEM:
      return AsCode(kOutOfMemory);
    case EBUSY:
    case ETXTBSY:
      return AsCode(kSharingViolation);
    case ENOSPC:
    case EDQUOT:
      return AsCode(kDiskFull);
    default:
      return AsCode(kUnspecified);
  }
}

std::int32_t HResultOfFault(::Engine::IoFault fault) {
  switch (fault) {
    case ::Engine::IoFault::NotFound:
      return AsCode(kFileNotFound);
    case ::Engine::IoFault::Denied:
      return AsCode(kAccessDenied);
    case ::Engine::IoFault::DiskFull:
      return AsCode(kDiskFull);
    default:
      return AsCode(kUnspecified);
  }
}

IoException FromStatus(const ::Engine::Status& status) {
  return IoException(status.Error(), HResultOfFault(status.Fault()));
}

// On POSIX systems the filesystem library reports errno values, which is what makes the mapping of
// error.value() valid.
IoException FromError(const std::string& what, const std::error_code& error) {
  return IoException(what + ": " + error.message(), HResultOfErrno(error.value()));
}

/// False for a swallowed failure; raises the others.
bool Swallow(const IoException& exception) { return FileUtility::HandleIoException(exception); }

/// A relative path that stays inside the package: neither absolute nor climbing out.
bool StaysInside(std::string_view relative) {
  fs::path path{std::string(relative)};
  // An embedded zero byte is refused because C file functions would end the path there.
  if (path.is_absolute() || relative.find('\0') != std::string_view::npos) return false;
  // The check is on the text alone: "a/../b" becomes "b" and passes, while "a/../../b" becomes
  // "../b" and is refused.
  fs::path normal = path.lexically_normal();
  return normal.empty() || *normal.begin() != "..";
}

std::string JoinPath(std::string_view first, std::string_view second) {
  if (second.empty()) return std::string(first);
  if (first.empty()) return std::string(second);
  std::string joined(first);
  if (joined.back() != '/') joined += '/';
  joined += second;
  return joined;
}

std::string PackageRoot() {
  return "jar:file://" + Application::DataPath() + std::string(kPackageAssets);
}

bool IsPackage(TargetDirectory target) { return target == TargetDirectory::StreamingAssets; }

std::optional<FileUtility::Bytes> ReadFromAssetsFolder(const std::string& url) {
  const std::size_t marker = url.find(kPackageAssets);
  if (marker == std::string::npos) return std::nullopt;
  std::string relative = url.substr(marker + kPackageAssets.size());
  while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
  auto path = ::Engine::PathInside(Application::StreamingAssetsPath(), relative);
  if (!path) return std::nullopt;
  auto bytes = ::Engine::ReadBinaryFile(*path);
  if (!bytes) return std::nullopt;
  return bytes.Take();
}

std::mutex readerLock;
FileUtility::PackageReader packageReader;

// Removes the three-byte UTF-8 mark, which would otherwise reach parsers as part of the text.
std::string WithoutByteOrderMark(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace

std::string FileUtility::GetGlobalPathToFile(std::string_view relativeFilePath,
                                             TargetDirectory targetDirectory) {
  // A refused path comes back as an empty string; Resolve keeps the refusal distinct.
  return Resolve(relativeFilePath, targetDirectory).value_or(std::string());
}

std::optional<std::string> FileUtility::Resolve(std::string_view relativePath,
                                                TargetDirectory targetDirectory) {
  const std::string* base = nullptr;
  switch (targetDirectory) {
    case TargetDirectory::Global:
      // A Global path is used exactly as given, with no base folder to hold it to.
      return std::string(relativePath);
    case TargetDirectory::DataPath:
      base = &Application::DataPath();
      break;
    case TargetDirectory::PersistentDataPath:
      base = &Application::PersistentDataPath();
      break;
    case TargetDirectory::Cache:
      base = &Application::TemporaryCachePath();
      break;
    case TargetDirectory::StreamingAssets:
      // The result is a URL and not a file path, so it gets this textual check instead of
      // PathInside.
      if (!StaysInside(relativePath)) {
        Log::Error(Log::Builder([&] {
          return "The path \"" + std::string(relativePath) + "\" is refused: it leaves its folder";
        }));
        return std::nullopt;
      }
      return JoinPath(PackageRoot(), relativePath);
    default:
      // A value outside the enumeration throws, unlike a refused path, which is logged and
      // returned as nullopt.
      throw std::out_of_range(
          "Specified argument was out of the range of valid values. (Parameter "
          "'targetDirectory')\nActual value was " +
          std::to_string(static_cast<std::int32_t>(targetDirectory)) + ".");
  }
  // An empty path names the base folder itself.
  if (relativePath.empty()) return *base;
  auto inside = ::Engine::PathInside(*base, relativePath);
  if (!inside) {
    Log::Error(inside.Error());
    return std::nullopt;
  }
  return inside->string();
}

// Replaces the name of each ".apk" file in the path with "base", so an asset missing from one
// package can be looked up in the base package beside it. "/app/split_x.apk!/assets/a" becomes
// "/app/base.apk!/assets/a". A name is matched only if it directly follows a slash and consists of
// the allowed characters up to ".apk", so "/my-app.apk" stays as it is.
std::string FileUtility::GetFilePathInBaseApk(std::string_view path) {
  auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
  };
  std::string result;
  std::size_t copied = 0;
  for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
       slash = path.find('/', slash + 1)) {
    const std::size_t start = slash + 1;
    std::size_t run = start;
    while (run < path.size() && allowed(path[run])) ++run;
    // The longest name in the run that ".apk" follows, as a greedy match would take it.
    for (std::size_t end = run + 1; end-- > start;) {
      // Counting down makes the last match in the run win: "/x.apk.apk" becomes "/base.apk". The
      // empty name at the start is tried too, so "/.apk" also becomes "/base.apk".
      if (path.substr(end, 4) != ".apk") continue;
      result.append(path.substr(copied, start - copied));
      result += "base";
      // Copying resumes at ".apk", so the extension is kept by the next append.
      copied = end;
      break;
    }
  }
  result.append(path.substr(copied));
  return result;
}

// Setting an empty function brings back the fallback to the assets folder.
void FileUtility::SetPackageReader(PackageReader reader) {
  std::lock_guard guard(readerLock);
  packageReader = std::move(reader);
}

std::optional<FileUtility::Bytes> FileUtility::ReadPackage(const std::string& url) {
  PackageReader reader;
  {
    // The reader is copied under the lock and called outside it, so a slow read doesn't block
    // other threads, and a reader that sets a new one doesn't deadlock.
    std::lock_guard guard(readerLock);
    reader = packageReader;
  }
  auto bytes = reader ? reader(url) : ReadFromAssetsFolder(url);
  // An empty asset counts as missing, as the package reader reports it.
  if (!bytes || bytes->empty()) return std::nullopt;
  return bytes;
}

bool FileUtility::FileExists(std::string_view relativePath, TargetDirectory targetDirectory) {
  auto path = Resolve(relativePath, targetDirectory);
  if (!path) return false;
  // Existence in the package is tested by reading the asset, so a check followed by a read fetches
  // it twice.
  if (IsPackage(targetDirectory))
    return ReadPackage(*path).has_value() || ReadPackage(GetFilePathInBaseApk(*path)).has_value();
  // With an error code passed in, a failed query gives false instead of throwing.
  std::error_code error;
  return fs::is_regular_file(*path, error);
}

bool FileUtility::DirectoryExists(std::string_view relativeDirectory,
                                  TargetDirectory targetDirectory) {
  auto path = Resolve(relativeDirectory, targetDirectory);
  if (!path) return false;
  std::error_code error;
  return fs::is_directory(*path, error);
}

std::optional<std::string> FileUtility::ReadTextFile(std::string_view relativePath,
                                                     TargetDirectory targetDirectory) {
  if (IsPackage(targetDirectory)) {
    auto bytes = ReadBinaryFile(relativePath, targetDirectory);
    if (!bytes) return std::nullopt;
    std::string text;
    const std::string decoded = ::Engine::DecodeText(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // Every line gets "\n" back, the last one included, so a packaged text can end in a newline
    // its asset lacks. Text from the other folders keeps its line ends.
    for (const std::string& line : ::Engine::SplitLines(decoded)) text += line + "\n";
    return text;
  }
  // A missing file ends here without an error; only a file that exists but can't be read reaches
  // Swallow.
  if (!FileExists(relativePath, targetDirectory)) return std::nullopt;
  auto path = Resolve(relativePath, targetDirectory);
  if (!path) return std::nullopt;
  auto text = ::Engine::ReadTextFile(*path);
  if (!text) {
    // Returns for the expected codes, so the caller sees nullopt, and throws for the rest.
    Swallow(FromStatus(text.GetStatus()));
    return std::nullopt;
  }
  return WithoutByteOrderMark(text.Take());
}

std::optional<FileUtility::Bytes> FileUtility::ReadBinaryFile(std::string_view relativePath,
                                                              TargetDirectory targetDirectory) {
  auto path = Resolve(relativePath, targetDirectory);
  if (!path) return std::nullopt;
  if (IsPackage(targetDirectory)) {
    if (auto bytes = ReadPackage(*path)) return bytes;
    // The second try covers an asset that sits in the base package while the data path names
    // another one.
    return ReadPackage(GetFilePathInBaseApk(*path));
  }
  std::error_code error;
  if (!fs::is_regular_file(*path, error)) return std::nullopt;
  auto bytes = ::Engine::ReadBinaryFile(*path);
  if (!bytes) {
    Swallow(FromStatus(bytes.GetStatus()));
    return std::nullopt;
  }
  return bytes.Take();
}

// The common first half of the writes: refuses the package, resolves the path and creates missing
// parent folders. Folders made here stay even if the write that follows fails.
std::optional<std::string> FileUtility::PrepareWrite(std::string_view relativePath,
                                                     TargetDirectory targetDirectory) {
  if (IsPackage(targetDirectory)) {
    Log::Error(kWriteRefused);
    return std::nullopt;
  }
  auto path = Resolve(relativePath, targetDirectory);
  if (!path) return std::nullopt;
  const fs::path parent = fs::path(*path).parent_path();
  // Happens for a bare name such as "a.txt" with the Global target.
  if (parent.empty()) {
    Log::Error(Log::Builder([&] { return kNoParent + *path; }));
    return std::nullopt;
  }
  std::error_code error;
  if (!fs::is_directory(parent, error)) {
    fs::create_directories(parent, error);
    // The query above may have left an error for the missing folder; create_directories clears it
    // on success, so this test sees only its own outcome.
    if (error) {
      Swallow(FromError("Cannot create the folder " + parent.string(), error));
      return std::nullopt;
    }
  }
  return path;
}

bool FileUtility::WriteTextFile(std::string_view relativePath, std::string_view data,
                                TargetDirectory targetDirectory) {
  return WriteBinaryFile(relativePath, data, targetDirectory);
}

bool FileUtility::WriteBinaryFile(std::string_view relativePath, std::string_view data,
                                  TargetDirectory targetDirectory) {
  auto path = PrepareWrite(relativePath, targetDirectory);
  if (!path) return false;
  ::Engine::Status written = ::Engine::WriteBinaryFile(*path, data);
  // Swallow either returns false or throws, so a failed write can't come out as true.
  if (!written) return Swallow(FromStatus(written));
  return true;
}

bool FileUtility::WriteTextFileAsync(std::string_view relativePath, std::string data,
                                     TargetDirectory targetDirectory,
                                     std::function<void(bool stored)> finished) {
  return WriteBinaryFileAsync(relativePath, std::move(data), targetDirectory, std::move(finished));
}

// Path checks and folder creation run on the calling thread, and only the write goes to the pool.
// True means the write was queued; whether it succeeded is told to `finished`, which runs on the
// pool's thread. When false is returned, `finished` is not called.
bool FileUtility::WriteBinaryFileAsync(std::string_view relativePath, std::string data,
                                       TargetDirectory targetDirectory,
                                       std::function<void(bool stored)> finished) {
  auto path = PrepareWrite(relativePath, targetDirectory);
  if (!path) return false;
  // The task owns its path, data and callback, so it doesn't depend on the caller's arguments
  // staying alive.
  Base::ThreadPool::Submit(
      [path = std::move(*path), data = std::move(data), finished = std::move(finished)] {
        ::Engine::Status written = ::Engine::WriteBinaryFile(path, data);
        // These are the faults the synchronous write would raise. The expected ones, such as a
        // full disk, are reported only through `finished`.
        if (!written && HResultOfFault(written.Fault()) == AsCode(kUnspecified))
          Log::Error(written.Error());  // no caller on this thread to raise it to
        if (finished) finished(written.Ok());
      });
  return true;
}

bool FileUtility::DeleteFile(std::string_view relativePath, TargetDirectory targetDirectory) {
  if (IsPackage(targetDirectory)) {
    Log::Error(kModifyRefused);
    return false;
  }
  auto path = Resolve(relativePath, targetDirectory);
  if (!path) return false;
  std::error_code error;
  // Looks at the link itself and not its target, so a dangling symbolic link still gets deleted. A
  // file that is already gone counts as success.
  if (!fs::exists(fs::symlink_status(*path, error))) return true;
  fs::remove(*path, error);
  if (error) return Swallow(FromError("Cannot delete " + *path, error));
  return true;
}

bool FileUtility::MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath,
                           TargetDirectory targetDirectory) {
  if (IsPackage(targetDirectory)) {
    Log::Error(kModifyRefused);
    return false;
  }
  auto from = Resolve(oldRelativePath, targetDirectory);
  auto to = Resolve(newRelativePath, targetDirectory);
  if (!from || !to) return false;
  std::error_code error;
  if (!fs::is_regular_file(*from, error)) return false;
  // Checked beforehand because a POSIX rename silently replaces an existing file.
  if (fs::exists(*to, error)) {
    Log::Error(kOccupied);
    return false;
  }
  const fs::path parent = fs::path(*to).parent_path();
  if (parent.empty()) {
    Log::Error(Log::Builder([&] { return kNoParent + *to; }));
    return false;
  }
  if (!fs::is_directory(parent, error)) {
    fs::create_directories(parent, error);
    if (error) return Swallow(FromError("Cannot create the folder " + parent.string(), error));
  }
  // A rename doesn't cross file systems; that error is not among the mapped ones, so it is raised
  // rather than returned as false.
  fs::rename(*from, *to, error);
  if (error) return Swallow(FromError("Cannot move " + *from + " to " + *to, error));
  return true;
}

bool FileUtility::CreateDirectory(std::string_view relativePath, TargetDirectory targetDirectory) {
  if (IsPackage(targetDirectory)) {
    Log::Error(kModifyRefused);
    return false;
  }
  auto path = Resolve(relativePath, targetDirectory);
  if (!path) return false;
  std::error_code error;
  // An existing folder is success, so repeated calls are harmless.
  if (fs::is_directory(*path, error)) return true;
  fs::create_directories(*path, error);
  if (error) return Swallow(FromError("Cannot create the folder " + *path, error));
  return true;
}

bool FileUtility::DeleteDirectory(std::string_view relativePath, TargetDirectory targetDirectory) {
  if (IsPackage(targetDirectory)) {
    Log::Error(kModifyRefused);
    return false;
  }
  auto path = Resolve(relativePath, targetDirectory);
  if (!path) return false;
  std::error_code error;
  if (!fs::is_directory(*path, error)) return true;
  // Deletes recursively and not as one step: after a failure, part of the contents may already be
  // gone.
  fs::remove_all(*path, error);
  if (error) return Swallow(FromError("Cannot delete the folder " + *path, error));
  return true;
}

std::string FileUtility::CombinePath(std::initializer_list<std::string_view> paths) {
  std::string combined;
  std::size_t index = 0;
  for (std::string_view part : paths) {
    // Empty parts are counted too, so {"a", ""} gives "a/", because "a" isn't last. {"a", "b/",
    // "c"} gives "a/b/c", with no slash doubled after "b/".
    const bool last = ++index == paths.size();
    if (part.empty()) continue;
    combined += part;
    if (!last && part.back() != '/') combined += '/';
  }
  return combined;
}

std::string FileUtility::FixPathFileProtocol(std::string_view filePath) {
  // A path that already has a scheme, such as a package URL, is returned unchanged.
  if (filePath.find("://") != std::string_view::npos) return std::string(filePath);
  return CombinePath({FileProtocol, filePath});
}

std::int32_t FileUtility::GetHResultFromErrorCode(std::int32_t code) {
  // Code 32 (0x20) becomes 0x80070020.
  return AsCode(static_cast<std::uint32_t>(code) | kWin32Facility);
}

std::int32_t FileUtility::GetErrorCodeFromHresult(std::int32_t hResult) {
  // The exclusive or cancels the facility bits, so 0x80070020 gives 32 again. This needs a value
  // whose high half is exactly that facility.
  return AsCode(static_cast<std::uint32_t>(hResult) ^ kWin32Facility);
}

// Sorts failures into those a caller should expect, which return false, and the rest, which are
// thrown on. The return value is never true, which lets callers return it directly as their own
// failure.
bool FileUtility::HandleIoException(const IoException& exception) {
  switch (static_cast<std::uint32_t>(exception.HResult())) {
    // The bare facility is a Win32 result with code 0. Neither it nor kHandleDiskFull comes from
    // the mappings above, so they matter for exceptions built elsewhere.
    case kWin32Facility:
    case kFileNotFound:
    case kPathNotFound:
    case kAccessDenied:
    case kOutOfMemory:
    case kSharingViolation:
    case kHandleDiskFull:
    case kDiskFull:
      return false;
    default:
      throw exception;
  }
}

}  // namespace Tarvello::Utility
