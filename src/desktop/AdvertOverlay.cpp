#include "desktop/AdvertOverlay.h"

#include <string>

#include "desktop/SceneCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Desktop {

namespace {

constexpr const char* OverlayScene = "Desktop/RewardedVideo";
constexpr const char* BannerScene = "Desktop/AdBanner";
constexpr const char* SkipPath = "Advert/Frame/Body/AdSkip";
constexpr const char* CountdownPath = "Advert/Frame/Body/AdCountdown";
constexpr int MillisecondsPerSecond = 1000;

}  // namespace

AdvertOverlay::AdvertOverlay(::Engine::SceneManager& scenes, int seconds) : secondsLeft(seconds) {
  ::Engine::GameObject& object =
      BuildSceneCanvas(scenes, ObjectName, OverlayScene, SortingOrder, "advert stand-in");
  root = &object;
  // A scene without this path leaves the skip button unset, and the countdown still runs.
  if (::Engine::GameObject* button = object.FindChild(SkipPath))
    skip = button->GetComponent<::Engine::Button>();
  if (::Engine::GameObject* label = object.FindChild(CountdownPath))
    countdown = label->GetComponent<::Engine::Label>();
  if (skip) skip->Clicked.Connect(this, &AdvertOverlay::OnSkip, lifetime);
  ShowSecondsLeft();
  Base::Spawn(CountDown(), lifetime);
}

AdvertOverlay::~AdvertOverlay() {
  // Destroying the overlay early removes its object without raising Ended.
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
}

void AdvertOverlay::ShowSecondsLeft() {
  if (::Engine::Label* label = countdown.Get()) label->SetText(std::to_string(secondsLeft));
}

// Starting from 3, the label reads 3, 2, 1, 0, and End(true) follows the 0 at once; zero or less
// skips the wait.
Base::Task<> AdvertOverlay::CountDown() {
  while (secondsLeft > 0) {
    co_await Base::Delay(MillisecondsPerSecond);
    --secondsLeft;
    ShowSecondsLeft();
  }
  End(true);
}

void AdvertOverlay::End(bool watched) {
  // An empty root marks an advert already ended, so Ended is not raised twice.
  if (!root) return;
  lifetime.Restart();
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
  root.Reset();
  // Raised last, with root already cleared, so a handler that calls End again returns early.
  Ended.Raise(watched);
}

BannerStrip::BannerStrip(::Engine::SceneManager& scenes) {
  root = &BuildSceneCanvas(scenes, ObjectName, BannerScene, SortingOrder, "advert stand-in");
  // The strip starts hidden until SetVisible(true).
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
