#pragma once

#include "base/Task.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::Privacy {

/// One way of asking the player for consent. The consent service makes a new view, by its
/// registered type name and without arguments, for every request.
class IConsentView {
 public:
  virtual ~IConsentView() = default;
  /// The kinds this view can ask.
  virtual ConsentType SupportedConsentTypes() const = 0;
  virtual Base::Task<ConsentViewResult> Show() = 0;
  /// The screen where the player reviews the legal choices made earlier.
  virtual Base::Task<ConsentViewResult> ShowLegalConsentManagement() = 0;
};

constexpr ConsentType operator|(ConsentType a, ConsentType b) {
  return static_cast<ConsentType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr ConsentType operator&(ConsentType a, ConsentType b) {
  return static_cast<ConsentType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr ConsentType operator~(ConsentType a) {
  return static_cast<ConsentType>(~static_cast<std::int32_t>(a) & 3);
}
constexpr bool Any(ConsentType a) { return a != ConsentType::None; }

}  // namespace Tarvello::Privacy
