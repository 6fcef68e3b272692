#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Simmerak::Save {

/// Rewarded video counters and locks, and the progressive-ads period ("Save.AdsVideo").
class VideoAdsContainer {
 public:
  /// One video ad id: views since the last reset and when its lock began.
  class VideoAdData {
   public:
    static void Describe(Base::TypeBuilder<VideoAdData> type);
    std::int32_t displayCount = 0;
    Base::DateTime lockBeginTime = Base::DateTime::MinValue();
    std::string videoId;
  };
  /// The current progressive-ads period.
  class ProgressiveAdsData {
   public:
    static void Describe(Base::TypeBuilder<ProgressiveAdsData> type);
    /// Start of the period in whole seconds since 1970-01-01 of the server clock.
    std::int32_t epochTimeLast = 0;
    std::int32_t progressiveWatched = 0;
    bool freeClaimed = false;
    std::optional<std::string> cityId;
  };

  static void Describe(Base::TypeBuilder<VideoAdsContainer> type);

  /// The entry of `videoId`, added (in memory) when there is none.
  VideoAdData& GetVideoAdData(const std::string& videoId);

  std::vector<std::shared_ptr<VideoAdData>> videoAdData;
  std::shared_ptr<ProgressiveAdsData> progressiveAdsData = std::make_shared<ProgressiveAdsData>();
};

}  // namespace Simmerak::Save
