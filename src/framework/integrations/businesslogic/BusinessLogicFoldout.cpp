/*
 * Fills a tester page from the running BusinessLogicService: the event histories of its trackers,
 * buttons that push test events through those trackers, and the additional attribution data. The
 * histories come from trackers read once while the page is filled, whereas each button asks Core
 * again when it is pressed.
 */
#include "framework/integrations/businesslogic/BusinessLogicFoldout.h"

#include "engine/ui/Foldout.h"
#include "framework/integrations/businesslogic/BusinessLogicService.h"
#include "framework/kernel/Core.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

namespace Tarvello::BusinessLogic::TesterGUIFoldouts {

namespace Ext = Tarvello::TesterGUI::ElementFactoryExtensions;

void BusinessLogicFoldout::FillContent(Tarvello::TesterGUI::IElementFactory& factory) {
  auto* service = Core::GetService<BusinessLogicService>();
  // Without the service the whole page stays empty, buttons and additional data included.
  if (!service) return;
  AdImpressionTracking* ads = service->AdTracking();
  BasicAnalyticsTracking* analytics = service->AnalyticsTracking();
  IapRevenueTracking* purchases = service->IapTracking();
  // A tracker is null while the service is not initialized; its section is then left out.
  if (ads) factory.Add(ads->History().GetVisualElement(factory).Object());
  if (analytics) factory.Add(analytics->History().GetVisualElement(factory).Object());
  if (purchases) factory.Add(purchases->History().GetVisualElement(factory).Object());

  // The trackers are looked up at each press: a restart of the framework makes new ones.
  Ext::AddButton(factory, "Track Ad Impression", [] {
    auto* running = Core::GetService<BusinessLogicService>();
    if (AdImpressionTracking* tracking = running ? running->AdTracking() : nullptr)
      tracking->TrackAdImpression(std::make_shared<CustomAdImpressionInfo>(
          Attribution::AdRevenueMediation::Custom, "TesterGUI", static_cast<double>(0.1f),
          "TesterGUI", "TesterGUI", "TesterGUI"));
  });
  struct Dummy {
    const char* caption;
    void (*call)(BasicAnalyticsTracking&);
  };
  // The lambdas capture nothing, so they convert to plain function pointers. Each button copies
  // its pointer, which stays valid after this temporary list is gone.
  for (const Dummy& dummy :
       {Dummy{"Track Dummy Ad Fill", [](BasicAnalyticsTracking& t) { t.TrackAdFill("dummy_ad"); }},
        Dummy{"Track Dummy Ad Display",
              [](BasicAnalyticsTracking& t) { t.TrackAdDisplay("dummy_ad", "dummy_placement"); }},
        Dummy{"Track Dummy Ad Fail",
              [](BasicAnalyticsTracking& t) { t.TrackAdFail("dummy_ad", "dummy_placement"); }}})
    Ext::AddButton(factory, dummy.caption, [call = dummy.call] {
      auto* running = Core::GetService<BusinessLogicService>();
      if (BasicAnalyticsTracking* tracking = running ? running->AnalyticsTracking() : nullptr)
        call(*tracking);
    });

  std::shared_ptr<Tarvello::TesterGUI::IElementFactory> additional =
      Ext::AddSubFactory(factory, "Additional Data");
  // Built afresh at each fill by the same method that supplies the data sent to attribution.
  for (const auto& [key, value] : AttributionLogicService::GetAdditionalData())
    Ext::AddCopiableValue(*additional, key, value);
}

}  // namespace Tarvello::BusinessLogic::TesterGUIFoldouts
