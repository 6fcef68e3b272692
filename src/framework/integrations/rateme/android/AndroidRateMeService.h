#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/rateme/IRateMeService.h"
#include "framework/integrations/rateme/android/RateMeBridge.h"

namespace Tarvello::RateMe::Android {

class AndroidRateMeService;

/// Hands the end of the native flow to the main thread.
class AndroidRateMeProxy : public IRateMeProxy {
 public:
  AndroidRateMeProxy(AndroidRateMeService& service, Base::LifetimeToken owner);
  void OnReviewFlowFinished() override;

 private:
  AndroidRateMeService* service;
  Base::LifetimeToken owner;
};

/// Starts the platform's in-app review flow and reports when it has finished.
class AndroidRateMeService : public CoreService, public IRateMeService {
 public:
  static void Describe(Base::TypeBuilder<AndroidRateMeService> type);
  AndroidRateMeService();
  ~AndroidRateMeService() override;

  void LaunchReviewFlow() override;
  void LaunchReviewFlow(std::function<void()> callback) override;

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
  std::string ServiceTypeName() const override {
    return "Tarvello.RateMe.Android.AndroidRateMeService";
  }

 private:
  friend class AndroidRateMeProxy;
  void OnReviewFlowFinished();

  std::vector<std::function<void()>> pendingCallbacks;
  Base::Lifetime lifetime;  // before the proxy, which holds its token
  std::shared_ptr<AndroidRateMeProxy> rateMeProxy;
};

}  // namespace Tarvello::RateMe::Android
