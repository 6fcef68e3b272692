/*
 * Plays the parts of a tutorial's surroundings in memory, so that a test can run a tutorial
 * without a level, a drawn overlay or city screens. FakeEnvironment owns the four other fakes of
 * its interface and hands out pointers to them. A test sets public fields to shape what the
 * tutorial sees, lets the tutorial call in through the interfaces, then reads back the recorded
 * calls and flags. Events go the other way: the tutorial registers a handler, and nothing runs it
 * until the test raises the matching signal, presses the button or taps the building. A handler
 * must therefore be registered before the test raises its event.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/config/TutorialsConfig.h"
#include "game/gameplay/devices/DishProcessor.h"
#include "game/tutorial/TutorialEnvironment.h"
#include "game/tutorial/TutorialScreen.h"

namespace Simmerak::Tutorial::Testing {

using Data::TutorialType;

struct FakeProgress : ITutorialProgress {
  // Written by both setters below and read by IsTutorialTypeCompleted. A test may fill it
  // beforehand to start with lessons already done. As a set it holds a type once, so completing a
  // lesson twice leaves the same state as completing it once.
  std::set<TutorialType> completed;
  std::map<TutorialType, std::shared_ptr<const Data::TutorialData>> data;
  bool instant = false;
  bool livesBelowMaximum = false;
  std::optional<double> daysSinceGrind;
  int grindShownStored = 0;

  bool IsTutorialTypeCompleted(TutorialType type) const override {
    return completed.count(type) != 0;
  }
  void SetTutorialTypeCompleted(TutorialType type) override { completed.insert(type); }
  void SetTutorialTypeCompleteStatus(TutorialType type, bool value) override {
    if (value)
      completed.insert(type);
    else
      completed.erase(type);
  }
  // A type the test has put nothing in for gives a null pointer, not empty data, so a test must
  // fill the map for every lesson whose steps it wants to run.
  std::shared_ptr<const Data::TutorialData> GetTutorialData(TutorialType type) const override {
    auto found = data.find(type);
    return found == data.end() ? nullptr : found->second;
  }
  bool LivesBelowMaximum() const override { return livesBelowMaximum; }
  bool InstantTutorialFinish() const override { return instant; }
  std::optional<double> DaysSinceGrindTutorialShown() const override { return daysSinceGrind; }
  // Counts the call and leaves daysSinceGrind as it is. A test that needs the days to change after
  // the storing has to set that field itself.
  void StoreGrindTutorialShown() override { ++grindShownStored; }
};

/// A device that only has a name, for the hooks that pass one.
struct FakeProcessor : Gameplay::Restaurants::IDishProcessor {
  // One of the ids in FakeKitchen's activeIds, so a hook that passes this device leads to an id
  // for which SpotScreenPoint has an answer. The name and the locale key return the same string. A
  // test that changes the id must choose one from that list to keep the device findable.
  std::string id = "sf.r1_pancakes_cafe.cooker_2x";
  const std::string& Id() const override { return id; }
  std::string Name() const override { return id; }
  const std::string& NameLocaleKey() const override { return id; }
  bool TryPerformAction(int) override { return false; }
  void Initialize() override {}
  void Deinitialize() override {}
};

/// A level with the devices of the café, the burger truck, the dim sum kitchen and the two
/// festival kitchens, so that every kitchen script finds what it names.
struct FakeKitchen : ITutorialKitchen {
  // The order matters: SpotScreenPoint works out a device's x from its index here. Inserting an id
  // anywhere but at the end moves the points of all devices after it. The same list answers both
  // ActiveProcessorIds and DishProcessorIds.
  std::vector<std::string> activeIds{"sf.r1_pancakes_cafe.donut_generator",
                                     "sf.r1_pancakes_cafe.cooker_2x",
                                     "sf.r1_pancakes_cafe.icing_chocolate_generator",
                                     "sf.r1_pancakes_cafe.plates",
                                     "sf.r1_pancakes_cafe.coffee_machine",
                                     "sf.r1_pancakes_cafe.topping_blueberry_generator",
                                     "sf.r2_burger_truck.buns_generator",
                                     "sf.r2_burger_truck.meat_generator",
                                     "sf.r2_burger_truck.burger_cooker",
                                     "sf.r2_burger_truck.burger_plates",
                                     "hk.r2_dimsum.egg_source",
                                     "hk.r2_dimsum.sausage_source",
                                     "hk.r2_dimsum.cooker",
                                     "hk.r2_dimsum.right_plates",
                                     "ff.grill_party.pepper_generator",
                                     "ff.grill_party.pepper_cooker",
                                     "ff.grill_party.pepper_plates",
                                     "ff.tropical_stand.brown_sweets_source",
                                     "ff.tropical_stand.white_sweets_source",
                                     "ff.tropical_stand.shake_generator",
                                     "ff.tropical_stand.shake_plates"};
  // RestaurantId and Facts both read this, so they can't disagree. It starts in the café although
  // the devices of other kitchens are active too. A test of another kitchen changes the ids here
  // and can leave activeIds alone.
  LevelFacts facts{.restaurantId = "sf.r1_pancakes_cafe", .cityId = "sf"};
  std::vector<std::vector<DishDefinition>> stacked;
  std::vector<std::vector<DishDefinition>> queued;  // customers placed at a queue position
  std::vector<std::string> specials;
  std::vector<std::pair<std::string, int>> spawnedDishes;  // device, slot
  int spawns = 0;
  bool paused = false;
  int inputLock = 0;
  bool spawnerReady = true;
  bool hasFuel = true;
  bool hasCustomers = true;
  // Differs from the trash bin's (3, 3) and the fuel spot's (5, 5), and the devices' points start
  // at x 100, so a test can tell from a point alone which kind of target was chosen.
  std::optional<glm::vec2> customerPoint = glm::vec2(7, 8);

  std::string RestaurantId() const override { return facts.restaurantId; }
  LevelFacts Facts() const override { return facts; }
  bool CustomerSpawnerReady() const override { return spawnerReady; }
  std::vector<std::string> ActiveProcessorIds() const override { return activeIds; }
  void PauseGame() override { paused = true; }
  void UnpauseGame() override { paused = false; }
  void RaiseInputLock() override { ++inputLock; }
  void ReleaseInputLock() override {
    // A failed ASSERT returns from the function at once, so an unmatched release is reported and
    // the count stays at 0 instead of going negative. The macro needs a function that returns
    // void.
    ASSERT_GT(inputLock, 0) << "released a lock nobody raised";
    --inputLock;
  }
  void AddCustomerToStack(const std::vector<DishDefinition>& order) override {
    stacked.push_back(order);
  }
  void ForceCustomerSpawn() override { ++spawns; }
  void ListenToLevelEnd(std::function<void()> handler, const Base::Lifetime& owner) override {
    levelEnded.Connect(std::move(handler), owner);
  }
  /// Raised by a test to end the level.
  Base::Signal<> levelEnded;
  bool IsDishHolder(const std::string& id) const override {
    // Goes by a part of the id: "sf.r1_pancakes_cafe.plates" and
    // "sf.r1_pancakes_cafe.coffee_machine" hold dishes, "sf.r1_pancakes_cafe.cooker_2x" does not.
    // A device added to activeIds becomes a holder just by having either word anywhere in its id,
    // its restaurant's part included.
    return id.find("plates") != std::string::npos || id.find("coffee") != std::string::npos;
  }
  /// A spawned dish stays on its slot until the test takes it (as a serve would).
  bool SpotHoldsDish(const std::string& id, int spot) const override {
    // Looks for the exact pair of device and slot that SpawnSpecificDish recorded. Two spawns on
    // one slot leave two entries, and the slot counts as holding a dish until both are gone.
    return std::find(spawnedDishes.begin(), spawnedDishes.end(), std::pair(id, spot)) !=
           spawnedDishes.end();
  }
  std::optional<glm::vec2> SpotScreenPoint(const std::string& id, int spot) const override {
    // The x tells the device and the y the slot. The café's cooker_2x has index 1, so its slot 0
    // is at (200, 10) and its slot 1 at (200, 20). An id not in the list gives no point.
    for (std::size_t i = 0; i < activeIds.size(); ++i)
      if (activeIds[i] == id) return glm::vec2(100 * float(i + 1), 10 * float(spot + 1));
    return std::nullopt;
  }
  // Neither the dish nor the flag is looked at: any order finds the same customer while
  // hasCustomers is set. Clearing hasCustomers or emptying customerPoint both make the search come
  // back with nothing.
  std::optional<glm::vec2> ScreenPointOfCustomerWanting(const DishDefinition&, bool) override {
    return hasCustomers ? customerPoint : std::nullopt;
  }
  std::string ProcessorId(const Gameplay::Restaurants::IDishProcessor& processor) const override {
    return processor.Id();
  }
  std::vector<std::string> DishProcessorIds() const override { return activeIds; }
  void AddCustomerToGameOnPosition(const std::vector<DishDefinition>& order, int) override {
    queued.push_back(order);
  }
  std::optional<glm::vec2> AddSpecialCustomerToGameOnPosition(const std::string& id, int) override {
    // Recorded before hasCustomers is checked, so the request shows up in specials even when the
    // caller gets no point back.
    specials.push_back(id);
    return hasCustomers ? customerPoint : std::nullopt;
  }
  void SpawnSpecificDish(const std::string& id, int slot, const DishDefinition&) override {
    spawnedDishes.emplace_back(id, slot);
  }
  std::optional<glm::vec2> FirstCustomerLikePoint() const override {
    return hasCustomers ? customerPoint : std::nullopt;
  }
  std::optional<glm::vec2> CustomerScreenPoint(
      const Gameplay::Restaurants::Customer&) const override {
    return hasCustomers ? customerPoint : std::nullopt;
  }
  std::optional<glm::vec2> TrashBinScreenPoint() const override { return glm::vec2(3, 3); }
  std::optional<glm::vec2> FuelSpotScreenPoint() const override {
    return hasFuel ? std::optional<glm::vec2>(glm::vec2(5, 5)) : std::nullopt;
  }
};

// FakeOverlay fills this with positional braces, so the order of the fields must match the lists
// in its methods. The "message" and "hide" entries give only the first two and leave the ring
// fields at their defaults.
struct OverlayCall {
  std::string kind;  // "message", "show", "hide"
  std::string key;
  glm::vec3 hole1{0};
  float size1 = 0;
  ShowHand hand = ShowHand::None;
  bool second = false;
  glm::vec3 hole2{0};
  float size2 = 0;
  float ratio2 = 0;
};

struct FakeOverlay : ITutorialOverlay {
  std::vector<OverlayCall> calls;
  bool visible = false;
  bool buttonActive = false;
  std::string buttonLabel;
  std::function<void()> buttonAction;

  void ShowNoHole(glm::vec2, const std::string& key, bool, bool, bool) override {
    calls.push_back({"message", key});
    visible = true;
  }
  // The unnamed arguments, among them the float between size1 and hand, are not recorded, so a
  // test can't check them through calls.
  void Show(glm::vec2, const std::string& key, bool, glm::vec3 hole1, float size1, float,
            ShowHand hand, bool second, glm::vec3 hole2, float size2, float ratio2) override {
    calls.push_back({"show", key, hole1, size1, hand, second, hole2, size2, ratio2});
    visible = true;
  }
  void HideOverlay() override {
    // Logged whether or not something was showing, so calls keeps the full sequence. The button's
    // state is separate and stays as SetButton last left it.
    calls.push_back({"hide", ""});
    visible = false;
  }
  /// Screen pixels per unit of ring size, as the overlay's canvas draws them; 0: none measured.
  float ringUnit = 0;
  // The size comes from the height and the ratio is width over height. With ringUnit 20, half axes
  // of (80, 40) give size 2 and ratio 2. Zero or negative heights are turned away before they
  // become a divisor, and the default ringUnit of 0 always gives no size.
  std::optional<std::pair<float, float>> RingSizeFor(glm::vec2 halfAxes) const override {
    if (ringUnit <= 0 || halfAxes.y <= 0) return std::nullopt;
    return std::pair{halfAxes.y / ringUnit, halfAxes.x / halfAxes.y};
  }
  void SetButton(bool active, const std::string& label, std::function<void()> action) override {
    buttonActive = active;
    buttonLabel = label;
    // An inactive button drops its action, so whatever the old handler had captured is let go as
    // well.
    buttonAction = active ? std::move(action) : nullptr;
  }
  void PressButton() {
    // Runs a copy, because the action may call SetButton for the next step, which would replace
    // buttonAction while it is still running.
    auto action = buttonAction;
    if (buttonActive && action) action();
  }
};

/// The city screens: every control exists and has a point unless named in `missing`; clicks
/// and shown events are raised by the test.
struct FakeScreen : ITutorialScreen {
  CityFacts facts;
  GrindFacts grind;
  std::set<std::string> missing;  // keys of controls, windows and buildings that are not there
  // Keyed by kind of event and target, such as "click:" or "shown:" before a Key. The listening
  // methods and the raising ones must build the same string, or the event reaches nobody.
  std::map<std::string, std::unique_ptr<Base::Signal<>>> signals;
  std::map<std::string, bool> active;
  std::map<std::string, std::function<void()>> buildingActions;
  std::vector<std::pair<std::string, int>> granted;
  std::vector<std::string> refreshed;
  std::string lastPresented;
  int selectedLevel = -1;
  bool dragEnabled = true;
  bool scrollEnabled = true;
  bool videoLocked = false;
  bool restaurantWindowVisible = false;
  int upgradesPanelsHidden = 0;
  int windowsClosed = 0;

  // A named control is known by its name alone. Any other joins the object's number, the argument
  // and the name: object 3 with argument 2 and the name "buy" gives "ui3:2buy". Tests put these
  // same strings in missing, active and boxes.
  static std::string Key(const UiRef& target) {
    return target.object == UiObject::Named ? target.name
                                            : "ui" + std::to_string(int(target.object)) + ":" +
                                                  std::to_string(target.argument) + target.name;
  }
  static std::string Key(TutorialWindow window) { return "window" + std::to_string(int(window)); }

  Base::Signal<>& SignalOf(const std::string& key) {
    // The map's operator[] adds an empty slot for a new key and the signal is made on first use,
    // so raising an event that nobody listens to does nothing, and listening and raising need no
    // setup.
    auto& slot = signals[key];
    if (!slot) slot = std::make_unique<Base::Signal<>>();
    return *slot;
  }
  /// The player presses a control, or a window finishes showing.
  void Raise(const std::string& key) { SignalOf(key).Raise(); }
  // Does not look at missing, which counts only when a listener is registered. A control named
  // there later still passes its clicks on to handlers it already has.
  void Click(const UiRef& target) { Raise("click:" + Key(target)); }
  void Shown(TutorialWindow window) { Raise("shown:" + Key(window)); }
  void Hidden(TutorialWindow window) { Raise("hidden:" + Key(window)); }
  void Selected(const std::string& entry) { Raise("selected:" + entry); }
  void TapBuilding(const std::string& id) {
    auto found = buildingActions.find(id);
    if (found == buildingActions.end()) return;
    // A copy, because the action may call DetachBuildingAction or attach another one, which would
    // destroy the stored function during its own call.
    auto action = found->second;
    action();
  }
  bool Has(const std::string& key) const { return missing.count(key) == 0; }

  CityFacts Facts() const override { return facts; }
  GrindFacts Grind() const override { return grind; }
  std::string Localize(const std::string& key) const override { return "text:" + key; }
  /// Boxes of named controls, in screen pixels; a control without one has none.
  std::map<std::string, std::pair<glm::vec2, glm::vec2>> boxes;
  // Unlike ScreenPoint, which answers for each control not in missing, a box exists only where the
  // test has put one in boxes, and missing still overrides it.
  std::optional<std::pair<glm::vec2, glm::vec2>> ScreenBox(const UiRef& target) override {
    const auto found = boxes.find(Key(target));
    if (found == boxes.end() || !Has(Key(target))) return std::nullopt;
    return found->second;
  }
  std::optional<glm::vec2> ScreenPoint(const UiRef& target, PointKind kind) override {
    if (!Has(Key(target))) return std::nullopt;
    // The object's number and the argument shift x, the name's length and the point kind shift y.
    // Object 3, argument 2, a four letter name and kind 1 give (15, 25). Different controls can
    // share a point, so a test that tells two apart should pick ones whose sums differ.
    return glm::vec2(10 + int(target.object) + target.argument,
                     20 + float(target.name.size()) + int(kind));
  }
  bool ListenToClick(const UiRef& target, std::function<void()> action,
                     const Base::Lifetime& lifetime) override {
    // For a missing control nothing is connected and the caller hears false. Taking the key out of
    // missing afterwards does not bring the handler back; the caller has to listen again.
    if (!Has(Key(target))) return false;
    SignalOf("click:" + Key(target)).Connect(std::move(action), lifetime);
    return true;
  }
  bool SetActive(const UiRef& target, bool value) override {
    if (!Has(Key(target))) return false;
    active[Key(target)] = value;
    return true;
  }
  bool ListenToShown(TutorialWindow window, std::function<void()> action,
                     const Base::Lifetime& lifetime) override {
    if (!Has(Key(window))) return false;
    SignalOf("shown:" + Key(window)).Connect(std::move(action), lifetime);
    return true;
  }
  bool ListenToHidden(TutorialWindow window, std::function<void()> action,
                      const Base::Lifetime& lifetime) override {
    if (!Has(Key(window))) return false;
    SignalOf("hidden:" + Key(window)).Connect(std::move(action), lifetime);
    return true;
  }
  bool ShowShopBoosts() override { return Has(Key(TutorialWindow::ShopPanel)); }
  bool RefreshShopBooster(const std::string& name) override {
    // Noted before the check, so refreshed also lists boosters that the call then reports as not
    // there.
    refreshed.push_back(name);
    return Has(name);
  }
  bool GrantConsumable(const std::string& itemId, int count) override {
    granted.emplace_back(itemId, count);
    return true;
  }
  std::optional<bool> IsVideoAdLocked(const std::string& name) override {
    if (!Has(name)) return std::nullopt;
    return videoLocked;
  }
  bool ListenToUpgradeSelected(const std::string& name, std::function<void()> onSelected,
                               const Base::Lifetime& lifetime) override {
    if (!Has(name)) return false;
    SignalOf("selected:" + name).Connect(std::move(onSelected), lifetime);
    return true;
  }
  bool PresentRestaurant(const std::string& restaurantId) override {
    if (!Has(Key(TutorialWindow::RestaurantPresentation)) || !Has(restaurantId)) return false;
    lastPresented = restaurantId;
    return true;
  }
  bool ShowRestaurantWindow(std::function<void()> onVisible) override {
    if (!Has(Key(TutorialWindow::RestaurantPresentation))) return false;
    // The first call with a callback marks the window visible and leaves the callback waiting for
    // Shown. From then on calls run their callback at once, inside this call. A test can set the
    // flag beforehand to take that path straight away. A call without a callback changes nothing
    // and still succeeds.
    if (restaurantWindowVisible && onVisible) {
      onVisible();
    } else if (onVisible) {
      restaurantWindowVisible = true;
      // Shown on a later frame: the test raises it.
      SignalOf("shown:" + Key(TutorialWindow::RestaurantPresentation))
          .Connect(std::move(onVisible), showing);
    }
    return true;
  }
  bool SelectLevel(int index) override {
    // Levels are left out by key too: "level3" in missing makes SelectLevel(3) fail and keeps the
    // earlier selectedLevel.
    if (!Has("level" + std::to_string(index))) return false;
    selectedLevel = index;
    return true;
  }
  bool SnapLevelsList() override { return true; }
  void HideUpgradesPanels() override { ++upgradesPanelsHidden; }
  bool CentreInCitySelection(const UiRef& target) override {
    // Needs both the target and the selection itself, so either key in missing makes it fail, and
    // the scroll then stays as it was. After a success it stays off until
    // EnableCitySelectionScroll is called.
    if (!Has(Key(target)) || !Has("CitySelection")) return false;
    scrollEnabled = false;
    return true;
  }
  void EnableCitySelectionScroll() override { scrollEnabled = true; }
  bool SetMapDrag(bool enabled) override {
    if (!Has("MapCamera")) return false;
    dragEnabled = enabled;
    return true;
  }
  bool HasBuilding(const std::string& id, bool) const override { return Has(id); }
  bool BuildingTakesTaps(const std::string& id) const override {
    // Two keys set two cases apart: the id in missing means no building at all, while "built:" and
    // the id means one that is there but takes no taps.
    return Has(id) && Has("built:" + id);
  }
  void CloseWindowsOverMap() override { ++windowsClosed; }
  std::optional<glm::vec2> BuildingScreenPoint(const std::string& id,
                                               BuildingPoint point) override {
    if (!Has(id)) return std::nullopt;
    return glm::vec2(float(id.size()), 50 + int(point));
  }
  bool AttachBuildingAction(const std::string& id, std::function<void()> action) override {
    if (!Has(id)) return false;
    // A building has one action at a time: attaching again replaces the earlier one.
    buildingActions[id] = std::move(action);
    return true;
  }
  void DetachBuildingAction(const std::string& id) override { buildingActions.erase(id); }
  void MoveCameraTo(const std::string&) override {}

  // Owns the connection made in ShowRestaurantWindow, whose interface passes no lifetime. Being
  // declared last, it is destroyed before the signals it is connected to.
  Base::Lifetime showing;
};

struct FakeEnvironment : ITutorialEnvironment {
  FakeProgress progress;
  FakeKitchen kitchen;
  FakeOverlay overlay;
  FakeScreen screen;
  // These three flags are read at every call, so a test can take a part away or bring it back
  // midway, and its recorded state is kept meanwhile. Progress has no such flag and is always
  // there.
  bool hasKitchen = true;
  bool hasOverlay = true;
  bool hasScreen = true;
  ITutorialProgress* Progress() override { return &progress; }
  ITutorialKitchen* Kitchen() override { return hasKitchen ? &kitchen : nullptr; }
  ITutorialOverlay* Overlay() override { return hasOverlay ? &overlay : nullptr; }
  ITutorialScreen* Screen() override { return hasScreen ? &screen : nullptr; }
};

}  // namespace Simmerak::Tutorial::Testing
