/*
 * Checks when saves start, in which order containers are written and how several requests share
 * one save, then how transactions and data conflicts behave. Most tests adjust the configuration
 * before starting the service, then drive it by raising the signals that the application or a
 * provider would raise. Order and number of saves are read from WillSaveContainer, results from
 * the callbacks. Where a worker or a batch window is involved, the main thread has to be pumped
 * before an answer can be seen.
 */
#include <gtest/gtest.h>

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/storage/WriteFaults.h"
#include "framework/data/DataFixture.h"
#include "framework/data/controllers/DataConflict.h"
#include "framework/data/saving/SaveTransaction.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"

namespace Tarvello::Testing {
namespace {

class SaveControllersTest : public DataTest {
 protected:
  /// Container keys in the order their saves began.
  std::vector<std::string> WatchSaves(Data::DataService& service) {
    // The handler writes into the fixture, so the service must not raise the signal after the
    // fixture is gone. Saves made before this call are not recorded.
    service.WillSaveContainer.Connect([this](std::string key) { saves.push_back(key); },
                                      Base::Lifetime::Token::Forever());
    return {};
  }
  std::vector<std::string> saves;
};

TEST_F(SaveControllersTest, PauseSavesEveryContainerButManualOnes) {
  auto node = TestNode();
  auto aggressive = StoreContainer("Hot", "5");
  aggressive->savingMode = Data::SavingMode::Aggresive;
  auto manual = StoreContainer("Manual", "6");
  manual->savingMode = Data::SavingMode::ManualOnly;
  node->dataContainers.push_back(aggressive);
  node->dataContainers.push_back(manual);
  auto service = StartService(node);
  WatchSaves(*service);
  service->AutomaticSaves().OnApplicationPause(false);
  EXPECT_TRUE(saves.empty()) << "resuming saves nothing";
  // Hot is saved here although it already saves on each change, and Manual is left to explicit
  // requests.
  service->AutomaticSaves().OnApplicationPause(true);
  EXPECT_EQ(saves, (std::vector<std::string>{"Local", "Hot"}));
}

TEST_F(SaveControllersTest, QuitWritesRequestsStillWaitingInABatch) {
  auto node = TestNode();
  node->internalDataContainer->enableSaveBatching = true;
  auto service = StartService(node);
  service->GetProperty<int>("volume", 3, "Internal")->SetValue(8);
  std::optional<Data::DataOperationResult> saved;
  service->Save("Internal",
                [&](const std::string&, const Data::DataOperationResult& r) { saved = r; });
  EXPECT_FALSE(saved);
  // Neither the clock nor the main thread moves after this call, so quitting has to write the
  // waiting request and answer it before it returns.
  service->AutomaticSaves().OnApplicationQuit();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->IsSuccess);
}

TEST_F(SaveControllersTest, TheRoutineBatcherAlsoSharesOneSavePerWindow) {
  auto node = TestNode();
  // Chooses the batcher by its type name, in place of the one TestNode sets up.
  node->saveRequestBatcherTypeName = "RoutineSaveRequestBatcher";
  node->dataContainers[0]->enableSaveBatching = true;
  auto service = StartService(node);
  WatchSaves(*service);
  service->GetProperty<int>("coins", 0)->SetValue(3);
  int answers = 0;
  auto count = [&](const std::string&, const Data::DataOperationResult& r) {
    answers += r.IsSuccess ? 1 : 0;
  };
  service->Save("Local", count);
  service->Save("Local", count);
  EXPECT_EQ(answers, 0);
  // One pump ends the window without moving the clock. Both requests are answered by the single
  // save it starts.
  Base::MainThread::Pump();
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(saves.size(), 1u);
}

TEST_F(SaveControllersTest, AggressiveContainersSaveEveryChangeAtOnce) {
  auto node = TestNode();
  node->dataContainers[0]->savingMode = Data::SavingMode::Aggresive;
  auto service = StartService(node);
  std::vector<std::string> properties;
  service->SavingPropertySucceeded.Connect([&](std::string key) { properties.push_back(key); },
                                           Base::Lifetime::Token::Forever());
  auto coins = service->GetProperty<int>("coins", 0);
  coins->SetValue(4);
  // The first entry comes from creating the property with its default, the second from SetValue;
  // both saves are done before the calls return.
  EXPECT_EQ(properties, (std::vector<std::string>{"coins", "coins"}));
  // The first service is not stopped, so the 4 can have reached the store only through the save
  // that SetValue made.
  ReopenStore();
  auto again = StartService(node);
  EXPECT_EQ(again->GetProperty<int>("coins", 0)->Value(), 4);
}

TEST_F(SaveControllersTest, AModeChangedByConfigurationIsFollowed) {
  auto node = TestNode();
  auto service = StartService(node);
  WatchSaves(*service);
  node->dataContainers[0]->savingMode = Data::SavingMode::ManualOnly;
  // The mode was changed in the shared node after the start; the signal makes the service take it
  // up. Under the mode from the start, quitting would save Local.
  node->UpdatedExternally.Raise();
  service->AutomaticSaves().OnApplicationQuit();
  EXPECT_TRUE(saves.empty());
}

TEST_F(SaveControllersTest, RequestsDuringARunningSaveFollowItOnce) {
  auto node = TestNode();
  node->dataContainers = {StoreContainer("Local", "0", false, true)};
  auto service = StartService(node);
  WatchSaves(*service);
  service->GetProperty<int>("coins", 0)->SetValue(1);
  int answers = 0;
  auto count = [&](const std::string&, const Data::DataOperationResult& r) {
    EXPECT_TRUE(r.IsSuccess);
    ++answers;
  };
  service->Save("Local", count);
  service->Save("Local", count);
  // The first request starts a save on the worker. This one and the second arrive while it runs
  // and share the save that follows, which makes three answers from two saves.
  service->SaveProperty("coins", count);
  PumpUntil([&] { return answers == 3; });
  EXPECT_EQ(answers, 3);
  EXPECT_EQ(saves.size(), 2u) << "one running save, then one for everything that waited";
}

/// The game's layout: the player's records batched and serialized on a worker ("Local"), the
/// wallet in a container that saves every change at once ("Wallet"), one preference store.
std::shared_ptr<Data::DataConfigNode> GrantNode() {
  auto node = TestNode();
  node->dataContainers = {StoreContainer("Local", "0", false, true), StoreContainer("Wallet", "1")};
  node->dataContainers[0]->enableSaveBatching = true;
  node->dataContainers[1]->savingMode = Data::SavingMode::Aggresive;
  return node;
}

/// A daily reward as the game pays it: gems into the wallet, then the claim into the records.
void PayDay(Data::DataService& service) {
  // Has to be a named variable: it holds the writes of both containers together until the function
  // returns, while a temporary would end on this very line.
  const Data::SaveTransaction whole;
  service.GetProperty<int>("gems", 23, "Wallet")->SetValue(63);
  service.GetProperty<std::string>("claimed", "", "Local")->SetValue("day 1");
  // Wallet saves itself on each change, but Local only on request, so the claim has to be asked
  // for explicitly.
  service.SaveProperty("claimed");
}

// Plays a kill at each write of the grant in turn. After a restart the reward must be there as a
// whole or not at all: gems without the claim could be paid again, and a claim without gems would
// lose the reward.
TEST_F(SaveControllersTest, AGrantCutAtAnyWriteLeavesBothContainersOldOrBothNew) {
  int failedSteps = 0;
  // Has no bound of its own. It ends with the first round in which no write fails, and the
  // ASSERT_LT below stops it if that never comes.
  for (int step = 0;; ++step) {
    SCOPED_TRACE("writes fail from step " + std::to_string(step));
    // The store is let go before its files are removed. The journal goes with the database, so
    // that nothing of the round before can be rolled into the new file.
    Data::KeyValueStoreDataProvider::SetStore(nullptr);
    store.reset();
    std::filesystem::remove(folder / "preferences.db");
    std::filesystem::remove(folder / "preferences.db-journal");
    ReopenStore();
    auto service = StartService(GrantNode());
    ASSERT_TRUE(service);
    ::Engine::WriteFaults::FailFrom(step);
    PayDay(*service);
    // Waits until no save is running, so the steps counted below cover the whole grant.
    PumpUntil([&] { return service->SaveController().SavesInFlight() == 0; });
    // Steps count from 0. If the grant takes five writes, the rounds 0 to 4 are cut, and in round
    // 5 only five steps are taken, which is not more than 5.
    const bool cut = ::Engine::WriteFaults::StepsTaken() > step;
    // Every later write fails too, so the stop leaves the file as a kill at that step would.
    StopService(service);
    ::Engine::WriteFaults::Heal();
    ReopenStore();
    auto restarted = StartService(GrantNode());
    ASSERT_TRUE(restarted);
    // 23 is the default, so a wallet that was never written reads as the state before the grant.
    const int gems = restarted->GetProperty<int>("gems", 23, "Wallet")->Value();
    const std::string claimed =
        restarted->GetProperty<std::string>("claimed", "", "Local")->Value();
    EXPECT_TRUE((gems == 23 && claimed.empty()) || (gems == 63 && claimed == "day 1"))
        << gems << " gems, claim '" << claimed << "'";
    // Rules out both errors at once: a cut grant that still shows 63 gems, and a complete one that
    // does not.
    EXPECT_EQ(gems == 63, !cut) << "only a grant that was cut is missing";
    StopService(restarted);
    if (!cut) break;
    ++failedSteps;
    ASSERT_LT(step, 1000);
  }
  // Without this, the test would pass after one round if the faults had no effect.
  EXPECT_GE(failedSteps, 4) << "the grant's commit takes several writes, each cut in turn";
}

TEST_F(SaveControllersTest, ATransactionWritesItsRequestsAtOnceAndInOneFlush) {
  auto service = StartService(GrantNode());
  int flushes = 0;
  Base::Lifetime listening;
  store->Flushed.Connect([&](::Engine::Status) { ++flushes; }, listening);
  std::optional<Data::DataOperationResult> saved;
  {
    // The inner block decides when the transaction ends, so the checks can look at the state just
    // before and just after.
    const Data::SaveTransaction whole;
    service->GetProperty<int>("gems", 23, "Wallet")->SetValue(63);
    service->GetProperty<std::string>("claimed", "", "Local")->SetValue("day 1");
    service->SaveProperty(
        "claimed", [&](const std::string&, const Data::DataOperationResult& r) { saved = r; });
    EXPECT_TRUE(saved) << "no batch window and no worker inside a transaction";
    // The request has been answered, but nothing is flushed yet: inside a transaction an answer
    // comes before the data reaches storage. The flush for both containers follows when the block
    // ends.
    EXPECT_EQ(flushes, 0);
  }
  EXPECT_EQ(flushes, 1);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->IsSuccess);
  EXPECT_FALSE(store->HasUnsavedChanges());
  // Outside a transaction the records wait for their batch again.
  saved.reset();
  service->GetProperty<std::string>("claimed", "", "Local")->SetValue("day 2");
  service->SaveProperty("claimed",
                        [&](const std::string&, const Data::DataOperationResult& r) { saved = r; });
  EXPECT_FALSE(saved);
  // Gives it at most 50 frames of 0.02, one second on the test's clock. Each frame moves the time
  // so the window can end, pumps to start the save, and then waits briefly for the worker to post
  // its result.
  for (int frame = 0; frame < 50 && !saved; ++frame) {
    Step(0.02);
    Base::MainThread::Pump();
    Base::MainThread::WaitForPosted(10);
  }
  EXPECT_TRUE(saved && saved->IsSuccess);
}

