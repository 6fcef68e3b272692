/*
 * Checks the effect that scatters particles in the colours of two pictures when one replaces the
 * other, and the rule that keeps one effect at hand. A texture store that remembers its pixels
 * lets the effect sample pictures of a single known colour, so each particle's colour can be
 * predicted. The emitter is set so that only the effect adds particles and none expire, which
 * makes the final count meaningful. The last tests destroy effects during play, while quitting and
 * by unloading their scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/animation/ParticleEmitter.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/kitchen/UpgradeEffect.h"

namespace Simmerak::Legacy {
namespace {

/// Textures that keep their pixels, so the effect can read them back.
class KeptTextures : public Engine::TextureStore {
 public:
  // The id is the position in the list plus one, so the first texture gets 1 and 0 stays free to
  // mean no texture.
  Engine::Texture CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                bool) override {
    kept.push_back({width, height, {rgba.begin(), rgba.end()}});
    return {static_cast<std::uint32_t>(kept.size()), width, height};
  }
  void UpdateTexture(Engine::Texture, int, int, int, int, std::span<const std::uint8_t>) override {}
  // Nothing is removed from the list, so ids handed out earlier keep pointing at the right pixels.
  void DestroyTexture(Engine::Texture) override {}
  // An id of 0 gives an empty bitmap instead of indexing before the start of the list.
  Engine::Bitmap ReadTexturePixels(Engine::Texture texture) const override {
    return texture.id ? kept[texture.id - 1] : Engine::Bitmap{};
  }
  std::vector<Engine::Bitmap> kept;
};

constexpr int Side = 4;

class UpgradeEffectTest : public Testing::LegacyTest {
 protected:
  UpgradeEffectTest() { scenes.SetFonts(&fonts); }
  // The font library is a member of this class and is destroyed before the base fixture, so the
  // scene manager must drop its pointer first.
  ~UpgradeEffectTest() override { scenes.SetFonts(nullptr); }

  /// A UI image of one colour, its sprite the whole of a texture of its own.
  Engine::Image& Picture(const char* name, Engine::Color32 color) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < Side * Side; ++i)
      rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    auto& image = scene.CreateUiObject(name).AddComponent<Engine::Image>();
    image.sprite.texture = textures.CreateTexture(Side, Side, rgba, true);
    image.sprite.uv = {0, 0, 1, 1};
    image.sprite.size = {Side, Side};
    return image;
  }

  UpgradeEffect& Effect(Engine::GameObject* prototype = nullptr) {
    Engine::GameObject& object = Dormant("Effect");
    auto& particles = object.AddComponent<Engine::ParticleEmitter>();
    // With no emission of its own, the emitter holds only what the effect adds. A lifetime of 100
    // seconds outlasts the test, and the limit of 10000 lies far above the budget, so no particle
    // is lost before counting.
    particles.Settings().rateOverTime = 0;
    particles.Settings().startLifetime = {100, 100};
    particles.Settings().startSpeed = {0, 0};
    particles.Settings().maxParticles = 10000;
    auto& effect = object.AddComponent<UpgradeEffect>();
    effect.particles = &particles;
    effect.particlesPerSecond = 100;
    effect.prototype = prototype;
    object.SetActive(true);
    return effect;
  }

  // Twelve frames of 0.1 seconds make 1.2 seconds, enough to pass the end of an effect one second
  // long.
  void PlayThrough(UpgradeEffect& effect, Engine::Image& from, Engine::Image& to) {
    effect.Play(&from, &to, 1);
    for (int frame = 0; frame < 12; ++frame) Step(0.1);
  }

  // Declared before the fonts, whose initializer takes a reference to it.
  KeptTextures textures;
  Engine::FontLibrary fonts{textures, {}};
};

TEST_F(UpgradeEffectTest, ParticlesTakeEitherPicturesColourWashedTowardsWhite) {
  auto& effect = Effect();
  Engine::Image& from = Picture("From", {255, 0, 0, 255});
  Engine::Image& to = Picture("To", {0, 0, 255, 255});
  PlayThrough(effect, from, to);
  EXPECT_FALSE(effect.inProgress);
  const auto& particles = effect.particles->System().Particles();
  EXPECT_GT(particles.size(), 50u) << "most of a second's budget of 100";
  EXPECT_LE(particles.size(), 100u);
  // A full channel stays at 255 while an empty one rises to 191, about three quarters of the way
  // to white.
  const Engine::Color washedRed{1, 191 / 255.0f, 191 / 255.0f, 1};
  const Engine::Color washedBlue{191 / 255.0f, 191 / 255.0f, 1, 1};
  int red = 0, blue = 0;
  for (const Engine::Particle& particle : particles) {
    red += particle.color == washedRed;
    blue += particle.color == washedBlue;
  }
  // The two exact matches cover different colours, so a sum equal to the count means no particle
  // has a mixed or unwashed colour.
  EXPECT_EQ(red + blue, static_cast<int>(particles.size()));
  EXPECT_GT(red, 0);
  EXPECT_GT(blue, 0);
  EXPECT_EQ(&effect.Object().Parent()->Transform(), &to.Object().Transform())
      << "it plays over the destination";
}

TEST_F(UpgradeEffectTest, TwoTransparentPicturesEmitNothing) {
  auto& effect = Effect();
  // The second picture has an alpha of 1 out of 255, so nearly transparent pixels must be passed
  // over as well as fully transparent ones.
  PlayThrough(effect, Picture("From", {255, 0, 0, 0}), Picture("To", {0, 0, 255, 1}));
  EXPECT_EQ(effect.particles->ParticleCount(), 0);
}

TEST_F(UpgradeEffectTest, AnEffectWithoutLengthEndsAtOnce) {
  auto& effect = Effect();
  // A length of zero must neither emit a burst nor leave the effect marked as running after the
  // next frame.
  effect.Play(&Picture("From", {255, 0, 0, 255}), &Picture("To", {0, 0, 255, 255}), 0);
  Step(0.1);
  EXPECT_FALSE(effect.inProgress);
  EXPECT_EQ(effect.particles->ParticleCount(), 0);
}

TEST_F(UpgradeEffectTest, AnotherEffectTakesTheEndedOnesPlaceOnlyDuringPlay) {
  Engine::GameObject& prototype = Dormant("EffectPrototype");
  prototype.AddComponent<UpgradeEffect>();
  auto& effect = Effect(&prototype);
  EXPECT_EQ(UpgradeEffect::Instance.Get(), &effect);
  effect.Object().Destroy();
  Step(0.02);
  UpgradeEffect* next = UpgradeEffect::Instance.Get();
  ASSERT_NE(next, nullptr) << "one effect is always at hand";
  // A different name shows that the instance is the one made from the prototype and not the
  // destroyed object.
  EXPECT_NE(next->Object().Name(), "Effect");

  // With a prototype assigned and the quit requested before the destruction, a missing successor
  // can only be due to quitting. That is also why the console must hold no complaint about the
  // prototype.
  next->prototype = &prototype;
  frame.RequestQuit();
  next->Object().Destroy();
  Step(0.02);
  EXPECT_EQ(UpgradeEffect::Instance.Get(), nullptr) << "quitting makes no new effect";
  EXPECT_FALSE(console.Has("UpgradeEffect has not assigned prototype!"));
}

TEST_F(UpgradeEffectTest, UnloadingTheSceneMakesNoNewEffect) {
  // The effect and its prototype live in a scene of their own, so unloading it removes both at
  // once.
  Engine::Scene& kitchen = scenes.CreateScene("Kitchen");
  Engine::GameObject& prototype = kitchen.CreateObject("EffectPrototype");
  prototype.SetActive(false);
  prototype.AddComponent<UpgradeEffect>();
  Engine::GameObject& object = kitchen.CreateObject("Effect");
  object.AddComponent<UpgradeEffect>().prototype = &prototype;
  scenes.UnloadSceneAsync("Kitchen");
  Step(0.02);
  Step(0.02);
  // A successor made during the unload would show up here or in the search below.
  EXPECT_EQ(UpgradeEffect::Instance.Get(), nullptr);
  EXPECT_TRUE(scenes.FindComponents<UpgradeEffect>(true).empty());
}

}  // namespace
}  // namespace Simmerak::Legacy
