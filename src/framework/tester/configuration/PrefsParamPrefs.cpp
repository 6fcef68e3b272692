/*
 * Keeps one tester value in memory and in the preferences store under a prefixed key, as text.
 * Reading refreshes the kept value from the store first; writing updates both and then raises the
 * change signal.
 */
#include "framework/tester/configuration/PrefsParamPrefs.h"

#include <fmt/format.h>

#include "base/Console.h"
#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/configuration/PrefsText.h"

namespace Tarvello::TesterGUI::Configuration {

namespace {

::Engine::Preferences* Store() { return Data::KeyValueStoreDataProvider::Store(); }

}  // namespace

template <typename T>
PrefsParamPrefs<T>::PrefsParamPrefs(const std::string& name) : key(Prefix + name) {}

template <typename T>
PrefsParamPrefs<T>::PrefsParamPrefs(const std::string& name, T defaultValue)
    : key(Prefix + name), value(std::move(defaultValue)) {}

template <typename T>
bool PrefsParamPrefs<T>::HasValue() const {
  const ::Engine::Preferences* store = Store();
  return store && store->Has(key);
}

template <typename T>
const T& PrefsParamPrefs<T>::Value() {
  if (HasValue()) {
    // The null pointer is never read: its type alone picks the `Read` overload. Text that does not
    // parse leaves the last kept value in place.
    if (std::optional<T> stored =
            PrefsText::Read(Store()->GetString(key), static_cast<T*>(nullptr)))
      value = std::move(*stored);
  }
  Base::Console::Log(fmt::format("returning Value {0}", PrefsText::Write(value)));
  return value;
}

template <typename T>
void PrefsParamPrefs<T>::SetValue(T newValue) {
  Base::Console::Log(fmt::format("Writing {0} = {1}", key, PrefsText::Write(newValue)));
  value = std::move(newValue);
  // Without a store the new value still lives in memory and listeners are still told.
  if (::Engine::Preferences* store = Store()) {
    store->SetString(key, PrefsText::Write(value));
    SaveTesterPrefs(*store);
  }
  onChanged.Raise();
}

// The template bodies are visible only here, so another type needs a line here and in the header.
template class PrefsParamPrefs<bool>;
template class PrefsParamPrefs<int>;
template class PrefsParamPrefs<float>;
template class PrefsParamPrefs<std::string>;

}  // namespace Tarvello::TesterGUI::Configuration
