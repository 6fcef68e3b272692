#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>

#include <glm/common.hpp>

#include "engine/input/Collider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/Configuration.h"
#include "game/config/GlobalConfig.h"
#include "game/config/TutorialsConfig.h"
#include "game/debug/UIDebugPanel.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/RestaurantSettings.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/devices/DishProcessor.h"
#include "game/gameplay/dishes/Tree.h"
#include "game/gameplay/views/CustomerPresentation.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishProcessorPresentation.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/FuelViews.h"
#include "game/gameplay/views/KitchenCameraFit.h"
#include "game/gameplay/views/OrderPresentation.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/DeviceSections.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/tutorial/TutorialEnvironment.h"
#include "game/tutorial/TutorialScreen.h"
#include "game/tutorial/UITutorialForceClickHUD.h"
#include "game/ui/city/UICityHUD.h"
#include "game/ui/level/UIRestaurantGameHUD.h"
#include "game/ui/level/UIRestaurantGameHudControls.h"

namespace Simmerak::Tutorial {

namespace {

namespace R = Gameplay::Restaurants;

R::DishPtr MakeDish(const DishDefinition& definition, const R::Game& game) {
  std::vector<R::DishLayerPtr> layers;
  for (const auto& layer : definition.layers) {
    std::vector<R::DishComponent> components;
    for (const std::string& id : layer)
      components.emplace_back(std::make_shared<const Data::DishComponentData>(id, 0));
    layers.push_back(std::make_shared<R::DishLayer>(std::move(components)));
  }
  auto dish = std::make_shared<R::Dish>(std::move(layers));
  if (const R::NodeTree::Tree* tree = game.RecipesTree())
    dish->ResolveComponentLevels(&tree->LevelsCache());
  return dish;
}

/// The box round world points, in the camera's screen pixels.
UITutorialForceClickHUD::ScreenBox BoxOnScreen(const ::Engine::Camera& camera,
                                               std::span<const glm::vec3> corners) {
  glm::vec2 low(1e30f), high(-1e30f);
  for (const glm::vec3& corner : corners) {
    const glm::vec2 screen(camera.WorldToScreenPoint(corner));
    low = glm::min(low, screen);
    high = glm::max(high, screen);
  }
  return {low, high};
}

/// Where the cloud of a guest's open order bubble is drawn; none while it shows no bubble.
std::optional<UITutorialForceClickHUD::ScreenBox> OrderCloudOnScreen(
    const Gameplay::Views::CustomerPresentation* view, const ::Engine::Camera& camera) {
  Gameplay::Views::OrderPresentation* bubble = view ? view->Order() : nullptr;
  if (!bubble || !bubble->Object().ActiveInHierarchy()) return std::nullopt;
  for (const auto& part : {bubble->defaultCloud, bubble->specialCloud}) {
    const ::Engine::GameObject* object = part.Get();
    auto* cloud = object ? object->GetComponent<::Engine::SpriteRenderer>() : nullptr;
    if (cloud && cloud->ActiveAndEnabled()) return BoxOnScreen(camera, cloud->WorldCorners());
  }
  return std::nullopt;
}

/// How far a guest's head moves in her clips, as a share of its size.
constexpr float HeadBob = 0.2f;
/// How far it sways to either side while she waits, as a share of its width.
constexpr float HeadSway = 0.04f;

/// Where the dishes waiting on the kitchen's plates stand, each as the spot that holds it: a
/// step speaks of them (the doughnut the chocolate is to ice, the dishes to serve next). The
/// plates' views come from the restaurant's own record of its devices' views, not from a search
/// of the scene: the bubble asks for them every frame while a step shows.
void DishesOnPlatesOnScreen(const R::Restaurant& restaurant, const ::Engine::Camera& camera,
                            std::vector<UITutorialForceClickHUD::ScreenBox>& boxes) {
  const Gameplay::Views::DishPresentationCache& views = restaurant.PresentationCache();
  for (const R::IDishProcessor* processor : restaurant.DishProcessors()) {
    auto* plates = dynamic_cast<Gameplay::Views::ContainerPresentation*>(
        views.GetPresentationForProcessor(processor));
    if (!plates || !plates->ActiveAndEnabled()) continue;
    const R::IDishHolder* holder = plates->IsActive() ? plates->Holder() : nullptr;
    if (!holder) continue;
    for (int index = 0; index < holder->Capacity(); ++index) {
      if (index >= static_cast<int>(plates->dishSpots.size()) || !holder->GetDish(index)) continue;
      const Gameplay::Views::DishSpot* spot = plates->dishSpots[index].Get();
      const auto* collider = spot ? spot->Object().GetComponent<::Engine::Collider2D>() : nullptr;
      if (!collider || !spot->Object().ActiveInHierarchy()) continue;
      glm::vec2 centre, extents;
      collider->Bounds(centre, extents);
      const std::array corners{glm::vec3(centre - extents, 0), glm::vec3(centre + extents, 0)};
      boxes.push_back(BoxOnScreen(camera, corners));
    }
  }
}

/// Where a device of the kitchen is drawn: its picture, or the box it takes taps in.
std::optional<UITutorialForceClickHUD::ScreenBox> DrawnOnScreen(const ::Engine::GameObject& object,
                                                                const ::Engine::Camera& camera) {
  if (!object.ActiveInHierarchy()) return std::nullopt;
  glm::vec2 centre, extents;
  if (const auto* sprite = object.GetComponent<::Engine::SpriteRenderer>()) {
    sprite->Bounds(centre, extents);
  } else if (const auto* collider = object.GetComponent<::Engine::Collider2D>()) {
    collider->Bounds(centre, extents);
  } else {
    return std::nullopt;
  }
  const std::array corners{glm::vec3(centre - extents, 0), glm::vec3(centre + extents, 0)};
  return BoxOnScreen(camera, corners);
}

/// The map HUD's offers, each a widget of its own, and the festival's button.
constexpr const char* CityOffers = "Offers";
constexpr const char* CityFestival = "FoodFestival/Container";
/// The map HUD's counters along the screen's top.
constexpr const char* CityCounterNames[] = {"TopBar/Lives", "TopBar/SoftCurrencyIndicator",
                                            "TopBar/Gems", "Progress"};

/// What the lesson bubble keeps in sight in the kitchen being played, in the kitchen camera's
/// pixels: the order bubbles of the waiting guests, the dishes on the plates and the top bar's
/// counters, and, where it can, the guests' faces and the devices; on the map, the HUD's widgets.
/// The bubble asks for them every frame while a step shows, so nothing here searches the scene
/// then: the camera, the bin and the customer spawner are looked up once a kitchen and kept while
/// they live, the devices' views come from the restaurant's record of them, the guests' views
/// from the spawner. It holds only handles, so it outlives nothing it reads.
class KitchenSights {
 public:
  UITutorialForceClickHUD::KitchenSights operator()() {
    UITutorialForceClickHUD::KitchenSights sights;
    R::LevelServices* services = R::TryServices();
    R::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
    if (!restaurant || !restaurant->HasGame()) {
      // The map's widgets may come after the bubble is placed (a quest's widget once its
      // quests arrive): the bubble moves off one that comes under it, as off a guest's order.
      CityWidgets(sights.keep);
      // The counters along the top are passed by as the guests' faces are, wherever a place
      // allows: a step about one of them (the lives) has its bubble stand by it.
      CityCounters(sights.faces);
      return sights;
    }
    ::Engine::Camera* camera = KitchenCamera();
    if (!camera) return sights;
    DishesOnPlatesOnScreen(*restaurant, *camera, sights.keep);
    Devices(*restaurant, *camera, sights.devices);
    TopBar(sights.still);
    // The face of every guest shown, whether her order is open, served or still to come: one
    // served stands at the counter for her clip while the step shows, her head bobbing, so the
    // bubble keeps off the room it bobs in.
    if (spawner)
      for (const Gameplay::Views::CustomerPresentation* view : spawner->Shown())
        if (const auto head = view->HeadWorldCorners()) {
          auto [low, high] = BoxOnScreen(*camera, *head);
          const glm::vec2 bob = (high - low) * HeadBob;
          sights.faces.emplace_back(low - bob, high + bob);
        }
    R::Game& game = restaurant->Game();
    if (!game.CustomerPositionOnScreen) return sights;
    for (const R::CustomerPtr& guest : game.ActiveCustomers()) {
      if (!guest || !guest->IsInitialized() || guest->order.IsOrderDone()) continue;
      const Gameplay::Views::CustomerPresentation* view = game.CustomerPositionOnScreen(*guest);
      if (std::optional<UITutorialForceClickHUD::ScreenBox> cloud =
              OrderCloudOnScreen(view, *camera))
        sights.keep.push_back(*cloud);
    }
    return sights;
  }

