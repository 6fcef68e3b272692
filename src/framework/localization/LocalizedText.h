#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/kernel/Semaphore.h"

namespace Tarvello::Localization {

/// One entry of a localized text: a localization key or a raw text.
struct LocalizedEntry {
  LocalizedEntry() = default;
  explicit LocalizedEntry(std::string key) : localizedStringKey(std::move(key)) {}
  LocalizedEntry(std::string text, bool isKey);

  bool isValueLocalizedStringKey = true;
  std::string localizedStringKey;
  std::string rawString;

  /// The key's text in the active language (the key itself without a localization service), or
  /// the raw text.
  std::string GetTranslatedString() const;
  std::string Value() const { return GetTranslatedString(); }
};

/// A text that can be shown in any language: a main entry and ordered parameter entries filled
/// into its placeholders {0}, {1}, ... Its value is produced through the localization service
/// and kept until something changes; changes inside a batch edit produce it once at the end.
class LocalizedText {
 public:
  Base::Signal<> BecameDirty;
  Base::Signal<> ValueUpdated;

  LocalizedText() = default;
  explicit LocalizedText(std::string localizedStringKey);
  LocalizedText(std::string value, bool isValueLocalizedStringKey,
                std::vector<LocalizedEntry> parameters = {});

  const std::string& Value();
  const std::string& ToString() const { return value; }
  std::vector<std::string> Parameters() const;
  const LocalizedEntry& MainEntry() const { return localizedEntry; }
  bool IsDirty() const { return isDirty; }

  void SetLocalizedStringKey(std::optional<std::string> key);
  void SetRawString(std::optional<std::string> text);
  void SetLocalizedStringParameter(int index, std::string key);
  void SetRawStringParameter(int index, std::string text);
  /// Sets a parameter without marking the text dirty.
  void SetParameterValue(int index, std::string parameterValue, bool isValueLocalizedStringKey);
  void BeginBatchEdit() { batchEditingSemaphore.Raise(); }
  void EndBatchEdit();
  void MarkDirty();

 private:
  void UpdateValue();

  LocalizedEntry localizedEntry;
  std::vector<LocalizedEntry> localizedTextParams;
  bool isDirty = true;
  Semaphore batchEditingSemaphore;
  std::string value;
};

}  // namespace Tarvello::Localization
