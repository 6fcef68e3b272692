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
#include <nlohmann/json.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/canvas/SafeArea.h"
#include "framework/ui/canvas/UIConfigNode.h"
#include "game/config/UpgradesConfig.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/FuelViews.h"
#include "game/gameplay/views/ShippedKitchenFixture.h"
#include "kitchenbot/KitchenBot.h"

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
      masks[sprite.name] = MaskOf(image, x0, y0, w, h);
    }
  }
  /// Which cells of a sprite's box, `MaskCell` pixels a side, hold ink that is more than faint.
  struct Mask {
    int columns = 0, rows = 0;
    std::vector<bool> drawn;
    /// At a point of the box, as shares of it from the top left.
    bool At(glm::vec2 share) const {
      if (share.x < 0 || share.y < 0 || share.x >= 1 || share.y >= 1) return false;
      return drawn[std::size_t(int(share.y * rows) * columns + int(share.x * columns))];
    }
  };
  static Mask MaskOf(const Engine::Bitmap& image, int x0, int y0, int w, int h) {
    Mask mask;
    mask.columns = (w + MaskCell - 1) / MaskCell;
    mask.rows = (h + MaskCell - 1) / MaskCell;
    mask.drawn.assign(std::size_t(mask.columns * mask.rows), false);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (image.At(x0 + x, y0 + y).a > OpaqueAlpha)
          mask.drawn[std::size_t((y / MaskCell) * mask.columns + x / MaskCell)] = true;
    return mask;
  }
  /// Whether the renderer's sprite is drawn at a world point.
  bool DrawnAt(const Engine::SpriteRenderer& renderer, glm::vec2 point) const {
    auto found = masks.find(renderer.sprite.name);
    if (found == masks.end()) return false;
    // The quad's corners, top left, top right, bottom right, bottom left, span the sprite's box.
    const auto corners = renderer.WorldCorners();
    const glm::vec2 origin(corners[0]), across = glm::vec2(corners[1]) - origin,
                                        down = glm::vec2(corners[3]) - origin;
    const float determinant = across.x * down.y - across.y * down.x;
    if (std::abs(determinant) < 1e-9f) return false;
    const glm::vec2 d = point - origin;
    const glm::vec2 share{(d.x * down.y - d.y * down.x) / determinant,
                          (across.x * d.y - across.y * d.x) / determinant};
    return found->second.At(share);
  }
  static constexpr int MaskCell = 4;
  std::map<std::string, Mask> masks;
  /// Ink at 20 to 30% makes a contact shadow.
  static constexpr int OpaqueAlpha = 96;
  std::map<std::string, Engine::Rect> opaque;
};

/// The level's HUD over the kitchen: the screen boxes (y up) of everything its top bar and pause
/// button draw, as the engine lays out the baked window scene on the window service's main canvas
/// for a screen of that size.
class LevelHud {
 public:
  LevelHud(const Tarvello::UI::UIConfigNode& ui, glm::ivec2 screen)
      : scene(manager.CreateScene("Hud")) {
    manager.Screen().width = screen.x;
    manager.Screen().height = screen.y;
    Tarvello::UI::ScreenInfo info;
    info.size = info.safeAreaSize = screen;
    const auto area = Tarvello::UI::CalculateSafeArea(ui.mainCanvas, ui, info);
    Engine::GameObject& root = scene.CreateUiObject("Canvas");
    auto& canvas = root.AddComponent<Engine::Canvas>();
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.scaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.matchWidthOrHeight = area.matchWidthOrHeight;
    scaler.referenceResolution = area.referenceResolution + area.scalerPadding;
    Engine::GameObject& safe = root.AddChild("SafeArea");
    auto* safeRect = safe.GetComponent<Engine::RectTransform>();
    safeRect->SetAnchors({0, 0}, {1, 1});
    safeRect->SetOffsetMax({-area.horizontalPadding.y, -area.verticalPadding.x});
    safeRect->SetOffsetMin({area.horizontalPadding.x, area.verticalPadding.y});
    std::ifstream file(std::filesystem::path(SIMMERAK_CONTENT) / "scenes" / "UI" / "Level" /
                       "InLevel.scene.json");
    const nlohmann::json hud = Find(nlohmann::json::parse(file), "LevelHud");
    if (hud.is_null()) throw std::runtime_error("the level's windows have no LevelHud");
    Make(hud, safe);
    canvas.Place();
    for (const Engine::RectTransform* drawn : drawing) {
      if (!drawn->Object().ActiveInHierarchy()) continue;
      const auto corners = drawn->WorldCorners();
      const glm::vec2 a(corners[0]), b(corners[2]);
      boxes.push_back(
          {drawn->Object().Name(), Engine::Rect::FromCorners(glm::min(a, b), glm::max(a, b))});
    }
  }

