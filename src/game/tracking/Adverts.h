#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Addons {
class ITimedEventInvokeQueue;
}

namespace Simmerak::Tracking {

class ServerTime;

/// Caps the rewarded videos of the shop: after the configured number of finished videos of a
/// key the key is locked for its down time of server time, then its count starts again.
class Adverts : public Modules::IAsyncInit {
 public:
  explicit Adverts(Tracking::ServerTime& serverTime);
  ~Adverts() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  /// Detaches from the video events and drops the pending unlocks.
  void Deinitialize() override;

  /// Lifts every lock whose time is over.
  void TryToUnlockAdverts();
  /// Clears the key's count and lock without raising the save section's change event.
  void UnlockAdvert(const std::string& advertId);
  /// A rewarded video of `videoKey` finished with its reward granted.
  void OnVideoPlaybackFinished(std::string videoKey);

  Addons::ITimedEventInvokeQueue* TimedEventInvokeQueue() const { return queue.get(); }

 private:
  Tracking::ServerTime& serverTime;
  bool isInitialized = false;
  std::shared_ptr<Addons::ITimedEventInvokeQueue> queue;
  Base::Lifetime handlers;
};

}  // namespace Simmerak::Tracking
