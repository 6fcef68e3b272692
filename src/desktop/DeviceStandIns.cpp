/*
 * Answers the game's permission, review, notification and link requests on a machine without the
 * mobile services. Permission and review answers are queued through ThreadUtility, so they reach
 * the caller on the main thread after its own call. The notification centre works directly on its
 * own lists and returns at once. Only the browser reaches outside the process, by starting an
 * opener program, and only when it was built to launch.
 */
#include "desktop/DeviceStandIns.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Log.h"

extern char** environ;

namespace Desktop {

using Tarvello::ThreadUtility;

// The lambda copies the name and the callbacks because the caller's arguments may be gone when it
// runs. An unset PermissionGranted is skipped.
void PermissionsStandIn::RequestUserPermission(
    const std::string& permissionName,
    Tarvello::Native::Permissions::Android::PermissionCallbacks callbacks) {
  ThreadUtility::QueueForMainThread([permissionName, callbacks] {
    if (callbacks.PermissionGranted) callbacks.PermissionGranted(permissionName);
  });
}

void PermissionsStandIn::requestAllPermissions(
    const std::string&,
    std::shared_ptr<Tarvello::Native::Permissions::Android::IPermissionProxy> proxy) {
  // The shared pointer captured by value keeps the proxy alive until the queued call. Whatever
  // package is named, the notifications permission is the one reported.
  ThreadUtility::QueueForMainThread(
      [proxy] { proxy->OnPermissionGranted(NotificationsPermission); });
}

void ReviewStandIn::requestAndLaunchReviewFlow(
    std::shared_ptr<Tarvello::RateMe::Android::IRateMeProxy> proxy) {
  Tarvello::Log::Info("Desktop :: ReviewStandIn there is no store to rate in; the flow ends");
  ThreadUtility::QueueForMainThread([proxy] { proxy->OnReviewFlowFinished(); });
}

std::optional<Tarvello::Native::Notifications::NotificationChannel>
NotificationCenterStandIn::GetNotificationChannel(const std::string& id) {
  // The result is a copy, so a later registration under the same id does not change what the
  // caller holds.
  for (const auto& channel : channels)
    if (channel.id == id) return channel;
  return std::nullopt;
}

void NotificationCenterStandIn::RegisterNotificationChannel(
    const Tarvello::Native::Notifications::NotificationChannel& channel) {
  // Replacing in place keeps one entry per id and its position in the list.
  for (auto& known : channels)
    if (known.id == channel.id) {
      known = channel;
      return;
    }
  channels.push_back(channel);
}

std::int32_t NotificationCenterStandIn::SendNotification(
    const Tarvello::Native::Notifications::LocalNotification& notification,
    const std::string& channelId) {
  scheduled.push_back(notification);
  Tarvello::Log::InfoFormat("Desktop :: notification on '{0}' at {1}: {2}", channelId,
                            notification.fireTime.ToString(), notification.text);
  // Ids start at 1 and are not reused after a cancel: two sends give 1 and 2, and the first send
  // after CancelAllNotifications gives 3.
  return nextId++;
}

void NotificationCenterStandIn::CancelAllNotifications() { scheduled.clear(); }

bool BrowserStandIn::OpenURL(const std::string& url) {
  // Checked before either path, so a refused address is neither noted nor launched.
  if (!Tarvello::Native::UrlOpener::IsWebAddress(url)) return false;
  if (!launches) {
    noted.push_back(url);
    Tarvello::Log::InfoFormat("Desktop :: BrowserStandIn would open {0}", url);
    return true;
  }
  // The argument array needs writable char pointers, so both strings are copied into locals that
  // outlive the spawn call.
  std::string program = OpenerProgram;
  std::string address = url;
  char* arguments[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number instead of setting errno, so strerror is given the
  // result itself.
  const int failed = posix_spawnp(&child, OpenerProgram, nullptr, nullptr, arguments, environ);
  if (failed != 0) {
    Tarvello::Log::ErrorFormat("Desktop :: BrowserStandIn cannot start {0}: {1}", OpenerProgram,
                               std::string(std::strerror(failed)));
    return false;
  }
  // The opener hands the address to the browser and ends; reap it aside, so the game never
  // waits for it and no zombie stays.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  // True means that the opener was started; its exit status is not looked at.
  return true;
}

}  // namespace Desktop
