#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Simmerak::Data {
class LevelSummaryData;
}
namespace Simmerak::Data::Enums {
enum class RestaurantGameFailCondition : std::int32_t;
}

namespace Simmerak::Flow {

/// The gameplay's only way to the level popups; it keeps the kitchen free of window types. A
/// popup whose window is not registered is skipped without a word.
class IUIFacade {
 public:
  using Action = std::function<void()>;

  virtual ~IUIFacade() = default;
  virtual void ShowOkPopup(Action callback, const std::string& titleId,
                           const std::string& contentId) = 0;
  /// `callback` hears true only for the first button ("UIButtonYes").
  virtual void ShowYesNoPopup(std::function<void(bool)> callback, const std::string& titleId,
                              const std::string& contentId) = 0;
  virtual void ShowLevelFailPopup(std::shared_ptr<Data::LevelSummaryData> levelSummaryData,
                                  Action restartGameCallback, Action exitGameCallback) = 0;
  virtual void ShowLevelSuccessPopup(std::shared_ptr<Data::LevelSummaryData> levelSummaryData,
                                     Action exitGameCallback) = 0;
  virtual void ShowUseBoostPopup(const std::string& boostId,
                                 Data::Enums::RestaurantGameFailCondition failCondition,
                                 Action useBoostCallback, Action cancelCallback) = 0;
  virtual void ShowOutOfLivesPopup(Action restoreSuccessfulCallback, Action cancelCallback) = 0;
  /// Shows the no-internet popup when there is no access; with access calls
  /// `onInternetAvailable` at once.
  virtual void TryShowNoInternetPopupIfNeeded(Action onInternetAvailable) = 0;
};

}  // namespace Simmerak::Flow