  struct Box {
    std::string name;
    Engine::Rect rect;
  };
  std::vector<Box> boxes;

 private:
  static nlohmann::json Find(const nlohmann::json& node, std::string_view name) {
    if (node.is_object() && node.value("name", "") == name) return node;
    if (node.is_structured())
      for (const auto& child : node)
        if (auto found = Find(child, name); !found.is_null()) return found;
    return nullptr;
  }
  /// An object of the scene as a bare rectangle under `parent`, with its children.
  void Make(const nlohmann::json& node, Engine::GameObject& parent) {
    Engine::GameObject& object = parent.AddChild(node.value("name", ""));
    auto* rect = object.GetComponent<Engine::RectTransform>();
    auto vec = [](const nlohmann::json& value) {
      return glm::vec2(value.at(0).get<float>(), value.at(1).get<float>());
    };
    for (const auto& component : node.value("components", nlohmann::json::array())) {
      const std::string type = component.value("type", "");
      if (type == "Engine.Image" || type == "Engine.Label") drawing.push_back(rect);
      if (type != "Engine.RectTransform") continue;
      glm::vec2 anchorMin = rect->AnchorMin(), anchorMax = rect->AnchorMax();
      for (const auto& field : component.value("fields", nlohmann::json::array())) {
        const std::string name = field.value("name", "");
        if (name == "anchorMin") anchorMin = vec(field["value"]);
        if (name == "anchorMax") anchorMax = vec(field["value"]);
        if (name == "pivot") rect->SetPivot(vec(field["value"]));
        if (name == "sizeDelta") rect->SetSizeDelta(vec(field["value"]));
        if (name == "anchoredPosition") rect->SetAnchoredPosition(vec(field["value"]));
      }
      rect->SetAnchors(anchorMin, anchorMax);
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) Make(child, object);
    if (!node.value("active", true)) object.SetActive(false);
  }

  Engine::SceneManager manager;
  Engine::Scene& scene;
  std::vector<const Engine::RectTransform*> drawing;
};

