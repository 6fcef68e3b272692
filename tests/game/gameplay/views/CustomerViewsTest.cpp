#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../LevelFixture.h"
#include "base/Random.h"
#include "engine/animation/Figure.h"
#include "engine/animation/FigureFile.h"
#include "engine/animation/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/views/CustomerAnimation.h"
#include "game/gameplay/views/CustomerPresentation.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/FrameStep.h"
#include "game/gameplay/views/OrderPresentation.h"

namespace Simmerak::Gameplay::Views {
namespace {

using namespace Restaurants::Testing;
using Type = Enums::CustomerAnimationType;

/// A one-bone figure with every customer clip; `walk` lasts as long as asked.
std::shared_ptr<const Engine::FigureData> Rig(float walk, bool idleLoop = false) {
  std::string clips;
  auto clip = [&](const std::string& name, float duration) {
    clips += (clips.empty() ? "" : ",") + std::string(R"({"name": ")") + name +
             R"(", "duration": )" + std::to_string(duration) + R"(, "tracks": []})";
  };
  for (const char* name : {"idle", "impatient", "single dish"}) clip(name, 1);
  clip("served", 1.5f);
  clip("unserved", 0.5f);
  if (walk > 0) clip("walk", walk);
  if (idleLoop) clip("idle_loop", 2);
  const std::string json =
      R"({"bones": [{"name": "root", "parent": -1, "rest": {"position": [0, 0], "rotation": 0,
          "scale": [1, 1]}, "slot": "root", "attachment": "", "drawOrder": 0}],
          "clips": [)" +
      clips + R"(], "skins": [{"name": "nia", "entries": []}, {"name": "bo", "entries": []}]})";
  Engine::FigureLoadResult loaded = Engine::ParseFigureData(json);
  EXPECT_EQ(loaded.error, "");
  return loaded.data;
}

/// A running level beside a kitchen scene that holds a dish pool, an order pool and a customer
/// spawner, made the way the kitchen scene lays them out.
class CustomerViews : public LevelTest {
 protected:
  CustomerViews() {
    config.startOffset = 1000;
    config.initializationDelay = 0.7f;
    config.recipes = {D("a"), D("b")};
    save.unlockedLevels = {{"a", 1}, {"b", 1}};
    auto tray = AddDevice<Data::GeneratorDataContainer>("tray");
    tray->generatedDish = D("a");
    tray->requireInput = false;
    Base::Random::Default().Seed(7);

    Engine::GameObject& poolObject = scene.CreateObject("DishPool");
    Engine::GameObject& prototype = poolObject.AddChild("Dish");
    prototype.SetActive(false);
    for (const char* id : {"a", "b"}) {
      Engine::GameObject& graphicObject = prototype.AddChild(id);
      auto& graphic = graphicObject.AddComponent<DishComponentPresentation>();
      graphic.componentId = id;
      graphicObject.SetActive(false);
    }
    prototype.AddComponent<DishPresentation>();
    poolObject.AddComponent<DishPool>().dishPresentation =
        prototype.GetComponent<DishPresentation>();

    Engine::GameObject& orders = scene.CreateObject("OrderPool");
    orders.SetActive(false);
    Engine::GameObject& bubble = orders.AddChild("Bubble");
    bubble.SetActive(false);
    auto& order = bubble.AddComponent<OrderPresentation>();
    order.dishPreviewsParent = &bubble.AddChild("Dishes");
    order.timerSlider = &bubble.AddChild("Patience");
    order.fillImage = order.timerSlider.Get();
    order.timerSlider->AddComponent<Engine::SpriteRenderer>().sprite.size = {20, 80};
    order.likeImage = &bubble.AddChild("Like");
    order.likeImage->Transform().SetLocalPosition({0.12f, 0.26f, 0});
    order.frame = &bubble.AddChild("Frame");
    order.defaultCloud = &order.frame->AddChild("Cloud");
    order.specialCloud = &order.frame->AddChild("SpecialCloud");
    orders.AddComponent<OrderPool>().orderPresentation = &order;
    orders.SetActive(true);
  }
  ~CustomerViews() override {
    for (Engine::GameObject* root : scene.RootObjects()) root->Destroy();
    manager.EndOfFrame();
    Stop();
  }

  CustomerPresentationSpawner& Spawner() {
    Engine::GameObject& object = scene.CreateObject("Customers");
    Engine::GameObject& prototype = object.AddChild("Customer");
    prototype.SetActive(false);
    auto& view = prototype.AddComponent<CustomerPresentation>();
    Engine::GameObject& figure = prototype.AddChild("Figure");
    figure.AddComponent<Engine::Figure>();
    view.customerAnimation = &figure.AddComponent<CustomerAnimation>();
    view.orderPresentationParent = &prototype.AddChild("BubbleParent");
    auto& spawner = object.AddComponent<CustomerPresentationSpawner>();
    spawner.presentationPrototype = &view;
    Frame(0);
    return spawner;
  }
  CustomerAnimation& Animated(float walk, Data::CustomerAnimationSettings settings = {},
                              bool idleLoop = false) {
    Engine::GameObject& object = scene.CreateObject("Figure");
    object.AddComponent<Engine::Figure>();
    auto& animation = object.AddComponent<CustomerAnimation>();
    animation.Initialize(Rig(walk, idleLoop), {}, settings, "");
    return animation;
  }
  /// A frame of the level and of the scene.
  void Frame(float seconds) { Testing::StepFrame(host, manager, seconds); }
  /// A frame of real time while the kitchen is paused (a lesson step, the pause window): game
  /// time stands still.
  void PausedFrames(float seconds) {
    for (float t = 0; t < seconds; t += FrameSeconds) {
      host.Frame(FrameSeconds);
      manager.Time().unscaledDeltaTime = FrameSeconds;
      manager.Time().deltaTime = 0;
      manager.Routines().BeginFrame(0, FrameSeconds);
      manager.Update();
      manager.Routines().Update();
      Engine::TweenRunner::Shared().Update(0, FrameSeconds);
      manager.EndOfFrame();
    }
  }
  void Frames(float seconds) {
    for (float t = 0; t < seconds; t += FrameSeconds) Frame(FrameSeconds);
  }
  static Engine::TrackEntry& Current(CustomerAnimation& animation) {
    return *animation.Animation()->Track().Current().Get();
  }

