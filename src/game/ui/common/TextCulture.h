#pragma once

#include <string>

namespace Base {
class Culture;
}

namespace Simmerak::UI {

/// Turkish casing and number rules follow the Turkish language: while it is active the current
/// culture is "tr-TR", and leaving it restores the culture that was current before.
class TextCulture {
 public:
  void ApplyLanguage(const std::string& languageName);
  const Base::Culture* DefaultCulture() const { return defaultCulture; }

 private:
  const Base::Culture* defaultCulture = nullptr;
};

}  // namespace Simmerak::UI
