#include "app/Framework.h"

#include "app/GameLog.h"

#include <fmt/format.h>

#include <set>

#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "engine/bundles/Resources.h"
#include "engine/input/EventSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Frame.h"
#include "framework/FrameworkTypes.h"
#include "framework/assets/Cache.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/Application.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/ConfigStorage.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/logging/LoggerConfigurator.h"
#include "framework/kernel/services/CoreInitializer.h"
#include "framework/localization/Label.h"
#include "framework/platform/FontUtility.h"
#include "framework/states/IStateService.h"
#include "framework/states/State.h"
#include "framework/tester/ApplicationInfo.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/service/UIService.h"
#include "framework/web/WebRequest.h"
#include "game/GameTypes.h"
#include "game/flow/FlowSupport.h"

namespace App {

namespace {

/// The state machine's own first state, which it leaves as it enters the configured one.
constexpr const char* StartingState = "CoreInit";
/// The text the error popup shows when the game cannot start.
constexpr const char* StartErrorMessage = "errGeneric";

/// Where the build puts the shipped document's MD5, beside the document.
constexpr const char* ConfigHashResource = "Core/ConfigHash";

std::string ReadConfigHash(const Engine::Resources* resources) {
  if (!resources) return {};
  auto text = resources->ReadText(ConfigHashResource);
  if (!text) return {};
  std::string hash = text.Take();
  while (!hash.empty() && (hash.back() == '\n' || hash.back() == '\r' || hash.back() == ' '))
    hash.pop_back();
  return hash;
}

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  Engine::RegisterTypes(registry);
  Tarvello::RegisterFrameworkTypes(registry);
  // The game's folders register once per registry; a second game in the same process (the
  // tests run several) finds them there.
  static std::set<const Base::Registry*> withGameTypes;
  if (withGameTypes.insert(&registry).second) Simmerak::RegisterGameTypes(registry);
}

Framework::Framework(FrameworkBindings given) : bindings(std::move(given)) {
  namespace T = Tarvello;
  T::ThreadUtility::SetMainThreadId();
  T::Engine::EngineContext::Bind(bindings.scenes, bindings.frame);
  T::Engine::EngineContext::BindResources(bindings.resources);
  T::Engine::EngineContext::BindEventSystem(bindings.events);
  T::Engine::EngineContext::BindInput(bindings.input);
  T::Core::SetSceneManager(bindings.scenes);

  T::Engine::Application::RuntimeValues paths;
  paths.dataPath = bindings.content.string();
  paths.persistentDataPath = bindings.dataFolder.string();
  paths.temporaryCachePath = bindings.temporaryFolder.string();
  paths.streamingAssetsPath = bindings.content.string();
  paths.isBatchMode = bindings.headless;
  T::Engine::Application::CacheRuntimeValues(paths);

  configStorage = std::make_unique<T::EngineConfigStorage>(bindings.resources, bindings.dataFolder,
                                                           bindings.preferences, bindings.content);
  T::ConfigTools::SetStorage(configStorage.get());
  T::ConfigTools::SetConfigHash(ReadConfigHash(bindings.resources));
  T::ConfigTools::ResetConfigCache();
  T::Data::KeyValueStoreDataProvider::SetStore(bindings.preferences);
  T::Data::DataContainer::SetPersistentDataPath(bindings.dataFolder);
  T::Assets::Cache::SetCacheTargetDirectory(bindings.dataFolder);
  T::Web::WebClients::SetClient(bindings.http);

  Tarvello::TesterGUI::ApplicationInfo::Set(
      {.version = SIMMERAK_VERSION,
       .consoleLogPath = (bindings.dataFolder / std::string(GameLog::FileName)).string()});

  // The predefined windows are scene files that the window service loads by path.
  if (bindings.textFont) {
    T::FontUtility::SetDefaultFont(bindings.textFont);
    T::Localization::Fonts::SetDefault(&T::Localization::EngineFont::Of(*bindings.textFont));
  }

  // The logger reads its node from the shipped document, so only now that the document can be
  // found; before the first line the framework writes.
  T::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::Register();

  if (bindings.events)
    bindings.events->KeyPressed.Connect(
        [](int key) {
          auto* ui = T::Core::GetService<T::UI::UIService>();
          if (!ui || !ui->IsInitialized() || !ui->configNode.enableBack) return;
          if (key == ui->configNode.standaloneBackKeyCode) T::Core::RequestBack();
        },
        lifetime);
}

Framework::~Framework() {
  namespace T = Tarvello;
  Stop();
  T::Core::Bootstrap().ResetConfig();
  T::ConfigTools::ResetConfigCache();
  T::ConfigTools::SetStorage(nullptr);
  T::ConfigTools::SetConfigHash({});
  T::Data::KeyValueStoreDataProvider::SetStore(nullptr);
  T::Web::WebClients::SetClient(nullptr);
  T::FontUtility::SetDefaultFont(nullptr);
  T::Localization::Fonts::SetDefault(nullptr);
  T::Core::SetSceneManager(nullptr);
  T::Engine::EngineContext::BindEventSystem(nullptr);
  T::Engine::EngineContext::BindInput(nullptr);
  T::Engine::EngineContext::BindResources(nullptr);
  T::Engine::EngineContext::Bind(nullptr, nullptr);
}

void Framework::Start() {
  if (started) return;
  started = true;
  // A start that fails, or whose first state cannot be entered, would leave the player before a
  // screen that never changes: the error popup says so, and its button starts the game again.
  Tarvello::Core::InitializationFailed().Connect(
      [this] {
        // A start abandoned because the game stops, or starts again, is no error.
        if (Tarvello::Core::IsDeinitializing()) return;
        // A start that failed in a service has run the window service down with the rest.
        Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
        if ((ui && ui->PredefinedWindows() && ui->PredefinedWindows()->MessageDialog()) ||
            !bindings.startFailed)
          Simmerak::Flow::ShowErrorPopup(StartErrorMessage);
        else
          bindings.startFailed([] { Tarvello::Core::Initialize(); });
      },
      lifetime);
  Tarvello::Core::InitializationSucceeded().Connect(
      [] {
        Tarvello::States::IStateService* states = Tarvello::Core::States();
        Tarvello::States::IState* current = states ? states->CurrentState() : nullptr;
        if (current && current->Identifier() == StartingState && !states->IsSwitchingState())
          Simmerak::Flow::ShowErrorPopup(StartErrorMessage);
      },
      lifetime);
  Tarvello::Core::Start();
}

bool Framework::Stop(int maximumFrames) {
  namespace T = Tarvello;
  if (!started) return true;
  if (!T::Core::IsInitialized() && !T::Core::IsInitializing() && !T::Core::IsDeinitializing()) {
    started = false;
    return true;
  }
  auto stopped = std::make_shared<bool>(false);
  T::Core::Deinitialize([stopped] { *stopped = true; });
  for (int frame = 0; !*stopped && frame < maximumFrames; ++frame) {
    if (bindings.stepFrame)
      bindings.stepFrame();
    else if (bindings.frame)
      bindings.frame->Step();
  }
  if (!*stopped) {
    T::Log::Error(fmt::format("The framework did not stop within {} frames.", maximumFrames));
    return false;
  }
  started = false;
  return true;
}

}  // namespace App
