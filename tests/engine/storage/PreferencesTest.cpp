/*
 * Checks a key-value store that gathers changes in memory and writes them to one file through a
 * flush, a background flush or the outermost end of a transaction. A store also answers with
 * values it has not written yet, so the tests look at the file by opening a second store on the
 * same path. Write failures are switched on just before the write under test and healed before the
 * file is read again. Answers to background flushes arrive only while the main thread is pumped,
 * so those tests pump until the answer is in.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include <optional>
#include "base/Lifetime.h"
#include "base/MainThread.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/storage/WriteFaults.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

constexpr std::size_t kLongestValue = 262'139;

// Records a failure and returns null when the store does not open. It uses EXPECT because gtest's
// ASSERT macros can't be used in a function that returns a value, so a caller that must stop on
// null asserts on the result itself.
std::unique_ptr<Preferences> OpenOrFail(const fs::path& path,
                                        const Preferences::Options& options = {}) {
  Result<std::unique_ptr<Preferences>> store = Preferences::Open(path, options);
  EXPECT_TRUE(store) << store.Error();
  return store ? store.Take() : nullptr;
}

TEST(Preferences, KeepsEveryKindOfValueAcrossReopening) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  const std::string big(kLongestValue, 'x');
  {
    // This store lives in its own scope so that it is closed before the next one opens: what is
    // read below then comes from the file and not from memory.
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    store->SetString("name", "Chef \xC3\xA9");
    store->SetString("save", big);
    store->SetString("empty", "");
    store->SetInt("coins", -123456);
    store->SetFloat("volume", 0.1f);
    store->SetFloat("unset", std::numeric_limits<float>::quiet_NaN());
    // Set and deleted before any flush, so the key must not turn up in the file either.
    store->SetInt("gone", 1);
    store->Delete("gone");
    EXPECT_EQ(store->GetString("name"), "Chef \xC3\xA9") << "visible before flushing";
    ASSERT_TRUE(store->Flush());
  }
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("name"), "Chef \xC3\xA9");
  EXPECT_EQ(store->GetString("save"), big);
  EXPECT_TRUE(store->Has("empty"));
  EXPECT_EQ(store->GetInt("coins"), -123456);
  EXPECT_EQ(store->GetFloat("volume"), 0.1f);
  // NaN never equals itself, so a comparison with EXPECT_EQ would fail even on a correctly stored
  // value.
  EXPECT_TRUE(std::isnan(store->GetFloat("unset")));
  EXPECT_FALSE(store->Has("gone"));
  EXPECT_EQ(store->GetInt("name", 5), 5) << "another kind reads as the default";
  EXPECT_EQ(store->GetString("coins"), "");

  // Both changes go out in one flush, so their order has to be kept: the clearing removes the
  // older keys but not "after", which was set later.
  store->DeleteAll();
  store->SetInt("after", 2);
  ASSERT_TRUE(store->Flush());
  // Without this reset the assignment below would open the new store while the old one is still
  // alive, since the right side is evaluated first.
  store.reset();
  store = OpenOrFail(path);
  EXPECT_FALSE(store->Has("name"));
  EXPECT_EQ(store->GetInt("after"), 2);
}

TEST(Preferences, TheFileIsOwnerOnly) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  // With no umask, the permissions seen below are the ones the store asks for. Under a common mask
  // such as 022, a file created as 0666 would already lose some bits and hide part of the
  // difference. The old mask returns right after opening because it belongs to the whole process.
  mode_t before = umask(0);
  auto store = OpenOrFail(path);
  umask(before);
  store->SetString("a", "b");
  ASSERT_TRUE(store->Flush());
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Preferences, AFileThatIsNotAStoreIsAnErrorAndIsLeftAlone) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  const std::string garbage(4096, '\x5a');
  std::ofstream(path, std::ios::binary) << garbage;
  // Plain Open only reports the problem. Moving an unreadable file away is left to
  // OpenSettingAsideDamaged, so here the bytes must be the same afterwards.
  Result<std::unique_ptr<Preferences>> store = Preferences::Open(path);
  ASSERT_FALSE(store);
  EXPECT_NE(store.Error().find(path.string()), std::string::npos) << store.Error();
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

// Compares the file with one of two known states. "fresh" is only ever set together with coins 2,
// so its presence follows from the coins: with 1 it must be absent, with 2 present. The reader is
// closed on return, before the caller writes again.
void ExpectOnDisk(const fs::path& path, const std::string& save, int coins) {
  auto reader = OpenOrFail(path);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->GetString("save"), save);
  EXPECT_EQ(reader->GetInt("coins"), coins);
  EXPECT_EQ(reader->Has("fresh"), coins == 2);
}

TEST(Preferences, AFlushFailingAtAnyStepKeepsTheOldDataAndTheChanges) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  const std::string oldSave(20'000, 'o'), newSave(30'000, 'n');
  const Preferences::Options faulty{WriteFaults::LayerName()};
  int failedSteps = 0;
  // Each round moves the failure one step later, until a flush gets through and the loop breaks.
  // That way every point at which the flush can be cut is tried without knowing their number
  // beforehand.
  for (int step = 0;; ++step) {
    {
      // The round before ended with the new values on disk, so the old state is laid down again
      // through a store without the faulty layer.
      auto reset = OpenOrFail(path);
      reset->DeleteAll();
      reset->SetString("save", oldSave);
      reset->SetInt("coins", 1);
      ASSERT_TRUE(reset->Flush());
    }
    auto store = OpenOrFail(path, faulty);
    ASSERT_TRUE(store);
    store->SetString("save", newSave);
    store->SetInt("coins", 2);
    store->SetInt("fresh", 3);
    // Set only after the store is open and the changes are made, so that the steps counted are
    // those of the flush.
    WriteFaults::FailFrom(step);
    Status flushed = store->Flush();
    // Healed before any check, because the readers and the second flush below need a working disk.
    WriteFaults::Heal();
    if (flushed) break;
    ++failedSteps;
    EXPECT_NE(flushed.Error().find(path.string()), std::string::npos) << flushed.Error();
    EXPECT_TRUE(store->HasUnsavedChanges());
    ExpectOnDisk(path, oldSave, 1);
    // Nothing is set again before this flush, so the new values can reach the file only if the
    // failed flush kept them.
    ASSERT_TRUE(store->Flush()) << "the kept changes are written once the disk works";
    store.reset();
    ExpectOnDisk(path, newSave, 2);
    // Ends the test if flushes keep failing however late the failure is set; the loop has no other
    // bound.
    ASSERT_LT(step, 1000) << "the flush never got through";
  }
  // Guards against a test that proves nothing: if the faults had no effect, the first flush would
  // succeed and the loop would end with no failed step at all.
  EXPECT_GE(failedSteps, 4) << "a flush takes several writes and syncs, each failed in turn";
  ExpectOnDisk(path, newSave, 2);
}

// Derives the value from the generation so that the parent can rebuild it. Generation 8 gives
// 41,000 times 'i', since 8 % 7 is 1 and 'a' + 8 is 'i'. Neighbouring generations differ in both
// length and letter, so a mix of two can't pass for either.
std::string SaveOf(int generation) {
  return std::string(40'000 + generation % 7 * 1000, static_cast<char>('a' + generation % 26));
}

/// In the child: writes generation after generation, each in one flush, and reports each flushed
/// generation on the pipe. It never returns; the parent kills it.
[[noreturn]] void WriteGenerations(const fs::path& path, int report) {
  auto store = Preferences::Open(path);
  // The child leaves through _exit, which skips the exit handlers and buffered output it inherited
  // from the test process. The codes 2, 3 and 4 tell a failed open, flush and report apart in the
  // parent's message.
  if (!store) _exit(2);
  // Counts on from the generation found on disk, so the rounds of the test form one rising
  // sequence in the same file.
  for (int generation = (*store)->GetInt("generation", 0) + 1;; ++generation) {
    (*store)->SetString("save", SaveOf(generation));
    (*store)->SetInt("generation", generation);
    (*store)->SetString("check", std::to_string(generation));
    if (!(*store)->Flush()) _exit(3);
    // Reported only once Flush has succeeded, which is what lets the parent demand this generation
    // on disk. A write as small as an int goes into a pipe whole, so the parent never reads half a
    // number.
    if (write(report, &generation, sizeof generation) != sizeof generation) _exit(4);
  }
}

TEST(Preferences, AProcessKilledMidFlushLeavesTheOldOrTheNewValues) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  // The rounds share one file, so from the second round on the child starts from what a killed
  // process left behind.
  for (int round = 0; round < 8; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The parent has no store open here: the one it checks with is closed at the end of each
    // round, so the child inherits no open store.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      WriteGenerations(path, pipeEnds[1]);
    }
    // The parent must give up its copy of the writing end. Otherwise the pipe would never report
    // its end after the child's death, and the draining loop below would block.
    close(pipeEnds[1]);
    // Kill after a varying number of flushes, most often while the child is inside the next one.
    int reported = 0, last = 0;
    // Waits for 1, 2, 3 or 4 reports depending on the round. The count is tested first, so no
    // further read is started once enough have come, and a child that exits early ends the loop
    // through a short read.
    while (reported < 1 + round % 4 && read(pipeEnds[0], &last, sizeof last) == sizeof last)
      ++reported;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // On a busy machine the writer may run several flushes ahead of this reader before the kill
    // lands: what it reported up to its death is what must be on disk.
    for (int more = 0; read(pipeEnds[0], &more, sizeof more) == sizeof more;) last = more;
    close(pipeEnds[0]);
    // Death by a signal is the expected end. A normal exit means that the child gave up on its
    // own.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed with " << WEXITSTATUS(status);

    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    int generation = store->GetInt("generation");
    EXPECT_GE(generation, last) << "a reported flush is on disk";
    // One more than the last report is allowed: with 3 reported, the kill may land after
    // generation 4 was committed but before it was written to the pipe.
    EXPECT_LE(generation, last + 1);
    // The three keys were set for the same flush, so they must all belong to the generation read
    // above; a flush applied in part would show here.
    EXPECT_EQ(store->GetString("check"), std::to_string(generation));
    EXPECT_EQ(store->GetString("save"), SaveOf(generation)) << "round " << round;
  }
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

/// Pumps the main thread until the background flush has answered.
Status WaitForAnswer(std::optional<Status>& answer) {
  // The callback that fills the answer is run by Pump, so waiting alone would never end this loop.
  while (!answer) {
    Base::MainThread::WaitForPosted(1000);
    Base::MainThread::Pump();
  }
  return *answer;
}

TEST(Preferences, ABackgroundFlushWritesTheChangesTakenWhenItStarted) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  auto store = OpenOrFail(path);
  store->SetString("save", "first");
  std::optional<Status> answer;
  store->FlushInBackground([&](Status status) { answer = status; });
  store->SetString("save", "second");  // a change after the start waits for the next flush
  EXPECT_TRUE(WaitForAnswer(answer).Ok());
  EXPECT_TRUE(store->HasUnsavedChanges());
  // The reading store is a temporary that closes at the end of the statement, before the next
  // flush writes.
  EXPECT_EQ(OpenOrFail(path)->GetString("save"), "first");
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(OpenOrFail(path)->GetString("save"), "second");
}

TEST(Preferences, AFailedBackgroundFlushPutsItsChangesBack) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  auto store = OpenOrFail(path, {WriteFaults::LayerName()});
  store->SetString("save", "old");
  ASSERT_TRUE(store->Flush());
  store->SetString("save", "new");
  WriteFaults::FailFrom(0);
  std::optional<Status> answer;
  store->FlushInBackground([&](Status status) { answer = status; });
  EXPECT_FALSE(WaitForAnswer(answer).Ok());
  // Healed only after the answer is in. The write runs at some moment between the start and the
  // answer, so healing earlier could let it succeed.
  WriteFaults::Heal();
  EXPECT_EQ(OpenOrFail(path)->GetString("save"), "old");
  EXPECT_TRUE(store->HasUnsavedChanges());
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(OpenOrFail(path)->GetString("save"), "new");
}

TEST(Preferences, FlushesReachTheFileInTheOrderTheyWereMade) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  auto store = OpenOrFail(path);
  int answered = 0;
  for (int value = 1; value <= 5; ++value) {
    store->SetInt("coins", value);
    store->FlushInBackground([&](Status status) { answered += status.Ok() ? 1 : 0; });
  }
  // The value 6 is newer than anything the background flushes were started with. If one of them
  // wrote its own value after the Flush below, the file would end with 5 or less.
  store->SetInt("coins", 6);
  ASSERT_TRUE(store->Flush());  // waits for the running one; the queued ones find nothing left
  std::optional<Status> last;
  // Serves as a marker: it has nothing to write but still answers, and after the five before it,
  // so once it has answered the count can be checked.
  store->FlushInBackground([&](Status status) { last = status; });
  EXPECT_TRUE(WaitForAnswer(last).Ok());
  EXPECT_EQ(answered, 5);
  EXPECT_EQ(OpenOrFail(path)->GetInt("coins"), 6);
}

TEST(Preferences, EveryFlushThatWritesTellsItsOutcome) {
  ScratchFolder scratch;
  auto store = OpenOrFail(scratch / "prefs.db", {WriteFaults::LayerName()});
  ASSERT_TRUE(store);
  std::vector<bool> outcomes;
  Base::Lifetime listening;
  // The callback adds to outcomes by reference, so outcomes is declared before the lifetime that
  // ends the listening and outlives it.
  store->Flushed.Connect([&](Status status) { outcomes.push_back(status.Ok()); }, listening);

  ASSERT_TRUE(store->Flush());  // nothing to write: nothing to tell
  store->SetInt("coins", 1);
  WriteFaults::FailFrom(0);
  EXPECT_FALSE(store->Flush());
  WriteFaults::Heal();
  EXPECT_TRUE(store->Flush());
  store->SetInt("coins", 2);
  std::optional<Status> answer;
  store->FlushInBackground([&](Status status) { answer = status; });
  EXPECT_TRUE(WaitForAnswer(answer));
  // The empty flush leaves no entry. The failed one gives false, its repetition true and the
  // background one true, the last already listed by the time its own answer is in.
  EXPECT_EQ(outcomes, (std::vector<bool>{false, true, true}));
}

TEST(Preferences, ATransactionHoldsEveryFlushUntilItsEndWritesThemInOneCommit) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  auto store = OpenOrFail(path);
  store->SetInt("gems", 23);
  ASSERT_TRUE(store->Flush());

  // Transactions nest by depth: the two begins below take it to 2, the first end back to 1 without
  // writing, and the second to 0, which commits.
  store->BeginTransaction();
  store->SetInt("gems", 63);
  EXPECT_TRUE(store->Flush()) << "a flush inside a transaction is part of its commit";
  std::optional<Status> background;
  store->FlushInBackground([&](Status status) { background = status; });
  store->BeginTransaction();  // a grant inside another one
  store->SetString("granted", "token-1");
  EXPECT_TRUE(store->EndTransaction());
  // Gives an answer sent too early the chance to arrive; without pumping, the check below would
  // pass whatever had been posted.
  Base::MainThread::Pump();
  EXPECT_FALSE(background) << "the held background flush waits for the outermost end";
  EXPECT_EQ(OpenOrFail(path)->GetInt("gems"), 23) << "nothing reaches the file before the end";
  EXPECT_FALSE(OpenOrFail(path)->Has("granted"));

  EXPECT_TRUE(store->EndTransaction());
  EXPECT_FALSE(store->InTransaction());
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(OpenOrFail(path)->GetInt("gems"), 63);
  EXPECT_EQ(OpenOrFail(path)->GetString("granted"), "token-1");
  EXPECT_TRUE(WaitForAnswer(background).Ok());
  EXPECT_FALSE(store->EndTransaction()) << "an end without a beginning is refused";
}

TEST(Preferences, ATransactionCutAtAnyWriteLeavesAllOfItOrNoneOfIt) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  int failedSteps = 0;
  for (int step = 0;; ++step) {
    {
      auto reset = OpenOrFail(path);
      reset->DeleteAll();
      reset->SetInt("gems", 23);
      ASSERT_TRUE(reset->Flush());
    }
    auto store = OpenOrFail(path, {WriteFaults::LayerName()});
    ASSERT_TRUE(store);
    store->BeginTransaction();
    store->SetInt("gems", 63);
    // Succeeds without writing, as it is held for the commit. The steps that can fail therefore
    // all fall into EndTransaction.
    ASSERT_TRUE(store->Flush());
    store->SetString("granted", "token-1");
    store->SetString("save", std::string(30'000, 'n'));  // spans many pages
    std::optional<Status> background;
    store->FlushInBackground([&](Status status) { background = status; });
    WriteFaults::FailFrom(step);
    Status committed = store->EndTransaction();
    WriteFaults::Heal();
    // The held background flush has no outcome of its own: it must report success or failure just
    // as the commit did.
    EXPECT_EQ(WaitForAnswer(background).Ok(), committed.Ok()) << "step " << step;
    if (committed) break;
    ++failedSteps;
    {
      auto reader = OpenOrFail(path);
      EXPECT_EQ(reader->GetInt("gems"), 23) << "step " << step;
      EXPECT_FALSE(reader->Has("granted")) << "step " << step;
    }
    EXPECT_TRUE(store->HasUnsavedChanges()) << "a failed commit keeps its changes";
    // Reaches the file although the commit failed, so the failed end did close the transaction;
    // otherwise this flush would be held like the one above.
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(OpenOrFail(path)->GetString("granted"), "token-1");
    ASSERT_LT(step, 1000) << "the commit never got through";
  }
  EXPECT_GE(failedSteps, 4);
  auto reader = OpenOrFail(path);
  EXPECT_EQ(reader->GetInt("gems"), 63);
  EXPECT_EQ(reader->GetString("granted"), "token-1");
}

// Reads the file in binary, byte for byte, and follows links. A file that can't be opened gives an
// empty string.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A store with enough values to span many pages, written and closed.
void WriteLargeStore(const fs::path& path) {
  // The values alone come to 400 times 300, or 120,000 bytes, so cutting or garbling the file hits
  // stored data. The store is closed on return, which lets the tests change the file directly.
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  for (int i = 0; i < 400; ++i)
    store->SetString("key" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
  ASSERT_TRUE(store->Flush());
}

TEST(Preferences, ADamagedFileIsMovedAsideWholeAndANewStoreTakesItsPlace) {
  struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
  };
  const Damage damages[] = {
      {"garbage", [](std::string& bytes) { bytes.assign(4096, '\x5a'); }},
      {"header overwritten", [](std::string& bytes) { bytes.replace(0, 16, 16, '\0'); }},
      {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 3); }},
      {"emptied", [](std::string& bytes) { bytes.clear(); }},
      {"pages garbled",
       [](std::string& bytes) {
         // Leaves the first 4096 bytes as they were, so the start of the file still looks sound
         // and the damage has to be found further in. A step of 97 puts at least 42 changed bytes
         // into each full 4096 after that.
         for (std::size_t at = 4096; at < bytes.size(); at += 97) bytes[at] = '\x7f';
       }},
  };
  for (const Damage& damage : damages) {
    ScratchFolder scratch;
    fs::path path = scratch / "prefs.db";
    WriteLargeStore(path);
    std::string bytes = FileBytes(path);
    damage.apply(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    Result<Preferences::Reopened> reopened = Preferences::OpenSettingAsideDamaged(path);
    ASSERT_TRUE(reopened) << damage.name << ": " << reopened.Error();
    // This holds for the emptied file too: a file of no bytes counts as damaged here and is kept,
    // not taken for a new store.
    ASSERT_FALSE(reopened->setAside.empty()) << damage.name;
    EXPECT_EQ(reopened->setAside.parent_path(), path.parent_path()) << damage.name;
    EXPECT_NE(reopened->setAside.filename().string().find("damaged"), std::string::npos);
    EXPECT_EQ(FileBytes(reopened->setAside), bytes) << damage.name;
    // The new store starts empty; nothing is salvaged into it, even where part of the old data was
    // still intact.
    EXPECT_FALSE(reopened->store->Has("key1")) << damage.name;
    reopened->store->SetInt("coins", 5);
    EXPECT_TRUE(reopened->store->Flush()) << damage.name;
    reopened->store.reset();
    auto again = OpenOrFail(path);
    ASSERT_TRUE(again) << damage.name;
    EXPECT_EQ(again->GetInt("coins"), 5) << damage.name;
  }
}

TEST(Preferences, AReadableStoreIsNotMovedAsideAndASecondDamageDoesNotOverwriteTheFirst) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  WriteLargeStore(path);
  Result<Preferences::Reopened> sound = Preferences::OpenSettingAsideDamaged(path);
  ASSERT_TRUE(sound) << sound.Error();
  EXPECT_TRUE(sound->setAside.empty());
  EXPECT_TRUE(sound->store->Has("key1"));
  sound->store.reset();

  std::vector<fs::path> asides;
  // Two different fills, so the contents of each file set aside show which damage it came from.
  // The store opened in each turn closes before the next turn overwrites the file.
  for (char fill : {'\x11', '\x22'}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(4096, fill);
    Result<Preferences::Reopened> reopened = Preferences::OpenSettingAsideDamaged(path);
    ASSERT_TRUE(reopened) << reopened.Error();
    asides.push_back(reopened->setAside);
  }
  ASSERT_NE(asides[0], asides[1]);
  EXPECT_EQ(FileBytes(asides[0]), std::string(4096, '\x11'));
  EXPECT_EQ(FileBytes(asides[1]), std::string(4096, '\x22'));
}

TEST(Preferences, ACopyKeptAsideHoldsTheFileAsLastWrittenAndLeavesTheStoreAsItWas) {
  ScratchFolder scratch;
  fs::path path = scratch / "prefs.db";
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  store->SetString("chunk", "stored");
  ASSERT_TRUE(store->Flush());
  // Left unflushed on purpose: the copies must hold "stored", while this value must stay pending
  // in the store and still be written later.
  store->SetString("chunk", "not written yet");

  std::vector<fs::path> copies;
  for (int copy = 0; copy < 2; ++copy) {
    Result<fs::path> kept = store->KeepCopyAside();
    ASSERT_TRUE(kept) << kept.Error();
    copies.push_back(*kept);
    EXPECT_EQ(kept->parent_path(), path.parent_path());
    EXPECT_NE(kept->filename().string().find("damaged"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(kept->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_NE(copies[0], copies[1]) << "a second copy must not replace the first";
  for (const fs::path& copy : copies) {
    // Opening the copy as a store shows that it is complete and usable, not merely a file with the
    // right name.
    auto kept = OpenOrFail(copy);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetString("chunk"), "stored");
  }
  EXPECT_EQ(store->GetString("chunk"), "not written yet");
  ASSERT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(OpenOrFail(path)->GetString("chunk"), "not written yet");
}

TEST(Preferences, WhatMustNotStandWhereTheStoreGoesIsRefusedByName) {
  struct Case {
    const char* what;
    const char* place;  // "" for the store itself, "-journal" for its journal
    bool link;          // a link to a file elsewhere, else a folder
    const char* said;
  };
  const Case cases[] = {
      {"a link as the store", "", true, "is a link"},
      {"a folder as the store", "", false, "is a folder"},
      {"a link as the journal", "-journal", true, "is a link"},
      {"a folder as the journal", "-journal", false, "the save's journal is a folder"},
  };
  for (const Case& laid : cases) {
    ScratchFolder scratch;
    const fs::path path = scratch / "prefs.db";
    const fs::path elsewhere = scratch / "some-file";
    // The journal cases need a sound store first, so that the journal is the only thing to refuse.
    // In the other cases the path must stay free for the link or folder.
    if (*laid.place) WriteLargeStore(path);
    std::ofstream(elsewhere) << "mine";
    const fs::path place = path.string() + laid.place;
    if (laid.link)
      fs::create_symlink(elsewhere, place);
    else
      fs::create_directories(place);
    Result<Preferences::Reopened> opened = Preferences::OpenSettingAsideDamaged(path);
    // Even the call that moves damaged files away has to refuse here, since what stands in the way
    // is not a damaged store.
    ASSERT_FALSE(opened) << laid.what;
    EXPECT_NE(opened.Error().find(laid.said), std::string::npos) << opened.Error();
    EXPECT_NE(opened.Error().find(place.string()), std::string::npos) << opened.Error();
    EXPECT_EQ(FileBytes(elsewhere), "mine") << laid.what;
    // symlink_status looks at the link itself; plain exists would follow it and miss a link that
    // had been replaced by its target.
    EXPECT_TRUE(fs::exists(fs::symlink_status(place))) << laid.what << ": nothing is moved";
  }
}

}  // namespace
}  // namespace Engine
