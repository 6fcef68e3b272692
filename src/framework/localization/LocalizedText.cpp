#include "framework/localization/LocalizedText.h"

#include <fmt/format.h>

#include <stdexcept>

#include "base/Culture.h"
#include "base/Format.h"
#include "base/FormatError.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"

namespace Tarvello::Localization {

LocalizedEntry::LocalizedEntry(std::string text, bool isKey) : isValueLocalizedStringKey(isKey) {
  (isKey ? localizedStringKey : rawString) = std::move(text);
}

std::string LocalizedEntry::GetTranslatedString() const {
  if (!isValueLocalizedStringKey) return rawString;
  ILocalizationService* service = Core::Localization();
  if (!service) return localizedStringKey;
  std::string text;
  service->TryGetString(localizedStringKey, text);
  return text;
}

LocalizedText::LocalizedText(std::string localizedStringKey)
    : localizedEntry(std::move(localizedStringKey)) {}

LocalizedText::LocalizedText(std::string text, bool isKey, std::vector<LocalizedEntry> parameters)
    : localizedEntry(std::move(text), isKey), localizedTextParams(std::move(parameters)) {}

const std::string& LocalizedText::Value() {
  if (isDirty) UpdateValue();
  return value;
}

std::vector<std::string> LocalizedText::Parameters() const {
  std::vector<std::string> texts;
  for (const LocalizedEntry& entry : localizedTextParams) texts.push_back(entry.Value());
  return texts;
}

void LocalizedText::SetLocalizedStringKey(std::optional<std::string> key) {
  if (!key) Log::Warning("Setting null reference as a key. Make sure this was intended!");
  localizedEntry.isValueLocalizedStringKey = true;
  localizedEntry.localizedStringKey = key.value_or("");
  MarkDirty();
}

void LocalizedText::SetRawString(std::optional<std::string> text) {
  if (!text) Log::Warning("Setting null reference as a text. Make sure this was intended!");
  localizedEntry.isValueLocalizedStringKey = false;
  localizedEntry.rawString = text.value_or("");
  MarkDirty();
}

void LocalizedText::SetLocalizedStringParameter(int index, std::string key) {
  SetParameterValue(index, std::move(key), true);
  MarkDirty();
}

void LocalizedText::SetRawStringParameter(int index, std::string text) {
  SetParameterValue(index, std::move(text), false);
  MarkDirty();
}

void LocalizedText::SetParameterValue(int index, std::string parameterValue, bool isKey) {
  if (index < 0) {
    Exceptions::Throw(std::invalid_argument("Index has to be greater than 0"));
    return;
  }
  const auto at = static_cast<std::size_t>(index);
  if (localizedTextParams.size() <= at) localizedTextParams.resize(at + 1);
  LocalizedEntry& entry = localizedTextParams[at];
  entry.isValueLocalizedStringKey = isKey;
  (isKey ? entry.localizedStringKey : entry.rawString) = std::move(parameterValue);
}

void LocalizedText::EndBatchEdit() {
  batchEditingSemaphore.Release();
  if (isDirty && batchEditingSemaphore.IsUnlocked()) UpdateValue();
}

void LocalizedText::MarkDirty() {
  isDirty = true;
  BecameDirty.Raise();
  if (batchEditingSemaphore.IsUnlocked()) UpdateValue();
}

void LocalizedText::UpdateValue() {
  ILocalizationService* service = Core::Localization();
  const LocalizedEntry& main = localizedEntry;
  if (!service) {
    value = main.isValueLocalizedStringKey ? main.localizedStringKey : main.rawString;
  } else {
    const std::vector<std::string> parameters = Parameters();
    try {
      if (parameters.empty()) {
        value = main.isValueLocalizedStringKey ? service->GetString(main.localizedStringKey)
                                               : main.rawString;
      } else if (main.isValueLocalizedStringKey) {
        value = service->GetStringFormat(main.localizedStringKey, parameters);
      } else {
        std::vector<Base::FormatArgument> arguments;
        for (const std::string& item : parameters)
          arguments.push_back(Base::MakeFormatArgument(item));
        value = Base::FormatArguments(Base::Culture::Current(), main.rawString, arguments);
      }
    } catch (const Base::FormatError& error) {
      Log::Error(fmt::format(
          "Incorrect parameters count ({}) in LocalizedText using localized string key \"{}\". "
          "FormatException message: {}",
          parameters.size(), main.localizedStringKey, error.what()));
      value = main.isValueLocalizedStringKey ? service->GetString(main.localizedStringKey)
                                             : main.rawString;
    }
  }
  isDirty = false;
  ValueUpdated.Raise();
}

}  // namespace Tarvello::Localization
