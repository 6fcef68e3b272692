#include "drive/EngineDriveHost.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/MainThread.h"
#include "engine/bundles/Resources.h"
#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEvents.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/Window.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/storage/WriteFaults.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Drive {

namespace {

constexpr int StepsPerSecond = 60;
constexpr const char* QuitFramePath = "UIQuitPopUp/Frame";

/// How long one step waits, in real time, for the game's worker jobs before it goes on anyway.
constexpr std::int64_t WorkerWaitMilliseconds = 60000;

/// A covered object is looked at on a grid of this many points a side for a spot a tap reaches.
constexpr int TapGrid = 12;

/// Visits `object` and its descendants depth first, parents before children, until `visit`
/// returns true; returns whether it did. Looking changes no hierarchy, so the children are walked
/// in place rather than copied at every object. An inactive object, and all it holds, shows
/// nothing and takes no input, so the driver never looks inside it: the windows waiting hidden
/// are most of a screen's objects.
template <typename Visit>
bool Down(Engine::GameObject& object, Visit& visit) {
  if (!object.ActiveSelf()) return false;
  if (visit(object)) return true;
  for (int i = 0; i < object.ChildCount(); ++i)
    if (Down(object.Child(i), visit)) return true;
  return false;
}

/// Every active object of every loaded scene, in the order `Down` takes them, until `visit` returns
/// true; the scene of objects kept across loads (where the window service's canvas lives) comes
/// last.
template <typename Visit>
Engine::GameObject* Search(Engine::SceneManager& scenes, Visit visit) {
  Engine::GameObject* found = nullptr;
  auto stop = [&](Engine::GameObject& object) {
    if (!visit(object)) return false;
    found = &object;
    return true;
  };
  for (Engine::Scene* scene : scenes.Scenes())
    for (Engine::GameObject* root : scene->RootObjects())
      if (Down(*root, stop)) return found;
  for (Engine::GameObject* root : scenes.PersistentScene().RootObjects())
    if (Down(*root, stop)) return found;
  return nullptr;
}

/// Every object, in the order `Search` takes them.
template <typename Visit>
void Walk(Engine::SceneManager& scenes, Visit visit) {
  Search(scenes, [&](Engine::GameObject& object) {
    visit(object);
    return false;
  });
}

bool NameMatches(const Engine::GameObject& object, const std::string& name) {
  if (object.Name() == name) return true;
  // A path matches only where its last part is the object's name; building every object's path
  // on every step of a wait cost the driver most of its time.
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos || std::string_view(name).substr(slash + 1) != object.Name())
    return false;
  const std::string path = object.Path();
  if (path == name) return true;
  return path.size() > name.size() && path.ends_with(name) &&
         path[path.size() - name.size() - 1] == '/';
}

bool TakesInput(const Engine::GameObject& object) {
  for (Engine::Component* component : object.GetComponents<Engine::Component>()) {
    if (Engine::ComponentCast<Engine::Selectable>(component) ||
        Engine::ComponentCast<Engine::PointerClickHandler>(component) ||
        Engine::ComponentCast<Engine::PointerDownHandler>(component) ||
        Engine::ComponentCast<Engine::DragHandler>(component) ||
        Engine::ComponentCast<Engine::Collider2D>(component))
      return true;
  }
  return false;
}

}  // namespace

void EngineDriveHost::Run(double seconds) {
  const long steps = std::lround(seconds * StepsPerSecond);
  for (long i = 0; i < steps; ++i) Step();
}