TEST_F(SaveControllersTest, MovedPropertiesAreWrittenToTheirNewHomeFirst) {
  auto node = TestNode();
  node->dataContainers.push_back(StoreContainer("Cloud", "8"));
  auto service = StartService(node);
  service->GetProperty<int>("coins", 0)->SetValue(2);
  // Puts coins into the stored Local first, so the move has a record to take away there. The watch
  // is connected after this save, which keeps it out of the list.
  service->SaveImmediately("Local");
  WatchSaves(*service);
  std::optional<Data::DataOperationResult> moved;
  service->MoveProperties("Local", "Cloud", [&](const Data::DataOperationResult& r) { moved = r; });
  ASSERT_TRUE(moved && moved->IsSuccess) << (moved ? moved->Details() : "no answer");
  // Cloud holds the value before Local drops it, so a stop between the two writes leaves it stored
  // twice and not lost.
  EXPECT_EQ(saves, (std::vector<std::string>{"Cloud", "Local"}));
  EXPECT_TRUE(service->Properties().MovedProperties().empty());
}

/// A store provider whose emptiness checks fail, as an unreachable cloud copy's would.
class UnsureProvider : public Data::KeyValueStoreDataProvider {
 public:
  static constexpr const char* TypeName = "Tests.Data.UnsureProvider";
  void IsProfileEmpty(const std::string&, std::function<void(bool, bool)> callback) override {
    // The first value says that the check failed, the second that the profile is empty. The pair
    // is misleading on purpose: code that reads only the second would take an unknown profile for
    // an empty one.
    callback(false, true);
  }
};

