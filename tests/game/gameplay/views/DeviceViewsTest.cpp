/*
 * Runs device views against a live level and checks what they show after taps, frames or direct
 * calls on the devices. A test adds its device records, calls Start, builds its views, sets their
 * fields and positions, and binds them last; later steps rely on that order. Taps go straight to a
 * component's click handler, and the objects under the pointer come from a list the test fills, so
 * no real raycast takes part. A device changes its contents at once while its view may lag behind
 * by a flight, so many tests check the two apart. Frame keeps the level, the scene and the tweens
 * in step.
 */
#include <gtest/gtest.h>

#include "../LevelFixture.h"
#include "engine/animation/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/AssemblyViews.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/DishPresentationCache.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/DishTimerPresentation.h"
#include "game/gameplay/views/FuelViews.h"
#include "game/gameplay/views/GeneratorViews.h"
#include "game/gameplay/views/TransformerViews.h"

namespace Simmerak::Gameplay::Views {
namespace {

using namespace Restaurants::Testing;
using Restaurants::Container;
using Restaurants::Generator;
using Restaurants::TemporalTransformer;

/// A running level with a scene beside it: a dish pool whose prototype draws "a" and "dough",
/// and helpers that build device views the way the kitchen scene lays them out.
class Views : public LevelTest {
 protected:
  Views() {
    config.startOffset = 1000;
    config.recipes = {D("a"), D("dough")};
    config.trash = {D("a")};
    // Dishes that devices make print this level, as in "[donut+1]", while a plain
    // MakeDish("dough") prints "[dough]". The "+0" in graphic keys is the graphic's own level, not
    // this one.
    save.unlockedLevels = {{"a", 1}, {"b", 1}, {"dough", 1}, {"donut", 1}, {"burnt", 1}};
    Engine::GameObject& poolObject = scene.CreateObject("DishPool");
    Engine::GameObject& prototype = poolObject.AddChild("Dish");
    // The prototype and its graphics start hidden, so a graphic seen in a test was turned on by a
    // view.
    prototype.SetActive(false);
    for (const char* id : {"a", "dough", "donut", "burnt"}) {
      auto& graphic = prototype.AddChild(id).AddComponent<DishComponentPresentation>();
      graphic.componentId = id;
      graphic.Object().SetActive(false);
    }
    auto& dish = prototype.AddComponent<DishPresentation>();
    auto& pool = poolObject.AddComponent<DishPool>();
    pool.dishPresentation = &dish;
  }
  // The scene is taken down before the level stops, so that views bound to devices go while those
  // devices still exist.
  ~Views() override {
    for (Engine::GameObject* root : scene.RootObjects()) root->Destroy();
    manager.EndOfFrame();
    Stop();
  }

  /// Every level needs a recipe its kitchen can make, or it is refused.
  void Start() {
    // Hides the fixture's Start so that the tray is registered before the level is built. A test
    // that adds its own "tray" keeps it, since a second record under that id would clash.
    if (std::find(deviceIds.begin(), deviceIds.end(), "tray") == deviceIds.end()) {
      auto tray = AddDevice<Data::GeneratorDataContainer>("tray");
      tray->generatedDish = D("a");
      tray->requireInput = true;
    }
    LevelTest::Start();
  }

