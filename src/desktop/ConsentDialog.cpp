/*
 * Shows a two-button overlay built from a scene and reports the choice as one bool. The
 * constructor hides the text that does not apply and wires the buttons; a click reaches Choose,
 * which takes the overlay down and then raises Decided. The root handle doubles as the shown
 * state, so it guards against a second choice.
 */
#include "desktop/ConsentDialog.h"

#include "desktop/SceneCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace Desktop {

namespace {

constexpr const char* SceneName = "Desktop/ConsentDialog";
constexpr const char* AcceptPath = "Dialog/Frame/Body/ConsentAccept";
constexpr const char* DeclinePath = "Dialog/Frame/Body/ConsentDecline";
constexpr const char* FirstRunTextPath = "Dialog/Frame/Body/Well/Content/FirstRunText";
constexpr const char* ReviewTextPath = "Dialog/Frame/Body/Well/Content/ReviewText";

::Engine::Button* FindButton(::Engine::GameObject& root, const char* path) {
  ::Engine::GameObject* object = root.FindChild(path);
  return object ? object->GetComponent<::Engine::Button>() : nullptr;
}

}  // namespace

ConsentDialog::ConsentDialog(::Engine::SceneManager& scenes, bool reviewing) {
  ::Engine::GameObject& object =
      BuildSceneCanvas(scenes, ObjectName, SceneName, SortingOrder, "consent dialog");
  root = &object;
  if (::Engine::GameObject* unused =
          object.FindChild(reviewing ? FirstRunTextPath : ReviewTextPath))
    unused->SetActive(false);
  accept = FindButton(object, AcceptPath);
  decline = FindButton(object, DeclinePath);
  // Both buttons are wired or neither is, so the player is never offered just one working answer.
  if (accept && decline) {
    accept->Clicked.Connect(this, &ConsentDialog::OnAccept, lifetime);
    decline->Clicked.Connect(this, &ConsentDialog::OnDecline, lifetime);
  }
}

ConsentDialog::~ConsentDialog() {
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
}

void ConsentDialog::Choose(bool accepted) {
  if (!root) return;
  lifetime.Restart();
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
  // Cleared before Decided is raised, so handlers already see IsShown() as false and a repeated
  // Choose returns early.
  root.Reset();
  Decided.Raise(accepted);
}

}  // namespace Desktop
