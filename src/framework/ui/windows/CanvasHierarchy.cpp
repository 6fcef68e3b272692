/*
 * Places visible windows on pooled canvases and keeps the canvases' order in step with
 * visibleWindows, the list that gives a window its index. SortWindow finds or makes a canvas,
 * MoveToCanvas puts the window on it, and SortCanvases then orders the canvases and joins
 * neighbours with the same key. Hidden and removed windows go through Park, which takes them off
 * their sorted canvas. Positions in canvases shift when ReleaseCanvas erases an entry, so an index
 * held across that call must be adjusted.
 */
#include "framework/ui/windows/CanvasHierarchy.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/kernel/Log.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::UI {

namespace {
// The lowest canvas in use gets order 0, so a parked one sorts beneath it.
constexpr int kParkedSortingOrder = -1;
}

// CanvasObjectPool

CanvasObjectPool::CanvasObjectPool(CanvasConfiguration configuration, CanvasFactory factory)
    : configuration(std::move(configuration)), factory(std::move(factory)) {}

Base::Handle<::Engine::Canvas> CanvasObjectPool::CreateElement() {
  lastMade = factory(configuration);
  if (!lastMade.canvas) return {};
  lastMade.canvas->sortingOrder = kParkedSortingOrder;
  // The constructor looks for this suffix to set IsShrankToSafeArea, so both places must use the
  // same word.
  if (lastMade.shrunk)
    lastMade.canvas->Object().SetName(lastMade.canvas->Object().Name() + " (Shrank)");
  return lastMade.canvas;
}

void CanvasObjectPool::DestroyElement(const Base::Handle<::Engine::Canvas>& element) {
  if (::Engine::Canvas* canvas = element.Get()) canvas->Object().Destroy();
}

void CanvasObjectPool::OnObjectReturned(const Base::Handle<::Engine::Canvas>& element) {
  if (::Engine::Canvas* canvas = element.Get()) canvas->sortingOrder = kParkedSortingOrder;
}

// CanvasHierarchy

CanvasHierarchy::CanvasHierarchy(const UIConfigNode& node, CanvasFactory factory)
    : orderInLayerRelativeDistance(node.orderInLayerRelativeDistance),
      disableInactiveCanvas(node.disableInactiveCanvas) {
  std::vector<CanvasConfiguration> configurations{node.mainCanvas};
  configurations.front().name = MainCanvasKey;
  std::vector<std::string> keys{MainCanvasKey};
  for (const CanvasConfiguration& alternative : node.alternativeCanvases) {
    // The main key is already in the list, so an alternative named "main" is rejected like any
    // other duplicate and the first entry wins.
    if (std::find(keys.begin(), keys.end(), alternative.name) != keys.end()) {
      Log::Error(fmt::format("There is a duplicate Canvas under '{}' name in the Config Node.",
                             alternative.name));
      continue;
    }
    keys.push_back(alternative.name);
    configurations.push_back(alternative);
  }
  for (const CanvasConfiguration& configuration : configurations) {
    auto pool = std::make_unique<CanvasObjectPool>(configuration, factory);
    pool->Populate(kPrefilledCanvases);
    // This canvas is kept out of the pool as the parked one; visible windows get other canvases
    // from the same pool.
    Base::Handle<::Engine::Canvas> taken = pool->Get();
    ::Engine::Canvas* canvas = taken.Get();
    // A configuration without a canvas gets neither a pool nor a parked entry, so CanvasKey sends
    // its windows to the main canvas.
    if (!canvas) continue;
    Parked parked;
    parked.canvas = canvas;
    for (::Engine::GameObject* child : canvas->Object().Children())
      if (child->Name() == "SafeArea") parked.windowsRoot = child;
    if (!parked.windowsRoot) parked.windowsRoot = &canvas->Object();
    // Must come before the SetName below, which replaces the name and with it the "Shrank" mark.
    if (configuration.name == MainCanvasKey &&
        canvas->Object().Name().find("Shrank") != std::string::npos)
      IsShrankToSafeArea = true;
    CreatedCanvas fitted = factory ? pool->LastMade() : CreatedCanvas{};
    parked.horizontalPadding = fitted.horizontalPadding;
    parked.verticalPadding = fitted.verticalPadding;
    canvas->Object().SetName(fmt::format("Canvas - {}(inactive)", configuration.name));
    // The engine raycasts every canvas; a parked window's canvas group blocks nothing, so the
    // parked canvas needs no raycaster taken off.
    if (disableInactiveCanvas) canvas->Object().SetActive(false);
    disabledCanvases[configuration.name] = parked;
    canvasPool[configuration.name] = std::move(pool);
  }
  if (auto main = disabledCanvases.find(MainCanvasKey); main != disabledCanvases.end())
    if (::Engine::GameObject* root = main->second.windowsRoot.Get()) DriveWorkerFrom(*root);
}

CanvasHierarchy::~CanvasHierarchy() = default;

