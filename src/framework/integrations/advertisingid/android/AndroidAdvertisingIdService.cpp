/*
 * Asks the native bridge for the device's advertising identifier and turns its answer into an
 * `AdvertisingIdInfo` for the base class. Each fetch over the bridge hands over a new listener,
 * which passes the answer to the main thread and from there to the service's private handler.
 * Without a bridge, a queued task delivers an `Unavailable` answer instead. Both paths carry a
 * lifetime token, since the service may be gone by the time the answer is handled.
 */
#include "framework/integrations/advertisingid/android/AndroidAdvertisingIdService.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/LogMasking.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/advertisingid/android/GoogleAdvertisingIdBridge.h"
#include "framework/kernel/Log.h"

namespace Tarvello::AdvertisingId::Android {

namespace {
constexpr const char* NoBridge = "No advertising identifier bridge is installed.";
}

/// Receives the native answer on whatever thread delivers it and hands it to the main thread,
/// where the service (if it still exists) takes it.
class AdvertisingIdListener : public IGaidEngineProxyListener {
 public:
  AdvertisingIdListener(AndroidAdvertisingIdService& service, Base::LifetimeToken owner)
      : service(&service), owner(std::move(owner)) {}

  void AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id,
                                 const std::string& errorMessage) override {
    // The strings are captured by value, because the native caller's references need not outlive
    // this call. The token is tested before the raw service pointer is touched, so an answer for a
    // destroyed service is dropped.
    ThreadUtility::ExecuteOnMainThread(
        [target = service, token = owner, isLimitAdTrackingEnabled, id, errorMessage] {
          if (token.Alive())
            target->AdvertisingIdInfoReceived(isLimitAdTrackingEnabled, id, errorMessage);
        });
  }

 private:
  AndroidAdvertisingIdService* service;
  Base::LifetimeToken owner;
};

void AndroidAdvertisingIdService::Describe(Base::TypeBuilder<AndroidAdvertisingIdService> type) {
  type.Named("Tarvello.AdvertisingId.Android.AndroidAdvertisingIdService")
      .Inherits<AdvertisingIdService>();
}

AndroidAdvertisingIdService::AndroidAdvertisingIdService() = default;
AndroidAdvertisingIdService::~AndroidAdvertisingIdService() = default;

void AndroidAdvertisingIdService::FetchAdvertisingIdInfo() {
  Log::InfoFormat("{0}::FetchAdvertisingIdInfo", ClassName());
  IGoogleAdvertisingId* bridge = Native::NativeBridge<IGoogleAdvertisingId>::Get();
  if (!bridge) {
    ThreadUtility::QueueForMainThread([this, token = lifetime.GetToken()] {
      if (!token.Alive()) return;
      AdvertisingIdInfo info;
      info.IsSupported = false;
      info.ConsentStatus = Privacy::ConsentStatus::Unavailable;
      info.ErrorMessage = NoBridge;
      OnAdvertisingIdInfoReceived(std::move(info));
    });
    return;
  }
  // The bridge shares ownership of the listener, so the listener can outlive this service; it
  // holds only a pointer and a token and does not keep the service alive.
  bridge->fetchAdvertisingIdInfo(
      std::make_shared<AdvertisingIdListener>(*this, lifetime.GetToken()));
}

void AndroidAdvertisingIdService::AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled,
                                                            const std::string& id,
                                                            const std::string& errorMessage) {
  Log::InfoFormat(
      "{0}::AdvertisingIdInfoReceived isLimitAdTrackingEnabled: {1} id: {2} errorMessage: {3}",
      ClassName(), isLimitAdTrackingEnabled, Native::Masked(id), errorMessage);
  AdvertisingIdInfo info;
  info.IsSupported = true;
  info.Id = id;
  info.ErrorMessage = errorMessage;
  // The status follows the flag alone: limited tracking gives `Denied`, otherwise `Granted`. The
  // id and error text are passed on as received.
  info.ConsentStatus =
      isLimitAdTrackingEnabled ? Privacy::ConsentStatus::Denied : Privacy::ConsentStatus::Granted;
  OnAdvertisingIdInfoReceived(std::move(info));
}

}  // namespace Tarvello::AdvertisingId::Android
