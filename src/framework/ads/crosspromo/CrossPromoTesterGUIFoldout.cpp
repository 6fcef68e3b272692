/*
 * Builds a tester page whose buttons call the cross-promotion service directly, without going
 * through the ad providers. FillContent lays the page out and resets what the previous layout
 * followed; after that each button press asks the service for an ad or its availability, using the
 * placement last chosen. Ad events and outcomes all go through Report, which needs the current
 * element factory for its label but not for its log line. One lifetime holds the ad connections
 * and the page's own, so restarting it ends them together.
 */
#include "framework/ads/crosspromo/CrossPromoTesterGUIFoldout.h"

#include <fmt/format.h>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/BannerAds.h"
#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/CrossPromoInterfaces.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

namespace Tarvello::Advertisements::CrossPromoProvider {

namespace Ext = Tarvello::TesterGUI::ElementFactoryExtensions;
using CrossPromo::AdUnit;

std::string CrossPromoTesterGUIFoldout::GetAdUnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::Banner:
    case AdUnit::Interstitial:
    case AdUnit::Rewarded:
      return CrossPromo::AdUnitName(unit);
    case AdUnit::MoreGames:
      return "More Games";  // spelt as two words on the page
    default:
      return "Unknown";
  }
}

void CrossPromoTesterGUIFoldout::FillContent(Tarvello::TesterGUI::IElementFactory& given) {
  // A new layout of the page: what the last one followed ends here.
  lifetime.Restart();
  // Must be emptied together with the lifetime: the old connections are gone, and an ad still
  // listed here would be skipped by Follow and never reported again.
  followed.clear();
  factory = &given;
  given.Destroyed.Connect(
      [this] {
        // Once the page's elements are gone, the null factory makes Report write to the log only.
        factory = nullptr;
        lifetime.Restart();
        followed.clear();
      },
      lifetime);
  service = Core::GetService<CrossPromo::CrossPromoService>();
  std::shared_ptr<CrossPromo::CrossPromoConfigNode> node;
  if (Config* config = Core::GetConfig())
    node = config->GetConfigNode<CrossPromo::CrossPromoConfigNode>(
        CrossPromo::CrossPromoConfigNode::ConfigKey());
  // Without either of them the page holds just this one label and no buttons. When both are
  // missing, the service is the one named.
  if (!service || !node) {
    Log::Error(std::string("[CrossPromoTesterGUI] No ") +
               (!service ? "cross-promotion service" : "cross-promotion configuration"));
    Ext::AddLabel(given, !service ? "The cross-promotion service is not running."
                                  : "No CrossPromo node in the configuration.");
    return;
  }

  Ext::AddLabel(given, "Placement");
  // With additional queues "x" and "y" the list is "default", the offline queue, "x", "y". The
  // first entry matches the placement set below, so the drop-down and the field start out equal.
  std::vector<std::string> choices = {"default",
                                      CrossPromo::CrossPromoConfigNode::OfflineQueueName};
  choices.insert(choices.end(), node->additionalQueues.begin(), node->additionalQueues.end());
  placement = "default";
  Ext::AddDropdownField(
      given, "", [this](const std::string& chosen) { placement = chosen; }, choices);

  Ext::AddLabel(given, "Show ads");
  // The unit is captured by value because the loop variable is gone by the time a button is
  // pressed; the placement is read from the member at that moment.
  for (AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial})
    Ext::AddButton(given, "Show " + GetAdUnitName(unit), [this, unit] { ShowAd(unit); });
  Ext::AddButton(given, "Show Banner", [this] { ShowBanner(); });
  Ext::AddButton(given, "Hide Banner", [this] { HideBanner(); });
  Ext::AddButton(given, "Show " + GetAdUnitName(AdUnit::MoreGames),
                 [this] { ShowAd(AdUnit::MoreGames); });

  Ext::AddLabel(given, "Check availability");
  for (AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::Banner, AdUnit::MoreGames})
    Ext::AddButton(given, "Check " + GetAdUnitName(unit) + " Availability",
                   [this, unit] { CheckAvailability(unit); });
}