void EngineDriveHost::Step() {
  // The clock is virtual and a step costs next to nothing once the screen is quiet, so a job on
  // a worker thread (a save's commit, say) would otherwise see minutes of game time pass while
  // it takes milliseconds of real time, and whatever waits for it would time out in game time.
  // Work on the workers takes no game time: it is finished, and its answer posted, first.
  Base::ThreadPool::WaitUntilIdle(WorkerWaitMilliseconds);
  // Bundles (pictures, sounds, scenes) are read on workers of their own. On a busy machine a read
  // takes long enough in real time for many steps to pass, and a script waiting for the window
  // the bundle opens would run out of game time that a faster machine never spends: the read is
  // finished first, so a load takes the same game time everywhere.
  if (parts.resources) parts.resources->WaitForLoads(WorkerWaitMilliseconds);
  // Requests to a real server (`--server`) are answered in real time too: a reply that takes a
  // few milliseconds would otherwise come after seconds of game time, later than the game waits
  // for it on a fast machine and sooner on a slow one. It is waited for first, likewise.
  if (parts.http) parts.http->SettleNetwork(std::chrono::milliseconds(WorkerWaitMilliseconds));
  // Whole ticks per step would drift; advance to the exact time of the next step instead.
  ++steps;
  const std::int64_t due = steps * Base::DateTime::TicksPerSecond / StepsPerSecond;
  parts.clock.AdvanceTicks(due - stepTicks);
  stepTicks = due;
  parts.step();
  if (parts.invariant && !breach)
    if (std::optional<std::string> broken = parts.invariant())
      breach = *broken + " (after " + std::to_string(steps) + " steps)";
}

std::optional<std::string> EngineDriveHost::TakeBreach() { return std::exchange(breach, {}); }

std::optional<ScreenRect> EngineDriveHost::RectOf(const Engine::GameObject& object,
                                                  bool clip) const {
  if (!object.ActiveInHierarchy()) return std::nullopt;
  const float height = static_cast<float>(parts.window.PixelSize().y);
  const float width = static_cast<float>(parts.window.PixelSize().x);
  glm::vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
  auto include = [&](glm::vec2 screen) {
    low = glm::min(low, screen);
    high = glm::max(high, screen);
  };
  if (auto* rect = object.GetComponent<Engine::RectTransform>()) {
    Engine::Canvas* canvas = Engine::Canvas::Of(object);
    if (!canvas || Engine::CanvasGroup::AlphaAt(object) <= 0) return std::nullopt;
    if (auto* graphic = object.GetComponent<Engine::Graphic>();
        graphic && graphic->Enabled() && graphic->color.a <= 0 && !TakesInput(object))
      return std::nullopt;
    for (const glm::vec3& corner : rect->WorldCorners()) include(canvas->WorldToScreen(corner));
  } else {
    Engine::Camera* camera = Engine::Camera::Main(parts.scenes);
    if (!camera) return std::nullopt;
    glm::vec2 center, extents;
    if (auto* sprite = object.GetComponent<Engine::SpriteRenderer>()) {
      sprite->Bounds(center, extents);
    } else if (auto* collider = object.GetComponent<Engine::Collider2D>()) {
      collider->Bounds(center, extents);
    } else {
      return std::nullopt;
    }
    for (glm::vec2 corner : {center - extents, center + extents})
      include(glm::vec2(camera->WorldToScreenPoint(glm::vec3(corner, 0))));
  }
  // Screen space has y up from the bottom; the driver speaks window pixels from the top.
  if (clip) {
    low = glm::max(low, glm::vec2(0, 0));
    high = glm::min(high, glm::vec2(width, height));
  }
  if (high.x <= low.x || high.y <= low.y) return std::nullopt;
  return ScreenRect{low.x, height - high.y, high.x - low.x, high.y - low.y};
}

Engine::GameObject* EngineDriveHost::FindObject(const std::string& name) {
  return Search(parts.scenes, [&](Engine::GameObject& object) {
    return NameMatches(object, name) && RectOf(object).has_value();
  });
}

std::optional<ScreenRect> EngineDriveHost::FindVisible(const std::string& name) {
  Engine::GameObject* object = FindObject(name);
  return object ? RectOf(*object) : std::nullopt;
}

Engine::GameObject* EngineDriveHost::TopmostAt(float x, float y) const {
  if (!parts.events) return nullptr;
  const float height = static_cast<float>(parts.window.PixelSize().y);
  const std::vector<Engine::RaycastHit> hits = parts.events->RaycastAll({x, height - y});
  return hits.empty() ? nullptr : hits.front().object.Get();
}

