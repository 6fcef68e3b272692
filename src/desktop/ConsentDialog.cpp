#include "desktop/ConsentDialog.h"

#include <exception>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"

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
      Tarvello::Engine::EngineContext::CreatePersistentObject(scenes, ObjectName);
  object.AddComponent<::Engine::RectTransform>();
  auto& canvas = object.AddComponent<::Engine::Canvas>();
  canvas.sortingOrder = SortingOrder;
  auto& scaler = object.AddComponent<::Engine::CanvasScaler>();
  scaler.scaleMode = ::Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1920, 1080};
  scaler.matchWidthOrHeight = 1;
  root = &object;

  try {
    if (!scenes.BuildUnder(SceneName, object))
      Tarvello::Log::Error(fmt::format("The consent dialog has no scene \"{}\".", SceneName));
  } catch (const std::exception& error) {
    Tarvello::Log::Error(fmt::format("The consent dialog could not be built: {}", error.what()));
  }
  if (::Engine::GameObject* unused =
          object.FindChild(reviewing ? FirstRunTextPath : ReviewTextPath))
    unused->SetActive(false);
  accept = FindButton(object, AcceptPath);
  decline = FindButton(object, DeclinePath);
  if (accept && decline) {
    accept->Clicked.Connect(this, &ConsentDialog::OnAccept, lifetime);
    decline->Clicked.Connect(this, &ConsentDialog::OnDecline, lifetime);
  }
  canvas.Place();
}

ConsentDialog::~ConsentDialog() {
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
}

void ConsentDialog::Choose(bool accepted) {
  if (!root) return;
  lifetime.Restart();
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
  root.Reset();
  Decided.Raise(accepted);
}

}  // namespace Desktop
