/*
 * Runs the queued items as one routine on the engine host, taking each from the queue and moving
 * it to a stack once it is initialized. The stack gives Deinitialize its reverse order, both after
 * a failure and when the owner calls it.
 */
#include "game/modules/AsyncInitQueue.h"

#include <typeinfo>

#include "base/Console.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/Log.h"
#include "game/modules/IAsyncInit.h"
#include "game/modules/Logging.h"

namespace Simmerak::Modules {

namespace {

std::string FullName(const IAsyncInit& item) { return Tarvello::DottedTypeName(typeid(item)); }

}  // namespace

AsyncInitQueue::AsyncInitQueue() = default;

AsyncInitQueue::~AsyncInitQueue() {
  // The routine works on this object's members, so it must not resume after the queue is gone.
  if (auto* host = Tarvello::Core::EngineBehaviourHost(); host && running)
    host->StopRoutine(running);
}

void AsyncInitQueue::Add(std::shared_ptr<IAsyncInit> item) {
  // Run dereferences each item without a check, so null is kept out here.
  if (item) queue.push_back(std::move(item));
}

void AsyncInitQueue::Execute(std::function<void(bool)> callback) {
  auto* host = Tarvello::Core::EngineBehaviourHost();
  if (!host) {
    // Without the host no frame ever comes: report at once rather than wait for ever.
    Tarvello::Log::Error("AsyncInitQueue needs the engine host service to run.");
    done = true;
    succeeded = false;
    if (callback) callback(false);
    return;
  }
  running = host->StartRoutine(Run(std::move(callback)));
}

Base::Routine AsyncInitQueue::Run(std::function<void(bool)> callback) {
  // The flag is shared because an item may keep its callback longer than the routine lives.
  auto failure = std::make_shared<bool>(false);
  auto itemCallback = [failure](bool success) {
    if (!success) *failure = true;
  };
  done = false;
  succeeded = false;
  // This wait also lets Execute store the handle before the end of the run clears it.
  co_await Base::NextFrame{};
  while (!queue.empty() && !*failure) {
    std::shared_ptr<IAsyncInit> item = queue.front();
    queue.pop_front();
    Base::Console::Error("####### TRY INIT " + FullName(*item));
    // A report of true changes nothing by itself: the loop goes on only when IsInitialized holds.
    // An item that finishes inside this call costs no extra frame.
    item->Initialize(itemCallback);
    while (!item->IsInitialized() && !*failure) co_await Base::NextFrame{};
    // The failed item does not reach the stack, so it is not deinitialized with the others.
    if (*failure) {
      Base::Console::Error("####### TRY INIT FAILED " + FullName(*item));
      Logging::InitializationFailed(*item);
    } else {
      initializedStack.push_back(std::move(item));
    }
  }
  const bool result = !*failure;
  done = true;
  succeeded = result;
  running = {};
  if (!result) Deinitialize();
  // The callback may replace this queue: nothing here is touched after it.
  if (callback) callback(result);
}

void AsyncInitQueue::Deinitialize() {
  while (!initializedStack.empty()) {
    std::shared_ptr<IAsyncInit> item = std::move(initializedStack.back());
    initializedStack.pop_back();
    item->Deinitialize();
  }
}

}  // namespace Simmerak::Modules
