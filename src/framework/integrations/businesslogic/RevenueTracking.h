#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ads/AdResults.h"
#include "framework/integrations/attribution/IAttributionService.h"
#include "framework/integrations/businesslogic/BusinessLogicConfigNode.h"

namespace Engine {
class Foldout;
}

namespace Tarvello::TesterGUI {
class IElementFactory;
}

namespace Tarvello::BusinessLogic {

/// A revenue sum in US dollars kept in one preference key for the life of the install.
class LifetimeRevenue {
 public:
  explicit LifetimeRevenue(std::string prefsKey);
  double Revenue() const { return lifetimeRevenue; }
  /// Adds and saves.
  void Increase(double revenue);

 private:
  double lifetimeRevenue = 0;
  std::string prefsKey;
};

/// Fires each threshold of a revenue sum once: the thresholds passed are recomputed from the
/// stored sum at every start, so none fires twice per install. The thresholds are put in
/// ascending order (after the leading 0) whatever order they came in.
class ThresholdCalculator {
 public:
  ThresholdCalculator(std::shared_ptr<LifetimeRevenue> revenue,
                      ThresholdCalculatorConfiguration configuration);

  /// Calls `thresholdReached` for every threshold newly passed, in ascending order.
  void CalculateThreshold(const std::function<void(float)>& thresholdReached);
  void UpdateConfiguration(ThresholdCalculatorConfiguration configuration);
  float ActualThreshold() const;
  bool EventsEnabled() const { return configuration.eventsEnabled; }
  void SetEventsEnabled(bool value) { configuration.eventsEnabled = value; }
  const ThresholdCalculatorConfiguration& Configuration() const { return configuration; }

 private:
  void ComputePassedIndex();
  ThresholdCalculatorConfiguration configuration;
  std::shared_ptr<LifetimeRevenue> lifetimeRevenue;
  int actualThresholdIndex = 0;
};

/// The last events a tracker sent, for the tester page. Its section on that page is filled
/// again after every new entry, as long as the page's menu stays open.
class EventHistory {
 public:
  static constexpr std::size_t HistoryLength = 20;
  explicit EventHistory(std::string name);
  EventHistory(const EventHistory&) = delete;
  EventHistory& operator=(const EventHistory&) = delete;
  void AddToHistory(const std::string& entry);
  /// A section named after the owner, made by `factory` and filled; it is forgotten when the
  /// factory's menu hides.
  ::Engine::Foldout& GetVisualElement(TesterGUI::IElementFactory& factory);

  const std::string& Name() const { return name; }
  const std::string& FormattedName() const { return formattedName; }
  const std::vector<std::string>& Entries() const { return eventHistory; }
  const std::vector<std::int64_t>& TimeStamps() const { return timeStamps; }
  int EntriesRemoved() const { return entriesRemoved; }
  int TotalEvents() const { return totalEvents; }

 private:
  std::string name;
  std::string formattedName;
  std::vector<std::string> eventHistory;
  std::vector<std::int64_t> timeStamps;
  int entriesRemoved = 0;
  int totalEvents = 0;

  void FillVisualElement();
  void ForgetVisualElement();
  std::shared_ptr<TesterGUI::IElementFactory> elementFactory;
  Base::Handle<::Engine::Foldout> contentsFoldout;
  Base::Lifetime page;      // the factory's hide
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// An ad impression reported by a caller outside the ads service.
class CustomAdImpressionInfo : public Advertisements::IAdImpressionInfo {
 public:
  CustomAdImpressionInfo(Attribution::AdRevenueMediation mediation, std::string placement,
                         double revenue, std::string adNetwork, std::string adFormat,
                         std::string adUnitId);
  const std::string& Mediation() const override { return mediation; }
  const std::string& AdNetwork() const override { return adNetwork; }
  const std::string& AdFormat() const override { return adFormat; }
  const std::string& AdUnitId() const override { return adUnitId; }
  const std::string& Placement() const override { return placement; }
  double Revenue() const override { return revenue; }

 private:
  std::string mediation;
  std::string placement;
  double revenue;
  std::string adNetwork;
  std::string adFormat;
  std::string adUnitId;
};

/// The shortest invariant text of a single-precision threshold ("0.1", "2").
std::string ThresholdText(float threshold);
/// Whether a remote switch is on: its upper-cased text is "TRUE".
bool IsRemoteTrue(const std::string& value);
std::vector<std::string> SplitList(const std::string& text);

}  // namespace Tarvello::BusinessLogic
