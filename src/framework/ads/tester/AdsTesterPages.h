#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "framework/ads/tester/AdUnitTester.h"
#include "framework/tester/ITesterGUIService.h"

namespace Base {
class Registry;
}

namespace Tarvello::Advertisements::TesterGUI {

using Tarvello::TesterGUI::ITesterGUIFoldout;

/// The ads service's page: one section per ad unit the service has a controller for, in the
/// service's order, each made by type name for its unit.
class AdvertisementsFoldout : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Advertisements Tester"; }
  void FillContent(IElementFactory& factory) override;

  /// The page's factory while the page is laid out; null once the menu has hidden.
  IElementFactory* PageFactory() const { return factory; }
  const std::vector<std::shared_ptr<IVisualElement>>& SubElements() const { return subElements; }

 private:
  IElementFactory* factory = nullptr;
  std::vector<std::shared_ptr<IVisualElement>> subElements;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Advertisements::TesterGUI

namespace Tarvello::Advertisements::LevelPlay {

/// The mediation module's page: its keys, the attribution id, the SDK's test suite and
/// integration check, and the adapters the build carries.
class LevelPlayFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  std::string Name() const override { return "LevelPlay"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;

  /// The text "Copy adapter versions:" puts on the clipboard.
  static std::string AdapterText();
};

}  // namespace Tarvello::Advertisements::LevelPlay

namespace Tarvello::Advertisements::UserJourney {

/// The user id the ad-quality SDK, or else the attribution service, knows the player by.
class UserJourneyFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  std::string Name() const override { return "User Journey"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;
};

}  // namespace Tarvello::Advertisements::UserJourney

namespace Tarvello::TesterGUI::ZELKIT {

/// The hyper-casual facade's ad calls, at the placement "default", and its readiness queries,
/// answered in the debug log.
class ZELKITAdsTesterGUI : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Advertisements ZELKIT"; }
  void FillContent(IElementFactory& factory) override;
};

/// Sends a test analytics event and fetches the remote-config values into the debug log.
class FirebaseFoldout : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Firebase"; }
  void FillContent(IElementFactory& factory) override;
};

}  // namespace Tarvello::TesterGUI::ZELKIT

namespace Tarvello::Advertisements {

/// Registers the advertising module's tester pages and ad-unit sections; the menu's own types
/// come first.
void RegisterTesterPages(Base::Registry& registry);

}  // namespace Tarvello::Advertisements
