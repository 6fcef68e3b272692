#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class ScrollRect;
class Toggle;
}  // namespace Engine

namespace Simmerak::UI {

/// The game's analytics log on screen while playing: the whole log in a scrolling full view, or
/// only the latest entry in a small preview. The log is the event tracker's, with its colour and
/// size markup shown as such; the console only shows, follows, clears and exports it, so hiding
/// it loses nothing. Showing it scrolls the full view to the newest entry.
class UIConsole : public UIBaseHUDPanel {
 public:
  Base::Handle<::Engine::GameObject> fullModeWindow;
  Base::Handle<::Engine::GameObject> previewModeWindow;
  Base::Handle<::Engine::Label> fullLabel;
  Base::Handle<::Engine::Label> previewLabel;
  Base::Handle<::Engine::ScrollRect> scrollRect;
  /// The scene's controls: the full/preview switch, the clear and the export button.
  Base::Handle<::Engine::Toggle> fullModeToggle;
  Base::Handle<::Engine::Button> clearButton;
  Base::Handle<::Engine::Button> exportButton;
  bool fullMode = false;

  void Toggle();
  void FullMode(bool state);
  void Clear();
  /// Puts the full view's text, markup and all, on the clipboard.
  void Export();
  void Refresh(const std::vector<std::string>& logs);

  /// What each view shows for a log.
  static std::string FullText(const std::vector<std::string>& logs);
  static std::string PreviewText(const std::vector<std::string>& logs);

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  Base::Routine RefreshScroll();
  void RefreshFromTracker();

  Base::RoutineHandle scrollRefresher;
  Base::Lifetime controls;
  Base::Lifetime following;  // the tracker's LogChanged while shown
};

}  // namespace Simmerak::UI