std::optional<ScreenPoint> EngineDriveHost::TapPoint(const std::string& name, std::string& why) {
  Engine::GameObject* object = FindObject(name);
  const std::optional<ScreenRect> rect = object ? RectOf(*object) : std::nullopt;
  if (!rect) {
    why = name + " is not visible";
    return std::nullopt;
  }
  const ScreenPoint centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
  // Only a thing of the world (a building of the map, a device of the kitchen) is aimed at:
  // the screen's own controls are tapped at their centre, as scripts name them.
  if (object->GetComponent<Engine::RectTransform>()) return centre;
  // A press reaches the object when the first thing under it is the object, something inside
  // it, or what it lies in; nothing at all under the point counts too, as the press then goes
  // nowhere else.
  auto reaches = [&](float x, float y, Engine::GameObject*& cover) {
    cover = TopmostAt(x, y);
    return !cover || cover == object || cover->IsChildOf(*object) || object->IsChildOf(*cover);
  };
  Engine::GameObject* cover = nullptr;
  if (reaches(centre.x, centre.y, cover)) return centre;
  const Engine::GameObject* centreCover = cover;
  std::optional<ScreenPoint> best;
  float bestDistance = 0;
  for (int row = 0; row < TapGrid; ++row) {
    for (int column = 0; column < TapGrid; ++column) {
      const ScreenPoint point{rect->x + rect->width * (column + 0.5f) / TapGrid,
                              rect->y + rect->height * (row + 0.5f) / TapGrid};
      if (!reaches(point.x, point.y, cover)) continue;
      const float distance = std::hypot(point.x - centre.x, point.y - centre.y);
      if (!best || distance < bestDistance) {
        best = point;
        bestDistance = distance;
      }
    }
  }
  if (!best) why = name + " is covered by " + centreCover->Path();
  return best;
}

std::optional<std::string> EngineDriveHost::TextOf(const std::string& name) {
  Engine::GameObject* object = FindObject(name);
  if (!object) return std::nullopt;
  if (auto* label = object->GetComponent<Engine::Label>()) return label->Text();
  if (auto* label = object->GetComponentInChildren<Engine::Label>()) return label->Text();
  return std::nullopt;
}

std::vector<TreeEntry> EngineDriveHost::Tree() {
  std::vector<TreeEntry> entries;
  Walk(parts.scenes, [&](Engine::GameObject& object) {
    auto* label = object.GetComponent<Engine::Label>();
    if (!label && !TakesInput(object)) return;
    if (auto rect = RectOf(object))
      entries.push_back({object.Path(), *rect, label ? label->Text() : std::string()});
  });
  return entries;
}

void EngineDriveHost::Pointer(int type, float x, float y) {
  Engine::InputEvent event;
  event.type = static_cast<Engine::InputEventType>(type);
  event.pointer = 0;
  event.button = 0;
  event.held = pointerHeld;
  event.position = {x, y};
  event.screenPosition = {x, static_cast<float>(parts.window.PixelSize().y) - y};
  parts.window.Inject(event);
}

void EngineDriveHost::PointerDown(float x, float y) {
  pointerHeld = true;
  Pointer(static_cast<int>(Engine::InputEventType::PointerDown), x, y);
}

void EngineDriveHost::PointerMove(float x, float y) {
  Pointer(static_cast<int>(Engine::InputEventType::PointerMove), x, y);
}

void EngineDriveHost::PointerUp(float x, float y) {
  pointerHeld = false;
  Pointer(static_cast<int>(Engine::InputEventType::PointerUp), x, y);
}

bool EngineDriveHost::Key(const std::string& name) {
  const Engine::KeyCode key = Engine::KeyFromName(name);
  if (key == Engine::Keys::None) return false;
  for (auto type : {Engine::InputEventType::KeyDown, Engine::InputEventType::KeyUp}) {
    Engine::InputEvent event;
    event.type = type;
    event.key = key;
    parts.window.Inject(event);
  }
  return true;
}

