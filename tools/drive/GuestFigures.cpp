#include "drive/GuestFigures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/animation/Figure.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/views/CustomerAnimation.h"
#include "game/gameplay/views/CustomerPresentation.h"

namespace Drive {

namespace {

namespace Restaurants = Simmerak::Gameplay::Restaurants;
namespace Views = Simmerak::Gameplay::Views;

/// Two figures lie over each other when their boxes share more than this of the narrower one's
/// width: a box takes in the clear margins of its pictures, but guests who barely touch, one
/// with an arm out, share a fifth of it, and which of them is in front shows.
constexpr float SharedWidth = 0.05f;
/// How long past the blend a calmed guest's impatient clip may take to give way: the clip of
/// the dish that calmed her starts after its own delay.
constexpr float MoodGrace = 0.5f;
/// Two standing figures whose middles are closer than this share of the narrower's width stand
/// at one place.
constexpr float OnePlaceShare = 1.0f / 3;
/// Depths closer than this are one depth.
constexpr float SameDepth = 1e-4f;

struct Shown {
  const Views::CustomerPresentation* view = nullptr;
  const Engine::Figure* figure = nullptr;
  glm::vec2 low{0, 0};
  glm::vec2 high{0, 0};
  float z = 0;
};

/// How much of the narrower figure's width the two boxes share.
float SharedPart(const Shown& a, const Shown& b) {
  const float wide = std::min(a.high.x, b.high.x) - std::max(a.low.x, b.low.x);
  const float narrower = std::min(a.high.x - a.low.x, b.high.x - b.low.x);
  return narrower > 0 ? wide / narrower : 0;
}

bool Overlap(const Shown& a, const Shown& b) {
  const float tall = std::min(a.high.y, b.high.y) - std::max(a.low.y, b.low.y);
  return tall > 0 && SharedPart(a, b) > SharedWidth;
}

/// Whether two figures' middles lie closer than a third of the narrower one's width apart.
bool OnePlace(const Shown& a, const Shown& b) {
  const float apart = std::abs((a.low.x + a.high.x) - (b.low.x + b.high.x)) / 2;
  const float narrower = std::min(a.high.x - a.low.x, b.high.x - b.low.x);
  return apart < narrower * OnePlaceShare;
}

std::string Describe(const Views::CustomerPresentation& view) {
  const Restaurants::Customer* guest = view.Customer();
  const int spot = guest ? guest->OccupiedSlot : -1;
  const char* doing = !view.IsWalking()   ? "standing"
                      : view.HasArrived() ? "walking out"
                                          : "walking in";
  return fmt::format("the guest of counter spot {} ({})", spot, doing);
}

}  // namespace

bool FigureScreenBox(const Engine::Figure& figure, const Engine::Camera& camera, glm::vec2& low,
                     glm::vec2& high) {
  const Engine::FigureInstance& instance = figure.Instance();
  const Engine::FigureData* data = instance.Data();
  if (!data) return false;
  const glm::mat4 toWorld = figure.GetTransform().LocalToWorld();
  low = glm::vec2(1e30f);
  high = glm::vec2(-1e30f);
  bool any = false;
  for (int bone = 0; bone < int(data->bones.size()); ++bone) {
    const Engine::Sprite& sprite = instance.ShownSprite(bone);
    if (!sprite) continue;
    const glm::vec2 size = sprite.WorldSize();
    const glm::vec2 from = -sprite.pivot * size;
    const glm::mat3 placed = instance.BoneMatrix(bone);
    for (glm::vec2 corner : {from, from + size, glm::vec2(from.x, from.y + size.y),
                             glm::vec2(from.x + size.x, from.y)}) {
      const glm::vec3 local = placed * glm::vec3(corner, 1);
      const glm::vec4 world = toWorld * glm::vec4(local.x, local.y, 0, 1);
      const glm::vec2 screen(camera.WorldToScreenPoint(glm::vec3(world)));
      low = glm::min(low, screen);
      high = glm::max(high, screen);
      any = true;
    }
  }
  return any;
}

std::optional<std::string> GuestFigureWatch::Check(Engine::SceneManager& scenes) {
  Restaurants::LevelServices* services = Restaurants::TryServices();
  Restaurants::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
  Engine::Camera* camera = Engine::Camera::Main(scenes);
  if (!restaurant || !restaurant->HasGame() || !camera) {
    inFront.clear();
    return std::nullopt;
  }
  std::vector<Shown> shown;
  for (const Views::CustomerPresentation* view :
       scenes.FindComponents<Views::CustomerPresentation>()) {
    if (!view->Object().ActiveInHierarchy() || !view->IsInitialized() || !view->Customer())
      continue;
    const Views::CustomerAnimation* animation = view->customerAnimation.Get();
    const Engine::Figure* figure =
        animation ? animation->Object().GetComponent<Engine::Figure>() : nullptr;
    if (!figure || !figure->ActiveAndEnabled() || !figure->HasData() || figure->color.a <= 0)
      continue;
    Shown entry{view, figure};
    if (!FigureScreenBox(*figure, *camera, entry.low, entry.high)) continue;
    entry.z = figure->GetTransform().Position().z;
    shown.push_back(entry);
  }
  decltype(inFront) seen;
  std::optional<std::string> breach;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Shown& a = shown[i];
      const Shown& b = shown[j];
      if (!Overlap(a, b)) continue;
      // Two standing with one nearly on the other's place: one hides the other, whichever is
      // in front, as no two counter spots stand.
      if (!breach && !a.view->IsWalking() && !b.view->IsWalking() && OnePlace(a, b))
        breach = fmt::format(
            "{} and {} stand one over the other, {:.0f} pixels apart, sharing {:.0f}% of the "
            "narrower's width",
            Describe(*a.view), Describe(*b.view),
            std::abs((a.low.x + a.high.x) - (b.low.x + b.high.x)) / 2, 100 * SharedPart(a, b));
      const bool sameOrder = a.figure->sortingOrder == b.figure->sortingOrder;
      if (sameOrder && std::abs(a.z - b.z) < SameDepth) {
        // Two standing side by side at one depth have no front to keep; one walking past a
        // standing one, or two walking, show the scene's order and nothing the player can read.
        if (!breach && (a.view->IsWalking() || b.view->IsWalking()))
          breach = fmt::format("{} and {} lie over each other at one depth (z {:.2f})",
                               Describe(*a.view), Describe(*b.view), a.z);
        continue;
      }
      // Kept for standing guests too: one who stood in front of a neighbour and then walks off
      // behind her has turned over as surely as two who cross.
      const bool aInFront = sameOrder ? a.z < b.z : a.figure->sortingOrder > b.figure->sortingOrder;
      const void* first = a.view->Customer();
      const void* second = b.view->Customer();
      const void* front = aInFront ? first : second;
      const auto key = std::minmax(first, second);
      const auto before = inFront.find(key);
      if (before != inFront.end() && before->second != front && !breach)
        breach = fmt::format(
            "{} and {} turn over while they lie over each other: {} is now drawn in front (z "
            "{:.2f} and {:.2f}, {:.0f} pixels apart, sharing {:.0f}% of the narrower's width)",
            Describe(*a.view), Describe(*b.view), Describe(aInFront ? *a.view : *b.view), a.z, b.z,
            std::abs((a.low.x + a.high.x) - (b.low.x + b.high.x)) / 2, 100 * SharedPart(a, b));
      seen.emplace(key, front);
    }
  }
  inFront = std::move(seen);
  return breach;
}

