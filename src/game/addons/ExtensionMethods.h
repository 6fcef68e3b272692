#pragma once

#include <string>
#include <vector>

#include "base/TimeSpan.h"

namespace Engine {
class GameObject;
}
namespace Tarvello::Effects {
class Effect;
}

namespace Simmerak::Addons {

/// Operations the panels share on lists of effects and scene objects, object paths and time
/// spans. Missing lists and missing entries are skipped.
class ExtensionMethods {
 public:
  using Effects = std::vector<Tarvello::Effects::Effect*>;
  using Objects = std::vector<::Engine::GameObject*>;

  static void PlayAll(const Effects* effects);
  static void PlayReverseAll(const Effects* effects);
  static void ResetAll(const Effects* effects);
  static void StopAll(const Effects* effects);
  static void SkipAll(const Effects* effects);
  static void SetActiveAll(const Objects* objects, bool activeState);
  /// The names from the root down, joined by "/"; without `includeSelf` it ends in "/" (and is
  /// empty for a root).
  static std::string GetHierarchyPath(const ::Engine::GameObject* target, bool includeSelf);
  /// The localized short form: days and hours, hours and minutes, or minutes and seconds.
  static std::string GetFormattedString(Base::TimeSpan span);
};

}  // namespace Simmerak::Addons