std::shared_ptr<Data::DataConfigNode> NodeWithUnsureSecond() {
  // The registry is global and this function runs several times in one process, so the type is
  // added only on the first call.
  static bool registered = false;
  if (!registered) {
    registered = true;
    Base::Registry::Global().Add<UnsureProvider>([](Base::TypeBuilder<UnsureProvider> type) {
      type.Named(UnsureProvider::TypeName).Inherits<Data::KeyValueStoreDataProvider>();
    });
  }
  auto node = TestNode();
  auto unsure = StoreContainer("Cloud", "9");
  // The container finds its provider by this name, so the type has to be registered before a
  // service starts with the node.
  unsure->dataContainerDefinitionHistory[0].providerTypeName = UnsureProvider::TypeName;
  node->dataContainers.push_back(unsure);
  return node;
}

TEST_F(SaveControllersTest, AFailedProfileCheckIsNotTakenForEmpty) {
  auto service = StartService(NodeWithUnsureSecond());
  std::optional<bool> success;
  std::optional<Data::ProfileState> state;
  service->GetProfileState("DefaultProfile", [&](bool ok, Data::ProfileState s) {
    success = ok;
    state = s;
  });
  ASSERT_TRUE(success);
  // One failed check is enough to fail the answer for the whole profile, and the state is then
  // reported as not empty.
  EXPECT_FALSE(*success);
  EXPECT_FALSE(state->IsEmpty());
}

