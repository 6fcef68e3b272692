/*
 * Runs the cards of the city selection and the window that holds them. Each card derives its look
 * in UpdatePresentation from the configuration, the player's progress and whether the city's asset
 * bundles are present, and repeats this when bundles load or its own download ends. Its buttons
 * lead either to a download or to travel, and travel to the city already loaded just closes the
 * window. The window itself sets its title and can move the strip to a given city.
 */
#include "game/ui/city/UICitySelectionPanel.h"
#include "game/flow/FlowSupport.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"
#include "game/ui/city/LocalizedText.h"

namespace Simmerak::UI {

namespace {

using Flow::Assets;

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// Rounds down, so with 5 stars a ratio of 0.5 gives 2.5 and lights 2, and the fifth star waits for
// a ratio of 1. The early return also keeps the clamp's upper bound from falling below its lower
// one.
int LitProgressStars(int starCount, float ratio) {
  if (starCount < 1) return 0;
  const auto lit = static_cast<int>(std::floor(static_cast<float>(starCount) * ratio));
  return std::clamp(lit, 0, starCount);
}

void UICitySelectionControl::Initialize() {
  lifetime.Restart();
  if (loadCityButton)
    loadCityButton->Clicked.Connect(this, &UICitySelectionControl::LoadCity, lifetime);
  if (downloadCityButton)
    downloadCityButton->Clicked.Connect(this, &UICitySelectionControl::DownloadCity, lifetime);
  if (Data::AssetBundles::IAssets* assets = Assets())
    assets->AssetBundleLoaded.Connect(
        [this](const std::string&) {
          // The event's argument is ignored: whichever bundle arrived, the card redraws only once
          // its own city is complete.
          if (IsDownloaded()) UpdatePresentation();
        },
        lifetime);
  UpdatePresentation();
}

bool UICitySelectionControl::IsDownloaded() const {
  Data::AssetBundles::IAssets* assets = Assets();
  // Without an asset module there is nothing to fetch, so the city counts as downloaded.
  return !assets || assets->AreCityAssetBundlesDownloaded(cityId);
}

void UICitySelectionControl::UpdatePresentation() {
  Data::Configuration* configuration = Data::Configuration::Current();
  auto city = configuration ? configuration->Cities()->GetCityData(cityId) : nullptr;
  if (!city) {
    SetActive(cityLockedSceneObject, false);
    SetActive(cityUnlockedSceneObject, false);
    SetActive(comingSoonSceneObject, true);
    // A city still to come can be neither travelled to nor downloaded.
    if (loadCityButton) loadCityButton->Object().SetActive(false);
    if (downloadCityButton) downloadCityButton->Object().SetActive(false);
    return;
  }
  SetActive(comingSoonSceneObject, false);
  // Undoes the hiding in the branch above, in case the city has since appeared in the
  // configuration.
  if (loadCityButton) loadCityButton->Object().SetActive(true);
  const int completed = city->GetCompletedLevelCount();
  const int all = city->GetLevelCount();
  const bool unlocked = city->IsUnlocked();
  // A city without levels shows no progress rather than dividing by nothing.
  const float ratio = all > 0 ? static_cast<float>(completed) / static_cast<float>(all) : 0.0f;
  if (collectedStarProgressSlider) collectedStarProgressSlider->SetValue(ratio);
  const int stars = static_cast<int>(cityProgressStarsControl.size());
  const int lit = LitProgressStars(stars, ratio);
  for (int i = 0; i < stars; ++i) cityProgressStarsControl[i].SetPresentationActive(i < lit);
  // Both conditions must hold for the unlocked look, so an unlocked city that is not downloaded
  // still shows the locked object, together with the download button.
  const bool downloaded = unlocked && IsDownloaded();
  if (downloadCityButton) downloadCityButton->Object().SetActive(unlocked && !downloaded);
  SetActive(cityLockedSceneObject, !downloaded);
  SetActive(cityUnlockedSceneObject, downloaded);
  if (loadCityButton) loadCityButton->SetInteractable(downloaded);
  // For a locked city the trophy and the count label keep their previous state.
  if (!unlocked) return;
  trophyImage.SetPresentationActive(completed == all);
  if (cityProgressLabel) cityProgressLabel->SetText(fmt::format("{0}/{1}", completed, all));
}

// Travels only if another city is loaded. Otherwise the player is already there, and the nearest
// UICitySelectionPanel among the card's parents is hidden instead.
void UICitySelectionControl::LoadCity() {
  if (!IsDownloaded()) return;
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (!gameplay) return;
  if (!gameplay->IsCityLoaded(cityId)) {
    gameplay->TransitionToCity(cityId);
    return;
  }
  // Hidden through the window it belongs to.
  for (auto* object = &Object(); object; object = object->Parent())
    if (auto* panel = object->GetComponent<UICitySelectionPanel>()) {
      if (panel->IsVisible()) panel->Tarvello::UI::UIElement::Hide();
      return;
    }
}

void UICitySelectionControl::DownloadCity() {
  if (IsDownloaded()) return;
  // The download may outlast the card, so the callback holds a handle and checks it rather than
  // capturing this.
  if (Data::AssetBundles::IAssets* assets = Assets())
    assets->DownloadCityAssetBundles(cityId, [card = Base::Handle<UICitySelectionControl>(this)] {
      if (card) card->UpdatePresentation();
    });
}

void UICitySelectionPanel::OnWillShow() {
  // An empty key leaves the label's existing text alone.
  if (titleText && !titleKey.empty()) titleText->SetText(LocalizedText(titleKey));
  UIBaseStandardPanel::OnWillShow();
}

void UICitySelectionPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
}

// Only the strip's x changes, and the first entry for the city is used. A city without an entry
// still opens the window, with the strip left where it was.
void UICitySelectionPanel::ShowOnCity(const std::string& cityId) {
  Tarvello::UI::UIElement::Show();
  if (!content) return;
  for (const FixedCityPosition& position : fixedCityPositions)
    if (position.id == cityId) {
      glm::vec2 at = content->AnchoredPosition();
      at.x = position.posX;
      content->SetAnchoredPosition(at);
      return;
    }
}

}  // namespace Simmerak::UI