std::optional<std::string> EngineDriveHost::Shot(const std::string& file) {
  return parts.shot(file);
}

std::string EngineDriveHost::State() {
  if (parts.state) return parts.state();
  return "{\"state\":null,\"city\":null,\"restaurant\":null,\"level\":null,\"stage\":null,"
         "\"coins\":null,\"gems\":null,\"lives\":null,\"tutorial\":null,\"windows\":[],"
         "\"special\":null}";
}

void EngineDriveHost::SkipTime(double seconds) {
  parts.clock.SetUtc(parts.clock.UtcTicks() +
                     static_cast<std::int64_t>(seconds * Base::DateTime::TicksPerSecond));
}

std::optional<int> EngineDriveHost::WritesMade() {
  if (!writesCounted) return std::nullopt;
  return Engine::WriteFaults::StepsTaken();
}

bool EngineDriveHost::KillAtWrite(int step) {
  if (!writesCounted) return false;
  Engine::WriteFaults::KillAt(step);
  return true;
}

void EngineDriveHost::SetNetwork(bool on) {
  if (parts.http) parts.http->SetOffline(!on);
}

void EngineDriveHost::Pause() { parts.frame.SetPaused(true); }

void EngineDriveHost::Resume() { parts.frame.SetPaused(false); }

std::optional<std::string> EngineDriveHost::Autoplay(int stages, const std::string& until,
                                                     std::ostream& output) {
  if (!parts.autoplay) return std::string("there is no game to play in this build yet");
  return parts.autoplay(*this, stages, until, output);
}

std::optional<Destination> EngineDriveHost::NextCity(std::string& why) {
  return parts.nextCity ? parts.nextCity(why) : DriveHost::NextCity(why);
}

void EngineDriveHost::Quit() {
  parts.frame.RequestQuit();
  Step();
}

bool EngineDriveHost::QuitRequested() { return parts.frame.QuitRequested(); }

bool EngineDriveHost::WouldConfirmQuit(float x, float y) {
  // The quit question of the city map is the one place where a tap ends the game. While it
  // grows in, its button moves under a tap that missed it a frame before: the whole frame counts.
  const std::optional<ScreenRect> quit = FindVisible(QuitFramePath);
  return quit && x >= quit->x && x < quit->x + quit->width && y >= quit->y &&
         y < quit->y + quit->height;
}

std::optional<ScreenRect> EngineDriveHost::Hint() {
  return parts.hint ? parts.hint(*this) : std::nullopt;
}

std::string EngineDriveHost::LessonMarks(const std::string& target, std::ostream& output) {
  if (!parts.marks) return "there are no lessons in this build yet";
  return parts.marks(*this, target, output);
}

std::string EngineDriveHost::ScreenFit(std::ostream& output) {
  if (!parts.fit) return "there are no windows in this build yet";
  return parts.fit(*this, output);
}

std::string EngineDriveHost::EnterState(const std::string& name) {
  if (!parts.enter) return "there are no states in this build";
  return parts.enter(name);
}

std::string EngineDriveHost::OpenWindow(const std::string& key) {
  if (!parts.open) return "there are no windows in this build";
  return parts.open(key);
}

std::string EngineDriveHost::ScreenHolds() {
  std::string holds = parts.holds ? parts.holds() : std::string();
  auto add = [&holds](const std::string& part) { holds += (holds.empty() ? "" : "; ") + part; };
  if (parts.frame.IsPaused()) add("paused");
  if (parts.events) {
    if (!parts.events->enabled) add("input switched off");
    if (Engine::GameObject* selected = parts.events->Selected())
      add("selected " + selected->Path());
  }
  return holds.empty() ? std::string("nothing known") : holds;
}

ScreenRect EngineDriveHost::Screen() {
  const glm::ivec2 size = parts.window.PixelSize();
  return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
}

}  // namespace Drive
