#pragma once

#include <memory>
#include <string>

#include "base/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {
class CloneMap;
class GameObject;
class Label;
class Transform;
}  // namespace Engine

namespace Simmerak::Data {
class IBuildingData;
}

namespace Simmerak::UI {

/// The icon over a building of the map that is not built yet: the completed levels its first
/// level needs, on the background of a restaurant or of a landmark.
class UIBuildingIcon : public ::Engine::Component {
 public:
  Base::Handle<::Engine::Label> requireStarsLabel;
  /// The object whose sprite renderer wears the background.
  Base::Handle<::Engine::GameObject> background;
  ::Engine::Sprite restaurantBackgroundPanel;
  ::Engine::Sprite landmarkBackgroundPanel;

  void Show(std::shared_ptr<Data::IBuildingData> buildingData);
  const std::shared_ptr<Data::IBuildingData>& BuildingData() const { return buildingData; }
  /// A tap on the icon: the construction popup, filled with this building.
  void ShowBuildingInfo();
  void RemapReferences(const ::Engine::CloneMap& map) override;

 private:
  std::shared_ptr<Data::IBuildingData> buildingData;
};

/// The bar of the latest restaurant on the map: its completed levels out of all of them, as a
/// bar that grows sideways from its left end and as the text "completed/all".
class UICurrentRestaurantProgress : public ::Engine::Component {
 public:
  static constexpr float DefaultFullScale = 15;

  Base::Handle<::Engine::Transform> bar;
  Base::Handle<::Engine::Label> label;
  /// The bar's horizontal scale when every level is done.
  float fullScale = DefaultFullScale;
  /// The bar's local x is its scale divided by this, so that its left end stays in place.
  float positionDivider = 2;

  void SetProgress(int current, int max);
  void RemapReferences(const ::Engine::CloneMap& map) override;
};

}  // namespace Simmerak::UI
