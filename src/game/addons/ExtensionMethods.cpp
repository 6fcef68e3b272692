/*
 * Applies one operation across lists of effects or scene objects, and turns object positions and
 * time spans into text. The effect methods differ only in the call they hand to `ForEach`, which
 * holds the null checks for them.
 */
#include "game/addons/ExtensionMethods.h"

#include "engine/scene/GameObject.h"
#include "framework/effects/Effect.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"

namespace Simmerak::Addons {

namespace {

template <typename F>
void ForEach(const ExtensionMethods::Effects* effects, F apply) {
  if (!effects) return;
  for (Tarvello::Effects::Effect* effect : *effects)
    if (effect) apply(*effect);
}

}  // namespace

void ExtensionMethods::PlayAll(const Effects* effects) {
  ForEach(effects, [](auto& effect) { effect.Play(); });
}
void ExtensionMethods::PlayReverseAll(const Effects* effects) {
  ForEach(effects, [](auto& effect) { effect.PlayReverse(); });
}
void ExtensionMethods::ResetAll(const Effects* effects) {
  ForEach(effects, [](auto& effect) { effect.ResetEffect(); });
}
void ExtensionMethods::StopAll(const Effects* effects) {
  ForEach(effects, [](auto& effect) { effect.Stop(); });
}
void ExtensionMethods::SkipAll(const Effects* effects) {
  ForEach(effects, [](auto& effect) { effect.Skip(); });
}

void ExtensionMethods::SetActiveAll(const Objects* objects, bool activeState) {
  if (!objects) return;
  for (::Engine::GameObject* object : *objects)
    if (object) object->SetActive(activeState);
}

// Walks up from the parent, putting each name in front. For `Button` under `Panel` under `Root`
// the path grows from `Button` to `Panel/Button` to `Root/Panel/Button`; without the target itself
// it ends as `Root/Panel/`.
std::string ExtensionMethods::GetHierarchyPath(const ::Engine::GameObject* target,
                                               bool includeSelf) {
  if (!target) return "";
  std::string path = includeSelf ? target->Name() : std::string();
  for (const ::Engine::GameObject* ancestor = target->Parent(); ancestor;
       ancestor = ancestor->Parent())
    path = ancestor->Name() + "/" + path;
  return path;
}

// Picks the largest unit that is at least 1 and drops everything below the next one: 1 day, 5
// hours and 30 minutes gives `UIMiscTimeDays` with 1 and 5.
std::string ExtensionMethods::GetFormattedString(Base::TimeSpan span) {
  std::string key;
  std::vector<std::string> values;
  if (span.Days() >= 1) {
    key = "UIMiscTimeDays";
    values = {std::to_string(span.Days()), std::to_string(span.Hours())};
  } else if (span.Hours() >= 1) {
    key = "UIMiscTimeHours";
    values = {std::to_string(span.Hours()), std::to_string(span.Minutes())};
  } else {
    key = "UIMiscTimeMinutes";
    values = {std::to_string(span.Minutes()), std::to_string(span.Seconds())};
  }
  auto* localization = Tarvello::Core::Localization();
  if (localization) return localization->GetStringFormat(key, values);
  // Every branch filled two values, so both reads are in range; 90 seconds gives
  // `UIMiscTimeMinutes 1 30`.
  return key + " " + values[0] + " " + values[1];
}

}  // namespace Simmerak::Addons
