#pragma once

#include <memory>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"

namespace Engine {
class CloneMap;
class Button;
class Label;
}  // namespace Engine
namespace Simmerak::Modules {
class InitializationErrorPopupSettings;
}

namespace Simmerak::UI {

/// The popup that tells the player the game could not start: a title, a message and one button
/// that runs the settings' action (by default the whole start-up again). Each showing binds the
/// button to its own settings alone. The back key does not close it.
class InitializationErrorPopup : public Tarvello::UI::ModalWindow,
                                 public Tarvello::UI::IBackRequestHandler {
 public:
  using Settings = std::shared_ptr<Modules::InitializationErrorPopupSettings>;

  InitializationErrorPopup() = default;
  /// The window service keeps the popup as a prototype and shows copies of it.
  InitializationErrorPopup(const InitializationErrorPopup& other)
      : Tarvello::UI::ModalWindow(other),
        titleText(other.titleText),
        messageText(other.messageText),
        onButtonText(other.onButtonText),
        button(other.button) {}

  Base::Handle<::Engine::Label> titleText;
  Base::Handle<::Engine::Label> messageText;
  Base::Handle<::Engine::Label> onButtonText;
  Base::Handle<::Engine::Button> button;

  using Tarvello::UI::ModalWindow::Show;
  void Show(Settings settings);
  /// The name the game flow shows it by.
  void ShowSettings(Settings settings) { Show(std::move(settings)); }
  void ProcessBackRequest() override {}
  void RemapReferences(const ::Engine::CloneMap& map) override;

 private:
  Base::Lifetime clickLife;  // the button's one listener, replaced at each showing
};

}  // namespace Simmerak::UI
