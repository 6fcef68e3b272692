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

/// The icon over a building of the map that is not built yet: the progress points its first
/// level needs, on the background of a restaurant or of a landmark, worn by the sprite renderer
/// of the icon's object. A tap on the icon (a map button on its object) opens the construction
/// popup.
class UIBuildingIcon : public ::Engine::Component {
 public:
  Base::Handle<::Engine::Label> requireStarsLabel;
  ::Engine::Sprite restaurantBackgroundPanel;
  ::Engine::Sprite landmarkBackgroundPanel;

  /// Remembers the record; a restaurant or a landmark sets the label and the background, any
  /// other record (or none) leaves both as they were. The icon's object is activated.
  void Show(std::shared_ptr<Data::IBuildingData> data);
  const std::shared_ptr<Data::IBuildingData>& CurrentData() const { return currentData; }
  /// A tap on the icon: the construction popup, filled with this building.
  void ShowBuildingInfo();
  void RemapReferences(const ::Engine::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<Data::IBuildingData> currentData;
};

/// The bar of the latest restaurant on the map: its completed levels out of all of them, as a
/// bar that grows sideways from its left end and as the text "completed/all".
class UICurrentRestaurantProgress : public ::Engine::Component {
 public:
  static constexpr float DefaultFullScale = 15;

  Base::Handle<::Engine::Transform> progressBarTransform;
  Base::Handle<::Engine::Label> progressText;
  /// The bar's horizontal scale when every level is done.
  float fullScale = DefaultFullScale;
  /// The bar's local x is its scale divided by this, so that its left end stays in place.
  float positionDivider = 6;

  void SetProgress(int current, int max);
  void RemapReferences(const ::Engine::CloneMap& map) override;
};

}  // namespace Simmerak::UI