std::optional<std::string> GuestMoodWatch::Check(Engine::SceneManager& scenes) {
  Restaurants::LevelServices* services = Restaurants::TryServices();
  Restaurants::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
  if (!restaurant || !restaurant->HasGame()) {
    calmButCross.clear();
    return std::nullopt;
  }
  const std::string& impatient = Views::CustomerAnimation::AnimationNames.at(
      Simmerak::Gameplay::Enums::CustomerAnimationType::Impatient);
  const float step = scenes.Time().unscaledDeltaTime;
  decltype(calmButCross) seen;
  std::optional<std::string> breach;
  for (const Views::CustomerPresentation* view :
       scenes.FindComponents<Views::CustomerPresentation>()) {
    const Restaurants::Customer* guest = view->Customer();
    if (!view->Object().ActiveInHierarchy() || !view->IsInitialized() || !guest ||
        !guest->IsInitialized() || guest->order.IsOrderDone() || guest->IsImpatient())
      continue;
    const Views::CustomerAnimation* animation = view->customerAnimation.Get();
    const Engine::Figure* figure =
        animation ? animation->Object().GetComponent<Engine::Figure>() : nullptr;
    if (!figure || !figure->HasData()) continue;
    // The track is only read here.
    const Engine::TrackEntry* current =
        const_cast<Engine::Figure*>(figure)->Track().Current().Get();
    if (!current || current->ClipName() != impatient) continue;
    const float shown = calmButCross[guest] + step;
    seen[guest] = shown;
    if (shown > Views::CustomerPresentation::ImpatientBlend + MoodGrace && !breach)
      breach = fmt::format(
          "{} shows impatience {:.1f} s with her patience at {:.0f}%, above the threshold",
          Describe(*view), shown,
          100 * guest->RemainingTime / std::max(guest->TotalAvailableTime, 1e-6f));
  }
  calmButCross = std::move(seen);
  return breach;
}

}  // namespace Drive
