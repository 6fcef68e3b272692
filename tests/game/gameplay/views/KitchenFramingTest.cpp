#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "engine/animation/Figure.h"
#include "engine/animation/FigureFile.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/config/UpgradesConfig.h"
#include "game/gameplay/KitchenBot.h"
#include "game/gameplay/views/CustomerAnimation.h"
#include "game/gameplay/views/CustomerPresentation.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/FuelViews.h"
#include "game/gameplay/views/ShippedKitchenFixture.h"

namespace Simmerak::Gameplay::Views {
namespace {

using Testing::ShippedKitchen;

/// The shipped kitchen atlases, loaded once: the views need the real sizes and pivots of their
/// art to be measured.
struct KitchenArt {
  KitchenArt() : window(Settings()), renderer(window) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SIMMERAK_CONTENT) / "atlases"))
      if (entry.path().extension() == ".json" &&
          (entry.path().filename().string().starts_with("kitchen_") ||
           entry.path().filename().string().starts_with("figures_"))) {
        atlases.push_back(Engine::SpriteAtlas::Load(renderer, entry.path(),
                                                    Engine::SpriteAtlas::KitchenPixelsPerUnit));
        if (entry.path().filename().string().starts_with("kitchen_")) Measure(entry.path());
      }
  }
  /// Where each sprite of the atlas is drawn more than faintly, as shares of its box from the
  /// top left: a contact shadow or a transparent margin may pass an edge, the thing may not.
  void Measure(const std::filesystem::path& description) {
    std::ifstream file(description);
    std::stringstream text;
    text << file.rdbuf();
    const Engine::Bitmap image = Engine::LoadImage(
        description.parent_path() /
        Engine::SpriteAtlas::ImageName(text.str(), description.filename().string()));
    for (const Engine::Sprite& sprite : atlases.back().Sprites()) {
      const int x0 = int(std::lround(sprite.uv.x * image.width));
      const int y0 = int(std::lround(sprite.uv.y * image.height));
      const int w = int(std::lround(sprite.uv.width * image.width));
      const int h = int(std::lround(sprite.uv.height * image.height));
      int left = w, top = h, right = -1, bottom = -1;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (image.At(x0 + x, y0 + y).a > OpaqueAlpha) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      if (right < 0) continue;
      opaque[sprite.name] = Engine::Rect::FromCorners(
          {float(left) / w, float(top) / h}, {float(right + 1) / w, float(bottom + 1) / h});
    }
  }
  /// Ink at 20 to 30% makes a contact shadow.
  static constexpr int OpaqueAlpha = 96;
  static Engine::WindowSettings Settings() {
    Engine::WindowSettings settings;
    settings.size = {1920, 1080};
    settings.headless = true;
    return settings;
  }
  Engine::Window window;
  Engine::Renderer renderer;
  std::vector<Engine::SpriteAtlas> atlases;
  std::map<std::string, Engine::Rect> opaque;
};

