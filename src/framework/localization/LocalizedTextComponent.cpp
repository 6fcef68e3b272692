/*
 * Keeps a component's localized text in step with the active language and passes each new value to
 * TextUpdated. Initialize connects to the text's signal and registers with the localization
 * service, and Deinitialize undoes both.
 */
#include "framework/localization/LocalizedTextComponent.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Localization {

void LocalizedTextComponent::Start() {
  Initialize();
  Refresh();
}

// The text does not notice a language change itself, so it is marked dirty here. The direct
// TextUpdated call delivers the value even when an open batch holds back the signal.
void LocalizedTextComponent::Refresh() {
  localizedText.MarkDirty();
  TextUpdated();
}

void LocalizedTextComponent::Initialize() {
  if (!subscribed) {
    localizedText.ValueUpdated.Connect(this, &LocalizedTextComponent::TextUpdated, Life());
    subscribed = true;
  }
  // The flag is set by the service's callback, so if no service was running, a later Initialize
  // call tries again.
  if (!registered)
    if (ILocalizationService* service = Core::Localization())
      service->RegisterILanguageChangeObserver(this);
  Refresh();
}

void LocalizedTextComponent::Deinitialize() {
  if (registered)
    if (ILocalizationService* service = Core::Localization())
      service->UnregisterILanguageChangeObserver(this);
  if (subscribed) {
    localizedText.ValueUpdated.Disconnect(this, &LocalizedTextComponent::TextUpdated);
    subscribed = false;
  }
}

void LocalizedTextSetter::Initialize() {
  if (!localizedStringKey.empty()) {
    const Tarvello::LocalizedEntry& main = localizedText.Entry();
    const std::string current =
        main.isValueLocalizedStringKey ? main.localizedStringKey : main.rawString;
    if (current.empty()) {
      localizedText.SetLocalizedStringKey(localizedStringKey);
      // Once moved, the old key is cleared, so a repeated Initialize does not take it for a
      // conflict with the text it has just filled.
      localizedStringKey.clear();
    } else {
      Log::Error(fmt::format("LocalizedTextSetter contains legacy localization key ({}), but it "
                             "cannot be restored to already filled localizedText ({}).",
                             localizedStringKey, main.localizedStringKey),
                 Log::Context{&Object()});
    }
  }
  // Runs last so that its refresh already shows the restored key.
  LocalizedTextComponent::Initialize();
}

void LocalizedTextSetter::TextUpdated() { textChanged.Execute(localizedText.Value()); }

}  // namespace Tarvello::Localization
