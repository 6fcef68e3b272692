/*
 * Lets a tutorial script see and touch the running game: it reads progress from the configuration,
 * turns controls and map buildings into screen points, and performs small actions such as
 * listening for a click, hiding a panel or moving the camera. Interface targets are turned into
 * scene objects by one private resolver, building ids by one private search, and their results
 * feed the measuring and acting methods. Objects are looked up afresh on each call, so the script
 * may ask before a window or service exists and gets an empty, null or false answer. The one thing
 * remembered between calls is the level entry chosen last, which has to be selected before it can
 * be pointed at.
 */
#include <algorithm>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/input/Collider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/store/IStoreService.h"
#include "framework/ui/service/IUIService.h"
#include "game/city/BuildingPresentation.h"
#include "game/city/CameraMovementController.h"
#include "game/city/CityComponents.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/FoodFestivals.h"
#include "game/config/IBuildingData.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/AdvertsSave.h"
#include "game/save/SaveData.h"
#include "game/tutorial/TutorialScreen.h"
#include "game/tutorial/UITutorialForceClickHUD.h"
#include "game/ui/city/UICityHUD.h"
#include "game/ui/city/UICityProgressController.h"
#include "game/ui/city/UICitySelectionPanel.h"
#include "game/ui/city/UICityUnlockedPanel.h"
#include "game/ui/city/UICurrencyValueIndicators.h"
#include "game/ui/city/UIRestaurantUpgradePopups.h"
#include "game/ui/city/UIRestaurantUpgradesPanel.h"
#include "game/ui/events/UIAdvertWatchControl.h"
#include "game/ui/level/UIPauseGamePanel.h"
#include "game/ui/level/UIRestaurantGameHUD.h"
#include "game/ui/level/UIRestaurantGameHudControls.h"
#include "game/ui/level/UIRestaurantPresentationPanel.h"
#include "game/ui/shop/UIShopItems.h"
#include "game/ui/shop/UIShopPanelController.h"

