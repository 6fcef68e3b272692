/*
 * Runs a restaurant level and its baked kitchen scene in step, frame by frame, so that tests can
 * tap devices and look at the result. A test first fills the level's records and starts it, then
 * calls BuildScene, and after that moves time on through Frame or the loops built on it. The
 * sprites map ties art to scene: UseArt fills it, and BuildScene looks pictures up in it and adds
 * stubs for the rest. KitchenArt holds the renderer that DrawWorld needs.
 */
#include "game/gameplay/views/KitchenSceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "engine/animation/Figure.h"
#include "engine/animation/FigureFile.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/gameplay/views/CustomerAnimation.h"
#include "game/gameplay/views/CustomerPresentation.h"
#include "game/gameplay/views/FrameStep.h"
#include "game/gameplay/views/RegisterTypes.h"
#include "kitchenbot/KitchenBot.h"

namespace Simmerak::Gameplay::Views::Testing {

namespace {

Engine::WindowSettings ReferenceScreen() {
  Engine::WindowSettings settings;
  settings.size = {1920, 1080};
  settings.headless = true;
  return settings;
}

// Both the extension and the prefix must match: kitchen_a.json is taken, while kitchen_a.png and
// windows_a.json are passed over.
bool IsKitchenOrFigureAtlas(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return file.extension() == ".json" &&
         (name.starts_with("kitchen_") || name.starts_with("figures_"));
}

}  // namespace

// The renderer is built from the window, so window must stay declared before renderer in the
// struct.
KitchenArt::KitchenArt() : window(ReferenceScreen()), renderer(window) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(SIMMERAK_CONTENT) / "atlases"))
    if (IsKitchenOrFigureAtlas(entry.path())) {
      atlases.push_back(Engine::SpriteAtlas::Load(renderer, entry.path(),
                                                  Engine::SpriteAtlas::KitchenPixelsPerUnit));
      // Pushed right after its atlas, which keeps both vectors at the same index.
      files.push_back(entry.path());
    }
}

// The first atlas that knows the id wins, in the order the directory was listed, which the
// standard library leaves unspecified.
Engine::Sprite KitchenArt::Find(std::string_view id) const {
  for (const auto& atlas : atlases)
    if (const Engine::Sprite* sprite = atlas.Find(id)) return *sprite;
  return {};
}

KitchenSceneTest::KitchenSceneTest(const std::string& sceneName)
    : scene(manager.CreateScene(sceneName)) {
  Engine::RegisterTypes(Base::Registry::Global());
  RegisterTypes(Base::Registry::Global());
}

KitchenSceneTest::~KitchenSceneTest() { TearDownKitchen(); }

// The scene's objects go while the level still runs, and the level is stopped last.
void KitchenSceneTest::TearDownKitchen() {
  for (Engine::GameObject* root : scene.RootObjects()) root->Destroy();
  manager.EndOfFrame();
  Stop();
}

void KitchenSceneTest::BuildScene(const std::string& fileName) {
  const std::filesystem::path file =
      std::filesystem::path(SIMMERAK_CONTENT) / "bundled" / "scenes" / fileName;
  Engine::SceneAssets assets;
  // Asking twice for an unknown id gives the same stub, because the first request stores it. The
  // returned pointers stay valid as more sprites are added, since a std::map does not move its
  // elements.
  assets.findSprite = [this](std::string_view id) -> const Engine::Sprite* {
    auto found = sprites.find(std::string(id));
    if (found != sprites.end()) return &found->second;
    Engine::Sprite& sprite = sprites[std::string(id)];
    sprite.name = std::string(id);
    sprite.size = {100, 100};
    return &sprite;
  };
  Engine::SceneFile::Read(file).Build(scene, assets);
  Frame(FrameSeconds);
}

void KitchenSceneTest::Frame(float seconds) { StepFrame(host, manager, seconds); }

void KitchenSceneTest::Run(float seconds) {
  // The frame count is cut to a whole number: 2 seconds give 120 frames, 0.01 seconds give none.
  for (int i = 0; i < int(seconds * 60); ++i) Frame(FrameSeconds);
}