 private:
  ::Engine::Camera* KitchenCamera() {
    if (camera && camera->ActiveAndEnabled()) return camera.Get();
    ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
    camera = scenes ? ::Engine::Camera::Main(*scenes) : nullptr;
    bin = scenes ? scenes->FindComponent<Gameplay::Views::TrashBinPresentation>() : nullptr;
    spawner =
        scenes ? scenes->FindComponent<Gameplay::Views::CustomerPresentationSpawner>() : nullptr;
    return camera.Get();
  }

  void Devices(const R::Restaurant& restaurant, const ::Engine::Camera& on,
               std::vector<UITutorialForceClickHUD::ScreenBox>& boxes) const {
    const Gameplay::Views::DishPresentationCache& views = restaurant.PresentationCache();
    for (const R::IDishProcessor* processor : restaurant.DishProcessors()) {
      auto* view = dynamic_cast<Gameplay::Views::ProcessorPresentationBase*>(
          views.GetPresentationForProcessor(processor));
      if (!view || !view->ActiveAndEnabled()) continue;
      if (auto box = DrawnOnScreen(view->Object(), on)) boxes.push_back(*box);
    }
    if (bin && bin->ActiveAndEnabled())
      if (auto box = DrawnOnScreen(bin->Object(), on)) boxes.push_back(*box);
  }

