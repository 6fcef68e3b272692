#include "engine/platform/Folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "simmerak";
constexpr const char* kLockName = "simmerak.lock";
constexpr mode_t kOwnerOnlyFolder = 0700;
constexpr mode_t kOwnerOnlyFile = 0600;

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

Status MakeOwnerOnlyFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return ErrnoFailure("Cannot create the folder " + folder.string(), error.value());
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0)
    return ErrnoFailure("Cannot read the folder " + folder.string(), errno);
  if (!S_ISDIR(info.st_mode))
    return Status::Failure("The data path " + folder.string() + " is not a folder");
  if ((info.st_mode & 0777) != kOwnerOnlyFolder && chmod(folder.c_str(), kOwnerOnlyFolder) != 0)
    return ErrnoFailure("Cannot make the folder " + folder.string() + " owner-only", errno);
  return {};
}

Status CheckWritable(const fs::path& folder) {
  fs::path probe = folder / ".write-probe";
  int descriptor = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnlyFile);
  if (descriptor < 0)
    return ErrnoFailure("The data folder " + folder.string() + " cannot be written", errno);
  close(descriptor);
  unlink(probe.c_str());
  return {};
}

}  // namespace

fs::path Folders::DefaultDataFolder() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return fs::path(xdg) / kFolderName;
  return HomeFolder() / ".local" / "share" / kFolderName;
}

Result<Folders> Folders::Prepare(const fs::path& dataOverride) {
  Folders folders;
  folders.data = dataOverride.empty() ? DefaultDataFolder() : fs::absolute(dataOverride);
  folders.cache = folders.data / "cache";
  folders.temporary = folders.data / "tmp";
  for (const fs::path* folder : {&folders.data, &folders.cache, &folders.temporary})
    if (Status made = MakeOwnerOnlyFolder(*folder); !made) return made;
  if (Status writable = CheckWritable(folders.data); !writable) return writable;
  return folders;
}

Status Folders::ClearTemporary() const {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(temporary, error)) {
    fs::remove_all(entry.path(), error);
    if (error) return ErrnoFailure("Cannot remove " + entry.path().string(), error.value());
  }
  if (error) return ErrnoFailure("Cannot list the folder " + temporary.string(), error.value());
  return {};
}

Result<InstanceLock> InstanceLock::Acquire(const fs::path& folder) {
  fs::path path = folder / kLockName;
  int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnlyFile);
  if (descriptor < 0) return ErrnoFailure("Cannot open the lock file " + path.string(), errno);
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    close(descriptor);
    if (error == EWOULDBLOCK)
      return Status::Failure("Another Ember Banquet is already running with the data folder " +
                             folder.string() +
                             ". Close it first, or start this one with another --data-dir.");
    return ErrnoFailure("Cannot lock the data folder " + folder.string(), error);
  }
  // The process id is only for a person looking at the folder; the lock itself is what counts.
  std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(descriptor, 0) == 0 && write(descriptor, pid.data(), pid.size()) < 0) {
    // Not being able to note the process id does not weaken the lock.
  }
  return InstanceLock(descriptor);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (descriptor >= 0) close(descriptor);
    descriptor = std::exchange(other.descriptor, -1);
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  if (descriptor >= 0) close(descriptor);
}

}  // namespace Engine