::Engine::GameObject* CanvasHierarchy::Root() const {
  auto main = disabledCanvases.find(MainCanvasKey);
  return main == disabledCanvases.end() ? nullptr : main->second.windowsRoot.Get();
}

std::string CanvasHierarchy::CanvasKey(const Window& window) const {
  const std::string key =
      window.alternativeCanvas.empty() ? MainCanvasKey : window.alternativeCanvas;
  if (disabledCanvases.contains(key)) return key;
  Log::Warning(
      fmt::format("The canvas {} can't be found. Make sure it is defined in config.", key));
  return MainCanvasKey;
}

// Only the bottom window is looked up. With A, B, C, D visible and B, C on this canvas, Min is 1
// and Max is 1 + 2 - 1 = 2. An empty canvas, or one whose bottom window is not in the visible
// list, gives 0.
int CanvasHierarchy::Min(const SortedCanvas& canvas) const {
  for (const Base::Handle<Window>& window : canvas.windows) {
    auto at = std::find(visibleWindows.begin(), visibleWindows.end(), window);
    if (at != visibleWindows.end()) return static_cast<int>(at - visibleWindows.begin());
    break;
  }
  return 0;
}

int CanvasHierarchy::Max(const SortedCanvas& canvas) const {
  return canvas.windows.empty() ? Min(canvas)
                                : Min(canvas) + static_cast<int>(canvas.windows.size()) - 1;
}

int CanvasHierarchy::FindCanvasOf(const Window& window) const {
  for (std::size_t i = 0; i < canvases.size(); ++i)
    for (const Base::Handle<Window>& placed : canvases[i].windows)
      if (placed.Get() == &window) return static_cast<int>(i);
  return -1;
}

void CanvasHierarchy::AssignWindow(Window& window) { Park(window); }

// The window leaves the visible list before WindowHidden is raised, but it stays on its canvas
// until Park runs afterwards.
void CanvasHierarchy::WindowWasHidden(Window& window) {
  auto at = std::find(visibleWindows.begin(), visibleWindows.end(), &window);
  if (at != visibleWindows.end()) visibleWindows.erase(at);
  WindowHidden(&window);
  Park(window);
}

void CanvasHierarchy::RemoveWindowInternal(Window& window) { Park(window); }

void CanvasHierarchy::Park(Window& window) {
  const Parked& parked = disabledCanvases[CanvasKey(window)];
  // A window with useWindowPool set keeps its present parent, though its Canvas still becomes the
  // parked one. Others are moved out before Leave can hand their old canvas back to the pool.
  if (!window.useWindowPool && window.HasObject() && parked.windowsRoot)
    window.Object().SetParent(parked.windowsRoot.Get(), false);
  // Taking a window away can make two canvases of one key neighbours. With A on main, B on another
  // key and C on main, hiding B lets SortCanvases move C onto A's canvas.
  if (Leave(window)) SortCanvases();
  window.Canvas = parked.canvas;
}

bool CanvasHierarchy::Leave(Window& window) {
  const int at = FindCanvasOf(window);
  if (at < 0) return false;
  auto& windows = canvases[static_cast<std::size_t>(at)].windows;
  windows.erase(std::remove(windows.begin(), windows.end(), &window), windows.end());
  if (windows.empty()) ReleaseCanvas(static_cast<std::size_t>(at));
  return true;
}

void CanvasHierarchy::ReleaseCanvas(std::size_t index) {
  // Moved out before the erase, because the key and the canvas handle are still needed to find the
  // pool and release to it.
  SortedCanvas released = std::move(canvases[index]);
  canvases.erase(canvases.begin() + static_cast<std::ptrdiff_t>(index));
  if (auto pool = canvasPool.find(released.key); pool != canvasPool.end())
    pool->second->Release(released.canvas);
}

// The new canvas is appended at the end, out of order and empty, so the caller must put a window
// on it and then call SortCanvases. The returned reference is valid only until canvases changes
// again.
SortedCanvas& CanvasHierarchy::CreateCanvas(const std::string& key) {
  SortedCanvas made;
  made.key = key;
  made.canvas = canvasPool.at(key)->Get();
  if (::Engine::Canvas* canvas = made.canvas.Get()) {
    made.windowsRoot = &canvas->Object();
    for (::Engine::GameObject* child : canvas->Object().Children())
      if (child->Name() == "SafeArea") made.windowsRoot = child;
  }
  canvases.push_back(std::move(made));
  return canvases.back();
}

