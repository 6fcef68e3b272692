#include "game/ui/city/UIBuildingIcon.h"

#include <fmt/format.h>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/Configuration.h"
#include "game/config/IBuildingData.h"
#include "game/config/Restaurants.h"
#include "game/ui/city/UIBuildingPopups.h"

namespace Simmerak::UI {

namespace {

bool IsRestaurant(const std::string& buildingId) {
  Data::Configuration* configuration = Data::Configuration::Current();
  std::shared_ptr<Data::RestaurantData> restaurant;
  return configuration &&
         configuration->Restaurants()->TryGetRestaurantData(buildingId, restaurant) && restaurant;
}

}  // namespace

void UIBuildingIcon::Show(std::shared_ptr<Data::IBuildingData> data) {
  buildingData = std::move(data);
  if (buildingData) {
    if (requireStarsLabel)
      requireStarsLabel->SetText(std::to_string(buildingData->ProgressPointsRequiredForLevel(1)));
    const ::Engine::Sprite& sprite =
        IsRestaurant(buildingData->Id()) ? restaurantBackgroundPanel : landmarkBackgroundPanel;
    auto* renderer = background ? background->GetComponent<::Engine::SpriteRenderer>() : nullptr;
    if (renderer && sprite) renderer->sprite = sprite;
  }
  Object().SetActive(true);
}

void UIBuildingIcon::RemapReferences(const ::Engine::CloneMap& map) {
  requireStarsLabel = map.Remap(requireStarsLabel);
  background = map.Remap(background);
}

void UICurrentRestaurantProgress::SetProgress(int current, int max) {
  // A restaurant without levels shows an empty bar rather than dividing by nothing.
  const float ratio = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
  if (bar) {
    const float scale = ratio * fullScale;
    glm::vec3 size = bar->LocalScale();
    size.x = scale;
    bar->SetLocalScale(size);
    glm::vec3 position = bar->LocalPosition();
    position.x = positionDivider != 0 ? scale / positionDivider : 0.0f;
    bar->SetLocalPosition(position);
  }
  if (label) label->SetText(fmt::format("{0}/{1}", current, max));
}

void UICurrentRestaurantProgress::RemapReferences(const ::Engine::CloneMap& map) {
  bar = map.Remap(bar);
  label = map.Remap(label);
}

}  // namespace Simmerak::UI

namespace Simmerak::UI {

void UIBuildingIcon::ShowBuildingInfo() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* popup = ui ? dynamic_cast<UIBuildingConstructionPopUp*>(
                         ui->GetWindow(UIBuildingConstructionPopUp::WindowKey))
                   : nullptr;
  // Shown only with its building, never unfilled.
  if (popup && buildingData) popup->Show(buildingData->Id());
}

}  // namespace Simmerak::UI