  // Builds a view but does not bind it, so a test can still move it or fill its fields. The spot
  // count is read only for views derived from HolderPresentationBase. Spots stand 0.3 apart along
  // x, and spot 0 sits at the view's own origin, so a view moved to x 1 has its first spot at x 1.
  template <typename View>
  View& MakeView(const std::string& id, int spots) {
    Engine::GameObject& object = scene.CreateObject(id);
    auto& view = object.AddComponent<View>();
    view.dishProcessorId = id;
    if constexpr (std::is_base_of_v<HolderPresentationBase, View>)
      for (int i = 0; i < spots; ++i) {
        Engine::GameObject& spot = object.AddChild("Spot" + std::to_string(i));
        spot.Transform().SetLocalPosition({0.3f * float(i), 0, 0});
        view.dishSpots.emplace_back(&spot.AddComponent<DishSpot>());
      }
    return view;
  }
  // The lambda reads underPointer at the moment of the raycast, so a test may fill the list after
  // Bind. It captures the fixture, so the context must not outlive the test.
  PresentationContext Context() {
    PresentationContext context = PresentationContext::FromCurrentRestaurant();
    context.raycastAll = [this](glm::vec2) { return underPointer; };
    return context;
  }
  // The id is fixed, so a test can have one such device. A requirement of "a" lets a generator's
  // "a" be delivered here; tests that pass "b" and want an "a" on the plates put it there with
  // ForceDishAssign.
  std::shared_ptr<Data::ContainerDataContainer> Plates(const std::string& requirement,
                                                       int capacity) {
    auto record = AddDevice<Data::ContainerDataContainer>("plates");
    record->capacity = capacity;
    record->requirement = D(requirement);
    return record;
  }
  // A generator that needs no input. With time 0 its dish is ready without waiting, so a tap can
  // send it off at once.
  void Gen(const std::string& id, int capacity, int time) {
    auto record = AddDevice<Data::GeneratorDataContainer>(id);
    record->generatedDish = D("a");
    record->requireInput = false;
    record->capacity = capacity;
    record->time = time;
  }
  // The reference cast throws std::bad_cast if the component takes no clicks, so a wrong target
  // fails the test instead of passing unnoticed. The event belongs to the caller because handling
  // a tap can change its value, which some tests read afterwards.
  static void Tap(Engine::Component& target, Engine::PointerEvent& event) {
    dynamic_cast<Engine::PointerClickHandler&>(target).OnPointerClick(event);
  }
  /// A frame of the level and of the scene.
  void Frame(float seconds) {
    // The level moves first, so the scene and the tweens react to device changes of the same
    // frame. Both clocks get the same step here; a test that needs a paused kitchen drives the
    // tween runner itself.
    host.Frame(seconds);
    manager.Time().unscaledDeltaTime = seconds;
    manager.Time().deltaTime = seconds;
    manager.Update();
    Engine::TweenRunner::Shared().Update(seconds, seconds);
  }

  /// A generator one unit left of plates one unit right, bound at two units a second, with a
  /// tap on the generator that starts a dish on its one-second flight to the plates.
  ContainerPresentation& FlyADishToThePlates() {
    // One slot at each end leaves the dish a single place to go: from the generator's spot 0 to
    // the plates' spot 0.
    Plates("a", 1);
    Gen("gen", 1, 0);
    Start();
    auto& genView = MakeView<GeneratorPresentation>("gen", 1);
    genView.GetTransform().SetPosition({-1, 0, 0});
    auto& platesView = MakeView<ContainerPresentation>("plates", 1);
    platesView.GetTransform().SetPosition({1, 0, 0});
    PresentationContext context = Context();
    // The speed has to be set before Bind, because the context is handed to each view there.
    context.dishMoveSpeed = 2;
    genView.Bind(context);
    platesView.Bind(context);
    Engine::PointerEvent tap;
    // When this returns, the plates already hold the dish; only its view is still under way.
    Tap(*genView.dishSpots[0], tap);
    return platesView;
  }

  /// A hidden ring under `parent`, as the kitchen scene gives each timer.
  DishTimerPresentation& Ring(Engine::GameObject& parent) {
    // The ring is not linked to a view here. The caller puts it into the view's timer fields, and
    // does so before Bind.
    Engine::GameObject& object = parent.AddChild("Ring");
    object.SetActive(false);
    return object.AddComponent<DishTimerPresentation>();
  }
  /// The graphics a spot's dish view shows, as "a+0 dough+0".
  static std::string Shown(const DishPresentation* view) {
    // A missing view and a view without graphics both give an empty string. Keys are joined in the
    // order ActiveGraphics yields them.
    std::string shown;
    if (view)
      for (const auto& [key, graphic] : view->ActiveGraphics())
        shown += (shown.empty() ? "" : " ") + key;
    return shown;
  }

