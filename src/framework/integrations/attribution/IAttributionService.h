#pragma once

#include <map>
#include <string>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Attribution {

enum class ConversionStatus { Unspecified, Received, Failed };

/// The install-attribution service: its provider's start, the device id it knows the player
/// by, and the conversion data it received.
class IAttributionService : public virtual ICoreService {
 public:
  Base::Signal<> AttributionProviderStarted;

  virtual bool IsAttributionProviderStarted() const = 0;
  virtual std::string UniqueDeviceId() const = 0;
  virtual void SetCustomUserId(const std::string& customUserId) = 0;
  virtual ConversionStatus ConversionDataStatus() const = 0;
  virtual std::map<std::string, std::string> ConversionData() const = 0;
};

}  // namespace Tarvello::Attribution
