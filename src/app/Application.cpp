#include "app/Application.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/Framework.h"
#include "app/GameLog.h"
#include "app/InProcessBackend.h"
#include "app/SaveNotices.h"
#include "app/TitleScreen.h"
#include "backend/Promotion.h"
#include "base/Clock.h"
#include "base/Console.h"
#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "desktop/StandIns.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/bundles/Resources.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Window.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Font.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/controls/InputField.h"
#include "game/modules/assets/SkelarBundleLoader.h"

namespace App {

namespace fs = std::filesystem;

namespace {

/// The host the game's configuration names for its servers.
constexpr const char* BackendHost = "backend.invalid";
constexpr const char* PromotionHost = "promo.invalid";
constexpr Engine::Color ClearColor = Engine::Color::FromHex(0x3B2433);

/// The baked content beside the program: `content` next to the build's `bin`, or, for an
/// installed game, the data folder the install rules put it in under the same prefix.
fs::path DefaultContentFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return "content";
  const fs::path prefix = program.parent_path().parent_path();
  const fs::path built = prefix / "content";
  if (fs::is_directory(built, error)) return built;
  const fs::path installed = prefix / SIMMERAK_INSTALLED_CONTENT;
  if (fs::is_directory(installed, error)) return installed;
  return built;
}

}  // namespace

Application::Application(Options given) : options(std::move(given)) {
  content = options.content.empty() ? DefaultContentFolder() : options.content;
  RegisterTypes(Base::Registry::Global());
  OpenDataFolder();
  OpenServices();
  OpenDisplay();
  LoadContent();
  Desktop::InstallStandIns(dataFolder, scenes.get(), options.headless);
  WireFrame();
  BindFramework();
  auto opening = scenes->LoadSceneAsync(std::string(FirstScene), Engine::LoadMode::Single);
  opening->Completed.Connect(
      [this, operation = opening.get()] {
        if (operation->Failed()) {
          Base::Console::Error(operation->Error());
          return;
        }
        framework->Start();
      },
      lifetime);
}

Application::~Application() {
  // The framework stops first, while everything it runs on is still there; then the scenes,
  // whose components may still hold fonts, sprites and sounds.
  framework.reset();
  Tarvello::UI::InputFieldPlatform::Current().setCompositionCursor = {};
  Simmerak::Data::AssetBundles::SkelarBundleLoader::BindSprites(nullptr);
  title.reset();
  Desktop::RemoveStandIns();
  scenes.reset();
}

void Application::OpenDataFolder() {
  auto folders = Engine::Folders::Prepare(options.dataDir);
  if (!folders) throw StartupError(folders.Error());
  dataFolder = folders->Data();
  temporaryFolder = folders->Temporary();
  auto acquired = Engine::InstanceLock::Acquire(dataFolder);
  if (!acquired) throw StartupError(acquired.Error());
  lock = std::make_unique<Engine::InstanceLock>(acquired.Take());
  // Opened only under the lock, so that a refused second game leaves the first one's log be.
  if (options.logToFile) {
    auto opened = GameLog::Open(dataFolder, options.verbose, GameLog::WriteToStandardError);
    if (opened)
      log = opened.Take();
    else
      Base::Console::Warning(opened.Error() + "; the log goes to the terminal alone");
  }
  if (Engine::Status cleared = folders->ClearTemporary(); !cleared) Log(cleared.Error());
  // A damaged save must neither block the start nor be lost: it is moved aside, the player
  // starts over, and is told where the old file is.
  auto store = Engine::Preferences::OpenSettingAsideDamaged(dataFolder / "preferences.db",
                                                            {options.storeFileLayer});
  if (!store) throw StartupError(store.Error());
  preferences = std::move(store->store);
  if (!store->setAside.empty())
    Base::Console::Error(
        fmt::format("The save file was damaged; it was moved to {}", store->setAside.string()));
  saveNotices = std::make_unique<SaveNotices>(*preferences, store->setAside);
  Log(fmt::format("data folder {}", dataFolder.string()));
}

