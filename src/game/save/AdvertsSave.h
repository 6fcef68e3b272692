#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Signal.h"
#include "base/TimeSpan.h"
#include "game/save/AdvertRecords.h"
#include "game/save/SaveSection.h"

namespace Simmerak::Save {

/// Rewarded video counters and locks, and the progressive-ads period. A lookup of an id
/// without an entry adds one in memory, which the next save stores.
class AdvertsSave : public SaveSection {
 public:
  static constexpr const char* AdvertsDataKey = "Save.AdsVideo";
  /// Raised after a video's entry changed and was saved.
  Base::Signal<std::string> AdvertChanged;

  AdvertsSave();

  void IncrementVideoAdDisplayCount(const std::string& videoAdId);
  void ResetVideoAdDisplayCount(const std::string& videoAdId);
  void ResetVideoAdData(const std::string& videoAdId);
  int GetVideoAdDisplayCount(const std::string& videoAdId);
  Base::DateTime GetVideoAdLockBeginTime(const std::string& videoAdId);
  void SetVideoAdLockBeginTime(const std::string& videoAdId, Base::DateTime lockBeginTime);
  /// Zero for a video without a shop entry, or whose lock has run out.
  Base::TimeSpan GetVideoAdLockRemainingTime(const std::string& videoAdId);
  bool IsVideoAdLocked(const std::string& videoAdId);
  void ClaimFreeProgressiveReward();
  bool FreeProgressiveClaimed() const;
  void ClaimAdsProgressiveReward();
  int ProgressiveAdsWatched() const;
  std::int32_t LastProgressiveAdsStartTime() const;
  /// The city of the current period; a period without one takes the last unlocked city.
  std::optional<std::string> LastProgressiveAdsCityId();
  /// Begins a new period when `currentStartTime` is later than the stored one.
  bool CurrentProgressiveAdsRefresh(Base::DateTime currentStartTime);

 private:
  std::shared_ptr<VideoAdsContainer> record;
};

}  // namespace Simmerak::Save
