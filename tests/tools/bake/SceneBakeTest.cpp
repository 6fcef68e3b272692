/*
 * Bakes small scenes, written as YAML into a temporary folder, and checks both what comes out and
 * how bad input is refused. The fixture first draws two SVG sprites into one atlas per art group,
 * because the checker is pointed at those atlases. The YAML then goes through ExpandScene, which
 * resolves templates into JSON, and on to SceneChecker; bad input surfaces as an exception from
 * one or the other. Two tests also build the JSON into a live scene and read its components back.
 * The failing cases compare exception text, so the line breaks in their YAML are part of the test.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "bake/AtlasBuilder.h"
#include "bake/SceneBaker.h"
#include "bake/SvgSprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

constexpr const char* Box =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" "
    "data-slice=\"8 8 8 8\"><rect width=\"40\" height=\"30\" fill=\"#6CC04A\"/></svg>";
constexpr const char* Board =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"108\" height=\"54\" "
    "data-pivot=\"0.5 0\"><rect width=\"108\" height=\"54\" fill=\"#B9783F\"/></svg>";

// `text` and `width` carry defaults that a use may override, and `$name` stands for a whole value
// while the braces in `${text}!` end the name before the exclamation mark. The reference `.` means
// the object itself, so the button's target is the image beside it.
constexpr const char* Tile = R"(
parameters:
  name: Tile
  text: ""
  width: 100
object:
  name: $name
  ui: true
  components:
    Engine.RectTransform: {sizeDelta: [$width, 80], anchoredPosition: [0, -20]}
    Engine.Image: {sprite: ui/box, type: Sliced, color: "#FFD166"}
    Engine.Button: {targetGraphic: {ref: .}, transition: SpriteSwap}
  children:
    - name: Caption
      ui: true
      components:
        Engine.Label: {text: "${text}!", settings: {size: 30, align: Center}}
)";

// Mixes a template use with plain objects, and writes vectors both as lists and as x/y maps. The
// use overrides all three of the tile's parameters.
constexpr const char* Menu = R"(objects:
  - name: Canvas
    ui: true
    components:
      Engine.Canvas: {sortingOrder: 2}
    children:
      - use: kit/tile.yaml
        with: {name: Start, text: Go, width: 200}
      - name: Hidden
        ui: true
        active: false
  - name: Board
    layer: 3
    components:
      Engine.Transform: {localPosition: [1, 2, 0]}
      Engine.SpriteRenderer: {sprite: kitchen/board, sortingOrder: 4}
      Engine.BoxCollider2D: {size: {x: 0.2, y: 0.1}}
)";

/// Atlas pages and glyphs need somewhere to go, but nothing here is drawn.
class Textures : public Engine::TextureStore {
 public:
  // Counts before returning, so handles run 1, 2, 3 and none repeats within one store.
  Engine::Texture CreateTexture(int, int, std::span<const std::uint8_t>, bool) override {
    return Engine::Texture{++made};
  }
  void UpdateTexture(Engine::Texture, int, int, int, int, std::span<const std::uint8_t>) override {}
  void DestroyTexture(Engine::Texture) override {}

 private:
  std::uint32_t made = 0;
};

class SceneBake : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's files.
    folder = fs::temp_directory_path() /
             ("simmerak-scenes-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run that ended before TearDown may have left under the same name.
    fs::remove_all(folder);
    Write("art/ui/box.svg", Box);
    Write("art/kitchen/board.svg", Board);
    Write("scenes/kit/tile.yaml", Tile);
    for (const char* group : {"ui", "kitchen"}) {
      // The scale depends on the group, which is why the first test expects 100 pixels per unit
      // for ui art and 540 for kitchen art.
      AtlasBuilder builder(1, PixelsPerUnitFor(group));
      for (const auto& entry : fs::directory_iterator(folder / "art" / group)) {
        // The sprite's id is its group and file stem: art/ui/box.svg becomes "ui/box", the name
        // that the scenes use.
        SvgSprite sprite =
            ReadSvgSprite(entry.path(), std::string(group) + "/" + entry.path().stem().string());
        // Has to come before Add, which is handed the sprite by move.
        Pixels pixels = RasteriseSvg(sprite, 1);
        builder.Add(std::move(sprite), std::move(pixels));
      }
      // Gives the ui-0.json and kitchen-0.json that the first test loads by name.
      builder.Write(folder / "out" / "atlases", group);
    }
  }
  void TearDown() override { fs::remove_all(folder); }

  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((folder / name).parent_path());
    // Opening the stream truncates an older file, so one name can be rewritten case after case.
    // The unnamed stream closes at the end of the statement, so the text is on disk before a bake
    // reads it.
    std::ofstream(folder / name) << text;
  }

  /// Expands and checks `scenes/NAME.yaml` as the baker does.
  std::string BakeScene(const std::string& name) {
    // "content/scenes" is only the prefix shown in errors; the files are read from the temporary
    // folder. Messages therefore read the same whatever the folder is called.
    const std::string json = ExpandScene(folder / "scenes" / (name + ".yaml"), folder / "scenes",
                                         "content/scenes", name);
    SceneChecker checker(folder / "out" / "atlases");
    checker.Check(json, "content/scenes/" + name + ".yaml");
    return json;
  }

  fs::path folder;
};

TEST_F(SceneBake, BakesAndLoadsASceneFromYamlAndSvg) {
  Write("scenes/menu.yaml", Menu);
  const std::string json = BakeScene("menu");

  // Declared ahead of the fonts and atlases made with it, so it is destroyed after them.
  Textures renderer;
  Engine::FontLibrary fonts{renderer};
  std::vector<Engine::SpriteAtlas> atlases;
  for (const char* page : {"ui-0.json", "kitchen-0.json"})
    atlases.push_back(Engine::SpriteAtlas::Load(renderer, folder / "out" / "atlases" / page));
  Engine::SceneAssets assets;
  assets.fonts = &fonts;
  // Tries the ui atlas, then the kitchen one, and gives null when neither has the id. The loop
  // takes each atlas by reference, so the result never comes from a temporary copy.
  assets.findSprite = [&](std::string_view id) -> const Engine::Sprite* {
    for (const auto& atlas : atlases)
      if (const Engine::Sprite* sprite = atlas.Find(id)) return sprite;
    return nullptr;
  };
  Engine::SceneManager manager;
  manager.SetFonts(&fonts);
  Engine::SceneFile::Parse(json, "menu.scene.json").Build(manager.CreateScene("menu"), assets);

  Engine::GameObject* start = manager.Find("Canvas/Start");
  ASSERT_NE(start, nullptr);
  auto* rect = start->GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // One vector from two sources: 200 is the use's `width` in place of the default 100, and 80 is
  // fixed in the template.
  EXPECT_EQ(rect->SizeDelta(), glm::vec2(200, 80));
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, -20));
  auto* image = start->GetComponent<Engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite.name, "ui/box");
  EXPECT_EQ(image->sprite.pixelsPerUnit, 100);
  EXPECT_EQ(image->type, Engine::Image::Type::Sliced);
  EXPECT_EQ(image->color, Engine::Color::FromHex(0xFFD166));
  auto* button = start->GetComponent<Engine::Button>();
  ASSERT_NE(button, nullptr);
  // Compares pointers, so the reference must have resolved to this very image and not to an equal
  // one.
  EXPECT_EQ(button->targetGraphic.Get(), image);
  EXPECT_EQ(button->transition, Engine::Selectable::Transition::SpriteSwap);
  auto* caption = start->FindChild("Caption")->GetComponent<Engine::Label>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Text(), "Go!");
  EXPECT_EQ(caption->settings.size, 30);
  EXPECT_EQ(caption->settings.align, Engine::TextAlign::Center);
  // The caption's YAML lists only a Label and `ui: true`, so its RectTransform is one that nobody
  // wrote out.
  EXPECT_NE(caption->Object().GetComponent<Engine::RectTransform>(), nullptr);
  // An inactive object must still be built, with its flag off, rather than dropped from the scene.
  Engine::GameObject* hidden = start->Parent()->FindChild("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->ActiveSelf());

  Engine::GameObject* board = manager.Find("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Layer(), 3);
  EXPECT_EQ(board->Transform().LocalPosition(), glm::vec3(1, 2, 0));
  auto* renderer2d = board->GetComponent<Engine::SpriteRenderer>();
  ASSERT_NE(renderer2d, nullptr);
  EXPECT_EQ(renderer2d->sprite.pixelsPerUnit, 540);  // kitchen art, from the atlas description
  EXPECT_EQ(renderer2d->sortingOrder, 4);
}

TEST_F(SceneBake, BrokenScenesFailNamingFileAndLine) {
  struct Case {
    const char* yaml;
    const char* message;
  };
  const std::string object = "objects:\n  - name: A\n    ui: true\n";
  // Each message is a fragment to look for, and two of them leave out the file and line. The
  // label's three escaped bytes are the UTF-8 form of U+E000, a private-use code point.
  for (auto [yaml, message] : {
           Case{"      Engine.Sparkle: {}\n",
                "broken.yaml:5: unknown component \"Engine.Sparkle\""},
           Case{"      Engine.Image:\n        glow: 3\n",
                "broken.yaml:6: \"Engine.Image\" has no field \"glow\""},
           Case{"      Engine.Image: {sprite: ui/nothing}\n",
                "broken.yaml:5: no sprite \"ui/nothing\""},
           Case{"      Engine.Image: {type: Wavy}\n",
                "broken.yaml:5: \"type\": \"Wavy\" is not one of"},
           Case{"      Engine.Button: {targetGraphic: {ref: Nowhere/Else}}\n",
                "broken.yaml:5: a reference to nothing: no object \"Nowhere/Else\""},
           Case{"      Engine.Button: {targetGraphic: {ref: .}}\n",
                "broken.yaml:5: \".\" has no Engine.Graphic"},
           Case{"      Engine.Label: {text: \"a\xee\x80\x80\"}\n",
                "broken.yaml:5: no font has a glyph for U+E000"},
           Case{"      Engine.RectTransform: {sizeDelta: [1, 2, 3]}\n",
                "broken.yaml:5: \"sizeDelta\" has 3"},
           Case{"      Engine.Canvas: {sortingOrder: high}\n", "wants a whole number"},
           Case{"      Engine.Graphic: {}\n",
                "\"Engine.Graphic\" is not a component that can be added"},
           Case{"    children:\n      - use: kit/none.yaml\n", "broken.yaml:5: no template"},
           Case{"    children:\n      - use: kit/tile.yaml\n        with: {size: 3}\n",
                "broken.yaml:6: template \"kit/tile.yaml\" has no parameter \"size\""},
           Case{"    colour: red\n", "broken.yaml:4: unknown key \"colour\" on an object"},
       }) {
    // Component cases start below a "components:" line; the others stand on the object itself.
    const bool component = std::string(yaml).starts_with("      ");
    // The indent picks the layout: six spaces mean a component, while the `children` and `colour`
    // cases start with four and get no "components:" line.
    Write("scenes/broken.yaml", object + (component ? "    components:\n" : "") + yaml);
    try {
      BakeScene("broken");
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "baked: " << yaml;
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
          << error.what() << "\nwanted: " << message;
    }
  }
}

TEST_F(SceneBake, TemplatesThatPullThemselvesInOrNameUnknownParametersFail) {
  Write("scenes/kit/loop.yaml", "object:\n  name: Loop\n  children:\n    - use: kit/loop.yaml\n");
  Write("scenes/kit/typo.yaml", "parameters: {name: X}\nobject:\n  name: $nmae\n");
  Write("scenes/loop.yaml", "objects:\n  - use: kit/loop.yaml\n");
  Write("scenes/typo.yaml", "objects:\n  - use: kit/typo.yaml\n");
  // The two files share a stem but differ in folder and top key, `object` against `objects`.
  EXPECT_TRUE(IsTemplate(folder / "scenes/kit/loop.yaml"));
  EXPECT_FALSE(IsTemplate(folder / "scenes/loop.yaml"));
  struct Case {
    const char* scene;
    const char* message;
  };
  for (auto [scene, message] :
       {Case{"loop", "content/scenes/kit/loop.yaml:4: template \"kit/loop.yaml\" pulls itself in"},
        Case{"typo", "content/scenes/kit/typo.yaml:3: unknown parameter \"nmae\""}}) {
    try {
      BakeScene(scene);
      ADD_FAILURE() << "baked " << scene;
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

// Here a parameter stands for a component's type: `$kind` keeps its default, Engine.Image, so the
// use's Engine.Image has to meet it after substitution and merge instead of adding a second image.
TEST_F(SceneBake, AUseAddsComponentsAndPutsChildrenInTheTemplatesSlot) {
  Write("scenes/kit/panel.yaml", R"(parameters: {name: Panel, kind: Engine.Image}
slot: Body/Inner
object:
  name: $name
  ui: true
  components:
    $kind: {color: "#FFFFFF"}
  children:
    - name: Body
      ui: true
      children:
        - name: Inner
          ui: true
)");
  Write("scenes/panel.yaml", R"(objects:
  - use: kit/panel.yaml
    with: {name: Shop}
    components:
      Engine.Image: {color: "#E5484D", raycastTarget: false}
      Engine.CanvasGroup: {alpha: 0.5}
    children:
      - name: Offer
        ui: true
)");
  const std::string json = BakeScene("panel");
  Textures textures;
  Engine::FontLibrary fonts(textures);
  Engine::SceneManager manager;
  manager.SetFonts(&fonts);
  Engine::Scene& scene = manager.CreateScene("panel");
  // findSprite stays unset, since no component in this scene names a sprite.
  Engine::SceneAssets assets;
  assets.fonts = &fonts;
  Engine::SceneFile::Parse(json, "panel").Build(scene, assets);
  Engine::GameObject* shop = manager.Find("Shop");
  ASSERT_NE(shop, nullptr);
  auto* image = shop->GetComponent<Engine::Image>();
  ASSERT_NE(image, nullptr);
  // The use's fields replace the template's and join them; a new component is added.
  EXPECT_EQ(image->color, Engine::Color::FromHex(0xE5484D));
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_NE(shop->GetComponent<Engine::CanvasGroup>(), nullptr);
  // The slot path starts below the template's own object, so `Body/Inner` puts the offer under
  // Shop/Body/Inner.
  EXPECT_NE(manager.Find("Shop/Body/Inner/Offer"), nullptr);

  Write("scenes/kit/lost.yaml", "slot: Nowhere\nobject:\n  name: Lost\n");
  Write("scenes/lost.yaml", "objects:\n  - use: kit/lost.yaml\n    children:\n      - name: X\n");
  try {
    BakeScene("lost");
    ADD_FAILURE() << "baked a slot that names nothing";
  } catch (const std::exception& error) {
    EXPECT_NE(
        std::string(error.what()).find("content/scenes/kit/lost.yaml:1: the slot \"Nowhere\""),
        std::string::npos)
        << error.what();
  }
}

TEST_F(SceneBake, ALabelsKeyMustBeOneTheTextsGive) {
  Write("scenes/keys.yaml", R"(objects:
  - name: Title
    ui: true
    components:
      Engine.Label: {}
      Tarvello.Localization.Label: {key: common.ok}
  - name: Typo
    ui: true
    components:
      Engine.Label: {}
      Tarvello.Localization.Label:
        key: common.okk
)");
  // Expanded by hand because BakeScene makes its own checker and gives it no text keys; here they
  // must be set before Check. The bad key sits on its own line, 12, one below its component, so
  // the message must find the field's line.
  const std::string json =
      ExpandScene(folder / "scenes" / "keys.yaml", folder / "scenes", "content/scenes", "keys");
  SceneChecker checker(folder / "out" / "atlases");
  checker.SetTextKeys({"common.ok"});
  try {
    checker.Check(json, "content/scenes/keys.yaml");
    ADD_FAILURE() << "checked a key no text gives";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what())
                  .find("content/scenes/keys.yaml:12: no text has the key \"common.okk\""),
              std::string::npos)
        << error.what();
  }
  // The same JSON passes once the key is listed, which shows that the key alone caused the
  // failure.
  checker.SetTextKeys({"common.ok", "common.okk"});
  EXPECT_NO_THROW(checker.Check(json, "content/scenes/keys.yaml"));
}

}  // namespace
}  // namespace Bake
