#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Routine.h"
#include "base/TimeSpan.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine
namespace Tarvello::Localization {
class Label;
}
namespace Tarvello::LiveOps::Offers {
class OffersGroup;
}
namespace Simmerak::Tracking {
class TimedBundlePack;
}

namespace Simmerak::UI {

/// The HUD's starter pack widget: a countdown of the live starter pack group, shown while one of
/// its offers can still be bought; a tap on it opens the starter pack popup.
class UITimedBundlePackIndicator : public UIPanelChild {
 public:
  std::string targetTimedBundlePackID;
  Base::Handle<::Engine::Label> timeLabel;
  /// The whole widget; a button on it opens the popup.
  Base::Handle<::Engine::GameObject> container;
  std::string daysHoursTimeLabelFormat = "UIMiscTimeDays";
  std::string hoursMinutesTimeLabelFormat = "UIMiscTimeHours";
  std::string minutesSecondsTimeLabelFormat = "UIMiscTimeMinutes";
  std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup> selectedGroup;

  const std::string& TargetTimedBundlePackID() const { return targetTimedBundlePackID; }

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override {}
  bool ShouldBeActive() const;
  void UpdateTimedBundlePackTimeLabel(Base::TimeSpan remainingTimeSpan);
  void ShowStarterPackPanel();

 private:
  static Base::Routine StateUpdateRoutine(Base::Handle<UITimedBundlePackIndicator> widget);
  void StopRoutine();
  Base::RoutineHandle stateRoutine;
};

/// One bundle of a timed bundle pack: its name, what it gives, its price, or "owned" once bought.
class UITimedBundlePackPresentation : public ::Engine::Component {
 public:
  std::string targetTimedBundlePackID;
  std::string targetTimedBundleItemID;
  Base::Handle<::Engine::Label> bundleName;
  Base::Handle<::Engine::Button> purchaseButton;
  Base::Handle<::Engine::Label> bundlePriceLabel;
  Base::Handle<Tarvello::Localization::Label> gemsLabel;
  Base::Handle<Tarvello::Localization::Label> boostersLabel;
  Base::Handle<::Engine::GameObject> bundleOwnedSceneObject;

  bool BundleItemBought() const;
  void Refresh();
  void BuyBundle();
  void BuyBundleCallback(const std::string& bundleItemId, bool success);

 protected:
  void Awake() override;
};

/// The window of one timed bundle pack of the tracking module: its bundles and the time left.
/// It hides itself once the pack is over, or when every bundle of it is bought.
class UITimedBundlePackPanel : public UIBaseStandardPanel {
 public:
  Base::Handle<::Engine::Label> starterPackTimeLabel;
  std::vector<Base::Handle<UITimedBundlePackPresentation>> uiPackBundle;
  std::string daysHoursTimeLabelFormat = "UIMiscTimeDays";
  std::string hoursMinutesTimeLabelFormat = "UIMiscTimeHours";
  std::string minutesSecondsTimeLabelFormat = "UIMiscTimeMinutes";
  Base::Handle<::Engine::Button> closeButton;

  const std::string& TimedBundlePackID() const { return timedBundlePackID; }
  void SetTimedBundlePackID(std::string id) { timedBundlePackID = std::move(id); }
  static Tracking::TimedBundlePack* TimedBundles();

  using UIBaseStandardPanel::Show;
  void Show(const std::string& timedBundlePackID);
  void InitWindow();
  void UpdateStarterPackTimeLabel(Base::TimeSpan remainingTimeSpan);
  void Close() { Tarvello::UI::UIElement::Hide(); }

 protected:
  void Initialize() override;
  void OnWillShow() override;
  void OnWillHide() override;
  void OnEnabled() override;

 private:
  static Base::Routine StateUpdateRoutine(Base::Handle<UITimedBundlePackPanel> panel);
  std::string timedBundlePackID;
  Base::RoutineHandle stateRoutine;
};

/// A button that opens the window of one timed bundle pack, shown only while that pack is on
/// sale.
class UITimedBundlePackButton : public ::Engine::Component {
 public:
  std::string timedBundlePackID;
  Base::Handle<::Engine::Button> button;

  void Open();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Simmerak::UI
