#pragma once

#include "game/flow/IUIFacade.h"

namespace Simmerak::Flow {

/// The facade over the window service: each call looks its window up at that moment and
/// forwards; a window that is not registered drops the call.
class UIFacadeDefault : public IUIFacade {
 public:
  void ShowOkPopup(Action callback, const std::string& titleId,
                   const std::string& contentId) override;
  void ShowYesNoPopup(std::function<void(bool)> callback, const std::string& titleId,
                      const std::string& contentId) override;
  void ShowLevelFailPopup(std::shared_ptr<Data::LevelSummaryData> levelSummaryData,
                          Action restartGameCallback, Action exitGameCallback) override;
  void ShowLevelSuccessPopup(std::shared_ptr<Data::LevelSummaryData> levelSummaryData,
                             Action exitGameCallback) override;
  void ShowUseBoostPopup(const std::string& boostId,
                         Data::Enums::RestaurantGameFailCondition failCondition,
                         Action useBoostCallback, Action cancelCallback) override;
  void ShowOutOfLivesPopup(Action restoreSuccessfulCallback, Action cancelCallback) override;
  void TryShowNoInternetPopupIfNeeded(Action onInternetAvailable) override;

  // The game flow's own level-start steps.
  void PlayHudStartParticles();
  /// False when there is no boosters window to show.
  bool ShowBoosterSelection();
};

}  // namespace Simmerak::Flow
