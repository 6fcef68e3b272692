#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "base/Handle.h"
#include "base/Routine.h"

namespace Engine {
class AnimationCurve;
class GameObject;
struct Time;
}  // namespace Engine

namespace Tarvello::Engine {
class IEngineBehaviourHostService;
}

namespace Simmerak::UI {

/// The short swell a dish or an order bubble gives when it changes. One shared loop on the engine
/// host scales every object with a bump in progress along `Curve` for `Duration` real seconds and
/// puts its rest scale back; the loop starts with the first bump and stops after
/// `IdleSecondsBeforeStop` seconds without one. A bump started on an object that is already
/// bumping starts again from the same rest scale, so repeated bumps never grow it.
class ScaleBump {
 public:
  static constexpr float Duration = 0.3f;
  static constexpr float IdleSecondsBeforeStop = 5;

  /// The scale factor over the bump's normalised time.
  static const Engine::AnimationCurve& Curve();

  /// Starts, or starts again, a bump on `target`. The callback is not used.
  static void Play(Engine::GameObject& target, const std::function<void()>& callback = nullptr);
  /// Ends the bump on `target` at once and restores its rest scale; nothing without one.
  static void Cancel(Engine::GameObject& target);

  static bool IsPlaying(const Engine::GameObject& target);
  static bool IsLoopRunning() { return loopRunning; }

  /// Where the loop runs and whose real time it reads. Unbound (null), the framework's engine
  /// host and the engine's scene time; tests bind their own.
  static void Bind(Tarvello::Engine::IEngineBehaviourHostService* host, const Engine::Time* time);

 private:
  struct EffectData {
    Base::Handle<Engine::GameObject> target;
    double startTime = 0;
    glm::vec3 defaultScale{1, 1, 1};
  };

  static void StartLoop();
  static void StopLoop();
  static Base::Routine Loop();
  static void Step(float& idle);
  static const Engine::Time* Clock();
  static Tarvello::Engine::IEngineBehaviourHostService* Host();

  static inline std::map<const Engine::GameObject*, EffectData> ActiveEffects;
  static inline std::vector<const Engine::GameObject*> FinishedEffects;
  static inline Base::RoutineHandle loopRoutine;
  static inline bool loopRunning = false;
  static inline std::uint64_t loopGeneration = 0;
  static inline Tarvello::Engine::IEngineBehaviourHostService* boundHost = nullptr;
  static inline const Engine::Time* boundTime = nullptr;
};

}  // namespace Simmerak::UI
