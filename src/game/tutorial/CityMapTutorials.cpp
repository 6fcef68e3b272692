#include "game/tutorial/CityMapTutorials.h"

#include "base/reflection/TypeBuilder.h"
#include "game/city/BuildingPresentation.h"

namespace Simmerak::Tutorial {

// ---- Map

void MapTutorial::Describe(Base::TypeBuilder<MapTutorial> type) {
  type.Named("Simmerak.Tutorial.MapTutorial").Inherits<SpecificTutorialBase>();
}

void MapTutorial::OnCityStart() {
  if (HasEnded()) return;
  // A message would hide the café from a player back at the last step; point at it again.
  if (CurrentStep() == 3) return OnTutorialTapAnywhereAtLastStep();
  Message();
}

void MapTutorial::OnTutorialTapAnywhere() {
  if (HasEnded()) return;
  switch (CurrentStep()) {
    case 0:
      IncreaseCurrentStep();
      PointOutUi({UiObject::CityStarLabel, "", 0}, PointKind::Position, 1.2f, 1);
      break;
    case 1:
      IncreaseCurrentStep();
      PointOutUi({UiObject::CityProgressBar, "", 0}, PointKind::Position, 1.2f, 5);
      break;
    case 2:
      IncreaseCurrentStep();
      OnTutorialTapAnywhereAtLastStep();
      break;
    default:
      break;
  }
}

void MapTutorial::OnTutorialTapAnywhereAtLastStep() {
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  screen->SetMapDrag(false);
  if (!screen->HasBuilding(Restaurant, true)) return Abort("no active building of the café");
  if (!screen->BuildingTakesTaps(Restaurant)) return Abort("the café's building takes no tap");
  screen->CloseWindowsOverMap();
  buildingPresentation = Restaurant;
  if (!screen->AttachBuildingAction(Restaurant, Later(&MapTutorial::OnRestaurantClicked)))
    return Abort("the café's building takes no tap");
  if (std::optional<glm::vec2> point = Need(
          screen->BuildingScreenPoint(Restaurant, BuildingPoint::Above), "the café's building"))
    HighlightPoint(*point, ShowHand::Right, 2.4f, 1);
}

void MapTutorial::OnRestaurantClicked() {
  if (ITutorialScreen* screen = Screen()) {
    screen->SetMapDrag(true);
    screen->DetachBuildingAction(buildingPresentation);
  }
  IncreaseCurrentStep();
  Hide();
}

void MapTutorial::OnCityLeft() {
  if (ITutorialScreen* screen = Screen(); screen && !buildingPresentation.empty())
    screen->DetachBuildingAction(buildingPresentation);
  SpecificTutorialBase::OnCityLeft();
}

// ---- World map

void WorldMapTutorial::Describe(Base::TypeBuilder<WorldMapTutorial> type) {
  type.Named("Simmerak.Tutorial.WorldMapTutorial").Inherits<SpecificTutorialBase>();
}

void WorldMapTutorial::OnCityStart() {
  if (HasEnded()) return;
  MarkCompletedInSave();
  if (CurrentStep() != 0) return;
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  Listeners().Restart();
  if (!screen->ListenToShown(TutorialWindow::CityUnlocked,
                             Later(&WorldMapTutorial::OnCongratsShown), Listeners()))
    Abort("the city unlock window is missing");
}

void WorldMapTutorial::OnCongratsShown() {
  Listeners().Restart();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  if (!screen->ListenToClick({UiObject::CongratsOkButton, "", 0},
                             Later(&WorldMapTutorial::OnCongratsOkClick), Listeners()))
    Abort("the city unlock window's OK button is missing");
}

void WorldMapTutorial::OnCongratsOkClick() {
  IncreaseCurrentStep();
  Listeners().Restart();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  UiRef travel = UiRef::Named(TravelButton);
  if (!screen->ListenToClick(travel, Later(&WorldMapTutorial::OnWorldMapClick), Listeners()))
    return Abort("scene object \"ButtonTravel\" is missing");
  HighlightUi(travel, PointKind::Centre, ShowHand::Left, 0.8f, 1);
}

void WorldMapTutorial::OnWorldMapClick() {
  IncreaseCurrentStep();
  Listeners().Restart();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  UiRef naples = UiRef::Named(NaplesButton);
  if (!screen->CentreInCitySelection(naples))
    return Abort("the city selection or its Naples entry is missing");
  PointOutUi(naples, PointKind::Position, 4.8f, 1);
}

void WorldMapTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 2) return;
  IncreaseCurrentStep();
  Hide();
  // The selection was held still for the pointing; it scrolls again afterwards.
  if (ITutorialScreen* screen = Screen()) screen->EnableCitySelectionScroll();
}

// ---- Buildings

void BuildingTutorialBase::OnCityBuildingFinished(City::BuildingPresentation* presentation) {
  if (!presentation) return;
  building = presentation;
  buildingId = presentation->BuildingId();
}

void BuildingTutorialBase::OnCityStart() {
  if (!HasEnded() && HasBuilding()) ShowStep();
}

void BuildingTutorialBase::OnCityLeft() {
  // The map's objects go with the city screen.
  building = nullptr;
  SpecificTutorialBase::OnCityLeft();
}

void SecondRestaurantMapTutorial::Describe(Base::TypeBuilder<SecondRestaurantMapTutorial> type) {
  type.Named("Simmerak.Tutorial.SecondRestaurantMapTutorial").Inherits<SpecificTutorialBase>();
}

