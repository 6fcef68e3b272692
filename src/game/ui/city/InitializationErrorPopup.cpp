/*
 * Fills the start-up error popup from a settings object and ties its button to that object's
 * action, then shows it.
 */
#include "game/ui/city/InitializationErrorPopup.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/modules/InitializationErrorPopupSettings.h"

namespace Simmerak::UI {

void InitializationErrorPopup::Show(Settings settings) {
  // Null settings are replaced by default ones, so the lines below can read them unchecked.
  if (!settings) settings = std::make_shared<Modules::InitializationErrorPopupSettings>();
  if (titleText) titleText->SetText(settings->title);
  if (messageText) messageText->SetText(settings->message);
  if (onButtonText) onButtonText->SetText(settings->buttonText);
  // Drops the listener of the previous showing; otherwise one click would run both the old action
  // and the new.
  clickLife.Restart();
  if (button) {
    button->Clicked.Connect(
        [action = settings->onClickAction] {
          if (action) action();
        },
        clickLife);
    button->Object().SetActive(true);
  }
  Tarvello::UI::UIElement::Show();
}

void InitializationErrorPopup::RemapReferences(const ::Engine::CloneMap& map) {
  Tarvello::UI::ModalWindow::RemapReferences(map);
  titleText = map.Remap(titleText);
  messageText = map.Remap(messageText);
  onButtonText = map.Remap(onButtonText);
  button = map.Remap(button);
}

}  // namespace Simmerak::UI
