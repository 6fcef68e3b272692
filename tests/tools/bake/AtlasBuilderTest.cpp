#include "bake/AtlasBuilder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/render/Bitmap.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

class BakeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("simmerak-bake-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = folder / name;
    std::ofstream(file) << text;
    return file;
  }

  fs::path folder;
};

TEST_F(BakeFolder, ReadsSizeSliceAndPivotFromTheRootElement) {
  const fs::path file = Write("box.svg",
                              "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "width=\"100px\" height='60' data-slice=\"10 12 14 16\" "
                              "data-pivot=\"0.5 0\"><rect width=\"100\" height=\"60\"/></svg>");
  const SvgSprite sprite = ReadSvgSprite(file, "ui/box");
  EXPECT_EQ(sprite.width, 100);
  EXPECT_EQ(sprite.height, 60);
  EXPECT_EQ(sprite.border, (std::array<float, 4>{10, 12, 14, 16}));
  EXPECT_EQ(sprite.pivot, (std::array<float, 2>{0.5f, 0}));
  const Pixels pixels = RasteriseSvg(sprite, 2);
  EXPECT_EQ(pixels.width, 200);
  EXPECT_EQ(pixels.height, 120);
  EXPECT_EQ(pixels.rgba[3], 255);  // the rectangle covers the first pixel
}

TEST_F(BakeFolder, BadSourcesAreErrorsNamingFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (auto [text, message] : {
           Case{"<svg width=\"10\">", "box.svg:1: needs a positive width and height"},
           Case{"\n<svg width=\"10\" height=\"x\">", "box.svg:2: height holds \"x\""},
           Case{"<svg width=\"10\" height=\"10\" data-slice=\"6 0 6 0\">",
                "larger than the sprite"},
           Case{"<svg width=\"10\" height=\"10\" data-slice=\"1 2\">", "four numbers"},
           Case{"no element here", "has no <svg> element"},
       }) {
    const fs::path file = Write("box.svg", text);
    try {
      ReadSvgSprite(file, "box");
      ADD_FAILURE() << text;
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
  const fs::path broken = Write("broken.svg", "<svg width=\"4\" height=\"4\"><rect</svg>");
  EXPECT_THROW(RasteriseSvg(ReadSvgSprite(broken, "broken"), 1), ContentError);
}

TEST_F(BakeFolder, PacksSpritesWithEdgePaddingAndDescribesThem) {
  AtlasBuilder builder(1);
  for (int i = 0; i < 3; ++i) {
    SvgSprite sprite;
    sprite.id = "ui/s" + std::to_string(i);
    sprite.width = sprite.height = 8;
    Pixels pixels{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, static_cast<std::uint8_t>(50 * i))};
    builder.Add(sprite, pixels);
  }
  const auto files = builder.Write(folder / "out", "ui");
  ASSERT_EQ(files.size(), 2u);
  const auto description = nlohmann::json::parse(std::ifstream(folder / "out" / "ui-0.json"));
  EXPECT_EQ(description["texture"], "ui-0.png");
  ASSERT_EQ(description["sprites"].size(), 3u);
  // No two sprites, with their padding, overlap.
  std::vector<std::array<int, 4>> boxes;
  for (const auto& [id, sprite] : description["sprites"].items())
    boxes.push_back({sprite["x"], sprite["y"], sprite["w"], sprite["h"]});
  for (std::size_t a = 0; a < boxes.size(); ++a)
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      const bool apart = boxes[a][0] + boxes[a][2] + AtlasBuilder::Padding <= boxes[b][0] ||
                         boxes[b][0] + boxes[b][2] + AtlasBuilder::Padding <= boxes[a][0] ||
                         boxes[a][1] + boxes[a][3] + AtlasBuilder::Padding <= boxes[b][1] ||
                         boxes[b][1] + boxes[b][3] + AtlasBuilder::Padding <= boxes[a][1];
      EXPECT_TRUE(apart) << a << " and " << b;
    }
}