void SecondRestaurantMapTutorial::OnCityBuildingFinishedAnimation() {
  if (HasEnded()) return;
  if (!HasBuilding()) return Abort("no building finished its animation");
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  if (std::optional<glm::vec2> point =
          Need(screen->BuildingScreenPoint(BuildingId(), BuildingPoint::Position), BuildingId()))
    PointOutPoint(*point, 2, 1);
}

void SecondRestaurantMapTutorial::ShowStep() { OnCityBuildingFinishedAnimation(); }

void SecondRestaurantMapTutorial::OnTutorialTapAnywhere() {
  if (HasEnded()) return;
  if (CurrentStep() == 0) {
    IncreaseCurrentStep();
    OnCityBuildingFinishedAnimation();
  } else if (CurrentStep() == 1) {
    IncreaseCurrentStep();
    Hide();
  }
}

void LandmarkTutorial::Describe(Base::TypeBuilder<LandmarkTutorial> type) {
  type.Named("Simmerak.Tutorial.LandmarkTutorial").Inherits<SpecificTutorialBase>();
}

void LandmarkSecondTutorial::Describe(Base::TypeBuilder<LandmarkSecondTutorial> type) {
  type.Named("Simmerak.Tutorial.LandmarkSecondTutorial").Inherits<SpecificTutorialBase>();
}

void LandmarkTutorialBase::OnCityBuildingFinishedAnimation() {
  if (HasEnded()) return;
  if (!HasBuilding()) return Abort("no building finished its animation");
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  screen->SetMapDrag(false);
  if (std::optional<glm::vec2> point =
          Need(screen->BuildingScreenPoint(BuildingId(), LandmarkPoint()), BuildingId()))
    PointOutPoint(*point, LandmarkSize(), LandmarkRatio());
}

void LandmarkTutorialBase::ShowStep() {
  if (CurrentStep() == 0)
    OnCityBuildingFinishedAnimation();
  else
    PointAtRestaurant();
}

void LandmarkTutorialBase::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  IncreaseCurrentStep();
  PointAtRestaurant();
}

void LandmarkTutorialBase::PointAtRestaurant() {
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  screen->SetMapDrag(false);
  if (!screen->HasBuilding(SecondRestaurant, false))
    return Abort("scene object \"sf.r2_burger_truck\" is missing");
  // Pointing at a truck that is not built yet would leave a tap that nothing answers.
  if (!screen->BuildingTakesTaps(SecondRestaurant))
    return Abort("the burger truck is not built yet, so its building takes no tap");
  screen->CloseWindowsOverMap();
  screen->MoveCameraTo(SecondRestaurant);
  if (!screen->AttachBuildingAction(SecondRestaurant,
                                    Later(&LandmarkTutorialBase::OnRestaurantClicked)))
    return Abort("the burger truck's building takes no tap");
  if (std::optional<glm::vec2> point =
          Need(screen->BuildingScreenPoint(SecondRestaurant, BuildingPoint::Position),
               "the burger truck's building"))
    HighlightPoint(*point, ShowHand::Right, RestaurantSize(), 1);
}

void LandmarkTutorialBase::OnRestaurantClicked() {
  if (ITutorialScreen* screen = Screen()) {
    screen->SetMapDrag(true);
    screen->DetachBuildingAction(SecondRestaurant);
  }
  IncreaseCurrentStep();
  Hide();
}

// ---- Naples

void NaplesTutorial::Describe(Base::TypeBuilder<NaplesTutorial> type) {
  type.Named("Simmerak.Tutorial.NaplesTutorial").Inherits<SpecificTutorialBase>();
}

void NaplesTutorial::OnCityStart() {
  if (HasEnded()) return;
  Message();
}

void NaplesTutorial::OnTutorialTapAnywhere() {
  if (HasEnded()) return;
  if (CurrentStep() == 0) {
    IncreaseCurrentStep();
    PointOutUi(UiRef::Named("SoftCurrencyIndicator"), PointKind::LowerEdgeMiddle, 1.2f, 1.4f);
  } else if (CurrentStep() == 1) {
    IncreaseCurrentStep();
    Hide();
  }
}

void NaplesAlbumTutorial::Describe(Base::TypeBuilder<NaplesAlbumTutorial> type) {
  type.Named("Simmerak.Tutorial.NaplesAlbumTutorial").Inherits<SpecificTutorialBase>();
}

void NaplesAlbumTutorial::OnCityBuildingFinishedAnimation() {
  if (HasEnded()) return;
  if (!HasBuilding()) return Abort("no building finished its animation");
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  screen->SetMapDrag(false);
  if (std::optional<glm::vec2> point =
          Need(screen->BuildingScreenPoint(BuildingId(), BuildingPoint::ColliderCentreOrButton),
               BuildingId()))
    PointOutPoint(*point, 2.2f, 1);
}

void NaplesAlbumTutorial::ShowStep() {
  if (CurrentStep() == 0) return OnCityBuildingFinishedAnimation();
  if (ITutorialScreen* screen = Screen()) screen->SetMapDrag(false);
  PointOutUi(UiRef::Named("ButtonSpecialCustomers"), PointKind::Centre, 0.8f, 1);
}

void NaplesAlbumTutorial::OnTutorialTapAnywhere() {
  if (HasEnded()) return;
  if (CurrentStep() == 0) {
    IncreaseCurrentStep();
    PointOutUi(UiRef::Named("ButtonSpecialCustomers"), PointKind::Centre, 0.8f, 1);
  } else if (CurrentStep() == 1) {
    if (ITutorialScreen* screen = Screen()) screen->SetMapDrag(true);
    IncreaseCurrentStep();
    Hide();
  }
}

}  // namespace Simmerak::Tutorial
