/*
 * Fills the advertising pages of the tester menu and registers them by name, so the menu can
 * create them through the type registry. Each page's FillContent lays out labels, copiable values
 * and buttons on the factory it is given, and the button callbacks look their service up again
 * when pressed, not when the page is built. The ad-unit page works differently: it finds a
 * registered section type for each ad-result type, creates the sections and adds the elements they
 * return. RegisterTesterPages has to run before the pages or their sections can be created by type
 * name.
 */
#include "framework/ads/tester/AdsTesterPages.h"

#include <fmt/format.h>

#include "base/Console.h"
#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/levelplay/LevelPlayAdapterVersionInfo.h"
#include "framework/ads/levelplay/LevelPlayAgent.h"
#include "framework/ads/levelplay/LevelPlayConfigNode.h"
#include "framework/ads/levelplay/LevelPlayUtils.h"
#include "framework/ads/levelplay/UserJourneyService.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/attribution/IAttributionService.h"
#include "framework/integrations/firebase/IFirebaseService.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/tester/elements/ElementFactory.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

// The facade's header declares its retired members deprecated; only its live calls are used.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include "framework/ads/zelkit/ZELKIT.h"
#pragma GCC diagnostic pop

namespace Tarvello::Advertisements {

namespace Ext = Tarvello::TesterGUI::ElementFactoryExtensions;

namespace TesterGUI {

namespace {

/// The registered section type for ad results of `resultType`: the closed
/// `TesterGUIAdUnitTester`1` over it.
const Base::Type* TesterTypeFor(const Base::Type& resultType) {
  // Result types are matched by address, so the registry's type object must be the same one
  // GetAdResultTypes hands out. The definition's name is matched by prefix, so any text after the
  // `1 is accepted, and the first match wins.
  const Base::Registry& registry = TypeRegistry::Current();
  for (const Base::Type* type : registry.AllTypes())
    if (type->GenericDefinition() && type->GenericArguments().size() == 1 &&
        type->GenericArguments()[0] == &resultType &&
        type->GenericDefinition()->FullName().starts_with(
            "Tarvello.Advertisements.TesterGUI.TesterGUIAdUnitTester`1"))
      return type;
  // Null makes FillContent log the unit and go on with the next one.
  return nullptr;
}

}  // namespace

// Can run again for a new menu page: the old Destroyed connection and the old sections go first,
// so neither acts on the new layout.
void AdvertisementsFoldout::FillContent(IElementFactory& given) {
  lifetime.Restart();
  subElements.clear();
  for (const Base::Type* resultType : AdvertisementsService::GetAdResultTypes()) {
    const std::string name = GetAdUnitName(*resultType);
    const Base::Type* testerType = TesterTypeFor(*resultType);
    std::shared_ptr<IVisualElement> section;
    // The constructor arguments go through the registry untyped by this call's signature, so they
    // have to stay in step with the section constructor: the page pointer, then the display name.
    if (testerType)
      section = TypeRegistry::Current().Create<IVisualElement>(
          *testerType, static_cast<AdvertisementsFoldout*>(this), name);
    // Covers both a missing section type and a failed creation; one bad unit does not keep the
    // others off the page.
    if (!section) {
      Log::Error("[AdvertisementsFoldout] No tester section for " + resultType->Name());
      continue;
    }
    subElements.push_back(std::move(section));
  }
  // Set before any section is asked for its element, so PageFactory() already answers with this
  // page while the sections build themselves.
  factory = &given;
  // Clears the pointer when the factory goes, so PageFactory() gives null and not a dangling
  // address.
  given.Destroyed.Connect([this] { factory = nullptr; }, lifetime);
  Ext::AddLabel(given, "Available ad units:");
  // A section may return null when it could not be made; it then stays in subElements but adds
  // nothing to the page.
  for (const std::shared_ptr<IVisualElement>& section : subElements)
    if (::Engine::GameObject* element = section->GetVisualElement()) given.Add(*element);
}

}  // namespace TesterGUI

namespace LevelPlay {

// One "name: version" line per adapter under the heading: an adapter "Foo" at "1.2" gives "Android
// adapters:\nFoo: 1.2\n". With no adapters the heading stands alone.
std::string LevelPlayFoldout::AdapterText() {
  std::string text = "Android adapters:\n";
  for (const LevelPlayAdapterVersionInfo& adapter : LevelPlayAdapterVersionInfo::AdapterList())
    text += adapter.name + ": " + adapter.version + "\n";
  return text;
}

void LevelPlayFoldout::FillContent(Tarvello::TesterGUI::IElementFactory& factory) {
  std::shared_ptr<LevelPlayConfigNode> node;
  if (Config* config = Core::GetConfig())
    node = config->GetConfigNode<LevelPlayConfigNode>(LevelPlayConfigNode::ConfigKey);
  // Reached with a null node both when there is no configuration and when it lacks this node;
  // everything below reads the node, so the page ends here.
  if (!node) {
    Log::Error("[LevelPlayFoldout] The configuration has no LevelPlayConfigNode.");
    Ext::AddLabel(factory, "No LevelPlayConfigNode in the configuration.");
    return;
  }
  Ext::AddCopiableValue(factory, "App Key", node->appKey);
  Ext::AddCopiableValue(factory, "AdMob ID", node->adMobAppId);
  Ext::AddCopiableValue(factory, "Service ID", node->serviceId);
  if (auto* attribution = Core::GetService<Attribution::IAttributionService>())
    Ext::AddCopiableValue(factory, "UserJourney Attribution Id (UniqueDeviceId)",
                          attribution->UniqueDeviceId());
  else
    Ext::AddLabel(factory, "(No User Journey Attribution Id (UniqueDeviceId)).");

  // The launch sits in the callback of EnsureIronSourceIsInitialized, so it waits for that step.
  // The agent is fetched inside it and may be null where there is no native side.
  Ext::AddButton(factory, "Test Suite", [] {
    LevelPlayUtils::EnsureIronSourceIsInitialized([] {
      Base::Console::Log("[LevelPlayFoldout] Launching test suite.");
      if (ILevelPlayAgent* agent = Native::NativeBridge<ILevelPlayAgent>::Get())
        agent->launchTestSuite();
    });
  });
  Ext::AddButton(factory, "Validate Integration", [] {
    Base::Console::Log("[LevelPlayFoldout] Validating integration. (check native logs)");
    if (ILevelPlayAgent* agent = Native::NativeBridge<ILevelPlayAgent>::Get())
      agent->validateIntegration();
  });

  const std::vector<LevelPlayAdapterVersionInfo> adapters =
      LevelPlayAdapterVersionInfo::AdapterList();
  // Checked after the keys and SDK buttons are placed, so a build without adapter data still gets
  // those.
  if (adapters.empty()) {
    Ext::AddLabel(factory, "Adapter info not available.\nThis is normal when running in editor.");
    return;
  }
  // Captures nothing and builds the text anew on each press, so it does not depend on the local
  // adapter list, which is gone by then.
  Ext::AddButton(factory, "Copy adapter versions:", [] {
    Tarvello::TesterGUI::CopyToClipboard(AdapterText());
    Base::Console::Log("[LevelPlayFoldout] Copied adapter info");
  });
  for (const LevelPlayAdapterVersionInfo& adapter : adapters)
    Ext::AddCopiableValue(factory, "", adapter.name + " " + adapter.version);
}

}  // namespace LevelPlay

namespace UserJourney {

// The attribution id is a fallback, shown only without a user-journey service; with neither
// service the page stays empty.
void UserJourneyFoldout::FillContent(Tarvello::TesterGUI::IElementFactory& factory) {
  if (auto* journey = Core::GetService<IUserJourneyService>()) {
    Ext::AddCopiableValue(factory, "User Id (User Journey)", journey->UserId());
    return;
  }
  if (auto* attribution = Core::GetService<Attribution::IAttributionService>())
    Ext::AddCopiableValue(factory, "User Id (Attribution Service)", attribution->UniqueDeviceId());
}

}  // namespace UserJourney

}  // namespace Tarvello::Advertisements

