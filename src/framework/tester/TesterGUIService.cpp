/*
 * Runs the tester menu from opening to closing. `Show` hands over to the document host;
 * `AttachToDocument` takes the document's root and schedules `BindDocument`, and only there are
 * the pages made, the document filled and `visible` set. `Hide` reverses this, and remembers the
 * closed state only when told to. `bindLife` covers a single pending bind, while `lifetime` covers
 * the core's signals for as long as the service runs.
 */
#include "framework/tester/TesterGUIService.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/reflection/ReflectionUtility.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/tester/DocumentBinding.h"
#include "framework/tester/TesterGUIDocumentHandler.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"
#include "framework/tester/elements/ElementKit.h"
#include "framework/tester/fps/FpsCounterService.h"
#include "framework/tester/output/OutputPanel.h"
#include "framework/tester/output/StatusDisplayer.h"

namespace Tarvello::TesterGUI {

using Configuration::TesterGUIConfigNode;

void TesterGUIService::Describe(Base::TypeBuilder<TesterGUIService> type) {
  type.Named("Tarvello.TesterGUI.TesterGUIService")
      .Module("Tarvello.TesterGUI")
      .Inherits<CoreService>()
      .Implements<ITesterGUIService>()
      .Marker(RequiredServices{{"Tarvello.Engine.IEngineBehaviourHostService"}});
}

TesterGUIService::TesterGUIService() = default;

// Defined here because the header only forward-declares the console panel and the status
// displayer, and a `unique_ptr` needs the complete type to delete its object.
TesterGUIService::~TesterGUIService() = default;

// The first node found is kept, the default one included, so later calls return the same object
// and do not ask the configuration again.
std::shared_ptr<TesterGUIConfigNode> TesterGUIService::ConfigNode() {
  if (configNode) return configNode;
  if (Config* config = Core::GetConfig())
    configNode = config->GetConfigNode<TesterGUIConfigNode>(TesterGUIConfigNode::ConfigKey);
  if (!configNode) configNode = std::make_shared<TesterGUIConfigNode>();
  return configNode;
}

void TesterGUIService::OnInitialize() {
  if (Core::IsInitialized())
    OnCoreInitialized();
  else
    Core::InitializationSucceeded().Connect(this, &TesterGUIService::OnCoreInitialized, lifetime);
  console = std::make_unique<Output::OutputPanel>();
  console->Setup();
  Core::Deinitialized().Connect(this, &TesterGUIService::OnCoreDeinitialized, lifetime);
}

void TesterGUIService::OnCoreInitialized() {
  Core::InitializationSucceeded().Disconnect(this, &TesterGUIService::OnCoreInitialized);
  coreReady = true;
  // The core has to be ready first, since this choice comes from its configuration.
  if (ConfigNode()->ShouldShowOnStart()) Show();
}

void TesterGUIService::OnDeinitialize() {
  // Counterpart of the `OnInitialize` call in `CreateToolInstances`. Pages without that interface
  // give a null cast and are passed over.
  for (const std::shared_ptr<ITesterGUIFoldout>& page : toolFoldouts)
    if (auto* started = dynamic_cast<IStartOnTesterGUIServiceInitialize*>(page.get()))
      started->OnDeinitialize();
  // The menu goes with the service, without changing what is remembered for the next start.
  Hide(false);
  if (console) console->Teardown();
  // Nothing outside may call into this service any more.
  bindLife.Restart();
  lifetime.Restart();
  coreReady = false;
}

// `visible` turns true only in `BindDocument`, so a second call made before the bind reaches the
// document host again.
void TesterGUIService::Show() {
  if (visible) return;
  TesterGUIDocumentHandler::ShowStatic();
}

void TesterGUIService::AttachToDocument(::Engine::GameObject& document) {
  pendingDocument = &document;
  // Drops a bind still waiting from an earlier call, so only the latest document gets bound.
  // Without an engine host there is nobody to wait for, and the bind runs at once.
  bindLife.Restart();
  if (Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost())
    host->InvokeAfterRealtime(
        Engine::IEngineBehaviourHostService::Callback(this, &TesterGUIService::BindDocument), 0,
        bindLife.GetToken());
  else
    BindDocument();
}

void TesterGUIService::BindDocument() {
  ::Engine::GameObject* document = pendingDocument.Get();
  // Without a document the menu stays as it was: nothing is bound, stored or raised.
  if (!document) return;
  try {
    statusDisplayHandler = std::make_unique<Output::StatusDisplayer>(*document);
    ::Engine::GameObject* prototypes = document->FindChild("Prototypes");
    ::Engine::GameObject* staging = document->FindChild("Staging");
    if (staging)
      for (::Engine::GameObject* waiting : staging->Children()) waiting->Destroy();
    ElementKit::Bind(prototypes, staging);
    // The pages are made on the first bind only and must exist before `DocumentBinding`, which is
    // handed this service. Later openings reuse the same instances, with whatever state they hold.
    if (!foldoutsCreated) CreateToolInstances();
    DocumentBinding binding(*document, *this);
    // Set only once the binding is built, so an exception up to here leaves the menu marked as not
    // visible. It must also come before `DisplayStatus` below, which drops messages while the menu
    // is hidden.
    visible = true;
    if (::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store()) {
      store->SetInt(TesterGUIConfigNode::VisibilityPrefsKey, 1);
      Configuration::SaveTesterPrefs(*store);
    }
    OnVisibilityChanged.Raise(true);
    DisplayStatus(fmt::format("TesterGUI started with {0} foldouts.", toolFoldouts.size()));
  } catch (const std::exception& error) {
    Log::ErrorFormat("[TesterGUI] Exception {0}", error.what());
  }
}

// Decides in three steps: an entry in the list by type name, then the nearest `DefaultVisibility`
// marker, then shown. A page marked false with no entry is hidden; an entry that enables it
// overrules the marker.
bool TesterGUIService::ShouldDisplayFoldout(const Configuration::FoldoutVisibility& visibility,
                                            const Base::Type& type) {
  for (const auto& entry : visibility.foldoutStatus)
    if (entry.foldoutName == type.Name()) return entry.enabled;
  // Starts at the type itself and climbs to its bases, so a marker on a derived page wins over one
  // it inherits.
  for (const Base::Type* at = &type; at; at = at->BaseType())
    if (const DefaultVisibility* mark = at->Markers().Find<DefaultVisibility>())
      return mark->enabledByDefault;
  return true;
}

void TesterGUIService::CreateToolInstances() {
  const auto started = std::chrono::steady_clock::now();
  // Set before the work, so the pages are not made a second time even if some of them fail.
  foldoutsCreated = true;
  toolFoldouts.clear();
  const Base::Type* base = Base::Registry::Global().Of<ITesterGUIFoldout>();
  std::vector<const Base::Type*> types;
  if (base) types = ReflectionUtility::GetInheritingTypes(*base, false, false);
  // Sorting by type name fixes the order in which pages are created and initialized, whatever
  // order the registry gives.
  std::stable_sort(types.begin(), types.end(),
                   [](const Base::Type* a, const Base::Type* b) { return a->Name() < b->Name(); });
  const auto& visibility = ConfigNode()->enabledStatusConfiguration;
  std::vector<std::string> skipped;
  std::vector<std::pair<std::string, std::shared_ptr<ITesterGUIFoldout>>> made;
  for (const Base::Type* type : types) {
    if (!ShouldDisplayFoldout(visibility, *type)) {
      skipped.push_back(type->Name());
      continue;
    }
    // Each page has its own try block: one that throws while being created, initialized or named
    // is logged and left out, and the others still appear.
    try {
      std::shared_ptr<ITesterGUIFoldout> page =
          Base::Registry::Global().Create<ITesterGUIFoldout>(*type);
      if (!page) continue;
      if (auto* start = dynamic_cast<IStartOnTesterGUIServiceInitialize*>(page.get()))
        start->OnInitialize();
      made.emplace_back(page->Name(), page);
    } catch (const std::exception& error) {
      Log::ErrorFormat("[{0}] Error while  creating foldout of type {1}: {2}.", "TesterGUIService",
                       type->FullName(), error.what());
    }
  }
  // The display order goes by the page's own name. The sort is stable, so two pages with equal
  // names keep the type-name order from above.
  std::stable_sort(made.begin(), made.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [name, page] : made) toolFoldouts.push_back(page);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
  if (skipped.empty()) {
    Log::InfoFormat("[TesterGUI] Generation for {0} foldouts took {1} ms.", types.size(), ms);
    return;
  }
  std::string names;
  for (std::size_t i = 0; i < skipped.size(); ++i) names += (i ? ",  " : "") + skipped[i];
  Log::InfoFormat(
      "[TesterGUI] not displaying {0} foldouts ({1}) as they were disabled in ConfigNode. "
      "Generation took {2} ms.",
      skipped.size(), names, ms);
}

void TesterGUIService::Hide(bool savePreference) {
  // Hiding a hidden menu stores nothing and raises nothing, so listeners get one signal per
  // closing.
  if (!visible) return;
  if (savePreference)
    if (::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store()) {
      store->SetInt(TesterGUIConfigNode::VisibilityPrefsKey, 0);
      Configuration::SaveTesterPrefs(*store);
    }
  // Cleared before the signals go out, so a listener that asks sees the menu as hidden, and one
  // that calls `Hide` again returns at once.
  visible = false;
  bindLife.Restart();
  if (TesterGUIDocumentHandler* host = TesterGUIDocumentHandler::Existing()) host->HideUIDocument();
  OnVisibilityChanged.Raise(false);
  Hidden.Raise();
}

void TesterGUIService::DisplayStatus(const std::string& message) {
  if (visible && statusDisplayHandler) statusDisplayHandler->DisplayStatus(message);
}

void TesterGUIService::ShowFPSCounter() {
  if (auto* fps = Core::GetService<FpsCounter::FpsCounterService>()) fps->Show();
}

void TesterGUIService::HideFPSCounter() {
  if (auto* fps = Core::GetService<FpsCounter::FpsCounterService>()) fps->Hide();
}

void TesterGUIService::PlaceFPSMarker(std::optional<std::string> description) {
  if (auto* fps = Core::GetService<FpsCounter::FpsCounterService>())
    fps->PlaceFPSMarker(std::move(description));
}

void TesterGUIService::SetFPSPosition(ScreenFraction rect) {
  // Turns a corner and a size into edges: x 0.25, width 0.5, y 0.5, height 0.25 becomes 0.25 to
  // 0.75 across and 0.5 to 0.75 in the other direction.
  if (auto* fps = Core::GetService<FpsCounter::FpsCounterService>())
    fps->SetPosition(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height);
}

}  // namespace Tarvello::TesterGUI
