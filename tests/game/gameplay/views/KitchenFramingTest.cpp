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

#include "engine/render/Bitmap.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/config/UpgradesConfig.h"
#include "game/gameplay/KitchenBot.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/FuelViews.h"
#include "game/gameplay/views/ShippedKitchenFixture.h"

namespace Simmerak::Gameplay::Views {
namespace {

using Testing::ShippedKitchen;

/// The shipped kitchen art, loaded once, and where each kitchen sprite is drawn more than
/// faintly: the views need the real sizes, pivots and drawn parts of their art to be measured.
struct MeasuredArt : Testing::KitchenArt {
  MeasuredArt() {
    for (std::size_t i = 0; i < atlases.size(); ++i)
      if (files[i].filename().string().starts_with("kitchen_")) Measure(atlases[i], files[i]);
  }
  /// The drawn part of each sprite of the atlas, as shares of its box from the top left: a
  /// contact shadow or a transparent margin may pass an edge, the thing may not.
  void Measure(const Engine::SpriteAtlas& atlas, const std::filesystem::path& description) {
    std::ifstream file(description);
    std::stringstream text;
    text << file.rdbuf();
    const Engine::Bitmap image = Engine::LoadImage(
        description.parent_path() /
        Engine::SpriteAtlas::ImageName(text.str(), description.filename().string()));
    for (const Engine::Sprite& sprite : atlas.Sprites()) {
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
  std::map<std::string, Engine::Rect> opaque;
};

/// A kitchen at one level's device set, the stage's first, with its real art.
class KitchenFraming : public ShippedKitchen,
                       public ::testing::WithParamInterface<std::tuple<std::string, int>> {
 protected:
  static void SetUpTestSuite() {
    ShippedKitchen::SetUpTestSuite();
    art = new MeasuredArt();
  }
  static void TearDownTestSuite() {
    delete art;
    art = nullptr;
    ShippedKitchen::TearDownTestSuite();
  }
  KitchenFraming() { UseArt(*art); }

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

  inline static MeasuredArt* art = nullptr;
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
  PlayBot(KitchenBot::MinSecondsBetweenTaps, 20, art);
  for (const glm::ivec2 size : {glm::ivec2{1920, 1080}, glm::ivec2{1024, 768}}) {
    CameraFor(size.x, size.y);
    const Engine::Bitmap frame = DrawWorld(*art, size);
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
