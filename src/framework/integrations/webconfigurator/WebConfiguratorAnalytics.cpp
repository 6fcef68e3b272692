/*
 * Reports to analytics which diff the configuration holds, reading the uuids from the "diffInfo"
 * section each time. AnalyticsHandler does so on request and tells group diffs from experiment
 * diffs, while TrackEventsBehaviour waits for the core, starts a download itself and sets the
 * experiment property after a short delay. Both go through AnalyticsWrapper, which writes a log
 * line whether or not a Firebase service is present.
 */
#include "framework/integrations/webconfigurator/WebConfiguratorAnalytics.h"

#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/integrations/webconfigurator/WebConfiguratorConfigNode.h"
#include "framework/integrations/webconfigurator/WebConfiguratorRemoteConfigHandler.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::WebConfigurator {

using Configuration::RemoteDiffConfigNode;

namespace {

std::shared_ptr<RemoteDiffConfigNode> DiffInfo() {
  std::shared_ptr<RemoteDiffConfigNode> node;
  if (Config* config = Core::GetConfig())
    node = config->GetConfigNode<RemoteDiffConfigNode>(RemoteDiffConfigNode::ConfigKey);
  return node ? node : std::make_shared<RemoteDiffConfigNode>();
}

// bool is tested before the arithmetic types because it is one of them and would otherwise print
// as 1 or 0. Numbers go through to_string, so a double of 0.5 reads "0.500000".
std::string Text(const Firebase::AnalyticsValue& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::string>)
          return held;
        else if constexpr (std::is_same_v<T, bool>)
          return held ? "True" : "False";
        else if constexpr (std::is_arithmetic_v<T>)
          return std::to_string(held);
        else
          return {};
      },
      value);
}

}  // namespace

void AnalyticsWrapper::TrackEvent(const std::string& eventName,
                                  const Firebase::AnalyticsParameters* parameters) {
  // Null parameters select the overload without them, while an empty map is still passed on; the
  // log line tells the two apart as 'null' and '0'.
  if (firebase) {
    if (parameters)
      firebase->LogEvent(eventName, *parameters);
    else
      firebase->LogEvent(eventName);
  }
  Log::Info([&] {
    std::string line = "Analytics Wrapper ";
    line += firebase ? "logged event '" : "failed to log event (Firebase not installed) '";
    line += eventName + "' with '" +
            (parameters ? std::to_string(parameters->size()) : std::string("null")) +
            "' parameter(s)\n";
    if (parameters)
      for (const auto& [key, value] : *parameters) line += "'" + key + "':'" + Text(value) + "'\n";
    return line;
  });
}

void AnalyticsWrapper::SetUserProperty(const std::string& name, const std::string& value) {
  if (firebase) firebase->SetUserPropertyString(name, value);
  Log::InfoFormat("Analytics Wrapper {0} user property '{1}':'{2}'",
                  firebase ? "setting" : "failed to set (Firebase not installed)", name, value);
}

void AnalyticsHandler::SetUpConfigDiffAnalytics() {
  if (!analyticsWrapper) {
    Log::Warning("Analytics handler failed to retrieve Analytics Wrapper");
    return;
  }
  auto node = DiffInfo();
  if (node->diffUuid.empty()) {
    Log::Warning(
        "Could not set analytics. Diff Uuid in retrieved diff is null or empty. Make sure config "
        "and schema are uploaded for current version of the application");
    return;
  }
  // An empty experiment uuid marks a group diff. Each case blanks the other case's property, so a
  // value from an earlier diff does not linger. With diffUuid "d1" and no experiment,
  // groupDiffUuid becomes "d1" and diffUuid ""; with experiment "e1", diffUuid becomes "d1" and
  // groupDiffUuid "".
  if (node->experimentUuid.empty()) {
    analyticsWrapper->SetUserProperty(GroupUserPropertyName, node->diffUuid);
    analyticsWrapper->SetUserProperty(ExperimentUserPropertyName, "");
    Firebase::AnalyticsParameters parameters{{"uuid", node->diffUuid}};
    analyticsWrapper->TrackEvent(GroupEventName, &parameters);
    return;
  }
  analyticsWrapper->SetUserProperty(ExperimentUserPropertyName, node->diffUuid);
  analyticsWrapper->SetUserProperty(GroupUserPropertyName, "");
}

TrackEventsBehaviour::TrackEventsBehaviour(std::shared_ptr<AnalyticsWrapper> wrapper)
    : analyticsWrapper(std::move(wrapper)) {
  Log::Info("TrackEventsBehaviour");
  // If the core is already up, tracking starts at once. The connection is made in either case, so
  // a later successful initialization runs Track again.
  if (Core::IsInitialized()) Track();
  Core::InitializationSucceeded().Connect(this, &TrackEventsBehaviour::Track, lifetime);
}

void TrackEventsBehaviour::Track() {
  handler = std::make_shared<WebConfiguratorRemoteConfigHandler>();
  Log::Info("AnalyticsBehaviour TrackEvent");
  diffInfo = DiffInfo();
  // A diff that is already held is reported without waiting for an update; false keeps the
  // subscription out of it.
  if (!diffInfo->diffUuid.empty()) UpdatePropertyDelayed(false);
  diffInfo->UpdatedExternally.Connect([this] { UpdatePropertyDelayed(true); }, nodeLifetime);
  // Comes last, so the subscription above is in place before the download can patch the section.
  handler->Initialize({});
}

void TrackEventsBehaviour::UpdatePropertyDelayed(bool unsubscribe) {
  // nodeLifetime carries just the UpdatedExternally connection. Restarting it drops that
  // connection and leaves the others alone, so one external update is handled for each run of
  // Track.
  if (unsubscribe) nodeLifetime.Restart();
  Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost();
  if (!host) return;
  constexpr float DelaySeconds = 0.1f;
  host->InvokeAfterRealtime(
      Engine::IEngineBehaviourHostService::Callback([this] {
        // The section is read again when the delay ends, so the value sent is the one held then.
        // Group diffs have no experiment uuid and set nothing here.
        auto node = DiffInfo();
        if (node->experimentUuid.empty() || !analyticsWrapper) return;
        analyticsWrapper->SetUserProperty(AnalyticsHandler::ExperimentUserPropertyName,
                                          node->diffUuid);
        Log::Info("AnalyticsBehaviour SetUserProperty diffUuid: " + node->diffUuid);
      }),
      DelaySeconds, lifetime.GetToken());
}

}  // namespace Tarvello::WebConfigurator
