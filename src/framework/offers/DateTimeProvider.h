#pragma once

#include "base/DateTime.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello {

/// Now, for live offers and the purchase metrics. The configuration names the implementation
/// (one of several), so the interface is itself a discoverable service.
class IDateTimeProviderService : public virtual ICoreService {
 public:
  static constexpr const char* ServiceTypeKeyPath =
      "servicesFacade/servicesConfig/dateTimeServiceType";
  static constexpr const char* DefaultImplementation =
      "Tarvello.LiveOps.UtcNowDateTimeProviderService";

  virtual Base::DateTime Current() const = 0;
};

}  // namespace Tarvello

namespace Tarvello::LiveOps {

/// The device clock in UTC.
class UtcNowDateTimeProviderService : public IDateTimeProviderService {
 public:
  bool IsInitialized() const override { return initialized; }
  void Initialize() override { initialized = true; }
  void Deinitialize() override {}
  Base::DateTime Current() const override { return Base::DateTime::UtcNow(); }

 private:
  bool initialized = false;
};

/// Now as live offers see it: the installed provider's time, or the device clock in UTC when
/// none is installed.
Base::DateTime OffersNow();

}  // namespace Tarvello::LiveOps
