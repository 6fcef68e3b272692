/*
 * Keeps push messages and locally scheduled reminders apart, with one interface for each. Both use
 * a signal to report a launch from a notification, passing its parameters as a map by const
 * reference, so a handler that needs them later should take a copy.
 */
#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Signal.h"
#include "base/reflection/Reflection.h"

namespace Tarvello::Plugins::PushNotifications {

/// One push notification.
struct Push {
  static void Describe(Base::TypeBuilder<Push> type);
  std::string text;
  std::string additionalData;
  std::string when;
  std::string type;
};

class IPushNotification {
 public:
  virtual ~IPushNotification() = default;
  Base::Signal<const std::string&, const std::string&, const std::string&> NotificationReceived;
  Base::Signal<const std::string&> RegisterForPushNotifications;
  Base::Signal<const std::map<std::string, std::string>&> LaunchAfterNotificationWithParams;

  virtual const std::vector<Push>& Notifications() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void SetNotificationAlert(bool enable) = 0;
};

}  // namespace Tarvello::Plugins::PushNotifications

namespace Tarvello::Plugins::LocalNotifications {

class ILocalNotification {
 public:
  virtual ~ILocalNotification() = default;
  // Values are std::any, so a handler must ask for the exact stored type: any_cast to std::int64_t
  // throws bad_any_cast when the value was stored as an int.
  Base::Signal<const std::map<std::string, std::any>&> LaunchAfterLocalNotification;

  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void RequestNotificationsPermission() = 0;
  virtual void ScheduleNotification(const std::string& message,
                                    const Base::DateTime& notificationDate) = 0;
  // The parameters come by pointer, so an implementation has to test for null before reading the
  // map.
  virtual void ScheduleNotification(const std::string& message,
                                    const Base::DateTime& notificationDate,
                                    const std::map<std::string, std::string>* parameters) = 0;
  // Scheduling returns no identifier, so this interface can only clear notifications together, not
  // one by one.
  virtual void ClearNotifications() = 0;
};

}  // namespace Tarvello::Plugins::LocalNotifications
