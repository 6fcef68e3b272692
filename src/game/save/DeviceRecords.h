#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "game/modules/LocalNotificationType.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Simmerak::Save {

/// Device-only settings ("Local.LocalSettings", in the local container).
class LocalSettingsContainer {
 public:
  static void Describe(Base::TypeBuilder<LocalSettingsContainer> type);
  bool sfxMuted = false;
  bool musicMuted = false;
  Base::DateTime leaveGameDate = Base::DateTime::MinValue();
  Base::DateTime grindTutorialLastShow = Base::DateTime::MinValue();
  std::int32_t foodFestivalFailCoinsGoal = 0;
};

/// The player's notification switches and the permission request state
/// ("Save.Notifications"). The switches are stored under the name `tutorialsCompleted`.
class NotificationsSaveDataContainer {
 public:
  static void Describe(Base::TypeBuilder<NotificationsSaveDataContainer> type);
  bool notificationsOSRequested = false;
  std::int32_t notificationsRequestCount = 0;
  Base::DateTime requestLastDate = Base::DateTime::MinValue();
  Base::DateTime leaveGameDate = Base::DateTime::MinValue();
  Base::OrderedMap<Modules::LocalNotificationType, bool> tutorialsCompleted;
};

/// When to ask the player to rate the game ("Save.RateMePopup").
class RateMePopupSaveDataContainer {
 public:
  static void Describe(Base::TypeBuilder<RateMePopupSaveDataContainer> type);
  bool rateDone = false;
  Base::DateTime lastPopupShow = Base::DateTime::MinValue();
  Base::DateTime gameCloseTime = Base::DateTime::MaxValue();
  std::int32_t finishedLevelsFromLastPopup = 0;
  /// The latest level results, oldest first, at most four; true is a win. Earlier builds
  /// stored them as the numbers 1 and 0, which read back as the same results.
  std::deque<bool> lastAmountLevelEnds;
  std::int32_t showCount = 0;
};

/// The A/B test groups ("Save.ABTestModule").
class ABTestSaveDataContainer {
 public:
  static void Describe(Base::TypeBuilder<ABTestSaveDataContainer> type);
  std::string version;
  Base::OrderedMap<std::string, std::string> groupByFlagName;
};

}  // namespace Simmerak::Save
