#include "engine/bundles/BundleLoad.h"

#include "engine/bundles/Bundle.h"
#include "engine/bundles/Resources.h"

namespace Engine {
namespace {

constexpr float kFileRead = 0.5f;

}  // namespace

BundleLoad::BundleLoad(Resources* owner, std::filesystem::path path)
    : owner(owner), path(std::move(path)), worker([this] {
        Work();
        // The lock is taken once the work is done, so that a waiter between its look at the
        // flag and its sleep cannot miss the signal.
        { std::lock_guard<std::mutex> lock(doneMutex); }
        doneSignal.notify_all();
      }) {}

BundleLoad::~BundleLoad() {
  if (worker.joinable()) worker.join();
}

void BundleLoad::Work() {
  // Only the archive's directory is read here; the entries are read from the file when asked.
  Result<std::unique_ptr<Bundle>> bundle = Bundle::OpenFile(path);
  progress = kFileRead;
  if (bundle)
    opened = bundle.Take();
  else
    workerStatus = bundle.GetStatus();
  workerDone.store(true, std::memory_order_release);
}

bool BundleLoad::WaitForWorker(std::chrono::steady_clock::time_point deadline) {
  if (workerDone.load(std::memory_order_acquire)) return true;
  std::unique_lock<std::mutex> lock(doneMutex);
  return doneSignal.wait_until(lock, deadline,
                               [this] { return workerDone.load(std::memory_order_acquire); });
}

bool BundleLoad::IsDone() {
  if (over) return true;
  if (!workerDone.load(std::memory_order_acquire)) return false;
  worker.join();
  over = true;
  progress = 1.0f;
  if (!workerStatus) {
    error = workerStatus.Error();
    return true;
  }
  if (!owner) {
    error = "The bundle " + path.string() + " was loaded after its resources were gone";
    return true;
  }
  const Bundle* bundle = opened.get();
  if (Status added = owner->AddBundle(std::move(opened)); !added) {
    error = added.Error() + " (from " + path.string() + ")";
    return true;
  }
  loaded = bundle;
  return true;
}

float BundleLoad::Progress() const { return progress; }

}  // namespace Engine
