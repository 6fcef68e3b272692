#include "game/tutorial/CityMapTutorials.h"

#include "base/reflection/TypeBuilder.h"
#include "game/city/BuildingPresentation.h"

namespace Simmerak::Tutorial {

// ---- Map

namespace {

/// The map lesson's ring round the progress bar: high enough to take in the stars below its
/// markers, and as wide for that height as the bar with its star needs.
constexpr float ProgressBarRingSize = 1.4f;
constexpr float ProgressBarRingRatio = 2.9f;

/// The progress bar's star, which the star count stands on and the bar ends in.
const UiRef ProgressStar = UiRef::Named("UICityHUD/Progress/Star");
/// The bar with its markers and the stars each waits for: what the bar's step speaks of.
const UiRef ProgressMarkers[] = {
    {UiObject::CityProgressBar, "", 0},
    UiRef::Named("UICityHUD/Progress/Restaurant"),
    UiRef::Named("UICityHUD/Progress/Restaurant/Stars"),
    UiRef::Named("UICityHUD/Progress/Landmark"),
    UiRef::Named("UICityHUD/Progress/Landmark/Stars"),
    UiRef::Named("UICityHUD/Progress/City"),
    UiRef::Named("UICityHUD/Progress/City/Stars"),
};

}  // namespace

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
    case 0: {
      IncreaseCurrentStep();
      // Round the star the count stands on, flattened along the screen's edges the star stands
      // at rather than running off them. (The count's box reaches past the star's picture.)
      const UiRef star[] = {ProgressStar};
      if (const std::optional<RingFit> ring = RingRoundHud(star, CityHudNeighbours()))
        PointOutFitted(*ring);
      else
        PointOutUi({UiObject::CityStarLabel, "", 0}, PointKind::Position, 1.2f, 1);
      break;
    }
    case 1: {
      IncreaseCurrentStep();
      // Round the bar with its markers and the stars they wait for, which the step speaks of,
      // off the counters beside it and the festival's button below it, and as little off the
      // screen as the bar at its corner allows. The star the bar ends in, which the step before
      // ringed, is left for the ring's line to pass over: a ring round it too runs far off the
      // screen's top and side, and at 4:3 reaches the counters.
      const std::optional<RingFit> ring = RingRoundHud(ProgressMarkers, CityHudNeighbours());
      if (ring)
        PointOutFitted(*ring);
      else
        PointOutUi({UiObject::CityProgressBar, "", 0}, PointKind::Position, ProgressBarRingSize,
                   ProgressBarRingRatio);
      break;
    }
    case 2:
      IncreaseCurrentStep();
      OnTutorialTapAnywhereAtLastStep();
      break;
    default:
      break;
  }
}

void MapTutorial::OnTutorialTapAnywhereAtLastStep() {
  buildingPresentation = Restaurant;
  LeadToRestaurant({Restaurant, "the café", true, false, BuildingPoint::Above, 2.4f},
                   Later(&MapTutorial::OnRestaurantClicked));
}

void MapTutorial::OnRestaurantClicked() { RestaurantTapped(buildingPresentation); }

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
  // The travel button's own handler may open the city selection after this one has run: until
  // the selection shows, its Naples entry is not there to find.
  if (screen->CentreInCitySelection(UiRef::Named(NaplesButton))) {
    PointOutUi(UiRef::Named(NaplesButton), PointKind::Position, 4.8f, 1);
    return;
  }
  if (!screen->ListenToShown(TutorialWindow::CitySelection, Later(&WorldMapTutorial::PointAtNaples),
                             Listeners()))
    Abort("the city selection is missing");
}

void WorldMapTutorial::PointAtNaples() {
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

void BuildingTutorialBase::PointOutBuilt(BuildingPoint point, float size, float ratio,
                                         bool dragOff) {
  if (HasEnded()) return;
  if (!HasBuilding()) return Abort("no building finished its animation");
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  if (dragOff) screen->SetMapDrag(false);
  if (std::optional<glm::vec2> found =
          Need(screen->BuildingScreenPoint(BuildingId(), point), BuildingId()))
    PointOutPoint(*found, size, ratio);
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
  PointOutBuilt(BuildingPoint::Position, 2, 1, false);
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
  PointOutBuilt(LandmarkPoint(), LandmarkSize(), LandmarkRatio(), true);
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
  LeadToRestaurant({SecondRestaurant, "the burger truck", false, true, BuildingPoint::Position,
                    RestaurantSize()},
                   Later(&LandmarkTutorialBase::OnRestaurantClicked));
}

void LandmarkTutorialBase::OnRestaurantClicked() { RestaurantTapped(SecondRestaurant); }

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
  PointOutBuilt(BuildingPoint::ColliderCentreOrButton, 2.2f, 1, true);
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
