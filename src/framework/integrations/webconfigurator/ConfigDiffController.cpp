/*
 * Carries a diff download from the request to its single result. DownloadConfigDiff may wait for
 * the consent event, AfterConsent may pass through the remote-config switch, and
 * SendGetDiffRequest then picks the form of the request. Success, refusal and abandonment all end
 * in FinishInitialization, which clears the running state and calls the waiting callback. Lifetime
 * tokens keep late replies from touching a controller that is gone or has given up.
 */
#include "framework/integrations/webconfigurator/ConfigDiffController.h"

#include <sys/utsname.h>

#include <cctype>

#include "base/Culture.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/integrations/metadata/ApplicationMetadata.h"
#include "framework/integrations/webconfigurator/ConfigDiffCache.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::WebConfigurator {

using Privacy::ConsentType;

namespace {

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Gives the kernel's name and release, in the form "Darwin 21.6.0", or an empty string when uname
// fails.
std::string OperatingSystemVersion() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return std::string(name.sysname) + " " + name.release;
}

std::string LanguageCode() {
  // Takes the first two characters, so "en-US" gives "en". A shorter name is returned as it is,
  // since substr from 0 does not throw.
  std::string code = Base::Culture::System().Name().substr(0, 2);
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

}  // namespace

void ConfigHandlerFirebaseFallback::Run(std::function<void()> action,
                                        std::function<void(const std::string&)> refused) {
  if (!firebaseRemoteConfigService) {
    Log::ErrorFormat(
        "Firebase fallback is enabled, but implementation of '{0}' could not be found.",
        "IFirebaseRemoteConfigService");
    // Called before Run returns, so the caller must be ready for a refusal inside its own call.
    refused("The remote config service is missing.");
    return;
  }
  // Stored before the fetch starts, so it is in place even if the fetch answers at once.
  sendGetDiffRequestAction = std::move(action);
  auto token = lifetime.GetToken();
  firebaseRemoteConfigService->FetchRemoteConfig(
      [this, token, refused](const Firebase::RemoteValues& values) {
        if (!token.Alive()) return;
        // Moved out and cleared before it is called, so that the action does not run twice and a
        // new Run started from inside it can store its own.
        std::function<void()> send = std::move(sendGetDiffRequestAction);
        sendGetDiffRequestAction = nullptr;
        auto found = values.find(FirebaseRemoteConfigParameterName);
        // A missing parameter lets the request through. Letter case does not matter: "true" and
        // "True" pass, while "false", "1" and an empty value refuse.
        if (found == values.end() || Upper(found->second) == "TRUE") {
          if (send) send();
          return;
        }
        refused("The remote config switch turned the web configurator off.");
      },
      [this, token, refused] {
        if (!token.Alive()) return;
        sendGetDiffRequestAction = nullptr;
        refused("The remote config fetch failed.");
      });
}

ConfigDiffController::ConfigDiffController(
    std::shared_ptr<Configuration::WebConfiguratorConfigNode> node)
    : configNode(std::move(node)) {}

ConfigDiffController::~ConfigDiffController() = default;

// Looked up on each call and not stored; callers test the result for null.
Privacy::IConsentService* ConfigDiffController::ConsentService() const {
  return Core::GetService<Privacy::IConsentService>();
}

void ConfigDiffController::DownloadConfigDiff(DownloadCallback callback) {
  if (downloading) {
    Log::Info("Web Configurator Remote Config Handler config download already in progress");
    if (callback) {
      // Wraps the earlier callback in the new one, so results go out in order of arrival: with A
      // waiting, B and then C joining, the calls run A, B, C. The wrapper tests `earlier` because
      // the first caller may have passed no callback.
      DownloadCallback earlier = std::move(pendingCallback);
      pendingCallback = [earlier, callback](bool success, const std::string& content) {
        if (earlier) earlier(success, content);
        callback(success, content);
      };
    }
    return;
  }
  pendingCallback = std::move(callback);
  // Set before the steps below, because some of them can finish the download within this call and
  // FinishInitialization must be the last to write the flag.
  downloading = true;
  Privacy::IConsentService* consent = ConsentService();
  // Waits only if the setting asks for it, a consent service exists and the legal question has not
  // been put yet; otherwise the download goes on at once.
  if (configNode->waitForConsentBeforeDiffDownload && consent &&
      !consent->DidAskForConsent(ConsentType::Legal)) {
    Log::Info("Web Configurator Remote Config Handler waiting for consent");
    consent->ConsentChanged.Connect(this, &ConfigDiffController::OnConsentChanged, consentLifetime);
    return;
  }
  AfterConsent();
}

void ConfigDiffController::OnConsentChanged(ConsentType type) {
  // Changes of other consent types leave the connection in place, so the wait goes on.
  if (type != ConsentType::Legal) return;
  // Ends the connection before going on, so a later legal change does not start a second request
  // for the same download.
  consentLifetime.Restart();
  AfterConsent();
}