  /// The top bar's counters and the pause button, drawn by the UI camera: the time left, the
  /// goal and the combo meter that the lessons explain.
  /// The map's HUD widgets (the offers' widgets with their times, the festival's button), which
  /// a lesson on the map leaves in sight where a place allows.
  static void CityWidgets(std::vector<UITutorialForceClickHUD::ScreenBox>& boxes) {
    Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
    auto* hud = ui ? ui->GetWindow<UI::UICityHUD>() : nullptr;
    // Under a window (the upgrades of a restaurant) the widgets are out of sight.
    if (!hud || !hud->Object().ActiveInHierarchy() || ui->GetCurrentFocusedWindow()) return;
    const ::Engine::Camera* camera = ui->Camera();
    std::vector<const ::Engine::GameObject*> widgets;
    // An offer not on sale keeps its place in the row with nothing of it shown (the starter
    // pack's chest hidden once bought or run out): there is nothing to keep in sight.
    if (const ::Engine::GameObject* offers = hud->Object().FindChild(CityOffers))
      for (const ::Engine::GameObject* offer : offers->Children()) {
        const auto parts = offer->Children();
        if (!parts.empty() && std::none_of(parts.begin(), parts.end(), [](const auto* part) {
              return part && part->ActiveSelf();
            }))
          continue;
        widgets.push_back(offer);
      }
    widgets.push_back(hud->Object().FindChild(CityFestival));
    for (const ::Engine::GameObject* widget : widgets) AddBox(widget, camera, boxes);
  }

  /// The map HUD's counters along the top (the lives, the coins, the gems and the city's
  /// progress), which a lesson on the map leaves in sight where a place allows.
  static void CityCounters(std::vector<UITutorialForceClickHUD::ScreenBox>& boxes) {
    Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
    auto* hud = ui ? ui->GetWindow<UI::UICityHUD>() : nullptr;
    if (!hud || !hud->Object().ActiveInHierarchy() || ui->GetCurrentFocusedWindow()) return;
    for (const char* counter : CityCounterNames)
      AddBox(hud->Object().FindChild(counter), ui->Camera(), boxes);
  }

  /// The rectangle of a shown part of the HUD, in the UI camera's pixels.
  static void AddBox(const ::Engine::GameObject* part, const ::Engine::Camera* camera,
                     std::vector<UITutorialForceClickHUD::ScreenBox>& boxes) {
    const auto* rect = part ? part->GetComponent<::Engine::RectTransform>() : nullptr;
    if (!rect || !part->ActiveInHierarchy()) return;
    glm::vec2 low(1e30f), high(-1e30f);
    for (const glm::vec3& corner : rect->WorldCorners()) {
      // Without a camera the canvas stands at screen points, as the overlay's holes do.
      const glm::vec2 screen =
          camera ? glm::vec2(camera->WorldToScreenPoint(corner)) : glm::vec2(corner);
      low = glm::min(low, screen);
      high = glm::max(high, screen);
    }
    boxes.emplace_back(low, high);
  }

