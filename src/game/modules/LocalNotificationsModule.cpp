/*
 * Rebuilds the device's reminders whenever the player leaves the game. Pausing and quitting clear
 * the old ones, schedule new ones from the save records and configuration, and note the leave
 * date; returning only clears. Delays are worked out on the server clock and turned into device
 * times in `Register`. `CanSchedule` guards both the scheduling and the leave date, so leaving
 * before the start-up has come far enough does neither.
 */
#include "game/modules/LocalNotificationsModule.h"

#include <cmath>

#include "base/Console.h"
#include "framework/data/IDataService.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/native/NotificationCenter.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/plugins/INotifications.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/states/IStateService.h"
#include "game/addons/ITimer.h"
#include "game/config/AchievementsConfig.h"
#include "game/config/Configuration.h"
#include "game/config/FoodFestivals.h"
#include "game/config/GlobalConfig.h"
#include "game/modules/Modules.h"
#include "game/save/DailySections.h"
#include "game/save/DeviceSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Modules {

namespace {

// An absence shorter than this many days does not count as one, and its leave date is forgotten.
constexpr double WelcomeBackWindowDays = 3.0;
// Days after leaving at which a reminder fires. Each number is also part of its text key, as in
// "NotificationBack7Day", so a new entry needs a matching text.
constexpr int WelcomeBackDays[] = {3, 7, 14, 30};

std::string Localized(const std::string& key) {
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetString(key) : key;
}

// Without the tracking module the device's UTC clock stands in for the server's.
Base::DateTime ServerNow() {
  if (auto* tracking = Modules::Tracking()) return tracking->ServerTime().ServerDate();
  return Base::DateTime::UtcNow();
}

/// Whether the server clock has been received from the server.
bool ServerTimeReceived() {
  // The tracking module's clock rests on the server date-time service; it exists only once
  // that service has answered.
  return Modules::Tracking() != nullptr;
}

using Tarvello::Native::Notifications::INotificationCenter;

/// The device's notification centre, when the platform has one.
INotificationCenter* NotificationCenter() {
  return Tarvello::Native::NativeBridge<INotificationCenter>::Get();
}

}  // namespace

LocalNotificationsModule::LocalNotificationsModule() = default;
LocalNotificationsModule::~LocalNotificationsModule() = default;

// The callback is ignored: the start completes inside this call and shows through `initialized`.
void LocalNotificationsModule::Initialize(Callback) {
  ClearNotifications();
  if (auto* host = Tarvello::Core::EngineBehaviourHost()) {
    host->ApplicationPause().Connect(this, &LocalNotificationsModule::OnApplicationPause, lifetime);
    host->ApplicationQuit().Connect(this, &LocalNotificationsModule::OnApplicationQuit, lifetime);
  }
  // The absence is measured once the server time is there: forgetting the leave date on a
  // clock not yet received would cost the player the welcome-back reward.
  if (Tracking::ITrackingModule* tracking = Modules::Tracking())
    tracking->ServerTime().ExecuteImmediateOnAvailable([token = lifetime.GetToken()] {
      // This may run long after `Initialize` has returned, and the token tells whether the
      // module's lifetime has ended meanwhile.
      if (!token.Alive()) return;
      Save::SaveData* save = Save::Current();
      if (!save) return;
      const Base::DateTime left = save->Notifications().LeaveGameDate();
      // After 2.5 days away the date is reset, so the next leave records a new one; after 3 days
      // or more it is kept. The minimum date means that no leave is recorded.
      if (left != Base::DateTime::MinValue() &&
          (ServerNow() - left).TotalDays() < WelcomeBackWindowDays)
        save->Notifications().SetLeaveGameDate(Base::DateTime::MinValue());
    });
  initialized = true;
}

// Ending the old lifetime drops the pause and quit handlers; the fresh one serves a later
// `Initialize`.
void LocalNotificationsModule::Deinitialize() { lifetime.Restart(); }

