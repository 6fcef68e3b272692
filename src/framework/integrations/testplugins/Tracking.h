#pragma once

#include "framework/kernel/plugins/IPluginsService.h"

namespace Tarvello::TestPlugins::Tracking {

/// Writes one information line per call and sends nothing anywhere.
class Tracking : public Plugins::ITracking {
 public:
  // Empty because there is nothing to set up or release; the other methods work the same before
  // and after these two calls.
  void Initialize() override {}
  void Deinitialize() override {}
  void LogEvent(const std::string& eventName) override;
  void LogEvent(const std::string& eventName,
                const std::map<std::string, std::string>& parameters) override;
  void LogFiksuEvent(const std::string& eventName) override;
  void LogGAEvent(const std::vector<std::string>& parameters, float value) override;
  // Without a value the log line leaves the value out and does not show a zero.
  void LogGAEvent(const std::vector<std::string>& parameters) override;
  /// The receipt is shown masked.
  void LogGABusinessEvent(const std::string& currency, std::int32_t ammount,
                          const std::string& itemType, const std::string& itemId,
                          const std::string& cartType, const std::string& receipt) override;
  // The overload is chosen by the presence of the score, so passing 0 still logs a score.
  void LogGAProgressionEvent(Plugins::GameAnalyticsProgressionStatus progressionStatus,
                             const std::string& progression1, const std::string& progression2,
                             const std::string& progression3, std::int32_t score) override;
  void LogGAProgressionEvent(Plugins::GameAnalyticsProgressionStatus progressionStatus,
                             const std::string& progression1, const std::string& progression2,
                             const std::string& progression3) override;
  void LogGAResourcessEvent(Plugins::GameAnalyticsResourceFlowType flowType,
                            const std::string& currency, std::int32_t amount,
                            const std::string& itemType, const std::string& itemId) override;
  void IdentifyExponeaUser(const std::string& userIdentity) override;
  // Returns a price as text, the same for whichever id is passed.
  std::string GetExponeaInappBaseCost(const std::string& inappId) override;
  // Returns 0 on each call, so code that branches on later sessions is not exercised through this
  // class.
  std::int32_t GetExponeaSessionNumber() override;
  void UpdateExponeaParameter(const std::string& parameterKey,
                              const std::string& parameterValue) override;
  // Writes one entry for the whole map, with a line per parameter in key order, and not one entry
  // per parameter.
  void UpdateExponeaParameters(const std::map<std::string, std::string>& parameters) override;
  void LogExponeaEvent(const std::string& eventName) override;
  void LogExponeaEvent(const std::string& eventName,
                       const std::map<std::string, std::string>& parameters) override;
};

}  // namespace Tarvello::TestPlugins::Tracking
