#include "game/modules/AsyncInitQueue.h"

#include <typeinfo>

#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/Log.h"

namespace Simmerak::Modules {

namespace {
std::string ClassName(const IAsyncInit& item) { return Tarvello::DottedTypeName(typeid(item)); }

std::string ShortName(const std::string& fullName) {
  auto dot = fullName.rfind('.');
  return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}
}  // namespace

AsyncInitQueue::~AsyncInitQueue() {
  if (!routine) return;
  if (auto* host = Tarvello::Core::EngineBehaviourHost()) host->StopRoutine(routine);
}

void AsyncInitQueue::Add(std::shared_ptr<IAsyncInit> item) { queue.push_back(std::move(item)); }

void AsyncInitQueue::Execute(std::function<void(bool)> callback) {
  auto* host = Tarvello::Core::EngineBehaviourHost();
  if (host) routine = host->StartRoutine(Run(callback));
  if (routine) return;
  Tarvello::Log::Error("The start-up queue cannot run without the engine host.");
  isDone = true;
  succeeded = false;
  if (callback) callback(false);
}

Base::Routine AsyncInitQueue::Run(std::function<void(bool)> callback) {
  failed = std::make_shared<bool>(false);
  std::weak_ptr<bool> flag = failed;
  auto itemCallback = [flag](bool result) {
    if (auto failure = flag.lock(); failure && !result) *failure = true;
  };
  isDone = false;
  succeeded = false;
  co_await Base::NextFrame{};
  while (!queue.empty() && !*failed) {
    std::shared_ptr<IAsyncInit> item = queue.front();
    queue.pop_front();
    const std::string name = ClassName(*item);
    Tarvello::Log::Error("####### TRY INIT " + name);
    item->Initialize(itemCallback);
    while (!item->IsInitialized() && !*failed) co_await Base::NextFrame{};
    if (*failed) {
      Tarvello::Log::Error("####### TRY INIT FAILED " + name);
      Tarvello::Log::Error(ShortName(name) + " failed initialization.");
      break;
    }
    initializedStack.push_back(std::move(item));
  }
  isDone = true;
  succeeded = !*failed;
  const bool result = succeeded;
  routine = {};
  if (!result) Deinitialize();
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