  Engine::SceneManager manager;
  Engine::Scene& scene = manager.CreateScene("Kitchen");
};

TEST_F(CustomerViews, ImpatienceLoopsWhenSetAndReplayingTheCurrentClipQueuesNothing) {
  Start();
  for (bool loop : {false, true}) {
    Data::CustomerAnimationSettings settings;
    settings.loopImpatientAnimation = loop;
    CustomerAnimation& animation = Animated(0, settings);
    EXPECT_FLOAT_EQ(animation.Play(Type::Impatient), 1);
    EXPECT_EQ(Current(animation).Loop(), loop);
  }
  CustomerAnimation& animation = Animated(0, {}, true);
  animation.StartIdleLoop();
  EXPECT_FLOAT_EQ(animation.Play(Type::Served, 0.3f), 1.8f);
  Frame(0.5f);
  // Served plays 0.2 s in (after its 0.3 s delay): 1.3 s remain, and the idle loop is not queued
  // a second time behind it.
  ASSERT_EQ(Current(animation).ClipName(), "served");
  EXPECT_NEAR(animation.Play(Type::Served, 0.1f), 1.5f - Current(animation).trackTime + 0.1f, 1e-4);
  EXPECT_NEAR(Current(animation).trackTime, 0.2f, 1e-4);
}

// A guest long impatient and served one of her dishes has her patience lifted by it: her
// impatience, queued again behind the dish's clip as the dish arrived, must not come back, and
// the dish's clip still plays.
TEST_F(CustomerViews, AGuestCalmedByADishShowsNoImpatienceAfterIt) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  Restaurants::Customer& guest = Guest({"a", "b", "a"});
  CustomerPresentation* view = spawner.OnSpot(0);
  ASSERT_NE(view, nullptr);
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "a looping impatience" : "an impatience played once");
    Data::CustomerAnimationSettings settings;
    settings.loopImpatientAnimation = loop;
    CustomerAnimation& animation = *view->customerAnimation;
    animation.Initialize(Rig(0, true), {}, settings, "");
    animation.StartIdleLoop();
    guest.RemainingTime = guest.TotalAvailableTime * 0.5f + 0.01f;
    Frames(0.2f);
    ASSERT_TRUE(guest.IsImpatient());
    Frames(8);  // impatient for a while: the clip's track time runs far past its length
    ASSERT_EQ(Current(animation).ClipName(), "impatient");

    const int dish = loop ? 0 : 1;
    guest.order.MarkDishAsDone(dish);
    guest.DishReceived.Raise(guest, guest.order.Dishes()[dish]);
    ASSERT_FALSE(guest.IsImpatient()) << "the dish's time lifts her patience";
    Frames(0.5f);
    EXPECT_EQ(Current(animation).ClipName(), "single dish");
    for (float t = 0; t < 6; t += FrameSeconds) {
      Frame(FrameSeconds);
      ASSERT_NE(Current(animation).ClipName(), "impatient") << t << " s after the dish";
    }
  }
}

TEST_F(CustomerViews, EachAnimationTypePlaysItsNamedClip) {
  Start();
  struct Case {
    Type type;
    const char* clip;
  };
  for (auto [type, clip] : {Case{Type::Idle, "idle"}, Case{Type::IdleLoop, "idle_loop"},
                            Case{Type::Impatient, "impatient"}, Case{Type::Served, "served"},
                            Case{Type::SingleDish, "single dish"},
                            Case{Type::NotServed, "unserved"}, Case{Type::Walk, "walk"}}) {
    CustomerAnimation& animation = Animated(1, {}, true);
    animation.Play(type);
    ASSERT_TRUE(animation.Animation()->Track().Current().Get()) << clip;
    EXPECT_EQ(Current(animation).ClipName(), clip);
  }
  EXPECT_EQ(CustomerAnimation::AnimationNames.at(Type::None), "");
}

TEST_F(CustomerViews, ASecondPoolOfAKindStaysOutOfUseAndSaysSo) {
  DishPool* dishes = DishPool::ActivePool();
  OrderPool* orders = OrderPool::ActivePool();
  ASSERT_NE(dishes, nullptr);
  ASSERT_NE(orders, nullptr);
  testing::internal::CaptureStderr();
  scene.CreateObject("SecondDishPool").AddComponent<DishPool>();
  scene.CreateObject("SecondOrderPool").AddComponent<OrderPool>();
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(DishPool::ActivePool(), dishes);
  EXPECT_EQ(OrderPool::ActivePool(), orders);
  EXPECT_NE(logged.find("Multiple dish pools present on the scene. Only one will be used."),
            std::string::npos);
  EXPECT_NE(logged.find("Multiple order pools present on the scene. Only one will be used."),
            std::string::npos);
}

