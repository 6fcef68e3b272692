#pragma once

#include <string>
#include <vector>

#include "framework/integrations/native/NotificationCenter.h"
#include "framework/integrations/native/UrlOpener.h"
#include "framework/integrations/permissions/android/PermissionsBridge.h"
#include "framework/integrations/rateme/android/RateMeBridge.h"

namespace Desktop {

/// Runtime permissions on the desktop: there is nothing to refuse, so every permission is held
/// and every request is granted, on a later frame.
class PermissionsStandIn : public Tarvello::Native::Permissions::Android::IRuntimePermissions,
                           public Tarvello::Native::Permissions::Android::IPermissionRequester {
 public:
  static constexpr const char* PackageName = "com.tarvello.simmerak";
  static constexpr const char* NotificationsPermission = "android.permission.POST_NOTIFICATIONS";

  std::string getPackageName() override { return PackageName; }
  bool HasUserAuthorizedPermission(const std::string&) override { return true; }
  void RequestUserPermission(
      const std::string& permissionName,
      Tarvello::Native::Permissions::Android::PermissionCallbacks callbacks) override;
  void requestAllPermissions(
      const std::string& packageName,
      std::shared_ptr<Tarvello::Native::Permissions::Android::IPermissionProxy> proxy) override;
};

/// The store review flow: the desktop has no store to rate in, so the flow ends at once, on a
/// later frame.
class ReviewStandIn : public Tarvello::RateMe::Android::IRateMe {
 public:
  void requestAndLaunchReviewFlow(
      std::shared_ptr<Tarvello::RateMe::Android::IRateMeProxy> proxy) override;
};

/// The notification centre: channels and scheduled notifications are kept for the run and
/// logged; the desktop shows none of them.
class NotificationCenterStandIn : public Tarvello::Native::Notifications::INotificationCenter {
 public:
  std::vector<Tarvello::Native::Notifications::NotificationChannel> GetNotificationChannels()
      override {
    return channels;
  }
  std::optional<Tarvello::Native::Notifications::NotificationChannel> GetNotificationChannel(
      const std::string& id) override;
  void RegisterNotificationChannel(
      const Tarvello::Native::Notifications::NotificationChannel& channel) override;
  std::int32_t SendNotification(
      const Tarvello::Native::Notifications::LocalNotification& notification,
      const std::string& channelId) override;
  void CancelAllNotifications() override;

  const std::vector<Tarvello::Native::Notifications::LocalNotification>& Scheduled() const {
    return scheduled;
  }

 private:
  std::vector<Tarvello::Native::Notifications::NotificationChannel> channels;
  std::vector<Tarvello::Native::Notifications::LocalNotification> scheduled;
  std::int32_t nextId = 1;
};

/// Opens web addresses with the desktop's opener program, started directly with the address as
/// its only argument (no shell). A game with no window (the driver, the bench) only notes the
/// address: a scripted run must not open pages on the desktop it runs on.
class BrowserStandIn : public Tarvello::Native::IUrlOpener {
 public:
  static constexpr const char* OpenerProgram = "xdg-open";
  explicit BrowserStandIn(bool launches = true) : launches(launches) {}
  bool OpenURL(const std::string& url) override;
  /// The addresses that a browser which does not launch was asked to open.
  const std::vector<std::string>& Noted() const { return noted; }

 private:
  bool launches;
  std::vector<std::string> noted;
};

}  // namespace Desktop
