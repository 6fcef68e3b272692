/*
 * Scatters particles over a picture while one sprite gives way to another, in a band of rows that
 * climbs from the bottom to the top over `duration`. Play reads the pixels of both sprites and
 * restarts the clock. Update then hands the frame time to Advance, which finds the band for that
 * frame, works out how many particles it should get and emits them one by one in pale colours
 * taken from the pictures. If an effect is destroyed while its scene stays, OnDestroy puts a clone
 * of the prototype in its place.
 */
#include "game/legacy/kitchen/UpgradeEffect.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"

namespace Simmerak::Legacy {

namespace {

constexpr int MaxTriesPerFrame = 10000;
/// A band with fewer opaque pixels than this share of a row ends the frame after one try.
constexpr float SparseBandShare = 0.05f;
/// How far a particle's colour is washed towards opaque white.
constexpr float Wash = 0.75f;

struct Pixels {
  std::vector<Engine::Color32> data;  // rows from the bottom
  int width = 0;
  int height = 0;
};

/// The pixels a sprite shows, cut from its texture. Our pictures share atlases, so the
/// sprite's own rectangle is read, not the whole texture.
Pixels SpritePixels(const Engine::Sprite& sprite, const Engine::SceneManager& scenes) {
  Engine::FontLibrary* fonts = scenes.Fonts();
  if (!sprite.texture || !fonts) return {};
  const Engine::Bitmap whole = fonts->Textures().ReadTexturePixels(sprite.texture);
  if (whole.Empty()) return {};
  const auto scaled = [](float share, int size) {
    return std::clamp(static_cast<int>(std::lround(share * static_cast<float>(size))), 0, size);
  };
  const int left = scaled(sprite.uv.x, whole.width);
  const int top = scaled(sprite.uv.y, whole.height);
  Pixels pixels;
  // Position and size are rounded separately and can add up to more than the texture: at 5 pixels
  // wide, a left edge of 0.5 and a width of 0.5 both round to 3. The minimum cuts the width to 2,
  // so no pixel beyond the edge is read.
  pixels.width = std::min(scaled(sprite.uv.width, whole.width), whole.width - left);
  pixels.height = std::min(scaled(sprite.uv.height, whole.height), whole.height - top);
  pixels.data.reserve(static_cast<std::size_t>(pixels.width) *
                      static_cast<std::size_t>(pixels.height));
  // Goes from the sprite's lowest row upwards, so index 0 is the bottom left pixel and growing
  // progress climbs the picture.
  for (int row = pixels.height - 1; row >= 0; --row)
    for (int column = 0; column < pixels.width; ++column)
      pixels.data.push_back(whole.At(left + column, top + row));
  return pixels;
}

// Moves a channel three quarters of the way to 255: 0 becomes 191, 100 becomes 216 and 255 stays.
std::uint8_t Washed(std::uint8_t channel) {
  return static_cast<std::uint8_t>(static_cast<float>(channel) +
                                   (255.0f - static_cast<float>(channel)) * Wash);
}

Engine::Color ToColor(Engine::Color32 c) {
  return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
          static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}

}  // namespace

void UpgradeEffect::Awake() {
  greyColor = {127, 127, 127, 127};
  Instance = this;
  if (particles) particles->Stop(true);
}

void UpgradeEffect::Play(Engine::Image* source, Engine::Image* destination, float effectDuration) {
  duration = effectDuration;
  srcTexture = source ? source->sprite.texture : Engine::Texture{};
  dstTexture = destination ? destination->sprite.texture : Engine::Texture{};
  areaRect = source ? source->Rect().LocalRect() : Engine::Rect{};
  timer = 0;
  inProgress = true;
  emitedParticles = 0;  // the budget carries over from an earlier play
  if (destination) Object().SetParent(&destination->Object());
  if (particles) {
    particles->Clear();
    particles->Play();
  }
  Pixels from = source ? SpritePixels(source->sprite, Manager()) : Pixels{};
  Pixels to = destination ? SpritePixels(destination->sprite, Manager()) : Pixels{};
  srcWidth = from.width;
  srcHeight = from.height;
  // A missing image or a texture that yields no pixels makes this 0, and Advance then emits
  // nothing.
  width = std::min(from.width, to.width);
  height = std::min(from.height, to.height);
  srcData = std::move(from.data);
  dstData = std::move(to.data);
}

void UpgradeEffect::Stop() {
  if (particles) particles->Stop();
}

void UpgradeEffect::SetPosition(glm::vec3 position) {
  if (particles) particles->GetTransform().SetLocalPosition(position);
}

void UpgradeEffect::Update() {
  if (inProgress) Advance(Manager().Time().deltaTime);
}

void UpgradeEffect::Advance(float frameTime) {
  // Written as a negation so that a NaN duration ends here too.
  if (!(duration > 0)) {
    // Nothing to spread over: the transition is over as it starts.
    inProgress = false;
    return;
  }
  particleBudget += frameTime * particlesPerSecond;
  const float t0 = timer / duration;
  const float t1 = (timer + frameTime) / duration;
  // The rows passed during this frame, both ends included. With duration 2, timer 1, a frame time
  // of 0.25 and height 64, t0 is 0.5 and t1 is 0.625, which gives rows 32 to 40.
  const auto firstRow = static_cast<std::size_t>(std::max(0.0f, std::floor(t0 * height)));
  const auto lastRow = static_cast<std::size_t>(std::max(0.0f, std::floor(t1 * height)));
  const std::size_t rowWidth = static_cast<std::size_t>(std::max(0, width));
  const std::size_t begin = firstRow * rowWidth;
  const std::size_t end = (lastRow + 1) * rowWidth;
  std::size_t count = 0;
  // A band that reaches past the stored pixels is not counted, which keeps the reads inside both
  // arrays; its share is then 0.
  if (end <= srcData.size() && end <= dstData.size())
    for (std::size_t i = begin; i < end; ++i) count += srcData[i].a > 1 || dstData[i].a > 1;
  const float share = end > begin ? static_cast<float>(count) / static_cast<float>(end - begin) : 0;
  // The part of the due particles that matches the transparent share is booked as emitted without
  // being made. With a budget of 30, 10 already emitted and a share of 0.25, 20 are due; the count
  // becomes 25 and the loop may make the other 5.
  emitedParticles = static_cast<int>(std::floor(
      particleBudget - share * std::floor(particleBudget - static_cast<float>(emitedParticles))));

  Base::Random& random = Base::Random::Default();
  const std::size_t limit = std::min(srcData.size(), dstData.size());
  for (int tries = 0; tries < MaxTriesPerFrame && particleBudget > emitedParticles; ++tries) {
    const int x = random.Range(0, srcWidth);
    const float low = t0 * static_cast<float>(srcHeight);
    const float high = t1 * static_cast<float>(srcHeight);
    const int y = static_cast<int>(low + random.Value() * (high - low));
    if (width > 0 && height > 0 && x >= 0 && y >= 0) {
      const std::size_t index =
          static_cast<std::size_t>(x % width) + static_cast<std::size_t>(y) * rowWidth;
      if (index <= limit) {
        const Engine::Color32 from = index < srcData.size() ? srcData[index] : greyColor;
        const Engine::Color32 to = index < dstData.size() ? dstData[index] : greyColor;
        const bool fromShows = from.a >= 2;
        const bool toShows = to.a >= 2;
        if (fromShows || toShows) {
          // Where both pictures show, either colour is taken with equal chance, so the particles
          // mix the two; elsewhere the visible one is used.
          const Engine::Color32 picked = fromShows && toShows ? (random.Value() < 0.5f ? from : to)
                                         : fromShows          ? from
                                                              : to;
          const Engine::Color washed =
              ToColor({Washed(picked.r), Washed(picked.g), Washed(picked.b), Washed(picked.a)});
          if (particles) {
            particles->Settings().startColorMin = washed;
            particles->Settings().startColorMax = washed;
          }
          const glm::vec3 at = GetTransform().LocalPosition();
          // The object itself moves to the pixel's place within the source's rectangle before the
          // single Emit, and keeps its z.
          GetTransform().SetLocalPosition(
              {areaRect.x + static_cast<float>(x) / static_cast<float>(width) * areaRect.width,
               areaRect.y + static_cast<float>(y) / static_cast<float>(height) * areaRect.height,
               at.z});
          if (particles) particles->Emit(1);
          ++emitedParticles;
        }
      }
    }
    // In a nearly empty band random picks would mostly miss and could use up the tries for the
    // frame.
    if (static_cast<float>(count) < SparseBandShare * static_cast<float>(width)) break;
  }
  timer += frameTime;
  if (timer >= duration) inProgress = false;
}

bool UpgradeEffect::LeavingWithTheScene() const {
  if (!Object().Scene().IsLoaded()) return true;
  const Engine::Frame* frame = Tarvello::Engine::EngineContext::GetFrame();
  // Without a frame the answer is false, so the loaded scene alone decides.
  return frame && frame->QuitRequested();
}

void UpgradeEffect::OnDestroy() {
  // Unloading or quitting takes every effect away for good; making another would only leave
  // an object behind in a scene that is going.
  if (LeavingWithTheScene()) return;
  if (!prototype) {
    Tarvello::Log::Error("UpgradeEffect has not assigned prototype!");
    return;
  }
  Manager().Clone(*prototype, nullptr).SetActive(true);
}

}  // namespace Simmerak::Legacy
