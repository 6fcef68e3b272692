#pragma once

#include <string>
#include <vector>

#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::Privacy {

/// Which view asks which kind of consent, and whether it is asked at start.
struct ConsentTypeViewConfiguration {
  static void Describe(Base::TypeBuilder<ConsentTypeViewConfiguration> type);
  ConsentType consentType = ConsentType::None;
  /// Full type name of the view; empty: this kind has no view.
  std::string consentViewTypeName;
  bool askForConsentAutomatically = false;
};

/// The "consent" section.
class ConsentConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<ConsentConfigNode> type);
  static constexpr const char* ConfigKey = "consent";
  std::string Key() const override { return ConfigKey; }

  std::vector<ConsentTypeViewConfiguration> consentTypeViewConfigurations;
};

}  // namespace Tarvello::Privacy
