#pragma once

#include <string>

#include "game/tutorial/SpecificTutorialBase.h"

namespace Simmerak::Tutorial {

/// The city map's lessons: the progress display, new buildings, the second city.

/// Explains the stars and the progress bar, then sends the player into the café.
class MapTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<MapTutorial> type);

  static constexpr const char* Restaurant = "sf.r1_pancakes_cafe";

  void OnCityStart() override;
  void OnTutorialTapAnywhere() override;
  void OnRestaurantClicked();
  void OnCityLeft() override;

 private:
  void OnTutorialTapAnywhereAtLastStep();
  std::string buildingPresentation;  // the id of the building tapped to finish
};

/// Follows the congratulations of a new city to the city selection and points at Naples.
class WorldMapTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<WorldMapTutorial> type);

  static constexpr const char* TravelButton = "ButtonTravel";
  static constexpr const char* NaplesButton = "CityButtonNaples/Unlocked";

  void OnCityStart() override;
  void OnTutorialTapAnywhere() override;
  void OnCongratsShown();
  void OnCongratsOkClick();
  void OnWorldMapClick();
  void PointAtNaples();
};

/// A map building just built: waits for the upgrade animations, then points at it.
class BuildingTutorialBase : public SpecificTutorialBase {
 public:
  City::BuildingPresentation* BuildingPresentation() const override { return building; }
  void OnCityBuildingFinished(City::BuildingPresentation* buildingPresentation) override;
  void OnCityLeft() override;
  /// Back on the map with the building known: the current step is shown again, since the
  /// animation that first showed it will not come again.
  void OnCityStart() override;

 protected:
  virtual void ShowStep() = 0;
  /// Points out the building whose animation finished last, at `point`, the map drag stopped
  /// first when `dragOff`.
  void PointOutBuilt(BuildingPoint point, float size, float ratio, bool dragOff);
  /// The id of the building the last finished animation reported.
  const std::string& BuildingId() const { return buildingId; }
  bool HasBuilding() const { return !buildingId.empty(); }

 private:
  City::BuildingPresentation* building = nullptr;
  std::string buildingId;
};

/// Presents the burger truck once its building stands.
class SecondRestaurantMapTutorial : public BuildingTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<SecondRestaurantMapTutorial> type);
  void OnTutorialTapAnywhere() override;
  void OnCityBuildingFinishedAnimation() override;

 protected:
  void ShowStep() override;
};

/// Presents a new landmark, then sends the player to the burger truck.
class LandmarkTutorialBase : public BuildingTutorialBase {
 public:
  static constexpr const char* SecondRestaurant = "sf.r2_burger_truck";

  void OnTutorialTapAnywhere() override;
  void OnCityBuildingFinishedAnimation() override;
  void OnRestaurantClicked();

 protected:
  void ShowStep() override;
  void PointAtRestaurant();
  virtual BuildingPoint LandmarkPoint() const = 0;
  virtual float LandmarkSize() const = 0;
  virtual float LandmarkRatio() const = 0;
  virtual float RestaurantSize() const = 0;
};

class LandmarkTutorial : public LandmarkTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<LandmarkTutorial> type);

 protected:
  BuildingPoint LandmarkPoint() const override { return BuildingPoint::ColliderCentre; }
  float LandmarkSize() const override { return 2.2f; }
  float LandmarkRatio() const override { return 0.7f; }
  float RestaurantSize() const override { return 2; }
};

class LandmarkSecondTutorial : public LandmarkTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<LandmarkSecondTutorial> type);

 protected:
  BuildingPoint LandmarkPoint() const override { return BuildingPoint::Position; }
  float LandmarkSize() const override { return 1.2f; }
  float LandmarkRatio() const override { return 1; }
  float RestaurantSize() const override { return 1.4f; }
};

/// Greets the player in Naples and points at the coins.
class NaplesTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<NaplesTutorial> type);
  void OnCityStart() override;
  void OnTutorialTapAnywhere() override;
};

/// Presents Naples' first landmark and the special customers button.
class NaplesAlbumTutorial : public BuildingTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<NaplesAlbumTutorial> type);
  void OnTutorialTapAnywhere() override;
  void OnCityBuildingFinishedAnimation() override;

 protected:
  void ShowStep() override;
};

}  // namespace Simmerak::Tutorial
