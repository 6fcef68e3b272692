#pragma once

#include "base/reflection/Reflection.h"
#include "framework/integrations/privacy/IConsentView.h"

namespace Tarvello::Privacy {

/// Answers the advertising-identifier consent from the device's advertising-identifier
/// setting, without showing anything.
class AdvertisingIdentifierConsentView : public IConsentView {
 public:
  static void Describe(Base::TypeBuilder<AdvertisingIdentifierConsentView> type);
  static constexpr bool SupportsConsentManagement = false;

  ConsentType SupportedConsentTypes() const override { return ConsentType::AdvertisingIdentifier; }
  Base::Task<ConsentViewResult> Show() override;
  /// Not supported: fails at once.
  Base::Task<ConsentViewResult> ShowLegalConsentManagement() override;
};

}  // namespace Tarvello::Privacy
