/*
 * Fills a tester menu page from which purchases can be made and watched, provider by provider.
 * FillContent builds the page at once or when its foldout first opens; BuildContent adds the
 * provider dropdown and a container, and SelectProvider has DrawProvider redraw that container.
 * Each drawn section lists product buttons and a log, which Follow feeds from the service's
 * events. Two connection scopes carry the lifetimes: one lasts for a filling of the page, the
 * other for a single drawing of a provider.
 */
#include "framework/purchases/InAppFoldout.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/storage/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Foldout.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/purchases/IInAppPurchasesService.h"
#include "framework/purchases/PurchaseNames.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

namespace Tarvello::InAppPurchases::TesterGUI {

namespace Ext = Tarvello::TesterGUI::ElementFactoryExtensions;
using Tarvello::TesterGUI::IElementFactory;

namespace {

// A purchase may come without a product, so the pointer is tested before the id is read.
std::string ProductIdOf(const IPurchase& purchase) {
  std::shared_ptr<IProduct> product = purchase.Product();
  return product ? product->Id() : std::string();
}

std::vector<std::string> ProviderNames(
    const std::vector<std::shared_ptr<IInAppPurchasesProvider>>& providers) {
  std::vector<std::string> names;
  for (const auto& provider : providers) names.push_back(InAppFoldout::ProviderName(*provider));
  return names;
}

}  // namespace

std::string InAppFoldout::ProviderName(const IInAppPurchasesProvider& provider) {
  return ShortClassName(provider);
}

void InAppFoldout::FillContent(IElementFactory& factory) {
  FillContent(factory, Core::GetService<IInAppPurchasesService>());
}

void InAppFoldout::FillContent(IElementFactory& factory, IInAppPurchasesService* service) {
  // A filling starts afresh: what the last one listened to is dropped, and so is everything
  // once the menu closes, so no handler of a closed page or an ended service runs.
  filling.Restart();
  drawing.Restart();
  sections.clear();
  container.reset();
  // Clearing the service pointer as well turns the purchase and restore buttons into no-ops, since
  // both test it before use.
  factory.Destroyed.Connect(
      [this] {
        drawing.Restart();
        filling.Restart();
        sections.clear();
        container.reset();
        iapService = nullptr;
      },
      filling);
  factory.Add(factory.GetRoundedBox());
  ::Engine::Foldout* foldout = factory.Foldout();
  // Without a foldout there is no opening to wait for, so the content is built immediately.
  if (factory.IsExpanded() || !foldout) {
    BuildContent(factory, service);
    return;
  }
  // The flag is shared with the handler so that closing and reopening the foldout doesn't add the
  // content twice. It is new for each filling.
  auto built = std::make_shared<bool>(false);
  foldout->ExpandedChanged.Connect(
      [this, &factory, built, service](bool open) {
        if (!open || *built) return;
        *built = true;
        BuildContent(factory, service);
      },
      filling);
}

// Accepts a null service and then leaves the page without content. The order below matters: the
// container must exist before SelectProvider, because DrawProvider returns early without one.
void InAppFoldout::BuildContent(IElementFactory& factory, IInAppPurchasesService* service) {
  iapService = service;
  if (!iapService) return;
  providers = iapService->Providers();
  if (providers.empty()) {
    Ext::AddLabel(factory, "No providers available.");
    return;
  }
  Ext::AddLabel(factory, "Select provider:");
  const std::vector<std::string> names = ProviderNames(providers);
  ::Engine::Dropdown& choice = Ext::AddDropdownField(
      factory, "",
      [this](const std::string& name) {
        // Names are listed in the order of the providers, so a name's position is also its
        // provider's index. If two providers share a name, the first is chosen.
        const std::vector<std::string> names = ProviderNames(providers);
        auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end()) return;
        // The choice is stored by name rather than by index, so it still finds its provider when
        // the order changes. Without a store the selection works but isn't remembered.
        if (::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store()) {
          store->SetString(SelectedProviderKey, name);
          Tarvello::TesterGUI::Configuration::SaveTesterPrefs(*store);
        }
        SelectProvider(static_cast<int>(found - names.begin()));
      },
      names);
  // Index 0, the service's default provider, is used when nothing was saved or the saved name
  // matches no current provider.
  int active = 0;
  if (::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
      store && store->Has(SelectedProviderKey)) {
    auto found = std::find(names.begin(), names.end(), store->GetString(SelectedProviderKey));
    if (found != names.end()) active = static_cast<int>(found - names.begin());
  }
  // Set without notifying, as the callback would save the preference and draw before the container
  // is made. The drawing is started explicitly below.
  choice.SetValueWithoutNotify(active);
  container = factory.GetFactory(factory.GetRoundedBox());
  factory.Add(container->Content());
  SelectProvider(active);
}

void InAppFoldout::SelectProvider(int index) {
  // An index outside the list leaves the current provider and its drawing as they are.
  if (index < 0 || index >= static_cast<int>(providers.size())) return;
  activeProvider = providers[static_cast<std::size_t>(index)];
  DrawProvider();
}

