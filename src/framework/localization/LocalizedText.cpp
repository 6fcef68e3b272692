/*
 * Turns a localization key or a raw text, plus parameter entries, into one cached string. Setters
 * change an entry and then mark the text dirty, which recomputes the value at once or, while a
 * batch edit is open, leaves it for the end of the batch or the next read. Recomputing resolves
 * the parameters first, then formats the main entry with them, and signals listeners last. The
 * text source is looked up anew on each use, so texts also work before one is installed, showing
 * keys as they are.
 */
#include "framework/localization/LocalizedText.h"

#include "base/Format.h"
#include "base/FormatError.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/localization/LocalizedStrings.h"

namespace Tarvello {

namespace {

using Localization::LocalizedStrings;

constexpr const char* kNullKey = "Setting null reference as a key. Make sure this was intended!";
constexpr const char* kNullText = "Setting null reference as a text. Make sure this was intended!";

// Raw texts have no key the source could look up, so their placeholders are filled here, under the
// current culture. A Base::FormatError raised on the way is left to UpdateValue, which catches it.
std::string FormatRaw(const std::string& text, const std::vector<std::string>& parameters) {
  std::vector<Base::FormatArgument> arguments;
  arguments.reserve(parameters.size());
  for (const std::string& parameter : parameters)
    arguments.push_back(Base::MakeFormatArgument(parameter));
  return Base::FormatArguments(Base::Culture::Current(), text, arguments);
}

}  // namespace

// The two key fields also carry the names they had before, so a rename here has to keep those
// former names in step.
void LocalizedEntry::Describe(Base::TypeBuilder<LocalizedEntry> type) {
  type.Named("Tarvello.LocalizedEntry")
      .Module("Tarvello.Core")
      .Struct()
      .Field("isValueLocalizedStringKey", &LocalizedEntry::isValueLocalizedStringKey,
             Base::FormerFieldName{"isLocaleKey"})
      .Field("localizedStringKey", &LocalizedEntry::localizedStringKey,
             Base::FormerFieldName{"localeKey"})
      .Field("rawString", &LocalizedEntry::rawString);
}

// Only the field chosen by isKey receives the text; the other stays empty.
LocalizedEntry::LocalizedEntry(std::string text, bool isKey) : isValueLocalizedStringKey(isKey) {
  (isKey ? localizedStringKey : rawString) = std::move(text);
}

std::string LocalizedEntry::GetTranslatedString() const {
  if (!isValueLocalizedStringKey) return rawString;
  const auto* source = LocalizedStrings::Source();
  if (!source) return localizedStringKey;
  std::string text;
  // The result can be ignored because the source fills the text on failure too, with the key or a
  // diagnostic.
  source->TryGetString(localizedStringKey, text);
  return text;
}

// Only the entries are described. The cached value and its dirty flag are left out, since the
// value can be rebuilt from the entries.
void LocalizedText::Describe(Base::TypeBuilder<LocalizedText> type) {
  type.Named("Tarvello.LocalizedText")
      .Module("Tarvello.Core")
      .Field("localizedEntry", &LocalizedText::localizedEntry)
      .Field("localizedTextParams", &LocalizedText::localizedTextParams);
}

void RegisterLocalizedTextTypes(Base::Registry& registry) {
  registry.Add<LocalizedEntry>();
  registry.Add<LocalizedText>();
}

// The constructors leave isDirty at true and never ask the source, so a text can be built before a
// localization service exists; the first Value() call produces the string.
LocalizedText::LocalizedText(std::string localizedStringKey)
    : localizedEntry(std::move(localizedStringKey)) {}
LocalizedText::LocalizedText(std::string text, bool isKey)
    : localizedEntry(std::move(text), isKey) {}
LocalizedText::LocalizedText(std::string localizedStringKey, std::vector<LocalizedEntry> parameters)
    : localizedEntry(std::move(localizedStringKey)), localizedTextParams(std::move(parameters)) {}
LocalizedText::LocalizedText(std::string text, bool isKey, std::vector<LocalizedEntry> parameters)
    : localizedEntry(std::move(text), isKey), localizedTextParams(std::move(parameters)) {}
LocalizedText::LocalizedText(LocalizedEntry entry) : localizedEntry(std::move(entry)) {}
LocalizedText::LocalizedText(LocalizedEntry entry, std::vector<LocalizedEntry> parameters)
    : localizedEntry(std::move(entry)), localizedTextParams(std::move(parameters)) {}

// Copies the content and cache but not the signals or the batch semaphore: listeners of the other
// text do not follow the copy, and a batch open there is not open here.
LocalizedText::LocalizedText(const LocalizedText& other)
    : localizedEntry(other.localizedEntry),
      localizedTextParams(other.localizedTextParams),
      isDirty(other.isDirty),
      value(other.value) {}

// The target keeps its own listeners and batch state. No signal is raised, so listeners learn of
// the new content only at the next update.
LocalizedText& LocalizedText::operator=(const LocalizedText& other) {
  localizedEntry = other.localizedEntry;
  localizedTextParams = other.localizedTextParams;
  isDirty = other.isDirty;
  value = other.value;
  return *this;
}

const std::string& LocalizedText::Value() {
  if (isDirty) UpdateValue();
  return value;
}

// Each parameter is resolved on its own, so a key parameter is translated before it is inserted
// into the main text.
std::vector<std::string> LocalizedText::Parameters() const {
  std::vector<std::string> texts;
  texts.reserve(localizedTextParams.size());
  for (const LocalizedEntry& entry : localizedTextParams) texts.push_back(entry.Value());
  return texts;
}

void LocalizedText::SetLocalizedStringKey(const std::optional<std::string>& key) {
  if (!key) Log::Warning(kNullKey);
  localizedEntry.isValueLocalizedStringKey = true;
  localizedEntry.localizedStringKey = key.value_or(std::string());
  MarkDirty();
}

void LocalizedText::SetRawString(const std::optional<std::string>& text) {
  if (!text) Log::Warning(kNullText);
  localizedEntry.isValueLocalizedStringKey = false;
  localizedEntry.rawString = text.value_or(std::string());
  MarkDirty();
}

void LocalizedText::SetLocalizedStringParameter(int index, std::string paramValue) {
  SetParameterValue(index, std::move(paramValue), true);
  MarkDirty();
}

void LocalizedText::SetRawStringParameter(int index, std::string rawString) {
  SetParameterValue(index, std::move(rawString), false);
  MarkDirty();
}

// Example: with one parameter stored, setting index 3 first resizes the list to 3, adding empty
// entries at 1 and 2, and then appends the new one as the fourth.
void LocalizedText::SetParameterValue(int idx, std::string parameterValue, bool isKey) {
  if (idx < 0) {
    Exceptions::Throw(ArgumentException("Index has to be greater than 0"));
    return;
  }
  const auto index = static_cast<std::size_t>(idx);
  if (index < localizedTextParams.size()) {
    LocalizedEntry& entry = localizedTextParams[index];
    entry.isValueLocalizedStringKey = isKey;
    (isKey ? entry.localizedStringKey : entry.rawString) = std::move(parameterValue);
    return;
  }
  localizedTextParams.resize(index);
  localizedTextParams.emplace_back(std::move(parameterValue), isKey);
}

void LocalizedText::BeginBatchEdit() { batchEditingSemaphore.Raise(); }

// The release comes before the test, so the outermost end sees the semaphore unlocked and inner
// ends do not. A batch that changed nothing, or whose value was already read through Value(), is
// no longer dirty and raises no further update.
void LocalizedText::EndBatchEdit() {
  batchEditingSemaphore.Release();
  if (isDirty && batchEditingSemaphore.IsUnlocked()) UpdateValue();
}

void LocalizedText::MarkDirty() {
  isDirty = true;
  // Raised on every call, even inside a batch or when the text was dirty already, and before the
  // new value exists.
  BecameDirty.Raise();
  if (batchEditingSemaphore.IsUnlocked()) UpdateValue();
}

void LocalizedText::UpdateValue() {
  const auto* source = LocalizedStrings::Source();
  const LocalizedEntry& entry = localizedEntry;
  if (!source) {
    value = entry.isValueLocalizedStringKey ? entry.localizedStringKey : entry.rawString;
  } else {
    const std::vector<std::string> parameters = Parameters();
    try {
      // Without parameters no formatting takes place, so braces in a raw text stay as written.
      if (parameters.empty())
        value = entry.isValueLocalizedStringKey ? source->GetString(entry.localizedStringKey)
                                                : entry.rawString;
      else
        value = entry.isValueLocalizedStringKey
                    ? source->GetStringFormat(entry.localizedStringKey, parameters)
                    : FormatRaw(entry.rawString, parameters);
    } catch (const Base::FormatError& error) {
      Log::Error(Log::Builder([&] {
        return "Incorrect parameters count (" + std::to_string(parameters.size()) +
               ") in LocalizedText using localized string key \"" + entry.localizedStringKey +
               "\". FormatException message: " + error.what();
      }));
      // After a format error the unformatted text is shown, with its placeholders visible, instead
      // of an outdated value.
      value = entry.isValueLocalizedStringKey ? source->GetString(entry.localizedStringKey)
                                              : entry.rawString;
    }
  }
  // Cleared before the signal, so a listener that calls Value() gets the fresh string instead of
  // starting another update.
  isDirty = false;
  ValueUpdated.Raise();
}

void LocalizationCommands::SetActiveLanguage(LanguageParam* param) {
  // A missing parameter component or text source makes the command do nothing.
  if (!param) return;
  if (auto* source = LocalizedStrings::Source()) source->SetActiveLanguage(param->language);
}

void LocaleCommands::SetActiveLanguage(LanguageParam* param) {
  Log::Warning(
      "LocaleCommands is obsolete and will be removed in the future. Use LocalizationCommands "
      "instead.");
  LocalizationCommands::SetActiveLanguage(param);
}

}  // namespace Tarvello
