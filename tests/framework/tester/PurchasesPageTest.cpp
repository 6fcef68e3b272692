#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/purchases/InAppFoldout.h"
#include "framework/purchases/InAppPurchasesService.h"
#include "framework/support/RegisteredTypes.h"
#include "framework/tester/TesterFixture.h"
#include "framework/tester/elements/ElementFactory.h"

namespace Tarvello::InAppPurchases::TesterGUI {
namespace {

using Tarvello::TesterGUI::ElementFactory;

/// The purchases page over a real purchase service made from `json`.
class PurchasesPage : public Testing::TesterFixture {
 protected:
  PurchasesPage() {
    Testing::RegisteredTypes();
    InAppPurchasesService::SetAllowTestProviders(true);
  }
  ~PurchasesPage() override {
    if (service) service->Deinitialize();
    Core::SetSlot("Tarvello.Config", nullptr);
    InAppPurchasesService::SetAllowTestProviders(false);
  }
  void Start(const std::string& json) {
    auto tree = Json::GetPropertyTreeFromJson(json);
    config = std::make_unique<Config>(Base::Registry::Global(), *tree);
    Core::SetSlot("Tarvello.Config", config.get());
    service = std::make_unique<InAppPurchasesService>();
    service->Initialize();
  }
  /// A consumable and a non-consumable in the store's catalogue.
  static std::string Catalogue() {
    return R"("iapsAndroidGooglePlayStore": {"products": [
        {"productId": "gems", "storeProductId": "g", "productType": 1},
        {"productId": "noads", "storeProductId": "n", "productType": 2}]})";
  }

  /// A new opening of the menu: a fresh page area, filled.
  ElementFactory& Open() {
    factories.push_back(std::make_unique<ElementFactory>(Area(), nullptr));
    page.FillContent(*factories.back(), service.get());
    return *factories.back();
  }
  /// The menu closes. Its page area is kept here, so that a handler left behind would show.
  void Close(ElementFactory& factory) {
    factory.Destroyed.Raise();
    Step();
  }
  /// The texts shown under `root`; what a redrawing took away has gone by the next frame.
  std::vector<std::string> Texts(::Engine::GameObject& root) {
    Step();
    std::vector<std::string> texts;
    for (auto* label : root.GetComponentsInChildren<::Engine::Label>(true))
      texts.push_back(label->Text());
    return texts;
  }
  int Count(::Engine::GameObject& root, const std::string& text) {
    int count = 0;
    for (const std::string& shown : Texts(root)) count += shown.find(text) != std::string::npos;
    return count;
  }
  ::Engine::Button* ButtonNamed(::Engine::GameObject& root, const std::string& caption) {
    for (auto* button : root.GetComponentsInChildren<::Engine::Button>(true))
      for (const std::string& text : Texts(button->Object()))
        if (text == caption) return button;
    return nullptr;
  }
  /// The drop-down that shows `text`.
  ::Engine::Dropdown* Choice(::Engine::GameObject& root, const std::string& text) {
    for (auto* dropdown : root.GetComponentsInChildren<::Engine::Dropdown>(true))
      if (dropdown->Text() == text) return dropdown;
    return nullptr;
  }

  std::unique_ptr<Config> config;
  std::unique_ptr<InAppPurchasesService> service;
  InAppFoldout page;
  std::vector<std::unique_ptr<ElementFactory>> factories;
};

TEST_F(PurchasesPage, ShowsTheChosenProvidersSectionsAndRemembersTheChoice) {
  Start(R"({"iapsService": {"providerOrder": [
      "Tarvello.InAppPurchases.Dummy.IDummyInAppPurchasesProvider",
      "Tarvello.InAppPurchases.Android.GooglePlayStore.IGoogleInAppPurchasesProvider"]}, )" +
        Catalogue() + "}");
  ElementFactory& factory = Open();
  ::Engine::GameObject& area = factory.Content();
  EXPECT_EQ(Count(area, "Provider: DummyInAppPurchasesProvider"), 1);
  EXPECT_EQ(Count(area, "No consumable products found."), 1);
  EXPECT_EQ(Count(area, "No non-consumable products found."), 1);
  ASSERT_NE(Choice(area, "DummyInAppPurchasesProvider"), nullptr);
  Choice(area, "DummyInAppPurchasesProvider")->SetValue(1);
  EXPECT_EQ(store->GetString(InAppFoldout::SelectedProviderKey), "GoogleInAppPurchasesProvider");
  EXPECT_EQ(Count(area, "Provider: GoogleInAppPurchasesProvider"), 1);
  EXPECT_EQ(Count(area, "Provider: Dummy"), 0);
  const std::vector<std::string> texts = Texts(area);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Consumables (1)"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Non-Consumables (1)"), 1);
  // No simulation: restoring, and no outcome to choose.
  EXPECT_NE(ButtonNamed(area, "Restore Purchases"), nullptr);
  EXPECT_EQ(Count(area, "Expected Purchase Result"), 0);

  Close(factory);
  EXPECT_EQ(Count(Open().Content(), "Provider: GoogleInAppPurchasesProvider"), 1);
  // A stored name that matches no provider falls back to the first and stays stored.
  store->SetString(InAppFoldout::SelectedProviderKey, "GoneProvider");
  Close(*factories.back());
  EXPECT_EQ(Count(Open().Content(), "Provider: DummyInAppPurchasesProvider"), 1);
  EXPECT_EQ(store->GetString(InAppFoldout::SelectedProviderKey), "GoneProvider");
}

TEST_F(PurchasesPage, APurchaseIsLoggedOnceInItsOwnSectionWhateverWasOpenedBefore) {
  Start(R"({"iapsService": {"useSimulatedProvider": true, "simulatedProductSource": "Google"}, )" +
        Catalogue() + "}");
  ElementFactory& first = Open();
  EXPECT_EQ(Count(first.Content(), "Expected Purchase Result"), 2);
  EXPECT_EQ(ButtonNamed(first.Content(), "Restore Purchases"), nullptr);
  ButtonNamed(first.Content(), "Purchase gems")->Clicked.Raise();
  EXPECT_EQ(Count(first.Content(), "PurchaseUpdated:Succeeded [gems]"), 1);
  EXPECT_EQ(Count(first.Content(), "[noads]"), 0);  // not in the other section

  // Closed and opened again: only the page shown now hears, once.
  Close(first);
  ElementFactory& second = Open();
  ::Engine::GameObject& area = second.Content();
  ButtonNamed(area, "Purchase gems")->Clicked.Raise();
  EXPECT_EQ(Count(area, "PurchaseUpdated:Succeeded [gems]"), 1);
  // The section's outcome, steered on the simulated provider.
  ASSERT_NE(Choice(area, "Succeeded"), nullptr);
  Choice(area, "Succeeded")->SetValue(1);
  ButtonNamed(area, "Purchase gems")->Clicked.Raise();
  EXPECT_EQ(Count(area, "PurchaseUpdated:Failed [gems]"), 1);
  ButtonNamed(area, "Purchase noads")->Clicked.Raise();
  EXPECT_EQ(Count(area, "PurchaseUpdated:Succeeded [noads]"), 1);
  EXPECT_EQ(Count(area, "PurchaseUpdated:Succeeded [gems]"), 1);
  EXPECT_EQ(Count(first.Content(), "PurchaseUpdated"), 1);  // the closed page heard nothing more
}

}  // namespace
}  // namespace Tarvello::InAppPurchases::TesterGUI