namespace Simmerak::Tutorial {

namespace {

// Used for the progress facts, for the replay stages and for picking the upgrades window that
// belongs to this restaurant, so all three change together with it.
constexpr const char* FirstRestaurant = "sf.r1_pancakes_cafe";
constexpr const char* FirstCity = "sf";
/// The restriction icon of a timed level.
constexpr int TimeRestriction = 2;
/// How far above a building the map tutorial points.
constexpr float AboveBuilding = 0.7f;

// Null while there is no data module. Callers test this pointer and then the section they need,
// such as Restaurants(), separately.
Data::Configuration* Config() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data ? data->Configuration() : nullptr;
}

Tarvello::UI::IUIService* UI() { return Tarvello::Core::UI(); }

::Engine::SceneManager* Scenes() { return Tarvello::Engine::EngineContext::Scenes(); }

// Looks the window up on each call instead of keeping a pointer, and yields null without a window
// service, so callers need a single null test for both cases.
template <typename T>
T* Window() {
  Tarvello::UI::IUIService* ui = UI();
  return ui ? ui->GetWindow<T>() : nullptr;
}

::Engine::GameObject* ObjectOf(const ::Engine::Component* component) {
  return component ? &component->Object() : nullptr;
}

// Unwraps the handle and passes it to the overload above, so a handle whose Get() is null becomes
// a null object instead of a dereference. The cast requires T to be a component type.
template <typename T>
::Engine::GameObject* ObjectOf(const Base::Handle<T>& handle) {
  return ObjectOf(static_cast<const ::Engine::Component*>(handle.Get()));
}

/// A scene object by name; "parent/child" finds the child under the first active object named
/// "parent", inactive children too.
::Engine::GameObject* FindNamed(const std::string& name) {
  ::Engine::SceneManager* scenes = Scenes();
  // An empty name stops here, so a target whose name was never filled in resolves to nothing.
  if (!scenes || name.empty()) return nullptr;
  // Only the first slash splits the name. "Shop/Row/Buy" looks for "Shop" in the scene and hands
  // "Row/Buy" whole to FindChild.
  std::size_t slash = name.find('/');
  if (slash == std::string::npos) return scenes->Find(name);
  ::Engine::GameObject* parent = scenes->Find(std::string_view(name).substr(0, slash));
  return parent ? parent->FindChild(std::string_view(name).substr(slash + 1)) : nullptr;
}

// Takes a point in the space LocalPosition() uses, which is that of the parent, so it is the
// parent's transform that carries it to the world. For a root object the local point already is
// the world point.
glm::vec3 ThroughParent(const ::Engine::Transform& transform, glm::vec3 local) {
  const ::Engine::Transform* parent = transform.ParentTransform();
  return parent ? parent->TransformPoint(local) : local;
}

/// The world point of a control of this kind.
glm::vec3 WorldPoint(const ::Engine::GameObject& object, PointKind kind) {
  const ::Engine::Transform& transform = object.Transform();
  const auto* rect = dynamic_cast<const ::Engine::RectTransform*>(&transform);
  // A plain transform has no rectangle to measure, so it gives its position whatever kind was
  // asked for.
  if (kind == PointKind::Position || !rect) return transform.Position();
  ::Engine::Rect local = rect->LocalRect();
  glm::vec3 position = transform.LocalPosition();
  if (kind == PointKind::Centre)
    return ThroughParent(transform, position + glm::vec3(local.Center(), 0));
  // Goes half the scaled height down from the position: a height of 100 at a local scale of 0.5
  // ends 25 units lower. The distance is taken from the object's position, not from its
  // rectangle's centre, so it meets the lower edge when the pivot is at mid-height.
  return ThroughParent(transform,
                       position + glm::vec3(0, local.height * -0.5f * transform.LocalScale().y, 0));
}

// For points on the map. Unlike a control, a building has no screen point without a camera, so the
// answer is empty instead of the raw world position.
std::optional<glm::vec2> ToScreen(const ::Engine::Camera* camera, glm::vec3 world) {
  if (!camera) return std::nullopt;
  return glm::vec2(camera->WorldToScreenPoint(world));
}

/// A control's screen point. Without a window-service camera the canvases draw straight to the
/// screen, so a control's world position already is its screen point.
std::optional<glm::vec2> UiToScreen(const ::Engine::Camera* camera, glm::vec3 world) {
  if (!camera) return glm::vec2(world);
  return glm::vec2(camera->WorldToScreenPoint(world));
}

// Null means either no window service or a service without a camera; UiToScreen treats both as
// canvases drawn straight to the screen.
const ::Engine::Camera* UICamera() {
  Tarvello::UI::IUIService* ui = UI();
  return ui ? ui->Camera() : nullptr;
}

const ::Engine::Camera* MainCamera() {
  ::Engine::SceneManager* scenes = Scenes();
  return scenes ? ::Engine::Camera::Main(*scenes) : nullptr;
}

// Shared by the kitchen targets. Null covers both a missing kitchen window and a window whose top
// bar handle is empty.
UI::UIRestaurantGameHUDTopBar* TopBar() {
  auto* hud = Window<UI::UIRestaurantGameHUD>();
  return hud ? hud->hudTopBar.Get() : nullptr;
}

// Empty both for a null group and for a group that has no incomplete level left.
std::optional<GrindStage> LastIncompleteStage(const Data::LevelGroupData* group) {
  if (!group) return std::nullopt;
  std::shared_ptr<Data::LevelData> stage = group->GetLastIncompleteLevelDataOrNull();
  if (!stage) return std::nullopt;
  return GrindStage{stage->RestaurantId(), stage->LevelIndex(), stage->NoCanceledOrders()};
}

// The position in the result is the group's key, so a missing group leaves an empty slot and does
// not shift the later ones. With a count of 3 and groups 0 and 2 present, the result is stage 0,
// nothing, stage 2.
std::vector<std::optional<GrindStage>> GroupStages(const Data::RestaurantData& restaurant,
                                                   std::size_t count) {
  std::vector<std::optional<GrindStage>> stages;
  const auto& groups = restaurant.LevelGroupsData();
  for (std::size_t key = 0; key < count; ++key) {
    auto found = groups.find(std::int32_t(key));
    stages.push_back(found == groups.end() ? std::nullopt
                                           : LastIncompleteStage(found->second.get()));
  }
  return stages;
}

// Holds no pointers to windows or services, only the handle to the selected level entry. That is
// why the acting methods report through their result whether their target was there at the time of
// the call.
class GameScreen : public ITutorialScreen {
 public:
  // Fills in what can be read now and leaves the other fields at their defaults, so a default
  // value can also mean that its source was not available.
  CityFacts Facts() const override {
    CityFacts facts;
    if (auto* unlocked = Window<UI::UICityUnlockedPanel>())
      facts.unlockedCityToShow = unlocked->GetUnlockedCityToShow();
    if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay())
      facts.currentCityId = gameplay->CurrentCityId();
    // The upgrade queue is not listed; it is asked about these ids one by one. Another queued
    // building stays out of the facts until its id is added here.
    for (const char* id :
         {"sf.l1_lombard_street", "sf.l2_china_town", "nap.l1_neptune", "sf.r2_burger_truck"})
      if (City::BuildingPresentation::IsBuildingUpgradeQueueContain(id))
        facts.buildingUpgradeQueue.emplace_back(id);
    Data::Configuration* config = Config();
    // The facts gathered above do not depend on the configuration and are still returned.
    if (!config) return facts;
    if (std::shared_ptr<Data::RestaurantData> first =
            config->Restaurants() ? config->Restaurants()->GetRestaurantData(FirstRestaurant)
                                  : nullptr) {
      facts.firstRestaurantLevel1Unlocked = first->IsLevelUnlocked(1);
      facts.firstRestaurantLevel4Unlocked = first->IsLevelUnlocked(4);
      facts.firstRestaurantLevel6Unlocked = first->IsLevelUnlocked(6);
    }
    if (config->Cities())
      if (std::shared_ptr<Data::CityData> city = config->Cities()->GetCityData(FirstCity))
        facts.firstCityCompletedLevelCount = city->GetCompletedLevelCount();
    if (Data::IFoodFestivalsConfig* festivals = config->FoodFestivals()) {
      facts.festivalRequirementMet = festivals->IsRequirementMet();
      facts.activeFestivalId = festivals->GetActiveFoodFestivalId();
    }
    return facts;
  }