TEST_F(SaveControllersTest, ConflictsOfOnePhaseAreOfferedOnceAndDecidedOnce) {
  auto service = StartService(NodeWithUnsureSecond());
  auto local = service->GetDataProvider("Local");
  auto cloud = service->GetDataProvider("Cloud");
  ASSERT_TRUE(local && cloud);
  std::vector<std::shared_ptr<Data::DataConflict>> offered;
  service->DataConflictRaised.Connect(
      [&](std::shared_ptr<Data::DataConflict> c) { offered.push_back(c); },
      Base::Lifetime::Token::Forever());
  int usedCurrent = 0, usedAlternative = 0;
  // Raises a conflict the way a provider does: the current side is the provider itself, the other
  // a fresh one, stored under the profile identifier. The two callbacks only count which side was
  // chosen.
  auto report = [&](const Data::IDataProviderPtr& provider) {
    auto pair = std::make_shared<Data::ConflictingDataProvidersMap>();
    pair->Set("", {provider, std::make_shared<Data::KeyValueStoreDataProvider>()});
    provider->DataUpdateConflict.Raise(
        pair, [&] { ++usedCurrent; }, [&] { ++usedAlternative; }, nullptr);
  };
  // Both providers announce their check before either one finishes. That puts them in one phase,
  // so their conflicts can be offered together.
  local->WillCheckDataConflict.Raise();
  cloud->WillCheckDataConflict.Raise();
  report(local);
  report(cloud);
  local->DataConflictChecked.Raise();
  EXPECT_TRUE(offered.empty()) << "waits for every provider that is checking";
  cloud->DataConflictChecked.Raise();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0]->DataContainersConflicts.Size(), 2u);
  EXPECT_TRUE(service->IsResolvingConflict());
  (*offered[0]->DataContainersConflicts.TryGet("Local"))->UseCurrentData();
  (*offered[0]->DataContainersConflicts.TryGet("Local"))->UseCurrentData();
  // Local was decided just above, and its second call changed nothing. This choice therefore
  // reaches only Cloud, which leaves each counter at 1.
  offered[0]->UseAlternativeData();
  EXPECT_EQ(usedCurrent, 1);
  EXPECT_EQ(usedAlternative, 1) << "only the conflict not yet decided";

  std::shared_ptr<Data::DataConflictResolutionStatus> status;
  service->DataConflictResolutionFinished.Connect(
      [&](std::shared_ptr<Data::DataConflictResolutionStatus> s) { status = s; },
      Base::Lifetime::Token::Forever());
  // The phase stays open until the last provider has finished; only then is one combined status
  // raised and the service free again.
  local->DataConflictResolutionFinished.Raise(false, "");
  EXPECT_FALSE(status);
  cloud->DataConflictResolutionFinished.Raise(true, "server said no");
  ASSERT_TRUE(status);
  EXPECT_FALSE(status->IsSuccessful());
  EXPECT_TRUE(status->IsCoreRestartRequired);
  EXPECT_FALSE(service->IsResolvingConflict());
}