TEST_F(CustomerViews, AWalkInLinesItsClipUpWithTheWalkAndThePause) {
  Start();
  struct Case {
    float clip, trackTime, delay;
  };
  Data::CustomerAnimationSettings settings;
  settings.postWalkInDelay = 0.5f;
  for (auto [clip, trackTime, delay] : {Case{0.5f, 0, 0.2f}, Case{2.0f, 0.8f, 0}}) {
    CustomerAnimation& animation = Animated(clip, settings);
    bool arrived = false;
    animation.MoveIn({-2.5f, 0}, {0, 0}, 0.7f, [&] { arrived = true; });
    EXPECT_NEAR(Current(animation).trackTime, trackTime, 1e-5) << clip;
    EXPECT_NEAR(Current(animation).delay, delay, 1e-5) << clip;
    Frames(0.75f);
    EXPECT_EQ(animation.GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_FALSE(arrived) << "the pause after the walk is honoured";
    Frames(0.5f);
    EXPECT_TRUE(arrived);
  }
}

TEST_F(CustomerViews, TheBouncingWalkStartsOnTheLineBobsBelowItAndEndsExactly) {
  Start();
  CustomerAnimation& animation = Animated(0);
  bool done = false;
  animation.MoveOut({0, 0}, {5, 0}, 1.4f, [&] { done = true; });
  float lowest = 0, highest = -1;
  for (int i = 0; i < 120 && !done; ++i) {
    Frame(FrameSeconds);
    const float y = animation.GetTransform().LocalPosition().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  EXPECT_TRUE(done);
  EXPECT_LE(highest, 1e-5f);
  EXPECT_GE(lowest, -0.04f - 1e-5f);
  EXPECT_LT(lowest, -0.03f) << "it bobs";
  EXPECT_EQ(animation.GetTransform().LocalPosition(), glm::vec3(5, 0, 0));

  // A linear walk of no length lands at once and still waits its pause.
  Data::CustomerAnimationSettings settings;
  settings.postWalkInDelay = 0.5f;
  CustomerAnimation& walker = Animated(1, settings);
  bool landed = false;
  walker.MoveIn({1, 0}, {2, 0}, 0, [&] { landed = true; });
  EXPECT_EQ(walker.GetTransform().LocalPosition(), glm::vec3(2, 0, 0));
  Frames(0.3f);
  EXPECT_FALSE(landed);
  Frames(0.3f);
  EXPECT_TRUE(landed);
}

TEST_F(CustomerViews, ANewCustomerTakesARandomFreeSpotAndAFullCounterIsAnError) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  EXPECT_TRUE(game().IsCustomerSpawnerReady);
  std::map<int, int> landed;
  for (int round = 0; round < 40; ++round) {
    std::vector<Restaurants::CustomerPtr> guests;
    for (int spot : {0, 2}) {
      guests.push_back(
          std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")})));
      spawner.SpawnPresentationInstantOnPosition(*guests.back(), spot);
    }
    auto guest = std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")}));
    spawner.SpawnPresentation(*guest);
    ++landed[guest->OccupiedSlot];
    EXPECT_EQ(spawner.CustomerPresentationForCustomer(*guest), spawner.OnSpot(guest->OccupiedSlot));
    auto last = std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")}));
    spawner.SpawnPresentation(*last);
    auto extra = std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")}));
    EXPECT_THROW(spawner.SpawnPresentation(*extra), std::runtime_error);
    for (int spot = 0; spot < CustomerPresentationSpawner::SpotCount; ++spot)
      spawner.OnSpot(spot)->Deinitialize();
    EXPECT_EQ(spawner.OnSpot(0), nullptr);
  }
  EXPECT_EQ(landed.size(), 2u);
  EXPECT_GT(landed[1], 8);
  EXPECT_GT(landed[3], 8);
}

TEST_F(CustomerViews, TheBubbleShowsTheMissingDishesStackedAndColoursThePatience) {
  Start();
  Spawner();
  Restaurants::Customer& guest = Guest({"a", "b", "a"});
  guest.InstantInitialization();
  CustomerPresentation* view =
      game().CustomerPositionOnScreen ? game().CustomerPositionOnScreen(guest) : nullptr;
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Order(), nullptr);
  OrderPresentation& bubble = *view->Order();
  EXPECT_EQ(bubble.DishPreviews().size(), 3u);
  EXPECT_EQ(flow.sounds.back(), "OrderPopUp");
  const float threeHigh = bubble.frame->Transform().LocalScale().y;
  EXPECT_FLOAT_EQ(threeHigh, 1) << "the frame is drawn for three dishes";

  guest.order.MarkDishAsDone(1);
  bubble.UpdateDishPreviews();
  ASSERT_EQ(bubble.DishPreviews().size(), 2u);
  const float twoHigh = bubble.frame->Transform().LocalScale().y;
  EXPECT_LT(twoHigh, threeHigh) << "two dishes get a lower bubble";
  EXPECT_NEAR(bubble.DishPreviews()[0]->GetTransform().LocalPosition().y, 0.09f, 1e-6);
  EXPECT_NEAR(bubble.DishPreviews()[1]->GetTransform().LocalPosition().y, -0.09f, 1e-6);
  glm::vec3 parent = bubble.dishPreviewsParent->Transform().Position();
  parent.z = 0;
  EXPECT_EQ(bubble.GetSpotPosition(1), parent);
  EXPECT_FALSE(bubble.likeImage->ActiveSelf()) << "the level does not collect likes";

  // A slot's own preview: none for the done dish or a slot the order lacks, a fitted one below the
  // previews parent otherwise.
  EXPECT_EQ(bubble.GetPreviewForSlot(1), nullptr);
  EXPECT_EQ(bubble.GetPreviewForSlot(3), nullptr);
  DishPresentation* preview = bubble.GetPreviewForSlot(2);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Object().Parent(), bubble.dishPreviewsParent.Get());
  EXPECT_EQ(preview->GetTransform().LocalScale(),
            bubble.DishPreviews()[1]->GetTransform().LocalScale());
  DishPool::ActivePool()->Release(*preview);

  // One dish left: a bubble about half as high, the like icon still on top of the bar.
  guest.order.MarkDishAsDone(0);
  bubble.UpdateDishPreviews();
  ASSERT_EQ(bubble.DishPreviews().size(), 1u);
  const float oneHigh = bubble.frame->Transform().LocalScale().y;
  EXPECT_LT(oneHigh, 0.5f);
  EXPECT_GT(oneHigh, OrderPresentation::DishBoundSize.y / (3 * OrderPresentation::DishSpacing));
  EXPECT_NEAR(bubble.likeImage->Transform().LocalPosition().y, 0.26f * oneHigh, 1e-6);
  EXPECT_NEAR(bubble.likeImage->Transform().LocalPosition().x, 0.12f, 1e-6);

  struct Case {
    float remaining;
    Engine::Color colour;
  };
  guest.TotalAvailableTime = 10;
  auto* fill = bubble.fillImage->GetComponent<Engine::SpriteRenderer>();
  for (auto [remaining, colour] :
       {Case{5, {0, 1, 0, 1}}, Case{2, {1, 0.92156863f, 0.015686275f, 1}},
        Case{1.9f, {1, 0, 0, 1}}}) {
    guest.RemainingTime = remaining;
    Frame(0);
    EXPECT_EQ(fill->color.g, colour.g) << remaining;
    EXPECT_EQ(fill->color.r, colour.r) << remaining;
    EXPECT_GE(bubble.SliderValue(), 0);
  }
  // Half the patience left: the bar is half as tall and keeps its foot where the full bar's is.
  auto& bar = bubble.timerSlider->Transform();
  guest.TotalAvailableTime = 10;
  guest.RemainingTime = 10;
  Frame(0);
  const glm::vec3 fullScale = bar.LocalScale(), fullAt = bar.LocalPosition();
  guest.RemainingTime = 5;
  Frame(0);
  EXPECT_NEAR(bar.LocalScale().y, fullScale.y / 2, 1e-6);
  EXPECT_NEAR(bar.LocalPosition().y, fullAt.y - 0.5f * 0.8f * fullScale.y * 0.5f, 1e-6)
      << "the sprite is 0.8 units tall about a centred pivot";
  guest.TotalAvailableTime = 0;
  Frame(0);
  EXPECT_EQ(bubble.SliderValue(), 0) << "no patience at all is an empty bar";
  EXPECT_EQ(bar.LocalScale().y, 0);
}