void Application::OpenServices() {
  http = std::make_unique<Engine::HttpClient>();
  if (!options.server.empty()) {
    if (Engine::Status redirected = http->SetRedirect(BackendHost, options.server); !redirected)
      throw StartupError(fmt::format("--server {}: {}", options.server, redirected.Error()));
    if (Engine::Status redirected = http->SetRedirect(PromotionHost, options.server); !redirected)
      throw StartupError(fmt::format("--server {}: {}", options.server, redirected.Error()));
    Log(fmt::format("server {}", options.server));
  } else {
    // By default the backend answers in-process, so a player starts nothing.
    http->SetRoute(BackendHost, InProcessBackendRoute(dataFolder / "backend.db"));
    http->SetRoute(PromotionHost, InProcessPromotionRoute(
                                      std::make_shared<Backend::Promotion>(content / "promo")));
  }
  audio = options.headless ? Engine::AudioDevice::OpenUnheard() : Engine::AudioDevice::Open();
  if (!audio || audio->Silent()) Log("no sound device: running silent");
}

void Application::OpenDisplay() {
  Engine::WindowSettings settings;
  settings.size = Engine::Window::ClampAspect(options.size);
  settings.fullscreen = options.fullscreen;
  settings.headless = options.headless;
  try {
    window = std::make_unique<Engine::Window>(settings);
    renderer = std::make_unique<Engine::Renderer>(*window);
  } catch (const std::runtime_error& error) {
    throw StartupError(error.what());
  }
  fonts = std::make_unique<Engine::FontLibrary>(*renderer);
  try {
    fonts->DefaultFont();
  } catch (const std::runtime_error& error) {
    throw StartupError(error.what());
  }
}

void Application::LoadContent() {
  const fs::path atlasFolder = content / "atlases";
  std::error_code error;
  if (!fs::is_directory(atlasFolder, error))
    throw StartupError(
        fmt::format("no baked content in {}: build the game first", content.string()));
  std::vector<fs::path> descriptions;
  for (const auto& entry : fs::directory_iterator(atlasFolder))
    if (entry.path().extension() == ".json") descriptions.push_back(entry.path());
  std::sort(descriptions.begin(), descriptions.end());
  try {
    for (const fs::path& description : descriptions)
      atlases.push_back(Engine::SpriteAtlas::Load(*renderer, description));
  } catch (const std::runtime_error& failure) {
    throw StartupError(failure.what());
  }
  for (const Engine::SpriteAtlas& atlas : atlases)
    for (const Engine::Sprite& sprite : atlas.Sprites()) sprites.emplace(sprite.name, &sprite);
  Log(fmt::format("{} atlases, {} sprites", atlases.size(), sprites.size()));
  // Customer figures find their parts among the same sprites.
  Simmerak::Data::AssetBundles::SkelarBundleLoader::BindSprites(
      [this](std::string_view id) { return FindSprite(id); });

  resources = std::make_unique<Engine::Resources>(content);
  scenes = std::make_unique<Engine::SceneManager>();
  scenes->SetFonts(fonts.get());
  Engine::SceneAssets assets;
  assets.findSprite = [this](std::string_view id) { return FindSprite(id); };
  assets.fonts = fonts.get();
  scenes->SetAssets(assets);
  const int count = Engine::RegisterSceneFiles(*scenes, content / "scenes", assets);
  if (!scenes->IsRegistered(FirstScene))
    throw StartupError(
        fmt::format("no scene \"{}\" in {}", FirstScene, (content / "scenes").string()));
  Log(fmt::format("{} scenes", count));
}

void Application::WireFrame() {
  frame = std::make_unique<Engine::Frame>(*scenes);
  input = std::make_unique<Engine::Input>();
  events = std::make_unique<Engine::EventSystem>(*scenes);
  ui = std::make_unique<Engine::UiSystem>(*scenes);
  world = std::make_unique<Engine::WorldRenderer>(*scenes);
  drawList = std::make_unique<Engine::DrawList>();
  title = std::make_unique<TitleScreen>(*this);

  window->QuitRequested.Connect([this] { frame->RequestQuit(); }, lifetime);
  window->PauseChanged.Connect([this](bool paused) { frame->SetPaused(paused); }, lifetime);
  window->FocusChanged.Connect([this](bool focused) { frame->SetFocused(focused); }, lifetime);
  // A text field tells the system where its caret is, for the input-method window.
  Tarvello::UI::InputFieldPlatform::Current().setCompositionCursor =
      [this](glm::vec2 topLeft, float height) { window->SetTextInputRect(topLeft, height); };
  frame->Input.Connect(this, &Application::PumpInput, lifetime);
  frame->Updated.Connect(
      [this] {
        http->Pump();
        // Posted work, ended delays and resumed tasks run here, once a frame.
        Base::MainThread::Pump();
        if (options.headless)
          PumpSilentAudio();
        else
          Engine::AudioSource::PumpStreams();
        saveNotices->Update();
      },
      lifetime);
  frame->Rendering.Connect(this, &Application::Render, lifetime);
  scenes->SceneLoaded.Connect(
      [this](Engine::Scene& scene) { Log(fmt::format("scene {} loaded", scene.Name())); },
      lifetime);
  Engine::TweenRunner::Shared().Attach(*frame, scenes->Time());
}

