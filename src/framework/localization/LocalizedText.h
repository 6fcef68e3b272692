#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Signal.h"
#include "engine/scene/Component.h"
#include "framework/kernel/Semaphore.h"

namespace Base {
template <typename T>
class TypeBuilder;
class Registry;
}  // namespace Base

namespace Tarvello {

/// One entry of a localized text: a localization key, or a raw text shown as it is. Switching
/// between the two keeps the other field, so switching back restores it.
class LocalizedEntry {
 public:
  static void Describe(Base::TypeBuilder<LocalizedEntry> type);

  LocalizedEntry() = default;
  explicit LocalizedEntry(std::string localizedStringKey)
      : localizedStringKey(std::move(localizedStringKey)) {}
  LocalizedEntry(std::string text, bool isValueLocalizedStringKey);

  /// The key's text in the active language, or the raw text; the key itself without a
  /// localization service.
  std::string Value() const { return GetTranslatedString(); }
  std::string GetTranslatedString() const;

  bool isValueLocalizedStringKey = true;
  std::string localizedStringKey;
  std::string rawString;
};

/// A text that can be shown in any language: a main entry plus ordered parameter entries, each a
/// key or a raw text. `Value` is produced through the localization service and kept until the
/// text is marked dirty; a change marks it dirty and produces it again at once, unless a batch
/// edit is open, in which case it is produced once when the last batch ends. It does not follow
/// language changes by itself: its owner marks it dirty.
class LocalizedText {
 public:
  static void Describe(Base::TypeBuilder<LocalizedText> type);

  LocalizedText() = default;
  explicit LocalizedText(std::string localizedStringKey);
  LocalizedText(std::string value, bool isValueLocalizedStringKey);
  LocalizedText(std::string localizedStringKey, std::vector<LocalizedEntry> parameters);
  LocalizedText(std::string value, bool isValueLocalizedStringKey,
                std::vector<LocalizedEntry> parameters);
  explicit LocalizedText(LocalizedEntry localizedEntry);
  LocalizedText(LocalizedEntry localizedEntry, std::vector<LocalizedEntry> parameters);
  LocalizedText(const LocalizedText& other);
  LocalizedText& operator=(const LocalizedText& other);

  const std::string& Value();
  /// The cached value, without producing it.
  const std::string& ToString() const { return value; }
  std::vector<std::string> Parameters() const;
  const LocalizedEntry& Entry() const { return localizedEntry; }
  const std::vector<LocalizedEntry>& ParameterEntries() const { return localizedTextParams; }
  bool IsDirty() const { return isDirty; }

  /// A missing key or text is stored as empty with a warning.
  void SetLocalizedStringKey(const std::optional<std::string>& localizedStringKey);
  void SetLocaleKey(const std::optional<std::string>& key) { SetLocalizedStringKey(key); }
  void SetRawString(const std::optional<std::string>& text);
  void SetLocalizedStringParameter(int index, std::string paramValue);
  void SetLocaleKeyParameter(int index, std::string paramValue) {
    SetLocalizedStringParameter(index, std::move(paramValue));
  }
  void SetRawStringParameter(int index, std::string rawString);
  /// Sets a parameter without marking the text dirty; gaps are filled with empty key entries. A
  /// negative index is reported through the exceptions policy and changes nothing.
  void SetParameterValue(int idx, std::string parameterValue, bool isValueLocalizedStringKey);

  void BeginBatchEdit();
  void EndBatchEdit();
  void MarkDirty();

  Base::Signal<> BecameDirty;
  Base::Signal<> ValueUpdated;

 private:
  void UpdateValue();

  LocalizedEntry localizedEntry;
  std::vector<LocalizedEntry> localizedTextParams;
  bool isDirty = true;
  Semaphore batchEditingSemaphore;
  std::string value;
};

/// The argument of the language commands that serialized event actions call.
class LanguageParam : public ::Engine::Component {
 public:
  std::string language;
};

/// Targets of serialized event actions that change the language.
class LocalizationCommands {
 public:
  static void SetActiveLanguage(LanguageParam* param);
};

class [[deprecated("Use LocalizationCommands instead.")]] LocaleCommands {
 public:
  static void SetActiveLanguage(LanguageParam * param);
};

void RegisterLocalizedTextTypes(Base::Registry& registry);

}  // namespace Tarvello