TEST_F(CustomerViews, ACompletedOrderPaysWalksOutAndGivesViewAndBubbleBack) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  const int freeViews = spawner.FreeCount();
  OrderPool& orders = *OrderPool::ActivePool();
  const int freeBubbles = orders.FreeCount();
  Restaurants::Customer& guest = Guest({"a", "b"});
  guest.InstantInitialization();  // a second start opens no second bubble
  CustomerPresentation* view = spawner.OnSpot(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(orders.FreeCount(), freeBubbles - 1);

  flow.sounds.clear();
  guest.order.MarkDishAsDone(0);
  guest.DishReceived.Raise(guest, guest.order.Dishes()[0]);
  auto count = [&](const char* sound) {
    return std::count(flow.sounds.begin(), flow.sounds.end(), sound);
  };
  EXPECT_EQ(count("ItemServed"), 1);
  guest.order.MarkDishAsDone(1);
  guest.DishReceived.Raise(guest, guest.order.Dishes()[1]);
  guest.OrderCompleted.Raise(guest);
  EXPECT_EQ(count("ItemServed"), 1) << "the dish that completes the order plays no ItemServed";
  EXPECT_EQ(count("CustomerPays"), 1);
  EXPECT_EQ(spawner.OnSpot(0), nullptr) << "the spot is free while the guest leaves";
  EXPECT_EQ(game().CustomerPositionOnScreen(guest), view)
      << "the leaving guest is still found where it stands, for the pop-up of its bonus";
  Frame(FrameSeconds);
  EXPECT_EQ(orders.FreeCount(), freeBubbles) << "the bubble is back in its pool";
  EXPECT_TRUE(view->IsInitialized());
  Frames(5);
  EXPECT_FALSE(view->IsInitialized());
  EXPECT_EQ(game().CustomerPositionOnScreen(guest), nullptr) << "a guest gone is found nowhere";
  EXPECT_EQ(spawner.FreeCount(), freeViews);
  view->Deinitialize();
  EXPECT_EQ(spawner.FreeCount(), freeViews) << "a second deinitialization does nothing";
}

// A served guest's bubble goes back to the pool at once, and the next guest to start may take
// it while the first one is still walking out: the first one's leaving must not close it.
TEST_F(CustomerViews, AGuestWalkingOutLeavesTheNextGuestsBubbleOpen) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  Restaurants::Customer& served = Guest({"a"});
  CustomerPresentation* leaving = spawner.OnSpot(0);
  ASSERT_TRUE(leaving && leaving->Order());
  OrderPresentation* bubble = leaving->Order();
  served.order.MarkDishAsDone(0);
  served.OrderCompleted.Raise(served);
  Frame(FrameSeconds);
  ASSERT_EQ(bubble->Customer(), nullptr) << "the served guest's bubble is back in its pool";
  EXPECT_EQ(leaving->Order(), nullptr) << "a bubble given back is no longer the guest's";

  Restaurants::Customer& next =
      *game().AddCustomerToGameOnPosition({Restaurants::Testing::MakeDish("b")}, 1);
  CustomerPresentation* waiting = spawner.OnSpot(1);
  ASSERT_TRUE(waiting && waiting->Order());
  ASSERT_EQ(waiting->Order(), bubble) << "the pool hands the same bubble out again";
  ASSERT_TRUE(leaving->IsInitialized()) << "the served guest is still on its way out";
  Frames(5);
  ASSERT_FALSE(leaving->IsInitialized()) << "the served guest has gone";
  EXPECT_EQ(waiting->Order(), bubble);
  EXPECT_EQ(bubble->Customer(), &next) << "the waiting guest still shows its order";
  EXPECT_TRUE(bubble->Object().ActiveInHierarchy());
  EXPECT_EQ(bubble->DishPreviews().size(), 1u);
}

