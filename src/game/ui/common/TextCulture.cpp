#include "game/ui/common/TextCulture.h"

#include "base/Culture.h"

namespace Simmerak::UI {

namespace {
constexpr const char* kTurkishLanguage = "Turkish";
constexpr const char* kTurkishCulture = "tr-TR";
}  // namespace

void TextCulture::ApplyLanguage(const std::string& languageName) {
  if (languageName == kTurkishLanguage) {
    const Base::Culture& current = Base::Culture::Current();
    // Applying Turkish twice must not make Turkish the culture to come back to.
    if (current.Name() != kTurkishCulture) defaultCulture = &current;
    if (const Base::Culture* turkish = Base::Culture::Find(kTurkishCulture))
      Base::Culture::SetCurrent(*turkish);
    return;
  }
  if (defaultCulture) Base::Culture::SetCurrent(*defaultCulture);
}

}  // namespace Simmerak::UI