 public:
  static void TopBar(std::vector<UITutorialForceClickHUD::ScreenBox>& boxes) {
    Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
    auto* hud = ui ? ui->GetWindow<UI::UIRestaurantGameHUD>() : nullptr;
    const ::Engine::Camera* camera = ui ? ui->Camera() : nullptr;
    UI::UIRestaurantGameHUDTopBar* bar = hud ? hud->HUDTopBar() : nullptr;
    if (!bar) return;
    auto object = [](const auto* part) { return part ? &part->Object() : nullptr; };
    const ::Engine::GameObject* parts[] = {
        object(bar->gameRestrictionControl.Get()), object(bar->gameProgressControl.Get()),
        object(bar->gameComboControl.Get()), object(hud->PauseGameButton())};
    for (const ::Engine::GameObject* part : parts) AddBox(part, camera, boxes);
  }

 private:
  Base::Handle<::Engine::Camera> camera;
  Base::Handle<Gameplay::Views::TrashBinPresentation> bin;
  Base::Handle<Gameplay::Views::CustomerPresentationSpawner> spawner;
};

/// A waiting guest's face and order bubble on the kitchen camera's screen; none while she shows
/// no bubble.
std::optional<GuestSight> SightOf(const R::Customer& customer, const ::Engine::Camera& camera) {
  R::LevelServices* services = R::TryServices();
  R::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
  if (!restaurant || !restaurant->HasGame() || !restaurant->Game().CustomerPositionOnScreen)
    return std::nullopt;
  const Gameplay::Views::CustomerPresentation* view =
      restaurant->Game().CustomerPositionOnScreen(customer);
  const std::optional<UITutorialForceClickHUD::ScreenBox> cloud = OrderCloudOnScreen(view, camera);
  if (!cloud) return std::nullopt;
  GuestSight sight{std::nullopt, Engine::Rect::FromCorners(cloud->first, cloud->second)};
  if (const auto head = view->HeadWorldCorners()) {
    const auto [low, high] = BoxOnScreen(camera, *head);
    // Her head sways a little from side to side in her clips while the step shows; there is
    // little room above it, below the top bar.
    const glm::vec2 sway((high.x - low.x) * HeadSway, 0);
    sight.face = Engine::Rect::FromCorners(low - sway, high + sway);
  }
  return sight;
}

Engine::Rect ScreenOf(const ::Engine::SceneManager& scenes) {
  return {0, 0, float(scenes.Screen().width), float(scenes.Screen().height)};
}

/// The kitchen's dressing that stands on the counter behind the guests (a till, a cake stand):
/// drawn between the room and the guests.
constexpr int RoomOrder = -100, GuestsOrder = -60;
void CounterDressing(::Engine::SceneManager& scenes, const ::Engine::Camera& camera,
                     std::vector<UITutorialForceClickHUD::ScreenBox>& boxes) {
  for (const ::Engine::SpriteRenderer* sprite : scenes.FindComponents<::Engine::SpriteRenderer>())
    if (sprite->ActiveAndEnabled() && sprite->sortingOrder > RoomOrder &&
        sprite->sortingOrder < GuestsOrder)
      boxes.push_back(BoxOnScreen(camera, sprite->DrawnWorldCorners()));
}

/// The level of the restaurant being played, while it has a game.
class GameKitchen : public ITutorialKitchen {
 public:
  explicit GameKitchen(R::Restaurant& restaurant)
      : restaurantPointer(&restaurant), gamePointer(&restaurant.Game()), restaurant(restaurant) {}

  bool Serves(R::Restaurant* current) const {
    return current == restaurantPointer && &current->Game() == gamePointer;
  }
  R::Game& Game() const { return *gamePointer; }

  std::string RestaurantId() const override { return restaurant.Id(); }

  void ListenToLevelEnd(std::function<void()> handler, const Base::Lifetime& owner) override {
    Game().Finished.Connect([handler = std::move(handler)](bool) { handler(); }, owner);
  }
  void ListenToGuestsWaiting(std::function<void()> handler, const Base::Lifetime& owner) override {
    Game().CustomerInitialized.Connect([handler = std::move(handler)](R::Customer&) { handler(); },
                                       owner);
  }