void LocalNotificationsModule::OnApplicationPause(bool paused) {
  // Needed in both directions: on return the reminders have lost their purpose, and on leaving the
  // new set must replace the old one, not add to it.
  ClearNotifications();
  if (!paused) return;
  RegisterNotifications();
  SetLeaveDate();
}

void LocalNotificationsModule::OnApplicationQuit() {
  // A quit can follow a pause that has already scheduled everything, so clearing first avoids
  // doubled reminders.
  ClearNotifications();
  RegisterNotifications();
  SetLeaveDate();
}

void LocalNotificationsModule::ClearNotifications() {
  Base::Console::Error("##### LocalNotificationsModule.ClearNotifications");
  // Reminders are cleared both in the framework's plugin and in the platform's own centre, and
  // either may be absent.
  if (auto* plugins = Tarvello::Core::Plugins())
    if (auto* notifications = plugins->LocalNotification()) notifications->ClearNotifications();
  if (auto* centre = NotificationCenter()) centre->CancelAllNotifications();
}

// True once the server time, the default cloud container and a current game state are all there.
// Before that the save records and the clock are no sound basis for a reminder or a leave date.
bool LocalNotificationsModule::CanSchedule() const {
  auto* data = Tarvello::Core::Data();
  auto* states = Tarvello::Core::States();
  return ServerTimeReceived() && data &&
         data->IsContainerInitialized(data->DefaultCloudContainerKey()) && states &&
         states->CurrentState();
}

void LocalNotificationsModule::RegisterNotifications() {
  // The callers have already cleared the old reminders, so returning here leaves none scheduled.
  if (!CanSchedule()) return;
  Save::SaveData* save = Save::Current();
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!save || !configuration) return;
  const Base::DateTime now = ServerNow();
  auto& switches = save->Notifications();

  if (switches.IsNotificationTypeEnabled(LocalNotificationType::LifeRefill) &&
      configuration->Global()) {
    const int maximum = configuration->Global()->MaximumPlayerLivesCount();
    const int lives = save->Items().Lives();
    if (lives < maximum) {
      // The reminder is for full lives. One missing life is covered by the running timer, so only
      // the others count as whole intervals: with 2 of 5 lives and 1800 s each, 5 - 2 - 1 = 2
      // intervals make 3600 s. A timer with 600 s left brings that to 4200 s.
      Base::TimeSpan delay = Base::TimeSpan::FromSeconds(
          static_cast<double>(configuration->Global()->LifeRegenerationTimeInSeconds()) *
          (maximum - lives - 1));
      if (auto* tracking = Modules::Tracking())
        if (const Addons::IReadOnlyTimer* timer = tracking->Lives().GainLifeReadOnlyTimer())
          delay += timer->GetRemainingTime();
      Register(Localized("notificationLifeRefill"), delay);
    }
  }
  if (switches.IsNotificationTypeEnabled(LocalNotificationType::FoodFestival) &&
      configuration->FoodFestivals()) {
    const Base::DateTime next = configuration->FoodFestivals()->GetNextFoodFestivalDate();
    // Without any festival the schedule answers the maximum date-time: no reminder then.
    if (next != Base::DateTime::MaxValue())
      Register(Localized("notificationFoodFestival"), next - now);
  }
  if (switches.IsNotificationTypeEnabled(LocalNotificationType::CumulativeEvent) &&
      configuration->CumulativeQuests()) {
    const int cycle = configuration->CumulativeQuests()->CycleHoursDuration();
    const Base::DateTime start = configuration->CumulativeQuests()->StartDateTime();
    // The length is a divisor below, so zero must not get through.
    if (cycle > 0) {
      const double hours = (now - start).TotalHours();
      // Whole cycles already completed; one more gives the next start. With a 48-hour cycle and
      // 100 hours gone, 100 / 48 truncates to 2, the next cycle starts at hour 144, and the
      // reminder is due in 44 hours.
      const double cycles = std::trunc(hours / cycle);
      const Base::DateTime next = start + Base::TimeSpan::FromHours(cycle * (cycles + 1));
      Register(Localized("notificationCumulativeEvent"), next - now);
    } else {
      Tarvello::Log::Warning("The cumulative event has no cycle length: no reminder scheduled.");
    }
  }
  if (switches.IsNotificationTypeEnabled(LocalNotificationType::DailyReward)) {
    const Base::DateTime lastLogin = save->DailyLogin().LastLoginDateTime();
    // Due a full day after the last login: 5 hours after it the delay is 19 hours. A login more
    // than a day ago gives a negative delay, which `Register` leaves out.
    Register(Localized("notificationDailyReward"), lastLogin + Base::TimeSpan::FromDays(1) - now);
  }
  // All of these are scheduled at each leave; a player who returns after 5 days has seen the 3-day
  // one, and the rest are cleared.
  if (switches.IsNotificationTypeEnabled(LocalNotificationType::WelcomeBack))
    for (int days : WelcomeBackDays)
      Register(Localized("NotificationBack" + std::to_string(days) + "Day"),
               Base::TimeSpan::FromDays(days));
}

