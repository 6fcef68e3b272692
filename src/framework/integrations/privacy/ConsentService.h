#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/privacy/IConsentView.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/privacy/Consent.h"

namespace Base {
class Type;
}

namespace Tarvello::Privacy {

class ConsentConfigNode;

/// Empty placeholder; nothing uses it.
class ConsentDummy {};

/// The one place where the application asks the player for privacy consent and where every
/// other service learns the answers. It shows nothing itself: it drives one view per configured
/// view type, legal consent first, keeps the answers in memory per service identifier, remembers
/// which kinds were asked, and raises events. The consent platform stores the player's choices,
/// so a later start asks again and the platform answers without showing anything.
class ConsentService : public CoreService, public IConsentService {
 public:
  static void Describe(Base::TypeBuilder<ConsentService> type);

  ConsentService();
  ~ConsentService() override;

  std::vector<Consent> GetConsents(ConsentType consentType) const override;
  ConsentStatus GetConsentStatus(const std::string& serviceIdentifier) const override;
  bool DidAskForConsent(ConsentType consentType) const override;
  Base::Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) override;
  Base::Task<ConsentViewResult> OpenConsentManagementAsync() override;

  /// The asking order.
  static constexpr ConsentType ConsentPriority[] = {ConsentType::Legal,
                                                    ConsentType::AdvertisingIdentifier};
  static constexpr ConsentType ConsentTypeValues[] = {ConsentType::Legal,
                                                      ConsentType::AdvertisingIdentifier};
  /// The index of the first priority entry that shares a bit with `types`.
  static int PriorityIndex(ConsentType types);

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override { return "Tarvello.Privacy.ConsentService"; }

 private:
  struct ConsentViewInfo {
    const Base::Type* consentViewType = nullptr;
    ConsentType consentType = ConsentType::None;
    std::shared_ptr<IConsentView> CreateInstance() const;
  };

  void BuildViewList();
  Base::Task<> AskForConsentAutomatically();
  void ApplyConsents(const std::vector<Consent>& received);
  void MarkAsked(ConsentType types);
  static std::string ViewName(const ConsentViewInfo& info);

  std::shared_ptr<ConsentConfigNode> configNode;
  std::vector<std::string> consentOrder;  // service identifiers in order of first storing
  std::map<std::string, Consent> consents;
  std::vector<ConsentViewInfo> consentViewInfos;
  ConsentType supportedConsentTypes = ConsentType::None;
  std::map<ConsentType, bool> didAskForConsent;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Privacy
