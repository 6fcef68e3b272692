#include "game/gameplay/views/KitchenSceneFixture.h"

#include <filesystem>

#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "game/gameplay/KitchenBot.h"
#include "game/gameplay/views/FrameStep.h"
#include "game/gameplay/views/RegisterTypes.h"

namespace Simmerak::Gameplay::Views::Testing {

KitchenSceneTest::KitchenSceneTest(const std::string& sceneName)
    : scene(manager.CreateScene(sceneName)) {
  Engine::RegisterTypes(Base::Registry::Global());
  RegisterTypes(Base::Registry::Global());
}

KitchenSceneTest::~KitchenSceneTest() { TearDownKitchen(); }

void KitchenSceneTest::TearDownKitchen() {
  for (Engine::GameObject* root : scene.RootObjects()) root->Destroy();
  manager.EndOfFrame();
  Stop();
}

void KitchenSceneTest::BuildScene(const std::string& fileName) {
  const std::filesystem::path file =
      std::filesystem::path(SIMMERAK_CONTENT) / "bundled" / "scenes" / fileName;
  Engine::SceneAssets assets;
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
  for (int i = 0; i < int(seconds * 60); ++i) Frame(FrameSeconds);
}

void KitchenSceneTest::Click(Engine::GameObject& target) {
  Engine::PointerEvent tap;
  for (auto* handler : target.GetComponents<Engine::PointerClickHandler>())
    handler->OnPointerClick(tap);
}

int KitchenSceneTest::PlayBot(float secondsBetweenTaps, float seconds) {
  KitchenBot bot;
  int taps = 0;
  float sinceTap = 1;
  for (int i = 0; i < int(seconds * 60) && ui.success == 0 && ui.fail == 0; ++i) {
    Frame(FrameSeconds);
    sinceTap += FrameSeconds;
    if (sinceTap < secondsBetweenTaps) continue;
    Engine::GameObject* target = bot.NextTap(*restaurant, manager);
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

}  // namespace Simmerak::Gameplay::Views::Testing