void LocalNotificationsModule::Register(const std::string& text, Base::TimeSpan delay) {
  // A reminder for a moment already gone would fire at once, and nothing tells the player what
  // it is about: such a reminder is left out, and the others go on.
  if (delay < Base::TimeSpan()) {
    Tarvello::Log::Warning("Reminder \"" + text + "\" is due in the past: not scheduled.");
    return;
  }
  Base::DateTime fireTime;
  try {
    // The delay is a length of time, so it can be added to the device's clock even when that
    // differs from the server's. If the server says 12:00 and the device 12:20, a 30-minute delay
    // fires at 12:50 on the device. A sum outside the date range throws, and the catch drops this
    // one reminder.
    fireTime = Base::DateTime::Now() + Base::TimeSpan::FromMinutes(delay.TotalMinutes());
  } catch (const std::out_of_range&) {
    Tarvello::Log::Warning("Reminder \"" + text + "\" lies beyond any date: not scheduled.");
    return;
  }
  Base::Console::Error("##### LocalNotificationsModule.RegisterNotification " + text + " // " +
                       fireTime.ToString("G"));
  INotificationCenter* centre = NotificationCenter();
  if (!centre) return;
  // Register the game's channel when it is missing, whatever other channels exist.
  std::string channelId = ChannelId;
  // Has to come before sending: current Android does not show a notification posted to a channel
  // that was never registered.
  if (auto channel = centre->GetNotificationChannel(ChannelId)) {
    channelId = channel->id;
  } else {
    Tarvello::Native::Notifications::NotificationChannel created;
    created.id = ChannelId;
    created.name = ChannelName;
    created.description = ChannelDescription;
    created.importance = ChannelImportance;
    created.canBypassDnd = false;
    created.canShowBadge = true;
    created.enableLights = true;
    created.enableVibration = true;
    created.lockScreenVisibility = ChannelLockScreenVisibility;
    centre->RegisterNotificationChannel(created);
  }
  Tarvello::Native::Notifications::LocalNotification notification;
  notification.text = text;
  notification.smallIcon = SmallIcon;
  notification.fireTime = fireTime;
  notification.number = 1;
  notification.colorA = 1;  // opaque black
  notification.hasColor = true;
  Base::Console::Error("##### LocalNotificationsModule.AndroidScheduleCustomNotification " + text +
                       " // " + fireTime.ToString("G"));
  centre->SendNotification(notification, channelId);
}

void LocalNotificationsModule::SetLeaveDate() {
  // The same condition as for scheduling, so no leave date is written from a clock or save record
  // that is not ready.
  if (!CanSchedule()) return;
  Save::SaveData* save = Save::Current();
  if (!save) return;
  // Only an unset date is filled in. A quit after a pause therefore keeps the moment of the pause,
  // and an absence that `Initialize` chose to keep is not overwritten here.
  if (save->Notifications().LeaveGameDate() == Base::DateTime::MinValue())
    save->Notifications().SetLeaveGameDate(ServerNow());
}

}  // namespace Simmerak::Modules
