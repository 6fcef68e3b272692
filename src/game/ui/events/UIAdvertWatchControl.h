#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "base/TimeSpan.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace Simmerak::UI {

/// Offers one rewarded video inside a window: a button that asks the store module for it, the
/// reward count, and, while the video is locked, a countdown to its unlocking.
class UIAdvertWatchControl : public UIPanelChild {
 public:
  std::string advertId;
  std::string formatDaysTranslateKey = "UIMiscTimeDays";
  std::string formatHoursTranslateKey = "UIMiscTimeHours";
  std::string formatMinutesTranslateKey = "UIMiscTimeMinutes";
  Base::Handle<::Engine::Button> showAdvertButton;
  Base::Handle<::Engine::GameObject> showAdvertObject;
  Base::Handle<::Engine::Label> advertLockRemainingTime;
  Base::Handle<::Engine::GameObject> advertLockedTimerObject;
  Base::Handle<::Engine::Label> rewardCount;

  const std::string& AdvertId() const { return advertId; }

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override;
  void UpdateTime(Base::TimeSpan remaining);
  bool CountdownRunning() const { return countdownRunning; }

 private:
  void ButtonClick();
  void StopCountdown();
  static Base::Routine TimerUpdateRoutine(Base::Handle<UIAdvertWatchControl> control);

  Base::RoutineHandle TimerUpdateRoutineHandler;
  bool countdownRunning = false;
  Base::Lifetime subscriptions;  // last member, so it ends first
};

}  // namespace Simmerak::UI
