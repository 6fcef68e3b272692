/*
 * Runs the title window: it finds the Play button each time the first scene loads, answers presses
 * with a caption, a bounce and a sound, and can turn the window into a retry prompt.
 * ShowStartFailure stores the callback and changes the texts; the next OnPlay puts the welcome
 * text back and runs the callback once.
 */
#include "app/TitleScreen.h"

#include <fmt/format.h>

#include "app/Application.h"
#include "engine/animation/Tween.h"
#include "engine/animation/TweenShortcuts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace App {

namespace {
constexpr float BounceSeconds = 0.35f;
constexpr float BounceScale = 0.18f;
}  // namespace

// A sound that fails to load is only logged; the clip stays empty and presses are then silent.
TitleScreen::TitleScreen(Application& application) : application(application) {
  application.Scenes().SceneLoaded.Connect(this, &TitleScreen::OnSceneLoaded, lifetime);
  const auto sound = application.ContentFolder() / "sounds" / "generic-button.ogg";
  auto clip = Engine::AudioClip::Load(sound);
  if (clip) {
    clickSound = *clip;
  } else {
    application.Log(fmt::format("no button sound: {}", clip.Error()));
  }
}

TitleScreen::~TitleScreen() = default;

// Other scenes are ignored, so the handle keeps the button found last, and OnPlay does nothing
// once that button is gone.
void TitleScreen::OnSceneLoaded(Engine::Scene& scene) {
  if (scene.Name() != Application::FirstScene) return;
  Engine::GameObject* play = application.Scenes().Find(PlayButton);
  Engine::Button* found = play ? play->GetComponent<Engine::Button>() : nullptr;
  if (!found) {
    application.Log("the title scene has no Play button");
    return;
  }
  button = found;
  found->Clicked.Connect(this, &TitleScreen::OnPlay, lifetime);
}

namespace {

Engine::Label* LabelOf(Engine::SceneManager& scenes, const char* name) {
  Engine::GameObject* object = scenes.Find(name);
  return object ? object->GetComponentInChildren<Engine::Label>() : nullptr;
}

}  // namespace

void TitleScreen::ShowStartFailure(std::function<void()> again) {
  retry = std::move(again);
  if (Engine::Label* text = LabelOf(application.Scenes(), WelcomeText)) {
    // A second failure may find its own text still on the label; saving that as the welcome text
    // would lose the real one.
    if (text->Text() != StartFailedText) welcome = text->Text();
    text->SetText(StartFailedText);
  }
  if (Engine::Label* caption = LabelOf(application.Scenes(), PlayButton))
    caption->SetText(RetryCaption);
  application.Log("the start failed; the title offers to try again");
}

void TitleScreen::OnPlay() {
  Engine::Button* pressed = button.Get();
  if (!pressed) return;
  ++presses;
  if (auto* caption = pressed->Object().GetComponentInChildren<Engine::Label>())
    caption->SetText(PressedCaption);
  // The callback is taken out and the member cleared before the call, so a start that fails again
  // at once can store a new callback through ShowStartFailure. The pressed caption and welcome
  // text are set beforehand for the same reason: the new failure's texts then stay on top.
  if (std::function<void()> again = std::move(retry)) {
    retry = nullptr;
    if (Engine::Label* text = LabelOf(application.Scenes(), WelcomeText)) text->SetText(welcome);
    again();
  }
  Engine::Transform& transform = pressed->GetTransform();
  // Ends a bounce still under way, so quick presses do not pile up on the scale.
  Engine::TweenRunner::Shared().KillTweensOf(&transform, true);
  Engine::Tweens::PunchScale(transform, {BounceScale, BounceScale, 0}, BounceSeconds);
  if (clickSound && Engine::AudioDevice::Current()) {
    // One voice is made at the first press that can sound, and reused after that.
    if (!voice) voice = std::make_unique<Engine::AudioSource>();
    voice->SetClip(clickSound);
    voice->Play();
  }
  application.Log(fmt::format("Play pressed ({})", presses));
}

}  // namespace App
