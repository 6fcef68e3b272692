#include "engine/scene/SceneFileCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/ScratchFolder.h"

namespace Engine {
namespace {

/// Writes a scene file named `name` whose text is `size` bytes long.
std::filesystem::path WriteScene(const Testing::ScratchFolder& folder, const std::string& name,
                                 std::size_t size = 100) {
  std::string text = R"({"format": 1, "name": ")" + name + R"(", "objects": []})";
  text.resize(std::max(size, text.size()), ' ');
  const std::filesystem::path file = folder / (name + ".scene.json");
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

bool SameParse(const SceneFile& a, const SceneFile& b) { return &a.Name() == &b.Name(); }

TEST(SceneFileCache, AnUnchangedFileIsParsedOnceAndAChangedOneAgain) {
  Testing::ScratchFolder folder;
  const std::filesystem::path file = WriteScene(folder, "shop");
  SceneFileCache cache;
  const SceneFile first = cache.Get(file);
  EXPECT_TRUE(SameParse(cache.Get(file), first));
  EXPECT_EQ(cache.HeldText(), 100u);

  WriteScene(folder, "shop", 120);
  const SceneFile changed = cache.Get(file);
  EXPECT_FALSE(SameParse(changed, first));
  EXPECT_EQ(cache.HeldText(), 120u);

  // A file made bad is an error, as when read directly, and nothing of it is kept.
  std::ofstream(file, std::ios::binary) << "{ not json";
  EXPECT_THROW(cache.Get(file), SceneFileError);
  EXPECT_EQ(cache.HeldText(), 0u);
  EXPECT_THROW(cache.Get(folder / "missing.scene.json"), SceneFileError);
}

TEST(SceneFileCache, WithinItsLimitKeepsTheFilesLoadedMostOften) {
  Testing::ScratchFolder folder;
  const auto shop = WriteScene(folder, "shop"), lives = WriteScene(folder, "lives"),
             menu = WriteScene(folder, "menu"), huge = WriteScene(folder, "huge", 500);
  SceneFileCache cache(250);
  const SceneFile keptShop = cache.Get(shop);
  cache.Get(shop);
  const SceneFile firstLives = cache.Get(lives);
  cache.Get(menu);  // over the limit: lives, loaded as seldom but longer ago, goes
  EXPECT_EQ(cache.HeldText(), 200u);
  cache.Get(huge);  // larger than the whole limit: never kept
  EXPECT_EQ(cache.HeldText(), 200u);
  EXPECT_TRUE(SameParse(cache.Get(shop), keptShop));
  EXPECT_FALSE(SameParse(cache.Get(lives), firstLives));
  EXPECT_LE(cache.HeldText(), 250u);
}

}  // namespace
}  // namespace Engine
