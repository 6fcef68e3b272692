/*
 * Prepares the game's folders, empties the temporary one and locks the data folder against a
 * second run. Two things show that a folder may be emptied: mkdir has just created it, or it is a
 * real folder of this user that bears the mark file. `Prepare` makes the data folder first, then
 * the two marked folders inside it, and last tries a write. `InstanceLock` holds an open
 * descriptor, and the lock lasts as long as that does.
 */
#include "engine/platform/Folders.h"

#include <dirent.h>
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
constexpr const char* kCacheName = "simmerak-cache";
constexpr const char* kTemporaryName = "simmerak-tmp";
constexpr const char* kMarkName = ".made-by-ember-banquet";
constexpr const char* kMarkText =
    "Ember Banquet made this folder for its own files and empties it when it starts.\n";
constexpr mode_t kOwnerOnlyFolder = 0700;
constexpr mode_t kOwnerOnlyFile = 0600;

// An empty HOME counts as unset, and the password database is asked next. The result is an empty
// path when neither knows a home.
fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

/// Makes the data folder when it is missing. Only a folder the game made, or the default folder
/// that bears the game's name, is made owner-only: a folder the player named keeps its mode.
Status PrepareDataFolder(const fs::path& folder, bool tighten) {
  std::error_code error;
  // Must be read before the folder is created, as afterwards it would be true in either case.
  const bool existed = fs::exists(folder, error);
  fs::create_directories(folder, error);
  if (error) return ErrnoFailure("Cannot create the folder " + folder.string(), error.value());
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0)
    return ErrnoFailure("Cannot read the folder " + folder.string(), errno);
  if (!S_ISDIR(info.st_mode))
    return Status::Failure("The data path " + folder.string() + " is not a folder");
  // A named folder that was there before has `tighten` false and `existed` true, so its 0755
  // stays. The default folder with 0755 is changed to 0700.
  if ((tighten || !existed) && (info.st_mode & 0777) != kOwnerOnlyFolder &&
      chmod(folder.c_str(), kOwnerOnlyFolder) != 0)
    return ErrnoFailure("Cannot make the folder " + folder.string() + " owner-only", errno);
  return {};
}

// Looks at the mark itself, not through a link, so a link of that name does not count. The text
// inside is for people and is not compared.
bool HasMark(const fs::path& folder) {
  struct stat info {};
  return lstat((folder / kMarkName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Status WriteMark(const fs::path& folder) {
  const fs::path mark = folder / kMarkName;
  // O_EXCL makes the open fail if anything bears the name already, a link included, so nothing
  // that exists is written over.
  int descriptor =
      open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnlyFile);
  if (descriptor < 0) return ErrnoFailure("Cannot mark the folder " + folder.string(), errno);
  const std::string text = kMarkText;
  const bool written =
      write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const int error = written ? 0 : errno;
  close(descriptor);
  if (!written) return ErrnoFailure("Cannot mark the folder " + folder.string(), error);
  return {};
}

/// Removes the entry `name` of the open folder `parent`, and all below it when it is a folder.
/// Links are removed as links, never followed.
Status RemoveEntry(int parent, const std::string& name, const fs::path& shown) {
  struct stat info {};
  // An entry that has already gone counts as removed. Names are resolved from the open parent, so
  // renaming a folder higher up does not send the removal elsewhere.
  if (fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Status{} : ErrnoFailure("Cannot read " + shown.string(), errno);
  if (!S_ISDIR(info.st_mode)) {
    if (unlinkat(parent, name.c_str(), 0) != 0 && errno != ENOENT)
      return ErrnoFailure("Cannot remove " + shown.string(), errno);
    return {};
  }
  // If the entry was swapped for a link after the check above, O_NOFOLLOW makes this open fail
  // instead of entering the link's target.
  int descriptor = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return ErrnoFailure("Cannot open the folder " + shown.string(), errno);
  // On success the listing owns the descriptor and closedir closes it; only on failure must it be
  // closed here.
  DIR* listing = fdopendir(descriptor);
  if (!listing) {
    const int error = errno;
    close(descriptor);
    return ErrnoFailure("Cannot list the folder " + shown.string(), error);
  }
  Status removed;
  while (const dirent* entry = readdir(listing)) {
    const std::string below = entry->d_name;
    // Following ".." would climb out and delete the parent's other entries.
    if (below == "." || below == "..") continue;
    // Each level of nesting keeps its listing open until all below it is done. The first failure
    // stops the loop and is passed up, leaving the rest in place.
    removed = RemoveEntry(dirfd(listing), below, shown / below);
    if (!removed) break;
  }
  closedir(listing);
  if (!removed) return removed;
  // Works only on an empty folder, so it has to come after the loop.
  if (unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
    return ErrnoFailure("Cannot remove the folder " + shown.string(), errno);
  return {};
}

// Creates a real file instead of judging by mode bits, so a read-only mount is noticed as well.
Status CheckWritable(const fs::path& folder) {
  fs::path probe = folder / ".write-probe";
  // A probe left by an earlier run is ours by name; a link there is removed, never written through.
  unlink(probe.c_str());
  int descriptor =
      open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnlyFile);
  if (descriptor < 0)
    return ErrnoFailure("The data folder " + folder.string() + " cannot be written", errno);
  close(descriptor);
  unlink(probe.c_str());
  return {};
}

}  // namespace

// mkdir fails with EEXIST when anything has the name, even a link, so its success proves that the
// folder is new and may be marked. A folder that exists is accepted only if it is real, belongs to
// the effective user and has the mark.
Status MakeOwnFolder(const fs::path& folder) {
  if (mkdir(folder.c_str(), kOwnerOnlyFolder) == 0) {
    // mkdir applies the umask; the game's folders are owner-only whatever it is.
    if (chmod(folder.c_str(), kOwnerOnlyFolder) != 0)
      return ErrnoFailure("Cannot make the folder " + folder.string() + " owner-only", errno);
    return WriteMark(folder);
  }
  if (errno != EEXIST) return ErrnoFailure("Cannot create the folder " + folder.string(), errno);
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0)
    return ErrnoFailure("Cannot read the folder " + folder.string(), errno);
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || !HasMark(folder))
    return Status::Failure(
        "The game did not make " + folder.string() +
            " and leaves it as it is; move it away, or start with another --data-dir.",
        IoFault::Denied);
  if ((info.st_mode & 0777) != kOwnerOnlyFolder && chmod(folder.c_str(), kOwnerOnlyFolder) != 0)
    return ErrnoFailure("Cannot make the folder " + folder.string() + " owner-only", errno);
  return {};
}