/// A kitchen at one level's device set, the stage's first, with its real art.
class KitchenFraming : public ShippedKitchen,
                       public ::testing::WithParamInterface<std::tuple<std::string, int>> {
 protected:
  static void SetUpTestSuite() {
    ShippedKitchen::SetUpTestSuite();
    art = new MeasuredArt();
    Tarvello::RegisterFrameworkTypes(shipped->registry);
    if (auto node = shipped->config->GetConfigNode<Tarvello::UI::UIConfigNode>(
            Tarvello::UI::UIConfigNode::ConfigKey))
      ui = *node;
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
    Engine::GameObject* object = nullptr;
    const Engine::SpriteRenderer* renderer = nullptr;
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
      pieces.push_back(
          {object.Name(), (low + high) * 0.5f, (high - low) * 0.5f, &object, renderer});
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

  /// How much of a piece's drawn part the art of other pieces, drawn over it, hides: a share of
  /// the points of a grid over it, and the piece that hides the most.
  struct Cover {
    float share = 0;
    std::string by;
  };
  Cover CoverOf(const Piece& piece, const std::vector<Piece>& pieces) {
    // Every sprite in the order the world pass paints them: farther first, then by order.
    std::vector<Engine::SpriteRenderer*> painted;
    for (auto* renderer : manager.FindComponents<Engine::SpriteRenderer>())
      if (renderer->ActiveAndEnabled() && renderer->sprite) painted.push_back(renderer);
    std::stable_sort(painted.begin(), painted.end(), [](const auto* a, const auto* b) {
      return a->GetTransform().Position().z > b->GetTransform().Position().z;
    });
    std::stable_sort(painted.begin(), painted.end(), [](const auto* a, const auto* b) {
      return a->sortingOrder < b->sortingOrder;
    });
    // What other pieces paint after this one, each with the piece it belongs to.
    std::vector<std::pair<const Engine::SpriteRenderer*, const Piece*>> over;
    const auto own = std::find(painted.begin(), painted.end(), piece.renderer);
    if (own == painted.end()) return {};
    for (auto it = own + 1; it != painted.end(); ++it)
      for (const Piece& other : pieces)
        if (&other != &piece && other.object != piece.object &&
            (&(*it)->Object() == other.object || (*it)->Object().IsChildOf(*other.object)) &&
            !(*it)->Object().IsChildOf(*piece.object))
          over.emplace_back(*it, &other);
    int drawn = 0;
    std::map<std::string, int> hidden;
    for (int row = 0; row < CoverGrid; ++row)
      for (int column = 0; column < CoverGrid; ++column) {
        const glm::vec2 point =
            piece.centre - piece.extents +
            2.0f * piece.extents * glm::vec2((column + 0.5f) / CoverGrid, (row + 0.5f) / CoverGrid);
        if (!art->DrawnAt(*piece.renderer, point)) continue;
        ++drawn;
        for (const auto& [renderer, owner] : over)
          if (art->DrawnAt(*renderer, point)) {
            ++hidden[owner->name];
            break;
          }
      }
    Cover cover;
    int most = 0;
    for (const auto& [name, count] : hidden) {
      if (count > most) cover.by = name;
      most = std::max(most, count);
      cover.share += drawn > 0 ? float(count) / float(drawn) : 0;
    }
    return cover;
  }
  static constexpr int CoverGrid = 48;

  /// The HUD's piece that the drawn part of a kitchen's piece lies under, if any.
  static std::string UnderHud(const Piece& piece, const Engine::Camera& camera,
                              const LevelHud& hud) {
    const glm::vec2 a(camera.WorldToScreenPoint(glm::vec3(piece.centre - piece.extents, 0)));
    const glm::vec2 b(camera.WorldToScreenPoint(glm::vec3(piece.centre + piece.extents, 0)));
    const Engine::Rect drawn = Engine::Rect::FromCorners(glm::min(a, b), glm::max(a, b));
    for (const LevelHud::Box& box : hud.boxes)
      if (!drawn.Intersect(box.rect).Empty()) return box.name;
    return "";
  }

  inline static MeasuredArt* art = nullptr;
  inline static Tarvello::UI::UIConfigNode ui;
};

/// A device's drawn part may lie under another's art only at its rim: a rim, a spoon, a shadow.
constexpr float MaxHiddenShare = 0.08f;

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
    const LevelHud hud(ui, {width, height});
    ASSERT_GE(hud.boxes.size(), 4u) << "the HUD draws its counters and its pause button";
    for (const Piece& piece : pieces) {
      SCOPED_TRACE(piece.name + " at " + std::to_string(width) + "x" + std::to_string(height));
      EXPECT_EQ(UnderHud(piece, camera, hud), "") << "lies under the HUD";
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

/// No device, bin or fuel button a player taps lies under the art of another beyond its rim, at
/// any level's device set.
TEST_P(KitchenFraming, NoDeviceTheLevelShowsIsHiddenByAnother) {
  const auto& [restaurantId, levelIndex] = GetParam();
  auto record = shipped->configuration.Restaurants()->GetRestaurantData(restaurantId);
  ASSERT_NE(record, nullptr) << restaurantId;
  if (!record->LevelGroupsData().count(levelIndex)) GTEST_SKIP() << "no such level";
  PlayLevel(*record, levelIndex);
  CameraFor(1920, 1080);
  const auto pieces = Pieces();
  for (const Piece& piece : pieces) {
    const Cover cover = CoverOf(piece, pieces);
    EXPECT_LE(cover.share, MaxHiddenShare)
        << piece.name << " lies " << int(cover.share * 100) << "% under " << cover.by;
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

// The check sees a device put over another: the café's plates set down on its fryer.
TEST_F(KitchenFraming, TheCoverCheckSeesADeviceSetOverAnother) {
  auto record = shipped->configuration.Restaurants()->GetRestaurantData("sf.r1_pancakes_cafe");
  ASSERT_NE(record, nullptr);
  PlayLevel(*record, 0);
  CameraFor(1920, 1080);
  auto pieces = Pieces();
  auto named = [&pieces](std::string_view prefix) -> Piece& {
    for (Piece& piece : pieces)
      if (piece.name.starts_with(prefix)) return piece;
    throw std::runtime_error("no piece " + std::string(prefix));
  };
  Piece& fryer = named("cooker+");
  EXPECT_LE(CoverOf(fryer, pieces).share, MaxHiddenShare) << "as shipped";
  Piece& plates = named("plates+");
  plates.object->Transform().SetPosition(fryer.object->Transform().Position() -
                                         glm::vec3(0, 0, 0.01f));
  const Cover cover = CoverOf(fryer, pieces);
  EXPECT_GT(cover.share, MaxHiddenShare);
  EXPECT_TRUE(cover.by.starts_with("plates+")) << cover.by;
}

// The check sees a device under the HUD at either size: the café's coffee machine moved up to
// the top right, under the pause button.
TEST_F(KitchenFraming, TheHudCheckSeesADeviceUnderIt) {
  auto record = shipped->configuration.Restaurants()->GetRestaurantData("sf.r1_pancakes_cafe");
  ASSERT_NE(record, nullptr);
  PlayLevel(*record, 0);
  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
    const Engine::Camera& camera = CameraFor(width, height);
    const LevelHud hud(ui, {width, height});
    auto named = [this] {
      for (const Piece& piece : Pieces())
        if (piece.name.starts_with("coffee_machine+")) return piece;
      throw std::runtime_error("no coffee machine");
    };
    EXPECT_EQ(UnderHud(named(), camera, hud), "") << "as shipped";
    Engine::GameObject& machine = *named().object;
    const glm::vec3 shipped = machine.Transform().Position();
    const glm::vec3 corner = camera.ScreenToWorldPoint({width - 60.0f, height - 60.0f, 0});
    machine.Transform().SetPosition({corner.x, corner.y, shipped.z});
    EXPECT_NE(UnderHud(named(), camera, hud), "") << width << "x" << height;
    machine.Transform().SetPosition(shipped);
  }
}

/// Every level of one kitchen. Each kitchen is a suite of its own, and so an entry of its own in
/// the test run: together they are too long for one.
auto EveryLevelOf(const char* restaurantId) {
  return ::testing::Combine(::testing::Values(std::string(restaurantId)), ::testing::Range(0, 15));
}

INSTANTIATE_TEST_SUITE_P(PancakesCafe, KitchenFraming, EveryLevelOf("sf.r1_pancakes_cafe"));
INSTANTIATE_TEST_SUITE_P(BurgerTruck, KitchenFraming, EveryLevelOf("sf.r2_burger_truck"));
INSTANTIATE_TEST_SUITE_P(Pizzeria, KitchenFraming, EveryLevelOf("nap.r1_pizzeria"));
INSTANTIATE_TEST_SUITE_P(NoodleBar, KitchenFraming, EveryLevelOf("hk.r1_noodle_bar"));
INSTANTIATE_TEST_SUITE_P(Dimsum, KitchenFraming, EveryLevelOf("hk.r2_dimsum"));
INSTANTIATE_TEST_SUITE_P(GrillParty, KitchenFraming, EveryLevelOf("ff.grill_party"));
INSTANTIATE_TEST_SUITE_P(TropicalStand, KitchenFraming, EveryLevelOf("ff.tropical_stand"));
INSTANTIATE_TEST_SUITE_P(CandyStall, KitchenFraming, EveryLevelOf("ff.candy_stall"));

}  // namespace
}  // namespace Simmerak::Gameplay::Views
