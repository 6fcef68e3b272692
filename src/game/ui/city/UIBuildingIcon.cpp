/*
 * Puts a building record on its map icon and scales the progress bar of a restaurant. Show stores
 * the record that ShowBuildingInfo reads on a tap, so a tap before the first Show opens nothing.
 * The popup gets the building's id and looks the record up itself.
 */
#include "game/ui/city/UIBuildingIcon.h"

#include <fmt/format.h>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/city/BuildingPresentation.h"
#include "game/config/IBuildingData.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"
#include "game/ui/city/UIBuildingPopups.h"

namespace Simmerak::UI {

// The tap is connected only if the object also carries a WorldButton2D; without one the icon still
// displays but does not react.
void UIBuildingIcon::Awake() {
  if (auto* button = Object().GetComponent<City::WorldButton2D>())
    button->Clicked.Connect(this, &UIBuildingIcon::ShowBuildingInfo, Life());
}

void UIBuildingIcon::Show(std::shared_ptr<Data::IBuildingData> data) {
  currentData = std::move(data);
  const ::Engine::Sprite* background = nullptr;
  // A null record fails both casts, so background stays null and the block that dereferences
  // currentData is skipped.
  if (dynamic_cast<const Data::RestaurantData*>(currentData.get()))
    background = &restaurantBackgroundPanel;
  else if (dynamic_cast<const Data::LandmarkData*>(currentData.get()))
    background = &landmarkBackgroundPanel;
  if (background) {
    if (requireStarsLabel)
      requireStarsLabel->SetText(std::to_string(currentData->ProgressPointsRequiredForLevel(1)));
    if (auto* renderer = Object().GetComponent<::Engine::SpriteRenderer>())
      renderer->sprite = *background;
  }
  Object().SetActive(true);
}

void UIBuildingIcon::RemapReferences(const ::Engine::CloneMap& map) {
  requireStarsLabel = map.Remap(requireStarsLabel);
}

void UICurrentRestaurantProgress::SetProgress(int current, int max) {
  // A restaurant without levels shows an empty bar rather than dividing by nothing.
  const float ratio = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
  if (::Engine::Transform* bar = progressBarTransform.Get()) {
    // With the default scale 15 and divider 6, 3 of 12 levels give ratio 0.25, scale 3.75 and
    // local x 0.625; a full bar gives 15 and 2.5. Only x changes, y and z keep their values.
    const float scale = ratio * fullScale;
    glm::vec3 size = bar->LocalScale();
    size.x = scale;
    bar->SetLocalScale(size);
    glm::vec3 position = bar->LocalPosition();
    position.x = positionDivider != 0 ? scale / positionDivider : 0.0f;
    bar->SetLocalPosition(position);
  }
  if (progressText) progressText->SetText(fmt::format("{0}/{1}", current, max));
}

void UICurrentRestaurantProgress::RemapReferences(const ::Engine::CloneMap& map) {
  // The handles are exchanged through the map so that a cloned bar drives its own transform and
  // label.
  progressBarTransform = map.Remap(progressBarTransform);
  progressText = map.Remap(progressText);
}

}  // namespace Simmerak::UI

namespace Simmerak::UI {

void UIBuildingIcon::ShowBuildingInfo() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* popup = ui ? dynamic_cast<UIBuildingConstructionPopUp*>(
                         ui->GetWindow(UIBuildingConstructionPopUp::WindowKey))
                   : nullptr;
  // Shown only with its building, never unfilled.
  if (popup && currentData) popup->Show(currentData->Id());
}

}  // namespace Simmerak::UI
