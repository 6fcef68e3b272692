#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/purchases/IPurchase.h"
#include "framework/tester/ITesterGUIService.h"

namespace Engine {
class GameObject;
}

namespace Tarvello::TesterGUI {
class ILogFoldout;
}

namespace Tarvello::InAppPurchases {

class IInAppPurchasesProvider;
class IInAppPurchasesService;
class ISimulatedInAppProvider;

namespace TesterGUI {

/// The tester menu's "In App Purchases" page: pick one of the purchase service's providers,
/// buy each of its consumable and non-consumable products, steer the simulated provider's
/// outcome, restore purchases, and follow the service's purchase events per section. The
/// chosen provider is remembered across restarts. The page listens to the service only while
/// its drawing is shown: a new drawing, or the menu closing, drops every handler of the last.
class InAppFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  static constexpr const char* SelectedProviderKey = "InAppFoldout_SelectedProvider";

  std::string Name() const override { return "In App Purchases"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;
  /// The same over a given service rather than the core's.
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory, IInAppPurchasesService* service);

  /// The name a provider is listed and remembered under: its class's name.
  static std::string ProviderName(const IInAppPurchasesProvider& provider);

 private:
  struct Section {
    /// The section's own part of the page; its log view reaches through it to the page.
    std::shared_ptr<Tarvello::TesterGUI::IElementFactory> factory;
    std::vector<std::string> productIds;
    PurchaseState expected = PurchaseState::Succeeded;
    std::shared_ptr<Tarvello::TesterGUI::ILogFoldout> log;
  };

  void BuildContent(Tarvello::TesterGUI::IElementFactory& factory, IInAppPurchasesService* service);
  void SelectProvider(int index);
  void DrawProvider();
  void DrawSection(ProductType type);
  void Follow(const std::shared_ptr<Section>& section);
  void Buy(const std::shared_ptr<Section>& section, const std::string& productId);

  IInAppPurchasesService* iapService = nullptr;
  std::vector<std::shared_ptr<IInAppPurchasesProvider>> providers;
  std::shared_ptr<IInAppPurchasesProvider> activeProvider;
  ISimulatedInAppProvider* simulatedProvider = nullptr;
  std::shared_ptr<Tarvello::TesterGUI::IElementFactory> container;
  std::vector<std::shared_ptr<Section>> sections;  // of the current drawing
  Base::Lifetime filling;                          // the handlers of the page's current filling
  Base::Lifetime drawing;                          // the handlers of the provider's current drawing
};

}  // namespace TesterGUI
}  // namespace Tarvello::InAppPurchases