  LevelFacts Facts() const override {
    const Data::LevelData& level = *Game().LevelData;
    LevelFacts facts;
    facts.restaurantId = level.RestaurantId();
    facts.cityId = level.RestaurantId().substr(0, level.RestaurantId().find('.'));
    facts.levelIndex = level.LevelIndex();
    facts.stageIndex = level.StageIndex();
    facts.useTimeLimit = level.UseTimeLimit();
    facts.dontBurn = level.DontBurn();
    facts.dontBin = level.DontBin();
    facts.noCanceledOrders = level.NoCanceledOrders();
    facts.collectLikes = level.GoalType() == R::Records::RestaurantGameGoal::CollectLikes;
    R::LevelServices& services = R::Services();
    if (services.config)
      facts.festivalId = services.config->GetFoodFestivalIdFromRestaurantId(level.RestaurantId());
    if (services.save) facts.foodFestivalFailCoinsGoal = services.save->FoodFestivalFailCoinsGoal();
    if (services.config && services.flow)
      for (const auto& landmark :
           services.config->GetLandmarksDataForCity(services.flow->CurrentCityId()))
        facts.landmarkCustomers.emplace_back(landmark.SpecialCustomerID, landmark.CurrentLevel);
    return facts;
  }

  bool CustomerSpawnerReady() const override { return Game().IsCustomerSpawnerReady; }
  std::vector<std::string> ActiveProcessorIds() const override {
    return restaurant.CurrentSettings().processorsSettings.activeProcessorIds;
  }
  void PauseGame() override { Game().PauseGame(); }
  void UnpauseGame() override { Game().UnpauseGame(); }
  void RaiseInputLock() override { Game().InputLockSemaphore.Raise(); }
  void ReleaseInputLock() override {
    if (Game().InputLockSemaphore.IsLocked()) Game().InputLockSemaphore.Release();
  }
  void AddCustomerToStack(const std::vector<DishDefinition>& order) override {
    Game().AddCustomerToStack(MakeDishes(order));
  }
  void ForceCustomerSpawn() override { Game().ForceCustomerSpawn(); }
  bool IsDishHolder(const std::string& deviceId) const override {
    return dynamic_cast<R::IDishHolder*>(restaurant.GetDishProcessor(deviceId)) != nullptr;
  }
  bool SpotHoldsDish(const std::string& deviceId, int spot) const override {
    auto* holder = dynamic_cast<R::IDishHolder*>(restaurant.GetDishProcessor(deviceId));
    return holder && spot >= 0 && spot < holder->Capacity() && holder->GetDish(spot) != nullptr;
  }
  // Points are the kitchen camera's screen pixels (y up), where the overlay cuts its holes.
  std::optional<glm::vec2> SpotScreenPoint(const std::string& deviceId, int spot) const override {
    ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
    ::Engine::Camera* camera = scenes ? ::Engine::Camera::Main(*scenes) : nullptr;
    if (!camera || spot < 0) return std::nullopt;
    for (Gameplay::Views::ProcessorPresentationBase* view :
         scenes->FindComponents<Gameplay::Views::ProcessorPresentationBase>()) {
      if (!view->IsActive() || !view->Processor() || view->dishProcessorId != deviceId) continue;
      return glm::vec2(camera->WorldToScreenPoint(view->GetSpotPosition(spot)));
    }
    return std::nullopt;
  }
  std::optional<glm::vec2> ScreenPointOfCustomerWanting(const DishDefinition& dish,
                                                        bool initializedOnly) override {
    const R::Customer* chosen = CustomerWanting(dish, initializedOnly);
    if (!chosen) return std::nullopt;
    const glm::vec3 point = Game().GetCustomerPositionOnScreen(*chosen);
    if (point == glm::vec3(0, 0, 0)) return std::nullopt;  // the customer has no view
    return glm::vec2(point);
  }
  std::optional<GuestRingSights> GuestRingSightsFor(const DishDefinition& dish,
                                                    bool initializedOnly) override {
    const R::Customer* chosen = CustomerWanting(dish, initializedOnly);
    ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
    ::Engine::Camera* camera = scenes ? ::Engine::Camera::Main(*scenes) : nullptr;
    if (!chosen || !camera || !Game().CustomerPositionOnScreen) return std::nullopt;
    const std::optional<GuestSight> guest = SightOf(*chosen, *camera);
    if (!guest) return std::nullopt;
    GuestRingSights sights{*guest, {}, {}, ScreenOf(*scenes)};
    for (const R::CustomerPtr& other : Game().ActiveCustomers()) {
      if (!other || other.get() == chosen || !other->IsInitialized() || other->order.IsOrderDone())
        continue;
      if (const std::optional<GuestSight> sight = SightOf(*other, *camera))
        sights.others.push_back(*sight);
    }
    std::vector<UITutorialForceClickHUD::ScreenBox> hud;
    KitchenSights::TopBar(hud);
    CounterDressing(*scenes, *camera, hud);
    for (const auto& [low, high] : hud)
      sights.keepOff.push_back(Engine::Rect::FromCorners(low, high));
    return sights;
  }

