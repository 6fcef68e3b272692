/*
 * Builds a diff request as JSON, POSTs it and hands the outcome to a callback. Both
 * SendGetDiffRequest overloads fill a payload on the stack and pass it to Send, which adds the
 * player seed and the uuids of the diff now held and serializes it before returning. Report passes
 * on the reply text on success, or a composed error message on failure. Callback and request are
 * members, so the object holds one of each at a time.
 */
#include "framework/integrations/webconfigurator/ConfigDiffDownload.h"

#include "base/MainThread.h"
#include "base/Number.h"
#include "base/Random.h"
#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/web/JsonPayload.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::WebConfigurator {

using Configuration::RemoteDiffConfigNode;
using Configuration::WebRequestConfiguration;

namespace {

// Escaping comes before the enclosing quotes; the other way round would escape those quotes too.
std::string Quoted(const std::string& text) { return Json::Enquote(Json::Escape(text)); }

// Falls back to an empty node when there is no configuration or no such section, so the caller
// reads the uuids without a null check and sends them as empty strings.
std::shared_ptr<RemoteDiffConfigNode> DiffInfo() {
  std::shared_ptr<RemoteDiffConfigNode> node;
  if (Config* config = Core::GetConfig())
    node = config->GetConfigNode<RemoteDiffConfigNode>(RemoteDiffConfigNode::ConfigKey);
  return node ? node : std::make_shared<RemoteDiffConfigNode>();
}

}  // namespace

namespace Payload {

// Both forms end their FormFields in a comma and player_seed follows directly, so the object is
// well formed whichever form supplies its start.
std::string GetDiffRequestPayload::ToJson() const {
  std::string json = "{" + FormFields();
  // The invariant culture keeps the decimal point: a seed of 0.5 written as 0,5 would break the
  // JSON.
  json += "\"player_seed\":" + Base::FormatNumber(playerSeed, {}, Base::Culture::Invariant());
  json += std::string(",\"has_consent\":") + (hasConsent ? "true" : "false");
  json += std::string(",\"is_editor\":") + (!isEditor ? "null" : *isEditor ? "true" : "false");
  json += ",\"parameters\":{";
  // The comma goes before each pair but the first, so one pair gets none and an empty map gives an
  // empty object.
  bool first = true;
  for (const auto& [key, value] : parameters) {
    if (!first) json += ",";
    first = false;
    json += Quoted(key) + ":" + Quoted(value);
  }
  json += "},\"experiment_info\":{\"iteration\":" + std::to_string(experimentInfo.iteration);
  json += ",\"experiment_uuid\":" + Quoted(experimentInfo.experimentUuid);
  json += ",\"experiment_diff_uuid\":" + Quoted(experimentInfo.experimentDiffUuid) + "}}";
  return json;
}

std::string GetDiffByVersionConfigRequestPayload::FormFields() const {
  return "\"version_config_uuid\":" + Quoted(versionConfigUuid) + ",";
}

std::string GetDiffByVersionNameRequestPayload::FormFields() const {
  return "\"application_id\":" + Quoted(applicationId) + ",\"platform_id\":" + Quoted(platformId) +
         ",\"version\":" + Quoted(version) + ",";
}

}  // namespace Payload

// Constructor and destructor are defined here, where WebRequest is a complete type: the header
// only declares it, and unique_ptr needs the full type to delete the request.
ConfigDiffDownload::ConfigDiffDownload() = default;
ConfigDiffDownload::~ConfigDiffDownload() = default;

float ConfigDiffDownload::PlayerSeed() {
  ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
  // Without a store nothing is drawn or saved, so a later call that finds one can still make the
  // seed.
  if (!store) return 0;
  if (!store->Has(PlayerSeedPrefName)) {
    // From the engine's generator, so a run given a seed repeats.
    store->SetFloat(PlayerSeedPrefName, Base::Random::Default().Value());
  }
  return store->GetFloat(PlayerSeedPrefName);
}

void ConfigDiffDownload::SendGetDiffRequest(const std::string& versionConfigUuid,
                                            const WebRequestConfiguration& configuration,
                                            bool hasConsent, const RequestParameters& parameters,
                                            DownloadCallback callback) {
  Payload::GetDiffByVersionConfigRequestPayload payload;
  payload.versionConfigUuid = versionConfigUuid;
  payload.hasConsent = hasConsent;
  payload.parameters = parameters;
  // The parts are joined without a separator, so requestUrl must end in a slash: "v1/" and
  // "runtime/get-diff" give "v1/runtime/get-diff".
  Send(configuration.requestUrl + configuration.getDiffEndpoint, payload,
       configuration.timeoutSeconds, std::move(callback));
}

void ConfigDiffDownload::SendGetDiffRequest(const WebRequestConfiguration& configuration,
                                            const std::string& applicationId,
                                            const std::string& platformId,
                                            const std::string& applicationVersionName,
                                            bool hasConsent, const RequestParameters& parameters,
                                            DownloadCallback callback) {
  Payload::GetDiffByVersionNameRequestPayload payload;
  payload.applicationId = applicationId;
  payload.platformId = platformId;
  payload.version = applicationVersionName;
  payload.hasConsent = hasConsent;
  payload.parameters = parameters;
  Send(configuration.requestUrl + configuration.getDiffByNameEndpoint, payload,
       configuration.timeoutSeconds, std::move(callback));
}

void ConfigDiffDownload::Send(const std::string& url, Payload::GetDiffRequestPayload& payload,
                              int timeoutSeconds, DownloadCallback callback) {
  downloadCallback = std::move(callback);
  auto diffInfo = DiffInfo();
  // Filled in here for both forms, before ToJson runs below. iteration and isEditor keep their
  // defaults and go out as 0 and null.
  payload.playerSeed = PlayerSeed();
  payload.experimentInfo.experimentUuid = diffInfo->experimentUuid;
  payload.experimentInfo.experimentDiffUuid = diffInfo->diffUuid;
  request =
      std::make_unique<Web::WebRequest>(url, std::make_shared<Web::JsonPayload>(payload.ToJson()));
  request->Method = "POST";
  request->ContentType = "application/json";
  // Seconds to milliseconds: the default 10 becomes 10000.
  request->Timeout = timeoutSeconds * 1000;
  request->DispatchEventsInMainThread = true;
  request->Send([this, url, token = lifetime.GetToken()](Web::WebRequest& done) {
    // The object may have been destroyed while the request ran, so the token is checked before a
    // member is touched.
    if (!token.Alive()) return;
    const Web::WebResponse& response = *done.Response();
    const std::string text = response.Text.value_or("");
    if (response.success) {
      Report(true, text);
    } else {
      std::string message = "Failure during fetching config from '" + url + "'. Error: '" +
                            response.message.value_or("") + "'\nResponse: '" + text + "'";
      Log::Error(message);
      Report(false, message);
    }
    // The request is let go once its send has returned.
    Base::MainThread::Post([this, token] {
      if (token.Alive()) request.reset();
    });
  });
}

void ConfigDiffDownload::Report(bool success, const std::string& content) {
  // The member is emptied before the call, so a stored callback runs at most once, and what it
  // captured is released when this method returns.
  DownloadCallback callback = std::move(downloadCallback);
  downloadCallback = nullptr;
  if (callback) callback(success, content);
}

}  // namespace Tarvello::WebConfigurator
