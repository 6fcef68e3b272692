/*
 * Small independent helpers: weighted random choice, a shade behind windows, a frame rate label,
 * scrolling credits, a language switch, a spinning object and a marker that is kept hidden. The
 * components do their setup in Start or OnEnable and then advance by frame time, by a routine or
 * by signals. The language switch also waits for the core to be initialized before it reads any
 * key.
 */
#include "game/legacy/scene/SmallScripts.h"

#include <cmath>

#include "base/Number.h"
#include "base/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/Effect.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "game/legacy/ui/GUIManager.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/DeviceSections.h"
#include "game/save/SaveData.h"

namespace Simmerak::Legacy {

namespace {

constexpr float DegreesPerSecond = 100;

}  // namespace

// Each weight owns a half-open range of the running sum. Weights {1, 2, 1} give [0, 1), [1, 3) and
// [3, 4), so a draw of 2.5 returns index 1. A weight of zero has an empty range and cannot match.
int Tools::WeightsBasedIndex(const std::vector<float>& weights, float r) {
  float sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (sum <= r && r < sum + weights[i]) return static_cast<int>(i);
    sum += weights[i];
  }
  // Reached with an empty list, or when `r` lies outside all ranges, for instance exactly at the
  // total.
  return 0;
}

int Tools::WeightsBasedRandom(const std::vector<float>& weights) {
  float total = 0;
  for (float weight : weights) total += weight;
  return WeightsBasedIndex(weights, Base::Random::Default().Range(0.0f, total));
}

void UIShade::Start() {
  // Without a manager at this moment nothing is connected, and the shade then changes only through
  // direct calls.
  if (GUIManager* manager = GUIManager::Instance()) {
    manager->showWindow.Connect(this, &UIShade::ShowShade, subscriptions);
    manager->hideWindow.Connect(this, &UIShade::HideShade, subscriptions);
  }
}

void UIShade::ShowShade(Tarvello::UI::Window*) {
  if (!shade) return;
  shade->Object().SetActive(true);
  shade->Play();
}

void UIShade::HideShade(Tarvello::UI::Window*) {
  if (shade) shade->Object().SetActive(false);
}

void FPSCounter::Start() {
  fpsText = Object().GetComponent<Engine::Label>();
  StartRoutine(Refresh());
}

// The rate comes from the latest frame alone, not from an average: a frame of 0.02 s shows 50. The
// wait in each pass hands control back, and without it the loop would never return.
Base::Routine FPSCounter::Refresh() {
  while (true) {
    const float frame = Manager().Time().deltaTime;
    // A frame time of zero is skipped, which avoids a division by zero and leaves the old text
    // standing.
    if (fpsText && frame > 0) fpsText->SetText(Base::FormatNumber(1.0 / frame, "N0"));
    co_await Base::WaitForSeconds{refreshingDelayInSeconds};
  }
}

// Each enabling puts the content back at the origin, so the credits begin again.
void CreditsScroller::OnEnable() {
  if (auto* content = dynamic_cast<Engine::RectTransform*>(&GetTransform()))
    content->SetAnchoredPosition({0, 0});
}

void CreditsScroller::Update() {
  auto* content = dynamic_cast<Engine::RectTransform*>(&GetTransform());
  if (!content) return;
  glm::vec2 at = content->AnchoredPosition();
  // Scaling by frame time keeps the speed independent of the frame rate: 40 units a second over
  // 0.05 s moves 2 units.
  at.y += scrollingSpeed * Manager().Time().deltaTime;
  content->SetAnchoredPosition(at);
}

void DynamicLanguageChanger::Start() {
  // Covers both orders of startup: the list is read at once if the core is up, otherwise when it
  // reports success.
  if (Tarvello::Core::IsInitialized())
    InitializeLanguages();
  else
    Tarvello::Core::InitializationSucceeded().Connect(
        this, &DynamicLanguageChanger::InitializeLanguages, lifetime);
}

void DynamicLanguageChanger::InitializeLanguages() {
  if (auto* localization = Tarvello::Core::Localization())
    languages = localization->GetAllLanguageNames();
  // Set even without a localization service; the list is then empty and no number key selects
  // anything.
  initialized = true;
}

void DynamicLanguageChanger::Update() {
  if (!initialized) return;
  SetLanguageWithKey();
  CycleThroughLanguagesWithBackQuote();
}

void DynamicLanguageChanger::Choose(const std::string& language) {
  Modules::IDataModule* data = Modules::Modules::Data();
  if (Save::SaveData* save = data ? data->SaveData() : nullptr)
    save->Local().SetActiveLanguage(language);
  Tarvello::Log::Warning("Language changed to: " + language);
}

void DynamicLanguageChanger::SetLanguageWithKey() {
  Engine::Input* input = Tarvello::Engine::EngineContext::GetInput();
  if (!input) return;
  // Both bounds matter, as there may be fewer languages than keys. The key '0' stands at index 9
  // and picks the tenth language. The first pressed key in array order wins the frame.
  for (std::size_t i = 0; i < keyCodes.size() && i < languages.size(); ++i)
    if (input->GetKeyDown(keyCodes[i])) {
      Choose(languages[i]);
      return;
    }
}

void DynamicLanguageChanger::CycleThroughLanguagesWithBackQuote() {
  Engine::Input* input = Tarvello::Engine::EngineContext::GetInput();
  if (!input || !input->GetKeyDown('`')) return;
  Modules::IDataModule* data = Modules::Modules::Data();
  Save::SaveData* save = data ? data->SaveData() : nullptr;
  const std::string current = save ? save->Local().GetActiveLanguageName() : std::string();
  Choose(GetNextLanguage(current));
}

// The remainder wraps the end to the start: with three languages, index 2 leads to (2 + 1) % 3 =
// 0. A name not in the list comes back unchanged.
std::string DynamicLanguageChanger::GetNextLanguage(const std::string& currentLanguage) const {
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == currentLanguage) return languages[(i + 1) % languages.size()];
  return currentLanguage;
}

void Rotate::Start() { angle = GetTransform().EulerAngles(); }

// The angle accumulates in the field and is never read back from the transform, so a rotation set
// elsewhere is overwritten on the next frame.
void Rotate::Update() {
  angle.y += DegreesPerSecond * Manager().Time().deltaTime;
  GetTransform().SetEulerAngles(angle);
}

// Start and the status handler both end here, and the handler's flag is not passed on.
void SetObjectActiveByInternetAccessStatus::UpdateSceneObjectState() {
  if (sceneObjectToActivateByNoInternetAccess)
    sceneObjectToActivateByNoInternetAccess->SetActive(false);
}

}  // namespace Simmerak::Legacy
