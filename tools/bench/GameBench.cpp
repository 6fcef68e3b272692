#include "GameBench.h"

#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/GameState.h"
#include "base/Clock.h"
#include "base/Console.h"
#include "base/DateTime.h"
#include "base/ErrorReporter.h"
#include "base/Random.h"
#include "bench/WarmUp.h"
#include "drive/DriveScript.h"
#include "drive/EngineDriveHost.h"
#include "drive/GameParts.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/WebView.h"
#include "framework/crosspromo/WebViewPlugin.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/pages/FpsCounterFoldout.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/RestaurantSettings.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr double UpdateMedianBudgetMs = 1.0;
constexpr double UpdateP99BudgetMs = 3.0;
constexpr int DrawCallBudget = 25;
constexpr double BareLoopRatioBudget = 1.3;
constexpr double LaunchBudgetSeconds = 1.5;
constexpr double ResidentBudgetMegabytes = 200;
constexpr double ResidentGrowthBudget = 0.02;
constexpr double DriverSpeedBudget = 100;

constexpr double FramesPerSecond = 60;
/// Rasterising in software costs far more than the rest of a frame, so the whole frame and the
/// bare loop are measured on every few kitchen frames; the step and the batching on all of them.
constexpr int WholeFrameEvery = 10;
/// While stages are played for the memory figures, a frame is drawn every game second by
/// default, and whenever a scene comes or goes, so the textures the screens show are decoded,
/// and those of screens left let go, as in the player's game. Drawing less often (`--draw-every`)
/// shortens a long run; it must stay under the time after which an undrawn picture is let go, or
/// the pictures of a screen still shown would be decoded again at each draw.
constexpr int DefaultDrawEverySeconds = 1;
/// Stages played after the first before the resident level is taken, at least: by then the map,
/// the level select, a kitchen, the result windows and the shop have all been shown. The warm-up
/// goes on until a stage has been played in the last city the save can reach.
constexpr int DefaultWarmUpStages = 10;
/// A run that cannot reach the last city (a bot that keeps losing) takes the level after this
/// many stages all the same, and says so.
constexpr int MostWarmUpStages = 200;
/// A new player's first window must show within this long, or the launch counts as failed.
constexpr double LaunchGiveUpSeconds = 30;
/// Map, window and result screens between two stages take a few dozen driver commands at most.
constexpr int RoundsPerStage = 40;
constexpr const char* DefaultNow = "2026-01-05T09:00:00Z";

double Milliseconds(Steady::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

/// Seconds since this process started, from the kernel's record of its start.
double ProcessAgeSeconds() {
  std::ifstream file("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The command name may hold blanks; the fields after it are plain. The start time is the
  // 20th field after the name, in clock ticks since boot.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int index = 0; index < 20 && rest >> field; ++index) {
  }
  const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started;
}

double ResidentMegabytes() {
  std::ifstream file("/proc/self/statm");
  long size = 0, resident = 0;
  file >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// Bytes the program holds from the allocator now, in MB: what live objects take, apart from
/// the free memory the allocator keeps between them.
double HeapInUseMegabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

/// Resident memory by kind, from the kernel's record of this process, in MB.
struct ResidentParts {
  double files = 0;      // program, libraries and other mapped files
  double anonymous = 0;  // heap, stacks and other private memory
  double peak = 0;       // the most resident at any moment since the peak was last reset
};

ResidentParts ResidentByKind() {
  std::ifstream file("/proc/self/status");
  ResidentParts parts;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string key;
    double kilobytes = 0;
    if (!(words >> key >> kilobytes)) continue;
    if (key == "RssFile:") parts.files = kilobytes / 1024;
    if (key == "RssAnon:") parts.anonymous = kilobytes / 1024;
    if (key == "VmHWM:") parts.peak = kilobytes / 1024;
  }
  return parts;
}

/// Starts the kernel's record of the most resident afresh, so that it holds only what follows.
void ResetPeakResident() {
  std::ofstream file("/proc/self/clear_refs");
  file << "5";
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

/// The reference the engine's renderer is set against: plain SDL, its own software renderer on
/// a target of the same size, textures of the same sizes and blending, and the same vertex
/// stream drawn batch by batch with the same clips.
class BareLoop {
 public:
  explicit BareLoop(glm::ivec2 size) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) throw std::runtime_error(fmt::format("bare loop: {}", SDL_GetError()));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  ~BareLoop() {
    for (SDL_Texture* texture : textures)
      if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  BareLoop(const BareLoop&) = delete;
  BareLoop& operator=(const BareLoop&) = delete;

  /// Draws one frame of `list`; the time it took.
  Steady::duration Draw(const Engine::DrawList& list) {
    // The textures are made before the clock starts, as the game makes its own at loading.
    for (const Engine::DrawBatch& batch : list.Batches()) TextureFor(batch.texture);
    const auto started = Steady::now();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 59, 36, 51, 255);
    SDL_RenderClear(renderer);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
    const auto* indices = reinterpret_cast<const int*>(list.Indices().data());
    const int vertexCount = static_cast<int>(list.Vertices().size());
    for (const Engine::DrawBatch& batch : list.Batches()) {
      if (batch.clipped) {
        const SDL_Rect clip = PixelRect(batch.clip);
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer, &clip);
      } else {
        SDL_RenderSetClipRect(renderer, nullptr);
      }
      SDL_RenderGeometry(renderer, TextureFor(batch.texture), vertices, vertexCount,
                         indices + batch.firstIndex, static_cast<int>(batch.indexCount));
    }
    SDL_RenderFlush(renderer);
    return Steady::now() - started;
  }

 private:
  static SDL_Rect PixelRect(const Engine::Rect& rect) {
    const int left = static_cast<int>(std::floor(rect.x));
    const int top = static_cast<int>(std::floor(rect.y));
    return {left, top, static_cast<int>(std::ceil(rect.x + rect.width)) - left,
            static_cast<int>(std::ceil(rect.y + rect.height)) - top};
  }

  /// A texture of the game texture's size, filled with a pattern of opaque, translucent and
  /// clear pixels, as atlases of sprites with soft edges hold.
  SDL_Texture* TextureFor(const Engine::Texture& texture) {
    if (!texture) return nullptr;
    if (texture.id >= textures.size()) textures.resize(texture.id + 1, nullptr);
    SDL_Texture*& made = textures[texture.id];
    if (made) return made;
    made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                             texture.width, texture.height);
    if (!made) throw std::runtime_error(fmt::format("bare loop: {}", SDL_GetError()));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(texture.width) *
                                     static_cast<std::size_t>(texture.height) * 4);
    for (std::size_t index = 0; index < pixels.size(); index += 4) {
      const auto pixel = static_cast<std::uint8_t>(index / 4);
      pixels[index] = pixel;
      pixels[index + 1] = static_cast<std::uint8_t>(255 - pixel);
      pixels[index + 2] = 128;
      pixels[index + 3] = (index / 4) % 3 == 0 ? 0 : ((index / 4) % 3 == 1 ? 255 : 128);
    }
    SDL_UpdateTexture(made, nullptr, pixels.data(), texture.width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return made;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;  // by the game's texture id
};

