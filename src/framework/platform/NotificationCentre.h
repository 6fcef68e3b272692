#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace Tarvello {

/// A notification channel of the device.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  std::optional<std::string> group;
  std::int32_t importance = 4;  // high
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = true;
  bool enableVibration = true;
  std::int32_t lockScreenVisibility = 0;  // private
};

/// One scheduled notification.
struct DeviceNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  Base::DateTime fireTime;
  std::int32_t number = 1;
  float color[4] = {0, 0, 0, 1};
};

/// The device's notification centre, with the native side's operation names. The platform
/// binds its implementation at start-up; without one nothing is scheduled.
class INotificationCentre {
 public:
  virtual ~INotificationCentre() = default;
  virtual std::vector<NotificationChannel> GetNotificationChannels() = 0;
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  /// The channel with that id, or none.
  virtual std::optional<NotificationChannel> GetNotificationChannel(const std::string& id) = 0;
  /// The platform's id of the scheduled notification, as decimal text.
  virtual std::string SendNotification(const DeviceNotification& notification,
                                       const std::string& channelId) = 0;
  /// Cancels every notification, scheduled or shown.
  virtual void CancelAllNotifications() = 0;

  static void Bind(INotificationCentre* centre) { bound = centre; }
  static INotificationCentre* Current() { return bound; }

 private:
  static inline INotificationCentre* bound = nullptr;
};

}  // namespace Tarvello
