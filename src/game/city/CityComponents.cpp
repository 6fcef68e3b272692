/*
 * Gives map objects their behaviour: a restaurant button opens its panel, a collider button shows
 * itself by the state of the current city, and a loader picks the objects of the current language.
 * Initialize of the collider button needs a city whose own Initialize has run, or the object is
 * hidden.
 */
#include "game/city/CityComponents.h"

#include "engine/scene/GameObject.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/city/BuildingPresentation.h"
#include "game/city/City.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/SceneLocaleUtils.h"
#include "game/ui/CityWindows.h"

namespace Simmerak::City {

void RestaurantButton::Awake() {
  if (WorldButton2D* target = restaurantClickButton.Get())
    target->Clicked.Connect(this, &RestaurantButton::OnClicked, Life());
}

void RestaurantButton::OnClicked() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* panel = ui ? ui->GetWindow<UI::UIRestaurantPresentationPanel>() : nullptr;
  if (!panel) return;
  // The restaurant is set before the panel is shown, so it does not open with the previous one.
  panel->PresentForRestaurant(restaurantId);
  panel->Show();
}

void BuildingColliderButton::Initialize() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  City* city = gameplay ? gameplay->CurrentCity() : nullptr;
  Object().SetActive(city && city->IsBuildingActive(buildingId));
}

void LocalizedPrototypeLoader::Start() {
  const std::string suffix = "_" + Utilities::SceneLocaleUtils::GetCurrentLanguageCode();
  // The suffix may stand anywhere in the name: for the code "en", "Sign_en" and "Sign_en_big" are
  // shown and "Sign_fr" is hidden.
  for (const auto& object : localizedObjects)
    if (object) object->SetActive(object->Name().find(suffix) != std::string::npos);
}

}  // namespace Simmerak::City
