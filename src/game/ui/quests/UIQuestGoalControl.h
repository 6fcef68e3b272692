#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"

namespace Engine {
class GameObject;
}

namespace Simmerak::UI {

/// Pairs a quest id with the icon shown while that quest is current.
struct UIQuestGoalControl {
  std::string questId;
  Base::Handle<::Engine::GameObject> iconSceneObject;
};

/// Shows exactly the icons of `questId`.
void ShowGoalIcons(const std::vector<UIQuestGoalControl>& controls, const std::string& questId);
/// A float as the quest texts show it: whole numbers without decimals.
std::string QuestNumberText(float value);

}  // namespace Simmerak::UI
