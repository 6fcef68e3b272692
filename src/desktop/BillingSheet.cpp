#include "desktop/BillingSheet.h"

#include <exception>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"

namespace Desktop {

namespace {

constexpr const char* SceneName = "Desktop/BillingSheet";
constexpr const char* BodyPath = "Sheet/Frame/Body/";
constexpr const char* ProductTextPath = "Sheet/Frame/Body/Well/Content/ProductText";

::Engine::Button* FindButton(::Engine::GameObject& root, const char* name) {
  ::Engine::GameObject* object = root.FindChild(std::string(BodyPath) + name);
  return object ? object->GetComponent<::Engine::Button>() : nullptr;
}

}  // namespace

BillingSheet::BillingSheet(::Engine::SceneManager& scenes, const std::string& productText) {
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
      Tarvello::Log::Error(fmt::format("The payment sheet has no scene \"{}\".", SceneName));
  } catch (const std::exception& error) {
    Tarvello::Log::Error(fmt::format("The payment sheet could not be built: {}", error.what()));
  }
  if (::Engine::GameObject* text = object.FindChild(ProductTextPath))
    if (auto* label = text->GetComponent<::Engine::Label>()) label->SetText(productText);
  buy = FindButton(object, BuyButton);
  payLater = FindButton(object, PayLaterButton);
  cancel = FindButton(object, CancelButton);
  if (buy) buy->Clicked.Connect(this, &BillingSheet::OnBuy, lifetime);
  if (payLater) payLater->Clicked.Connect(this, &BillingSheet::OnPayLater, lifetime);
  if (cancel) cancel->Clicked.Connect(this, &BillingSheet::OnCancel, lifetime);
  canvas.Place();
}

BillingSheet::~BillingSheet() {
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
}

void BillingSheet::Choose(Choice choice) {
  if (!root) return;
  lifetime.Restart();
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
  root.Reset();
  Answered.Raise(choice);
}

}  // namespace Desktop
