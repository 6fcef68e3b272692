/*
 * Checks how the game lays out its data, cache and temporary folders and how it locks a data
 * folder against a second instance. Each test builds its own scratch tree, places files, links or
 * modes in it, prepares the folders and then looks at the disk again. Much of it is about what
 * must survive: the player's own files, and whatever a link points at.
 */
#include "engine/platform/Folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "engine/platform/ScratchFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

unsigned ModeOf(const fs::path& path) {
  // Zeroed first, so a path that cannot be read gives mode 0 and fails the comparisons. `stat`
  // follows links, and the mask leaves just the permission bits.
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

/// Sets an environment variable for one scope and puts the old value back after it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name(name) {
    // The old value is copied before the variable changes, because the text `getenv` points to may
    // not outlast `setenv`. A null `value` unsets the variable.
    if (const char* old = std::getenv(name)) before = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (before)
      setenv(name, before->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name;
  // Empty means the variable was not set, which differs from being set to an empty text; the
  // destructor restores either state.
  std::optional<std::string> before;
};

std::string Read(const fs::path& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(Folders, MakesOwnerOnlyCacheAndTemporaryFoldersAndEmptiesOnlyTheTemporaryOne) {
  ScratchFolder scratch;
  fs::path data = scratch / "player";
  Result<Folders> folders = Folders::Prepare(data);
  ASSERT_TRUE(folders) << folders.Error();
  EXPECT_EQ(folders->Data(), data);
  EXPECT_EQ(folders->Persistent(), data);
  for (const fs::path& folder : {folders->Data(), folders->Cache(), folders->Temporary()}) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;
  }
  // What lies below the temporary folder goes; what a link there points at stays.
  fs::create_directories(scratch / "elsewhere");
  std::ofstream(scratch / "elsewhere" / "kept") << "k";
  std::ofstream(folders->Temporary() / "leftover") << "x";
  fs::create_directories(folders->Temporary() / "sub" / "deeper");
  // A cleanup that walked through this link would delete `kept`, which lies outside the temporary
  // folder. It sits two levels down, so the check covers nested links too.
  fs::create_directory_symlink(scratch / "elsewhere", folders->Temporary() / "sub" / "link");
  ASSERT_TRUE(folders->ClearTemporary());
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folders->Temporary())) left.push_back(entry);
  ASSERT_EQ(left.size(), 1u);  // the game's own mark, so the next start knows the folder
  EXPECT_EQ(Read(scratch / "elsewhere" / "kept"), "k");
  // A second start finds the folders it made and marked.
  ASSERT_TRUE(Folders::Prepare(data));
}

TEST(Folders, LeavesAloneWhatTheGameDidNotMake) {
  ScratchFolder scratch;
  fs::create_directories(scratch / "elsewhere" / "w");
  const fs::path outside = scratch / "elsewhere" / "w" / "f";
  // `lay` puts the obstacle into a fresh data folder, and `starts` says whether preparing that
  // folder should still succeed. Things under names the game does not use are no obstacle; a link
  // or an unmarked folder under one of its own names stops the start.
  struct Case {
    const char* what;
    std::function<void(const fs::path& data)> lay;
    bool starts;
  };
  const Case cases[] = {
      {"a folder of the player's named tmp",
       [&](const fs::path& data) {
         fs::create_directories(data / "tmp" / "w");
         std::ofstream(data / "tmp" / "w" / "f") << "k";
       },
       true},
      {"a link named tmp",
       [&](const fs::path& data) {
         fs::create_directory_symlink(scratch / "elsewhere", data / "tmp");
       },
       true},
      {"a link where the temporary folder goes",
       [&](const fs::path& data) {
         fs::create_directory_symlink(scratch / "elsewhere", data / "simmerak-tmp");
       },
       false},
      {"an unmarked folder where the temporary folder goes",
       [&](const fs::path& data) {
         fs::create_directories(data / "simmerak-tmp");
         std::ofstream(data / "simmerak-tmp" / "f") << "k";
       },
       false},
      {"a link where the cache goes",
       [&](const fs::path& data) {
         fs::create_directory_symlink(scratch / "elsewhere", data / "simmerak-cache");
       },
       false},
      {"a link where the write probe goes",
       [&](const fs::path& data) { fs::create_symlink(outside, data / ".write-probe"); }, true},
  };
  int index = 0;
  for (const Case& laid : cases) {
    // Writes the file and sets the modes anew for each case, so damage from one case cannot show
    // up in the next. `chmod` is used because the modes of new folders depend on the umask.
    std::ofstream(outside) << "k";
    chmod((scratch / "elsewhere").c_str(), 0755);
    // The index numbers the folders by table row, which the two checks after the loop rely on.
    const fs::path data = scratch / ("data" + std::to_string(index++));
    fs::create_directories(data);
    chmod(data.c_str(), 0755);
    laid.lay(data);
    Result<Folders> folders = Folders::Prepare(data);
    EXPECT_EQ(static_cast<bool>(folders), laid.starts) << laid.what;
    if (folders) {
      EXPECT_TRUE(folders->ClearTemporary()) << laid.what;
    } else {
      EXPECT_NE(folders.Error().find(data.string()), std::string::npos) << folders.Error();
    }
    EXPECT_EQ(Read(outside), "k") << laid.what;
    // Tightening the mode through a link would change the folder it points at, so that mode is
    // checked as well.
    EXPECT_EQ(ModeOf(scratch / "elsewhere"), 0755u) << laid.what;
    EXPECT_EQ(ModeOf(data), 0755u) << laid.what;  // a folder the player named keeps its mode
  }
  // Row 0 is the player's `tmp`, which must survive a successful start and a cleanup. Row 3 is the
  // unmarked temporary folder, which must survive the refusal.
  EXPECT_EQ(Read(scratch / "data0" / "tmp" / "w" / "f"), "k");
  EXPECT_EQ(Read(scratch / "data3" / "simmerak-tmp" / "f"), "k");
}

