/*
 * Keeps revenue sums across sessions, finds the thresholds a sum has newly passed, and records
 * events for the tester page. A sum must be raised with Increase before CalculateThreshold is
 * called, because the calculator only reads the shared LifetimeRevenue. EventHistory works apart
 * from these: it stores entries at once and redraws its section later on the main thread.
 */
#include "framework/integrations/businesslogic/RevenueTracking.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Number.h"
#include "base/Text.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Foldout.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

namespace Tarvello::BusinessLogic {

namespace {
::Engine::Preferences* Store() { return Data::KeyValueStoreDataProvider::Store(); }

/// The shortest text with '.' that reads back as exactly `value`.
std::string RoundTripText(double value) {
  char buffer[64];
  // to_chars writes no terminating zero, so the text is built from the range it returns.
  auto [end, failed] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return failed == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

std::string ThresholdText(float threshold) {
  return Base::FormatNumber(threshold, {}, Base::Culture::Invariant());
}

bool IsRemoteTrue(const std::string& value) {
  std::string upper = value;
  // The cast matters: toupper is undefined for negative char values. "true" and "True" count as
  // on, "1" and " true" do not.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "TRUE";
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // With <= the text after the last comma gets its turn even when empty. "a, ,b" gives "a" and
  // "b": blank pieces are dropped, and start ends at 6, past the size of 5.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string piece(Base::Trim(std::string_view(text).substr(start, end - start)));
    if (!piece.empty()) pieces.push_back(piece);
    start = end + 1;
  }
  return pieces;
}

LifetimeRevenue::LifetimeRevenue(std::string key) : prefsKey(std::move(key)) {
  ::Engine::Preferences* store = Store();
  // With no store, no saved key or unreadable text the sum starts at 0. The key is read from the
  // member, as the parameter has been moved from.
  if (!store || !store->Has(prefsKey)) return;
  double parsed = 0;
  if (Base::TryParseDouble(store->GetString(prefsKey), parsed, Base::NumberStyle::Any,
                           Base::Culture::Invariant()))
    lifetimeRevenue = parsed;
}

void LifetimeRevenue::Increase(double revenue) {
  lifetimeRevenue += revenue;
  // Without a store the sum still grows, but only in memory.
  if (::Engine::Preferences* store = Store())
    store->SetString(prefsKey, RoundTripText(lifetimeRevenue));
}

ThresholdCalculator::ThresholdCalculator(std::shared_ptr<LifetimeRevenue> revenue,
                                         ThresholdCalculatorConfiguration given)
    : configuration(std::move(given)), lifetimeRevenue(std::move(revenue)) {
  // Must come before ComputePassedIndex, whose loop stops at the first unreached threshold and so
  // needs ascending order.
  configuration.Normalize();
  ComputePassedIndex();
}

void ThresholdCalculator::UpdateConfiguration(ThresholdCalculatorConfiguration given) {
  configuration = std::move(given);
  configuration.Normalize();
  // Thresholds the sum has already reached are marked as passed without an event: at 0.35 a new
  // list 0, 0.1, 0.3, 0.5 gives index 2, and 0.5 is the next to fire.
  ComputePassedIndex();
}

void ThresholdCalculator::ComputePassedIndex() {
  const auto& thresholds = configuration.thresholds;
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    if (lifetimeRevenue->Revenue() < static_cast<double>(thresholds[i])) break;
    actualThresholdIndex = static_cast<int>(i);
  }
  // An empty list ends at -1, which ActualThreshold answers with 0.
  if (actualThresholdIndex >= static_cast<int>(thresholds.size()))
    actualThresholdIndex = static_cast<int>(thresholds.size()) - 1;
}

float ThresholdCalculator::ActualThreshold() const {
  const auto& thresholds = configuration.thresholds;
  if (thresholds.empty() || actualThresholdIndex < 0) return 0;
  return thresholds[static_cast<std::size_t>(actualThresholdIndex)];
}

// One call can pass several thresholds: with 0, 0.1, 0.2, 0.3 and a sum going from 0.05 to 0.25,
// it fires 0.1 and 0.2 and stops at index 2.
void ThresholdCalculator::CalculateThreshold(const std::function<void(float)>& thresholdReached) {
  const auto& thresholds = configuration.thresholds;
  for (std::size_t i = static_cast<std::size_t>(actualThresholdIndex + 1); i < thresholds.size();
       ++i) {
    if (lifetimeRevenue->Revenue() < static_cast<double>(thresholds[i])) break;
    // Moves on even when events are off, so thresholds passed in that time do not fire once events
    // are turned on.
    actualThresholdIndex = static_cast<int>(i);
    if (configuration.eventsEnabled && thresholdReached) thresholdReached(thresholds[i]);
  }
}

EventHistory::EventHistory(std::string owner) : name(std::move(owner)) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    // "AdTracker" becomes "Ad Tracker"; the first letter gets no space.
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) formattedName += ' ';
    formattedName += name[i];
  }
}

