/*
 * Tests module start-up in layers: the queue that initialises items one after another, the static
 * access point that starts and stops the doubles, the service that watches internet access, and
 * the defaults of the error popup. Frames are advanced by hand with `Step`, so a test can say in
 * which frame an answer is due. In the queue and module tests a log of "+name" and "-name" entries
 * is the evidence for order and rollback.
 */
#include <gtest/gtest.h>

#include "base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "framework/web/WebRequest.h"
#include "game/modules/AsyncInitQueue.h"
#include "game/modules/InitializationErrorPopupSettings.h"
#include "game/modules/InternetAccessService.h"
#include "game/modules/ModuleDoubles.h"
#include "game/modules/Modules.h"

namespace Simmerak::Testing {
namespace {

using Strings = std::vector<std::string>;

/// An item that finishes in its `Initialize`, a frame later, or fails, as told.
class Item : public Modules::IAsyncInit {
 public:
  enum class Mode { Now, Late, Fail };
  Item(std::string name, Mode mode, Strings& log) : name(std::move(name)), mode(mode), log(log) {}
  bool IsInitialized() const override { return ready; }
  // `Fail` calls back false, `Now` becomes ready without any callback, and `Late` calls back true
  // but stays unready until `Finish`. Together they pin down the contract: failure is taken from
  // the callback, success from `IsInitialized`.
  void Initialize(Callback callback) override {
    log.push_back("+" + name);
    if (mode == Mode::Fail) callback(false);
    if (mode == Mode::Now) ready = true;
    if (mode == Mode::Late) callback(true);  // a true callback alone does not finish it
  }
  void Deinitialize() override {
    log.push_back("-" + name);
    ready = false;
  }
  void Finish() { ready = true; }