// A served guest stands at the counter through its clip, its spot already free, then walks out
// across the whole counter. While it stands it keeps its row: one walking in along the back row
// passes behind it, not over it, and a newcomer to its own spot stands before it. Walking away
// from the back row, it passes behind every guest still waiting; from the front row, behind the
// other end of that row, but in front of the back row, where a guest stands beside it.
TEST_F(CustomerViews, AServedGuestKeepsItsRowUntilItWalksAwayBehindEveryone) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  const auto& spots = spawner.localSlotPositions;
  for (int leaving = 0; leaving < CustomerPresentationSpawner::SpotCount; ++leaving) {
    SCOPED_TRACE(leaving);
    std::vector<Restaurants::CustomerPtr> guests;
    for (int spot = 0; spot < CustomerPresentationSpawner::SpotCount; ++spot) {
      guests.push_back(
          std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")})));
      spawner.SpawnPresentationInstantOnPosition(*guests.back(), spot);
    }
    CustomerPresentation* view = spawner.OnSpot(leaving);
    ASSERT_NE(view, nullptr);
    view->customerAnimation->Initialize(Rig(1), {}, {}, "");
    guests[leaving]->order.MarkDishAsDone(0);
    guests[leaving]->OrderCompleted.Raise(*guests[leaving]);
    Frame(FrameSeconds);
    const float standing = view->GetTransform().LocalPosition().z;
    EXPECT_GT(standing, spots[leaving].z) << "behind a newcomer to its own spot";
    for (int spot = 0; spot < CustomerPresentationSpawner::SpotCount; ++spot) {
      if (spots[spot].z <= spots[leaving].z) continue;
      EXPECT_LT(standing, spots[spot].z)
          << "while it is served, the guest at spot " << spot << " behind it stays behind it";
    }
    EXPECT_EQ(view->customerAnimation->GetTransform().LocalPosition(), glm::vec3(0, 0, 0))
        << "it is still at the counter";

    Frames(2);  // its served clip, 0.3 s late, and the first steps away
    ASSERT_NE(view->customerAnimation->GetTransform().LocalPosition().x, 0) << "it walks away";
    for (int spot = 0; spot < CustomerPresentationSpawner::SpotCount; ++spot) {
      if (spot == leaving) continue;
      CustomerPresentation* waiting = spawner.OnSpot(spot);
      ASSERT_NE(waiting, nullptr);
      // Farther from the camera is drawn first, under what is nearer.
      const float behind =
          view->GetTransform().LocalPosition().z - waiting->GetTransform().LocalPosition().z;
      if (spots[leaving].z < spots[spot].z)
        EXPECT_LT(behind, 0) << "the guest leaving spot " << leaving
                             << " goes behind the one at spot " << spot << " it stood before";
      else
        EXPECT_GT(behind, 0) << "the guest leaving spot " << leaving
                             << " is drawn over the one at spot " << spot;
    }
    view->Deinitialize();
    for (int spot = 0; spot < CustomerPresentationSpawner::SpotCount; ++spot)
      if (CustomerPresentation* left = spawner.OnSpot(spot)) left->Deinitialize();
  }
}

// Guests walk at one pace. Two served one after the other on the same side of the counter both
// walk out the same way; when the second would set off just as the first passes it, it lets the
// first go by, rather than walking the whole way out inside it. A guest still standing after its
// clip is passed behind.
TEST_F(CustomerViews, AGuestLeavingLetsAnotherWalkingTheSameWayPass) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  const float spacing = CustomerPresentationSpawner::WalkerSpacing;
  std::vector<Restaurants::CustomerPtr> guests;
  for (int spot : {2, 0}) {  // the left end and the back row beside it: both leave rightwards
    guests.push_back(std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")})));
    spawner.SpawnPresentationInstantOnPosition(*guests.back(), spot);
    spawner.OnSpot(spot)->customerAnimation->Initialize(Rig(1), {}, {}, "");
  }
  CustomerPresentation& first = *spawner.OnSpot(2);
  CustomerPresentation& second = *spawner.OnSpot(0);
  ASSERT_EQ(first.WalkDirection(), second.WalkDirection());
  const float gap = second.FigureX() - first.FigureX();
  const float pace =
      CustomerPresentation::WalkOutDistance / (2 * CustomerAnimation::InitializationDelay());
  const auto serve = [&](Restaurants::Customer& guest) {
    guest.order.MarkDishAsDone(0);
    guest.OrderCompleted.Raise(guest);
  };
  // The second's clip ends just as the first, a clip earlier, walks past its place.
  serve(*guests[0]);
  Frames(gap / pace);
  serve(*guests[1]);
  float closest = 1e9f;
  bool bothWalked = false;
  for (float t = 0; t < 5 && first.IsInitialized() && second.IsInitialized(); t += FrameSeconds) {
    Frame(FrameSeconds);
    if (!first.IsWalking() || !second.IsWalking()) continue;
    bothWalked = true;
    closest = std::min(closest, std::abs(first.FigureX() - second.FigureX()));
  }
  ASSERT_TRUE(bothWalked);
  EXPECT_GE(closest, spacing - 0.05f) << "the two walked out one inside the other";
  for (CustomerPresentation* view : {&first, &second}) view->Deinitialize();

  // Walking away, a guest passes behind one who stepped back from the rearmost spot.
  auto standing = std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")}));
  auto walking = std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")}));
  spawner.SpawnPresentationInstantOnPosition(*standing, 0);
  spawner.SpawnPresentationInstantOnPosition(*walking, 1);
  CustomerPresentation& stepsBack = *spawner.OnSpot(0);
  CustomerPresentation& walksAway = *spawner.OnSpot(1);
  stepsBack.customerAnimation->Initialize(Rig(1), {}, {}, "");
  serve(*walking);
  serve(*standing);
  Frame(FrameSeconds);
  ASSERT_TRUE(walksAway.walkOutDepth.has_value());
  EXPECT_GT(*walksAway.walkOutDepth, stepsBack.GetTransform().LocalPosition().z);
  for (CustomerPresentation* view : {&stepsBack, &walksAway}) view->Deinitialize();
}

