#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/localization/LocalizedText.h"
#include "framework/states/events/Event.h"

namespace Tarvello::Localization {

/// Base of scene components that hold one localized text and hand its current value on
/// whenever the value or the language changes.
class LocalizedTextComponent : public ::Engine::Component, public ILanguageChangeObserver {
 public:
  Tarvello::LocalizedText& Text() { return localizedText; }
  bool RegisteredInLocalizationService() const { return registered; }

  virtual void Initialize();
  virtual void Deinitialize();
  virtual void TextUpdated() = 0;

  void OnRegisteredToLanguageChanges() override { registered = true; }
  void OnUnregisteredFromLanguageChanges() override { registered = false; }
  void OnLanguageChanged(const ILanguage*) override { Refresh(); }

 protected:
  void Start() override;
  void OnDestroy() override { Deinitialize(); }
  void Refresh();
  Tarvello::LocalizedText localizedText;

 private:
  bool registered = false;
  bool subscribed = false;
};

/// Passes its text to a serialized event with one text argument, so any text-taking target can
/// show a localized text without code.
class LocalizedTextSetter : public LocalizedTextComponent {
 public:
  Events::StringEngineEvent textChanged;
  /// A key kept from the older form of the component.
  std::string localizedStringKey;

  void Initialize() override;
  void TextUpdated() override;
};

}  // namespace Tarvello::Localization