 private:
  std::string name;
  Mode mode;
  // Borrowed from the fixture, so the log must outlive the item.
  Strings& log;
  bool ready = false;
};

class QueueTest : public GameTest {
 protected:
  // The queue and the caller share the item, so a test can still call `Finish` on it while the
  // queue waits.
  std::shared_ptr<Item> Add(Modules::AsyncInitQueue& queue, const std::string& name,
                            Item::Mode mode) {
    auto item = std::make_shared<Item>(name, mode, log);
    queue.Add(item);
    return item;
  }
  Strings log;
};

TEST_F(QueueTest, AnEmptyQueueSucceedsAfterOneFrame) {
  Modules::AsyncInitQueue queue;
  std::optional<bool> result;
  queue.Execute([&](bool ok) { result = ok; });
  // Checks that no answer has come yet, not that the answer is false: an optional holding false
  // would fail here.
  EXPECT_FALSE(result);
  Step();
  EXPECT_EQ(result, true);
  EXPECT_TRUE(queue.IsDone() && queue.Succeeded());
}

TEST_F(QueueTest, ItemsStartInOrderAndALateOneHoldsTheRest) {
  Modules::AsyncInitQueue queue;
  Add(queue, "a", Item::Mode::Now);
  auto late = Add(queue, "b", Item::Mode::Late);
  Add(queue, "c", Item::Mode::Now);
  std::optional<bool> result;
  queue.Execute([&](bool ok) { result = ok; });
  // One step is enough for both entries: "a" is ready at once, so the queue moves on to "b" in the
  // same frame and waits there.
  Step();
  EXPECT_EQ(log, (Strings{"+a", "+b"}));
  Step();
  EXPECT_EQ(log, (Strings{"+a", "+b"})) << "calling back true is not finishing";
  late->Finish();
  // This single step notices that "b" is ready, starts "c" and reports the result.
  Step();
  EXPECT_EQ(log, (Strings{"+a", "+b", "+c"}));
  EXPECT_EQ(result, true);
  queue.Deinitialize();
  // The second call must add nothing to the log, so each item is stopped once.
  queue.Deinitialize();
  EXPECT_EQ(log, (Strings{"+a", "+b", "+c", "-c", "-b", "-a"}));
}

TEST_F(QueueTest, AFailureRollsBackWhatStartedBeforeItAndStopsTheRest) {
  // With 0 the first item fails and there is nothing to roll back. With 2, "a" and "b" are already
  // running when "c" fails: they stop in reverse order, "c" itself gets no stop and "d" is never
  // started.
  for (int failing : {0, 2}) {
    log.clear();
    Modules::AsyncInitQueue queue;
    for (int index = 0; index < 4; ++index)
      Add(queue, std::string(1, static_cast<char>('a' + index)),
          index == failing ? Item::Mode::Fail : Item::Mode::Now);
    std::optional<bool> result;
    queue.Execute([&](bool ok) {
      result = ok;
      // Puts the callback in the same log as the stops, which shows that it runs after the
      // rollback.
      log.push_back("done");
    });
    Step();
    const Strings expected =
        failing == 0 ? Strings{"+a", "done"} : Strings{"+a", "+b", "+c", "-b", "-a", "done"};
    EXPECT_EQ(log, expected) << failing;
    EXPECT_EQ(result, false);
    EXPECT_FALSE(queue.Succeeded());
  }
}

class ModulesTest : public GameTest {
 protected:
  ModulesTest() {
    types = TestModuleTypes();
    ModuleScript::Get() = {};
    Modules::ModulesTestAccess::Clear();
    // The client is set for the whole process but belongs to this fixture, so the destructor has
    // to take it out again before `http` is destroyed.
    Tarvello::Web::WebClients::SetClient(&http);
  }
  ~ModulesTest() override {
    // Stopping comes first, while the client and the script can still be used; the last pump runs
    // what is still queued for the main thread.
    Modules::Modules::Deinitialize();
    Tarvello::Web::WebClients::SetClient(nullptr);
    Modules::ModulesTestAccess::Clear();
    Base::MainThread::Pump();
  }
  std::optional<bool> Start() {
    std::optional<bool> result;
    Modules::Modules::Initialize(types, [&](bool ok) { result = ok; });
    // Stops at the first answer or after 20 frames. With no answer the result stays empty, which
    // also fails a comparison with true.
    for (int frame = 0; frame < 20 && !result; ++frame) Step();
    return result;
  }
  Modules::ModulesTypesDefinitions types;
  ::Engine::HttpClient http;
};

TEST_F(ModulesTest, WithoutInternetNoModuleIsMade) {
  http.SetOffline(true);
  std::optional<bool> result;
  Modules::Modules::Initialize(types, [&](bool ok) { result = ok; });
  EXPECT_EQ(result, false) << "answered within the call";
  EXPECT_FALSE(Modules::Modules::Initialized());
  ASSERT_TRUE(Modules::Modules::ErrorPopupSettings());
  EXPECT_TRUE(Modules::Modules::ErrorPopupSettings()->NoInternet);
  EXPECT_EQ(Modules::Modules::Data(), nullptr);
  // Stopping after a start that made no module must do no harm; the destructor then does it once
  // more.
  Modules::Modules::Deinitialize();
}

TEST_F(ModulesTest, ModulesStartInTheirOrderAndStopInReverse) {
  EXPECT_EQ(Start(), true);
  EXPECT_TRUE(Modules::Modules::Initialized());
  EXPECT_EQ(ModuleScript::Get().log,
            (Strings{"+Data", "+Store", "+Gameplay", "+Tracking", "+Audio", "+UI", "+Tutorial"}));
  // The addons module is the real one and writes nothing to the script's log, so its start is
  // checked separately.
  ASSERT_TRUE(Modules::Modules::Addons());
  EXPECT_TRUE(Modules::Modules::Addons()->IsInitialized()) << "the addons start between";
  // Cleared so that the next comparison sees only the stops.
  ModuleScript::Get().log.clear();
  Modules::Modules::Deinitialize();
  EXPECT_EQ(ModuleScript::Get().log,
            (Strings{"-Tutorial", "-UI", "-Audio", "-Tracking", "-Gameplay", "-Store", "-Data"}));
  EXPECT_FALSE(Modules::Modules::Initialized());
}

TEST_F(ModulesTest, AFailingModuleRollsBackAndTheFirstReportedErrorWins) {
  // Tracking is fourth in the order, so Data, Store and Gameplay are running when it fails and are
  // stopped in reverse. Tracking gets no stop of its own, and Audio, UI and Tutorial never start.
  ModuleScript::Get().failing = "Tracking";
  Modules::Modules::ReportInitializationErrorMessage("stale");  // cleared by the start-up
  Modules::Modules::Initialize(types, [](bool) {
    Modules::Modules::ReportInitializationErrorMessage("first");
    Modules::Modules::ReportInitializationErrorMessage("second");
  });
  for (int frame = 0; frame < 10; ++frame) Step();
  EXPECT_FALSE(Modules::Modules::Initialized());
  EXPECT_EQ(ModuleScript::Get().log,
            (Strings{"+Data", "+Store", "+Gameplay", "+Tracking", "-Gameplay", "-Store", "-Data"}));
  ASSERT_TRUE(Modules::Modules::ErrorPopupSettings());
  EXPECT_EQ(Modules::Modules::ErrorPopupSettings()->message, "first");
  EXPECT_FALSE(Modules::Modules::ErrorPopupSettings()->NoInternet);
}

TEST_F(ModulesTest, AMissingModuleTypeFailsTheStartUpAtOnce) {
  types.uiModuleType = "Tests.NoSuchModule";
  std::optional<bool> result;
  Modules::Modules::Initialize(types, [&](bool ok) { result = ok; });
  EXPECT_EQ(result, false);
  // UI would be sixth to start, yet not even Data has started: a missing type is found before any
  // module runs.
  EXPECT_TRUE(ModuleScript::Get().log.empty());
}

TEST_F(ModulesTest, FiftyReinitialisationsInARowLeaveNothingBehind) {
  for (int round = 0; round < 50; ++round) {
    ASSERT_EQ(Start(), true) << round;
    Modules::Modules::Deinitialize();
    Step();
  }
  Base::MainThread::Pump();
  // Each start makes seven counted doubles, so 50 rounds that kept them all would end at 350.
  EXPECT_LE(ModuleScript::Get().alive, 7) << "only the last start's modules may remain";
  // The script is not reset between rounds, so the log holds one "+Data" for each start.
  EXPECT_EQ(std::count(ModuleScript::Get().log.begin(), ModuleScript::Get().log.end(), "+Data"),
            50);
}

TEST_F(ModulesTest, QuittingSavesEverything) {
  ASSERT_EQ(Start(), true);
  // Changes the value in memory; the check at the end needs it to have reached storage through the
  // quit event.
  data->GetProperty<int>("probe", 0)->SetValue(7);
  host.ApplicationQuit().Raise();
  Base::MainThread::Pump();
  for (int frame = 0; frame < 5; ++frame) Step();
  Base::MainThread::Pump();
  // Asks only that something was written under the key, so the test does not depend on the stored
  // format.
  EXPECT_NE(Stored("probe"), "");
}

TEST_F(ModulesTest, SilentReinitIsAskedForAndClearedByTheNextStart) {
  Modules::Modules::SetForSilentReinit();
  EXPECT_TRUE(Modules::Modules::SilentReinitNeeded());
  ASSERT_EQ(Start(), true);
  EXPECT_FALSE(Modules::Modules::SilentReinitNeeded());
}

class InternetAccessTest : public GameTest {
 protected:
  InternetAccessTest() { Tarvello::Web::WebClients::SetClient(&http); }
  ~InternetAccessTest() override { Tarvello::Web::WebClients::SetClient(nullptr); }
  void Seconds(double seconds) {
    // Moves in quarter seconds, so 9 seconds are 36 steps. A quarter is exact in binary, so the
    // sum does not drift and the number of steps is certain.
    for (double passed = 0; passed < seconds; passed += 0.25) Step(0.25);
  }
  ::Engine::HttpClient http;
  Modules::InternetAccessService service;
};

TEST_F(InternetAccessTest, TheFirstCheckEndsTheStartAndIsOnlyRaisedWhenOnline) {
  for (bool online : {false, true}) {
    // A new service for each round, so that its check really is the first one.
    Modules::InternetAccessService checked;
    http.SetOffline(!online);
    Strings events;
    // Declared after `events`, so it is destroyed first and the handlers it owns are gone before
    // the list they write to.
    Base::Lifetime owner;
    checked.OnInternetAccessStatusChanged.Connect(
        [&](bool value) { events.push_back(value ? "changed on" : "changed off"); }, owner);
    checked.OnInternetAccessStatusChecked.Connect(
        [&](bool value) { events.push_back(value ? "checked on" : "checked off"); }, owner);
    checked.InitializationSucceeded.Connect([&] { events.push_back("started"); }, owner);
    checked.Initialize();
    // Starting raises nothing within the call itself; the events come with the next frame.
    EXPECT_TRUE(events.empty());
    Step();
    // The service counts as offline until a check says otherwise. An offline result is therefore
    // no change and raises only "checked off", while an online one raises "changed on" first. The
    // start is reported last in both cases.
    const Strings expected =
        online ? Strings{"changed on", "checked on", "started"} : Strings{"checked off", "started"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(checked.HasAnyInternetAccess(), online);
    checked.Deinitialize();
  }
}

TEST_F(InternetAccessTest, RequestsShareOneCheckAndChangesAreNoticed) {
  service.Initialize();
  Step();
  int answers = 0;
  service.RequestInternetAccessCheck([&](bool) { ++answers; });
  // Asked before the first request is answered, so it joins the check already under way; one step
  // then answers both.
  service.RequestInternetAccessCheck([&](bool) { ++answers; });
  EXPECT_TRUE(service.IsCheckingInternetAccess());
  Step();
  EXPECT_EQ(answers, 2);
  // Online: the next periodic check comes 10 to 11 seconds after the last.
  http.SetOffline(true);
  // 9 seconds is short of the earliest periodic check, so the old answer must still stand. The 3
  // seconds after it make 12, past the latest one.
  Seconds(9);
  EXPECT_TRUE(service.HasAnyInternetAccess());
  Seconds(3);
  EXPECT_FALSE(service.HasAnyInternetAccess());
  // Offline: a change is seen within about two seconds.
  http.SetOffline(false);
  // Half a second more than the expected two leaves room for the check to be answered.
  Seconds(2.5);
  EXPECT_TRUE(service.HasAnyInternetAccess());
  service.Deinitialize();
}

TEST(InitializationErrorPopupSettings, DefaultsAreTheGenericErrorWithARetry) {
  const auto settings = Modules::InitializationErrorPopupSettings::DefaultWithMessage("errX");
  EXPECT_EQ(settings->message, "errX");
  EXPECT_EQ(settings->title, "UIError");
  EXPECT_EQ(settings->buttonText, "UIRetry");
  // Checks only that the button has an action, without running it.
  EXPECT_TRUE(settings->onClickAction);
  EXPECT_TRUE(Modules::InitializationErrorPopupSettings::DefaultNoInternet()->NoInternet);
}

}  // namespace
}  // namespace Simmerak::Testing
