#include "engine/platform/Folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/platform/ScratchFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

/// Sets an environment variable for one scope and puts the old value back after it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name(name) {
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
  const char* name;
  std::optional<std::string> before;
};

TEST(Folders, MakesOwnerOnlyDataCacheAndTemporaryFolders) {
  ScratchFolder scratch;
  fs::path data = scratch / "player";
  fs::create_directories(data);
  chmod(data.c_str(), 0755);  // an existing folder open to others is tightened
  Result<Folders> folders = Folders::Prepare(data);
  ASSERT_TRUE(folders) << folders.Error();
  EXPECT_EQ(folders->Data(), data);
  EXPECT_EQ(folders->Persistent(), data);
  for (const fs::path& folder : {folders->Data(), folders->Cache(), folders->Temporary()}) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;
  }
  std::ofstream(folders->Temporary() / "leftover") << "x";
  fs::create_directories(folders->Temporary() / "sub" / "deeper");
  ASSERT_TRUE(folders->ClearTemporary());
  EXPECT_TRUE(fs::is_empty(folders->Temporary()));
}

TEST(Folders, DefaultDataFolderFollowsXdgThenHome) {
  ScopedVariable home("HOME", "/home/cook");
  {
    ScopedVariable xdg("XDG_DATA_HOME", "/srv/xdg");
    EXPECT_EQ(Folders::DefaultDataFolder(), fs::path("/srv/xdg/simmerak"));
  }
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    ScopedVariable xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(Folders::DefaultDataFolder(), fs::path("/home/cook/.local/share/simmerak"))
        << (ignored ? ignored : "unset");
  }
}

TEST(Folders, AnUnusableDataFolderIsAClearError) {
  ScratchFolder scratch;
  std::ofstream(scratch / "a-file") << "not a folder";
  for (const fs::path& data : {scratch / "a-file", scratch / "a-file" / "below"}) {
    Result<Folders> folders = Folders::Prepare(data);
    ASSERT_FALSE(folders) << data;
    EXPECT_NE(folders.Error().find(scratch.Path().string()), std::string::npos) << folders.Error();
  }
  if (geteuid() != 0) {  // permissions do not bind the superuser
    fs::path locked = scratch / "locked";
    fs::create_directories(locked);
    chmod(locked.c_str(), 0500);
    Result<Folders> folders = Folders::Prepare(locked / "data");
    ASSERT_FALSE(folders);
    EXPECT_EQ(folders.GetStatus().Fault(), IoFault::Denied);
  }
}

TEST(InstanceLock, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds) {
  ScratchFolder scratch;
  std::optional<Result<InstanceLock>> first(InstanceLock::Acquire(scratch.Path()));
  ASSERT_TRUE(*first) << first->Error();
  Result<InstanceLock> second = InstanceLock::Acquire(scratch.Path());
  ASSERT_FALSE(second);
  EXPECT_NE(second.Error().find("already running"), std::string::npos) << second.Error();
  EXPECT_NE(second.Error().find(scratch.Path().string()), std::string::npos) << second.Error();
  first.reset();
  EXPECT_TRUE(InstanceLock::Acquire(scratch.Path()));
}

}  // namespace
}  // namespace Engine
