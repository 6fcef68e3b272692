#pragma once

#include <string>

#include "base/Signal.h"

namespace Tarvello::TesterGUI::Configuration {

/// A simpler remembered value under "PrefsParam_" + its name: reading it takes the stored text
/// afresh whenever the key exists, so a value written elsewhere shows at once; writing always
/// stores and saves, even an unchanged value. The constructors store nothing. Values are kept
/// as invariant text, as `PrefsParam` keeps them, so a value reads back the same whatever the
/// device's language.
template <typename T>
class PrefsParamPrefs {
 public:
  static constexpr const char* Prefix = "PrefsParam_";

  explicit PrefsParamPrefs(const std::string& name);
  PrefsParamPrefs(const std::string& name, T defaultValue);

  std::string key;
  Base::Signal<> onChanged;

  /// The stored value when there is one that reads as a T, else the value last kept.
  const T& Value();
  void SetValue(T newValue);
  bool HasValue() const;
  bool IsSet() const { return HasValue(); }

 private:
  T value{};
};

extern template class PrefsParamPrefs<bool>;
extern template class PrefsParamPrefs<int>;
extern template class PrefsParamPrefs<float>;
extern template class PrefsParamPrefs<std::string>;

}  // namespace Tarvello::TesterGUI::Configuration
