#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "engine/scene/Component.h"
#include "game/ui/city/CitySprites.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class CloneMap;
class GameObject;
class Image;
class Label;
class Transform;
}  // namespace Engine

namespace Simmerak::Data {
class CityData;
class SpecialCustomerData;
}  // namespace Simmerak::Data

namespace Simmerak::UI {

/// One entry of the album's list: a landmark's special customer, locked or unlocked, with the
/// completed levels its landmark's first level needs.
class UISpecialCustomerListElementPresentation : public ::Engine::Component {
 public:
  /// The requirement text's format: {0} completed levels of the landmark's city, {1} the
  /// completed levels its level 1 needs.
  std::string completedLevelsRequirementLocalizationKey;
  Base::Handle<::Engine::GameObject> specialCustomerNotUnlockedObject;
  Base::Handle<::Engine::GameObject> specialCustomerUnlockedObject;
  Base::Handle<::Engine::GameObject> selectionActiveObject;
  Base::Handle<::Engine::GameObject> selectionInactiveObject;
  Base::Handle<::Engine::Image> specialCustomerPortraitImage;
  Base::Handle<::Engine::Label> specialCustomerCompletedLevelsRequirementLabel;
  /// Selects the entry; the list wires it.
  Base::Handle<::Engine::Button> selectButton;
  bool IsSelected = false;
  std::shared_ptr<Data::SpecialCustomerData> CachedSpecialCustomerData;

  void Initialize(std::shared_ptr<Data::SpecialCustomerData> data);
  void RefreshPresentation();
  void RemapReferences(const ::Engine::CloneMap& map) override;
  void Select();
  void Deselect();

 private:
  PictureWait portraitWait;  // last member, so it ends first
};

/// The album's list: one entry per landmark of a city, made from a template as more are
/// needed and reused afterwards.
class UISpecialCustomerListPresentation : public UIPanelChild {
 public:
  Base::Handle<UISpecialCustomerListElementPresentation> levelListElementTemplate;
  Base::Handle<::Engine::Transform> levelListParent;
  Base::Signal<std::shared_ptr<Data::SpecialCustomerData>> SpecialCustomerDataSelected;
  std::vector<Base::Handle<UISpecialCustomerListElementPresentation>> CreatedListElements;
  std::vector<Base::Handle<UISpecialCustomerListElementPresentation>> AvailableListElements;
  std::shared_ptr<Data::CityData> CachedCityData;

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override;
  void PresentForCity(std::shared_ptr<Data::CityData> city);
  void SelectElement(UISpecialCustomerListElementPresentation* entry);

 private:
  UISpecialCustomerListElementPresentation* NextElement();
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The album's detail of one special customer: name, portrait and level, the skill's name, icon
/// and description at that level, and the completed levels its landmark's next level needs.
class UISpecialCustomerPresentation : public ::Engine::Component {
 public:
  Base::Handle<::Engine::GameObject> unlockedObject;
  Base::Handle<::Engine::GameObject> lockedObject;
  Base::Handle<::Engine::GameObject> nextUpgradeInfo;
  Base::Handle<::Engine::Label> specialCustomerNameLabel;
  Base::Handle<::Engine::Label> currentLevelLabel;
  Base::Handle<::Engine::Label> bonusNameLabel;
  Base::Handle<::Engine::Label> bonusDescriptionLabel;
  Base::Handle<::Engine::Label> starsForNextUpgradeLabel;
  Base::Handle<::Engine::Image> specialCustomerPortraitImage;
  Base::Handle<::Engine::Image> bonusIconImage;

  void PresentForSpecialCustomer(std::shared_ptr<Data::SpecialCustomerData> customer);
  void UpdateLabels(const std::shared_ptr<Data::SpecialCustomerData>& customer);
  void RefreshLabels() { UpdateLabels(currentData); }
  const std::shared_ptr<Data::SpecialCustomerData>& CurrentData() const { return currentData; }

 private:
  std::shared_ptr<Data::SpecialCustomerData> currentData;
  PictureWait portraitWait;  // last member, so it ends first
};

/// The special customers of a city, one per landmark, with the detail of the selected one;
/// arrows page to the next or previous unlocked city. It always opens on the player's city.
/// The portraits of another city wait for that city's bundle, which the album has the asset
/// module load and gives back once it is hidden.
class UISpecialCustomersAlbumPanel : public UIBaseStandardPanel {
 public:
  Base::Handle<::Engine::Label> currentCityLabel;
  Base::Handle<UISpecialCustomerListPresentation> specialCustomerListPresentation;
  Base::Handle<UISpecialCustomerPresentation> specialCustomerPresentation;
  std::shared_ptr<Data::CityData> CurrentCityData;
  /// The arrows and the close button; wired when the panel initializes.
  Base::Handle<::Engine::Button> nextCityButton;
  Base::Handle<::Engine::Button> previousCityButton;
  Base::Handle<::Engine::Button> closeButton;

  void PresentForCity(std::shared_ptr<Data::CityData> city);
  void PresentForNextCity();
  void PresentForPreviousCity();
  static std::shared_ptr<Data::CityData> GetNextUnlockedCity(const Data::CityData& city);
  static std::shared_ptr<Data::CityData> GetPreviousUnlockedCity(const Data::CityData& city);

 protected:
  void OnWillShow() override;
  void OnHidden() override;
  void Initialize() override;
  void Deinitialize() override;

 private:
  static std::shared_ptr<Data::CityData> GetUnlockedCity(const Data::CityData& city, int direction);
  void GiveBackBundles();
  /// Bundles the album had loaded for portraits, to unload once it is hidden.
  std::vector<std::string> borrowedBundles;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
