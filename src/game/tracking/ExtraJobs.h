#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Addons {
class ITimer;
}
namespace Simmerak::Save {
class ExtraJobDataContainer;
}

namespace Simmerak::Tracking {

class ServerTime;

/// The extra shift: a replay of one completed level in the most advanced city that qualifies,
/// replaced by a new one every configured number of minutes of server time.
class ExtraJobs : public Modules::IAsyncInit {
 public:
  explicit ExtraJobs(Tracking::ServerTime& serverTime);
  ~ExtraJobs() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  /// Detaches from the level events and stops the refresh timer.
  void Deinitialize() override;

  /// The saved job; null without save data.
  Save::ExtraJobDataContainer* GetExtraJob() const;
  Save::ExtraJobDataContainer* CurrentJob() const { return GetExtraJob(); }
  bool IsExtraJob(const std::string& restaurantId, int levelIndex) const;
  void CompleteExtraJob();
  /// Draws a new job; false when no city qualifies.
  bool TryGenerateJob();

  Addons::ITimer* RefreshTimer() const { return jobRefreshTimer.get(); }
  Base::Signal<const Save::ExtraJobDataContainer&> ExtraJobStatusChanged;

 private:
  void LoadJob();
  void CreateRefreshTimer();
  void OnLevelCompleted(std::string restaurantId, int levelIndex, int levelStage);

  Tracking::ServerTime& serverTime;
  bool isInitialized = false;
  std::shared_ptr<Addons::ITimer> jobRefreshTimer;
  Base::Lifetime handlers;
};

}  // namespace Simmerak::Tracking
