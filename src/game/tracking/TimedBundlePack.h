#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/TimeSpan.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Addons {
class ITimer;
}

namespace Simmerak::Tracking {

class ServerTime;

/// Opens each configured timed bundle once, when the player has completed enough levels of its
/// city, and keeps it on sale for its hours or until every item in it was bought.
class TimedBundlePack : public Modules::IAsyncInit {
 public:
  explicit TimedBundlePack(Tracking::ServerTime& serverTime);
  ~TimedBundlePack() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  /// Detaches from the level events and stops every end timer.
  void Deinitialize() override;

  bool BundleActive(const std::string& bundleId) const;
  /// Zero when the bundle never opened, its time is over or it has no configuration record.
  Base::TimeSpan TimeRemaining(const std::string& bundleId) const;
  bool IsBundleInProgress(const std::string& id, Base::DateTime startDate) const;
  bool IsBundleItemPurchased(const std::string& bundleId, const std::string& itemId) const;
  void SetBundleItemPurchased(const std::string& bundleId, const std::string& itemId);

  const std::vector<std::string>& BundlesInProgress() const { return bundlesInProgress; }
  Base::Signal<> TimedBundlesStatusChanged;

 private:
  void LoadActiveBundles();
  void ActivateBundle(const std::string& id, Base::TimeSpan remaining);
  void DeactivateBundle(const std::string& id);
  void OnLevelCompleted(std::string restaurantId, int levelIndex, int levelStage);

  Tracking::ServerTime& serverTime;
  bool isInitialized = false;
  std::vector<std::string> bundlesInProgress;
  std::map<std::string, std::shared_ptr<Addons::ITimer>> endTimers;
  Base::Lifetime handlers;
};

}  // namespace Simmerak::Tracking