  // Must stay declared above scene, whose initialiser already uses it; members are initialised in
  // order of declaration.
  Engine::SceneManager manager;
  Engine::Scene& scene = manager.CreateScene("Kitchen");
  std::vector<Engine::GameObject*> underPointer;
};

TEST_F(Views, AViewShowsOnlyADeviceOfItsLevelItsClassAndItsSpotCount) {
  Plates("b", 2);
  Gen("gen", 1, 0);
  Start();
  struct Case {
    std::string id;
    int spots;
    bool generatorView;
    bool shown;
  };
  // A two-slot device with two spots is shown. An unknown id, a container view on a generator, and
  // one spot for two slots are each refused, and the same generator under its own view class is
  // shown.
  for (const Case& c : {Case{"plates", 2, false, true}, Case{"absent", 0, false, false},
                        Case{"gen", 1, false, false}, Case{"plates", 1, false, false},
                        Case{"gen", 1, true, true}}) {
    // Casting one branch is enough: the other then converts to the same base reference, so the
    // conditional yields the view itself and not a copy.
    ProcessorPresentationBase& view = c.generatorView
                                          ? static_cast<ProcessorPresentationBase&>(
                                                MakeView<GeneratorPresentation>(c.id, c.spots))
                                          : MakeView<ContainerPresentation>(c.id, c.spots);
    view.Bind(Context());
    EXPECT_EQ(view.IsActive(), c.shown) << c.id << " " << c.spots;
    EXPECT_EQ(view.Object().ActiveSelf(), c.shown) << c.id << " " << c.spots;
  }
  // The one-spot view asked for "plates" after the two-spot view had bound. Two spots here mean
  // that the refused view did not take over the entry in the cache.
  auto* plates = restaurant->GetDishProcessor("plates");
  auto* filed = dynamic_cast<HolderPresentationBase*>(
      restaurant->PresentationCache().GetPresentationForProcessor(plates));
  ASSERT_NE(filed, nullptr);
  EXPECT_EQ(filed->dishSpots.size(), 2u) << "the first matching view stays filed";
}

TEST_F(Views, ARefusedSpotTapThatReachesTheSameViewsBodyStillTrashesOnTheDoubleTap) {
  Plates("b", 2);
  Start();
  auto& plates = Get<Container>("plates");
  auto& view = MakeView<ContainerPresentation>("plates", 2);
  view.Bind(Context());
  // The plates require "b", so this "a" could not get here by a normal delivery; ForceDishAssign
  // puts it in regardless.
  plates.ForceDishAssign(MakeDish("a"), 0);
  ASSERT_TRUE(view.IsActive());
  ASSERT_NE(view.SpotDish(0), nullptr);
  // The spot's tap area lies over the body: a refused spot tap falls through to the body.
  underPointer = {&view.dishSpots[0]->Object(), &view.Object()};

  Engine::PointerEvent first;
  Tap(*view.dishSpots[0], first);
  // The x part counts how often the tap was passed on and the y part carries the mark. A count of
  // 1 means that the body received the tap and did not pass it on again to itself.
  EXPECT_EQ(first.value, glm::vec2(1, ProcessorPresentationBase::ForwardMark)) << "passed once";
  // The body's handling of the passed tap must not overwrite the spot index, or the second tap
  // would not know which dish to throw away.
  EXPECT_EQ(view.LastClickedIndex(), 0);
  ASSERT_NE(plates.GetDish(0), nullptr);

  // A fresh event starts without the mark and count that the first one now carries.
  Engine::PointerEvent second;
  Tap(*view.dishSpots[0], second);
  EXPECT_EQ(plates.GetDish(0), nullptr) << "the second tap within 0.6 s throws the dish away";
  EXPECT_EQ(view.SpotDish(0), nullptr);
}

TEST_F(Views, TheDoubleTapWindowIsRealTimeAndAnyTapRestartsIt) {
  Plates("b", 1);
  Start();
  auto& plates = Get<Container>("plates");
  auto& view = MakeView<ContainerPresentation>("plates", 1);
  view.Bind(Context());
  plates.ForceDishAssign(MakeDish("a"), 0);
  Engine::PointerEvent event;
  Tap(*view.dishSpots[0], event);
  // The window is 0.6 s, so this tap is too late to be a second one, but it opens a new window of
  // its own.
  Frame(0.7f);
  Tap(*view.dishSpots[0], event);
  EXPECT_NE(plates.GetDish(0), nullptr) << "0.7 s apart is no double tap";
  // A tap ignored under the input lock still counts as the first of two.
  Frame(0.7f);
  // If the locked tap were not counted, the final tap would come 0.7 s after the last one that
  // was, and the dish would stay. The lock is released before the final tap, because that one has
  // to act.
  game().InputLockSemaphore.Raise();
  Tap(*view.dishSpots[0], event);
  game().InputLockSemaphore.Release();
  Tap(*view.dishSpots[0], event);
  EXPECT_EQ(plates.GetDish(0), nullptr);
}

TEST_F(Views, AMarkedTapIsPassedOnAtMostSixTimes) {
  Plates("b", 1);
  Start();
  auto& view = MakeView<ContainerPresentation>("plates", 1);
  view.Bind(Context());
  // This object has no click handler, so any change to the event comes from the view above it.
  Engine::GameObject& below = scene.CreateObject("Below");
  underPointer = {&view.Object(), &below};
  struct Case {
    float passes;
    glm::vec2 after;
  };
  // A count of 0 becomes 1 and 5 becomes 6. At 6 the tap stops and the count falls back to 0,
  // while the mark stays. The limit keeps overlapping views from passing one tap around without
  // end.
  for (auto [passes, after] : {Case{0, {1, 5555}}, Case{5, {6, 5555}}, Case{6, {0, 5555}}}) {
    Engine::PointerEvent event;
    event.value = {passes, ProcessorPresentationBase::ForwardMark};
    Tap(view, event);
    EXPECT_EQ(event.value, after) << passes;
  }
}

TEST_F(Views, AnArrivingDishFliesFromItsSpotAndAViewReleasedInFlightEndsTheFlight) {
  auto& platesView = FlyADishToThePlates();
  // The device is filled before the flight ends; the transfer flag and the view's position tell
  // the rest.
  ASSERT_NE(Get<Container>("plates").GetDish(0), nullptr);
  EXPECT_TRUE(platesView.IsTransferActive(0));
  // The pointer stays usable after the release below, because a released view is kept in the pool
  // and not destroyed.
  DishPresentation* flying = platesView.SpotDish(0);
  ASSERT_NE(flying, nullptr);
  Frame(0.5f);  // half of the one-second flight
  EXPECT_TRUE(platesView.IsTransferActive(0));
  // Strict bounds between the two devices hold whatever the easing of the flight is at half time.
  EXPECT_GT(flying->GetTransform().Position().x, -1);
  EXPECT_LT(flying->GetTransform().Position().x, 1);

  // Thrown away in mid-flight: the view goes back to the pool and the spot takes taps again.
  EXPECT_TRUE(Get<Container>("plates").TryTrashDish(0));
  EXPECT_EQ(platesView.SpotDish(0), nullptr);
  EXPECT_FALSE(platesView.IsTransferActive(0));
  // Half a second of flight was left, so one more second would carry the view to the plates if its
  // tween still ran. A leftover tween would drag the view away from its next spot once the pool
  // hands it out again.
  const glm::vec3 parked = flying->GetTransform().Position();
  Frame(1);
  EXPECT_EQ(flying->GetTransform().Position(), parked) << "a pooled view no longer flies";
}

TEST_F(Views, AFlightLandsWhileTheKitchenIsPausedSoItsSpotTakesTapsAgain) {
  // A lesson pauses the kitchen on the tap it waited for, and may then point at the very spot a
  // dish is still flying to: that spot refuses taps until the flight lands.
  auto& platesView = FlyADishToThePlates();
  ASSERT_TRUE(platesView.IsTransferActive(0));
  DishPresentation* flying = platesView.SpotDish(0);
  ASSERT_NE(flying, nullptr);
  // The first step is scaled time, zero as in a pause, and the second is real time. The level and
  // the scene are not stepped at all, so the landing can only come from the tween's real-time
  // clock.
  for (int i = 0; i < 70; ++i) Engine::TweenRunner::Shared().Update(0, FrameSeconds);
  EXPECT_FALSE(platesView.IsTransferActive(0));
  EXPECT_FLOAT_EQ(flying->GetTransform().Position().x, 1) << "the dish sits on its spot";
  Engine::PointerEvent first, second;
  // No time passes between the two taps, so they form a double tap. Were the spot still refusing
  // taps, the dish would survive both.
  Tap(*platesView.dishSpots[0], first);
  Tap(*platesView.dishSpots[0], second);
  EXPECT_EQ(Get<Container>("plates").GetDish(0), nullptr) << "the landed dish answers taps";
}

TEST_F(Views, PlatesShowTheDishesTheyHeldBeforeTheirViewWasBound) {
  // A lesson puts its dishes on the plates while the level is set up, before the views bind.
  Plates("a", 2);
  Start();
  // No view exists yet to hear of this change, so Bind has to read what the device holds. Using
  // slot 1 also shows that slots and spots are matched by index.
  Get<Container>("plates").ForceDishAssign(MakeDish("a"), 1);
  auto& view = MakeView<ContainerPresentation>("plates", 2);
  view.Bind(Context());
  EXPECT_EQ(view.SpotDish(0), nullptr) << "an empty plate shows nothing";
  ASSERT_NE(view.SpotDish(1), nullptr);
  EXPECT_EQ(Shown(view.SpotDish(1)), "a+0");
  // The dish is placed straight on its spot with no frame run, since there is no flight for a dish
  // that was already there.
  EXPECT_EQ(view.SpotDish(1)->GetTransform().Position(),
            view.dishSpots[1]->GetTransform().Position());
}

TEST_F(Views, ADishThrownFromASpotShrinksIntoTheBinAndItsPreviewGoesBackToThePool) {
  Plates("b", 1);
  Start();
  auto& view = MakeView<ContainerPresentation>("plates", 1);
  view.GetTransform().SetPosition({-1, 0, 0});
  auto& bin = scene.CreateObject("Bin").AddComponent<TrashBinPresentation>();
  bin.GetTransform().SetPosition({1, 0, 0});
  PresentationContext context = Context();
  // Two units at two units a second give the preview a one-second trip.
  context.dishMoveSpeed = 2;
  view.Bind(context);
  bin.Bind(context);
  Get<Container>("plates").ForceDishAssign(MakeDish("a"), 0);
  DishPool& pool = *DishPool::ActivePool();
  // Taken while the dish still lies on the plates, so the spot's view is not among the free ones.
  const int free = pool.FreeCount();
  ASSERT_TRUE(Get<Container>("plates").TryTrashDish(0));
  // The spot's view is back at once; the bin's preview is still on its way.
  EXPECT_EQ(pool.FreeCount(), free + 1);
  Frame(0.5f);
  EXPECT_EQ(pool.FreeCount(), free + 1);
  // The trip has now had 1.1 s. Of the two views gained, one is the spot's and the other was newly
  // made for the preview, as a view taken from the free ones would have raised the count by only
  // one in the end.
  Frame(0.6f);
  EXPECT_EQ(pool.FreeCount(), free + 2) << "the preview is back once it lands";
}

TEST_F(Views, TheRingFillsAtItsTimersOwnRateUnderFastCooking) {
  auto cooker = AddDevice<Data::TemporalTransformerDataContainer>("cooker");
  cooker->capacity = 1;
  cooker->time = 4;
  cooker->validInputs = {D("dough")};
  cooker->transitions = {
      {Restaurants::Records::DishTransitionType::Default, D("dough"), D("donut")},
      {Restaurants::Records::DishTransitionType::Burning, D("donut"), D("burnt")}};
  Start();
  // The boost lasts far longer than the test, so the rate stays the same throughout.
  game().Multipliers.FastCookingTimeMultiplier.AddMultiplier(2, Base::TimeSpan::FromSeconds(1000));
  auto& view = MakeView<TemporalTransformerPresentation>("cooker", 1);
  auto& ringObject = view.Object().AddChild("Ring");
  auto& ring = ringObject.AddComponent<DishTimerPresentation>();
  ringObject.SetActive(false);
  // One ring for the single slot, added before Bind, which hides a view whose parts do not match
  // its device.
  view.timerPresentations.emplace_back(&ring);
  view.Bind(Context());
  ASSERT_TRUE(view.IsActive());
  Get<TemporalTransformer>("cooker").ForceDishAssign(MakeDish("dough"), 0);
  auto* timer = Get<TemporalTransformer>("cooker").GetTimer(0);
  ASSERT_TRUE(timer && timer->IsActive());
  ASSERT_TRUE(ringObject.ActiveSelf());
  // A view without a prototype has no effect to show, so the effect is asked for only where there
  // is one.
  EXPECT_TRUE(view.CookingEffectShown(0) || view.cookingEffectPrototype == nullptr);
  auto& device = Get<TemporalTransformer>("cooker");
  int frames = 0;
  // The cap of 300 frames ends the test even if the dish never cooks.
  for (; frames < 300 && device.GetDish(0)->ToString() == "[dough]"; ++frames) {
    // The share already cooked: with a quarter of the time left this is 0.75. At double speed one
    // frame adds 2/60 of 4 s, about 0.008, so the tolerance allows a lag of two frames. A ring
    // running at plain scene time would be at 0.25 when the timer is at 0.5.
    const float timerShare = 1 - timer->GetRemainingSeconds() / timer->GetTotalDurationInSeconds();
    EXPECT_NEAR(ring.Progress(), timerShare, 0.02f) << "frame " << frames;
    Frame(1.0f / 60);
  }
  EXPECT_NEAR(frames, 120, 2) << "four seconds of cooking at twice the speed";
  // Four seconds at twice the speed: cooked, and the ring shows the burning that follows.
  EXPECT_EQ(Get<TemporalTransformer>("cooker").GetDish(0)->ToString(), "[donut+1]");
  // Burning follows cooking without a tap, on the same slot and the same ring, so the progress
  // starts again near zero.
  EXPECT_EQ(ring.ActiveTransitionType(), DishTransitionType::Burning);
  EXPECT_LT(ring.Progress(), 0.1f);
}

TEST_F(Views, AGeneratorViewNeedsOneRingPerProducingSlot) {
  struct Case {
    int time;
    Data::GenerationType type;
    int rings;
    bool shown;
  };
  using Type = Data::GenerationType;
  // Capacity is 3 throughout. Without a production time there is no timer and so no ring. Parallel
  // production times each slot by itself and needs 3 rings, while bulk production shares one timer
  // and needs 1.
  for (auto [time, type, rings, shown] :
       {Case{0, Type::Single, 0, true}, Case{0, Type::Single, 1, false},
        Case{2, Type::Parallel, 3, true}, Case{2, Type::Parallel, 1, false},
        Case{2, Type::Bulk, 1, true}}) {
    auto record = std::make_shared<Data::GeneratorDataContainer>();
    record->requireInput = false;
    record->capacity = 3;
    record->time = time;
    record->generationType = type;
    record->generatedDish = D("a");
    // The generator is built straight from its record, so this test needs neither a level nor a
    // bound view.
    Generator generator(std::make_shared<Data::GeneratorData>(record));
    EXPECT_EQ(GeneratorPresentation::TimerCount(generator) == rings, shown)
        << time << " " << int(type) << " " << rings;
  }
}

TEST_F(Views, AVariantButtonStartsItsDishAndShowsItBusyUntilTheDishIsOnASpot) {
  auto record = AddDevice<Data::MultiGeneratorDataContainer>("blender");
  record->capacity = 2;
  record->time = 2;
  record->generatedDishes = {D("a"), D("dough")};
  Start();
  auto& view = MakeView<MultiGeneratorPresentation>("blender", 2);
  std::vector<Engine::GameObject*> busy;
  // Each dish in generatedDishes gets a button and a ring at the same index, so button 1 stands
  // for "dough".
  for (int i = 0; i < 2; ++i) {
    Engine::GameObject& button = view.Object().AddChild("Variant" + std::to_string(i));
    auto& spot = button.AddComponent<MultiGeneratorVariantSpot>();
    busy.push_back(&button.AddChild("Busy"));
    spot.spotVisuals = busy.back();
    view.variantSpots.emplace_back(&spot);
    view.timerPresentations.emplace_back(&Ring(button));
  }
  view.Bind(Context());
  ASSERT_TRUE(view.IsActive());
  // The test never hid this object, so it is Bind that brings it in line with an idle timer.
  EXPECT_FALSE(busy[1]->ActiveSelf());
  Engine::PointerEvent tap;
  Tap(*view.variantSpots[1], tap);
  auto& blender = Get<Restaurants::MultiGenerator>("blender");
  // Timers are numbered by variant and not by spot.
  EXPECT_TRUE(blender.GetTimer(1)->IsActive());
  EXPECT_TRUE(busy[1]->ActiveSelf());
  EXPECT_TRUE(view.timerPresentations[1]->Object().ActiveSelf());
  Tap(*view.variantSpots[1], tap);  // already busy: nothing more
  // 130 frames are about 2.17 s, just past the two seconds of production.
  for (int i = 0; i < 130; ++i) Frame(1.0f / 60);
  EXPECT_FALSE(busy[1]->ActiveSelf());
  // The dish of button 1 lands on spot 0: dishes fill free spots and do not follow the button's
  // index. The empty spot 1 shows that the extra tap made no second dish.
  EXPECT_EQ(Shown(view.SpotDish(0)), "dough+0");
  EXPECT_EQ(view.SpotDish(1), nullptr);

  // One button short of the variants: the view stays hidden.
  auto& faulty = MakeView<MultiGeneratorPresentation>("blender", 2);
  // The rings are complete and the spots match, so the missing button is the only ground for
  // refusing this view.
  faulty.timerPresentations = view.timerPresentations;
  faulty.variantSpots = {view.variantSpots[0]};
  faulty.Bind(Context());
  EXPECT_FALSE(faulty.IsActive());
}

TEST_F(Views, AnAssemblySpotKeepsTheDishBeforeAssemblyUntilTheIngredientLands) {
  Plates("dough", 1);
  auto board = AddDevice<Data::AssemblySpotDataContainer>("board");
  board->capacity = 1;
  board->emptySpot = D("a");
  // Base "a" plus ingredient "dough" gives the dish "a,dough". The plates below supply the dough.
  board->assembliesData = {{D("a"), D("dough"), D("a,dough")}};
  Start();
  auto& platesView = MakeView<ContainerPresentation>("plates", 1);
  platesView.GetTransform().SetPosition({-1, 0, 0});
  auto& boardView = MakeView<AssemblySpotPresentation>("board", 1);
  boardView.GetTransform().SetPosition({1, 0, 0});
  PresentationContext context = Context();
  context.dishMoveSpeed = 2;
  platesView.Bind(context);
  boardView.Bind(context);
  EXPECT_EQ(Shown(boardView.SpotDish(0)), "a+0") << "the base dish shows from the start";
  Get<Container>("plates").ForceDishAssign(MakeDish("dough"), 0);
  Engine::PointerEvent tap;
  Tap(*platesView.dishSpots[0], tap);
  // The device has built the dish as soon as the tap returns; only the picture waits for the
  // flight.
  ASSERT_EQ(Get<Restaurants::AssemblySpot>("board").GetDish(0)->ToString(), "[a+1, dough+1]");
  EXPECT_TRUE(boardView.IsTransferActive(0));
  EXPECT_EQ(Shown(boardView.SpotDish(0)), "a+0");
  Frame(0.5f);
  EXPECT_EQ(Shown(boardView.SpotDish(0)), "a+0") << "the ingredient is still on its way";
  // 1.1 s in all, past the end of the one-second flight.
  Frame(0.6f);
  EXPECT_FALSE(boardView.IsTransferActive(0));
  EXPECT_EQ(Shown(boardView.SpotDish(0)), "a+0 dough+0");

  // Without travel the built dish shows at once.
  auto& still = MakeView<NoTravelAssemblySpotPresentation>("board", 1);
  // The first view lets go of the board before the second binds, so only one view follows the
  // device.
  boardView.Deinitialize();
  still.Bind(context);
  // Puts the board back to its base dish, so that the dough can be added a second time.
  Get<Restaurants::AssemblySpot>("board").ResetSpot(0);
  Get<Container>("plates").ForceDishAssign(MakeDish("dough"), 0);
  Tap(*platesView.dishSpots[0], tap);
  EXPECT_FALSE(still.IsTransferActive(0));
  EXPECT_EQ(Shown(still.SpotDish(0)), "a+0 dough+0");
}

TEST_F(Views, AStationShowsItsFillAndADelayedStationItsWait) {
  auto sauce = AddDevice<Data::TransformerRefillableDataContainer>("sauce");
  sauce->maxFillCount = 3;
  auto oven = AddDevice<Data::DelayedTransformerDataContainer>("oven");
  oven->time = 2;
  Start();
  for (bool all : {false, true}) {
    auto& view = MakeView<TransformerRefillablePresentation>("sauce", 0);
    view.fillDependedVisualsAllFulfilled = all;
    std::vector<Engine::GameObject*> looks;
    // A station holding up to 3 has four fill states, 0 to 3, and one look for each.
    for (int i = 0; i < 4; ++i) {
      looks.push_back(&view.Object().AddChild("Fill" + std::to_string(i)));
      view.fillDependedVisuals.emplace_back(looks.back());
    }
    view.Bind(Context());
    // With 2 filled, either look 2 alone is on, or looks 0, 1 and 2 together when the
    // all-fulfilled flag is set; look 3 stays off in both.
    Get<Restaurants::TransformerRefillable>("sauce").SetCurrentFillAmount(2);
    std::string shown;
    for (auto* look : looks) shown += look->ActiveSelf() ? '1' : '0';
    EXPECT_EQ(shown, all ? "1110" : "0010");
    // The station must be free of this view before the next pass binds another one to it.
    view.Deinitialize();
  }
  auto& delayed = MakeView<DelayedTransformerPresentation>("oven", 0);
  auto& ring = Ring(delayed.Object());
  delayed.timerPresentation = &ring;
  delayed.Bind(Context());
  EXPECT_TRUE(Get<Restaurants::DelayedTransformer>("oven").TryPerformAction(-1));
  EXPECT_TRUE(ring.Object().ActiveSelf());
  // 125 frames are about 2.08 s, just past the wait of two seconds.
  for (int i = 0; i < 125; ++i) Frame(1.0f / 60);
  EXPECT_FALSE(ring.Object().ActiveSelf());
}

TEST_F(Views, TheFuelButtonFeedsItsCookersEvenWhileInputIsLockedAndTheGaugeFollows) {
  auto grill = AddDevice<Data::TemporalTransformerDataContainer>("grill");
  grill->capacity = 1;
  grill->time = 2;
  grill->fuelBased = true;
  grill->fullFuelTime = 10;
  // One tap adds half of the full 10 s, which is 5 s.
  grill->fuelAdditionPercentage = 0.5f;
  grill->fuelBoostThreshold = 0.8f;
  Start();
  auto& view = MakeView<TemporalTransformerPresentation>("grill", 1);
  view.timerPresentations.emplace_back(&Ring(view.Object()));
  std::vector<Engine::GameObject*> looks;
  for (int i = 0; i < 3; ++i) {
    looks.push_back(&view.Object().AddChild("Fuel" + std::to_string(i)));
    view.fuelLevelsObjects.emplace_back(looks.back());
  }
  Engine::GameObject& gaugeObject = view.Object().AddChild("Gauge");
  auto& fill = gaugeObject.AddChild("Fill").AddComponent<Engine::Image>();
  auto& gauge = gaugeObject.AddComponent<FuelTimerPresentation>();
  gauge.fillImage = &fill;
  view.fuelTimerPresentation = &gauge;
  view.Bind(Context());
  ASSERT_TRUE(view.IsActive());
  // The gauge reads its time from the cooker itself, not from a separate timer object.
  EXPECT_EQ(gauge.Timer(), &Get<TemporalTransformer>("grill"));
  EXPECT_TRUE(looks[0]->ActiveSelf()) << "a fuel cooker starts cold";

  Engine::GameObject& buttonObject = scene.CreateObject("FuelPresentation");
  auto& button = buttonObject.AddComponent<FuelPresentation>();
  button.fueledObjects = {&view.Object(), &gaugeObject};  // the gauge feeds nothing
  Frame(1.0f / 60);                                       // the button starts and finds its cookers
  // Two objects are listed but one is counted: the gauge is skipped because it has no cooker view.
  EXPECT_EQ(button.FedViewCount(), 1u);
  game().InputLockSemaphore.Raise();
  Engine::PointerEvent tap;
  Tap(button, tap);
  game().InputLockSemaphore.Release();
  // No frame has run since the tap, so none of the 5 s has burned yet.
  EXPECT_NEAR(Get<TemporalTransformer>("grill").FuelLeftTime(), 5, 1e-4);
  Frame(1.0f / 60);
  // The share is about 0.5, above empty and below the boost threshold of 0.8, and it is the middle
  // look that shows.
  EXPECT_TRUE(looks[1]->ActiveSelf());
  EXPECT_FALSE(looks[0]->ActiveSelf());
  // One frame may burn 1/60 s, leaving 4.983 of 10, still well within the tolerance.
  EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.01f);
}

}  // namespace
}  // namespace Simmerak::Gameplay::Views
