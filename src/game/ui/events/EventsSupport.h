#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"

namespace Engine {
class GameObject;
}
namespace Simmerak::Save {
class SaveData;
}
namespace Simmerak::Tracking {
class DailyLogin;
class IAchievementSubmodule;
class ICumulativeQuestsSubmodule;
}  // namespace Simmerak::Tracking
namespace Simmerak::UI {

class UIAnimationsManager;

/// What the event windows reach of the running game; each answers null when that part of the
/// game is not there (before the modules start, or in a test that leaves it out).
namespace Events {

Save::SaveData* Save();
Tracking::DailyLogin* DailyLogin();
Tracking::IAchievementSubmodule* Achievements();
Tracking::ICumulativeQuestsSubmodule* CumulativeQuests();
UIAnimationsManager* Animations();
/// The localized text of `key` with {0}, {1}, ... replaced by `values`.
std::string LocalizedFormat(const std::string& key, const std::vector<std::string>& values);
/// The id of the last unlocked city, "sf" when none is known.
std::string LastUnlockedCityId();
void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active);

}  // namespace Events
}  // namespace Simmerak::UI
