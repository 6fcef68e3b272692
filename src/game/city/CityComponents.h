#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Simmerak::City {

class WorldButton2D;

/// A restaurant's map button: a click opens the restaurant window for `restaurantId`.
class RestaurantButton : public Engine::Component {
 public:
  std::string restaurantId;
  Base::Handle<WorldButton2D> restaurantClickButton;

  const std::string& RestaurantId() const { return restaurantId; }
  WorldButton2D* RestaurantClickButton() const { return restaurantClickButton.Get(); }

 protected:
  void Awake() override;

 private:
  void OnClicked();
};

/// A landmark's map button; it has no behaviour of its own.
class LandmarkButton : public Engine::Component {
 public:
  std::string landmarkId;
  Base::Handle<WorldButton2D> landmarkClickButton;

  const std::string& LandmarkId() const { return landmarkId; }
  WorldButton2D* LandmarkClickButton() const { return landmarkClickButton.Get(); }
};

/// Shows its object only while a building ("id"), or one level of it ("id+N"), is unlocked.
class BuildingColliderButton : public Engine::Component {
 public:
  std::string buildingId = "EMPTY";

  void Initialize();
  void Deinitialize() {}
  void ShowBuildingInfo() {}
};

/// Keeps only the variant of an object made for the current language (named "_<code>").
class LocalizedPrototypeLoader : public Engine::Component {
 public:
  std::vector<Base::Handle<Engine::GameObject>> localizedObjects;

 protected:
  void Start() override;
};

}  // namespace Simmerak::City
