#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/modules/IAsyncInit.h"
#include "game/store/SubscriptionModule.h"

namespace Simmerak::Addons {
enum class VideoPlaybackResult : std::int32_t;
}

namespace Simmerak::Store {

class RewardManager;

/// The game's store module (`Modules::Store()`), started fourth.
class IStoreModule : public Modules::IAsyncInit {
 public:
  using VideoCallback = std::function<void(std::string, Addons::VideoPlaybackResult)>;

  /// Consumes `amount` of a consumable item; false when it is not consumable or too few remain.
  virtual bool TryConsumeItem(const std::string& id, int amount) = 0;
  /// Shows the video unless it is locked; its reward is granted when the video finishes.
  virtual void WatchAdvertForReward(const std::string& videoKey, VideoCallback callback) = 0;
  virtual Store::RewardManager& RewardManager() = 0;
};

}  // namespace Simmerak::Store