fs::path Folders::DefaultDataFolder() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return fs::path(xdg) / kFolderName;
  return HomeFolder() / ".local" / "share" / kFolderName;
}

Result<Folders> Folders::Prepare(const fs::path& dataOverride) {
  Folders folders;
  const bool named = !dataOverride.empty();
  // Made absolute so that a later change of working directory does not move the folders: "saves"
  // given in /home/p becomes /home/p/saves, with its cache in /home/p/saves/simmerak-cache.
  folders.data = named ? fs::absolute(dataOverride) : DefaultDataFolder();
  folders.cache = folders.data / kCacheName;
  folders.temporary = folders.data / kTemporaryName;
  // Has to come first, since the other two lie inside and mkdir makes one level only.
  if (Status made = PrepareDataFolder(folders.data, !named); !made) return made;
  for (const fs::path* folder : {&folders.cache, &folders.temporary})
    if (Status made = MakeOwnFolder(*folder); !made) return made;
  if (Status writable = CheckWritable(folders.data); !writable) return writable;
  return folders;
}

Status Folders::ClearTemporary() const {
  // Opened without following a link, so only the folder the game made and marked is emptied.
  int descriptor = open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return ErrnoFailure("Cannot open the folder " + temporary.string(), errno);
  if (!HasMark(temporary)) {
    close(descriptor);
    return Status::Failure("The game did not make " + temporary.string() + "; it is left as it is",
                           IoFault::Denied);
  }
  DIR* listing = fdopendir(descriptor);
  if (!listing) {
    const int error = errno;
    close(descriptor);
    return ErrnoFailure("Cannot list the folder " + temporary.string(), error);
  }
  Status cleared;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    // The mark must survive the emptying, or `MakeOwnFolder` would refuse this folder on the next
    // start.
    if (name == "." || name == ".." || name == kMarkName) continue;
    cleared = RemoveEntry(dirfd(listing), name, temporary / name);
    if (!cleared) break;
  }
  closedir(listing);
  return cleared;
}

// The lock counts, not the file's existence, so a lock file left by a run that crashed does not
// block the next one.
Result<InstanceLock> InstanceLock::Acquire(const fs::path& folder) {
  fs::path path = folder / kLockName;
  int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kOwnerOnlyFile);
  if (descriptor < 0 && errno == ELOOP)
    return Status::Failure("The lock file " + path.string() +
                               " is a link; the game writes through no link. Remove it and start "
                               "again.",
                           IoFault::Denied);
  if (descriptor < 0) return ErrnoFailure("Cannot open the lock file " + path.string(), errno);
  struct stat info {};
  // Checks the descriptor, not the path, so it is the very file locked below that is tested.
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return Status::Failure("The lock file " + path.string() +
                               " is not a plain file; remove it "
                               "and start again.",
                           IoFault::Denied);
  }
  // LOCK_NB returns at once with EWOULDBLOCK when another holds the lock, instead of waiting for
  // that game to end.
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
  // Done only with the lock held, so a second game that is turned away leaves the first one's id
  // alone. Truncating clears a longer old id: "87" written over "4321" would leave a stray 1
  // behind.
  if (ftruncate(descriptor, 0) == 0 && write(descriptor, pid.data(), pid.size()) < 0) {
    // Not being able to note the process id does not weaken the lock.
  }
  return InstanceLock(descriptor);
}

// The source gives up the descriptor, so its end does not release the lock.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)) {}

// Any lock held here is released before the other is taken over.
InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (descriptor >= 0) close(descriptor);
    descriptor = std::exchange(other.descriptor, -1);
  }
  return *this;
}

// Closing the descriptor is what releases the lock.
InstanceLock::~InstanceLock() {
  if (descriptor >= 0) close(descriptor);
}

}  // namespace Engine