TEST_F(BakeFolder, DescribesThePartOfAPictureThatIsDrawn) {
  AtlasBuilder builder(1);
  SvgSprite sprite;
  sprite.id = "figures/head";
  sprite.width = sprite.height = 8;
  // Opaque in columns 2 to 5 of rows 4 to 7, with a faint edge beside them that does not count;
  // a picture drawn to its edges says nothing.
  Pixels pixels{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 0)};
  for (int y = 4; y < 8; ++y)
    for (int x = 2; x < 6; ++x) pixels.rgba[(y * 8 + x) * 4 + 3] = 255;
  pixels.rgba[(4 * 8 + 1) * 4 + 3] = 20;
  builder.Add(sprite, pixels);
  sprite.id = "figures/body";
  builder.Add(sprite, Pixels{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)});
  builder.Write(folder / "out", "figures");
  const auto description = nlohmann::json::parse(std::ifstream(folder / "out" / "figures-0.json"));
  EXPECT_EQ(description["sprites"]["figures/head"]["drawn"],
            nlohmann::json::parse("[0.25, 0.5, 0.75, 1.0]"));
  EXPECT_FALSE(description["sprites"]["figures/body"].contains("drawn"));
}

TEST_F(BakeFolder, PagesAreOnlyAsLargeAsTheirSprites) {
  // One large sprite and ten small ones: packed in one row they would take 244x104 pixels; a
  // narrower page stacks the small ones beside the large one.
  AtlasBuilder builder(1);
  auto add = [&builder](const std::string& id, int side) {
    SvgSprite sprite;
    sprite.id = id;
    sprite.width = sprite.height = side;
    builder.Add(sprite, Pixels{side, side, std::vector<std::uint8_t>(side * side * 4, 200)});
  };
  add("ui/large", 100);
  for (int i = 0; i < 10; ++i) add("ui/small" + std::to_string(i), 10);
  builder.Write(folder / "out", "ui");
  std::ifstream file(folder / "out" / "ui-0.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  const Engine::ImageSize page = Engine::ReadImageSize(bytes, "ui-0.png");
  EXPECT_LT(page.width * page.height, 244 * 104);
  EXPECT_EQ(page.width % 4, 0);
  EXPECT_EQ(page.height % 4, 0);
  const auto description = nlohmann::json::parse(std::ifstream(folder / "out" / "ui-0.json"));
  ASSERT_EQ(description["sprites"].size(), 11u);
  for (const auto& [id, sprite] : description["sprites"].items()) {
    const int x = sprite["x"], y = sprite["y"], w = sprite["w"], h = sprite["h"];
    EXPECT_TRUE(x >= AtlasBuilder::Padding && y >= AtlasBuilder::Padding &&
                x + w + AtlasBuilder::Padding <= page.width &&
                y + h + AtlasBuilder::Padding <= page.height)
        << id << " at " << x << "," << y << " on a page of " << page.width << "x" << page.height;
  }
}

TEST_F(BakeFolder, PiecesAsWideAsAScreenTakePagesApartFromTheSmallOnes) {
  AtlasBuilder builder(1);
  auto add = [&builder](const std::string& id, int width, int height) {
    SvgSprite sprite;
    sprite.id = id;
    sprite.width = width;
    sprite.height = height;
    builder.Add(sprite, Pixels{width, height,
                               std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                                             static_cast<std::size_t>(height) * 4,
                                                         90)});
  };
  add("kitchen/small0", 40, 30);
  add("kitchen/backdrop", AtlasBuilder::WideSpriteWidth, 8);
  add("kitchen/small1", 20, 50);
  add("kitchen/worktop", AtlasBuilder::WideSpriteWidth + 100, 4);
  const auto files = builder.Write(folder / "out", "kitchen");
  ASSERT_EQ(files.size(), 4u) << "two pages, where all would fit on one";
  std::map<std::string, int> pageOf;
  for (int page = 0; page < 2; ++page) {
    const auto description = nlohmann::json::parse(
        std::ifstream(folder / "out" / ("kitchen-" + std::to_string(page) + ".json")));
    for (const auto& [id, sprite] : description["sprites"].items()) pageOf[id] = page;
  }
  EXPECT_EQ(pageOf, (std::map<std::string, int>{{"kitchen/backdrop", 0},
                                                {"kitchen/worktop", 0},
                                                {"kitchen/small0", 1},
                                                {"kitchen/small1", 1}}));
}

