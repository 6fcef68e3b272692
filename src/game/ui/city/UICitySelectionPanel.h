#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "game/ui/common/MotionWidgets.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class ScrollRect;
class Slider;
}  // namespace Engine

namespace Simmerak::UI {

/// One city's card in the city selection: locked, unlocked or still to come, how many of its
/// levels are completed, and a button to travel there or to download it first.
class UICitySelectionControl : public UIPanelChild {
 public:
  std::string cityId;
  Base::Handle<::Engine::GameObject> cityLockedSceneObject;
  Base::Handle<::Engine::GameObject> cityUnlockedSceneObject;
  Base::Handle<::Engine::GameObject> comingSoonSceneObject;
  Base::Handle<::Engine::Button> loadCityButton;
  Base::Handle<::Engine::Button> downloadCityButton;
  Base::Handle<::Engine::Slider> collectedStarProgressSlider;
  Base::Handle<::Engine::Label> cityProgressLabel;
  /// Lit when every level of the city is completed.
  UIActiveImageControl trophyImage;
  /// A row of stars lit in proportion to the completed levels.
  std::vector<UIActiveImageControl> cityProgressStarsControl;

  const std::vector<UIActiveImageControl>& CityProgressStarsControl() const {
    return cityProgressStarsControl;
  }

  void Initialize() override;
  void Deinitialize() override { lifetime.Restart(); }
  void Refresh() override { UpdatePresentation(); }
  void UpdatePresentation();
  void LoadCity();
  void DownloadCity();

 private:
  bool IsDownloaded() const;

  Base::Lifetime lifetime;  // last member, so it ends first
};

/// How many of `starCount` stars a share `ratio` (0 to 1) of completed levels lights: whole
/// stars only, never fewer than none or more than all.
int LitProgressStars(int starCount, float ratio);

/// Where the strip of cards stands to bring a city into view.
struct FixedCityPosition {
  std::string id;
  float posX = 0;
};

/// The choice of city: a scrolling strip with one card per city.
class UICitySelectionPanel : public UIBaseStandardPanel {
 public:
  std::vector<Base::Handle<UICitySelectionControl>> uiCitySelectionControls;
  Base::Handle<::Engine::ScrollRect> scrollRect;
  Base::Handle<::Engine::RectTransform> content;
  std::vector<FixedCityPosition> fixedCityPositions;
  /// Closes the window; wired when it initializes.
  Base::Handle<::Engine::Button> closeButton;
  /// The ribbon's title, in the player's language from `titleKey` at each showing.
  Base::Handle<::Engine::Label> titleText;
  std::string titleKey;

  /// Shows the window scrolled to the city.
  void ShowOnCity(const std::string& cityId);

 protected:
  void Initialize() override;
  void OnWillShow() override;

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