  // Describes which stages could be replayed, one slot per level group, for the latest unlocked
  // restaurant and for the first one.
  GrindFacts Grind() const override {
    GrindFacts facts;
    if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay())
      facts.currentCityId = gameplay->CurrentCityId();
    Data::Configuration* config = Config();
    Data::IRestaurantsConfig* restaurants = config ? config->Restaurants() : nullptr;
    std::shared_ptr<Data::RestaurantData> latest;
    // The lookup must both succeed and fill the pointer. Otherwise only the city id is returned,
    // and the first restaurant's groups stay empty as well.
    if (!restaurants || !restaurants->TryGetLatestUnlockedRestaurantData(latest) || !latest)
      return facts;
    facts.latestRestaurantId = latest->Id();
    facts.latestCompletedLevelCount = latest->GetCompletedLevelCount();
    // The number of slots is the completed level count, not the number of groups. The clamp comes
    // before the cast because a negative count would turn into a huge unsigned one: -1 becomes 0
    // slots.
    facts.latestGroups =
        GroupStages(*latest, std::size_t(std::max(0, facts.latestCompletedLevelCount)));
    // Here the count is the number of groups, so the keys tried run from 0 to that number less
    // one.
    if (std::shared_ptr<Data::RestaurantData> first =
            restaurants->GetRestaurantData(FirstRestaurant))
      facts.firstRestaurantGroups = GroupStages(*first, first->LevelGroupsData().size());
    return facts;
  }

  // Falls back to the key itself, so the caller has text to show even without a localization
  // service.
  std::string Localize(const std::string& key) const override {
    auto* localization = Tarvello::Core::Localization();
    return localization ? localization->GetString(key) : key;
  }

  // Gives the point for a target even if its object is inactive; ScreenBox is the one that refuses
  // those. Targets that are points and not objects have to be answered in the switch, because
  // Resolve returns null for them.
  std::optional<glm::vec2> ScreenPoint(const UiRef& target, PointKind kind) override {
    switch (target.object) {
      case UiObject::KitchenTimer:
        return TimerPoint();
      case UiObject::KitchenTopBarBottom: {
        UI::UIRestaurantGameHUDTopBar* bar = TopBar();
        if (!bar) return std::nullopt;
        // The bar's object spans the screen, its controls along its top edge: its bottom, as
        // players see it, is that of the goal in its middle, not the screen's.
        ::Engine::GameObject* goal = ObjectOf(bar->gameProgressControl);
        // Without a goal control the bar's own object is measured instead. The lower edge is used
        // whatever kind the caller passed.
        return UiToScreen(UICamera(),
                          WorldPoint(goal ? *goal : bar->Object(), PointKind::LowerEdgeMiddle));
      }
      // The caller's kind is replaced, so this button is pointed at in its middle even when its
      // position was requested.
      case UiObject::KitchenPauseButton:
        kind = PointKind::Centre;
        break;
      default:
        break;
    }
    ::Engine::GameObject* object = Resolve(target);
    if (!object) return std::nullopt;
    // A row that reads in the player's direction places its children in the layout pass: a
    // control that came up in this very call (a shop tab just opened) is placed first, so the
    // lesson points where it will be drawn.
    if (auto* row = dynamic_cast<::Engine::RectTransform*>(object->Transform().ParentTransform()))
      ::Engine::Layout::Rebuild(*row);
    return UiToScreen(UICamera(), WorldPoint(*object, kind));
  }

  // The upright box around a control, as its low and high screen corners. A control that is
  // missing, has no rectangle or is inactive anywhere up its hierarchy has no box.
  std::optional<std::pair<glm::vec2, glm::vec2>> ScreenBox(const UiRef& target) override {
    ::Engine::GameObject* object = Resolve(target);
    auto* rect = object ? object->GetComponent<::Engine::RectTransform>() : nullptr;
    if (!rect || !object->ActiveInHierarchy()) return std::nullopt;
    // Starts inside out, so the first corner replaces both values.
    glm::vec2 low(1e30f), high(-1e30f);
    // Takes the extremes of the corners instead of trusting two opposite ones, which keeps the box
    // right for a turned control. Corners at (10, 20), (10, 60), (110, 60) and (110, 20) give low
    // (10, 20) and high (110, 60).
    for (const glm::vec3& corner : rect->WorldCorners()) {
      const std::optional<glm::vec2> screen = UiToScreen(UICamera(), corner);
      if (!screen) return std::nullopt;
      low = glm::min(low, *screen);
      high = glm::max(high, *screen);
    }
    return std::pair{low, high};
  }

  std::optional<glm::vec2> ScreenPixels() const override {
    if (const ::Engine::Camera* camera = UICamera()) {
      // Viewport point (1, 1) is the far corner of the camera's view, so its screen point gives
      // the width and height, provided the view starts at the screen's origin.
      const glm::vec3 corner = camera->WorldToScreenPoint(camera->ViewportToWorldPoint({1, 1, 0}));
      // A corner that is not positive on both axes is no usable size, and the canvas below is
      // tried instead.
      if (corner.x > 0 && corner.y > 0) return glm::vec2(corner);
    }
    // Without a camera the canvases stand at screen points: the screen is the overlay's root
    // canvas, scaled to it.
    auto* overlay = Window<UITutorialForceClickHUD>();
    const ::Engine::Canvas* canvas = overlay ? ::Engine::Canvas::Of(overlay->Object()) : nullptr;
    if (!canvas) return std::nullopt;
    const ::Engine::Canvas& root = canvas->RootCanvas();
    const ::Engine::Rect rect = root.Rect().LocalRect();
    // The root rectangle is in canvas units and the scale factor turns them into pixels: 1920 by
    // 1080 at a factor of 0.5 is 960 by 540.
    const glm::vec2 size = glm::vec2(rect.width, rect.height) * root.scaleFactor;
    // A size of zero or less is reported as unknown, so callers can divide by the result.
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return size;
  }

  // False means nothing was connected and the action will not run from this call. There is no test
  // for an earlier connection, so calling twice for the same button connects twice.
  bool ListenToClick(const UiRef& target, std::function<void()> action,
                     const Base::Lifetime& lifetime) override {
    ::Engine::GameObject* object = Resolve(target);
    auto* button = object ? object->GetComponent<::Engine::Button>() : nullptr;
    if (!button) return false;
    button->Clicked.Connect(std::move(action), lifetime);
    return true;
  }

  // An object named without a slash goes through the scene's Find, which looks among active
  // objects. To bring back a hidden object by name, use the "parent/child" form, which also
  // reaches inactive children.
  bool SetActive(const UiRef& target, bool active) override {
    ::Engine::GameObject* object = Resolve(target);
    if (!object) return false;
    object->SetActive(active);
    return true;
  }

  // Connects to later showings only; the action is not called here for a window that is already
  // open. The window has to exist by now, or false comes back and nothing is connected.
  bool ListenToShown(TutorialWindow window, std::function<void()> action,
                     const Base::Lifetime& lifetime) override {
    Tarvello::UI::UIElement* element = WindowOf(window);
    if (!element) return false;
    element->Shown.Connect(std::move(action), lifetime);
    return true;
  }

  bool ListenToHidden(TutorialWindow window, std::function<void()> action,
                      const Base::Lifetime& lifetime) override {
    Tarvello::UI::UIElement* element = WindowOf(window);
    if (!element) return false;
    element->Hidden.Connect(std::move(action), lifetime);
    return true;
  }

  bool ShowShopBoosts() override {
    auto* shop = Window<UI::UIShopPanelController>();
    if (!shop) return false;
    shop->ShowBoostsView();
    return true;
  }

  // The name must lead to the object that carries the booster component itself; its children are
  // not searched.
  bool RefreshShopBooster(const std::string& name) override {
    ::Engine::GameObject* object = FindNamed(name);
    auto* booster = object ? object->GetComponent<UI::UIShopBooster>() : nullptr;
    if (!booster) return false;
    booster->Refresh();
    return true;
  }

  // Has three outcomes: locked, not locked, and empty when the control or the save is not there.
  // Callers must not read empty as unlocked.
  std::optional<bool> IsVideoAdLocked(const std::string& name) override {
    ::Engine::GameObject* object = FindNamed(name);
    auto* watch = object ? object->GetComponentInChildren<UI::UIAdvertWatchControl>(true) : nullptr;
    Save::SaveData* save = Save::Current();
    if (!watch || !save) return std::nullopt;
    return save->Adverts().IsVideoAdLocked(watch->advertId);
  }

  // The named object must carry the upgrade entry itself. As with clicks, false means that nothing
  // was connected.
  bool ListenToUpgradeSelected(const std::string& name, std::function<void()> onSelected,
                               const Base::Lifetime& lifetime) override {
    ::Engine::GameObject* object = FindNamed(name);
    auto* entry = object ? object->GetComponent<UI::UIRestaurantUpgradeObject>() : nullptr;
    if (!entry) return false;
    entry->OnSelected.Connect(std::move(onSelected), lifetime);
    return true;
  }

  // True says the store was there and was given the request. The count is passed on as it came,
  // without a range check.
  bool GrantConsumable(const std::string& itemId, int count) override {
    auto* store = Tarvello::Core::Store();
    if (!store) return false;
    store->AddConsumableItems(itemId, count);
    return true;
  }

  bool PresentRestaurant(const std::string& restaurantId) override {
    auto* panel = Window<UI::UIRestaurantPresentationPanel>();
    Data::Configuration* config = Config();
    std::shared_ptr<Data::RestaurantData> restaurant;
    // The order matters: each pointer is tested before the next test uses it, and the lookup fills
    // the restaurant that the last test checks. The panel is left untouched unless everything is
    // present.
    if (!panel || !config || !config->Restaurants() ||
        !config->Restaurants()->TryGetRestaurantData(restaurantId, restaurant) || !restaurant)
      return false;
    panel->PresentForRestaurant(restaurant);
    return true;
  }

  // True means the window exists, not that it is on screen yet; onVisible is what tells the script
  // that.
  bool ShowRestaurantWindow(std::function<void()> onVisible) override {
    auto* panel = Window<UI::UIRestaurantPresentationPanel>();
    if (!panel) return false;
    // For a window already visible the callback runs at once, before this method returns, so the
    // caller must be ready for it. It is tested first because calling an empty std::function
    // throws.
    if (panel->IsVisible()) {
      if (onVisible) onVisible();
    } else {
      // A failed show leaves the script waiting; its overlay still takes taps.
      panel->Show(std::move(onVisible), [] {});
    }
    return true;
  }

  // Remembers the chosen entry, which the LevelListSelection target then resolves to, so this call
  // has to come before pointing at that target.
  bool SelectLevel(int index) override {
    auto* panel = Window<UI::UIRestaurantPresentationPanel>();
    auto* list = panel ? panel->restaurantLevelListPresentation.Get() : nullptr;
    // A failed selection also clears the previous one, so a later lesson cannot point at an entry
    // left over from an earlier call.
    selectedLevel = list ? list->SelectLevelForIndex(index) : nullptr;
    return selectedLevel.Get() != nullptr;
  }

  bool SnapLevelsList() override {
    auto* panel = Window<UI::UIRestaurantPresentationPanel>();
    if (!panel) return false;
    panel->SnapLevelsList();
    return true;
  }

  // There can be several of these panels, so it goes through all of them and hides those that are
  // visible, enabled and active in the scene.
  void HideUpgradesPanels() override {
    Tarvello::UI::IUIService* ui = UI();
    if (!ui) return;
    for (UI::UIRestaurantUpgradesPanel* panel : ui->GetWindows<UI::UIRestaurantUpgradesPanel>())
      if (panel->IsVisible() && panel->IsEnabled() && panel->Object().ActiveInHierarchy())
        panel->Hide();
  }

  bool CentreInCitySelection(const UiRef& target) override {
    ::Engine::ScrollRect* scroll = CitySelectionScroll();
    ::Engine::GameObject* object = Resolve(target);
    // Checked before anything changes, so a false result leaves the scrolling as it was.
    if (!scroll || !object || !scroll->content) return false;
    // Scrolling stays off after this method returns, which keeps the strip from being dragged off
    // the entry. EnableCitySelectionScroll has to be called to give it back to the player.
    scroll->SetEnabled(false);
    // The entry comes to the middle of the strip, which the window keeps in the middle of the
    // screen. World x 0 is that middle only under a centred camera: a canvas drawn straight to
    // the screen has it at the left edge, and counts the world in pixels, not in the strip's
    // own units, so the distance is measured in the world and moved in the strip's units.
    ::Engine::RectTransform& content = *scroll->content;
    const glm::vec3 middle = WorldPoint(scroll->Object(), PointKind::Centre);
    const glm::vec3 away = object->Transform().Position() - middle;
    const ::Engine::Transform* parent = content.ParentTransform();
    // The distance is converted as a vector, not a point, so the parent's own position does not
    // enter into it. With the entry at world x 700, the middle at 500 and a parent scaled by 2,
    // the distance is 200 and the shift is 100.
    const glm::vec3 shift = parent ? parent->InverseTransformVector({away.x, 0, 0}) : away;
    glm::vec3 position = content.LocalPosition();
    // Subtracts because the content moves against the entry's offset: an entry 100 units to the
    // right moves the content 100 to the left. Only x follows the entry; y is kept and z is set to
    // 0.
    content.SetLocalPosition({position.x - shift.x, position.y, 0});
    return true;
  }

  void EnableCitySelectionScroll() override {
    if (::Engine::ScrollRect* scroll = CitySelectionScroll()) scroll->SetEnabled(true);
  }

  // The controller stores the opposite flag, hence the negation. Dragging stays off until this is
  // called again with true.
  bool SetMapDrag(bool enabled) override {
    City::CameraMovementController* camera = City::CameraMovementController::ActiveController();
    if (!camera) return false;
    camera->DisableDrag = !enabled;
    return true;
  }

  bool HasBuilding(const std::string& buildingId, bool activeOnly) const override {
    return FindBuilding(buildingId, activeOnly) != nullptr;
  }

  // Stricter than HasBuilding: the building must be active, have a button and data, and have
  // reached a level above 0.
  bool BuildingTakesTaps(const std::string& buildingId) const override {
    City::BuildingPresentation* building = FindBuilding(buildingId, true);
    return building && building->Button() && building->BuildingData() &&
           building->BuildingData()->CurrentLevel() > 0;
  }

  // Windows still on their way in are hidden too; testing visibility alone would let them open
  // over the map a moment later.
  void CloseWindowsOverMap() override {
    Tarvello::UI::IUIService* ui = UI();
    if (!ui) return;
    for (Tarvello::UI::StandardWindow* window : ui->GetWindowsHistory())
      if (window && (window->IsVisible() || window->IsShowing())) window->Hide();
  }

  // Inactive buildings are found as well, so a point does not prove that the building can be seen
  // or tapped.
  std::optional<glm::vec2> BuildingScreenPoint(const std::string& buildingId,
                                               BuildingPoint point) override {
    City::BuildingPresentation* building = FindBuilding(buildingId, false);
    if (!building) return std::nullopt;
    const ::Engine::Transform& transform = building->GetTransform();
    // The starting value is also the fallback: when a case below needs a collider or button that
    // is not there, the building's own position is used.
    glm::vec3 world = transform.Position();
    auto* collider = building->Object().GetComponent<::Engine::BoxCollider2D>();
    switch (point) {
      case BuildingPoint::Position:
        // A map building stands on its position, at the foot of its picture; a ring there sat
        // beside it. The middle of its box, where a tap takes it, is the building players see.
        if (collider)
          world =
              ThroughParent(transform, transform.LocalPosition() + glm::vec3(collider->offset, 0));
        break;
      // The offset is added in the parent's space before the conversion, so it scales with the
      // map: a local y of 2 becomes 2.7.
      case BuildingPoint::Above:
        world =
            ThroughParent(transform, transform.LocalPosition() + glm::vec3(0, AboveBuilding, 0));
        break;
      // Both cases prefer the collider. They differ only without one, when the second goes to the
      // button's position if there is a button.
      case BuildingPoint::ColliderCentre:
      case BuildingPoint::ColliderCentreOrButton:
        if (collider)
          world =
              ThroughParent(transform, transform.LocalPosition() + glm::vec3(collider->offset, 0));
        else if (point == BuildingPoint::ColliderCentreOrButton && building->Button())
          world = building->Button()->GetTransform().Position();
        break;
    }
    return ToScreen(MainCamera(), world);
  }

  // Finds inactive buildings too, as does the detaching below, so an action can still be removed
  // after its building was hidden.
  bool AttachBuildingAction(const std::string& buildingId, std::function<void()> action) override {
    City::BuildingPresentation* building = FindBuilding(buildingId, false);
    if (!building) return false;
    building->TutorialActionAttach(std::move(action));
    return true;
  }

  void DetachBuildingAction(const std::string& buildingId) override {
    if (City::BuildingPresentation* building = FindBuilding(buildingId, false))
      building->TutorialActionDeattach();
  }

  // Does nothing unless both the camera controller and the building are found, and gives the
  // caller no sign of it.
  void MoveCameraTo(const std::string& buildingId) override {
    City::CameraMovementController* camera = City::CameraMovementController::ActiveController();
    City::BuildingPresentation* building = FindBuilding(buildingId, false);
    if (camera && building) camera->MoveTo(building->GetTransform().Position());
  }

 private:
  // Returns the first building with this id. With activeOnly the building must be active through
  // its whole hierarchy; otherwise inactive ones are searched as well, and the first match may be
  // one of them.
  static City::BuildingPresentation* FindBuilding(const std::string& id, bool activeOnly) {
    ::Engine::SceneManager* scenes = Scenes();
    if (!scenes) return nullptr;
    for (City::BuildingPresentation* building :
         scenes->FindComponents<City::BuildingPresentation>(!activeOnly))
      if (building->BuildingId() == id && (!activeOnly || building->Object().ActiveInHierarchy()))
        return building;
    return nullptr;
  }

  // The scroll is looked for under the child named "Panel", so renaming that child turns off both
  // the centring and the re-enabling of the strip.
  static ::Engine::ScrollRect* CitySelectionScroll() {
    auto* selection = Window<UI::UICitySelectionPanel>();
    ::Engine::GameObject* panel = selection ? selection->Object().FindChild("Panel") : nullptr;
    return panel ? panel->GetComponentInChildren<::Engine::ScrollRect>(true) : nullptr;
  }

  // The point midway between the clock icon and its digits. The icon is required; without the
  // label the icon's own position is used.
  static std::optional<glm::vec2> TimerPoint() {
    UI::UIRestaurantGameHUDTopBar* bar = TopBar();
    UI::UIRestaurantGameRestrictionControl* control =
        bar ? bar->gameRestrictionControl.Get() : nullptr;
    ::Engine::GameObject* icon = control
                                     ? control->GetGameRestrictionIconSceneObject(
                                           Data::Enums::RestaurantGameRestriction(TimeRestriction))
                                     : nullptr;
    if (!icon) return std::nullopt;
    glm::vec3 world = icon->Transform().Position();
    // Only x is averaged: an icon at 100 and a label at 160 give 130, while y stays that of the
    // icon.
    if (::Engine::GameObject* label = control->GetRestrictionLabelSceneObject())
      world.x = (world.x + label->Transform().Position().x) * 0.5f;
    return UiToScreen(UICamera(), world);
  }

  // Maps each window kind to its open-ended lookup, giving null when the window is not there. A
  // new kind needs a case here before the shown and hidden listeners can use it.
  Tarvello::UI::UIElement* WindowOf(TutorialWindow window) const {
    switch (window) {
      case TutorialWindow::PauseWindow:
        return Window<UI::UIPauseGamePanel>();
      case TutorialWindow::ShopPanel:
        return Window<UI::UIShopPanelController>();
      case TutorialWindow::CityUnlocked:
        return Window<UI::UICityUnlockedPanel>();
      case TutorialWindow::RestaurantPresentation:
        return Window<UI::UIRestaurantPresentationPanel>();
      // Upgrades panels of different restaurants share one type, so the type alone is not enough
      // and the right one is picked by its restaurant id.
      case TutorialWindow::UpgradesOfFirstRestaurant: {
        Tarvello::UI::IUIService* ui = UI();
        if (!ui) return nullptr;
        for (UI::UIRestaurantUpgradesPanel* panel : ui->GetWindows<UI::UIRestaurantUpgradesPanel>())
          if (panel->RestaurantId() == FirstRestaurant) return panel;
        return nullptr;
      }
      case TutorialWindow::UpgradePopup:
        return Window<UI::UIRestaurantUpgradePopup>();
      case TutorialWindow::CitySelection:
        return Window<UI::UICitySelectionPanel>();
    }
    return nullptr;
  }

  ::Engine::GameObject* Resolve(const UiRef& target) const {
    switch (target.object) {
      case UiObject::Named:
        return FindNamed(target.name);
      case UiObject::KitchenFailIcon: {
        UI::UIRestaurantGameHUDTopBar* bar = TopBar();
        // The target's argument selects which fail condition's icon is wanted; this is the only
        // target that reads it.
        return bar ? bar->GetGameFailConditionIconSceneObject(
                         Data::Enums::RestaurantGameFailCondition(target.argument))
                   : nullptr;
      }
      case UiObject::KitchenTimer:
      case UiObject::KitchenTopBarBottom:
        return nullptr;  // points only
      case UiObject::KitchenPauseButton: {
        auto* hud = Window<UI::UIRestaurantGameHUD>();
        return hud ? ObjectOf(hud->pauseGameButton) : nullptr;
      }
      case UiObject::KitchenComboMeter: {
        UI::UIRestaurantGameHUDTopBar* bar = TopBar();
        return bar ? ObjectOf(bar->gameComboControl) : nullptr;
      }
      case UiObject::KitchenGoal: {
        UI::UIRestaurantGameHUDTopBar* bar = TopBar();
        return bar ? ObjectOf(bar->gameProgressControl) : nullptr;
      }
      // The timer's text alone, as an object that can be boxed or hidden, while KitchenTimer gives
      // just a point between icon and text.
      case UiObject::KitchenTimerDigits: {
        UI::UIRestaurantGameHUDTopBar* bar = TopBar();
        UI::UIRestaurantGameRestrictionControl* control =
            bar ? bar->gameRestrictionControl.Get() : nullptr;
        return control ? control->GetRestrictionLabelSceneObject() : nullptr;
      }
      case UiObject::PauseBoosterStrip: {
        auto* pause = Window<UI::UIPauseGamePanel>();
        // The emptiness test must come before front(), which is undefined on an empty container.
        if (!pause || pause->uiBoosterSelectionsHolder.empty()) return nullptr;
        return pause->uiBoosterSelectionsHolder.front().Get();
      }
      case UiObject::CityLivesLabel:
      case UiObject::CityRefillLabel: {
        auto* hud = Window<UI::UICityHUD>();
        UI::UIPlayerLiveValueIndicator* lives = hud ? hud->playerLiveValueIndicator.Get() : nullptr;
        // One test serves both labels, since they hang on the same indicator.
        if (!lives) return nullptr;
        return target.object == UiObject::CityLivesLabel
                   ? ObjectOf(lives->playerLiveValueLabel)
                   : ObjectOf(lives->gainLiveRemainingTimeLabel);
      }
      case UiObject::CityStarLabel:
      case UiObject::CityProgressBar: {
        auto* hud = Window<UI::UICityHUD>();
        UI::UICityProgressController* progress = hud ? hud->cityProgressController.Get() : nullptr;
        if (!progress) return nullptr;
        return target.object == UiObject::CityStarLabel
                   ? ObjectOf(progress->currentCityStarCountLabel)
                   : ObjectOf(progress->progressBarTransform);
      }
      case UiObject::CityShopButton: {
        auto* hud = Window<UI::UICityHUD>();
        return hud ? ObjectOf(hud->shopButton) : nullptr;
      }
      case UiObject::LevelWindowUpgradesButton:
      case UiObject::LevelWindowPlayButton: {
        auto* panel = Window<UI::UIRestaurantPresentationPanel>();
        if (!panel) return nullptr;
        return target.object == UiObject::LevelWindowPlayButton
                   ? ObjectOf(panel->playButton)
                   : ObjectOf(panel->showRestaurantUpgradesButton);
      }
      case UiObject::LevelListSelection:
        // Null until SelectLevel has succeeded, and null again after a call to it that failed.
        return ObjectOf(selectedLevel);
      case UiObject::CongratsOkButton: {
        auto* unlocked = Window<UI::UICityUnlockedPanel>();
        return unlocked ? ObjectOf(unlocked->okButton) : nullptr;
      }
      case UiObject::UpgradePopupBuyButton: {
        auto* popup = Window<UI::UIRestaurantUpgradePopup>();
        return popup ? ObjectOf(popup->upgradeButton) : nullptr;
      }
      case UiObject::KeyedUpgradesCloseButton: {
        Tarvello::UI::IUIService* ui = UI();
        // Here the target's name is the key of a window, not of a scene object, so one target
        // serves any window that has a child named "CloseButton".
        Tarvello::UI::Window* window = ui ? ui->GetWindow(target.name) : nullptr;
        return window ? window->Object().FindChild("CloseButton") : nullptr;
      }
    }
    return nullptr;
  }

  // Written only by SelectLevel and read when LevelListSelection is resolved. It belongs to this
  // object, so the same screen must be used for selecting and for pointing.
  Base::Handle<UI::UIRestaurantLevelListElementPresentation> selectedLevel;
};

}  // namespace

// The caller owns the result. Each call makes a separate screen that starts with no level
// selected.
std::unique_ptr<ITutorialScreen> MakeGameTutorialScreen() { return std::make_unique<GameScreen>(); }

}  // namespace Simmerak::Tutorial
