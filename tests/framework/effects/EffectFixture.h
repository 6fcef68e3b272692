/*
 * Sets up what the effect tests share: an engine host that runs effect routines on a clock moved
 * by Step, builders for effector records, and a recorder of requested sounds. A test builds
 * records with Record or Alpha, hands them to MakeEffect, starts the effect and steps frames until
 * something holds. The host is published in a global Core slot for as long as the fixture lives.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/effects/Effect.h"
#include "framework/effects/EffectTypes.h"
#include "framework/effects/Effector.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/support/EngineFixture.h"
#include "framework/support/RegisteredTypes.h"

namespace Tarvello::Effects::Testing {

/// Counts the sounds the sound effector asks for.
class CountingSounds {
 public:
  // The handler captures `this`, so the destructor must unbind it before the object goes. It
  // returns no sound; the key alone is recorded.
  CountingSounds() {
    EffectSounds::Bind([this](const std::string& key) {
      keys.push_back(key);
      return std::shared_ptr<IEffectSound>();
    });
  }
  ~CountingSounds() { EffectSounds::Bind({}); }
  std::vector<std::string> keys;
};

/// Effects on a virtual clock, with the engine host running their routines.
class EffectFixture : public Tarvello::Testing::EngineFixture {
 protected:
  EffectFixture() {
    Tarvello::Testing::RegisteredTypes();
    Step(0);
    host.Initialize();
    Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                  static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(&host));
  }
  // This body runs before the members are destroyed, so the slot is cleared while `host` still
  // exists.
  ~EffectFixture() override {
    Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
  }

  template <typename T>
  static std::shared_ptr<EffectorData> Record(const char* typeName, float spanStart = 0,
                                              float spanEnd = 1) {
    // `typeName` must name the same type as T; nothing here checks it.
    auto record = std::make_shared<T>();
    record->instanceTypeClass = typeName;
    record->spanStart = spanStart;
    record->spanEnd = spanEnd;
    return record;
  }

  static std::shared_ptr<EffectorData> Alpha(float from, float to, float spanStart = 0,
                                             float spanEnd = 1) {
    auto record = std::make_shared<AlphaEffectorData>();
    record->instanceTypeClass = "AlphaEffectorData";
    record->SetStartAlpha(from);
    record->SetEndAlpha(to);
    record->spanStart = spanStart;
    record->spanEnd = spanEnd;
    // A linear curve keeps expected values easy to work out: from 0.2 to 1, half of the span gives
    // 0.6.
    record->overrideAnimationCurve = true;
    record->animationCurve = ::Engine::AnimationCurve::Linear(0, 0, 1, 1);
    return record;
  }

  /// An independent effect with a linear main curve on a new object with an image.
  Effect& MakeEffect(std::vector<std::shared_ptr<EffectorData>> records,
                     std::vector<BehaviourData> segments = {BehaviourData{}}, float duration = 1) {
    ::Engine::GameObject& object = scene.CreateObject("Effected");
    // `image` follows the latest MakeEffect call, so a test with several effects sees the last
    // one's image.
    image = &object.AddComponent<::Engine::Image>();
    Effect& effect = object.AddComponent<Effect>();
    effect.data->mainEffectCurve = ::Engine::AnimationCurve::Linear(0, 0, 1, 1);
    effect.data->effectorData = std::move(records);
    effect.data->behaviour = std::move(segments);
    effect.durationTime = duration;
    return effect;
  }

  /// Steps frames of `seconds` until `done` holds; the number of frames, or -1.
  template <typename F>
  int FramesUntil(F done, double seconds = 0.25, int limit = 200) {
    // `done` is tested after the step, so a condition that already holds still costs one frame and
    // returns 1.
    for (int frames = 1; frames <= limit; ++frames) {
      Step(seconds);
      if (done()) return frames;
    }
    return -1;
  }

  Tarvello::Engine::EngineBehaviourHostService host;
  ::Engine::Image* image = nullptr;
  Base::Lifetime owner;
};

}  // namespace Tarvello::Effects::Testing
