#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class SpriteAtlasTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("simmerak-atlas-" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder);
    Image picture{64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255)};
    SavePng(picture, folder / "ui.png");
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return folder / name;
  }

  /// The message of the error loading `description` raises, or "" when it loads.
  std::string LoadError(const fs::path& description) {
    try {
      SpriteAtlas::Load(renderer, description);
      return "";
    } catch (const std::runtime_error& error) {
      return error.what();
    }
  }

  fs::path folder;
  Window window{WindowSettings{.size = {64, 48}, .headless = true}};
  Renderer renderer{window};
};

TEST_F(SpriteAtlasTest, LoadsSpritesByNameWithUvPivotAndBorder) {
  const auto file = Write("ui.json", R"({"image": "ui.png", "pixelsPerUnit": 50, "sprites": [
      {"name": "button", "x": 16, "y": 8, "width": 32, "height": 16, "pivot": [0.5, 0],
       "border": {"left": 4, "top": 5, "right": 6, "bottom": 7}},
      {"name": "coin", "x": 0, "y": 0, "width": 8, "height": 8, "pixelsPerUnit": 8}]})");
  const SpriteAtlas atlas = SpriteAtlas::Load(renderer, file);
  ASSERT_EQ(atlas.Sprites().size(), 2u);
  const Sprite* button = atlas.Find("button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->uv, (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
  EXPECT_EQ(button->size, (glm::vec2{32, 16}));
  EXPECT_EQ(button->pivot, (glm::vec2{0.5f, 0}));
  EXPECT_EQ(button->border, (SpriteBorder{4, 5, 6, 7}));
  EXPECT_EQ(button->pixelsPerUnit, 50);
  EXPECT_EQ(button->texture, atlas.GetTexture());
  EXPECT_EQ(atlas.Find("coin")->pixelsPerUnit, 8);
  EXPECT_EQ(atlas.Find("coin")->WorldSize(), (glm::vec2{1, 1}));
  EXPECT_EQ(atlas.Find("missing"), nullptr);
}

TEST_F(SpriteAtlasTest, ABrokenPictureOrDescriptionIsAnErrorNamingTheFile) {
  Write("broken.png", "\x89PNG\r\n\x1a\nthis is not really a picture");
  struct Case {
    std::string description;
    std::string names;  // expected in the message
  };
  const std::string sprite = R"("name": "a", "x": 0, "y": 0, "width": 8, "height": 8)";
  for (
      const Case& test : {
          Case{"{ not json", "atlas.json"},
          Case{R"(["a list"])", "atlas.json"},
          Case{R"({"sprites": []})", "image"},
          Case{R"({"image": "missing.png", "sprites": []})", "missing.png"},
          Case{R"({"image": "broken.png", "sprites": []})", "broken.png"},
          Case{R"({"image": "ui.png"})", "sprites"},
          Case{R"({"image": "ui.png", "sprites": [{"x": 0}]})", "sprite 0"},
          Case{
              R"({"image": "ui.png", "sprites": [{"name": "a", "x": 60, "y": 0, "width": 8, "height": 8}]})",
              "outside"},
          Case{
              R"({"image": "ui.png", "sprites": [{"name": "a", "x": 0, "y": 0, "width": "8", "height": 8}]})",
              "width"},
          Case{"{\"image\": \"ui.png\", \"sprites\": [{" + sprite + "}, {" + sprite + "}]}",
               "twice"},
          Case{"{\"image\": \"ui.png\", \"sprites\": [{" + sprite + R"(, "border": {"left": 9}}]})",
               "border"},
          Case{"{\"image\": \"ui.png\", \"sprites\": [{" + sprite + R"(, "pivot": [1]}]})",
               "pivot"},
          Case{R"({"image": "ui.png", "pixelsPerUnit": 0, "sprites": []})", "pixelsPerUnit"},
      }) {
    const std::string message = LoadError(Write("atlas.json", test.description));
    EXPECT_NE(message.find(test.names), std::string::npos) << test.description << " -> " << message;
    EXPECT_NE(message.find("atlas.json"), std::string::npos) << message;
  }
  EXPECT_NE(LoadError(folder / "nothing.json").find("nothing.json"), std::string::npos);
}

TEST_F(SpriteAtlasTest, FreesItsTextureOnceWhenMovedAndDestroyed) {
  const auto file = Write("ui.json", R"({"image": "ui.png", "sprites": []})");
  std::uint32_t id = 0;
  {
    SpriteAtlas first = SpriteAtlas::Load(renderer, file);
    id = first.GetTexture().id;
    SpriteAtlas second = std::move(first);
    EXPECT_EQ(second.GetTexture().id, id);
  }
  // The id is free again, so the next texture takes it.
  EXPECT_EQ(renderer.CreateTexture(1, 1, {}).id, id);
}

}  // namespace
}  // namespace Engine
