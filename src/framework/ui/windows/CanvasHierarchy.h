#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "framework/pools/ObjectPool.h"
#include "framework/ui/canvas/UIConfigNode.h"
#include "framework/ui/windows/Hierarchy.h"

namespace Engine {
class Canvas;
class GameObject;
}  // namespace Engine

namespace Tarvello::UI {

/// A canvas made from one canvas configuration: the canvas, its "SafeArea" child that holds the
/// windows, and how it was fitted to the screen.
struct CreatedCanvas {
  ::Engine::Canvas* canvas = nullptr;
  ::Engine::GameObject* windowsRoot = nullptr;
  bool shrunk = false;
  glm::vec2 horizontalPadding{0, 0};
  glm::vec2 verticalPadding{0, 0};
};

/// Makes a canvas from its configuration, with no windows on it.
using CanvasFactory = std::function<CreatedCanvas(const CanvasConfiguration&)>;

/// The canvases of one configuration, made on demand and reused: a returned canvas waits at
/// sorting order -1 for the next window that needs one.
class CanvasObjectPool : public BaseObjectPool<Base::Handle<::Engine::Canvas>> {
 public:
  CanvasObjectPool(CanvasConfiguration configuration, CanvasFactory factory);
  const CanvasConfiguration& Configuration() const { return configuration; }
  /// The last canvas this pool made and how it was fitted.
  const CreatedCanvas& LastMade() const { return lastMade; }

 protected:
  Base::Handle<::Engine::Canvas> CreateElement() override;
  void DestroyElement(const Base::Handle<::Engine::Canvas>& element) override;
  void OnObjectReturned(const Base::Handle<::Engine::Canvas>& element) override;

 private:
  CanvasConfiguration configuration;
  CanvasFactory factory;
  CreatedCanvas lastMade;
};

/// One canvas in use and the visible windows on it, bottom first.
struct SortedCanvas {
  Base::Handle<::Engine::Canvas> canvas;
  Base::Handle<::Engine::GameObject> windowsRoot;
  std::string key;
  std::vector<Base::Handle<Window>> windows;
};

/// The hierarchy that spreads the visible windows over a stack of sorted canvases, so that
/// windows on canvases of different configurations interleave in render order: neighbours of
/// one configuration share a canvas, and a window of another configuration between them splits
/// it. A window that is not visible waits on its configuration's parked canvas.
class CanvasHierarchy : public Hierarchy {
 public:
  static constexpr const char* MainCanvasKey = "main";
  static constexpr int kPrefilledCanvases = 3;

  CanvasHierarchy(const UIConfigNode& node, CanvasFactory factory);
  ~CanvasHierarchy() override;

  /// Where new windows are put before they are assigned: the main parked canvas's windows root.
  ::Engine::GameObject* Root() const override;
  const std::vector<SortedCanvas>& Canvases() const { return canvases; }
  /// The canvas key a window is placed by: its `alternativeCanvas`, or "main" when that is
  /// empty or not configured (with a warning).
  std::string CanvasKey(const Window& window) const;
  /// The lowest and highest index in the visible list that a sorted canvas covers.
  int Min(const SortedCanvas& canvas) const;
  int Max(const SortedCanvas& canvas) const;

  void AssignWindow(Window& window) override;
  void SortWindow(Window& window, int index) override;
  void WindowWasHidden(Window& window) override;
  void RemoveWindowInternal(Window& window) override;
  void CanvasPaddings(const std::string& canvas, glm::vec2& horizontal,
                      glm::vec2& vertical) const override;

 private:
  struct Parked {
    Base::Handle<::Engine::Canvas> canvas;
    Base::Handle<::Engine::GameObject> windowsRoot;
    glm::vec2 horizontalPadding{0, 0};
    glm::vec2 verticalPadding{0, 0};
  };

  void Park(Window& window);
  SortedCanvas& CreateCanvas(const std::string& key);
  void MoveToCanvas(std::size_t target, Window& window, int index);
  /// Takes the window off the sorted canvas it sits on; an emptied canvas goes back to its pool.
  /// Returns whether it sat on one.
  bool Leave(Window& window);
  void SortCanvases();
  void ReleaseCanvas(std::size_t index);
  int FindCanvasOf(const Window& window) const;

  int orderInLayerRelativeDistance = 10;
  bool disableInactiveCanvas = false;
  std::map<std::string, std::unique_ptr<CanvasObjectPool>> canvasPool;
  std::map<std::string, Parked> disabledCanvases;
  std::vector<SortedCanvas> canvases;
};

}  // namespace Tarvello::UI