void CanvasHierarchy::SortWindow(Window& window, int index) {
  const std::string key = CanvasKey(window);
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    const SortedCanvas& canvas = canvases[i];
    const int min = Min(canvas);
    const int max = Max(canvas);
    // The + 1 lets a window join directly on top: a canvas covering 0 to 1 also accepts index 2. A
    // window directly below a canvas of its own key gets a new canvas instead, and SortCanvases
    // merges the two.
    if (canvas.key == key && min <= index && index <= max + 1) {
      MoveToCanvas(i, window, index);
      SortCanvases();
      return;
    }
    if (canvas.key != key && min <= index && index <= max) {
      // When index equals min, no window of this canvas lies below the new one, so the canvas
      // stays whole. Otherwise at least one window stays behind, which keeps the old canvas from
      // being released and the split index valid.
      if (index > min) {
        // The window splits a canvas of another configuration: the windows above its place
        // move to a new canvas of that configuration.
        const std::string otherKey = canvas.key;
        // Copied, because CreateCanvas may reallocate canvases and MoveToCanvas erases from the
        // list being split. With A, X, B, C visible and A, B, C sharing a canvas, placing X at 1
        // moves B and C with indexes 2 and 3.
        const std::vector<Base::Handle<Window>> moving(canvases[i].windows.begin() + (index - min),
                                                       canvases[i].windows.end());
        const std::size_t split = canvases.size();
        CreateCanvas(otherKey);
        int at = index + 1;
        for (const Base::Handle<Window>& moved : moving)
          if (Window* movedWindow = moved.Get()) MoveToCanvas(split, *movedWindow, at++);
      }
      break;
    }
  }
  CreateCanvas(key);
  MoveToCanvas(canvases.size() - 1, window, index);
  SortCanvases();
}

void CanvasHierarchy::MoveToCanvas(std::size_t target, Window& window, int index) {
  const int from = FindCanvasOf(window);
  if (from != static_cast<int>(target)) {
    if (window.HasObject() && canvases[target].windowsRoot)
      window.Object().SetParent(canvases[target].windowsRoot.Get(), false);
    if (from >= 0) {
      auto& windows = canvases[static_cast<std::size_t>(from)].windows;
      windows.erase(std::remove(windows.begin(), windows.end(), &window), windows.end());
      if (windows.empty()) {
        ReleaseCanvas(static_cast<std::size_t>(from));
        // Releasing a lower entry shifts the target down: from 0 with target 2 leaves the target
        // at 1.
        if (static_cast<std::size_t>(from) < target) --target;
      }
    }
  } else {
    auto& windows = canvases[target].windows;
    windows.erase(std::remove(windows.begin(), windows.end(), &window), windows.end());
  }
  SortedCanvas& canvas = canvases[target];
  // Computed after the window has left its old place. With Min 2 and index 3 it goes in at 1, just
  // above the bottom window. An empty canvas has Min 0, so the clamp turns any larger index into
  // 0.
  const int relative = std::clamp(index - Min(canvas), 0, static_cast<int>(canvas.windows.size()));
  canvas.windows.insert(canvas.windows.begin() + relative, &window);
  if (window.HasObject()) window.Object().SetSiblingIndex(relative);
  window.Canvas = canvas.canvas;
}

void CanvasHierarchy::SortCanvases() {
  // The minimums are taken before sorting, while the window lists are still in place.
  std::vector<int> mins;
  std::vector<std::size_t> order(canvases.size());
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    order[i] = i;
    mins.push_back(Min(canvases[i]));
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return mins[a] < mins[b]; });
  std::vector<SortedCanvas> sorted;
  for (std::size_t i : order) sorted.push_back(std::move(canvases[i]));
  canvases = std::move(sorted);
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    if (::Engine::Canvas* canvas = canvases[i].canvas.Get()) {
      canvas->sortingOrder = static_cast<int>(i) * orderInLayerRelativeDistance;
      canvas->Object().SetSiblingIndex(static_cast<int>(i) + 1);
    }
  }
  // Merging after the orders are set leaves gaps but keeps them rising: at distance 10, orders 0,
  // 10, 20 become 0, 20 when the second joins the first. The index stays put after a merge, so the
  // next canvas is compared with the same lower one.
  for (std::size_t i = 1; i < canvases.size();) {
    if (canvases[i].key != canvases[i - 1].key) {
      ++i;
      continue;
    }
    for (const Base::Handle<Window>& moved : canvases[i].windows) {
      Window* window = moved.Get();
      if (!window) continue;
      if (window->HasObject() && canvases[i - 1].windowsRoot)
        window->Object().SetParent(canvases[i - 1].windowsRoot.Get(), false);
      canvases[i - 1].windows.push_back(moved);
      window->Canvas = canvases[i - 1].canvas;
    }
    canvases[i].windows.clear();
    ReleaseCanvas(i);
  }
}

// An unknown key falls back to the main canvas without the warning CanvasKey gives, and to zero
// paddings if there is no main canvas.
void CanvasHierarchy::CanvasPaddings(const std::string& canvas, glm::vec2& horizontal,
                                     glm::vec2& vertical) const {
  auto found = disabledCanvases.find(canvas.empty() ? MainCanvasKey : canvas);
  if (found == disabledCanvases.end()) found = disabledCanvases.find(MainCanvasKey);
  horizontal = found == disabledCanvases.end() ? glm::vec2{0, 0} : found->second.horizontalPadding;
  vertical = found == disabledCanvases.end() ? glm::vec2{0, 0} : found->second.verticalPadding;
}

}  // namespace Tarvello::UI