// Every guest leaving walks the whole counter to the other side, so two served on opposite sides
// pass each other on the way out: one of them stays behind the other for the whole pass, from
// either row, never the two at one depth. So it does when the second is served later and is
// done with its clip just as the first walks past behind it: it lets that one pass before it
// steps back to its own way out, rather than jump behind it halfway.
TEST_F(CustomerViews, GuestsLeavingOppositeWaysPassOneBehindTheOther) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  const auto& spots = spawner.localSlotPositions;
  const float pace =
      CustomerPresentation::WalkOutDistance / (2 * CustomerAnimation::InitializationDelay());
  struct Case {
    int fromLeft, fromRight;
    bool rightLater;
  };
  for (auto [fromLeft, fromRight, rightLater] : {Case{2, 3, false},
                                                 {0, 1, false},
                                                 {2, 1, false},
                                                 {0, 3, false},
                                                 {2, 3, true},
                                                 {0, 3, true}}) {
    SCOPED_TRACE(std::to_string(fromLeft) + " and " + std::to_string(fromRight) +
                 (rightLater ? ", the right one later" : ""));
    std::vector<Restaurants::CustomerPtr> guests;
    for (int spot : {fromLeft, fromRight}) {
      guests.push_back(
          std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")})));
      spawner.SpawnPresentationInstantOnPosition(*guests.back(), spot);
      spawner.OnSpot(spot)->customerAnimation->Initialize(Rig(1), {}, {}, "");
    }
    CustomerPresentation& rightwards = *spawner.OnSpot(fromLeft);
    CustomerPresentation& leftwards = *spawner.OnSpot(fromRight);
    ASSERT_EQ(rightwards.WalkDirection(), -leftwards.WalkDirection());
    for (const auto& guest : guests) {
      guest->order.MarkDishAsDone(0);
      guest->OrderCompleted.Raise(*guest);
      // The second's clip, as long as the first's, ends as the first walks by its spot.
      if (rightLater && guest == guests.front())
        Frames((spots[fromRight].x - spots[fromLeft].x) / pace);
    }
    int passing = 0;
    float firstBehind = 0;
    for (float t = 0; t < 6 && (rightwards.IsInitialized() || leftwards.IsInitialized());
         t += FrameSeconds) {
      Frame(FrameSeconds);
      if (!rightwards.IsWalking() && !leftwards.IsWalking()) continue;
      if (std::abs(rightwards.FigureX() - leftwards.FigureX()) >=
          CustomerPresentationSpawner::WalkerSpacing)
        continue;
      // Farther from the camera is drawn first, under what is nearer.
      const float behind =
          rightwards.GetTransform().Position().z - leftwards.GetTransform().Position().z;
      ASSERT_NE(behind, 0) << "the two pass each other at one depth";
      if (passing++ == 0) firstBehind = behind;
      ASSERT_GT(behind * firstBehind, 0) << "the one behind comes in front halfway";
    }
    EXPECT_GT(passing, 0) << "the two never passed each other";
    EXPECT_FALSE(rightwards.IsInitialized() || leftwards.IsInitialized()) << "one never left";
    for (CustomerPresentation* view : {&rightwards, &leftwards}) view->Deinitialize();
  }
}

// A newcomer who walks in to the back row past a front-row guest served meanwhile passes behind
// her and then stands beside her, close enough to touch with arms out. When the served guest
// sets off, she keeps in front of the newcomer rather than jump behind her as they touch, at a
// depth still her own: behind the front row, apart from one leaving the other way.
TEST_F(CustomerViews, AGuestLeavingKeepsInFrontOfANewcomerBesideHer) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  struct Case {
    int served, newcomerSpot;
  };
  for (auto [served, newcomerSpot] : {Case{3, 1}, Case{2, 0}}) {
    SCOPED_TRACE("served at " + std::to_string(served));
    std::vector<Restaurants::CustomerPtr> guests;
    const auto guest = [&] {
      guests.push_back(
          std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")})));
      return guests.back();
    };
    // Every spot but the newcomer's is taken, so the newcomer walks in to that one.
    for (int spot = 0; spot < CustomerPresentationSpawner::SpotCount; ++spot) {
      if (spot == newcomerSpot) continue;
      spawner.SpawnPresentationInstantOnPosition(*guest(), spot);
      spawner.OnSpot(spot)->customerAnimation->Initialize(Rig(1), {}, {}, "");
    }
    CustomerPresentation& leaving = *spawner.OnSpot(served);
    Restaurants::Customer& servedGuest = *leaving.Customer();
    spawner.SpawnPresentation(*guest());
    CustomerPresentation& newcomer = *spawner.OnSpot(newcomerSpot);
    ASSERT_TRUE(newcomer.IsWalking());
    servedGuest.order.MarkDishAsDone(0);
    servedGuest.OrderCompleted.Raise(servedGuest);
    int near = 0;
    float firstBehind = 0;
    bool walkedOut = false;
    for (float t = 0; t < 8 && leaving.IsInitialized(); t += FrameSeconds) {
      Frame(FrameSeconds);
      walkedOut = walkedOut || leaving.IsWalking();
      if (std::abs(leaving.FigureX() - newcomer.FigureX()) >=
          CustomerPresentationSpawner::PassingReach)
        continue;
      const float behind =
          leaving.GetTransform().Position().z - newcomer.GetTransform().Position().z;
      ASSERT_NE(behind, 0);
      if (near++ == 0) firstBehind = behind;
      ASSERT_GT(behind * firstBehind, 0) << "the two turn over beside each other at "
                                         << leaving.FigureX() << " and " << newcomer.FigureX();
    }
    EXPECT_TRUE(walkedOut);
    EXPECT_FALSE(leaving.IsInitialized()) << "the served guest never left";
    for (CustomerPresentation* view : spawner.Shown()) view->Deinitialize();
  }
}

// A newcomer is not sent in from where another guest walking in the same way is just then: with
// the left end's guest on its way past the start of the back row's way in, the next one goes to
// the free spot on the right, whatever the draw.
TEST_F(CustomerViews, ANewcomerIsNotSentInsideAGuestWalkingInTheSameWay) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  const auto& spots = spawner.localSlotPositions;
  const float pace =
      CustomerPresentation::StartPositionXOffset / CustomerAnimation::InitializationDelay();
  int rounds = 0;
  for (int draw = 0; draw < 80 && rounds < 12; ++draw) {
    auto standing = std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")}));
    spawner.SpawnPresentationInstantOnPosition(*standing, 1);
    auto first = std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")}));
    spawner.SpawnPresentation(*first);
    if (first->OccupiedSlot == 2) {
      ++rounds;
      Frames((spots[0].x - spots[2].x) / pace);  // at the start of the way in to spot 0
      auto next = std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")}));
      spawner.SpawnPresentation(*next);
      EXPECT_EQ(next->OccupiedSlot, 3) << "sent in inside the guest walking to the left end";
    }
    for (int spot = 0; spot < CustomerPresentationSpawner::SpotCount; ++spot)
      if (CustomerPresentation* view = spawner.OnSpot(spot)) view->Deinitialize();
  }
  EXPECT_GE(rounds, 6);
}

