/*
 * Writes small JSON atlas descriptions beside a PNG, loads them through a renderer on a headless
 * window, and checks the sprites, errors and texture that result. The fixture gives the running
 * test its own folder holding a 64 by 32 picture, which the expected fractions are worked out
 * from. Descriptions measure from the top of the picture while loaded sprites measure from the
 * bottom, so the first test is mostly about that turn. The others cover what a failed load says
 * and who frees the texture after a move.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class SpriteAtlasTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes that run side by side out of each
    // other's files, since TearDown removes the whole folder.
    folder = fs::temp_directory_path() /
             ("simmerak-atlas-" + std::to_string(::getpid()) + "-" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder);
    // Four bytes a pixel, all 255. The size matters more than the colour: the uv values and the
    // "outside" case below depend on 64 by 32.
    Bitmap picture{64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255)};
    SavePng(picture, folder / "ui.png");
  }
  void TearDown() override { fs::remove_all(folder); }

  // The stream is a temporary, so it is flushed and closed at the end of its statement, before the
  // path is returned for loading. A second call with the same name replaces the earlier text.
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return folder / name;
  }

  /// The message of the error loading `description` raises, or "" when it loads.
  std::string LoadError(const fs::path& description) {
    // An exception of another type passes through and fails the test, so this also pins down the
    // type that loading throws.
    try {
      SpriteAtlas::Load(renderer, description);
      return "";
    } catch (const std::runtime_error& error) {
      return error.what();
    }
  }

  fs::path folder;
  Window window{WindowSettings{.size = {64, 48}, .headless = true}};
  // Declared after the window it is built on, so it is also destroyed before it.
  Renderer renderer{window};
};

TEST_F(SpriteAtlasTest, LoadsSpritesByNameWithUvPivotAndBorder) {
  // As the baker writes it: picture pixels, reference sizes, pivot from the top, border
  // top-right-bottom-left.
  const auto file = Write("ui-0.json", R"({"texture": "ui.png", "scale": 2, "sprites": {
      "button": {"x": 16, "y": 8, "w": 32, "h": 16, "width": 16, "height": 8, "pivot": [0.5, 0],
                 "border": [1, 2, 3, 4], "drawn": [0.25, 0, 1, 0.5]},
      "coin": {"x": 0, "y": 0, "w": 8, "h": 8, "pixelsPerUnit": 4}}})");
  const SpriteAtlas atlas = SpriteAtlas::Load(renderer, file);
  ASSERT_EQ(atlas.Sprites().size(), 2u);
  const Sprite* button = atlas.Find("button");
  ASSERT_NE(button, nullptr);
  // x is 16/64 = 0.25, the width 32/64 and the height 16/32 are 0.5. Eight rows lie above the
  // sprite and 32 - 8 - 16 = 8 below it, so y is 8/32 = 0.25.
  EXPECT_EQ(button->uv, (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
  EXPECT_EQ(button->size, (glm::vec2{16, 8}));
  EXPECT_EQ(button->pivot, (glm::vec2{0.5f, 1})) << "the top edge, held from the bottom";
  EXPECT_EQ(button->border, (SpriteBorder{.left = 4, .top = 1, .right = 2, .bottom = 3}));
  // The description gives edges as left, top, right, bottom, the sprite a corner and a size: width
  // 1 - 0.25 = 0.75, height 0.5 - 0 = 0.5, and y is 1 - 0.5 = 0.5 once counted from the bottom.
  EXPECT_EQ(button->drawn, (Rect{0.25f, 0.5f, 0.75f, 0.5f}))
      << "the top half, held from the bottom";
  EXPECT_EQ(button->pixelsPerUnit, SpriteAtlas::DefaultPixelsPerUnit);
  EXPECT_EQ(button->texture, atlas.GetTexture());
  const Sprite* coin = atlas.Find("coin");
  EXPECT_EQ(coin->size, (glm::vec2{4, 4})) << "picture pixels over the scale";
  // Size 4 over the sprite's own 4 pixels per unit makes one unit.
  EXPECT_EQ(coin->WorldSize(), (glm::vec2{1, 1}));
  EXPECT_EQ(coin->pivot, (glm::vec2{0.5f, 0.5f}));
  EXPECT_EQ(coin->drawn, (Rect{0, 0, 1, 1})) << "drawn whole unless it says otherwise";
  EXPECT_EQ(atlas.Find("missing"), nullptr);
  // The third argument replaces the default for sprites that give no value themselves, as the
  // button does and the coin does not.
  const SpriteAtlas kitchen = SpriteAtlas::Load(renderer, file, SpriteAtlas::KitchenPixelsPerUnit);
  EXPECT_EQ(kitchen.Find("button")->pixelsPerUnit, 540);
  EXPECT_EQ(kitchen.Find("coin")->pixelsPerUnit, 4) << "the description's own value wins";
}

TEST_F(SpriteAtlasTest, ABrokenPictureOrDescriptionIsAnErrorNamingTheFile) {
  // Starts with the PNG signature, so the file has to be rejected for what follows it.
  Write("broken.png", "\x89PNG\r\n\x1a\nthis is not really a picture");
  struct Case {
    std::string description;
    std::string names;  // expected in the message
  };
  // A rectangle that fits the picture, so a case built on it can fail only for the field added
  // after it.
  const std::string at = R"("x": 0, "y": 0, "w": 8, "h": 8)";
  // The numbers sit just past a limit: x 60 + 8 = 68 exceeds the width of 64, a border of 9
  // exceeds a sprite 8 pixels high, and drawn edges 0.5 to 0.5 leave no width.
  for (const Case& test : {
           Case{"{ not json", "atlas.json"},
           Case{R"(["a list"])", "atlas.json"},
           Case{R"({"sprites": {}})", "texture"},
           Case{R"({"texture": "missing.png", "sprites": {}})", "missing.png"},
           Case{R"({"texture": "broken.png", "sprites": {}})", "broken.png"},
           Case{R"({"texture": "ui.png"})", "sprites"},
           Case{R"({"texture": "ui.png", "sprites": {"a": {"x": 0}}})", "\"a\""},
           Case{R"({"texture": "ui.png", "sprites": {"a": {"x": 60, "y": 0, "w": 8, "h": 8}}})",
                "outside"},
           Case{R"({"texture": "ui.png", "sprites": {"a": {"x": 0, "y": 0, "w": "8", "h": 8}}})",
                "\"w\""},
           Case{R"({"texture": "ui.png", "sprites": {"a": {)" + at +
                    R"(, "border": [9, 0, 0, 0]}}})",
                "border"},
           Case{
               R"({"texture": "ui.png", "sprites": {"a": {)" + at + R"(, "border": {"left": 1}}}})",
               "border"},
           Case{R"({"texture": "ui.png", "sprites": {"a": {)" + at + R"(, "pivot": [1]}}})",
                "pivot"},
           Case{R"({"texture": "ui.png", "sprites": {"a": {)" + at +
                    R"(, "drawn": [0.5, 0, 0.5, 1]}}})",
                "drawn"},
           Case{R"({"texture": "ui.png", "sprites": {"a": {)" + at +
                    R"(, "drawn": [0, 0, 1.5, 1]}}})",
                "drawn"},
           Case{R"({"texture": "ui.png", "sprites": {"a": {)" + at + R"(, "width": -1}}})", "size"},
           Case{R"({"texture": "ui.png", "scale": 0, "sprites": {}})", "scale"},
           Case{R"({"texture": "ui.png", "pixelsPerUnit": 0, "sprites": {}})", "pixelsPerUnit"},
       }) {
    const std::string message = LoadError(Write("atlas.json", test.description));
    EXPECT_NE(message.find(test.names), std::string::npos) << test.description << " -> " << message;
    // The description must be named even when the fault lies in the picture it points to, as with
    // missing.png.
    EXPECT_NE(message.find("atlas.json"), std::string::npos) << message;
  }
  EXPECT_NE(LoadError(folder / "nothing.json").find("nothing.json"), std::string::npos);
}

TEST_F(SpriteAtlasTest, FreesItsTextureOnceWhenMovedAndDestroyed) {
  const auto file = Write("ui.json", R"({"texture": "ui.png", "sprites": {}})");
  std::uint32_t id = 0;
  {
    SpriteAtlas first = SpriteAtlas::Load(renderer, file);
    id = first.GetTexture().id;
    // Both atlases are destroyed at the end of the block, so the one moved from must have given up
    // its claim to the texture.
    SpriteAtlas second = std::move(first);
    EXPECT_EQ(second.GetTexture().id, id);
  }
  // The id is free again, so the next texture takes it.
  EXPECT_EQ(renderer.CreateTexture(1, 1, {}).id, id);
}

}  // namespace
}  // namespace Engine