TEST(Folders, TheDefaultDataFolderIsMadeOwnerOnly) {
  ScratchFolder scratch;
  // Points the default location into the scratch folder, so preparing without an argument does not
  // touch the real home.
  ScopedVariable xdg("XDG_DATA_HOME", scratch.Path().c_str());
  fs::create_directories(scratch / "simmerak");
  chmod((scratch / "simmerak").c_str(), 0755);  // it bears the game's name: it is tightened
  Result<Folders> folders = Folders::Prepare();
  ASSERT_TRUE(folders) << folders.Error();
  EXPECT_EQ(ModeOf(scratch / "simmerak"), 0700u);
  // A named folder the game makes itself is owner-only too.
  ASSERT_TRUE(Folders::Prepare(scratch / "new" / "data"));
  EXPECT_EQ(ModeOf(scratch / "new" / "data"), 0700u);
}

TEST(Folders, DefaultDataFolderFollowsXdgThenHome) {
  // Fixes the fallback for the whole test; the inner variables are put back at the end of their
  // own scopes.
  ScopedVariable home("HOME", "/home/cook");
  {
    ScopedVariable xdg("XDG_DATA_HOME", "/srv/xdg");
    EXPECT_EQ(Folders::DefaultDataFolder(), fs::path("/srv/xdg/simmerak"));
  }
  // Unset, empty and relative values all count as no value, and the folder under HOME is used
  // instead.
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    ScopedVariable xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(Folders::DefaultDataFolder(), fs::path("/home/cook/.local/share/simmerak"))
        << (ignored ? ignored : "unset");
  }
}

TEST(Folders, AnUnusableDataFolderIsAClearError) {
  ScratchFolder scratch;
  std::ofstream(scratch / "a-file") << "not a folder";
  // The first path is a file itself, and the second would need a folder below a file. Neither can
  // be created, and the error has to name the place.
  for (const fs::path& data : {scratch / "a-file", scratch / "a-file" / "below"}) {
    Result<Folders> folders = Folders::Prepare(data);
    ASSERT_FALSE(folders) << data;
    EXPECT_NE(folders.Error().find(scratch.Path().string()), std::string::npos) << folders.Error();
  }
  if (geteuid() != 0) {  // permissions do not bind the superuser
    fs::path locked = scratch / "locked";
    fs::create_directories(locked);
    // Mode 0500 lets the owner read and enter the folder but not create anything in it, so making
    // `data` fails with a fault that reads as denied.
    chmod(locked.c_str(), 0500);
    Result<Folders> folders = Folders::Prepare(locked / "data");
    ASSERT_FALSE(folders);
    EXPECT_EQ(folders.GetStatus().Fault(), IoFault::Denied);
  }
}

TEST(InstanceLock, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds) {
  ScratchFolder scratch;
  // The optional lets the test end the first lock midway with `reset`, while the variable stays in
  // scope.
  std::optional<Result<InstanceLock>> first(InstanceLock::Acquire(scratch.Path()));
  ASSERT_TRUE(*first) << first->Error();
  // Both attempts come from the same process, so a lock that counts per process, as POSIX record
  // locks do, would let this one through.
  Result<InstanceLock> second = InstanceLock::Acquire(scratch.Path());
  ASSERT_FALSE(second);
  EXPECT_NE(second.Error().find("already running"), std::string::npos) << second.Error();
  EXPECT_NE(second.Error().find(scratch.Path().string()), std::string::npos) << second.Error();
  first.reset();
  EXPECT_TRUE(InstanceLock::Acquire(scratch.Path()));
}

TEST(InstanceLock, ALinkWhereTheLockGoesIsRefusedAndNotWrittenThrough) {
  ScratchFolder scratch;
  std::ofstream(scratch / "some-file") << "mine";
  fs::create_directories(scratch / "data");
  // Opening the lock by its name would follow this link and could overwrite the file behind it, so
  // the refusal is checked together with the file's content.
  fs::create_symlink(scratch / "some-file", scratch / "data" / "simmerak.lock");
  Result<InstanceLock> lock = InstanceLock::Acquire(scratch / "data");
  ASSERT_FALSE(lock);
  EXPECT_NE(lock.Error().find("is a link"), std::string::npos) << lock.Error();
  EXPECT_EQ(Read(scratch / "some-file"), "mine");
}

}  // namespace
}  // namespace Engine
