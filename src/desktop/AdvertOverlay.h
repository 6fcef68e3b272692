#pragma once

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/Task.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class SceneManager;
}  // namespace Engine

namespace Desktop {

/// The full-screen card that stands in for an advert: above every window, it takes all input,
/// counts down the seconds and offers "Skip". It raises `Ended` once, with whether the count ran
/// out (a rewarded advert pays only then), and removes itself.
class AdvertOverlay {
 public:
  static constexpr const char* ObjectName = "AdvertOverlay";
  static constexpr const char* SkipButton = "AdSkip";
  static constexpr int SortingOrder = 32100;

  AdvertOverlay(::Engine::SceneManager& scenes, int seconds);
  ~AdvertOverlay();

  Base::Signal<bool> Ended;
  bool IsShown() const { return static_cast<bool>(root); }
  ::Engine::Button* Skip() const { return skip.Get(); }
  int SecondsLeft() const { return secondsLeft; }

 private:
  Base::Task<> CountDown();
  void ShowSecondsLeft();
  void OnSkip() { End(false); }
  void End(bool watched);

  int secondsLeft;
  Base::Handle<::Engine::GameObject> root;
  Base::Handle<::Engine::Button> skip;
  Base::Handle<::Engine::Label> countdown;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The strip at the bottom of the screen that stands in for a banner advert.
class BannerStrip {
 public:
  static constexpr const char* ObjectName = "AdBanner";
  static constexpr int SortingOrder = 31900;

  explicit BannerStrip(::Engine::SceneManager& scenes);
  ~BannerStrip();
  void SetVisible(bool visible);
  bool IsVisible() const;

 private:
  Base::Handle<::Engine::GameObject> root;
};

}  // namespace Desktop