/// A kitchen at one level's device set, the stage's first, with its real art.
class KitchenFraming : public ShippedKitchen,
                       public ::testing::WithParamInterface<std::tuple<std::string, int>> {
 protected:
  static void SetUpTestSuite() {
    ShippedKitchen::SetUpTestSuite();
    art = new KitchenArt();
  }
  static void TearDownTestSuite() {
    delete art;
    art = nullptr;
    ShippedKitchen::TearDownTestSuite();
  }
  KitchenFraming() {
    for (const auto& atlas : art->atlases)
      for (const Engine::Sprite& sprite : atlas.Sprites()) sprites[sprite.name] = sprite;
  }

  /// The level's first stage with the devices at their recommended levels, and level 1 of those
  /// that no upgrade sells.
  void PlayLevel(const Data::RestaurantData& record, int levelIndex) {
    for (const std::string& id : record.DishProcessorIds())
      if (shipped->configuration.Upgrades()->IsUnlockedByDefault(id + "+1"))
        save.unlockedLevels[id] = 1;
    Play(record.Id(), levelIndex, 0);
  }

  /// Every shown thing a player taps in the kitchen: the device views, the trash bin and the
  /// fuel button, each by the part of its art that is drawn.
  struct Piece {
    std::string name;
    glm::vec2 centre, extents;
  };
  std::vector<Piece> Pieces() {
    std::vector<Piece> pieces;
    auto add = [&pieces](Engine::GameObject& object) {
      if (!object.ActiveInHierarchy()) return;
      auto* renderer = object.GetComponent<Engine::SpriteRenderer>();
      if (!renderer || !renderer->sprite) return;
      // The drawn part of its quad: corners top left, top right, bottom right, bottom left.
      auto found = art->opaque.find(renderer->sprite.name);
      const Engine::Rect share =
          found != art->opaque.end() ? found->second : Engine::Rect{0, 0, 1, 1};
      const auto corners = renderer->WorldCorners();
      auto at = [&](float u, float v) {
        const glm::vec3 top = corners[0] + (corners[1] - corners[0]) * u;
        const glm::vec3 bottom = corners[3] + (corners[2] - corners[3]) * u;
        return glm::vec2(top + (bottom - top) * v);
      };
      const glm::vec2 a = at(share.x, share.y),
                      b = at(share.x + share.width, share.y + share.height);
      const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
      pieces.push_back({object.Name(), (low + high) * 0.5f, (high - low) * 0.5f});
    };
    for (auto* view : manager.FindComponents<ProcessorPresentationBase>()) add(view->Object());
    for (auto* bin : manager.FindComponents<TrashBinPresentation>()) add(bin->Object());
    for (auto* fuel : manager.FindComponents<FuelPresentation>()) add(fuel->Object());
    return pieces;
  }

  /// Lays the kitchen out for a screen of that size, as a frame does.
  Engine::Camera& CameraFor(int width, int height) {
    manager.Screen().width = width;
    manager.Screen().height = height;
    Frame(FrameSeconds);
    manager.LateUpdate();
    auto* camera = Engine::Camera::Main(manager);
    if (!camera) throw std::runtime_error("the kitchen has no camera");
    return *camera;
  }

  inline static KitchenArt* art = nullptr;
};

/// Nothing a player taps may be cut by the screen's edge, at any level's device set, on a wide
/// screen or a 4:3 one.
TEST_P(KitchenFraming, EveryDeviceTheLevelShowsLiesWholeOnTheScreen) {
  const auto& [restaurantId, levelIndex] = GetParam();
  auto record = shipped->configuration.Restaurants()->GetRestaurantData(restaurantId);
  ASSERT_NE(record, nullptr) << restaurantId;
  if (!record->LevelGroupsData().count(levelIndex)) GTEST_SKIP() << "no such level";
  PlayLevel(*record, levelIndex);
  const auto pieces = Pieces();
  ASSERT_GE(pieces.size(), 3u) << "the kitchen shows its devices and its trash bin";
  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
    const Engine::Camera& camera = CameraFor(width, height);
    const glm::vec3 at = camera.Object().Transform().Position();
    const glm::vec2 half = camera.ViewSize() / 2.0f;
    // A pixel's slack at the reference size, for rounding.
    const float slack = 1.0f / Engine::SpriteAtlas::KitchenPixelsPerUnit;
    for (const Piece& piece : pieces) {
      SCOPED_TRACE(piece.name + " at " + std::to_string(width) + "x" + std::to_string(height));
      // In reference pixels past each edge, for a reader of the failure.
      const float ppu = Engine::SpriteAtlas::KitchenPixelsPerUnit;
      EXPECT_GE(piece.centre.x - piece.extents.x, at.x - half.x - slack)
          << "cut on the left by " << (at.x - half.x - piece.centre.x + piece.extents.x) * ppu;
      EXPECT_LE(piece.centre.x + piece.extents.x, at.x + half.x + slack)
          << "cut on the right by " << (piece.centre.x + piece.extents.x - at.x - half.x) * ppu;
      EXPECT_GE(piece.centre.y - piece.extents.y, at.y - half.y - slack)
          << "cut at the bottom by " << (at.y - half.y - piece.centre.y + piece.extents.y) * ppu;
      EXPECT_LE(piece.centre.y + piece.extents.y, at.y + half.y + slack)
          << "cut at the top by " << (piece.centre.y + piece.extents.y - at.y - half.y) * ppu;
    }
  }
}

