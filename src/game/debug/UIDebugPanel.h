#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class Dropdown;
class GameObject;
class Label;
class Toggle;
}  // namespace Engine
namespace Tarvello {
template <typename T>
class SmartProperty;
}
namespace Tarvello::UI {
class InputField;
}
namespace Tarvello::LiveOps::Offers {
class OffersGroup;
}
namespace Tarvello::States {
class IState;
}

namespace Simmerak::UI {

/// A button of the cheat panel: the panel runs the operation it names when it is clicked, with
/// its amount for the operations that take one. The scene says which button does what.
class UIDebugPanelAction : public ::Engine::Component {
 public:
  std::string operation;
  int amount = 0;
};

/// The developer's cheat panel: a modal window whose fields, buttons and toggles change the
/// player's state through the game's own services, which save as they always do: currencies,
/// lives, the server clock, won stages, tutorials, unlocks, quests, extra jobs, the food
/// festival, live offers and a full reset. It shows the fake and the real server clock, and
/// owns the device-only switch "Game-TutInst" that makes the tutorials finish at once. It
/// closes itself, without transition, whenever the application state changes.
class UIDebugPanel : public UIBaseModalPanel {
 public:
  static constexpr const char* InstantTutorialFinishKey = "Game-TutInst";

  Base::Handle<Tarvello::UI::InputField> addGemsInput;
  Base::Handle<Tarvello::UI::InputField> addCoinsInput;
  Base::Handle<Tarvello::UI::InputField> addLivesInput;
  Base::Handle<Tarvello::UI::InputField> setTimeOffset;
  Base::Handle<Tarvello::UI::InputField> secToEndDay;
  Base::Handle<Tarvello::UI::InputField> completeLevelsInput;
  Base::Handle<::Engine::Label> dateTimeInfo;
  Base::Handle<::Engine::Dropdown> offerDropdown;
  std::vector<Base::Handle<::Engine::GameObject>> onlyGameplayButtons;
  Base::Handle<::Engine::Toggle> instantTutorialFinish;
  Base::Handle<::Engine::Toggle> displayUpgradesNames;

  void AddGems();
  void AddCoins();
  void AddLives();
  void SetTimeOffset();
  void SetSecondsBeforeDayEnd();
  void CompleteLevels();
  void CompleteLevel();
  void CompleteCurrentTutorial();
  void CompleteAllTutorials();
  void UnlockAllBuildings();
  void UnlockAllCities();
  void CompleteExtraJobIfAvailable();
  void ResetProgress();
  void ClearFFData();
  void UnlockAllFoodFestivalLevels();
  void ToggleCumulativeQuest();
  void ResetCumulativeQuest();
  void CompleteDailyQuest();
  void ResetDailyQuest();
  void AddGoldAndGems(int amount);
  void ToogleFastUpgrade();
  void ToogleInstantTutorialFinish(bool value);
  void ToggleDisplayUpgradesNames(bool value);
  void OpenOffer();
  bool GetInstantTutorialFinish() const;

  /// The stored "Game-TutInst" switch, read through the data service; false without one. The
  /// tutorial module asks it before starting a tutorial.
  static bool InstantTutorialFinishStored();
  /// Runs the operation a panel button names; false (after logging) for a name it lacks.
  bool Run(const std::string& operation, int amount);
  /// The offer groups listed, by identifier.
  const Base::OrderedMap<std::string, std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup>>&
  OffersDict() const {
    return offersDict;
  }

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnShown() override;

 private:
  void RefreshDateTimeInfo();
  void OnActiveStateChanged(Tarvello::States::IState* previous, Tarvello::States::IState* current);
  void FillOffers();
  void WireControls();

  std::shared_ptr<Tarvello::SmartProperty<bool>> instantTutorialFinishProperty;
  Base::OrderedMap<std::string, std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup>> offersDict;
  Base::Lifetime subscriptions;
  Base::Lifetime offerWindow;  // the step aside while an opened offer shows
};

/// The HUD buttons that open the cheat panel and the log console. They show in a development
/// build (the dev preset's among them), or once the plug-in configuration's "IS_DEV_DEBUG" says
/// "TRUE" (in any letter case); once shown they stay for the rest of the run.
class UIDebugPanelHUD : public Tarvello::UI::HudWindow {
 public:
  void UpdatedFromConfig();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  void OpenPanel();
  void ToggleConsole();

  Base::Lifetime subscriptions;
};

}  // namespace Simmerak::UI