void Application::BindFramework() {
  FrameworkBindings bindings;
  bindings.scenes = scenes.get();
  bindings.frame = frame.get();
  bindings.events = events.get();
  bindings.input = input.get();
  bindings.resources = resources.get();
  bindings.preferences = preferences.get();
  bindings.http = http.get();
  bindings.content = content;
  bindings.dataFolder = dataFolder;
  bindings.temporaryFolder = temporaryFolder;
  bindings.headless = options.headless;
  bindings.findSprite = [this](std::string_view id) { return FindSprite(id); };
  bindings.titleFont = &fonts->DefaultFont();
  // The face labels fall back to when their own cannot draw the language: it must draw every
  // language we ship, which Lemonada does and Quicksand, without Arabic, does not.
  Engine::Font* everyLanguage = fonts->Find(FallbackTextFamily);
  bindings.textFont = everyLanguage ? everyLanguage : &fonts->DefaultFont();
  bindings.stepFrame = [this] {
    // Let a frame's worth of time pass, on a virtual clock by moving it. A service may be waiting
    // for a worker, whose answer is posted to this thread: wait a frame's worth for it at most.
    const double period = 1.0 / TargetFramesPerSecond;
    Base::MainThread::WaitForPosted(static_cast<std::int64_t>(period * 1000));
    if (auto* virtualClock = dynamic_cast<Base::VirtualClock*>(&Base::Clock::Current()))
      virtualClock->Advance(period);
    Step();
  };
  bindings.startFailed = [this](std::function<void()> retry) {
    title->ShowStartFailure(std::move(retry));
  };
  framework = std::make_unique<App::Framework>(std::move(bindings));
}

void Application::PumpInput() {
  window->PumpEvents();
  const glm::ivec2 size = window->PixelSize();
  Engine::Screen& screen = scenes->Screen();
  screen.width = size.x;
  screen.height = size.y;
  screen.dpi = 96 * window->PixelDensity();
  input->BeginFrame();
  for (const Engine::InputEvent& event : window->Events()) Engine::Dispatch(event, *events, *input);
}

void Application::PumpSilentAudio() {
  // A device with no sound card mixes only when asked. Unmixed, sounds never end and keep their
  // voices, until no voice is left for the next one.
  if (!audio || audio->Silent()) return;
  const double now = Base::Clock::Current().RealTimeSinceStart();
  const int rate = audio->SampleRate();
  const auto frames = static_cast<long>((now - audioMixedUntil) * rate);
  if (frames <= 0) return;
  // After a jump of the clock, a second's worth ends whatever played.
  audio->Advance(static_cast<int>(std::min<long>(frames, rate)));
  audioMixedUntil += static_cast<double>(frames) / rate;
}

void Application::Render() {
  ui->UpdateCanvases();
  if (options.drawEachFrame) Draw();
}

void Application::Draw() {
  drawList->Clear();
  const glm::ivec2 size = renderer->OutputSize();
  drawList->SetTarget({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
  world->Draw(*drawList);
  ui->Draw(*drawList);
  drawList->Finish();
  renderer->BeginFrame(ClearColor);
  renderer->Draw(*drawList);
  renderer->Present();
}

void Application::Step() { frame->Step(); }

bool Application::QuitRequested() const { return frame->QuitRequested(); }

void Application::Run() {
  const Base::Clock& clock = Base::Clock::Current();
  const double period = 1.0 / TargetFramesPerSecond;
  double next = clock.RealTimeSinceStart();
  while (!frame->QuitRequested()) {
    Step();
    // Presenting waits for the display's refresh where there is one; this only keeps a display
    // without one from running the loop flat out.
    next += period;
    const double now = clock.RealTimeSinceStart();
    if (next > now)
      std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
    else
      next = now;
  }
}

const Engine::Sprite* Application::FindSprite(std::string_view id) const {
  auto found = sprites.find(id);
  return found == sprites.end() ? nullptr : found->second;
}

void Application::Log(std::string_view line) const {
  if (options.verbose) Base::Console::Log(fmt::format("simmerak: {}", line));
}

}  // namespace App