void EventHistory::AddToHistory(const std::string& entry) {
  eventHistory.push_back(entry);
  timeStamps.push_back(Base::DateTime::Now().Ticks());
  ++totalEvents;
  // Both lists are trimmed together, since an entry and its time share an index.
  while (eventHistory.size() > HistoryLength) {
    eventHistory.erase(eventHistory.begin());
    timeStamps.erase(timeStamps.begin());
    ++entriesRemoved;
  }
  // The history may be destroyed before the main thread gets to this, so the token is checked
  // before any member is used.
  ThreadUtility::ExecuteOnMainThread([this, alive = lifetime.GetToken()] {
    if (alive.Alive()) FillVisualElement();
  });
}

::Engine::Foldout& EventHistory::GetVisualElement(TesterGUI::IElementFactory& factory) {
  // Only one section is kept at a time; this also drops the connection to the previous factory.
  ForgetVisualElement();
  ::Engine::Foldout& section = factory.GetSubFoldout(name);
  contentsFoldout = &section;
  elementFactory = factory.GetFactory(section.Object());
  factory.Destroyed.Connect(this, &EventHistory::ForgetVisualElement, page);
  FillVisualElement();
  return section;
}

void EventHistory::ForgetVisualElement() {
  page.Restart();
  elementFactory.reset();
  contentsFoldout = nullptr;
}

void EventHistory::FillVisualElement() {
  ::Engine::Foldout* section = contentsFoldout.Get();
  if (!section || !elementFactory) return;
  std::string title = formattedName + " Event Log";
  if (totalEvents > 0) title += " (" + std::to_string(totalEvents) + ")";
  section->SetCaption(title);
  // All rows are rebuilt. After 25 events the title shows 25, a label reports 5 removed, and 20
  // rows follow, oldest first.
  elementFactory->Clear();
  namespace Ext = TesterGUI::ElementFactoryExtensions;
  if (entriesRemoved > 0)
    Ext::AddLabel(*elementFactory, fmt::format("({0} earlier entries removed)", entriesRemoved));
  if (eventHistory.empty()) Ext::AddLabel(*elementFactory, "Nothing logged yet.");
  for (std::size_t i = 0; i < eventHistory.size(); ++i)
    Ext::AddValueLabel(*elementFactory,
                       Base::DateTime(timeStamps[i]).ToString("yyyy-MM-dd  : HH:mm:ss"),
                       eventHistory[i]);
}

// Mediations other than the two named ones are reported as "Custom".
CustomAdImpressionInfo::CustomAdImpressionInfo(Attribution::AdRevenueMediation given,
                                               std::string placement, double revenue,
                                               std::string adNetwork, std::string adFormat,
                                               std::string adUnitId)
    : mediation(given == Attribution::AdRevenueMediation::EngineLevelPlay ? "LevelPlay"
                : given == Attribution::AdRevenueMediation::AppLovinMax   ? "AlMAX"
                                                                          : "Custom"),
      placement(std::move(placement)),
      revenue(revenue),
      adNetwork(std::move(adNetwork)),
      adFormat(std::move(adFormat)),
      adUnitId(std::move(adUnitId)) {}

}  // namespace Tarvello::BusinessLogic
