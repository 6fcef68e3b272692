#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/render/Sprite.h"
#include "game/ui/city/CitySprites.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace Simmerak::UI {

/// The popup about a building that is not built yet: its name, a picture of the site and how
/// many completed levels its first level needs.
class UIBuildingConstructionPopUp : public UIBaseModalPanel {
 public:
  /// The key the window service holds it under, which the map's building icon opens.
  static constexpr const char* WindowKey = "UnderConstructionPopup";

  std::string messageLabelLocalizationKey;
  Base::Handle<::Engine::Label> titleLabel;
  Base::Handle<::Engine::Label> messageLabel;
  Base::Handle<::Engine::Image> backgroundImage;
  /// Closes the popup; wired when it initializes.
  Base::Handle<::Engine::Button> closeButton;

  using UIBaseModalPanel::Show;
  /// Fills the popup for the building and shows it; an unknown building shows nothing.
  void Show(const std::string& buildingID);

 protected:
  void Initialize() override;

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Pairs a customer skill's type name with its icon.
struct SkillSpritePair {
  std::string key;
  ::Engine::Sprite value;
};

/// The popup of a landmark on the city map: its name and level, the special customer it hosts
/// with portrait, name and skill at that level, and the completed levels still missing for the
/// next level (or the maximum-level mark). It also holds the skill icons the album uses.
class UILandmarkInfoPopUp : public UIBaseModalPanel {
 public:
  static constexpr int MaximumLevel = 3;

  Base::Handle<::Engine::Label> buildingNameLabel;
  Base::Handle<::Engine::Label> buildingLevelLabel;
  Base::Handle<::Engine::Image> customerImage;
  Base::Handle<::Engine::Label> customerNameLabel;
  Base::Handle<::Engine::Image> customerBonusImage;
  Base::Handle<::Engine::Label> customerBonusLabel;
  Base::Handle<::Engine::Label> starsForNextUpgradeLabel;
  Base::Handle<::Engine::GameObject> nextUpgrade;
  Base::Handle<::Engine::GameObject> maxUpgrade;
  std::vector<SkillSpritePair> skillSpritePairs;
  /// Closes the popup; wired when it initializes.
  Base::Handle<::Engine::Button> closeButton;

  using UIBaseModalPanel::Show;
  /// Fills the popup for the landmark and shows it; an id that names no landmark shows nothing.
  void Show(const std::string& buildingID);
  /// The name the city map opens it by.
  void ShowLandmark(const std::string& buildingId) { Show(buildingId); }
  /// The icon of a skill type name; an empty sprite when none is listed.
  ::Engine::Sprite GetCustomerSkillTypeIcon(const std::string& skillType) const;

 protected:
  void Initialize() override;

 private:
  PictureWait portraitWait;  // a portrait whose bundle is still loading
  Base::Lifetime lifetime;   // last member, so it ends first
};

/// The completed levels still missing before `required`: never below 0.
int MissingCompletedLevels(int required, int completed);

}  // namespace Simmerak::UI