// Leaving a level tears the kitchen down in pieces: the order pool may still stand when its
// bubble prototype and its bubbles are gone, and a guest starting then gets no bubble.
TEST_F(CustomerViews, AGuestStartingOnAPoolWithNothingLeftToCopyGetsNoBubble) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  ASSERT_NE(OrderPool::ActivePool(), nullptr);
  Engine::GameObject& orders = OrderPool::ActivePool()->Object();
  for (const char* part : {"Bubble", "Instances"}) {
    Engine::GameObject* child = orders.FindChild(part);
    ASSERT_NE(child, nullptr) << part;
    child->Destroy();
  }
  manager.EndOfFrame();
  ASSERT_NE(OrderPool::ActivePool(), nullptr);

  Guest({"a"});
  CustomerPresentation* view = spawner.OnSpot(0);
  ASSERT_NE(view, nullptr) << "the guest still stands at the counter";
  EXPECT_EQ(view->Order(), nullptr);
  Frames(1);
}

// A lesson step or the pause window stops the kitchen. A guest caught on its way to the counter
// must not stand frozen there for the whole step, half behind the till or behind a guest already
// waiting: it walks on, with its walk clip, and opens its order as it arrives, while its patience
// waits for the kitchen. One caught walking away leaves as well.
TEST_F(CustomerViews, AGuestOnItsWayWalksOnWhileTheKitchenIsPaused) {
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  auto guest = std::make_shared<Restaurants::Customer>(Restaurants::Order({MakeDish("a")}));
  spawner.SpawnPresentation(*guest);
  guest->StartDelayedInitialization();
  CustomerPresentation* view = game().CustomerPositionOnScreen(*guest);
  ASSERT_NE(view, nullptr);
  const Engine::Transform& figure = view->customerAnimation->GetTransform();
  game().PauseGame();
  PausedFrames(CustomerAnimation::InitializationDelay() / 2);
  EXPECT_GT(std::abs(figure.LocalPosition().x), 0.5f) << "half way, the guest is not there yet";
  EXPECT_LT(std::abs(figure.LocalPosition().x), CustomerPresentation::StartPositionXOffset - 0.5f)
      << "but on its way";
  PausedFrames(CustomerAnimation::InitializationDelay());
  EXPECT_EQ(figure.LocalPosition(), glm::vec3(0, 0, 0)) << "the guest reached its spot";
  // At the counter she shows what she wants, though the kitchen still waits: a guest standing
  // there with no order would want nothing. Her patience waits for the kitchen.
  ASSERT_TRUE(guest->IsInitialized());
  EXPECT_NE(view->Order(), nullptr) << "her order shows as she reaches the counter";
  const float patience = guest->RemainingTime;
  PausedFrames(1);
  EXPECT_EQ(guest->RemainingTime, patience) << "her patience runs only with the kitchen";
  game().UnpauseGame();
  Frames(0.5f);
  EXPECT_LT(guest->RemainingTime, patience);
  EXPECT_NE(view->Order(), nullptr);

  // Walking out, and with a walk clip: the clip runs on real time while the guest walks, and on
  // game time again once it is done.
  CustomerAnimation& walker = Animated(1);
  bool gone = false;
  walker.MoveOut({0, 0}, {5, 0}, 1.4f, [&] { gone = true; });
  game().PauseGame();
  PausedFrames(0.5f);
  EXPECT_GT(Current(walker).trackTime, 0.4f) << "the walk clip plays while the kitchen waits";
  PausedFrames(1);
  EXPECT_TRUE(gone);
  EXPECT_EQ(walker.GetTransform().LocalPosition(), glm::vec3(5, 0, 0));
  EXPECT_FALSE(walker.Animation()->unscaled) << "the figure is back on game time";
  game().UnpauseGame();
}

TEST_F(CustomerViews, AServedDishFliesIntoTheBubbleWhileALessonPausesTheKitchen) {
  // The combo lesson pauses the kitchen from its first serve to its last: each dish served in
  // between must still reach the bubble, which then shows only what is missing.
  auto plates = AddDevice<Data::ContainerDataContainer>("plates");
  plates->capacity = 1;
  plates->requirement = D("a");
  Start();
  Spawner();
  Engine::GameObject& platesObject = scene.CreateObject("plates");
  platesObject.Transform().SetPosition({1, -1, 0});
  auto& platesView = platesObject.AddComponent<ContainerPresentation>();
  platesView.dishProcessorId = "plates";
  platesView.dishSpots.emplace_back(&platesObject.AddChild("Spot0").AddComponent<DishSpot>());
  platesView.Bind(PresentationContext::FromCurrentRestaurant());
  Restaurants::Customer& guest = Guest({"a", "b"});
  guest.InstantInitialization();
  CustomerPresentation* view = game().CustomerPositionOnScreen(guest);
  ASSERT_TRUE(view && view->Order());
  OrderPresentation& bubble = *view->Order();
  Get<Restaurants::Container>("plates").ForceDishAssign(MakeDish("a"), 0);
  game().PauseGame();

  Engine::PointerEvent tap;
  dynamic_cast<Engine::PointerClickHandler&>(*platesView.dishSpots[0]).OnPointerClick(tap);
  ASSERT_TRUE(guest.order.IsDishDone(0)) << "the plate served the guest";
  ASSERT_TRUE(bubble.IsTransferActive()) << "the dish is on its way to the bubble";
  for (int i = 0; i < 120; ++i) Engine::TweenRunner::Shared().Update(0, FrameSeconds);
  EXPECT_FALSE(bubble.IsTransferActive()) << "it lands although the kitchen is paused";
  EXPECT_EQ(bubble.DishPreviews().size(), 1u) << "the bubble shows only the missing dish";
}

