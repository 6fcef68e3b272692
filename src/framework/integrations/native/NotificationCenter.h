#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace Tarvello::Native::Notifications {

/// One channel of the device's notification centre.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  std::optional<std::string> group;
  std::int32_t importance = 3;
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = false;
  bool enableVibration = false;
  std::vector<std::int64_t> vibrationPattern;
  std::int32_t lockScreenVisibility = 0;
};

/// One local notification.
struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  /// Local time of the device.
  Base::DateTime fireTime;
  std::int32_t number = 0;
  float colorR = 0, colorG = 0, colorB = 0, colorA = 0;
  bool hasColor = false;
  std::string group;
  std::string intentData;
};

/// The device's notification centre: channels, scheduling and cancelling. Its operations answer
/// at once.
class INotificationCenter {
 public:
  virtual ~INotificationCenter() = default;
  virtual std::vector<NotificationChannel> GetNotificationChannels() = 0;
  virtual std::optional<NotificationChannel> GetNotificationChannel(const std::string& id) = 0;
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  /// The id the notification centre gives the scheduled notification.
  virtual std::int32_t SendNotification(const LocalNotification& notification,
                                        const std::string& channelId) = 0;
  /// Cancels every notification, scheduled or shown.
  virtual void CancelAllNotifications() = 0;
};

}  // namespace Tarvello::Native::Notifications
