#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/Status.h"

namespace Engine {

class Bundle;
class Resources;

/// One bundle file being read and opened on a worker thread, for callers that poll it once a frame
/// on the main thread. The first poll after the worker is done hands the bundle to the resources it
/// was started from, which refuse it when a bundle of that name is already loaded; from then on the
/// load is over, with the bundle or with an error naming the file. Dropping a load waits for its
/// worker.
class BundleLoad {
 public:
  ~BundleLoad();
  BundleLoad(const BundleLoad&) = delete;
  BundleLoad& operator=(const BundleLoad&) = delete;

  /// Polls; true once the load is over.
  bool IsDone();
  /// 0 at the start, 0.5 once the file is opened, 1 when the load is over.
  float Progress() const;
  /// The loaded bundle, owned by the resources; null until done and on failure.
  const Bundle* GetBundle() const { return loaded; }
  /// Empty unless the load failed.
  const std::string& Error() const { return error; }
  /// Blocks, by real time, until the worker has read and opened the file or `deadline` passes;
  /// true when it has. The bundle is still handed over by the next poll.
  bool WaitForWorker(std::chrono::steady_clock::time_point deadline);

 private:
  friend class Resources;
  BundleLoad(Resources* owner, std::filesystem::path path);
  void Work();

  Resources* owner;  // cleared when the resources go first
  std::filesystem::path path;
  std::atomic<float> progress{0.0f};
  std::atomic<bool> workerDone{false};
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  std::unique_ptr<Bundle> opened;  // the worker's result, read once `workerDone` is set
  Status workerStatus;
  bool over = false;
  const Bundle* loaded = nullptr;
  std::string error;
  std::thread worker;  // last, so it starts once everything it uses exists
};

}  // namespace Engine