TEST_F(CustomerViews, TheDishThatCompletesAnOrderClosesTheBubbleAsItLands) {
  // Rebuilt on landing and closed only by its next update, the bubble would be drawn for a
  // frame with its patience bar and no dish in it.
  auto plates = AddDevice<Data::ContainerDataContainer>("plates");
  plates->capacity = 1;
  plates->requirement = D("a");
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  Engine::GameObject& platesObject = scene.CreateObject("plates");
  platesObject.Transform().SetPosition({1, -1, 0});
  auto& platesView = platesObject.AddComponent<ContainerPresentation>();
  platesView.dishProcessorId = "plates";
  platesView.dishSpots.emplace_back(&platesObject.AddChild("Spot0").AddComponent<DishSpot>());
  platesView.Bind(PresentationContext::FromCurrentRestaurant());
  Restaurants::Customer& guest = Guest({"a"});
  guest.InstantInitialization();
  CustomerPresentation* view = game().CustomerPositionOnScreen(guest);
  ASSERT_TRUE(view && view->Order());
  OrderPresentation& bubble = *view->Order();
  const int freeBubbles = OrderPool::ActivePool()->FreeCount();
  Get<Restaurants::Container>("plates").ForceDishAssign(MakeDish("a"), 0);

  Engine::PointerEvent tap;
  dynamic_cast<Engine::PointerClickHandler&>(*platesView.dishSpots[0]).OnPointerClick(tap);
  ASSERT_TRUE(guest.order.IsOrderDone());
  ASSERT_TRUE(bubble.IsTransferActive());
  EXPECT_EQ(bubble.DishPreviews().size(), 1u) << "the dish in the air still shows in the bubble";
  for (int i = 0; i < 120 && bubble.IsTransferActive(); ++i)
    Engine::TweenRunner::Shared().Update(FrameSeconds, FrameSeconds);
  ASSERT_FALSE(bubble.IsTransferActive());
  EXPECT_FALSE(bubble.IsOpen()) << "no frame is drawn with the bar alone";
  EXPECT_EQ(OrderPool::ActivePool()->FreeCount(), freeBubbles + 1);
  EXPECT_EQ(spawner.OnSpot(0), nullptr);
}

TEST_F(CustomerViews, EachDishServedStaysInTheBubbleUntilItsOwnFlightLands) {
  // Two dishes served one after the other fly in from plates at different distances: the first
  // to land must not empty the bubble while the second is still on its way.
  auto plates = AddDevice<Data::ContainerDataContainer>("plates");
  plates->capacity = 2;
  plates->requirement = D("a");
  Start();
  Spawner();
  Engine::GameObject& platesObject = scene.CreateObject("plates");
  auto& platesView = platesObject.AddComponent<ContainerPresentation>();
  platesView.dishProcessorId = "plates";
  for (const glm::vec3 at : {glm::vec3{0.5f, -0.5f, 0}, glm::vec3{3, -3, 0}}) {
    Engine::GameObject& spot = platesObject.AddChild("Spot");
    spot.Transform().SetPosition(at);
    platesView.dishSpots.emplace_back(&spot.AddComponent<DishSpot>());
  }
  platesView.Bind(PresentationContext::FromCurrentRestaurant());
  Restaurants::Customer& guest = Guest({"a", "a"});
  guest.InstantInitialization();
  OrderPresentation& bubble = *game().CustomerPositionOnScreen(guest)->Order();
  auto& holder = Get<Restaurants::Container>("plates");
  for (int spot : {1, 0}) {
    holder.ForceDishAssign(MakeDish("a"), spot);
    ASSERT_TRUE(holder.TryPerformAction(spot));
  }
  ASSERT_TRUE(guest.order.IsOrderDone());
  for (int i = 0; i < 600 && bubble.IsOpen(); ++i) {
    Engine::TweenRunner::Shared().Update(FrameSeconds, FrameSeconds);
    if (bubble.IsOpen()) {
      ASSERT_FALSE(bubble.DishPreviews().empty()) << "the bubble is drawn with no dish";
    }
  }
  EXPECT_FALSE(bubble.IsOpen());
}

TEST_F(CustomerViews, AGuestServedWhileALessonPausesTheKitchenThanksAndLeaves) {
  // Its bubble gone, a guest held at the counter would stand there for the whole step with
  // nothing to say what it is waiting for.
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  Restaurants::Customer& guest = Guest({"a"});
  CustomerPresentation* view = spawner.OnSpot(0);
  ASSERT_NE(view, nullptr);
  view->customerAnimation->Initialize(Rig(1), {}, {}, "");
  guest.order.MarkDishAsDone(0);
  guest.OrderCompleted.Raise(guest);
  PausedFrames(0.6f);
  EXPECT_EQ(Current(*view->customerAnimation).ClipName(), "served");
  PausedFrames(1.4f);
  EXPECT_NE(view->customerAnimation->GetTransform().LocalPosition().x, 0) << "it walks away";
  PausedFrames(2);
  EXPECT_FALSE(view->IsInitialized()) << "and is gone";
}

TEST_F(CustomerViews, AnOrderServedWithoutAFlightClosesItsBubbleAtOnce) {
  // The plates have no view on this scene: their dish reaches the guest with nothing in the air.
  auto plates = AddDevice<Data::ContainerDataContainer>("plates");
  plates->capacity = 1;
  plates->requirement = D("a");
  Start();
  CustomerPresentationSpawner& spawner = Spawner();
  Restaurants::Customer& guest = Guest({"a"});
  guest.InstantInitialization();
  CustomerPresentation* view = game().CustomerPositionOnScreen(guest);
  ASSERT_TRUE(view && view->Order());
  OrderPresentation& bubble = *view->Order();
  Get<Restaurants::Container>("plates").ForceDishAssign(MakeDish("a"), 0);
  ASSERT_TRUE(Get<Restaurants::Container>("plates").TryPerformAction(0));
  ASSERT_TRUE(guest.order.IsOrderDone());
  EXPECT_FALSE(bubble.IsOpen()) << "no frame is drawn with the bar alone";
  EXPECT_EQ(spawner.OnSpot(0), nullptr);
}

}  // namespace
}  // namespace Simmerak::Gameplay::Views
