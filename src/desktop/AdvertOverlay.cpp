#include "desktop/AdvertOverlay.h"

#include <exception>
#include <string>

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

constexpr const char* OverlayScene = "Desktop/RewardedVideo";
constexpr const char* BannerScene = "Desktop/AdBanner";
constexpr const char* SkipPath = "Advert/Frame/Body/AdSkip";
constexpr const char* CountdownPath = "Advert/Frame/Body/AdCountdown";
constexpr int MillisecondsPerSecond = 1000;

/// A persistent object with a canvas of its own above the game's windows, built from `scene`.
::Engine::GameObject& BuildCanvas(::Engine::SceneManager& scenes, const char* name,
                                  const char* scene, int sortingOrder) {
  ::Engine::GameObject& object =
      Tarvello::Engine::EngineContext::CreatePersistentObject(scenes, name);
  object.AddComponent<::Engine::RectTransform>();
  auto& canvas = object.AddComponent<::Engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  auto& scaler = object.AddComponent<::Engine::CanvasScaler>();
  scaler.scaleMode = ::Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1920, 1080};
  scaler.matchWidthOrHeight = 1;
  try {
    if (!scenes.BuildUnder(scene, object))
      Tarvello::Log::Error(fmt::format("The advert stand-in has no scene \"{}\".", scene));
  } catch (const std::exception& error) {
    Tarvello::Log::Error(fmt::format("The advert stand-in could not be built: {}", error.what()));
  }
  canvas.Place();
  return object;
}

}  // namespace

AdvertOverlay::AdvertOverlay(::Engine::SceneManager& scenes, int seconds) : secondsLeft(seconds) {
  ::Engine::GameObject& object = BuildCanvas(scenes, ObjectName, OverlayScene, SortingOrder);
  root = &object;
  if (::Engine::GameObject* button = object.FindChild(SkipPath))
    skip = button->GetComponent<::Engine::Button>();
  if (::Engine::GameObject* label = object.FindChild(CountdownPath))
    countdown = label->GetComponent<::Engine::Label>();
  if (skip) skip->Clicked.Connect(this, &AdvertOverlay::OnSkip, lifetime);
  ShowSecondsLeft();
  Base::Spawn(CountDown(), lifetime);
}

AdvertOverlay::~AdvertOverlay() {
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
}

void AdvertOverlay::ShowSecondsLeft() {
  if (::Engine::Label* label = countdown.Get()) label->SetText(std::to_string(secondsLeft));
}

Base::Task<> AdvertOverlay::CountDown() {
  while (secondsLeft > 0) {
    co_await Base::Delay(MillisecondsPerSecond);
    --secondsLeft;
    ShowSecondsLeft();
  }
  End(true);
}

void AdvertOverlay::End(bool watched) {
  if (!root) return;
  lifetime.Restart();
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
  root.Reset();
  Ended.Raise(watched);
}

BannerStrip::BannerStrip(::Engine::SceneManager& scenes) {
  root = &BuildCanvas(scenes, ObjectName, BannerScene, SortingOrder);
  SetVisible(false);
}

BannerStrip::~BannerStrip() {
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
}

void BannerStrip::SetVisible(bool visible) {
  if (::Engine::GameObject* object = root.Get()) object->SetActive(visible);
}

bool BannerStrip::IsVisible() const {
  const ::Engine::GameObject* object = root.Get();
  return object && object->ActiveSelf();
}

}  // namespace Desktop