void ConfigDiffController::AfterConsent() {
  if (!configNode->enableFirebaseFallback) {
    SendGetDiffRequest();
    return;
  }
  Log::Info("Web Configurator Remote Config Handler waiting for firebase fallback");
  // Built on first use and kept, so later downloads reuse the service pointer found then.
  if (!firebaseFallback)
    firebaseFallback = std::make_unique<ConfigHandlerFirebaseFallback>(
        Core::GetService<Firebase::IFirebaseRemoteConfigService>());
  auto token = lifetime.GetToken();
  firebaseFallback->Run(
      [this, token] {
        if (token.Alive()) SendGetDiffRequest();
      },
      [this, token](const std::string& reason) {
        if (token.Alive()) FinishInitialization(false, reason);
      });
}

// The tester flag is sent in either case, as the text "true" or "false". Without consent it is the
// only entry in the result.
RequestParameters ConfigDiffController::BuildParameters(bool hasConsent) {
  RequestParameters parameters;
  parameters[TesterModeParameterName] =
      TesterModeController::IsTesterModeEnabled() ? "true" : "false";
  if (hasConsent) {
    parameters["os-version"] = OperatingSystemVersion();
    parameters["culture"] = LanguageCode();
    parameters["country"] = SystemLocaleProvider::Region().TwoLetterISORegionName;
  }
  return parameters;
}

void ConfigDiffController::SendGetDiffRequest() {
  const Configuration::WebRequestConfiguration& web = configNode->webRequestConfiguration;
  // Both parts of the address are needed; if either is empty the download fails here with empty
  // content and nothing is sent.
  if (web.requestUrl.empty() || web.getDiffEndpoint.empty()) {
    Log::Error(
        "Cannot download remote config. Remote Config Service url is not set up. Check config.");
    FinishInitialization(false, "");
    return;
  }
  const std::string platformName = configNode->PlatformName();
  const std::string versionName = configNode->ApplicationVersionName();
  Log::InfoFormat(
      "Web Configurator Remote Config Handler sending get diff request to '{0}' for platform '{1}' "
      "and version '{2}'",
      web.requestUrl, platformName, versionName);
  Privacy::IConsentService* consent = ConsentService();
  // Asked again here because the wait can be switched off in the settings; the request then goes
  // out without the device's parameters.
  const bool hasConsent = consent && consent->DidAskForConsent(ConsentType::Legal);
  const RequestParameters parameters = BuildParameters(hasConsent);
  auto token = lifetime.GetToken();
  auto done = [this, token](bool success, const std::string& content) {
    if (!token.Alive()) return;
    Log::InfoFormat(
        "Web Configurator Remote Config Handler get diff request result in success = '{0}'",
        success);
    FinishInitialization(success, content);
  };
  // A known uuid identifies the configuration by itself, so this form needs no application id,
  // platform id or version name.
  if (std::optional<std::string> uuid = configNode->GetVersionConfigUuid(platformName)) {
    configDiffDownload.SendGetDiffRequest(*uuid, web, hasConsent, parameters, done);
    return;
  }
  Log::Warning(
      "Using less efficient request for downloading diff. Make sure version config is correctly "
      "set up in 'ConfigServiceConfigNode' for current version and platform");
  std::optional<std::string> platformId =
      Configuration::WebConfiguratorConfigNode::PlatformId(platformName);
  // Only the longer form needs a platform id, so an unsupported platform fails only when no uuid
  // was found.
  if (!platformId) {
    Log::ErrorFormat("Cannot download config diff. Platform '{0}' is not supported", platformName);
    FinishInitialization(false, "Unsupported platform");
    return;
  }
  configDiffDownload.SendGetDiffRequest(web, configNode->panelApplicationId, *platformId,
                                        versionName, hasConsent, parameters, done);
}

void ConfigDiffController::Abandon(const std::string& reason) {
  if (!downloading) return;
  // Both lifetimes restart before the result is reported: the first drops the consent connection,
  // the second makes replies still on their way find a dead token and do nothing.
  consentLifetime.Restart();
  lifetime.Restart();
  FinishInitialization(false, reason);
}

void ConfigDiffController::FinishInitialization(bool success, const std::string& content) {
  downloading = false;
  // Reflects the latest attempt only: a failure after an earlier success sets it back to false.
  downloaded = success;
  // The state is reset and the callback taken out before it is called, so the callback may start
  // the next download itself. The explicit null is needed because a moved-from std::function has
  // no specified content.
  DownloadCallback callback = std::move(pendingCallback);
  pendingCallback = nullptr;
  if (callback) callback(success, content);
}

}  // namespace Tarvello::WebConfigurator
