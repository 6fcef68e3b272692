#include "desktop/BillingSheet.h"

#include <functional>
#include <utility>

#include "desktop/SceneCanvas.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEvents.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/engine/EngineContext.h"

namespace Desktop {

namespace {

constexpr const char* SceneName = "Desktop/BillingSheet";
constexpr const char* BodyPath = "Sheet/Frame/Body/";
constexpr const char* ProductTextPath = "Sheet/Frame/Body/Well/Content/ProductText";
constexpr const char* LeftToRightMark = "\u200e";

/// The sheet's hold on the keys: the back key runs `back`, and no key reaches what lies under
/// the sheet, as no press does.
class SheetKeys : public ::Engine::Component, public ::Engine::KeyDownHandler {
 public:
  explicit SheetKeys(std::function<void()> back) : back(std::move(back)) {}
  bool OnKeyDown(int key) override {
    if (key == ::Engine::Keys::Back && back) back();
    return true;
  }

 private:
  std::function<void()> back;
};

::Engine::Button* FindButton(::Engine::GameObject& root, const char* name) {
  ::Engine::GameObject* object = root.FindChild(std::string(BodyPath) + name);
  return object ? object->GetComponent<::Engine::Button>() : nullptr;
}

}  // namespace

BillingSheet::BillingSheet(::Engine::SceneManager& scenes, const std::string& productText) {
  ::Engine::GameObject& object =
      BuildSceneCanvas(scenes, ObjectName, SceneName, SortingOrder, "payment sheet");
  root = &object;
  if (::Engine::GameObject* text = object.FindChild(ProductTextPath))
    if (auto* label = text->GetComponent<::Engine::Label>()) label->SetText(productText);
  buy = FindButton(object, BuyButton);
  payLater = FindButton(object, PayLaterButton);
  cancel = FindButton(object, CancelButton);
  if (buy) buy->Clicked.Connect(this, &BillingSheet::OnBuy, lifetime);
  if (payLater) payLater->Clicked.Connect(this, &BillingSheet::OnPayLater, lifetime);
  if (cancel) cancel->Clicked.Connect(this, &BillingSheet::OnCancel, lifetime);
  object.AddComponent<SheetKeys>([this] { Choose(Choice::Cancel); });
  if (::Engine::EventSystem* events = Tarvello::Engine::EngineContext::GetEventSystem()) {
    previousKeyOwner = events->KeyOwner();
    events->SetKeyOwner(&object);
  }
}

void BillingSheet::ReleaseKeys() {
  ::Engine::EventSystem* events = Tarvello::Engine::EngineContext::GetEventSystem();
  if (events && root && events->KeyOwner() == root.Get())
    events->SetKeyOwner(previousKeyOwner.Get());
  previousKeyOwner.Reset();
}

std::string BillingSheet::ProductLine(const std::string& name, const std::string& price) {
  return LeftToRightMark + name + "  " + LeftToRightMark + price;
}

BillingSheet::~BillingSheet() {
  ReleaseKeys();
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
}

void BillingSheet::Choose(Choice choice) {
  if (!root) return;
  ReleaseKeys();
  lifetime.Restart();
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
  root.Reset();
  Answered.Raise(choice);
}

}  // namespace Desktop
