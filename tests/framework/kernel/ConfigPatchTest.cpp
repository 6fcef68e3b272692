/*
 * Checks how a patch is merged into the running configuration, undone by its counter-patch,
 * stored, and applied again at the next load. ApplyPatch finds its target through the core's
 * configuration slot, while LoadConfig builds a separate object from the shipped text and the
 * stored records. The patch, its counter-patch, its id and the hash of the patched configuration
 * belong together, and several tests check that they are dropped together. The last test leaves
 * the fake storage and exercises the file-backed one in a scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Codec.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/KernelFixture.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigStorage.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello::Testing {
namespace {

constexpr const char* Shipped = R"({"shop":{"x":"1","y":"1"}})";

class ConfigPatchTest : public KernelTest {
 protected:
  // The text must be shipped before it is loaded, and the slot filled before a test applies a
  // patch. The slot holds a plain pointer; `config` keeps the object alive.
  ConfigPatchTest() {
    ShipConfig(Shipped);
    config = ConfigTools::LoadConfig();
    Core::SetSlot("Tarvello.Config", config.get());
  }
  // The local patch and the slot are shared across tests. Both are cleared here, the slot before
  // the member it points to goes away.
  ~ConfigPatchTest() override {
    ConfigTools::SetLocalPatch("");
    Core::SetSlot("Tarvello.Config", nullptr);
  }

  // A path that does not exist gives a marker text, so an expectation fails readably and does not
  // dereference null.
  std::string Value(const std::string& path) const {
    auto leaf = config->GetProperty(path);
    return leaf ? leaf->Value() : "(none)";
  }
  std::string Counter() { return storage.files[ConfigTools::LastCounterPatchFilename]; }

  std::shared_ptr<Config> config;
};

TEST_F(ConfigPatchTest, ANewPatchReplacesTheOldOneAndItsCounterPatchRestoresTheShippedValues) {
  // The counter-patch records the former value of just what the patch touched: x goes from 1 to 2,
  // so it holds x as 1 and says nothing of y.
  ConfigTools::ApplyPatch(R"({"shop":{"x":"2"}})", true);
  EXPECT_EQ(Value("shop/x"), "2");
  EXPECT_EQ(Counter(), R"({"shop":{"x":"1"}})");
  // The id is the MD5 of the patch text, in hex.
  EXPECT_EQ(storage.preferences[ConfigTools::LastPatchIdKey],
            Base::Md5Hex(std::string_view(R"({"shop":{"x":"2"}})")));

  // The first patch is undone before the second is merged, so x returns to 1. Since z did not
  // exist in the shipped document, its counter value is null, which removes it again.
  ConfigTools::ApplyPatch(R"({"shop":{"y":"3","z":"4"}})", true);
  EXPECT_EQ(Value("shop/x"), "1");
  EXPECT_EQ(Value("shop/y"), "3");
  EXPECT_EQ(Value("shop/z"), "4");
  EXPECT_EQ(Counter(), R"({"shop":{"y":"1","z":null}})");

  ConfigTools::ApplyPatch(R"({"shop":{"y":"5"}})", true);
  EXPECT_EQ(Counter(), R"({"shop":{"y":"1"}})");  // the shipped value, not the last patch's

  ConfigTools::ApplyPatch(R"({"shop":{"y":"5"}})", true);
  EXPECT_TRUE(Logged("New patch is identical to currently applied one"));
}

// A fresh load merges the stored patch as long as the configuration hash is the one it was stored
// under.
TEST_F(ConfigPatchTest, TheStoredPatchIsReappliedAtTheNextStartOfTheSameBuildOnly) {
  ConfigTools::ApplyPatch(R"({"shop":{"x":"2"}})", true);
  EXPECT_EQ(ConfigTools::LoadConfig(std::string(Shipped))->GetProperty("shop/x")->Value(), "2");

  // With another hash the patch counts as belonging to a different build: the load gives the
  // shipped x and deletes both files and both preference values.
  ConfigTools::SetConfigHash("another build");
  EXPECT_EQ(ConfigTools::LoadConfig(std::string(Shipped))->GetProperty("shop/x")->Value(), "1");
  EXPECT_EQ(storage.preferences[ConfigTools::LastPatchIdKey], "");
  EXPECT_EQ(storage.preferences[ConfigTools::PatchedConfigHashKey], "");
  EXPECT_TRUE(storage.files.empty());
}

TEST_F(ConfigPatchTest, ALocalPatchGoesOverTheStoredOneInEveryLoadAndIsNeverStored) {
  ConfigTools::ApplyPatch(R"({"shop":{"x":"2","y":"2"}})", true);
  // A copy taken before the local patch is set, so that any write to the stored files would show.
  const auto stored = storage.files;
  ConfigTools::SetLocalPatch(R"({"shop":{"y":"3","z":"4"}})");
  auto loaded = ConfigTools::LoadConfig(std::string(Shipped));
  EXPECT_EQ(loaded->GetProperty("shop/x")->Value(), "2");
  EXPECT_EQ(loaded->GetProperty("shop/y")->Value(), "3");
  EXPECT_EQ(loaded->GetProperty("shop/z")->Value(), "4");
  EXPECT_EQ(storage.files, stored);

  // Malformed text and text that is no object change nothing.
  EXPECT_ANY_THROW(ConfigTools::SetLocalPatch(R"({"shop":)"));
  // Valid JSON, but an array. The rejected calls leave the earlier local patch in force, which is
  // why z is still 4 afterwards.
  EXPECT_ANY_THROW(ConfigTools::SetLocalPatch("[1]"));
  EXPECT_EQ(ConfigTools::LoadConfig(std::string(Shipped))->GetProperty("shop/z")->Value(), "4");

  // An empty text removes the local patch. Then y falls back to 2 from the stored patch, not to
  // the shipped 1, and z is gone.
  ConfigTools::SetLocalPatch("");
  loaded = ConfigTools::LoadConfig(std::string(Shipped));
  EXPECT_EQ(loaded->GetProperty("shop/y")->Value(), "2");
  EXPECT_EQ(loaded->GetProperty("shop/z"), nullptr);
}

// The patch text breaks off in the middle. The counter-patch and the id are intact but useless
// without it, so the load removes them too.
TEST_F(ConfigPatchTest, ADamagedStoredPatchIsDiscardedAndTheShippedDocumentUsed) {
  storage.files[ConfigTools::LastPatchFilename] = R"({"shop":{"x":)";
  storage.files[ConfigTools::LastCounterPatchFilename] = "{}";
  storage.preferences[ConfigTools::LastPatchIdKey] = "id";
  auto loaded = ConfigTools::LoadConfig(std::string(Shipped));
  EXPECT_EQ(loaded->GetProperty("shop/x")->Value(), "1");
  EXPECT_TRUE(Logged("The stored config patch is damaged and was discarded"));
  EXPECT_TRUE(storage.files.empty());
  EXPECT_EQ(storage.preferences[ConfigTools::LastPatchIdKey], "");
}

// A stored patch with no counter-patch cannot be undone. Merging on top of it would mix two
// patches, so y keeps its shipped value.
TEST_F(ConfigPatchTest, WithoutItsCounterPatchNoFurtherPatchIsMerged) {
  storage.files[ConfigTools::LastPatchFilename] = R"({"shop":{"x":"2"}})";
  ConfigTools::ApplyPatch(R"({"shop":{"y":"3"}})", true);
  EXPECT_EQ(Value("shop/y"), "1");
  EXPECT_TRUE(
      Logged("Can't load last patch's counter-patch. To prevent data corruption, merge "
             "won't happen!"));
}

// Saving and merging are separate: a failed write costs the patch its survival to the next start,
// not its effect now. The malformed patch then leaves x at 2.
TEST_F(ConfigPatchTest, AFailedSaveStillAppliesThePatchAndAMalformedOneAppliesNothing) {
  storage.failWrites = true;
  ConfigTools::ApplyPatch(R"({"shop":{"x":"2"}})", true);
  EXPECT_EQ(Value("shop/x"), "2");
  EXPECT_TRUE(Logged("Could not save patch on the disk because of I/O Exception"));
  ConfigTools::ApplyPatch(R"({"shop":{"x":)", true);
  EXPECT_EQ(Value("shop/x"), "2");
  EXPECT_TRUE(Logged("Unable to apply patch. Invalid json format. Details in exception:\n"));
}

TEST_F(ConfigPatchTest, TheShippedTextMayComeCompressedAndItsHashIsChecked) {
  // With the plain resource gone, the loader has to turn to the compressed one.
  storage.resources.erase("Core/config");
  const auto packed = Base::Gzip(std::string_view(Shipped));
  storage.resources["Core/compressed_config"] = std::string(packed.begin(), packed.end());
  // The hash is taken over the unpacked text, not over the compressed bytes.
  ConfigTools::SetConfigHash(Base::Md5Hex(std::string_view(Shipped)));
  EXPECT_EQ(ConfigTools::LoadConfigText(), std::string(Shipped));
  EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
  EXPECT_TRUE(Logged("Loaded local config from compressed file."));
  storage.resources.erase("Core/compressed_config");
  // With neither resource present the result is an empty optional, which differs from an empty
  // text.
  EXPECT_EQ(ConfigTools::LoadConfigText(), std::nullopt);
  EXPECT_TRUE(Logged("Local config not found"));
}

TEST(EngineConfigStorage, WritesWholeFilesInTheFolderAndRefusesPathsOutOfIt) {
  const ::Engine::Testing::ScratchFolder scratch;
  const std::filesystem::path& folder = scratch.Path();
  auto preferences = ::Engine::Preferences::Open(folder / "prefs.db");
  ASSERT_TRUE(preferences);
  EngineConfigStorage storage(nullptr, folder, preferences->get());
  EXPECT_TRUE(storage.WriteFile("lastPatch.json", "{}").Ok());
  EXPECT_EQ(storage.ReadFile("lastPatch.json"), std::string("{}"));
  // The name would lead to the parent of the storage folder, so the write is refused.
  EXPECT_FALSE(storage.WriteFile("../escape.json", "{}").Ok());
  storage.SetString("Core_LastPatchId", "abc");
  EXPECT_TRUE(storage.Flush().Ok());
  EXPECT_EQ(storage.GetString("Core_LastPatchId"), "abc");
  storage.DeleteFile("lastPatch.json");
  EXPECT_FALSE(storage.FileExists("lastPatch.json"));
  // The folder does not exist. The write reports failure and does not create it.
  EngineConfigStorage missing(nullptr, folder / "not-there", nullptr);
  EXPECT_FALSE(missing.WriteFile("lastPatch.json", "{}").Ok());
}

}  // namespace
}  // namespace Tarvello::Testing
