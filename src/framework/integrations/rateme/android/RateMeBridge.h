#pragma once

#include <memory>

namespace Tarvello::RateMe::Android {

/// The proxy the native review library reports to ("com.halvorn.rateme.RateMeProxy"); called on
/// any thread.
class IRateMeProxy {
 public:
  virtual ~IRateMeProxy() = default;
  virtual void OnReviewFlowFinished() = 0;
};

/// The native "com.halvorn.rateme.RateMe". Every launch reports its end exactly once, also when
/// nothing could be shown.
class IRateMe {
 public:
  static constexpr const char* JavaClassName = "com.halvorn.rateme.RateMe";
  virtual ~IRateMe() = default;
  virtual void requestAndLaunchReviewFlow(std::shared_ptr<IRateMeProxy> proxy) = 0;
};

}  // namespace Tarvello::RateMe::Android
