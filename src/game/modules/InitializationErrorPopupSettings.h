#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Simmerak::Modules {

/// What the start-up error popup shows: a title, a message, the button's text and what the
/// button does; or, with `NoInternet`, that the no-internet popup is to be shown instead. The
/// texts are looked up in the active language when the settings are made.
class InitializationErrorPopupSettings {
 public:
  /// The generic error ("UIError", "errGeneric", "UIRetry") with a full re-initialisation.
  InitializationErrorPopupSettings();

  static std::shared_ptr<InitializationErrorPopupSettings> DefaultWithMessage(std::string message);
  static std::shared_ptr<InitializationErrorPopupSettings> DefaultNoInternet();
  /// The default button action: tears the framework down and starts it again.
  static void ReinitializeCore();

  bool NoInternet = false;
  std::string title;
  std::string message;
  std::string buttonText;
  std::function<void()> onClickAction;
};

}  // namespace Simmerak::Modules
