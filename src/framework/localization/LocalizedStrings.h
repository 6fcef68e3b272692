#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tarvello::Localization {

/// What localized text records need of the localization service: texts of the active language
/// by key. The localization service installs itself here when it starts; without one, texts show
/// their keys.
class ILocalizedStringSource {
 public:
  virtual ~ILocalizedStringSource() = default;
  /// The text of `key`, or false with the key (or a diagnostic text) in `text`.
  virtual bool TryGetString(std::string_view key, std::string& text) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  /// The text of `key` with its placeholders filled; a placeholder without a parameter raises
  /// `Base::FormatError`.
  virtual std::string GetStringFormat(std::string_view key,
                                      const std::vector<std::string>& parameters) const = 0;
  virtual void SetActiveLanguage(std::string_view language) = 0;
};

/// The one text source localized records read; null while no localization service runs.
class LocalizedStrings {
 public:
  static void SetSource(ILocalizedStringSource* value) { source = value; }
  static ILocalizedStringSource* Source() { return source; }

 private:
  static inline ILocalizedStringSource* source = nullptr;
};

}  // namespace Tarvello::Localization