  std::string ProcessorId(const R::IDishProcessor& processor) const override {
    return processor.Id();
  }
  std::vector<std::string> DishProcessorIds() const override {
    std::vector<std::string> ids;
    for (const R::IDishProcessor* processor : restaurant.DishProcessors())
      if (processor) ids.push_back(processor->Id());
    return ids;
  }
  void AddCustomerToGameOnPosition(const std::vector<DishDefinition>& order,
                                   int position) override {
    Game().AddCustomerToGameOnPosition(MakeDishes(order), position);
  }
  std::optional<glm::vec2> AddSpecialCustomerToGameOnPosition(const std::string& id,
                                                              int position) override {
    R::Customer* customer = Game().AddSpecialCustomerToGameOnPosition({}, id, position);
    return customer ? CustomerScreenPoint(*customer) : std::nullopt;
  }
  void SpawnSpecificDish(const std::string& deviceId, int slot,
                         const DishDefinition& dish) override {
    Game().SpawnSpecificDish(deviceId, slot, MakeDish(dish, Game()));
  }
  std::optional<glm::vec2> FirstCustomerLikePoint() const override {
    const auto& customers = Game().ActiveCustomers();
    if (customers.empty() || !customers.front()) return std::nullopt;
    return NonZero(Game().GetCustomerOrderLikePostionOnScreen(*customers.front()));
  }
  std::optional<glm::vec2> CustomerScreenPoint(const R::Customer& customer) const override {
    return NonZero(Game().GetCustomerPositionOnScreen(customer));
  }
  std::optional<glm::vec2> TrashBinScreenPoint() const override {
    ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
    ::Engine::Camera* camera = scenes ? ::Engine::Camera::Main(*scenes) : nullptr;
    auto* bin = scenes ? scenes->FindComponent<Gameplay::Views::TrashBinPresentation>() : nullptr;
    if (!camera || !bin) return std::nullopt;
    return glm::vec2(camera->WorldToScreenPoint(bin->GetSpotPosition()));
  }
  float KitchenScale() const override {
    ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
    ::Engine::Camera* camera = scenes ? ::Engine::Camera::Main(*scenes) : nullptr;
    auto* fit =
        camera ? camera->Object().GetComponent<Gameplay::Views::KitchenCameraFit>() : nullptr;
    if (!fit || camera->orthographicSize <= 0) return 1;
    return std::min(1.0f, fit->referenceSize / camera->orthographicSize);
  }
  std::optional<glm::vec2> FuelSpotScreenPoint() const override {
    ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
    ::Engine::Camera* camera = scenes ? ::Engine::Camera::Main(*scenes) : nullptr;
    auto* button = scenes ? scenes->FindComponent<Gameplay::Views::FuelPresentation>() : nullptr;
    if (!camera || !button) return std::nullopt;
    return glm::vec2(camera->WorldToScreenPoint(button->GetSpotPositionWithColliderOffset(0)));
  }

 private:
  /// The least patient of the customers whose order holds the dish: served first.
  const R::Customer* CustomerWanting(const DishDefinition& dish, bool initializedOnly) const {
    const R::DishPtr wanted = MakeDish(dish, Game());
    const R::Customer* chosen = nullptr;
    for (const R::CustomerPtr& customer : Game().ActiveCustomers()) {
      if (!customer || (initializedOnly && !customer->IsInitialized())) continue;
      bool wants = false;
      for (const R::DishPtr& ordered : customer->order.Dishes())
        if (ordered && ordered->Matches(*wanted)) wants = true;
      if (wants && (!chosen || customer->RemainingTime < chosen->RemainingTime))
        chosen = customer.get();
    }
    return chosen;
  }