/// A stage named on the command line: `RESTAURANT:LEVEL[:STAGE]`, such as
/// `nap.r1_pizzeria:15:3`; the stage defaults to the level's last.
struct StageChoice {
  std::string restaurant;
  int level = 0;
  int stage = 0;  // 0: the level's last
};

std::optional<StageChoice> ParseStage(std::string_view text) {
  StageChoice choice;
  const auto first = text.find(':');
  if (first == std::string_view::npos || first == 0) return std::nullopt;
  choice.restaurant = std::string(text.substr(0, first));
  const std::string rest(text.substr(first + 1));
  const auto second = rest.find(':');
  try {
    std::size_t used = 0;
    choice.level = std::stoi(rest.substr(0, second), &used);
    if (used != (second == std::string::npos ? rest.size() : second)) return std::nullopt;
    if (second != std::string::npos) {
      choice.stage = std::stoi(rest.substr(second + 1), &used);
      if (used != rest.size() - second - 1 || choice.stage < 1) return std::nullopt;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (choice.level < 1) return std::nullopt;
  return choice;
}

/// The stage's record, looked up in the game's configuration; throws naming what is missing.
std::shared_ptr<Simmerak::Data::LevelData> FindStage(
    const StageChoice& choice, std::shared_ptr<Simmerak::Data::RestaurantData>& restaurant) {
  Simmerak::Modules::IDataModule* data = Simmerak::Modules::Modules::Data();
  Simmerak::Data::Configuration* config = data ? data->Configuration() : nullptr;
  if (!config || !config->Restaurants())
    throw std::runtime_error("the game's configuration is not loaded");
  if (!config->Restaurants()->TryGetRestaurantData(choice.restaurant, restaurant)) {
    std::string known;
    for (const std::string& id : config->Restaurants()->AllRestaurantsIds())
      known += (known.empty() ? "" : ", ") + id;
    throw std::runtime_error(
        fmt::format("--stage: no restaurant {} (there are {})", choice.restaurant, known));
  }
  const auto& levels = restaurant->LevelGroupsData();
  const auto level = levels.find(choice.level - 1);  // kept from 0, shown from 1
  if (level == levels.end() || !level->second || level->second->Levels().empty())
    throw std::runtime_error(fmt::format("--stage: {} has no level {} (it has {})",
                                         choice.restaurant, choice.level, levels.size()));
  const auto& stages = level->second->Levels();
  if (choice.stage > static_cast<int>(stages.size()))
    throw std::runtime_error(fmt::format("--stage: level {} of {} has {} stages", choice.level,
                                         choice.restaurant, stages.size()));
  return choice.stage == 0 ? stages.back() : stages[static_cast<std::size_t>(choice.stage - 1)];
}

/// The city whose map holds the restaurant; empty for one of no city, such as a festival's.
std::string CityOfRestaurant(const std::string& restaurantId) {
  Simmerak::Modules::IDataModule* data = Simmerak::Modules::Modules::Data();
  Simmerak::Data::Configuration* config = data ? data->Configuration() : nullptr;
  if (!config || !config->Cities() || !config->Restaurants()) return {};
  for (const std::string& city : config->Cities()->AllCitiesIds())
    for (const auto& restaurant : config->Restaurants()->GetRestaurantsDataForCity(city))
      if (restaurant && restaurant->Id() == restaurantId) return city;
  return {};
}

/// The city a driver state names, for the memory figures by city.
std::string CityInState(const std::string& state) {
  const std::string key = "\"city\":\"";
  const std::size_t at = state.find(key);
  if (at == std::string::npos) return "no city";
  const std::size_t end = state.find('"', at + key.size());
  return state.substr(at + key.size(), end == std::string::npos ? end : end - at - key.size());
}

/// The last level of the city's last restaurant; none for a city of no restaurant.
std::optional<StageChoice> LastLevelOfCity(const std::string& city) {
  Simmerak::Modules::IDataModule* data = Simmerak::Modules::Modules::Data();
  Simmerak::Data::Configuration* config = data ? data->Configuration() : nullptr;
  if (!config || !config->Restaurants()) return std::nullopt;
  const auto restaurants = config->Restaurants()->GetRestaurantsDataForCity(city);
  if (restaurants.empty() || !restaurants.back() || restaurants.back()->LevelGroupsData().empty())
    return std::nullopt;
  const auto& levels = restaurants.back()->LevelGroupsData();
  return StageChoice{restaurants.back()->Id(), levels.rbegin()->first + 1, 0};
}

/// The last city, in the order the cities open, that has levels to play: the last a save can
/// reach. Empty when the configuration has none.
std::string LastCityWithLevels() {
  Simmerak::Modules::IDataModule* data = Simmerak::Modules::Modules::Data();
  Simmerak::Data::Configuration* config = data ? data->Configuration() : nullptr;
  if (!config || !config->Cities()) return {};
  std::string last;
  for (const std::string& id : config->Cities()->CitiesUnlockOrder())
    if (const auto city = config->Cities()->GetCityData(id); city && city->GetLevelCount() > 0)
      last = id;
  return last;
}

/// What the kitchen frames cost, one entry a frame.
struct KitchenFrames {
  bool measuring = false;
  int frames = 0;
  std::vector<double> step, batching, updateLayoutBatching;  // every frame
  std::vector<double> whole, bare;                           // every few frames
  std::vector<double> drawCalls;
  std::size_t mostVertices = 0;
  std::string stage;  // the game's state while the frames were measured
};

/// The game as the driver runs it: headless, on a virtual clock, driven by driver commands.
struct DrivenGame {
  Base::VirtualClock clock;
  Base::ScopedClock useClock{clock};
  App::Application game;
  Engine::WorldRenderer world{game.Scenes()};
  Engine::UiSystem ui{game.Scenes()};
  Engine::DrawList list;
  std::unique_ptr<BareLoop> bare;
  KitchenFrames kitchen;
  std::int64_t steps = 0;
  bool drawWhilePlaying = false;
  std::int64_t drawEvery = DefaultDrawEverySeconds * static_cast<std::int64_t>(FramesPerSecond);
  std::vector<Engine::Scene*> drawnScenes;  // loaded at the last frame drawn while playing
  std::size_t mostDecoded = 0;              // bytes of pictures held after a frame, at most
  Steady::duration drawing{};  // spent drawing while playing, which the driver does not do
  Drive::EngineDriveHost host;
  Drive::DriveScript driver{host, 1};
  std::ostringstream answer;
  /// The stage to open from the map instead of the player's next one, once.
  std::optional<StageChoice> chosenStage;
  /// Measure the kitchen under the open tester menu rather than while the bot plays.
  bool testerMenu = false;
  static constexpr int TesterMenuSeconds = 60;

  static void OpenTesterMenu() {
    auto* menu = Tarvello::Core::GetService<Tarvello::TesterGUI::ITesterGUIService>();
    if (!menu) throw std::runtime_error("--tester-menu: the game has no tester menu");
    // The page remembered as the last one open comes up open.
    Tarvello::TesterGUI::Configuration::StringParam("FoldoutPref", std::string())
        .SetValue(Tarvello::TesterGUI::FpsCounter::FpsCounterFoldout().Name());
    menu->Show();
    menu->ShowFPSCounter();
  }
  static void CloseTesterMenu() {
    if (auto* menu = Tarvello::Core::GetService<Tarvello::TesterGUI::ITesterGUIService>()) {
      menu->HideFPSCounter();
      menu->Hide();
    }
  }
  /// The city the save was in, when the chosen stage's kitchen is in another.
  std::string homeCity;
  /// Resident memory frame by frame, for finding what rises; none when not asked for.
  std::unique_ptr<std::ofstream> trace;
  std::string tracedScenes;
  double tracedResident = 0;
  double tracedPeak = 0;

  DrivenGame(App::Options options, std::int64_t startTicks)
      : clock(startTicks),
        game(std::move(options)),
        host(Drive::GameParts(game, clock, [this] { Step(); })) {}

  void Step() {
    ++steps;
    if (trace) Trace();
    if (!kitchen.measuring) {
      game.Step();
      if (drawWhilePlaying && (steps % drawEvery == 0 || ScenesChanged())) {
        const auto started = Steady::now();
        game.Draw();
        mostDecoded = std::max(mostDecoded, game.Renderer().DecodedImageBytes());
        drawing += Steady::now() - started;
      }
      return;
    }
    const auto started = Steady::now();
    game.Step();
    const auto stepped = Steady::now();
    list.Clear();
    const glm::ivec2 size = game.Renderer().OutputSize();
    list.SetTarget({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
    world.Draw(list);
    ui.Draw(list);
    list.Finish();
    const auto batched = Steady::now();
    kitchen.step.push_back(Milliseconds(stepped - started));
    kitchen.batching.push_back(Milliseconds(batched - stepped));
    kitchen.updateLayoutBatching.push_back(Milliseconds(batched - started));
    kitchen.mostVertices = std::max(kitchen.mostVertices, list.Vertices().size());
    if (++kitchen.frames % WholeFrameEvery != 0) return;
    // The whole frame as the player's game runs it: the step, then the list built again,
    // rasterised and presented.
    const auto drawing = Steady::now();
    game.Draw();
    const auto drawn = Steady::now();
    kitchen.whole.push_back(Milliseconds(stepped - started) + Milliseconds(drawn - drawing));
    kitchen.drawCalls.push_back(game.Renderer().DrawCalls());
    if (bare) kitchen.bare.push_back(Milliseconds(bare->Draw(list)));
  }

  bool ScenesChanged() {
    std::vector<Engine::Scene*> scenes = game.Scenes().Scenes();
    if (scenes == drawnScenes) return false;
    drawnScenes = std::move(scenes);
    return true;
  }

  /// A line for the frame when the loaded scenes changed, resident or its peak moved by a step
  /// (the frame before, and its drawing, made the peak), or a game second has passed: frame,
  /// resident MB, the peak's MB, decoded pictures MB, the scenes.
  void Trace() {
    constexpr double ResidentStepMegabytes = 0.5;
    std::string scenes;
    for (Engine::Scene* scene : game.Scenes().Scenes())
      scenes += (scenes.empty() ? "" : "+") + scene->Name();
    const double resident = ResidentMegabytes();
    const double peak = ResidentByKind().peak;
    if (scenes == tracedScenes && std::abs(resident - tracedResident) < ResidentStepMegabytes &&
        peak - tracedPeak < ResidentStepMegabytes &&
        steps % static_cast<std::int64_t>(FramesPerSecond) != 0)
      return;
    tracedScenes = scenes;
    tracedResident = resident;
    tracedPeak = peak;
    *trace << fmt::format("{} {:.1f} {:.1f} {:.1f} {}\n", steps, resident, peak,
                          static_cast<double>(game.Renderer().DecodedImageBytes()) / (1 << 20),
                          scenes);
  }

  /// Opens the city's map and waits for it; throws when it does not open.
  void Travel(const std::string& city) {
    Simmerak::Flow::IGameplayModule* gameplay = Simmerak::Modules::Modules::Gameplay();
    if (!gameplay) throw std::runtime_error("the game flow is not running");
    gameplay->TransitionToCity(city);
    for (int second = 0; second < 60 && (!gameplay->IsCityLoaded(city) || Switching()); ++second)
      Send("wait 1");
    Send("wait 6");
    if (!gameplay->IsCityLoaded(city) || Switching())
      throw std::runtime_error(fmt::format("the map of {} did not open", city));
  }

  static bool Switching() {
    Tarvello::States::IStateService* states = Tarvello::Core::States();
    return states && states->IsSwitchingState();
  }

  /// Runs one driver command; false when it answered an error.
  bool Send(const std::string& command) {
    answer.str("");
    return driver.Execute(command, answer).empty();
  }
  std::string State() {
    Send("state");
    return answer.str();
  }
  static bool In(const std::string& state, std::string_view name) {
    return state.find(fmt::format("\"state\":\"{}\"", name)) != std::string::npos;
  }
  static bool OutOfLives(const std::string& state) {
    return state.find("\"lives\":0,") != std::string::npos;
  }

  /// Plays on until one stage has ended, as `tools/drive/play-on` does: follows the lessons on
  /// the map, opens the next stage, lets the bot play it, and leaves its result screen. True for
  /// a win, false for a loss, none when no stage could be reached.
  std::optional<bool> PlayStage(bool measure) {
    constexpr int NoNextLevelTries = 3;
    int noNextLevel = 0;
    for (int round = 0; round < RoundsPerStage; ++round) {
      const std::string state = State();
      if (In(state, "RestaurantState")) {
        // A stage retried after a loss opens on the boosters' window first.
        if (state.find("\"LevelStart\"") != std::string::npos) {
          Send("tap LevelStart/Frame/Body/Start");
          Send("wait 2");
          continue;
        }
        if (measure) kitchen.stage = State();
        if (measure && testerMenu) {
          // The kitchen's frames with the tester menu open over it on the frame-rate page, its
          // graph drawing: the menu takes the pointer, so the level runs on unplayed meanwhile.
          OpenTesterMenu();
          kitchen.measuring = true;
          Send(fmt::format("wait {}", TesterMenuSeconds));
          kitchen.measuring = false;
          CloseTesterMenu();
          measure = false;
        }
        kitchen.measuring = measure;
        const bool won = Send("autoplay 1");
        kitchen.measuring = false;
        if (won) {
          Send("until LevelSuccess/Frame/Body/WithAd/Continue 30");
          Send("wait 1");
          Send("tap LevelSuccess/Frame/Body/WithAd/Continue");
        } else {
          if (!Send("until LevelFail/Frame/Body/Retry 30")) {
            Send("key Escape");
            Send("wait 2");
          }
          Send("until LevelFail/Frame/Body/Retry 10");
          if (OutOfLives(State())) Send("skip-time 7200");
          if (!Send("tap LevelFail/Frame/Body/Retry")) Send("key Escape");
        }
        Send("until NextLevelButton 30");
        Send("wait 6");
        return won;
      }
      if (In(state, "CityState")) {
        Send("autoplay 0");
        const std::string after = State();
        if (!In(after, "CityState")) continue;
        // A new day's login greeting covers the map until it is closed.
        if (after.find("\"UIDailyLoginPanel\"") != std::string::npos) {
          Send("tap UIDailyLoginPanel/Frame/Body/Close");
          Send("wait 2");
          continue;
        }
        // The window that says a new city is open.
        if (after.find("\"UICityUnlockedPanel\"") != std::string::npos) {
          if (!Send("tap UICityUnlockedPanel/Frame/Body/Ok")) Send("key Escape");
          Send("wait 2");
          continue;
        }
        // A city's restaurants all done, the city selection is open (the world map lesson opens
        // it and points at the next city): travel there, as the driver's `travel-on` does.
        if (after.find("\"UICitySelectionPanel\"") != std::string::npos) {
          if (!Send("travel-on")) Send("key Escape");
          Send("wait 6");
          continue;
        }
        // The window that said the lives had run out stays up after they have come back.
        if (after.find("\"OutOfLives\"") != std::string::npos && !OutOfLives(after)) {
          Send("key Escape");
          Send("wait 1");
          continue;
        }
        if (OutOfLives(after)) Send("skip-time 7200");
        if (chosenStage) {
          // Opened as the level select's Play opens a stage, whichever the player would play
          // next.
          std::shared_ptr<Simmerak::Data::RestaurantData> restaurant;
          auto stage = FindStage(*chosenStage, restaurant);
          Simmerak::Flow::IGameplayModule* gameplay = Simmerak::Modules::Modules::Gameplay();
          if (!gameplay) throw std::runtime_error("the game flow is not running");
          // A kitchen of another city opens from that city's map, whose pictures it shares.
          const std::string city = CityOfRestaurant(restaurant->Id());
          if (city.empty())
            throw std::runtime_error(fmt::format(
                "--stage: {} is on no city's map (a festival's kitchen opens from its festival)",
                restaurant->Id()));
          if (city != gameplay->CurrentCityId()) {
            if (homeCity.empty()) homeCity = gameplay->CurrentCityId();
            Travel(city);
            continue;
          }
          chosenStage.reset();
          gameplay->TransitionToRestaurant(
              restaurant,
              std::make_shared<Simmerak::Gameplay::Restaurants::RestaurantSettings>(
                  stage, std::vector<std::string>{}),
              Simmerak::Flow::TransitionType::LevelSelect);
          if (!Send("until LevelHud/Pause 30"))
            throw std::runtime_error(fmt::format("--stage: the stage did not open: {}", State()));
          // From the seventh level on a stage opens on its boosters' window once its pictures
          // are loaded.
          if (Send("until LevelStart/Frame/Body/Start 30")) Send("tap LevelStart/Frame/Body/Start");
          Send("wait 3");
          continue;
        }
        if (after.find("\"LevelSelect\"") == std::string::npos &&
            (!Send("tap NextLevelButton") || !Send("until LevelSelect/Frame/Body/Stage/Play 5"))) {
          // Once a city's levels are all won the map's button opens the city selection: the
          // player travels on to the next open city that has levels left. Once the last city's
          // last level is won there is none, and the rest of the run plays that level again, as
          // a player who has finished the game replays it.
          if (Send("travel-on")) {
            noNextLevel = 0;
            Send("wait 6");
            continue;
          }
          if (++noNextLevel >= NoNextLevelTries)
            if (const auto last = LastLevelOfCity(CityInState(after))) {
              chosenStage = last;
              noNextLevel = 0;
              continue;
            }
          Send("key Escape");
          Send("wait 1");
          continue;
        }
        Send("wait 1");
        // As a player who follows the level select's advice: the recommended upgrades first.
        Send("buy-upgrades");
        if (!Send("tap LevelSelect/Frame/Body/Stage/Play")) continue;
        Send("until LevelHud/Pause 30");
        Send("wait 3");
        continue;
      }
      Send("wait 2");
    }
    return std::nullopt;
  }
};

std::int64_t StartTicks() {
  Base::DateTime start;
  Base::DateTime::TryParse(DefaultNow, start);
  return start.Ticks();
}

/// A new player's start on the real clock, frames paced as the player's game paces them; the
/// process's age when the consent window first shows, or none.
std::optional<double> MeasureLaunch(const fs::path& folder, glm::ivec2 size) {
  App::Options options;
  options.dataDir = folder;
  options.size = size;
  options.headless = true;
  App::Application game(std::move(options));
  Base::VirtualClock unused;
  Drive::EngineDriveHost host(Drive::GameParts(game, unused));
  const double period = 1 / FramesPerSecond;
  const auto started = Steady::now();
  for (auto next = started;
       Steady::now() - started < std::chrono::duration<double>(LaunchGiveUpSeconds);) {
    game.Step();
    if (host.FindVisible("ConsentAccept")) return ProcessAgeSeconds();
    next += std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(period));
    std::this_thread::sleep_until(next);
  }
  return std::nullopt;
}

struct Report {
  int failed = 0;
  void Figure(std::string_view name, double value, std::string_view unit, double budget,
              bool atMost = true) {
    const bool kept = atMost ? value <= budget : value >= budget;
    if (!kept) ++failed;
    fmt::print("{:<44} {:>10.3f} {:<4} {} {:<8} {}\n", name, value, unit,
               atMost ? "<=" : ">=", budget, kept ? "ok" : "OVER BUDGET");
    std::fflush(stdout);
  }
  void Note(std::string_view name, double value, std::string_view unit) {
    fmt::print("{:<44} {:>10.3f} {}\n", name, value, unit);
    std::fflush(stdout);
  }
};

struct Arguments {
  fs::path save;
  std::optional<StageChoice> stage;
  int stages = 100;
  glm::ivec2 size{1280, 720};
  fs::path trace;
  int drawEverySeconds = DefaultDrawEverySeconds;
  int warmUp = DefaultWarmUpStages;
  bool creative = false;    // a cross-promotion banner stays on screen over the kitchen
  bool testerMenu = false;  // the kitchen is measured under the open tester menu
};

std::optional<Arguments> Parse(int argc, char** argv) {
  Arguments arguments;
  for (int index = 1; index < argc; ++index) {
    const std::string_view word = argv[index];
    const bool hasValue = index + 1 < argc;
    if (word == "--save" && hasValue) {
      arguments.save = argv[++index];
    } else if (word == "--stage" && hasValue) {
      arguments.stage = ParseStage(argv[++index]);
      if (!arguments.stage) return std::nullopt;
    } else if (word == "--stages" && hasValue) {
      arguments.stages = std::atoi(argv[++index]);
      if (arguments.stages < 1) return std::nullopt;
    } else if (word == "--draw-every" && hasValue) {
      arguments.drawEverySeconds = std::atoi(argv[++index]);
      if (arguments.drawEverySeconds < 1 ||
          arguments.drawEverySeconds >= Engine::Renderer::ReleaseAfterUnusedSeconds)
        return std::nullopt;
    } else if (word == "--warm-up" && hasValue) {
      arguments.warmUp = std::atoi(argv[++index]);
      if (arguments.warmUp < 1) return std::nullopt;
    } else if (word == "--creative") {
      arguments.creative = true;
    } else if (word == "--tester-menu") {
      arguments.testerMenu = true;
    } else if (word == "--trace" && hasValue) {
      arguments.trace = argv[++index];
    } else if (word == "--size" && hasValue) {
      auto parsed = Engine::Window::ParseSize(argv[++index]);
      if (!parsed) return std::nullopt;
      arguments.size = *parsed;
    } else {
      return std::nullopt;
    }
  }
  return arguments;
}

/// Opens a promoted game's HTML banner in the cross-promotion banner view, which stays on screen
/// across scenes, so that the kitchen's frames are measured with a creative drawn over them.
void ShowCreative() {
  auto* banner = Tarvello::Native::NativeBridge<Tarvello::CrossPromo::IWebViewBanner>::Get();
  if (!banner) throw std::runtime_error("--creative: the game has no banner web view");
  const fs::path folder = fs::path(SIMMERAK_SOURCE) / "content" / "promo" / "burrow-bakery";
  banner->ShowBanner("bench", (folder / "banner.html").string(),
                     R"({"$asset_path_0$":"file://)" + (folder / "icon.png").string() + "\"}");
}

/// 1 when the banner web view shows its page, else 0.
double CreativeShown(Engine::SceneManager& scenes) {
  Engine::GameObject* object = scenes.Find("CrossPromoWebViews/CrossPromoBanner");
  Engine::WebView* view = object ? object->GetComponent<Engine::WebView>() : nullptr;
  return view && view->IsOpen() && view->IsReady() ? 1 : 0;
}

}  // namespace

int RunGameBench(int argc, char** argv) {
  const auto arguments = Parse(argc, argv);
  if (!arguments) {
    fmt::print(stderr,
               "usage: simmerak-bench game [--save DIR] [--stage RESTAURANT:LEVEL[:STAGE]] "
               "[--warm-up N] [--stages N] [--size WxH] [--draw-every SECONDS] [--trace FILE] "
               "[--creative] [--tester-menu]\n"
               "  --draw-every: while the stages after the first are played, draw a frame every\n"
               "  that many game seconds (1 to {:.0f}; 1 by default) and whenever a scene comes\n"
               "  or goes\n",
               Engine::Renderer::ReleaseAfterUnusedSeconds - 1);
    return 2;
  }
  // The game's own messages go nowhere, as a player's build filters them; an escaped exception
  // still counts.
  int escaped = 0;
  Base::Console::SetSink([](Base::Console::Level, std::string_view) {});
  Base::SetExceptionReporter([&escaped](std::string_view, std::exception_ptr) { ++escaped; });

  const fs::path work = fs::temp_directory_path() / fmt::format("simmerak-bench-{}", getpid());
  fs::remove_all(work);
  fs::create_directories(work);
  Report report;
  int status = 0;
  try {
    const auto launch = MeasureLaunch(work / "new", arguments->size);
    if (!launch) throw std::runtime_error("the consent window never showed");
    report.Figure("launch to first input", *launch, "s", LaunchBudgetSeconds);

    if (!arguments->save.empty())
      fs::copy(arguments->save, work / "save", fs::copy_options::recursive);
    App::Options options;
    options.dataDir = work / "save";
    options.size = arguments->size;
    options.headless = true;
    options.drawEachFrame = false;
    Base::Random::Default().Seed(1);
    DrivenGame driven(std::move(options), StartTicks());
    if (!arguments->trace.empty()) {
      driven.trace = std::make_unique<std::ofstream>(arguments->trace);
      if (!*driven.trace)
        throw std::runtime_error(
            fmt::format("--trace: cannot write {}", arguments->trace.string()));
      *driven.trace << "# frame resident-MB peak-MB decoded-pictures-MB scenes\n";
    }
    if (driven.Send("until ConsentAccept 10")) driven.Send("tap ConsentAccept");

    if (arguments->creative) ShowCreative();
    driven.chosenStage = arguments->stage;
    driven.testerMenu = arguments->testerMenu;
    driven.bare = std::make_unique<BareLoop>(driven.game.Renderer().OutputSize());
    if (!driven.PlayStage(true)) throw std::runtime_error("no stage could be reached");
    driven.bare.reset();
    // The stages after it are the player's own, from the city the save was in.
    if (!driven.homeCity.empty()) driven.Travel(driven.homeCity);
    // The bare loop's textures are freed; so that the level below is the game's own, the heap
    // they came from goes back to the system first.
    malloc_trim(0);
    const KitchenFrames& kitchen = driven.kitchen;
    fmt::print("measured in {}", kitchen.stage);
    if (arguments->creative)
      report.Note("creative on screen", CreativeShown(driven.game.Scenes()), "");
    report.Note("kitchen frames measured", static_cast<double>(kitchen.step.size()), "");
    report.Note("most vertices in a frame", static_cast<double>(kitchen.mostVertices), "");
    report.Note("step (input, update, layout), median", Percentile(kitchen.step, 0.5), "ms");
    report.Note("batching, median", Percentile(kitchen.batching, 0.5), "ms");
    report.Figure("update, layout and batching, median",
                  Percentile(kitchen.updateLayoutBatching, 0.5), "ms", UpdateMedianBudgetMs);
    report.Figure("update, layout and batching, 99th percentile",
                  Percentile(kitchen.updateLayoutBatching, 0.99), "ms", UpdateP99BudgetMs);
    report.Figure("draw calls a frame, most",
                  kitchen.drawCalls.empty()
                      ? 0
                      : *std::max_element(kitchen.drawCalls.begin(), kitchen.drawCalls.end()),
                  "", DrawCallBudget);
    const double whole = Percentile(kitchen.whole, 0.5), bare = Percentile(kitchen.bare, 0.5);
    report.Note("whole frame, median", whole, "ms");
    report.Note("bare SDL loop, same vertices, median", bare, "ms");
    report.Figure("whole frame / bare SDL loop", bare > 0 ? whole / bare : 0, "x",
                  BareLoopRatioBudget);

    const double first = ResidentMegabytes();
    const std::int64_t stepsBefore = driven.steps;
    driven.drawWhilePlaying = true;
    driven.drawEvery = arguments->drawEverySeconds * static_cast<std::int64_t>(FramesPerSecond);
    const auto started = Steady::now();
    // The level is taken once every kind of screen has been seen (the warm-up), and the stages
    // after it are held to it.
    Bench::WarmUp warmUp(arguments->warmUp, LastCityWithLevels(), MostWarmUpStages);
    int won = 0, played = 0;
    double level = first, highest = first, onTheMap = first, heapOnTheMap = HeapInUseMegabytes();
    struct Point {
      int stages;  // played after the first
      double resident, heap;
    };
    std::vector<Point> curve;
    // Each city's map holds pictures of its own, so the level moves when the player travels on:
    // resident on the map is also followed city by city, from the first stage after arriving.
    struct CityStretch {
      std::string city;
      int fromStage = 0, toStage = 0;
      double from = 0, to = 0;
    };
    std::vector<CityStretch> cities;
    ResetPeakResident();
    // Whether the run has played all it is to play after `count` stages.
    auto done = [&](int count) {
      return warmUp.Over() && count >= warmUp.Stage() + arguments->stages;
    };
    for (; !done(played); ++played) {
      const auto result = driven.PlayStage(false);
      if (!result)
        throw std::runtime_error(
            fmt::format("stage {} could not be reached: {}", played, driven.State()));
      won += *result ? 1 : 0;
      const double now = ResidentMegabytes();
      highest = std::max(highest, now);
      // Taken on the map, the same screen each time: a lost stage retried ends in its kitchen,
      // whose pictures differ; then the last figure on the map stands.
      const int count = played + 1;
      const std::string state = driven.State();
      const bool onMap = DrivenGame::In(state, "CityState");
      const std::string city = CityInState(state);
      if (onMap) {
        onTheMap = now;
        heapOnTheMap = HeapInUseMegabytes();
        if (cities.empty() || cities.back().city != city) cities.push_back({city, count, 0, now});
        cities.back().toStage = count;
        cities.back().to = now;
      }
      const double resident = onTheMap;
      const bool levelNow = warmUp.EndsAfter(count, city, onMap);
      if (levelNow) level = resident;
      if (count == 1 || count == 10 || count == 25 || count % 50 == 0 || levelNow || done(count))
        curve.push_back({count, resident, heapOnTheMap});
      if (count % 10 == 0)
        fmt::print(stderr, "{} stages played, {:.1f} MB resident, {:.1f} MB heap in use, {}\n",
                   count, resident, heapOnTheMap, CityInState(driven.State()));
    }
    const double seconds =
        std::chrono::duration<double>(Steady::now() - started - driven.drawing).count();
    const double gameSeconds = static_cast<double>(driven.steps - stepsBefore) / FramesPerSecond;
    const double after = onTheMap;
    const ResidentParts parts = ResidentByKind();
    report.Note("resident after the first stage", first, "MB");
    for (const Point& point : curve) {
      report.Note(fmt::format("resident on the map, {} stages after the first", point.stages),
                  point.resident, "MB");
      report.Note(fmt::format("  of it heap in use, {} stages after the first", point.stages),
                  point.heap, "MB");
    }
    report.Note(fmt::format("stages played after the first (won {})", won), played, "");
    if (warmUp.ReachedLastCity())
      fmt::print(
          "level taken after stage {}, in {}: at least {} stages, and a stage played in {}, "
          "the last city\n",
          warmUp.Stage(), warmUp.City(), arguments->warmUp, warmUp.LastCity());
    else
      fmt::print("level taken after stage {}, in {}: {}, the last city, was not reached\n",
                 warmUp.Stage(), warmUp.City(), warmUp.LastCity());
    report.Figure(fmt::format("resident on the map after the warm-up ({} stages)", warmUp.Stage()),
                  level, "MB", ResidentBudgetMegabytes);
    report.Figure(fmt::format("resident on the map after {} more", arguments->stages), after, "MB",
                  ResidentBudgetMegabytes);
    report.Figure("growth over them", (after - level) / level, "", ResidentGrowthBudget);
    for (const CityStretch& stretch : cities)
      report.Note(fmt::format("growth on the map of {}, stages {} to {} after the first",
                              stretch.city, stretch.fromStage, stretch.toStage),
                  (stretch.to - stretch.from) / stretch.from, "");
    report.Note("resident after a stage, most", highest, "MB");
    report.Figure("resident at its highest while playing", parts.peak, "MB",
                  ResidentBudgetMegabytes);
    report.Note("decoded atlas pictures after a frame, most",
                static_cast<double>(driven.mostDecoded) / (1 << 20), "MB");
    report.Note("of it now decoded atlas pictures",
                static_cast<double>(driven.game.Renderer().DecodedImageBytes()) / (1 << 20), "MB");
    const struct mallinfo2 heap = mallinfo2();
    report.Note("of it program, libraries and mapped files", parts.files, "MB");
    report.Note("of it private memory", parts.anonymous, "MB");
    report.Note("heap in use", static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20), "MB");
    report.Note("heap held free", static_cast<double>(heap.fordblks) / (1 << 20), "MB");
    report.Note("game time played", gameSeconds, "s");
    report.Note("real time it took, less the drawing", seconds, "s");
    report.Figure("driver speed, game time / real time", gameSeconds / seconds, "x",
                  DriverSpeedBudget, false);
    fmt::print("{}\n", App::DescribeGameState());
    if (escaped > 0) {
      fmt::print("{} exceptions escaped while playing\n", escaped);
      ++report.failed;
    }
    status = report.failed > 0 ? 1 : 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "simmerak-bench game: {}\n", error.what());
    status = 2;
  }
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return status;
}
