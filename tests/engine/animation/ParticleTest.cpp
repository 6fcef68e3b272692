/*
 * Steps particle systems by hand and emitters through the scene manager, and checks counts,
 * motion, drawn vertices and visibility. The settings decide how particles are born, Simulate
 * ages, moves and retires them, and Draw adds one quad for each to a draw list. Most tests share
 * the Steady settings, whose rate of 8 a second gives exactly one particle in each step of 0.125
 * s, so counts can be read straight from the time simulated. The ParticleSystem constructor takes
 * a seed, which makes its random values repeatable.
 */
#include <gtest/gtest.h>

#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

constexpr float step = 0.125f;  // exact in binary, so rates add up without drift
const glm::mat4 here(1);

// Lifetime and speed are ranges with both ends equal, which takes the chance out of them.
// Particles born at the point stay there unless a test adds a force.
ParticleSettings Steady() {
  ParticleSettings settings;
  settings.rateOverTime = 8;
  settings.startLifetime = {1, 1};
  settings.startSpeed = {0, 0};
  settings.shape = EmitterShape::Point;
  return settings;
}

void Simulate(ParticleSystem& system, float seconds) {
  // The half step of slack makes the loop count steps to the nearest whole number: 0.5 s is 4
  // steps, and a small rounding error in t cannot add a fifth.
  for (float t = 0; t + step / 2 < seconds; t += step) system.Simulate(step, here);
}

TEST(ParticleSystem, EmitsByRateAndRetiresByLifetime) {
  ParticleSystem system(1);
  system.settings = Steady();
  system.Play();
  Simulate(system, 0.5f);
  EXPECT_EQ(system.ParticleCount(), 4);
  Simulate(system, 2);
  EXPECT_EQ(system.ParticleCount(), 8);  // eight a second, each living a second
  // Taken after 2.5 s, when births and deaths balance, so growth up to the working size is not
  // held against the system.
  const Particle* storage = system.Particles().data();
  Simulate(system, 3);
  EXPECT_EQ(system.Particles().data(), storage);  // steady state: no new memory
  for (const Particle& particle : system.Particles()) EXPECT_LT(particle.age, 1);
}

