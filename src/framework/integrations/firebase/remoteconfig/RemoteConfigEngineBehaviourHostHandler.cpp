#include "framework/integrations/firebase/remoteconfig/RemoteConfigEngineBehaviourHostHandler.h"

#include "base/MainThread.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Firebase {

void RemoteConfigEngineBehaviourHostHandler::InvokeOnMainThread(Callback callback,
                                                                std::string name) {
  // The SDK answers on a thread of its own, and the core's services are the main thread's to
  // look at: which way the callback goes is decided there.
  Base::MainThread::Post([callback = std::move(callback), name = std::move(name)]() mutable {
    Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost();
    if (host && host->IsInitialized())
      InvokeOnService(std::move(callback));
    else
      InvokeOnFallback(std::move(callback), std::move(name));
  });
}

void RemoteConfigEngineBehaviourHostHandler::InvokeOnService(Callback callback) {
  ThreadUtility::ExecuteOnMainThread(std::move(callback));
}

void RemoteConfigEngineBehaviourHostHandler::InvokeOnFallback(Callback callback, std::string name) {
  Base::MainThread::Post([callback = std::move(callback), name = std::move(name)] {
    Log::InfoFormat("RemoteConfigEngineBehaviourHost invoking {0}",
                    name.empty() ? std::string("callback") : name);
    callback();
  });
}

}  // namespace Tarvello::Firebase
