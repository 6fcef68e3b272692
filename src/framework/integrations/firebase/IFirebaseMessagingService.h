#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Firebase {

/// Push messaging: the push token and the data of push messages.
class IFirebaseMessagingService : public virtual ICoreService {
 public:
  Base::Signal<const std::optional<std::map<std::string, std::string>>&> MessageReceived;
  Base::Signal<const std::string&> TokenReceived;

  virtual const std::map<std::string, std::string>& LastMessageData() const = 0;
  virtual void ClearMessages() = 0;
  /// None until the first token arrived.
  virtual std::optional<std::string> PushToken() const = 0;
  virtual void FetchMessages() = 0;
  virtual void ManualRegisterNotification() = 0;
};

}  // namespace Tarvello::Firebase
