#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Task.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Privacy {

enum class ConsentType : std::int32_t { None = 0, Legal = 1, AdvertisingIdentifier = 2, All = 3 };

enum class ConsentStatus : std::int32_t { Unknown = 0, Granted = 1, Denied = 2, Unavailable = 3 };

/// One consent the player gave or refused: for a whole consent type, or for one service of it.
class Consent {
 public:
  Consent(ConsentType type, std::optional<std::string> serviceIdentifier, ConsentStatus status)
      : type(type), serviceIdentifier(std::move(serviceIdentifier)), status(status) {}
  Consent(ConsentType type, ConsentStatus status) : Consent(type, std::nullopt, status) {}

  ConsentType Type() const { return type; }
  /// None when the consent concerns the whole type.
  const std::optional<std::string>& ServiceIdentifier() const { return serviceIdentifier; }
  ConsentStatus Status() const { return status; }

 private:
  ConsentType type;
  std::optional<std::string> serviceIdentifier;
  ConsentStatus status;
};

/// What showing a consent screen came to: the consents, or an error (overall, or per type).
class ConsentViewResult {
 public:
  explicit ConsentViewResult(std::vector<Consent> consents) : consents(std::move(consents)) {}
  ConsentViewResult(std::vector<Consent> consents, std::optional<std::string> error,
                    std::optional<std::map<ConsentType, std::string>> consentErrors)
      : error(std::move(error)),
        consentErrors(std::move(consentErrors)),
        consents(std::move(consents)) {}
  explicit ConsentViewResult(std::string error) : error(std::move(error)) {}

  const std::optional<std::string>& Error() const { return error; }
  const std::optional<std::map<ConsentType, std::string>>& ConsentErrors() const {
    return consentErrors;
  }
  /// None when the result carries only an error.
  const std::optional<std::vector<Consent>>& Consents() const { return consents; }

 private:
  std::optional<std::string> error;
  std::optional<std::map<ConsentType, std::string>> consentErrors;
  std::optional<std::vector<Consent>> consents;
};

/// The consent service, through which game code and services learn the player's consents and
/// ask for them.
class IConsentService : public virtual ICoreService {
 public:
  Base::Signal<ConsentType> ConsentChanged;
  Base::Signal<ConsentType, const std::string&, ConsentStatus> ConsentStatusChanged;
  Base::Signal<const std::string&> AskForConsentFailed;

  virtual std::vector<Consent> GetConsents(ConsentType consentType) const = 0;
  virtual ConsentStatus GetConsentStatus(const std::string& serviceId) const = 0;
  /// Whether the player has already been asked for that type.
  virtual bool DidAskForConsent(ConsentType consentType) const = 0;
  virtual Base::Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) = 0;
  /// The screen where the player reviews earlier choices.
  virtual Base::Task<ConsentViewResult> OpenConsentManagementAsync() = 0;
};

/// A service whose work depends on a consent.
class IConsentConsumer {
 public:
  virtual ~IConsentConsumer() = default;
  Base::Signal<bool> HasConsentChanged;
  virtual bool HasConsent() const = 0;
};

}  // namespace Tarvello::Privacy
