#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Firebase {

/// Crash reporting: custom keys, log lines, the user id and non-fatal reports.
class IFirebaseCrashlyticsService : public virtual ICoreService {
 public:
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void SetCustomKey(const std::string& key, std::int32_t value) = 0;
  virtual void SetCustomKey(const std::string& key, float value) = 0;
  virtual void SetCustomKey(const std::string& key, bool value) = 0;
  virtual void LogMessage(const std::string& message) = 0;
  virtual void SetUserId(const std::string& identifier) = 0;
  [[deprecated(
      "LogException(Exception) is obsolete. Use LogException(string) instead.")]] virtual void
  LogException(const std::exception& exception) = 0;
  virtual void LogException(const std::string& exceptionMessage) = 0;
  virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
};

/// In-app messages: trigger events, suppression, automatic data collection, and the custom data
/// of the messages shown (or an error text).
class IFirebaseInAppMessagingService : public virtual ICoreService {
 public:
  using MessageData = std::optional<std::map<std::string, std::string>>;
  Base::Signal<const MessageData&, const std::optional<std::string>&> MessageReceived;
  Base::Signal<const MessageData&, const std::optional<std::string>&> MessageAfterClickReceived;
  virtual void TriggerEvent(const std::string& triggerEventName) = 0;
  virtual void SuppressMessages(bool value) = 0;
  virtual void CollectDataAutomatically(bool value) = 0;
};

}  // namespace Tarvello::Firebase
