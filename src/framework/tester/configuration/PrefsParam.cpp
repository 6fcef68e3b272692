/*
 * Keeps a tester's choices as text in the preference store and reads them back as typed values. A
 * parameter loads once, in its constructor, and then answers from its copy in memory; setting it
 * updates that copy, writes the text, starts a background flush and then raises `onChanged`. The
 * `PrefsText` overloads give each type a writer and a matching reader. Without a store a parameter
 * still works, but only in memory.
 */
#include "framework/tester/configuration/PrefsParam.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Log.h"
#include "framework/tester/configuration/PrefsText.h"

namespace Tarvello::TesterGUI::Configuration {

namespace {

::Engine::Preferences* Store() { return Data::KeyValueStoreDataProvider::Store(); }

}  // namespace

namespace PrefsText {

std::string Write(bool value) { return value ? "True" : "False"; }
std::string Write(int value) { return std::to_string(value); }
std::string Write(float value) { return fmt::format("{}", value); }
std::string Write(const std::string& value) { return value; }

// The unnamed pointer only selects the overload, since functions cannot differ by return type
// alone; `ReadValue` passes a null `T*`.
std::optional<bool> Read(const std::string& text, bool*) {
  if (text == "True" || text == "true") return true;
  if (text == "False" || text == "false") return false;
  return std::nullopt;
}

std::optional<int> Read(const std::string& text, int*) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: "12px" stops early and is refused, as are an empty text
  // and a value too large for int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> Read(const std::string& text, float*) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // `from_chars` also accepts "inf" and "nan"; the finite test refuses them.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::string> Read(const std::string& text, std::string*) { return text; }

}  // namespace PrefsText

void SaveTesterPrefs(::Engine::Preferences& store) {
  // The callback captures nothing, so it does not matter if the parameter that asked for the save
  // is gone when it runs.
  store.FlushInBackground([](::Engine::Status status) {
    if (!status.Ok()) Log::Error("[TesterGUI:PrefsParam] Could not save: " + status.Error());
  });
}

template <typename T>
PrefsParam<T>::PrefsParam(const std::string& name) : key(GetKey(name)) {
  Load(std::nullopt);
}

template <typename T>
PrefsParam<T>::PrefsParam(const std::string& name, T defaultValue) : key(GetKey(name)) {
  Load(std::move(defaultValue));
}

template <typename T>
void PrefsParam<T>::Load(std::optional<T> fallback) {
  // The default goes in first and a readable stored value then replaces it. If the text cannot be
  // read, the default stays, or `T{}` where none was given.
  if (fallback) lastValue = *fallback;
  present = fallback.has_value();
  if (!HasValue()) return;
  std::string stored, why;
  if (std::optional<T> read = ReadValue(stored, why)) {
    lastValue = *read;
    present = true;
    return;
  }
  Log::Error(fmt::format(
      "[TesterGUI:PrefsParam] Failed to parse stored value for key {0}={1} with exception "
      "'{2}'. This issue should be transient - will dissapear when new values are serialized",
      key, stored, why));
}

template <typename T>
std::optional<T> PrefsParam<T>::ReadValue(std::string& stored, std::string& why) const {
  const ::Engine::Preferences* store = Store();
  if (!store) return std::nullopt;
  stored = store->GetString(key);
  std::optional<T> value = PrefsText::Read(stored, static_cast<T*>(nullptr));
  if (!value) why = "Input string was not in a correct format.";
  return value;
}

template <typename T>
bool PrefsParam<T>::HasValue() const {
  const ::Engine::Preferences* store = Store();
  return store && store->Has(key);
}

template <typename T>
void PrefsParam<T>::SetValue(T value) {
  // `present` separates a known value from a mere initial one. A bool parameter made without a
  // default and with nothing stored still writes "False" when set to false; one made with the
  // default false returns here.
  if (present && lastValue == value) return;
  // Saving comes before the signal, so listeners already read the new value.
  SaveValue(std::move(value));
  onChanged.Raise();
}

template <typename T>
void PrefsParam<T>::SaveValue(T newValue) {
  lastValue = std::move(newValue);
  present = true;
  ::Engine::Preferences* store = Store();
  if (!store) return;
  store->SetString(key, PrefsText::Write(lastValue));
  SaveTesterPrefs(*store);
}

// The template bodies live in this file, so only the types instantiated here can be used
// elsewhere. Another type needs a line here, its extern line in the header and a `PrefsText` pair.
template class PrefsParam<bool>;
template class PrefsParam<float>;
template class PrefsParam<std::string>;

}  // namespace Tarvello::TesterGUI::Configuration