TEST_F(SaveControllersTest, TheLegacyOfferComesPerContainerForTheCurrentProfileOnly) {
  // The first round stores the pair under the current profile's identifier, the second under one
  // that is not the current profile.
  for (const char* profile : {"", "someone else"}) {
    SCOPED_TRACE(std::string("pairs stored under profile '") + profile + "'");
    auto service = StartService(NodeWithUnsureSecond());
    auto local = service->GetDataProvider("Local");
    auto cloud = service->GetDataProvider("Cloud");
    ASSERT_TRUE(local && cloud);
    struct Offer {
      std::string key;
      bool bothSides;
      Data::Action useAlternative;
    };
    std::vector<Offer> offers;
    int offered = 0;
    service->DataConflictLegacy.Connect(
        [&](const std::string& key, Data::DataContainerPtr current,
            Data::DataContainerPtr alternative, Data::Action, Data::Action useAlternative) {
          // Keeps only whether both sides were delivered, and the callback, so that the choice can
          // be made after all offers are in.
          offers.push_back({key, current && alternative, useAlternative});
        },
        Base::Lifetime::Token::Forever());
    service->DataConflictRaised.Connect([&](std::shared_ptr<Data::DataConflict>) { ++offered; },
                                        Base::Lifetime::Token::Forever());
    int usedAlternative = 0;
    auto report = [&](const Data::IDataProviderPtr& provider) {
      auto pair = std::make_shared<Data::ConflictingDataProvidersMap>();
      pair->Set(profile, {provider, std::make_shared<Data::KeyValueStoreDataProvider>()});
      provider->DataUpdateConflict.Raise(
          pair, nullptr, [&] { ++usedAlternative; }, nullptr);
    };
    local->WillCheckDataConflict.Raise();
    cloud->WillCheckDataConflict.Raise();
    report(local);
    report(cloud);
    local->DataConflictChecked.Raise();
    cloud->DataConflictChecked.Raise();
    const bool single = std::string(profile).empty();
    // The combined offer comes in both rounds, so it serves as the sign that the phase is over and
    // the older signal has had its chance.
    PumpUntil([&] { return offered == 1; });
    EXPECT_EQ(offered, 1) << "the current form is offered either way";
    if (single) {
      // The older signal comes once for each container, in the order of the containers, while the
      // combined one came once for both.
      ASSERT_EQ(offers.size(), 2u);
      EXPECT_EQ(offers[0].key, "Local");
      EXPECT_EQ(offers[1].key, "Cloud");
      EXPECT_TRUE(offers[0].bothSides && offers[1].bothSides);
      offers[1].useAlternative();
      // A second call on a decided conflict must not run the provider's callback again, so the
      // counter stays at 1.
      offers[1].useAlternative();
      EXPECT_EQ(usedAlternative, 1);
    } else {
      EXPECT_TRUE(offers.empty()) << "a pair of another profile cannot be offered this way";
      EXPECT_TRUE(console.Has("DataConflictLegacy does not support projects with multiple"));
    }
  }
}

}  // namespace
}  // namespace Tarvello::Testing
