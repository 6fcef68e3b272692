/*
 * Checks that services run their start and stop steps in turn, and that the core's slots are found
 * by interface name. One small service finishes at once and counts its steps; the other keeps the
 * callbacks it is given, so the test decides when and how a step ends.
 */
#include "framework/kernel/CoreService.h"

#include <gtest/gtest.h>

#include "base/Console.h"
#include "framework/kernel/Core.h"

namespace Tarvello::Testing {

class CountingService : public CoreService {
 public:
  int up = 0, down = 0;

 protected:
  void OnInitialize() override { ++up; }
  void OnDeinitialize() override { ++down; }
};

// Nothing finishes until the test calls a stored callback, which makes the time between request
// and completion observable.
class LaterService : public AsyncCoreService {
 public:
  std::function<void(bool)> pendingUp;
  std::function<void()> pendingDown;

 protected:
  void OnInitialize(std::function<void(bool)> finished) override { pendingUp = finished; }
  void OnDeinitialize(std::function<void()> finished) override { pendingDown = finished; }
};

namespace {

class CoreServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink is shared by the process and captures this fixture, so TearDown has to put the
    // former one back.
    previous = Base::Console::SetSink(
        [this](Base::Console::Level, std::string_view text) { console.emplace_back(text); });
  }
  void TearDown() override { Base::Console::SetSink(previous); }
  std::vector<std::string> console;
  Base::Console::Sink previous;
};

// The first stop comes too early and the second start too late. Both only log a warning, so each
// hook runs once.
TEST_F(CoreServiceTest, RunsEachStepOnceAndWarnsOutOfTurn) {
  CountingService service;
  service.Deinitialize();
  service.Initialize();
  service.Initialize();
  service.Deinitialize();
  EXPECT_EQ(service.up, 1);
  EXPECT_EQ(service.down, 1);
  EXPECT_EQ(console, (std::vector<std::string>{
                         "Cannot deinitialize service of type "
                         "'Tarvello.Testing.CountingService'. It is not initialized.",
                         "Cannot initialize service of type 'Tarvello.Testing.CountingService'. "
                         "It's already initialized."}));
}

TEST_F(CoreServiceTest, AnAsynchronousServiceReportsThroughItsEvents) {
  LaterService service;
  std::vector<std::string> events;
  Base::Lifetime lifetime;
  service.InitializationFailed.Connect([&] { events.push_back("failed"); }, lifetime);
  service.InitializationSucceeded.Connect([&] { events.push_back("up"); }, lifetime);
  service.Deinitialized.Connect([&] { events.push_back("down"); }, lifetime);
  service.Deinitialize();  // not up: still answers at once
  service.Initialize();
  EXPECT_FALSE(service.IsInitialized());
  // A failed start leaves the service down, so it may be started again without a warning.
  service.pendingUp(false);
  service.Initialize();
  service.pendingUp(true);
  EXPECT_TRUE(service.IsInitialized());
  service.Deinitialize();
  service.pendingDown();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "failed", "up", "down"}));
}

TEST(Core, FillsTheSlotNamedByItsTypeOnly) {
  // Only its address matters: the test compares pointers and does not use the object as a service.
  // The slot is emptied again before this variable goes out of scope.
  int stand_in = 0;
  EXPECT_TRUE(Core::SetSlot("Tarvello.Data.IDataService", &stand_in));
  EXPECT_EQ(static_cast<void*>(Core::Data()), &stand_in);
  EXPECT_TRUE(Core::SetSlot("Tarvello.Data.IDataService", nullptr));
  EXPECT_EQ(Core::Data(), nullptr);
  // A slot answers to the name of the interface, so the name of a class behind it is refused.
  EXPECT_FALSE(Core::SetSlot("Tarvello.Data.DataService", &stand_in)) << "an implementation";
  EXPECT_TRUE(Core::HasSlot("Tarvello.UI.IUIService"));
}

}  // namespace
}  // namespace Tarvello::Testing