/// Mid-level, the bot playing, the kitchen drawn with its real art fills the whole screen at both
/// sizes: no bare screen shows at the corners or at the edges' middles, whatever the camera's
/// fit. With $SIMMERAK_SHOT_DIR each frame is kept for a person to put beside the reference
/// picture.
TEST_P(KitchenFraming, MidLevelTheKitchenFillsTheScreenAtBothSizes) {
  const auto& [restaurantId, levelIndex] = GetParam();
  auto record = shipped->configuration.Restaurants()->GetRestaurantData(restaurantId);
  ASSERT_NE(record, nullptr) << restaurantId;
  if (!record->LevelGroupsData().count(levelIndex)) GTEST_SKIP() << "no such level";
  PlayLevel(*record, levelIndex);
  auto find = [](std::string_view id) -> Engine::Sprite {
    for (const auto& atlas : art->atlases)
      if (const Engine::Sprite* sprite = atlas.Find(id)) return *sprite;
    return {};
  };
  // Customers wear the shipped figures (the test has no configuration to draw looks from).
  const char* skins[] = {"nia", "mei", "bo", "teo"};
  auto dress = [&] {
    auto& spawner = *manager.FindComponent<CustomerPresentationSpawner>();
    for (int spot = 0; spot < CustomerPresentationSpawner::SpotCount; ++spot)
      if (CustomerPresentation* view = spawner.OnSpot(spot))
        if (auto* figure = view->customerAnimation->Animation(); figure && !figure->HasData()) {
          auto loaded = Engine::LoadFigureFile(
              std::filesystem::path(SIMMERAK_CONTENT) / "figures" / "customer", skins[spot]);
          ASSERT_NE(loaded.data, nullptr) << loaded.error;
          view->customerAnimation->Initialize(loaded.data, find, {}, "");
          view->customerAnimation->StartIdleLoop();
        }
  };
  KitchenBot bot;
  float sinceTap = 1;
  for (int i = 0; i < 60 * 20; ++i) {
    Frame(FrameSeconds);
    dress();
    sinceTap += FrameSeconds;
    if (sinceTap < KitchenBot::MinSecondsBetweenTaps) continue;
    if (Engine::GameObject* target = bot.NextTap(*restaurant, manager)) {
      Click(*target);
      sinceTap = 0;
    }
  }
  // A smaller screen is drawn into the top left of the 1920x1080 target, as the world is drawn
  // in the screen's pixels.
  for (const glm::ivec2 size : {glm::ivec2{1920, 1080}, glm::ivec2{1024, 768}}) {
    CameraFor(size.x, size.y);
    Engine::DrawList list;
    Engine::WorldRenderer world(manager);
    // The world pass only: the timer rings are world-space canvases, drawn with the windows.
    world.Draw(list);
    list.Finish();
    art->renderer.BeginFrame(Engine::Color::Black());
    art->renderer.Draw(list);
    const Engine::Bitmap target = art->renderer.ReadPixels();
    Engine::Bitmap frame{size.x, size.y, {}};
    for (int y = 0; y < size.y; ++y) {
      const auto row = target.rgba.begin() + std::ptrdiff_t(y) * target.width * 4;
      frame.rgba.insert(frame.rgba.end(), row, row + size.x * 4);
    }
    const std::string name =
        fmt::format("{}-{}-{}x{}.png", restaurantId, levelIndex + 1, size.x, size.y);
    if (const char* folder = std::getenv("SIMMERAK_SHOT_DIR"))
      Engine::SavePng(frame, std::filesystem::path(folder) / name);
    const int w = size.x - 3, h = size.y - 3;
    for (auto [x, y] :
         {std::pair{2, 2}, std::pair{w, 2}, std::pair{2, h}, std::pair{w, h}, std::pair{w / 2, 2},
          std::pair{w / 2, h}, std::pair{2, h / 2}, std::pair{w, h / 2}}) {
      const Engine::Color32 pixel = frame.At(x, y);
      EXPECT_GT(int(pixel.r) + pixel.g + pixel.b, 30) << name << " is bare at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKitchen, KitchenFraming,
    ::testing::Combine(::testing::Values("sf.r1_pancakes_cafe", "sf.r2_burger_truck",
                                         "nap.r1_pizzeria", "hk.r1_noodle_bar", "hk.r2_dimsum",
                                         "ff.grill_party", "ff.tropical_stand", "ff.candy_stall"),
                       ::testing::Range(0, 15)));

}  // namespace
}  // namespace Simmerak::Gameplay::Views
