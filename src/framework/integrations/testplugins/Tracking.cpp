/*
 * Turns each tracking call into one formatted log entry. Calls with simple values fill numbered
 * placeholders, while event parts and parameter maps first go through two small text helpers. The
 * two queries log as well and then return fixed answers, so no state is kept between calls.
 */
#include "framework/integrations/testplugins/Tracking.h"

#include "base/reflection/Enum.h"
#include "framework/integrations/LogMasking.h"
#include "framework/kernel/Log.h"

namespace Tarvello::TestPlugins::Tracking {

namespace {

// Puts a colon between the parts: {"level", "3", "win"} becomes "level:3:win". An empty list gives
// an empty string and a single part comes back unchanged.
std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  // Index 0 gets an empty prefix, which keeps a colon from leading the text.
  for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? ":" : "") + parts[i];
  return joined;
}

// Takes the header by value, appends to that copy and returns it. Header "H" with {b=2, a=1} gives
// "H", "a:1" and "b:2" on three lines, since a std::map iterates in key order. An empty map
// returns the header alone.
std::string Lines(std::string header, const std::map<std::string, std::string>& parameters) {
  for (const auto& [key, value] : parameters) header += "\n" + key + ":" + value;
  return header;
}

}  // namespace

void Tracking::LogEvent(const std::string& eventName) {
  Log::InfoFormat("Log Event {0}", eventName);
}

// The map is left unnamed because its contents do not reach the log; the line only says that there
// were parameters.
void Tracking::LogEvent(const std::string& eventName, const std::map<std::string, std::string>&) {
  Log::InfoFormat("Log Event '{0}' With Params", eventName);
}

void Tracking::LogFiksuEvent(const std::string& eventName) {
  Log::InfoFormat("Log Fiksu Event '{0}'", eventName);
}

// The value is a separate argument and not part of the joined text: {"shop", "open"} with 2.5 logs
// 'shop:open' and then '2.5'.
void Tracking::LogGAEvent(const std::vector<std::string>& parameters, float value) {
  Log::InfoFormat("Log Game Analytics Event '{0}' With value '{1}'", Joined(parameters), value);
}

void Tracking::LogGAEvent(const std::vector<std::string>& parameters) {
  Log::InfoFormat("Log Game Analytics Event '{0}'", Joined(parameters));
}

void Tracking::LogGABusinessEvent(const std::string& currency, std::int32_t ammount,
                                  const std::string& itemType, const std::string& itemId,
                                  const std::string& cartType, const std::string& receipt) {
  // A receipt proves a purchase: the log shows only enough of it to tell receipts apart.
  Log::InfoFormat(
      "Log Game Analytics Business Event, currency: {0}, ammount: {1}, itemType: {2}, itemId: "
      "{3}, cartType: {4}, receipt: {5}",
      currency, ammount, itemType, itemId, cartType, Native::Masked(receipt));
}

void Tracking::LogGAProgressionEvent(Plugins::GameAnalyticsProgressionStatus progressionStatus,
                                     const std::string& progression1,
                                     const std::string& progression2,
                                     const std::string& progression3, std::int32_t score) {
  // Placeholders are matched by position, so the arguments must keep the order of the numbers {0}
  // to {4} in the text.
  Log::InfoFormat(
      "Log Game Analytics Progression Event, status: {0}, progression1: {1}, progression2: {2}, "
      "progression3: {3}, score: {4}",
      progressionStatus, progression1, progression2, progression3, score);
}

// Kept apart from the form with a score, so that an event without one is not logged as having
// scored 0.
void Tracking::LogGAProgressionEvent(Plugins::GameAnalyticsProgressionStatus progressionStatus,
                                     const std::string& progression1,
                                     const std::string& progression2,
                                     const std::string& progression3) {
  Log::InfoFormat(
      "Log Game Analytics Progression Event, status: {0}, progression1: {1}, progression2: {2}, "
      "progression3: {3}",
      progressionStatus, progression1, progression2, progression3);
}

void Tracking::LogGAResourcessEvent(Plugins::GameAnalyticsResourceFlowType flowType,
                                    const std::string& currency, std::int32_t amount,
                                    const std::string& itemType, const std::string& itemId) {
  Log::InfoFormat(
      "Log Game Analytics Resources Event, flowType: {0}, currency: {1}, ammount: {2}, itemType: "
      "{3}, itemId: {4}",
      flowType, currency, amount, itemType, itemId);
}

void Tracking::IdentifyExponeaUser(const std::string& userIdentity) {
  Log::InfoFormat("Plugins Tracking Identify Exponea User with identity '{0}'", userIdentity);
}

// The id appears in the log but does not affect the answer, which is the same text for any
// product, known or not.
std::string Tracking::GetExponeaInappBaseCost(const std::string& inappId) {
  Log::InfoFormat("Plugins Tracking Get Exponea Inapp '{0}' base cost", inappId);
  return "0.99";
}

// No sessions are counted here, so the answer stays 0 however often it is called.
std::int32_t Tracking::GetExponeaSessionNumber() {
  Log::Info("Plugins Tracking Get Exponea Session Number");
  return 0;
}

void Tracking::UpdateExponeaParameter(const std::string& parameterKey,
                                      const std::string& parameterValue) {
  Log::InfoFormat("Plugins Tracking Update Exponea parameter '{0}' with value '{1}'", parameterKey,
                  parameterValue);
}

void Tracking::UpdateExponeaParameters(const std::map<std::string, std::string>& parameters) {
  // The text is built inside the callable. The map is captured by copy, so the callable does not
  // depend on the caller's map staying alive.
  Log::Info(
      [parameters] { return Lines("Plugins Tracking Update Exponea Parameters:", parameters); });
}

void Tracking::LogExponeaEvent(const std::string& eventName) {
  Log::InfoFormat("Plugins Tracking Log Exponea Event '{0}' without parameters.", eventName);
}

// An empty map still selects this overload and logs the header with no lines below it; the
// overload without a map has its own wording.
void Tracking::LogExponeaEvent(const std::string& eventName,
                               const std::map<std::string, std::string>& parameters) {
  // Name and map are both copied into the callable for the same reason as above. Event "buy" with
  // {id=7} gives the header line, then "id:7".
  Log::Info([eventName, parameters] {
    return Lines("Plugins Tracking Log Exponea Event '" + eventName + "' with parameters:",
                 parameters);
  });
}

}  // namespace Tarvello::TestPlugins::Tracking
