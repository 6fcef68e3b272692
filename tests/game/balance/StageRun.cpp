/*
 * Runs one stage without a window: the constructor wires fakes and the level's rules together and
 * builds the kitchen scene over them, and Play then steps frames and lets the bot tap. Taps go
 * through the event system as screen points, so the level is driven by input and not by direct
 * calls. The services are installed globally for the life of the object and removed by the
 * destructor, so one run must end before the next is built.
 */
#include "StageRun.h"

#include <stdexcept>

#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/config/IdUtility.h"
#include "game/config/LevelData.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/views/FrameStep.h"
#include "kitchenbot/KitchenBot.h"

namespace Simmerak::Testing {

namespace R = Gameplay::Restaurants;

namespace {
/// Seconds of game time one step of the bot's kitchen takes; the game itself runs 60 a second.
constexpr float FrameSeconds = 1.0f / 30.0f;
/// A stage that has not ended after this long counts as lost.
constexpr float StageLimitSeconds = 600;
}  // namespace

StageRun::StageRun(const std::shared_ptr<Data::LevelData>& stage,
                   const std::vector<Data::LeveledItemData>& items,
                   const std::vector<std::string>& defaults, const ::Engine::SceneFile& kitchen,
                   bool drawSpecialCustomer) {
  services.host = &host;
  services.time = &time;
  services.config = &config;
  services.save = &save;
  services.tutorial = &tutorial;
  services.ui = &ui;
  services.animations = &animations;
  services.flow = &flow;
  R::InstallServices(&services);
  flow.cityId = Data::IdUtility::GetCityId(stage->RestaurantId());
  // The player owns exactly the recommended levels, and level 1 of what no upgrade sells;
  // devices a stage leaves out stay away.
  for (const std::string& id : defaults) save.unlockedLevels[id] = 1;
  // Runs after the defaults, so an id in both lists ends at the item's level.
  for (const Data::LeveledItemData& item : items) save.unlockedLevels[item.itemId] = item.itemLevel;
  std::shared_ptr<Data::LevelData> level = stage;
  settings = drawSpecialCustomer
                 ? std::make_shared<R::RestaurantSettings>(level, std::vector<std::string>{})
                 : std::make_shared<R::RestaurantSettings>(
                       level, "", std::vector<std::string>{},
                       R::RestaurantProcessorsSettings::AutoGenerate(*level));
  R::Records::RestaurantData* record = config.GetRestaurantData(stage->RestaurantId());
  if (!record) throw std::runtime_error("no restaurant record " + stage->RestaurantId());
  restaurant = std::make_unique<R::Restaurant>(*record, settings);
  // Set before Initialize, so that code reached from there can find the restaurant through the
  // services.
  services.currentRestaurant = restaurant.get();
  restaurant->Initialize();
  ::Engine::SceneAssets assets;
  // Every id gets a sprite, so no lookup returns null. The map keeps its entries in place as it
  // grows, so pointers handed out earlier stay valid for as long as this object lives.
  assets.findSprite = [this](std::string_view id) -> const ::Engine::Sprite* {
    ::Engine::Sprite& sprite = sprites[std::string(id)];
    sprite.name = std::string(id);
    sprite.size = {100, 100};
    return &sprite;
  };
  kitchen.Build(scene, assets);
  events = std::make_unique<::Engine::EventSystem>(manager);
  if (restaurant->Game().IsInitialized()) restaurant->Game().IsCustomerSpawnerReady = true;
}

// Takes things down in the reverse order: the scene's objects go while the restaurant is still
// there, and the restaurant is deinitialized while the services still point to it.
StageRun::~StageRun() {
  for (::Engine::GameObject* root : scene.RootObjects()) root->Destroy();
  manager.EndOfFrame();
  restaurant->Deinitialize();
  services.currentRestaurant = nullptr;
  R::InstallServices(nullptr);
}

bool StageRun::Play(float tapSeconds, const std::function<bool()>& stop) {
  Gameplay::KitchenBot bot;
  // Starts full, so the first tap may come on the first frame. At 0.5 seconds a tap, about 15
  // frames of 1/30 second then pass before the next.
  float sinceTap = tapSeconds;
  for (float played = 0; played < StageLimitSeconds && !ui.success && !ui.fail;
       played += FrameSeconds) {
    Frame();
    if (stop && stop()) break;
    sinceTap += FrameSeconds;
    if (sinceTap < tapSeconds) continue;
    ::Engine::GameObject* target = bot.NextTap(*restaurant, manager);
    // The wait is not reset when there is nothing to tap, so the bot looks again on the very next
    // frame.
    if (!target) continue;
    Tap(*target);
    ++taps;
    sinceTap = 0;
  }
  // Running into the time limit leaves both counters at 0 and so returns false, the same as a
  // loss.
  return ui.success > 0;
}

std::string StageRun::Losses() const {
  return std::to_string(tutorial.burned) + " burnt, " + std::to_string(tutorial.trashed) +
         " thrown away, " + std::to_string(tutorial.failed) + " customers lost";
}

void StageRun::Tap(const ::Engine::GameObject& target) {
  // The middle of the tap box the bake gave the object (which follows its art, as the game's
  // sprite does; the sprites here are stand-ins), else of its sprite.
  glm::vec2 center{0, 0}, extents{0, 0};
  if (auto* collider = target.GetComponent<::Engine::Collider2D>())
    collider->Bounds(center, extents);
  else if (auto* sprite = target.GetComponent<::Engine::SpriteRenderer>())
    sprite->Bounds(center, extents);
  else
    throw std::runtime_error("the bot chose " + target.Path() + ", which shows nothing to tap");
  ::Engine::Camera* camera = ::Engine::Camera::Main(manager);
  if (!camera) throw std::runtime_error("the kitchen scene has no camera");
  const glm::vec2 screen(camera->WorldToScreenPoint(glm::vec3(center, 0)));
  // Press and release at the same point with no frame between them make a click, not a drag.
  events->PointerDown(0, screen);
  events->PointerUp(0, screen);
}

void StageRun::Frame() { Gameplay::Views::Testing::StepFrame(host, manager, FrameSeconds); }

}  // namespace Simmerak::Testing