namespace Tarvello::TesterGUI::ZELKIT {

namespace Ext = ElementFactoryExtensions;

// The enclosing namespace is itself called ZELKIT, so the using-declaration is what makes the
// plain name mean the facade class in the callbacks. The show calls do nothing visible once ads
// are disabled.
void ZELKITAdsTesterGUI::FillContent(IElementFactory& factory) {
  using Halvorn::HyperCasual::ZELKIT;
  Ext::AddButton(factory, "Show Rewarded Video", [] { ZELKIT::ShowRewarded("default"); });
  Ext::AddButton(factory, "Show Interstitial", [] { ZELKIT::ShowInterstitial("default"); });
  Ext::AddButton(factory, "Show Banner", [] { ZELKIT::ShowBanner(); });
  Ext::AddButton(factory, "Hide Banner", [] { ZELKIT::HideBanner(); });
  Ext::AddLabel(factory, "IsReady");
  // Not a pure query: when no ad is ready, the facade also starts preparing one, so a second press
  // may answer differently.
  Ext::AddButton(factory, "Is Rewarded ready", [] {
    Base::Console::Log(ZELKIT::IsRewardedReady("default", false) ? "True" : "False");
  });
  Ext::AddButton(factory, "Is Interstitial ready", [] {
    Base::Console::Log(ZELKIT::IsInterstitialReady("default") ? "True" : "False");
  });
}

void FirebaseFoldout::FillContent(IElementFactory& factory) {
  // The callbacks write to the page when pressed, after this method has returned, so the factory
  // must live as long as its buttons.
  IElementFactory* page = &factory;
  Ext::AddButton(factory, "Test Event", [page] {
    auto* service = Core::GetService<Firebase::IFirebaseService>();
    Ext::AddLabel(*page, fmt::format("  var service = Core.GetService<IFirebaseService>(); return "
                                     "exists ? {0}",
                                     service ? "True" : "False"));
    // Passed as plain text, not through fmt::format, which would read these braces as
    // placeholders.
    Ext::AddLabel(*page,
                  "valueDict =  { { \"keyA\", 1.0f }, { \"keyB\", \"val2\" }, { \"keyC\", 15 } };");
    Ext::AddLabel(*page, "Core.GetService<IFirebaseService>().LogEvent(\"testEvent\", valueDict");
    // The labels above are added even without a service, so the page still shows "False" as the
    // result.
    if (!service) return;
    service->LogEvent("testEvent", {{"keyA", Firebase::AnalyticsValue(1.0f)},
                                    {"keyB", Firebase::AnalyticsValue(std::string("val2"))},
                                    {"keyC", Firebase::AnalyticsValue(15)}});
  });
  Ext::AddButton(factory, "Fetch Remote Config", [page] {
    auto* remote = Core::GetService<Firebase::IFirebaseRemoteConfigService>();
    if (!remote) {
      Log::Info("No FirebaseRemoteConfig");
      return;
    }
    // Both callbacks capture nothing of the page, so an answer that arrives after the menu has
    // closed still only writes to the log.
    remote->FetchRemoteConfig(
        [](const Firebase::RemoteValues& values) {
          Base::Console::Log("[FirebaseTester]: Config Received :\n");
          for (const auto& [key, value] : values)
            Base::Console::Log("Firebase: " + key + "=" + value);
        },
        [] { Base::Console::Log("[FirebaseTester]: Fetch failed"); });
    // Reports that the call was made, not how it ended; the outcome goes to the debug log.
    page->LogResult("Core.GetService<IFirebaseRemoteConfigService>().FetchRemoteConfig(); called");
  });
}

}  // namespace Tarvello::TesterGUI::ZELKIT