TEST(ParticleSystem, FiresBurstsUpToTheCapAndEndsARunThatDoesNotLoop) {
  ParticleSystem system(1);
  system.settings = Steady();
  system.settings.rateOverTime = 0;
  // A burst of 30 at time 0, fired twice, 0.5 s apart. The second would bring the count to 60,
  // over the cap of 50.
  system.settings.bursts = {{0, 30, 2, 0.5f}};
  system.settings.maxParticles = 50;
  system.settings.duration = 1;
  system.settings.looping = false;
  // Particles outlive the run of 1 s, which is what separates IsPlaying from IsAlive below: the
  // run ends at 1 s while the second burst lives until about 2.5 s.
  system.settings.startLifetime = {2, 2};
  system.Play();
  Simulate(system, step);
  EXPECT_EQ(system.ParticleCount(), 30);
  Simulate(system, 0.5f);
  EXPECT_EQ(system.ParticleCount(), 50);  // the second burst is cut at the cap
  Simulate(system, 0.5f);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_TRUE(system.IsAlive());
  Simulate(system, 2);
  EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, RepeatsExactlyForTheSameSeed) {
  auto run = [](int seed) {
    ParticleSystem system(seed);
    system.settings.rateOverTime = 20;
    system.settings.startSpeed = {1, 3};
    system.settings.startLifetime = {0.5f, 2};
    system.settings.startSize = {0.1f, 0.4f};
    system.settings.shape = EmitterShape::Cone;
    system.Play();
    for (int i = 0; i < 40; ++i) system.Simulate(1.0f / 60, here);
    std::vector<float> trace;
    for (const Particle& particle : system.Particles()) {
      // Position and size together show the random choices of direction, speed, lifetime and size.
      // They are compared exactly, without a tolerance.
      trace.insert(trace.end(), {particle.position.x, particle.position.y, particle.size});
    }
    return trace;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
  // Two empty traces would also be equal, so this keeps the first check from passing on nothing.
  EXPECT_FALSE(run(7).empty());
}

TEST(ParticleSystem, StopsClearsAndPlaysAgainFromTheStart) {
  ParticleSystem system(1);
  system.settings = Steady();
  system.Play();
  Simulate(system, 0.5f);
  system.Stop();
  Simulate(system, 0.25f);
  EXPECT_EQ(system.ParticleCount(), 4);  // stopped: no new ones, the old ones live on
  system.Clear();
  EXPECT_EQ(system.ParticleCount(), 0);
  // Play after a stop starts the run's clock again at zero, and no part of an emission is carried
  // over: 0.25 s gives exactly 2 particles.
  system.Play();
  EXPECT_EQ(system.Time(), 0);
  Simulate(system, 0.25f);
  EXPECT_EQ(system.ParticleCount(), 2);
  // With true, Stop removes the living particles too, where the plain call above left them.
  system.Stop(true);
  EXPECT_FALSE(system.IsAlive());
  // Emit works on a stopped system, without a call to Play.
  system.Emit(3, here);
  EXPECT_EQ(system.ParticleCount(), 3);
}

TEST(ParticleSystem, ShapesPlaceParticlesInsideTheirBounds) {
  struct Case {
    EmitterShape shape;
    float maxDistance;
  };
  // The box is 2 by 2 around the origin, so its corners are about 1.414 away, just inside the 1.5
  // allowed.
  for (auto [shape, maxDistance] : {Case{EmitterShape::Point, 0}, Case{EmitterShape::Circle, 2},
                                    Case{EmitterShape::Box, 1.5f}, Case{EmitterShape::Cone, 2}}) {
    ParticleSystem system(3);
    system.settings.shape = shape;
    system.settings.radius = 2;
    system.settings.boxSize = {2, 2};
    system.settings.angle = 30;
    system.settings.startSpeed = {1, 1};
    // No step follows, so the particles are checked where they were born. With a speed of 1 the
    // upward velocity is the cosine of the angle from straight up.
    system.Emit(100, here);
    for (const Particle& particle : system.Particles()) {
      EXPECT_LE(glm::length(particle.position), maxDistance + 1e-4f) << static_cast<int>(shape);
      if (shape == EmitterShape::Cone) {  // within 30 degrees of straight up
        EXPECT_GE(particle.velocity.y, std::cos(glm::radians(30.0f)) - 1e-4f);
      }
    }
  }
}

TEST(ParticleSystem, FallsUnderGravityAndShrinksAndFadesOverItsLife) {
  ParticleSystem system(1);
  system.settings = Steady();
  system.settings.rateOverTime = 0;
  system.settings.gravity = {0, -8};
  system.settings.sizeOverLifetimeEnabled = true;
  system.settings.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  system.settings.colorOverLifetimeEnabled = true;
  system.settings.colorOverLifetime = Gradient::Between(Color::White(), Color::Clear());
  system.Emit(1, here);
  Simulate(system, 0.5f);
  ASSERT_EQ(system.ParticleCount(), 1);
  EXPECT_FLOAT_EQ(system.Particles()[0].velocity.y, -4);
  // Velocity is changed before position in each step. The four steps move by -1, -2, -3 and -4
  // times 0.125, which sums to -1.25 and not the -1 of the exact formula, so a different step size
  // gives a different height.
  EXPECT_FLOAT_EQ(system.Particles()[0].position.y, -1.25f);

  DrawList list;
  system.Draw(list, Sprite{}, Color::White(), here, here);
  auto vertices = list.Vertices();
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_FLOAT_EQ(vertices[1].position.x - vertices[0].position.x, 0.5f);  // half its size
  EXPECT_EQ(vertices[0].color.a, Color32::Channel(0.5f));
}

TEST(ParticleEmitter, RunsUnscaledAtTimeScaleZeroAndKeepsItsSpace) {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  auto makeEmitter = [&](const char* name, bool unscaled, SimulationSpace space) -> auto& {
    ParticleEmitter& emitter = scene.CreateObject(name).AddComponent<ParticleEmitter>();
    emitter.Settings() = Steady();
    emitter.Settings().space = space;
    emitter.unscaled = unscaled;
    return emitter;
  };
  ParticleEmitter& paused = makeEmitter("paused", false, SimulationSpace::Local);
  ParticleEmitter& window = makeEmitter("window", true, SimulationSpace::World);
  EXPECT_TRUE(paused.IsPlaying());  // plays on awake
  manager.Time().SetTimeScale(0);
  manager.Time().deltaTime = 0;
  manager.Time().unscaledDeltaTime = step;
  // Four steps at one particle each for the emitter on unscaled time, and none for the one on
  // scaled time.
  for (int i = 0; i < 4; ++i) {
    manager.Update();
    manager.EndOfFrame();
  }
  EXPECT_EQ(paused.ParticleCount(), 0);
  EXPECT_EQ(window.ParticleCount(), 4);

  // Emitted before the move, while both emitters are at the origin. The quads are one unit wide,
  // so a left edge lies 0.5 to the left of its particle.
  paused.Emit(1);
  paused.GetTransform().SetPosition({10, 0, 0});
  window.GetTransform().SetPosition({10, 0, 0});
  DrawList local, world;
  paused.Draw(local, glm::mat4(1));
  window.Draw(world, glm::mat4(1));
  EXPECT_FLOAT_EQ(local.Vertices()[0].position.x, 9.5f);   // moved with the emitter
  EXPECT_FLOAT_EQ(world.Vertices()[0].position.x, -0.5f);  // stayed where it was emitted
  window.rendererEnabled = false;
  DrawList hidden;
  window.Draw(hidden, glm::mat4(1));
  EXPECT_TRUE(hidden.Empty());
}

TEST(ParticleEmitter, DrawsNothingWhileItsSharedMaterialIsHidden) {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  // The library is shared by the whole process, so it is emptied here and again at the end to keep
  // materials from passing between tests.
  MaterialLibrary::Shared().Clear();
  ParticleEmitter& sparks = scene.CreateObject("sparks").AddComponent<ParticleEmitter>();
  ParticleEmitter& other = scene.CreateObject("other").AddComponent<ParticleEmitter>();
  sparks.material = "Sparkles";
  other.material = "Smoke";
  sparks.Emit(1);
  other.Emit(1);
  auto drawn = [](const ParticleEmitter& emitter) {
    DrawList list;
    emitter.Draw(list, glm::mat4(1));
    return !list.Empty();
  };
  EXPECT_TRUE(drawn(sparks));  // a material nobody has set draws as usual
  // Emitters hold a material's name, so a change to the shared entry shows at their next draw
  // without touching the emitter.
  MaterialLibrary::Shared().Get("Sparkles")->renderQueue = Material::HiddenQueue;
  EXPECT_FALSE(drawn(sparks));
  EXPECT_TRUE(drawn(other));  // only the emitters of that material
  MaterialLibrary::Shared().Get("Sparkles")->renderQueue = Material::OverlayQueue;
  EXPECT_TRUE(drawn(sparks));
  EXPECT_EQ(MaterialLibrary::Shared().Get(""), nullptr);
  MaterialLibrary::Shared().Clear();
}

}  // namespace
}  // namespace Engine
