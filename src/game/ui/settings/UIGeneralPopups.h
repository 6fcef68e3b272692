#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ui/service/IUIService.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Tarvello::RateMe {
class IRateMeService;
}

namespace Simmerak::UI {

/// Asks the player to allow notifications: yes asks the platform and remembers that it was
/// asked; later and the back key only close it.
class UINotificationsRequestPopUp : public UIBaseModalPanel,
                                    public Tarvello::UI::IBackRequestHandler {
 public:
  Base::Handle<::Engine::Button> yesButton;
  Base::Handle<::Engine::Button> laterButton;

  void YesButton();
  void MaybeLater();
  void ProcessBackRequest() override { MaybeLater(); }

 protected:
  void Initialize() override;

 private:
  Base::Lifetime buttons;
};

/// Asks whether to close the game; the back key keeps playing.
class UIQuitPopUp : public UIBaseModalPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  Base::Handle<::Engine::Button> quitButton;
  Base::Handle<::Engine::Button> backButton;

  void Quit();
  void Back();
  void ProcessBackRequest() override { Back(); }

 protected:
  void Initialize() override;

 private:
  Base::Lifetime buttons;
};

/// What decides whether the rate-us popup may show, read from the rate-me record.
struct RateUsFacts {
  int firstCityCompletedLevels = 0;
  bool neverShown = true;
  /// At least three wins among the last four level results.
  bool recentWins = false;
  int winsSinceLastShow = 0;
  int winStreak = 0;
  double hoursSinceLastClose = 0;
};

/// The show rule without its guards: the first show after five levels of the first city; later
/// ones after a good run of wins, or after three days away and two wins in a row.
bool RateUsRuleHolds(const RateUsFacts& facts);
/// "unsafe" for the remote value "TRUE" exactly, "safe" for anything else.
std::string RateUsVersionFor(const std::string& parameter);

/// The rate-us popup over the city, in one of two layouts chosen remotely. It shows by its
/// rule on entering the city, at most until the player has rated.
class UIRateMePopUp : public UIBaseHUDPanel {
 public:
  static constexpr int FirstShowLevels = 5;
  static constexpr int WinsBetweenShows = 14;
  static constexpr double AbsenceHours = 72;
  static constexpr int StreakAfterAbsence = 2;

  Base::Handle<::Engine::GameObject> safeVersion;
  Base::Handle<::Engine::GameObject> unsafeVersion;
  /// The buttons of both layouts; each list may be empty.
  std::vector<Base::Handle<::Engine::Button>> rateMeButtons;
  std::vector<Base::Handle<::Engine::Button>> laterButtons;
  std::vector<Base::Handle<::Engine::Button>> closeButtons;

  const std::string& VersionToShow() const { return versionToShow; }

  /// Runs the show rule and shows the popup when it holds; whether it showed.
  bool ShowIfPossible();
  void RateMeButton();
  void LaterButton();
  void CloseButton();
  /// The back key while the popup is up: as its close button.
  void ProcessBackRequest() { CloseButton(); }

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  RateUsFacts ReadFacts() const;
  void OnReviewFlowFinished();

  Tarvello::RateMe::IRateMeService* rateMeService = nullptr;
  std::string versionToShow = "safe";
  Base::Lifetime buttons;
  Base::Lifetime reviewEvents;  // one subscription, however often the rule runs
};

}  // namespace Simmerak::UI
