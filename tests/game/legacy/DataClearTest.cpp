/*
 * Checks that clearing the local player data removes the save files and the stored preferences,
 * that a copy made beforehand can still be read, and that the version text is cached until it is
 * flushed. The tests work on real files in a temporary folder named after the process. They also
 * change static state, namely the data path, the preference store, the resources and the
 * application version, and put it back or clear it when they are done.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/bundles/Resources.h"
#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/Application.h"
#include "framework/engine/EngineContext.h"
#include "framework/tester/ApplicationInfo.h"
#include "game/legacy/DataClearHelper.h"
#include "game/legacy/DataPointInitialization.h"
#include "game/legacy/VersionCheck.h"

namespace Simmerak::Legacy {
namespace {

namespace fs = std::filesystem;

class DataClearTest : public ::testing::Test {
 protected:
  // Files left by an earlier run with the same process id are removed first. The data path is set
  // before anything is stored, and the flush writes the coins to disk so that a copy of the
  // database file contains them.
  DataClearTest() {
    fs::remove_all(folder);
    fs::create_directories(folder);
    Tarvello::Engine::Application::SetPersistentDataPath(folder.string());
    store = ::Engine::Preferences::Open(folder / "preferences.db").Take();
    Tarvello::Data::KeyValueStoreDataProvider::SetStore(store.get());
    store->SetString("coins", "12");
    (void)store->Flush();
    std::ofstream(folder / "playerData.save") << "progress";
    std::ofstream(folder / "stats.dat") << "stats";
  }
  // The provider lets go of the store before the store is closed, and the folder is deleted only
  // after that.
  ~DataClearTest() override {
    Tarvello::Data::KeyValueStoreDataProvider::SetStore(nullptr);
    store.reset();
    Tarvello::Engine::Application::SetPersistentDataPath("");
    fs::remove_all(folder);
  }

  fs::path folder = fs::temp_directory_path() / ("simmerak-clear-" + std::to_string(::getpid()));
  std::unique_ptr<::Engine::Preferences> store;
};

// The copy has to be made before ClearLocal, and its path is empty if it failed. The wipe must
// take both files and the coins key but leave the copy alone.
TEST_F(DataClearTest, AWipeAfterAFormatErrorKeepsACopyFirst) {
  std::string backup = DataPointInitialization::KeepCopyOfPlayerData();
  ASSERT_FALSE(backup.empty());
  DataClearHelper::ClearLocal();
  EXPECT_FALSE(fs::exists(folder / "playerData.save"));
  EXPECT_FALSE(fs::exists(folder / "stats.dat"));
  EXPECT_FALSE(store->Has("coins"));

  std::ifstream kept(fs::path(backup) / "playerData.save");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "progress");
  // Opening the copy as a store of its own shows that it is a usable database with the value in
  // it, not merely a file of that name.
  auto copy = ::Engine::Preferences::Open(fs::path(backup) / "preferences.db");
  ASSERT_TRUE(copy) << copy.Error();
  EXPECT_EQ((*copy)->GetString("coins"), "12");
}

// With stats.dat already gone, the wipe must still remove the other file and must not throw.
TEST_F(DataClearTest, AMissingSaveFileIsNoError) {
  fs::remove(folder / "stats.dat");
  DataClearHelper::ClearLocal();
  EXPECT_FALSE(fs::exists(folder / "playerData.save"));
}

// The cache is static, so it is flushed before the first check to drop whatever an earlier test
// left in it.
TEST(LegacyVersionCheck, ReadsTheVersionsOnceUntilFlushed) {
  const fs::path folder =
      fs::temp_directory_path() / ("legacy-versions-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  Engine::Resources resources(folder);
  Tarvello::Engine::EngineContext::BindResources(&resources);
  const auto previous = Tarvello::TesterGUI::ApplicationInfo::Version();
  Tarvello::TesterGUI::ApplicationInfo::Set({.version = "1.4.0"});
  VersionCheck::Flush();

  // The text is the version, a space and the revision, so without a revision file it ends in the
  // space.
  EXPECT_EQ(VersionCheck::VersionFull(), "1.4.0 ") << "no revision shipped";
  std::ofstream(folder / "repositoryVersion.txt") << "r812";
  // Only a revision that was found is kept. After an empty one the file is looked up again, and
  // r812 appears without a flush.
  EXPECT_EQ(VersionCheck::VersionFull(), "1.4.0 r812") << "an empty revision is looked for again";
  Tarvello::TesterGUI::ApplicationInfo::Set({.version = "1.5.0"});
  std::ofstream(folder / "repositoryVersion.txt") << "r900";
  // Version and revision have both changed by now, yet the old pair stays until Flush, after which
  // 1.5.0 and r900 appear together.
  EXPECT_EQ(VersionCheck::VersionShort(), "1.4.0") << "kept until flushed";
  EXPECT_EQ(VersionCheck::VersionFull(), "1.4.0 r812");
  VersionCheck::Flush();
  EXPECT_EQ(VersionCheck::VersionFull(), "1.5.0 r900");

  // Flushed again so that later tests do not read 1.5.0, and the resources are unbound before the
  // local object and its folder go away.
  VersionCheck::Flush();
  Tarvello::TesterGUI::ApplicationInfo::Set({.version = previous});
  Tarvello::Engine::EngineContext::BindResources(nullptr);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace Simmerak::Legacy
