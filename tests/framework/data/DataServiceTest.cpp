/*
 * Runs a DataService on a key-value store and checks what outlives a restart, what failed writes
 * and unreadable text do to the stored data, and which code a refused request answers with. The
 * usual path is to start the service through the fixture, change properties, save, stop, reopen
 * the store and start again, so that values come from storage and not from memory. Answers are
 * caught in Answered objects, which the callbacks write into. The write faults, the provider's
 * store and the unreadable-data keeper are set through static calls and outlast the objects of a
 * test, so a test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/WriteFaults.h"
#include "framework/data/DataFixture.h"
#include "framework/data/controllers/UnreadableData.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"

namespace Tarvello::Testing {
namespace {

using Data::DataOperationResult;

/// The result of a save or delete that answered at once, or nothing.
struct Answered {
  // Stays empty until a callback runs, which tells a request that never answered from one that
  // failed. A second answer replaces the first.
  std::optional<DataOperationResult> result;
  // The callback captures this, so the Answered must stay in place and alive until the request has
  // answered.
  Data::ResultCallback Callback() {
    return [this](const DataOperationResult& r) { result = r; };
  }
  Data::KeyResultCallback KeyCallback() {
    return [this](const std::string&, const DataOperationResult& r) { result = r; };
  }
  bool Ok() const { return result && result->IsSuccess; }
  // A missing result gives "no answer", so a comparison with an expected code fails with a
  // readable text instead of reading an empty optional.
  std::string Code() const { return result ? result->Code() : "no answer"; }
};

class DataServiceTest : public DataTest {};

TEST_F(DataServiceTest, SavedPropertiesComeBackInTheNextRun) {
  auto service = StartService();
  ASSERT_TRUE(service);
  ASSERT_TRUE(service->IsContainerInitialized("Local"));
  service->GetProperty<int>("coins", 0)->SetValue(120);
  service->GetProperty<std::string>("city", "", "Local", "map")->SetValue("Harbor");
  Answered saved;
  service->SaveAllImmediately(saved.Callback());
  ASSERT_TRUE(saved.Ok()) << saved.Code();
  // The first service is gone before the store is reopened, so the second one has only storage to
  // take the values from.
  StopService(service);

  ReopenStore();
  service = StartService();
  // The defaults passed here, 0 and an empty text, differ from the saved 120 and "Harbor"; a value
  // that was not loaded cannot pass for a loaded one.
  EXPECT_EQ(service->GetProperty<int>("coins", 0)->Value(), 120);
  EXPECT_EQ(service->GetProperty<std::string>("city", "", "Local", "map")->Value(), "Harbor");
}

// A round trip still passes when writer and reader change together. Comparing with a file of
// expected keys and texts also catches a change that would leave existing saves unread.
TEST_F(DataServiceTest, GoldenSavePinsTheStoredKeys) {
  auto service = StartService();
  service->GetProperty<int>("coins", 0)->SetValue(7);
  service->GetProperty<int>("gems", 0, "Local", "shop")->SetValue(3);
  service->SetCurrentProfileIdentifier("");
  service->GetProperty<bool>("musicOn", false, "Internal")->SetValue(true);
  Answered local, internal;
  service->SaveImmediately("Local", local.KeyCallback());
  service->SaveImmediately("Internal", internal.KeyCallback());
  ASSERT_TRUE(local.Ok() && internal.Ok());
  ReopenStore();

  // Each line: stored key, a tab, then the stored text, or "*" for any non-empty text.
  std::ifstream golden("tests/framework/data/golden/DefaultSave.txt");
  // The path is relative, so the test has to run from the directory that contains tests.
  ASSERT_TRUE(golden) << "the golden file is missing";
  std::string line;
  int checked = 0;
  while (std::getline(golden, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first tab only, so the stored text may hold tabs itself: a line of k, tab, a,
    // tab, b gives the key k and keeps the second tab in the expected text.
    std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    std::string key = line.substr(0, tab), expected = line.substr(tab + 1);
    // Checked apart from the text, so an absent key is reported as absent and not as a wrong
    // value.
    ASSERT_TRUE(store->Has(key)) << key;
    if (expected == "*")
      EXPECT_FALSE(store->GetString(key).empty()) << key;
    else
      EXPECT_EQ(store->GetString(key), expected) << key;
    ++checked;
  }
  // The loop compares nothing when the file is empty or holds only comments, and would pass. The
  // count also has to change when a stored key is added to the file.
  EXPECT_EQ(checked, 6);
}

// Moves the fault one write step later in each round until a save meets no fault. After each round
// a restart must read either the old value or the new one, matching what the save answered.
TEST_F(DataServiceTest, AFailedWriteAtAnyStepIsReportedAndKeepsTheOldData) {
  {
    auto service = StartService();
    service->GetProperty<int>("coins", 0)->SetValue(1);
    Answered first;
    service->SaveAllImmediately(first.Callback());
    ASSERT_TRUE(first.Ok());
    StopService(service);
  }
  bool sawSuccess = false;
  int failures = 0;
  // The 200 only ends the loop if no save ever gets through; the check of sawSuccess after the
  // loop reports that case.
  for (int step = 0; step < 200 && !sawSuccess; ++step) {
    ReopenStore();
    auto service = StartService();
    // A failed round must leave the data alone, so this reads 1 again in each round, and the round
    // that succeeds reads back 2.
    int before = service->GetProperty<int>("coins", 0)->Value();
    // The change is made before the faults are switched on, so what fails is the save and not the
    // start of the service.
    service->GetProperty<int>("coins", 0)->SetValue(before + 1);
    ::Engine::WriteFaults::FailFrom(step);
    Answered saved;
    service->SaveAllImmediately(saved.Callback());
    ::Engine::WriteFaults::Heal();
    // Asserted only after Heal: a failed ASSERT leaves the test at once and would otherwise leave
    // the faults switched on for the tests that follow.
    ASSERT_TRUE(saved.result) << "a save must always answer";
    sawSuccess = saved.Ok();
    if (!sawSuccess) {
      ++failures;
      // Whichever step failed, the caller of a save of everything sees the combined code and not
      // that of the single write.
      EXPECT_EQ(saved.Code(), "combined_operation_failed") << step;
    }
    StopService(service);
    // Both the test's handle and the provider's are let go before reopening, so the check below
    // sees what reached storage and not changes the failed save left in memory.
    store.reset();
    Data::KeyValueStoreDataProvider::SetStore(nullptr);
    ReopenStore();
    service = StartService();
    EXPECT_EQ(service->GetProperty<int>("coins", 0)->Value(), sawSuccess ? before + 1 : before)
        << "step " << step;
    StopService(service);
  }
  EXPECT_TRUE(sawSuccess);
  // Guards the sweep itself: if the faults had no effect, the save at step 0 would succeed and the
  // loop would end with 0 failures and nothing tested.
  EXPECT_GT(failures, 2) << "the flush has several steps that can fail";
}

// Stores a damaged chunk together with the metadata entry that names it. The entry leads the load
// to the chunk; without it the damaged text would not be found.
void WriteUnreadableLocal(::Engine::Preferences& store) {
  store.SetString("chunk_0_0", "damaged beyond reading");
  store.SetString("dict_formatter_meta_0", "chunk_0_0");
  // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper; the
  // test that called it goes on.
  ASSERT_TRUE(store.Flush());
}

// No keeper is set here and no older definition can read the text. The start therefore dumps it,
// reports the container through DataFormatError and leaves it uninitialized, and later saves are
// refused so that the damaged text stays in the store.
TEST_F(DataServiceTest, UnreadableDataIsDumpedAndNeverOverwritten) {
  WriteUnreadableLocal(*store);
  std::vector<std::string> formatErrors;
  auto service = std::make_unique<Data::DataService>();
  // The service is built by hand and not with StartService because the error is raised during
  // Initialize, and the handler has to be connected before that.
  service->DataFormatError.Connect([&](std::string key) { formatErrors.push_back(key); },
                                   Base::Lifetime::Token::Forever());
  service->SetDataConfigNode(TestNode());
  // The slot gets a plain pointer while the unique_ptr keeps ownership, so the service has to live
  // for as long as the slot is used.
  Core::SetSlot("Tarvello.Data.IDataService", static_cast<Data::IDataService*>(service.get()));
  service->Initialize();

  EXPECT_EQ(formatErrors, std::vector<std::string>{"Local"});
  EXPECT_FALSE(service->IsDataFormatCorrect("Local"));
  EXPECT_FALSE(service->IsContainerInitialized("Local"));
  // An ASSERT, because the next line reads the first directory entry, and an empty folder has none
  // to read.
  ASSERT_EQ(DumpCount(), 1u);
  auto dump = *std::filesystem::directory_iterator(folder / "DataContainerDump");
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the name begins with this prefix.
  EXPECT_EQ(dump.path().filename().string().rfind("StringSerializedDataContainer_", 0), 0u);
  // The mask keeps the nine read, write and execute bits, and the comparison is exact: 0600
  // passes, while 0644 or 0700 fails.
  EXPECT_EQ(std::filesystem::status(dump.path()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
      << "the dump holds the player's raw data";
  // The property still works in memory although its container did not load; the refusal comes with
  // the save.
  service->GetProperty<int>("coins", 0)->SetValue(5);
  Answered saved;
  service->SaveImmediately("Local", saved.KeyCallback());
  EXPECT_EQ(saved.Code(), "cannot_save_data");
  Answered all;
  service->SaveAllImmediately(all.Callback());
  EXPECT_FALSE(all.Ok());
  StopService(service);
  ReopenStore();
  // Read from the reopened store after two refused saves, so neither of them replaced the text.
  EXPECT_EQ(store->GetString("chunk_0_0"), "damaged beyond reading");
}

// The counterpart of the test before: a keeper is set and delivers a copy of the store. With the
// original kept aside, the container starts with what could be read, raises no format error and
// may be saved over.
TEST_F(DataServiceTest, DataThisGameCannotReadIsKeptAsideAndTheRestPlaysOn) {
  struct Case {
    const char* name;
    const char* stored;  // the "Local" chunk
    int coinsAfter;      // what the start reads: what it could, the rest from defaults
    int livesAfter;
  };
  // In the second case the coins record has 99 in its third field and is left out, so coins falls
  // back to 0, while the lives record is read as 4. The first case yields no records, and both
  // values come from the defaults.
  const Case cases[] = {
      {"text that does not decode", "damaged beyond reading", 0, 0},
      {"a record of a newer format", "LINES1\ncoins\ti\t99\t500\nlives\ti\t0\t4\n", 0, 4},
  };
  for (const Case& c : cases) {
    // The round before saved coins as 7 into the same store, so each case begins by emptying it.
    store->DeleteAll();
    store->SetString("chunk_0_0", c.stored);
    store->SetString("dict_formatter_meta_0", "chunk_0_0");
    ASSERT_TRUE(store->Flush());
    std::vector<std::filesystem::path> kept;
    // The keeper returns the path of the copy, or an empty text when none was made. The start
    // relies on that answer, as the next test shows by returning an empty one.
    Data::UnreadableData::SetKeeper([&] {
      auto copy = store->KeepCopyAside();
      EXPECT_TRUE(copy) << copy.Error();
      if (copy) kept.push_back(*copy);
      return copy ? copy->string() : std::string();
    });
    std::vector<std::string> formatErrors;
    auto service = std::make_unique<Data::DataService>();
    service->DataFormatError.Connect([&](std::string key) { formatErrors.push_back(key); },
                                     Base::Lifetime::Token::Forever());
    service->SetDataConfigNode(TestNode());
    Core::SetSlot("Tarvello.Data.IDataService", static_cast<Data::IDataService*>(service.get()));
    service->Initialize();
    // The keeper refers to variables of this round, so it is removed while they still exist, and
    // before the assertions, which may leave the test early.
    Data::UnreadableData::SetKeeper({});

    EXPECT_TRUE(service->IsContainerInitialized("Local")) << c.name;
    EXPECT_TRUE(formatErrors.empty()) << c.name << ": the container is not corrupted";
    // One copy for the start is enough, and kept[0] is read next, so this has to be an ASSERT.
    ASSERT_EQ(kept.size(), 1u) << c.name;
    // Opens the copy as a store of its own, which shows that it is complete and readable and not
    // only that a file exists.
    EXPECT_EQ(::Engine::Preferences::Open(kept[0]).Take()->GetString("chunk_0_0"), c.stored)
        << c.name << ": the copy holds the data as it was stored";
    EXPECT_EQ(service->GetProperty<int>("coins", 0)->Value(), c.coinsAfter) << c.name;
    EXPECT_EQ(service->GetProperty<int>("lives", 0)->Value(), c.livesAfter) << c.name;
    // With the copy made, the save may replace the original. In the second case the next run reads
    // coins as 7 and lives as the 4 that was rescued, so the save also wrote the value this test
    // did not touch.
    service->GetProperty<int>("coins", 0)->SetValue(7);
    Answered saved;
    service->SaveImmediately("Local", saved.KeyCallback());
    EXPECT_TRUE(saved.Ok()) << c.name << ": " << saved.Code();
    StopService(service);
    ReopenStore();
    service = StartService();
    EXPECT_EQ(service->GetProperty<int>("coins", 0)->Value(), 7) << c.name;
    EXPECT_EQ(service->GetProperty<int>("lives", 0)->Value(), c.livesAfter) << c.name;
    StopService(service);
  }
}

// The readable format makes no difference when the copy fails: starting anyway would let the next
// save drop the record that could not be read. The container stays uninitialized and the stored
// text is the same after a restart.
TEST_F(DataServiceTest, ANewerRecordThatCannotBeKeptAsideIsNeverOverwritten) {
  const std::string stored = "LINES1\ncoins\ti\t99\t500\n";
  store->SetString("chunk_0_0", stored);
  store->SetString("dict_formatter_meta_0", "chunk_0_0");
  ASSERT_TRUE(store->Flush());
  // An empty path tells the start that nothing was kept.
  Data::UnreadableData::SetKeeper([] { return std::string(); });
  auto service = std::make_unique<Data::DataService>();
  service->SetDataConfigNode(TestNode());
  Core::SetSlot("Tarvello.Data.IDataService", static_cast<Data::IDataService*>(service.get()));
  service->Initialize();
  Data::UnreadableData::SetKeeper({});
  EXPECT_FALSE(service->IsContainerInitialized("Local"));
  Answered saved;
  service->SaveImmediately("Local", saved.KeyCallback());
  EXPECT_EQ(saved.Code(), "cannot_save_data");
  StopService(service);
  ReopenStore();
  EXPECT_EQ(store->GetString("chunk_0_0"), stored);
}

TEST_F(DataServiceTest, OlderDefinitionsRescueUnreadableDataAfterDumpingIt) {
  {
    auto service = StartService();
    service->GetProperty<int>("coins", 0)->SetValue(42);
    Answered saved;
    service->SaveAllImmediately(saved.Callback());
    ASSERT_TRUE(saved.Ok()) << saved.Code();
    StopService(service);
  }
  // The next build stores "Local" in a newer format that cannot read the old text.
  auto node = TestNode();
  // A copy, so changing its serializer leaves the older definition in the history as it was. Order
  // matters: the definition pushed last is the one the container is written with, and the earlier
  // one still reads the old text.
  auto newer = node->dataContainers[0]->dataContainerDefinitionHistory[0];
  newer.dataSerializerTypeName = NewerLineSerializer::TypeName;
  node->dataContainers[0]->dataContainerDefinitionHistory.push_back(newer);
  ReopenStore();
  auto service = StartService(node);
  EXPECT_TRUE(service->IsContainerInitialized("Local"));
  EXPECT_EQ(service->GetProperty<int>("coins", 0)->Value(), 42);
  EXPECT_EQ(DumpCount(), 1u) << "the text the migration replaces is kept in a dump";
  // The test has asked for no save since the restart, so it is the start itself that rewrote the
  // text in the newer format.
  EXPECT_EQ(store->GetString("chunk_0_0").rfind("LINES2", 0), 0u) << "migrated to the newer format";

  // A clear covers the older definitions, so nothing comes back on the next start.
  Answered cleared;
  service->ClearAll(cleared.Callback());
  ASSERT_TRUE(cleared.Ok()) << cleared.Code();
  StopService(service);
  ReopenStore();
  service = StartService(node);
  EXPECT_EQ(service->GetProperty<int>("coins", 0)->Value(), 0);
}

TEST_F(DataServiceTest, ClearingForgetsEverySavedPropertyAndOlderStorage) {
  auto service = StartService();
  service->GetProperty<int>("coins", 0)->SetValue(9);
  service->GetProperty<int>("gems", 0)->SetValue(4);
  Answered saved;
  service->SaveAllImmediately(saved.Callback());
  ASSERT_TRUE(saved.Ok());
  Answered cleared;
  service->Clear("Local", cleared.Callback());
  ASSERT_TRUE(cleared.Ok()) << cleared.Code();
  // A save after the clear writes only what exists now, never the cleared records.
  service->GetProperty<int>("stars", 0)->SetValue(1);
  Answered after;
  // The request names one property, yet it writes the container. Records remembered from before
  // the clear would come back here.
  service->SaveProperty("stars", after.KeyCallback());
  ASSERT_TRUE(after.Ok()) << after.Code();
  StopService(service);

  ReopenStore();
  service = StartService();
  // Asks for the key without GetProperty, which would create the property with its default and
  // hide whether it had been stored.
  EXPECT_FALSE(service->Properties().ContainsPropertyKey("coins"));
  EXPECT_FALSE(service->Properties().ContainsPropertyKey("gems"));
  EXPECT_EQ(service->GetProperty<int>("stars", 0)->Value(), 1);
}

// The node is set and only Initialize is left out. The answers are read without pumping the main
// thread, so each request has to call back before it returns.
TEST_F(DataServiceTest, OperationsBeforeInitializationFailAtOnce) {
  Data::DataService service;
  service.SetDataConfigNode(TestNode());
  Answered saveAll, save, property, remove, container;
  service.SaveAll(saveAll.Callback());
  service.Save("Local", save.KeyCallback());
  service.SaveProperty("coins", property.KeyCallback());
  service.DeleteProperty("coins", remove.Callback());
  service.InitializeDataContainer("Local", container.Callback());
  // No property "coins" exists, yet the code is not property_not_found: the check for
  // initialization comes before the look-up.
  for (auto* answered : {&saveAll, &save, &property, &remove})
    EXPECT_EQ(answered->Code(), "cannot_save_data");
  EXPECT_EQ(container.Code(), "initialization_failed");
  EXPECT_TRUE(console.Has("Cannot save all data until 'DataService' is initialized."));
}

TEST_F(DataServiceTest, SaveRequestsReportTheirErrors) {
  auto service = StartService();
  // A temporary property is known to the service but belongs to no save, so it gets a different
  // code from a key that was never created.
  service->GetTemporaryProperty<int>("scratch", 0);
  struct Case {
    std::string key;
    std::string code;
  };
  for (const auto& [key, code] :
       {Case{"scratch", "cannot_save_data"}, Case{"unknown", "property_not_found"}}) {
    Answered answered;
    service->SaveProperty(key, answered.KeyCallback());
    EXPECT_EQ(answered.Code(), code) << key;
  }
  Answered unknownContainer;
  service->Save("Nowhere", unknownContainer.KeyCallback());
  EXPECT_EQ(unknownContainer.Code(), "container_not_found");
  Answered twice;
  service->GetProperty<int>("coins", 0);
  // A key named twice refuses the request as a whole. Nothing is deleted halfway, so coins is
  // still there afterwards.
  service->DeleteProperties({"coins", "coins"}, twice.Callback());
  EXPECT_EQ(twice.Code(), "property_not_found");
  EXPECT_TRUE(service->Properties().ContainsPropertyKey("coins"));
}

TEST_F(DataServiceTest, EverySaveAllAnswersAlsoWithNothingToSave) {
  auto node = TestNode();
  node->dataContainers.clear();
  // With no containers configured, the default key has to name one that still exists, which is the
  // internal container.
  node->defaultDataContainerKey = "Internal";
  auto service = StartService(node);
  Answered saved;
  // An empty save must still answer, and with success, or a caller that waits for the callback
  // before going on would wait forever.
  service->SaveAll(saved.Callback());
  EXPECT_TRUE(saved.Ok()) << saved.Code();
}

TEST_F(DataServiceTest, AConfiguredContainerWinsOverTheOneDataWasLoadedFrom) {
  {
    auto service = StartService();
    service->GetProperty<int>("gems", 0, "Local")->SetValue(30);
    Answered saved;
    service->SaveAllImmediately(saved.Callback());
    ASSERT_TRUE(saved.Ok());
    StopService(service);
  }
  auto node = TestNode();
  auto shop = StoreContainer("Shop", "7");
  // The next build assigns gems to Shop, while its stored value of 30 still lies in Local. The
  // value has to come from the old place and the container from the configuration.
  shop->propertiesDefinitions.push_back({"gems", {}});
  node->dataContainers.push_back(shop);
  ReopenStore();
  auto service = StartService(node);
  auto gems = service->Properties().GetPropertyData("gems");
  ASSERT_TRUE(gems);
  EXPECT_EQ(gems->CurrentDataContainerKey(), "Shop");
  EXPECT_EQ(service->Properties().MovedProperties().size(), 1u)
      << "listed as moved, so Shop stores it before Local drops it";
  // Asking with the old container key returns the loaded 30, not the default 0.
  EXPECT_EQ(service->GetProperty<int>("gems", 0, "Local")->Value(), 30);
  std::vector<std::string> order;
  service->WillSaveContainer.Connect([&](std::string key) { order.push_back(key); },
                                     Base::Lifetime::Token::Forever());
  Answered saved;
  service->SaveImmediately("Local", saved.KeyCallback());
  ASSERT_TRUE(saved.Ok()) << saved.Code();
  // Only Local was asked for, but Shop goes first. If Local were written without gems before Shop
  // held it, a stop between the two would lose the value.
  EXPECT_EQ(order, (std::vector<std::string>{"Shop", "Local"}));
  StopService(service);

  ReopenStore();
  service = StartService(node);
  EXPECT_EQ(service->GetProperty<int>("gems", 0)->Value(), 30);
  // An empty list shows that Local no longer stores gems, as a record left there would count as
  // moved again. The message reads the first element, which works because gtest evaluates it only
  // when the check fails, and then the list has one.
  EXPECT_TRUE(service->Properties().MovedProperties().empty())
      << service->Properties().MovedProperties()[0]->Key << " from "
      << service->Properties().MovedProperties()[0]->LoadingDataContainerKey;
}

TEST_F(DataServiceTest, AStaleThreadedSnapshotNeverLandsOverANewerSave) {
  auto node = TestNode();
  // The last argument makes the container serialize on a worker thread, which is what lets a later
  // save overtake an earlier one.
  node->dataContainers = {StoreContainer("Local", "0", false, true)};
  auto service = StartService(node);
  auto coins = service->GetProperty<int>("coins", 0);
  coins->SetValue(1);
  Answered threaded, immediate;
  // This save holds a snapshot with coins at 1. The immediate save below takes the value 2, and
  // whichever finishes last, the store must end up with 2 while both requests answer with success.
  service->Save("Local", threaded.KeyCallback());
  coins->SetValue(2);
  service->SaveImmediately("Local", immediate.KeyCallback());
  // The answer of the worker's save reaches the test through the main thread, so it has to be
  // pumped.
  PumpUntil([&] { return threaded.result && immediate.result; });
  EXPECT_TRUE(threaded.Ok());
  EXPECT_TRUE(immediate.Ok());
  StopService(service);
  ReopenStore();
  service = StartService(node);
  EXPECT_EQ(service->GetProperty<int>("coins", 0)->Value(), 2);
}

TEST_F(DataServiceTest, DeinitializationFinishesPendingSaves) {
  auto node = TestNode();
  node->dataContainers = {StoreContainer("Local", "0", false, true)};
  node->dataContainers[0]->enableSaveBatching = true;
  auto service = StartService(node);
  service->GetProperty<int>("coins", 0)->SetValue(11);
  Answered batched;
  service->Save("Local", batched.KeyCallback());
  EXPECT_FALSE(batched.result) << "waits for its batch";
  // The clock is not moved and nothing is pumped, so the stop alone has to close the batch, wait
  // for the worker and deliver the answer.
  StopService(service);
  EXPECT_TRUE(batched.Ok()) << batched.Code();
  ReopenStore();
  service = StartService(node);
  EXPECT_EQ(service->GetProperty<int>("coins", 0)->Value(), 11);
}

TEST_F(DataServiceTest, RequestsWithinABatchWindowShareOneSave) {
  auto node = TestNode();
  node->dataContainers[0]->enableSaveBatching = true;
  auto service = StartService(node);
  service->GetProperty<int>("coins", 0)->SetValue(3);
  int saves = 0;
  service->WillSaveContainer.Connect([&](std::string) { ++saves; },
                                     Base::Lifetime::Token::Forever());
  Answered a, b, c;
  service->Save("Local", a.KeyCallback());
  service->Save("Local", b.KeyCallback());
  service->SaveProperty("coins", c.KeyCallback());
  EXPECT_EQ(saves, 0);
  // Until here the window is open, and the three requests have begun no save. Once the time has
  // passed, one pump runs a single save that answers all three, the one made by property key
  // included.
  clock.Advance(0.05);
  Base::MainThread::Pump();
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(a.Ok() && b.Ok() && c.Ok());
}

TEST_F(DataServiceTest, UnsafeKeysAndTagsAreRefused) {
  auto service = StartService();
  service->GetProperty<int>("a;b", 0, "Internal")->SetValue(1);
  Answered saved;
  service->SaveImmediately("Internal", saved.KeyCallback());
  EXPECT_EQ(saved.Code(), "serialization_error");
  // Taken out again, because another save of "Internal" would fail on the same key.
  service->Properties().RemoveProperty("a;b");
  service->GetProperty<int>("tagged", 0, "Local", "a__b");
  // A refused tag does not refuse the property: it is created with an empty tag, and the console
  // tells why.
  EXPECT_EQ(service->Properties().GetPropertyData("tagged")->Tag(), "");
  EXPECT_TRUE(console.Has("tags must not contain '__'"));
}

TEST_F(DataServiceTest, StoredValuesStayOutOfTheLog) {
  {
    auto service = StartService();
    service->GetProperty<std::string>("playerToken", "")->SetValue("secret-token-123");
    Answered saved;
    service->SaveAllImmediately(saved.Callback());
    StopService(service);
  }
  // Drops the lines of the first run, so the checks look only at what loading writes.
  console.lines.clear();
  ReopenStore();
  auto service = StartService();
  // Shows that loading does log this property; without it, the check for the missing value would
  // also pass when nothing was logged at all.
  EXPECT_TRUE(console.Has("'playerToken'"));
  EXPECT_FALSE(console.Has("secret-token-123"));
}

TEST_F(DataServiceTest, ClearingIsRefusedWhenTheNodeForbidsIt) {
  auto node = TestNode();
  node->allowClear = false;
  auto service = StartService(node);
  Answered cleared;
  service->ClearAll(cleared.Callback());
  EXPECT_EQ(cleared.Code(), "invalid_operation");
  bool restarted = false;
  std::optional<bool> reported;
  // Stands in for the real restart and reports completion at once, so the result can be read right
  // after the call.
  service->SetCoreRestarter([&](Data::Action done) {
    restarted = true;
    done();
  });
  service->ClearAllAndReinitialize([&](bool ok) { reported = ok; });
  EXPECT_TRUE(restarted);
  // An empty optional does not equal false, so this also fails when the callback was never called.
  // The restart went ahead, but the answer still says that nothing was cleared.
  EXPECT_EQ(reported, false);
}

TEST_F(DataServiceTest, ProfilesKeepTheirDataApart) {
  auto node = TestNode();
  // The second text of each pair is the identifier, and it becomes the key prefix seen in the last
  // check: "p2" gives "p2#dict_formatter_meta_0".
  node->profiles = {{"First", ""}, {"Second", "p2"}};
  auto service = StartService(node);
  service->GetProperty<int>("coins", 0)->SetValue(5);
  Answered saved;
  service->SaveAllImmediately(saved.Callback());
  std::optional<Data::ProfileState> first, second;
  service->GetProfileState("First", [&](bool, Data::ProfileState s) { first = s; });
  service->GetProfileState("Second", "Local", [&](bool, Data::ProfileState s) { second = s; });
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->IsEmpty());
  EXPECT_TRUE(second->IsEmpty());
  service->SwitchProfile("Second");
  EXPECT_EQ(service->CurrentProfileKey(), "Second");
  StopService(service);
  ReopenStore();
  // No profile is chosen after the restart, so reading 0 and not 5 shows that the switch itself
  // was remembered.
  service = StartService(node);
  EXPECT_EQ(service->GetProperty<int>("coins", 0)->Value(), 0) << "the second profile starts empty";
  // The stop after the switch must not write the first profile's values under the second one's
  // prefix.
  EXPECT_EQ(store->GetString("p2#dict_formatter_meta_0"), "");
}

}  // namespace
}  // namespace Tarvello::Testing