// Weak pointers let the page recognise an ad without keeping it alive. Two presses that yield the
// same ad make one set of connections, so a single Shown event gives one line, not two.
void CrossPromoTesterGUIFoldout::Follow(const std::shared_ptr<CrossPromo::IAd>& ad,
                                        const std::string& caption) {
  // A queue may hand out the same ad again: its events are reported once, not once per press.
  std::erase_if(followed,
                [](const std::weak_ptr<CrossPromo::IAd>& known) { return known.expired(); });
  for (const std::weak_ptr<CrossPromo::IAd>& known : followed)
    if (known.lock() == ad) return;
  followed.push_back(ad);
  // Copied into each handler, since the handlers outlive this call.
  const std::string prefix = "[CrossPromoTesterGUI] " + caption;
  ad->Shown.Connect([this, prefix] { Report(prefix + " Shown"); }, lifetime);
  ad->ShowFailed.Connect([this, prefix] { Report(prefix + " ShowFailed"); }, lifetime);
  ad->Hidden.Connect([this, prefix] { Report(prefix + " Hidden"); }, lifetime);
  ad->Clicked.Connect([this, prefix] { Report(prefix + " Clicked"); }, lifetime);
}

void CrossPromoTesterGUIFoldout::ShowAd(AdUnit unit) {
  const std::string caption = GetAdUnitName(unit);
  // Fetched anew on each press, so a service that has stopped since the page was built gives "no
  // ad" instead of a stale pointer.
  CrossPromo::CrossPromoService* promo = Core::GetService<CrossPromo::CrossPromoService>();
  std::shared_ptr<CrossPromo::IAd> ad = promo ? promo->GetAd(unit, placement) : nullptr;
  if (!ad) {
    Report(caption + ": no ad");
    return;
  }
  // Connected before showing, so that an event raised during Show is reported too.
  Follow(ad, caption);
  ad->Show();
}

void CrossPromoTesterGUIFoldout::ShowBanner() {
  CrossPromo::CrossPromoService* promo = Core::GetService<CrossPromo::CrossPromoService>();
  // Kept in a member so that HideBanner can reach it later. An ad that is not a Banner casts to
  // null and is reported as no banner.
  banner =
      promo ? std::dynamic_pointer_cast<CrossPromo::Banner>(promo->GetAd(AdUnit::Banner)) : nullptr;
  if (!banner) {
    Report("No banner");
    return;
  }
  Follow(banner, "Banner");
  banner->Show();
}

void CrossPromoTesterGUIFoldout::HideBanner() {
  if (!banner) {
    Report("No Banner");
    return;
  }
  banner->Hide();
}

void CrossPromoTesterGUIFoldout::CheckAvailability(AdUnit unit) {
  CrossPromo::CrossPromoService* promo = Core::GetService<CrossPromo::CrossPromoService>();
  // A missing service counts as not available, so the More Games button then reports "[CrossPromo]
  // More Games available? False".
  const bool available = promo && promo->IsAdAvailable(unit, placement);
  Report(fmt::format("[CrossPromo] {0} available? {1}", GetAdUnitName(unit),
                     available ? "True" : "False"));
}

// Each message adds a new label, so earlier reports stay on the page.
void CrossPromoTesterGUIFoldout::Report(const std::string& message) {
  if (factory) Ext::AddLabel(*factory, message);
  Log::Info(message);
}

void RegisterTesterPage(Base::Registry& registry) {
  registry.Add<CrossPromoTesterGUIFoldout>([](Base::TypeBuilder<CrossPromoTesterGUIFoldout> type) {
    type.Named("Tarvello.Advertisements.CrossPromoProvider.CrossPromoTesterGUIFoldout")
        .Implements<Tarvello::TesterGUI::ITesterGUIFoldout>();
  });
}

}  // namespace Tarvello::Advertisements::CrossPromoProvider
