/*
 * Declares how texts are looked up by key, how the active language is chosen and how others learn
 * of its change. Most lookups come in three forms: for the active language, for a language by name
 * and for a language object. Changes can be followed through the `LanguageChanged` signal or by
 * registering an observer, which is also told when it is registered and unregistered.
 */
#pragma once

#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"
#include "framework/localization/Language.h"

namespace Tarvello::Localization {

// A declaration is enough, as fonts are passed here only by pointer.
class IFont;

/// Told of every change of the active language (localized texts, labels, components).
class ILanguageChangeObserver {
 public:
  virtual ~ILanguageChangeObserver() = default;
  virtual void OnRegisteredToLanguageChanges() = 0;
  virtual void OnUnregisteredFromLanguageChanges() = 0;
  virtual void OnLanguageChanged(const ILanguage* language) = 0;
};

/// The device's language, as the platform names it ("English", "German", "Arabic", ...); an
/// empty name when the device's language is unknown.
struct DeviceLanguage {
  // Wrapping the name in its own type gives `SetActiveLanguage` a separate overload, so a platform
  // name is not mistaken for the name of a configured language.
  std::string name;
};

/// Texts by key in the chosen language (`Core::Localization`). Lookups never fail to the caller:
/// a missing key shows as the key itself.
class ILocalizationService : public virtual ICoreServiceBase {
 public:
  Base::Signal<const ILanguage*> LanguageChanged;

  virtual const ILanguage* ActiveLanguage() const = 0;
  virtual const ILanguage* GetLanguage(const std::string& languageName) = 0;
  // The lookups are not const, so they cannot be called through a const service.
  virtual std::string GetString(const std::string& key) = 0;
  virtual std::string GetString(const std::string& key, const std::string& languageName) = 0;
  virtual std::string GetString(const std::string& key, const ILanguage* language) = 0;
  virtual std::string GetStringFormat(const std::string& key,
                                      const std::vector<std::string>& values) = 0;
  virtual bool TryGetString(const std::string& key, std::string& value) = 0;
  virtual bool TryGetString(const std::string& key, const std::string& languageName,
                            std::string& value) = 0;
  virtual bool TryGetString(const std::string& key, const ILanguage* language,
                            std::string& value) = 0;
  // The result comes before the values to fill in, whereas `GetStringFormat` has the values
  // directly after the key.
  virtual bool TryGetStringFormat(const std::string& key, std::string& value,
                                  const std::vector<std::string>& values) = 0;
  virtual std::string ApplyBiDi(const std::string& text) = 0;
  // Ignores the language and forwards to the virtual overload. A class that overrides only that
  // one hides this form for calls through the class itself, unless it adds a using-declaration.
  std::string ApplyBiDi(const std::string& text, const ILanguage*) { return ApplyBiDi(text); }
  virtual void SetActiveLanguage(const ILanguage* language) = 0;
  virtual void SetActiveLanguage(const std::string& languageName) = 0;
  virtual void SetActiveLanguage(const DeviceLanguage& language) = 0;
  virtual std::vector<std::string> GetAllLanguageNames() const = 0;
  virtual std::vector<const ILanguage*> GetAllLanguages() const = 0;
  virtual std::vector<std::string> GetAllLocales(const std::string& languageName) = 0;
  virtual std::vector<std::string> GetAllLocales() = 0;
  virtual std::vector<std::string> GetAllStrings(const ILanguage* language) = 0;
  virtual std::vector<std::string> GetAllStrings() = 0;
  virtual bool ValidateFont(const IFont* font, const std::string& languageName) = 0;
  virtual bool FontSupportsLanguage(const IFont* font, const ILanguage* language) = 0;
  virtual const IFont* ValidateFontForCurrentLanguage(const IFont* sourceFont) = 0;
  // The observer is passed as a plain pointer, which says nothing about its lifetime, so its owner
  // has to unregister it before destroying it.
  virtual void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) = 0;
  virtual void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) = 0;
};

}  // namespace Tarvello::Localization