  std::vector<R::DishPtr> MakeDishes(const std::vector<DishDefinition>& order) const {
    std::vector<R::DishPtr> dishes;
    for (const DishDefinition& dish : order) dishes.push_back(MakeDish(dish, Game()));
    return dishes;
  }
  static std::optional<glm::vec2> NonZero(glm::vec3 point) {
    if (point == glm::vec3(0, 0, 0)) return std::nullopt;  // no view to point at
    return glm::vec2(point);
  }

  R::Restaurant* restaurantPointer;
  R::Game* gamePointer;
  R::Restaurant& restaurant;
};

class GameProgress : public ITutorialProgress {
 public:
  bool IsTutorialTypeCompleted(Data::TutorialType type) const override {
    Save::SaveData* save = Save::Current();
    return save && save->Tutorials().IsTutorialTypeCompleted(type);
  }
  void SetTutorialTypeCompleted(Data::TutorialType type) override {
    if (Save::SaveData* save = Save::Current()) save->Tutorials().SetTutorialTypeCompleted(type);
  }
  void SetTutorialTypeCompleteStatus(Data::TutorialType type, bool completed) override {
    if (Save::SaveData* save = Save::Current())
      save->Tutorials().SetTutorialTypeCompleteStatus(type, completed);
  }
  std::shared_ptr<const Data::TutorialData> GetTutorialData(
      Data::TutorialType type) const override {
    Modules::IDataModule* data = Modules::Modules::Data();
    Data::Configuration* configuration = data ? data->Configuration() : nullptr;
    Data::ITutorialsConfig* tutorials = configuration ? configuration->Tutorial() : nullptr;
    return tutorials ? tutorials->GetTutorialData(type) : nullptr;
  }
  bool LivesBelowMaximum() const override {
    Save::SaveData* save = Save::Current();
    Modules::IDataModule* data = Modules::Modules::Data();
    Data::Configuration* configuration = data ? data->Configuration() : nullptr;
    Data::IGlobalConfig* global = configuration ? configuration->Global() : nullptr;
    return save && global && save->Items().Lives() < global->MaximumPlayerLivesCount();
  }
  bool InstantTutorialFinish() const override {
    return UI::UIDebugPanel::InstantTutorialFinishStored();
  }
  std::optional<double> DaysSinceGrindTutorialShown() const override {
    Save::SaveData* save = Save::Current();
    Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
    if (!save || !tracking) return std::nullopt;
    return (tracking->ServerTime().ServerDate() - save->Local().GrindTutorialLastShow())
        .TotalDays();
  }
  void StoreGrindTutorialShown() override {
    Save::SaveData* save = Save::Current();
    Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
    if (save && tracking)
      save->Local().SetGrindTutorialLastShow(tracking->ServerTime().ServerDate());
  }
};

class GameEnvironment : public ITutorialEnvironment {
 public:
  ITutorialProgress* Progress() override { return &progress; }
  ITutorialKitchen* Kitchen() override {
    R::LevelServices* services = R::TryServices();
    R::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
    if (!restaurant || !restaurant->HasGame()) return nullptr;
    if (!kitchen || !kitchen->Serves(restaurant))
      kitchen = std::make_unique<GameKitchen>(*restaurant);
    return kitchen.get();
  }
  ITutorialOverlay* Overlay() override {
    Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
    auto* overlay = ui ? ui->GetWindow<UITutorialForceClickHUD>() : nullptr;
    if (overlay && !overlay->HasBubbleKeepClear()) overlay->SetBubbleKeepClear(KitchenSights{});
    return overlay;
  }
  ITutorialScreen* Screen() override {
    if (!Tarvello::Core::UI()) return nullptr;
    if (!screen) screen = MakeGameTutorialScreen();
    return screen.get();
  }

 private:
  GameProgress progress;
  std::unique_ptr<GameKitchen> kitchen;
  std::unique_ptr<ITutorialScreen> screen;
};

}  // namespace

std::unique_ptr<ITutorialEnvironment> MakeGameTutorialEnvironment() {
  return std::make_unique<GameEnvironment>();
}

}  // namespace Simmerak::Tutorial
