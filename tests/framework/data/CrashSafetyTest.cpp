/*
 * Kills a process that is busy saving and checks that the store then holds one complete generation
 * of data. A forked child saves without end and sends one byte through a pipe per save, 1 for
 * success. The parent reads a random number of bytes, sends SIGKILL, opens the same file itself
 * and compares what it finds with the number of saves confirmed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <set>
#include "base/Random.h"

#include "framework/data/DataFixture.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"

namespace Tarvello::Testing {
namespace {

constexpr int PropertyCount = 40;

/// Runs in the child: saves ever newer generations of every property, one byte down the pipe
/// after each save that reported success, until it is killed.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int pipe) {
  auto opened = ::Engine::Preferences::Open(folder / "preferences.db");
  // _exit leaves without running the exit handlers or flushing the buffers that the child copied
  // from the test program at the fork.
  if (!opened) _exit(2);
  auto store = opened.Take();
  Data::KeyValueStoreDataProvider::SetStore(store.get());
  Data::DataService service;
  service.SetDataConfigNode(TestNode());
  Core::SetSlot("Tarvello.Data.IDataService", static_cast<Data::IDataService*>(&service));
  service.Initialize();
  std::vector<std::shared_ptr<SmartProperty<std::string>>> cells;
  for (int index = 0; index < PropertyCount; ++index)
    cells.push_back(service.GetProperty<std::string>(fmt::format("p{}", index), ""));
  for (int generation = 1;; ++generation) {
    // Each value is 2000 equal letters followed by the generation: generation 27 gives 'b' 2000
    // times and then "27". All properties of one generation hold the same text.
    for (auto& cell : cells)
      cell->SetValue(fmt::format(
          "{}{}", std::string(2000, static_cast<char>('a' + generation % 26)), generation));
    bool ok = false;
    service.SaveAllImmediately([&](const Data::DataOperationResult& r) { ok = r.IsSuccess; });
    char byte = ok ? 1 : 0;
    if (write(pipe, &byte, 1) != 1) _exit(3);
  }
}

class CrashSafetyTest : public DataTest {};

TEST_F(CrashSafetyTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewData) {
  Base::Random random(20261228);
  for (int round = 0; round < 5; ++round) {
    // The parent lets go of its store before the fork, or the child would inherit an open copy of
    // it.
    store.reset();
    Data::KeyValueStoreDataProvider::SetStore(nullptr);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(folder, fds[1]);
    }
    // With its own write end closed, the parent's read returns 0 if the child dies early, instead
    // of blocking.
    close(fds[1]);
    int saves = random.Range(1, 12);
    int succeeded = 0;
    for (int read_ = 0; read_ < saves; ++read_) {
      char byte = 0;
      ASSERT_EQ(read(fds[0], &byte, 1), 1) << "the saving process ended early";
      succeeded += byte;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    EXPECT_EQ(succeeded, saves);

    ReopenStore();
    auto service = StartService();
    ASSERT_TRUE(service);
    ASSERT_TRUE(service->IsContainerInitialized("Local")) << "round " << round;
    std::set<std::string> generations;
    for (int index = 0; index < PropertyCount; ++index)
      generations.insert(service->GetProperty<std::string>(fmt::format("p{}", index), "")->Value());
    EXPECT_EQ(generations.size(), 1u) << "every property comes from the same save";
    int generation = std::stoi(generations.begin()->substr(2000));
    // The child may have finished further saves before the kill, so the generation can exceed the
    // count.
    EXPECT_GE(generation, saves) << "every save reported as done is on disk";
    StopService(service);
  }
}

}  // namespace
}  // namespace Tarvello::Testing