/// How the drawing library moves a sprite's ends: it takes them as float fractions of the page
/// and cuts their products with the page's size to whole pixels.
std::pair<int, int> DrawnShifts(int at, int length, int page) {
  const float size = static_cast<float>(page);
  const float start = static_cast<float>(at) / size;
  const float end = start + static_cast<float>(length) / size;
  return {static_cast<int>(start * size) - at, static_cast<int>(end * size) - at - length};
}

TEST_F(BakeFolder, CopiesOnPagesOfTheirOwnAreDrawnAsFromTheirFirstPage) {
  struct Case {
    const char* id;
    int width, height;
    AtlasBuilder::Placement drawnAs;  // on a kitchen page of 3456x1572
  };
  // Places where the library moves neither end, the left or right end, both, and the top.
  const std::vector<Case> cases = {{"upgrades/a", 40, 30, {2, 2, 3456, 1572}},
                                   {"upgrades/b", 600, 227, {113, 2, 3456, 1572}},
                                   {"upgrades/c", 600, 227, {224, 126, 3456, 1572}},
                                   {"upgrades/d", 453, 227, {927, 622, 3456, 1572}}};
  AtlasBuilder builder(1);
  builder.SetPageEachSprite(true);
  for (const Case& c : cases) {
    SvgSprite sprite;
    sprite.id = c.id;
    sprite.width = c.width;
    sprite.height = c.height;
    builder.Add(
        sprite,
        Pixels{c.width, c.height,
               std::vector<std::uint8_t>(static_cast<std::size_t>(c.width) * c.height * 4, 90)},
        c.drawnAs);
  }
  SvgSprite loose;
  loose.id = "upgrades/loose";
  loose.width = 20;
  loose.height = 10;
  builder.Add(loose, Pixels{20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 90)});
  ASSERT_EQ(builder.Write(folder / "out", "upgrades").size(), 2 * (cases.size() + 1))
      << "a page for each sprite";

  std::map<std::string, int> seen;
  for (std::size_t page = 0; page <= cases.size(); ++page) {
    const std::string stem = "upgrades-" + std::to_string(page);
    const auto description =
        nlohmann::json::parse(std::ifstream(folder / "out" / (stem + ".json")));
    ASSERT_EQ(description["sprites"].size(), 1u) << stem;
    const Engine::Bitmap picture = Engine::LoadImage(folder / "out" / (stem + ".png"));
    const auto sprite = description["sprites"].begin();
    const std::string id = sprite.key();
    const nlohmann::json& entry = sprite.value();
    ++seen[id];
    const int x = entry["x"], y = entry["y"], w = entry["w"], h = entry["h"];
    EXPECT_LE(picture.width, w + 2 * AtlasBuilder::Padding + 64) << id;
    EXPECT_LE(picture.height, h + 2 * AtlasBuilder::Padding + 64) << id;
    EXPECT_GE(x, AtlasBuilder::Padding);
    EXPECT_GE(y, AtlasBuilder::Padding);
    for (const Case& c : cases) {
      if (id != c.id) continue;
      EXPECT_EQ(DrawnShifts(x, w, picture.width), DrawnShifts(c.drawnAs.x, w, c.drawnAs.pageWidth))
          << id;
      EXPECT_EQ(DrawnShifts(y, h, picture.height),
                DrawnShifts(c.drawnAs.y, h, c.drawnAs.pageHeight))
          << id;
    }
  }
  EXPECT_EQ(seen.size(), cases.size() + 1);
  // The fixture's places do move the ends, or the test shows nothing.
  EXPECT_NE(DrawnShifts(113, 600, 3456), std::make_pair(0, 0));
  EXPECT_NE(DrawnShifts(126, 227, 1572), std::make_pair(0, 0));
}

}  // namespace
}  // namespace Bake