void KitchenSceneTest::Click(Engine::GameObject& target) {
  Engine::PointerEvent tap;
  for (auto* handler : target.GetComponents<Engine::PointerClickHandler>())
    handler->OnPointerClick(tap);
}

int KitchenSceneTest::PlayBot(float secondsBetweenTaps, float seconds, const KitchenArt* art) {
  KitchenBot bot;
  int taps = 0;
  // Starts at a full second so that the first tap need not wait out an interval of up to that
  // length.
  float sinceTap = 1;
  for (int i = 0; i < int(seconds * 60) && ui.success == 0 && ui.fail == 0; ++i) {
    Frame(FrameSeconds);
    if (art) DressCustomers(*art);
    sinceTap += FrameSeconds;
    if (sinceTap < secondsBetweenTaps) continue;
    Engine::GameObject* target = bot.NextTap(*restaurant, manager);
    // The wait is not reset when the bot finds nothing to tap, so the next frame that offers a
    // target is used at once.
    if (!target) continue;
    Click(*target);
    ++taps;
    sinceTap = 0;
  }
  return taps;
}

void KitchenSceneTest::RunUntilTheLevelEnds(float seconds) {
  for (int i = 0; i < int(seconds * 60) && ui.success == 0 && ui.fail == 0; ++i)
    Frame(FrameSeconds);
}

void KitchenSceneTest::DressCustomers(const KitchenArt& art) {
  // One skin per counter spot, so that neighbours differ.
  static constexpr const char* skins[] = {"nia", "mei", "bo", "teo"};
  // Guards skins[spot] below: adding a counter spot without a skin stops the build.
  static_assert(std::size(skins) >= CustomerPresentationSpawner::SpotCount);
  auto* spawner = manager.FindComponent<CustomerPresentationSpawner>();
  if (!spawner) return;
  for (int spot = 0; spot < CustomerPresentationSpawner::SpotCount; ++spot) {
    CustomerPresentation* view = spawner->OnSpot(spot);
    if (!view) continue;
    auto* figure = view->customerAnimation->Animation();
    // PlayBot calls this each frame, so a figure that already has its data is skipped and not
    // loaded again.
    if (!figure || figure->HasData()) continue;
    auto loaded = Engine::LoadFigureFile(
        std::filesystem::path(SIMMERAK_CONTENT) / "figures" / "customer", skins[spot]);
    // A failed load leaves this function only; the caller's loop goes on.
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    view->customerAnimation->Initialize(
        loaded.data, [&art](std::string_view id) { return art.Find(id); }, {}, "");
    view->customerAnimation->StartIdleLoop();
  }
}

void KitchenSceneTest::UseArt(const KitchenArt& art) {
  for (const auto& atlas : art.atlases)
    for (const Engine::Sprite& sprite : atlas.Sprites()) sprites[sprite.name] = sprite;
}

Engine::Bitmap KitchenSceneTest::DrawWorld(KitchenArt& art, glm::ivec2 size) {
  Engine::DrawList list;
  Engine::WorldRenderer world(manager);
  world.Draw(list);
  list.Finish();
  art.renderer.BeginFrame(Engine::Color::Black());
  art.renderer.Draw(list);
  const Engine::Bitmap target = art.renderer.ReadPixels();
  Engine::Bitmap frame{size.x, size.y, {}};
  for (int y = 0; y < size.y; ++y) {
    // Rows are four bytes a pixel and as wide as the target, not as the result. For a 1280 by 720
    // size, row 2 starts at byte 2 * 1920 * 4 = 15360 and 5120 bytes are copied. The size must
    // therefore fit inside the target.
    const auto row = target.rgba.begin() + std::ptrdiff_t(y) * target.width * 4;
    frame.rgba.insert(frame.rgba.end(), row, row + size.x * 4);
  }
  return frame;
}

}  // namespace Simmerak::Gameplay::Views::Testing