namespace Tarvello::Advertisements {

namespace {

// The callback captures the pointer and not the text, so `name` should be a string literal or
// something else that lives as long as the registry needs it.
template <typename T>
void AddPage(Base::Registry& registry, const char* name) {
  registry.Add<T>([name](Base::TypeBuilder<T> type) {
    type.Named(name).template Implements<Tarvello::TesterGUI::ITesterGUIFoldout>();
  });
}

}  // namespace

void RegisterTesterPages(Base::Registry& registry) {
  // Supplies the section types TesterTypeFor searches for; without them the ad-unit page logs an
  // error per unit and shows just its label.
  TesterGUI::RegisterAdUnitTesters(registry);
  AddPage<TesterGUI::AdvertisementsFoldout>(
      registry, "Tarvello.Advertisements.TesterGUI.AdvertisementsFoldout");
  AddPage<LevelPlay::LevelPlayFoldout>(registry,
                                       "Tarvello.Advertisements.LevelPlay.LevelPlayFoldout");
  AddPage<UserJourney::UserJourneyFoldout>(
      registry, "Tarvello.Advertisements.UserJourney.UserJourneyFoldout");
  AddPage<Tarvello::TesterGUI::ZELKIT::ZELKITAdsTesterGUI>(
      registry, "Tarvello.TesterGUI.ZELKIT.ZELKITAdsTesterGUI");
  AddPage<Tarvello::TesterGUI::ZELKIT::FirebaseFoldout>(
      registry, "Tarvello.TesterGUI.ZELKIT.FirebaseFoldout");
}

}  // namespace Tarvello::Advertisements