// Redraws the whole container for the active provider. An exception on the way is logged and goes
// no further, which leaves the page as far as it was drawn.
void InAppFoldout::DrawProvider() {
  if (!container || !activeProvider || !iapService) return;
  try {
    // Drops the event handlers of the previous drawing first; otherwise they would pile up on the
    // service's signals with each change of provider.
    drawing.Restart();
    sections.clear();
    // The drawing doesn't wait for this pass: product ids come from configuration and are
    // available before it ends.
    if (!activeProvider->ProductsInitialized()) iapService->InitializeProducts();
    // Null for any other provider, which is how the section code decides whether to show
    // simulation controls. The raw pointer refers to the object activeProvider holds.
    simulatedProvider = dynamic_cast<ISimulatedInAppProvider*>(activeProvider.get());
    container->Clear();
    Ext::AddLabel(*container, "Provider: " + ProviderName(*activeProvider));
    DrawSection(ProductType::Consumable);
    DrawSection(ProductType::NonConsumable);
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}] Exception when repainting in-app purchases: {1}", "InAppFoldout",
                     error.what());
  }
}

// Draws one product type into the container. Any type other than Consumable is worded as
// non-consumable, so only those two types should be passed.
void InAppFoldout::DrawSection(ProductType type) {
  const bool consumable = type == ProductType::Consumable;
  auto section = std::make_shared<Section>();
  section->productIds = activeProvider->GetProductsByType(type);
  if (section->productIds.empty()) {
    Ext::AddLabel(*container, consumable ? "No consumable products found."
                                         : "No non-consumable products found.");
    return;
  }
  // Three consumable ids give the title "Consumables (3)".
  const std::string title =
      fmt::format(fmt::runtime(consumable ? "Consumables ({0})" : "Non-Consumables ({0})"),
                  section->productIds.size());
  std::shared_ptr<IElementFactory> products = Ext::AddSubFactory(*container, title);
  section->factory = products;
  sections.push_back(section);
  if (consumable) Ext::AddLabel(*products, "Consumable products can be purchased multiple times.");
  if (simulatedProvider) {
    // The dropdown holds the section weakly, so it doesn't keep a section alive, and a choice made
    // after the section is gone is ignored.
    std::weak_ptr<Section> weak = section;
    Ext::AddDropdownField(*products, "Expected Purchase Result",
                          [weak](const std::string& choice) {
                            if (auto held = weak.lock())
                              held->expected = choice == "Failed" ? PurchaseState::Failed
                                                                  : PurchaseState::Succeeded;
                          },
                          {"Succeeded", "Failed"});
  }
  for (const std::string& id : section->productIds)
    Ext::AddButton(*products, "Purchase " + id, [this, section, id] { Buy(section, id); });
  // Offered once, in the non-consumable section, and not for the simulated provider. The request
  // goes to the service without a provider id, so it isn't limited to the provider shown.
  if (!consumable && !simulatedProvider)
    Ext::AddButton(*products, "Restore Purchases", [this] {
      if (iapService) iapService->RestorePurchases(true);
    });
  section->log = Ext::AddLogFoldout(
      *products, consumable ? "Logs: Consumables" : "Logs: Non-Consumable Purchase");
  // Comes last because Follow copies the section's log pointer, which must be set by then.
  Follow(section);
}

void InAppFoldout::Buy(const std::shared_ptr<Section>& section, const std::string& productId) {
  if (!iapService || !activeProvider) return;
  // The simulated outcome is set again before each purchase, so a product last told to fail
  // succeeds once the dropdown says so. With "Failed" chosen, the reason passed is
  // ProductNotConfigured.
  if (simulatedProvider) {
    if (section->expected == PurchaseState::Failed)
      simulatedProvider->SetProductToAlwaysFail(productId,
                                                PurchaseFailureReason::ProductNotConfigured);
    else
      simulatedProvider->SetProductToAlwaysSucceed(productId);
  }
  // The provider id is given explicitly, since buying by product id alone would go to the default
  // provider instead of the selected one.
  iapService->Purchase(activeProvider->Id(), productId);
}

void InAppFoldout::Follow(const std::shared_ptr<Section>& section) {
  // Both sections listen to the same service events, so this filter keeps a consumable's purchase
  // out of the non-consumable log. Capturing the section keeps its id list alive as long as the
  // handlers.
  auto mine = [section](const std::string& productId) {
    return std::find(section->productIds.begin(), section->productIds.end(), productId) !=
           section->productIds.end();
  };
  // Each handler locks this before writing and does nothing if the log is gone.
  std::weak_ptr<Tarvello::TesterGUI::ILogFoldout> log = section->log;
  iapService->PurchaseUpdated.Connect(
      [log, mine](std::shared_ptr<IPurchase> purchase) {
        auto view = log.lock();
        if (!view || !purchase || !mine(ProductIdOf(*purchase))) return;
        view->LogIncoming(fmt::format("PurchaseUpdated:{0} [{1}]",
                                      InAppPurchases::Name(purchase->State()),
                                      ProductIdOf(*purchase)));
      },
      drawing);
  iapService->PurchaseFinalizationSucceeded.Connect(
      [log, mine](std::shared_ptr<IPurchase> purchase) {
        auto view = log.lock();
        if (!view || !purchase || !mine(ProductIdOf(*purchase))) return;
        view->LogIncoming("PurchaseFinalizationSucceeded [" + ProductIdOf(*purchase) + "]");
      },
      drawing);
  // This event carries a product id of its own, so it is filtered without looking at a purchase.
  iapService->PurchaseFinalizationFailed.Connect(
      [log, mine](ProductPurchaseEventArgs args) {
        auto view = log.lock();
        if (!view || !mine(args.ProductId)) return;
        view->LogIncoming("PurchaseFinalizationFailed [" + args.ProductId + "]");
      },
      drawing);
}

}  // namespace Tarvello::InAppPurchases::TesterGUI
