#pragma once

#include <optional>
#include <string>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Engine {
class GameObject;
}

namespace Tarvello::TesterGUI {

class IElementFactory;

/// One page of the tester menu. A type implementing it, registered with a constructor without
/// arguments, becomes a page.
class ITesterGUIFoldout {
 public:
  virtual ~ITesterGUIFoldout() = default;
  virtual std::string Name() const = 0;
  virtual void FillContent(IElementFactory& factory) = 0;
};

/// A page that wants to hear when the menu's service starts and stops.
class IStartOnTesterGUIServiceInitialize {
 public:
  virtual ~IStartOnTesterGUIServiceInitialize() = default;
  virtual void OnInitialize() = 0;
  virtual void OnDeinitialize() = 0;
};

/// Class marker of a page: whether it is shown when the configuration does not mention it.
struct DefaultVisibility {
  bool enabledByDefault = true;
};

/// A rectangle as fractions of the screen: x, y, width, height.
struct ScreenFraction {
  float x = 0, y = 0, width = 0, height = 0;
};

/// The tester menu: showing, hiding and the frame-rate counter's operations.
class ITesterGUIService : public virtual ICoreService {
 public:
  virtual void AttachToDocument(::Engine::GameObject& document) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// True when the menu has been shown and bound, false when it was hidden.
  Base::Signal<bool> OnVisibilityChanged;
  /// After the menu was hidden.
  Base::Signal<> Hidden;
  virtual bool IsVisible() const = 0;
  virtual void ShowFPSCounter() = 0;
  virtual void HideFPSCounter() = 0;
  virtual void PlaceFPSMarker(std::optional<std::string> description = std::nullopt) = 0;
  virtual void SetFPSPosition(ScreenFraction normalizedRect) = 0;
};

}  // namespace Tarvello::TesterGUI
