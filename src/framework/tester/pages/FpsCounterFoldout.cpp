/*
 * Builds the page that shows, hides and places the frame-time graph and sets the frame-rate
 * target. The graph is controlled through the counter service and its displayer, both looked up
 * and checked on each use, so the page still works while either is missing. The Show and Hide
 * buttons switch each other on and off, the four bound sliders position the graph, and the two
 * placement buttons work by moving those sliders.
 */
#include "framework/tester/pages/FpsCounterFoldout.h"

#include <fmt/format.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"
#include "framework/tester/fps/FpsCounterService.h"

namespace Tarvello::TesterGUI::FpsCounter {

namespace Ext = ElementFactoryExtensions;

namespace {

// Asks the core each time and keeps no pointer, so a callback does not hold on to a service from
// before a core restart. Callers must handle null.
FpsCounterService* Counter() { return Core::GetService<FpsCounterService>(); }

}  // namespace

void FpsCounterFoldout::FillContent(IElementFactory& factory) {
  // Each callback needs both buttons, yet the first is created before the second exists. The
  // shared handles start empty, are captured by both callbacks, and are filled as the buttons are
  // made.
  auto show = std::make_shared<Base::Handle<::Engine::Button>>();
  auto hide = std::make_shared<Base::Handle<::Engine::Button>>();
  *show = &Ext::AddButton(factory, "Show Fps Counter", [show, hide] {
    if (FpsCounterService* counter = Counter()) counter->Show();
    if (*show) (*show)->SetInteractable(false);
    if (*hide) (*hide)->SetInteractable(true);
  });
  *hide = &Ext::AddButton(factory, "Hide Fps Counter", [show, hide] {
    if (FpsCounterService* counter = Counter()) counter->Hide();
    if (*hide) (*hide)->SetInteractable(false);
    if (*show) (*show)->SetInteractable(true);
  });
  // Exactly one button starts enabled. Without a counter that is Show, the same as for a hidden
  // graph.
  FpsCounterService* counter = Counter();
  (*hide)->SetInteractable(counter && counter->IsVisible());
  (*show)->SetInteractable(!counter || !counter->IsVisible());

  ::Engine::Slider& opacity = factory.GetSlider("Opacity", "fpsOpacity", 0.8f, [](float value) {
    if (FpsCounterService* c = Counter(); c && c->Displayer()) c->Displayer()->SetOpacity(value);
  });
  // The range is set after creation; the fallback of 0.8 lies inside it. The lower end of 0.2
  // keeps the slider from making the graph fully transparent.
  opacity.minValue = 0.2f;
  opacity.maxValue = 1;
  factory.Add(opacity.Object());

  auto position = Ext::AddSubFactory(factory, "Positioning");
  struct Bound {
    const char* caption;
    const char* key;
    float fallback;
    void (FpsGraphDisplayer::*set)(float);
  };
  // The order matters: place() fills the sliders by index, so its arrays must list X start, X end,
  // Y start and Y end just as here. The fallbacks equal the "Position on top" values.
  const Bound bounds[] = {{"X Start", "fpsXStart", 0.025f, &FpsGraphDisplayer::SetXStart},
                          {"X End", "fpsXEnd", 0.98f, &FpsGraphDisplayer::SetXEnd},
                          {"Y Start", "fpsYStart", 0.01f, &FpsGraphDisplayer::SetYStart},
                          {"Y End", "fpsYEnd", 0.12f, &FpsGraphDisplayer::SetYEnd}};
  auto sliders = std::make_shared<std::vector<Base::Handle<::Engine::Slider>>>();
  for (const Bound& bound : bounds) {
    // Copies the member pointer, because the callback outlives both the loop variable and the
    // local table.
    auto set = bound.set;
    ::Engine::Slider& slider =
        position->GetSlider(bound.caption, bound.key, bound.fallback, [set](float value) {
          if (FpsCounterService* c = Counter(); c && c->Displayer()) (c->Displayer()->*set)(value);
        });
    position->Add(slider.Object());
    sliders->emplace_back(&slider);
    // The page's values hold for the graph from now, without being stored.
    if (FpsCounterService* c = Counter(); c && c->Displayer())
      (c->Displayer()->*set)(slider.Value());
  }
  // Uses SetValue and not the silent variant, since the sliders' own callbacks are what move the
  // graph.
  auto place = [sliders](std::array<float, 4> values) {
    for (std::size_t i = 0; i < 4; ++i)
      if (::Engine::Slider* s = (*sliders)[i].Get()) s->SetValue(values[i]);
  };
  Ext::AddButton(*position, "Position on top", [place] { place({0.025f, 0.98f, 0.01f, 0.12f}); });
  Ext::AddButton(*position, "Position on Bottom", [place] { place({0.02f, 0.98f, 0.86f, 0.95f}); });

  ::Engine::Slider& target = factory.GetSlider("Target Frame Rate", 5, 60, 60);
  rate = &target;
  target.ValueChanged.Connect(
      [this](float value) {
        SetFrameRate(static_cast<int>(value));
        ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
        if (auto* service = Core::GetService<TesterGUIService>(); service && scenes)
          service->DisplayStatus(
              fmt::format("Set target frame rate = {0} ", scenes->Time().TargetFrameRate()));
      },
      target.Life());
  factory.Add(target.Object());
  Ext::AddButton(factory, "Place marker", [] {
    if (FpsCounterService* c = Counter()) c->PlaceFPSMarker();
  });
}

// Runs inside the rate slider's callback too, so the whole number is written back without
// notifying; otherwise the change would trigger itself again.
void FpsCounterFoldout::SetFrameRate(int t) {
  if (::Engine::SceneManager* scenes = Engine::EngineContext::Scenes())
    scenes->Time().SetTargetFrameRate(t);
  if (::Engine::Slider* shown = rate.Get()) shown->SetValueWithoutNotify(static_cast<float>(t));
}

}  // namespace Tarvello::TesterGUI::FpsCounter
