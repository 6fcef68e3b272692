#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "framework/integrations/firebase/IFirebaseService.h"

namespace Tarvello::WebConfigurator {

namespace Configuration {
class RemoteDiffConfigNode;
}

/// The analytics service as the web configurator reports through it; without one, events and
/// properties are only logged.
class AnalyticsWrapper {
 public:
  explicit AnalyticsWrapper(Firebase::IFirebaseService* firebase) : firebase(firebase) {}
  void TrackEvent(const std::string& eventName, const Firebase::AnalyticsParameters* parameters);
  void SetUserProperty(const std::string& propertyName, const std::string& propertyValue);

 private:
  Firebase::IFirebaseService* firebase;
};

/// Tells analytics which diff the configuration holds, after every applied diff: a group diff
/// as the "groupDiffUuid" property and a "groupDiff" event, an experiment diff as "diffUuid".
class AnalyticsHandler {
 public:
  static constexpr const char* ExperimentUserPropertyName = "diffUuid";
  static constexpr const char* GroupUserPropertyName = "groupDiffUuid";
  static constexpr const char* GroupEventName = "groupDiff";

  explicit AnalyticsHandler(AnalyticsWrapper* wrapper) : analyticsWrapper(wrapper) {}
  void SetUpConfigDiffAnalytics();

 private:
  AnalyticsWrapper* analyticsWrapper;
};

/// An optional tracker a scene may hold: once the framework has started, it downloads and
/// applies a diff, and sets the experiment property whenever the "diffInfo" section changes.
class TrackEventsBehaviour {
 public:
  explicit TrackEventsBehaviour(std::shared_ptr<AnalyticsWrapper> wrapper);

 private:
  void Track();
  void UpdatePropertyDelayed(bool unsubscribe);
  std::shared_ptr<AnalyticsWrapper> analyticsWrapper;
  std::shared_ptr<class WebConfiguratorRemoteConfigHandler> handler;
  std::shared_ptr<Configuration::RemoteDiffConfigNode> diffInfo;  // held, so patches reach it
  Base::Lifetime nodeLifetime;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::WebConfigurator
