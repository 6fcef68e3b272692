/*
 * Makes the settings of the start-up error popup. The constructor fills in the generic error, and
 * each factory starts from that and changes a single field.
 */
#include "game/modules/InitializationErrorPopupSettings.h"

#include "base/Console.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"

namespace Simmerak::Modules {

namespace {

// Falls back to the key itself, since an error can arise while there is no localization service.
std::string Localized(const std::string& key) {
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetString(key) : key;
}

}  // namespace

InitializationErrorPopupSettings::InitializationErrorPopupSettings()
    : title(Localized("UIError")),
      message(Localized("errGeneric")),
      buttonText(Localized("UIRetry")),
      onClickAction(&InitializationErrorPopupSettings::ReinitializeCore) {}

std::shared_ptr<InitializationErrorPopupSettings>
InitializationErrorPopupSettings::DefaultWithMessage(std::string message) {
  auto settings = std::make_shared<InitializationErrorPopupSettings>();
  settings->message = std::move(message);
  return settings;
}

std::shared_ptr<InitializationErrorPopupSettings>
InitializationErrorPopupSettings::DefaultNoInternet() {
  auto settings = std::make_shared<InitializationErrorPopupSettings>();
  // The generic texts stay filled in; only this flag selects the other popup.
  settings->NoInternet = true;
  return settings;
}

void InitializationErrorPopupSettings::ReinitializeCore() {
  Base::Console::Log("Core reinit DefaultNoInternet() in InitializationErrorPopupSettings");
  // The start is passed as the completion callback, so it waits for the teardown to finish. The
  // lambda captures nothing and so does not need these settings to outlive the teardown.
  Tarvello::Core::Deinitialize([] { Tarvello::Core::Initialize(); });
}

}  // namespace Simmerak::Modules
