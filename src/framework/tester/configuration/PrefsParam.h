#pragma once

#include <optional>
#include <string>

#include "base/Signal.h"

namespace Engine {
class Preferences;
}

namespace Tarvello::TesterGUI::Configuration {

/// Writes the preference store out on a worker, so that a tester dragging a slider costs the
/// frame no disk commit; a failed write is logged and kept for the next.
void SaveTesterPrefs(::Engine::Preferences& store);

/// A tester's choice remembered in the preference store under "TesterGuiPrefs_" + its name, as
/// invariant text ("True"/"False", "34.5", the text itself). A stored text that cannot be read
/// back is reported and replaced for this run by the default; it stays stored until the next
/// write. Setting the value it already has writes nothing.
template <typename T>
class PrefsParam {
 public:
  static constexpr const char* Prefix = "TesterGuiPrefs_";

  explicit PrefsParam(const std::string& name);
  PrefsParam(const std::string& name, T defaultValue);
  virtual ~PrefsParam() = default;

  std::string key;
  Base::Signal<> onChanged;

  const T& Value() const { return lastValue; }
  void SetValue(T value);
  bool HasValue() const;
  static std::string GetKey(const std::string& incomingKey) { return Prefix + incomingKey; }

 protected:
  virtual void SaveValue(T newValue);
  std::optional<T> ReadValue(std::string& stored, std::string& why) const;

  T lastValue{};
  bool present = false;

 private:
  void Load(std::optional<T> fallback);
};

using BoolParam = PrefsParam<bool>;
using FloatParam = PrefsParam<float>;
using StringParam = PrefsParam<std::string>;

extern template class PrefsParam<bool>;
extern template class PrefsParam<float>;
extern template class PrefsParam<std::string>;

}  // namespace Tarvello::TesterGUI::Configuration
