/*
 * Forwards static enter and exit requests to the activity service and blocks back requests while
 * the sub-state is active. Both requests wrap their two actions into the single bool callback the
 * service takes; without a service the failure action runs at once.
 */
#include "framework/activity/ActivitySubstate.h"

#include "framework/activity/IActivityService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello {

namespace {

// Joins two actions into one callback that owns them for as long as the service keeps it. Either
// may be empty, in which case that answer is dropped.
IActivityService::Callback Answer(ActivitySubstate::Action onSuccess,
                                  ActivitySubstate::Action onFailure) {
  return [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](bool success) {
    const ActivitySubstate::Action& action = success ? onSuccess : onFailure;
    if (action) action();
  };
}

}  // namespace

void ActivitySubstate::Enter(bool withTransition, Action onSuccess, Action onFailure) {
  IActivityService* activity = Core::Activity();
  if (!activity) {
    if (onFailure) onFailure();
    return;
  }
  activity->Enter(withTransition, Answer(std::move(onSuccess), std::move(onFailure)));
}

void ActivitySubstate::Exit(bool withTransition, Action onSuccess, Action onFailure) {
  IActivityService* activity = Core::Activity();
  if (!activity) {
    if (onFailure) onFailure();
    return;
  }
  activity->Exit(withTransition, Answer(std::move(onSuccess), std::move(onFailure)));
}

void ActivitySubstate::BecameActive(States::State* previousActiveState) {
  // The first activation may have no previous state; the log then shows empty quotes.
  const std::string previous = previousActiveState ? previousActiveState->Identifier() : "";
  Log::Info(Log::Builder([&] { return "ActivitySubstate became active over '" + previous + "'"; }));
  States::SubState::BecameActive(previousActiveState);
}

void ActivitySubstate::ProcessBackRequest() {
  Log::Info("ActivitySubstate blocking back requests during activity");
}

}  // namespace Tarvello
