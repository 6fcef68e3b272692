#include "drive/OrderBubbles.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "drive/GuestFigures.h"
#include "engine/animation/Figure.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/dishes/Dish.h"
#include "game/gameplay/views/CustomerPresentation.h"
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/OrderPresentation.h"

namespace Drive {

namespace {

namespace Restaurants = Simmerak::Gameplay::Restaurants;
namespace Views = Simmerak::Gameplay::Views;

/// A bubble may touch the screen's edge, or another drawing, by this many pixels: the edges of
/// a sprite's box are its soft outline.
constexpr float EdgePixels = 2;

/// A box on screen, in pixels with y up, as the camera gives them.
struct Box {
  glm::vec2 low{0, 0};
  glm::vec2 high{0, 0};

  bool Overlaps(const Box& other) const {
    return std::min(high.x, other.high.x) - std::max(low.x, other.low.x) > EdgePixels &&
           std::min(high.y, other.high.y) - std::max(low.y, other.low.y) > EdgePixels;
  }
};

Box ScreenBox(const Engine::SpriteRenderer& sprite, const Engine::Camera& camera) {
  Box box{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (const glm::vec3& corner : sprite.WorldCorners()) {
    const glm::vec2 screen(camera.WorldToScreenPoint(corner));
    box.low = glm::min(box.low, screen);
    box.high = glm::max(box.high, screen);
  }
  return box;
}

bool Drawn(const Engine::SpriteRenderer& sprite) {
  return sprite.ActiveAndEnabled() && sprite.sprite && sprite.color.a > 0;
}

/// The component ids a dish is drawn from, bottom layer first.
std::multiset<std::string> ComponentsOf(const Restaurants::Dish& dish) {
  std::multiset<std::string> ids;
  for (const auto& layer : dish.Layers)
    if (layer)
      for (const auto& component : layer->Components()) ids.insert(component.Id());
  return ids;
}

/// The component ids a preview shows: those of its graphics that are switched on.
std::multiset<std::string> ComponentsShown(const Views::DishPresentation& preview) {
  std::multiset<std::string> ids;
  for (const auto& [key, graphic] : preview.ActiveGraphics())
    if (graphic && graphic->Object().ActiveInHierarchy()) ids.insert(graphic->componentId);
  return ids;
}

std::string Describe(const std::multiset<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : "+") + id;
  return text.empty() ? std::string("nothing") : text;
}

/// True when `drawing` is drawn after the bubble's own cloud, by the world pass's order: a higher
/// sorting order, or the same order and nearer. A tie counts, since one of the two covers the
/// other.
bool DrawnAbove(const Engine::SpriteRenderer& drawing, const Engine::SpriteRenderer& cloud) {
  if (drawing.sortingOrder != cloud.sortingOrder) return drawing.sortingOrder > cloud.sortingOrder;
  return drawing.GetTransform().Position().z <= cloud.GetTransform().Position().z;
}

class Checker {
 public:
  Checker(Engine::SceneManager& scenes, Restaurants::Game& game, Engine::Camera& camera)
      : scenes(scenes), game(game), camera(camera) {}

  std::optional<std::string> Guest(const Restaurants::Customer& guest) {
    const std::string who = fmt::format("the guest at counter spot {}", guest.OccupiedSlot);
    Views::CustomerPresentation* view = game.CustomerPositionOnScreen(guest);
    if (!view) return who + " waits with an open order but is not shown at the counter";
    Views::OrderPresentation* bubble = view->Order();
    if (!bubble) return who + " waits with an open order but shows no order bubble";
    if (!bubble->Object().ActiveInHierarchy())
      return who + " waits with an open order but its bubble is hidden";
    const Engine::SpriteRenderer* cloud = Cloud(*bubble);
    if (!cloud) return who + " waits with an open order but its bubble has no cloud drawn";
    if (auto wrong = Dishes(*bubble, guest)) return who + "'s bubble " + *wrong;
    const Box box = ScreenBox(*cloud, camera);
    const glm::vec2 screen(float(scenes.Screen().width), float(scenes.Screen().height));
    if (box.low.x < -EdgePixels || box.low.y < -EdgePixels || box.high.x > screen.x + EdgePixels ||
        box.high.y > screen.y + EdgePixels)
      return fmt::format(
          "{}'s bubble runs off the {}x{} screen: it spans x {:.0f} to {:.0f}, "
          "y {:.0f} to {:.0f} from the bottom",
          who, screen.x, screen.y, box.low.x, box.high.x, box.low.y, box.high.y);
    if (auto cover = Cover(*bubble, *cloud)) return who + "'s bubble is covered by " + *cover;
    return std::nullopt;
  }

  static const Engine::SpriteRenderer* Cloud(const Views::OrderPresentation& bubble) {
    for (const auto& part : {bubble.defaultCloud, bubble.specialCloud})
      if (const Engine::GameObject* object = part.Get())
        if (auto* sprite = object->GetComponent<Engine::SpriteRenderer>(); sprite && Drawn(*sprite))
          return sprite;
    return nullptr;
  }

 private:
  /// What is wrong with the dishes shown, against those still missing; none when they match.
  static std::optional<std::string> Dishes(const Views::OrderPresentation& bubble,
                                           const Restaurants::Customer& guest) {
    std::vector<std::multiset<std::string>> missing, shown;
    const Restaurants::Order& order = guest.order;
    int done = 0;
    for (int index = 0; index < order.DishCount(); ++index) {
      if (order.IsDishDone(index)) {
        ++done;
      } else if (const auto& dish = order.Dishes()[index]) {
        missing.push_back(ComponentsOf(*dish));
      }
    }
    for (const auto& preview : bubble.DishPreviews()) {
      const Views::DishPresentation* view = preview.Get();
      if (!view || !view->Object().ActiveInHierarchy()) return "has a preview that is not drawn";
      shown.push_back(ComponentsShown(*view));
    }
    // A dish served is the guest's at once; its preview goes when its flight lands.
    std::vector<std::multiset<std::string>> extra = shown;
    for (const auto& dish : missing) {
      auto found = std::find(extra.begin(), extra.end(), dish);
      if (found == extra.end())
        return "lacks a dish still missing from the order: " + Describe(dish);
      extra.erase(found);
    }
    if (!extra.empty() && (!bubble.IsTransferActive() || int(extra.size()) > done))
      return "shows a dish the order no longer misses: " + Describe(extra.front());
    return std::nullopt;
  }

  /// Something of the kitchen drawn over the bubble's dishes or bar: its path, or none.
  std::optional<std::string> Cover(const Views::OrderPresentation& bubble,
                                   const Engine::SpriteRenderer& cloud) {
    std::vector<Box> own;
    for (Engine::SpriteRenderer* sprite :
         bubble.Object().GetComponentsInChildren<Engine::SpriteRenderer>(false)) {
      const Engine::GameObject* object = &sprite->Object();
      if (Drawn(*sprite) && object != bubble.defaultCloud.Get() &&
          object != bubble.specialCloud.Get())
        own.push_back(ScreenBox(*sprite, camera));
    }
    if (own.empty()) return std::nullopt;
    const Engine::GameObject* flights = FlightsParent();
    for (Engine::SpriteRenderer* sprite : Sprites()) {
      if (!Drawn(*sprite) || !DrawnAbove(*sprite, cloud)) continue;
      const Engine::GameObject& object = sprite->Object();
      if (&object == &bubble.Object() || object.IsChildOf(bubble.Object())) continue;
      // A dish flying to its guest passes over whatever lies on its way.
      if (flights && object.IsChildOf(*flights)) continue;
      const Box& box = ScreenBoxOf(*sprite);
      for (const Box& part : own)
        if (part.Overlaps(box)) return object.Path();
    }
    // A guest's figure, walking past or standing, is drawn below every bubble.
    for (const Engine::Figure* figure : Figures()) {
      if (figure->sortingOrder < cloud.sortingOrder ||
          (figure->sortingOrder == cloud.sortingOrder &&
           figure->GetTransform().Position().z > cloud.GetTransform().Position().z))
        continue;
      Box box;
      if (!FigureScreenBox(*figure, camera, box.low, box.high)) continue;
      for (const Box& part : own)
        if (part.Overlaps(box)) return figure->Object().Path();
    }
    return std::nullopt;
  }

  /// The dish pool's free and flying views stand below its instances; previews stand in bubbles.
  static const Engine::GameObject* FlightsParent() {
    Views::DishPool* pool = Views::DishPool::ActivePool();
    return pool ? pool->Object().FindChild("Instances") : nullptr;
  }

  /// A sprite's box on screen, worked out once a check: every bubble is held against the same
  /// sprites, and each box walks its sprite's parents.
  const Box& ScreenBoxOf(const Engine::SpriteRenderer& sprite) {
    auto found = boxes.find(&sprite);
    if (found == boxes.end()) found = boxes.emplace(&sprite, ScreenBox(sprite, camera)).first;
    return found->second;
  }

  const std::vector<Engine::Figure*>& Figures() {
    if (!figuresFound) {
      for (Engine::Figure* figure : scenes.FindComponents<Engine::Figure>())
        if (figure->ActiveAndEnabled() && figure->HasData() && figure->color.a > 0)
          figures.push_back(figure);
      figuresFound = true;
    }
    return figures;
  }

  const std::vector<Engine::SpriteRenderer*>& Sprites() {
    if (!spritesFound) {
      sprites = scenes.FindComponents<Engine::SpriteRenderer>();
      spritesFound = true;
    }
    return sprites;
  }

  Engine::SceneManager& scenes;
  Restaurants::Game& game;
  Engine::Camera& camera;
  // Found on first use, once a check has a bubble to look at.
  std::vector<Engine::SpriteRenderer*> sprites;
  bool spritesFound = false;
  std::vector<Engine::Figure*> figures;
  bool figuresFound = false;
  std::unordered_map<const Engine::SpriteRenderer*, Box> boxes;
};

/// How long a guest may stand at her spot before her order opens, in real seconds: her walk and
/// her delay before the order count the same time, but may end a frame or two apart.
constexpr double ArrivalGrace = 0.5;

/// A guest who has walked in to her spot with an order still to open, waiting for the kitchen's
/// clock, wants nothing that the player can see. Each such guest is noted when first seen so; one
/// still standing there without her order after the grace is the breach.
std::optional<std::string> StandingWithoutOrder(Engine::SceneManager& scenes,
                                                Restaurants::Game& game) {
  static std::map<const Restaurants::Customer*, double> standingSince;
  std::map<const Restaurants::Customer*, double> standing;
  const double now = scenes.Time().unscaledTime;
  for (const Restaurants::CustomerPtr& guest : game.ActiveCustomers()) {
    if (!guest || guest->IsInitialized() || guest->order.IsOrderDone()) continue;
    const Views::CustomerPresentation* view = game.CustomerPositionOnScreen(*guest);
    if (!view || !view->HasArrived() || view->Order()) continue;
    const auto seen = standingSince.find(guest.get());
    const double since = seen == standingSince.end() ? now : seen->second;
    if (now - since > ArrivalGrace)
      return fmt::format(
          "the guest at counter spot {} has stood at the counter for {:.1f} s with an order that "
          "shows no bubble",
          guest->OccupiedSlot, now - since);
    standing.emplace(guest.get(), since);
  }
  standingSince = std::move(standing);
  return std::nullopt;
}

}  // namespace

std::vector<ShownOrder> ShownOrders(Engine::SceneManager& scenes) {
  std::vector<ShownOrder> shown;
  Restaurants::LevelServices* services = Restaurants::TryServices();
  Restaurants::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
  if (!restaurant || !restaurant->HasGame()) return shown;
  Engine::Camera* camera = Engine::Camera::Main(scenes);
  Restaurants::Game& game = restaurant->Game();
  if (!camera || !game.CustomerPositionOnScreen) return shown;
  const float height = float(scenes.Screen().height);
  for (const Restaurants::CustomerPtr& guest : game.ActiveCustomers()) {
    if (!guest || !guest->IsInitialized() || guest->order.IsOrderDone()) continue;
    Views::CustomerPresentation* view = game.CustomerPositionOnScreen(*guest);
    Views::OrderPresentation* bubble = view ? view->Order() : nullptr;
    if (!bubble || !bubble->Object().ActiveInHierarchy()) continue;
    for (const auto& part : {bubble->defaultCloud, bubble->specialCloud}) {
      const Engine::GameObject* object = part.Get();
      auto* sprite = object ? object->GetComponent<Engine::SpriteRenderer>() : nullptr;
      if (!sprite || !Drawn(*sprite)) continue;
      const Box box = ScreenBox(*sprite, *camera);
      shown.push_back(
          {guest->OccupiedSlot, ScreenRect{box.low.x, height - box.high.y, box.high.x - box.low.x,
                                           box.high.y - box.low.y}});
      break;
    }
  }
  return shown;
}

namespace {

ScreenRect HeadOnScreen(const std::array<glm::vec3, 4>& head, const Engine::Camera& camera,
                        float height) {
  glm::vec2 low(1e30f), high(-1e30f);
  for (const glm::vec3& corner : head) {
    const glm::vec2 point(camera.WorldToScreenPoint(corner));
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return {low.x, height - high.y, high.x - low.x, high.y - low.y};
}

}  // namespace

std::vector<ScreenRect> ShownFaces(Engine::SceneManager& scenes) {
  std::vector<ScreenRect> faces;
  Restaurants::LevelServices* services = Restaurants::TryServices();
  Restaurants::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
  Engine::Camera* camera = Engine::Camera::Main(scenes);
  auto* spawner = scenes.FindComponent<Views::CustomerPresentationSpawner>();
  if (!restaurant || !restaurant->HasGame() || !camera || !spawner) return faces;
  const float height = float(scenes.Screen().height);
  for (const Views::CustomerPresentation* view : spawner->Shown())
    if (const auto head = view->HeadWorldCorners())
      faces.push_back(HeadOnScreen(*head, *camera, height));
  return faces;
}

std::vector<ScreenRect> WaitingFaces(Engine::SceneManager& scenes) {
  std::vector<ScreenRect> faces;
  Restaurants::LevelServices* services = Restaurants::TryServices();
  Restaurants::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
  Engine::Camera* camera = Engine::Camera::Main(scenes);
  if (!restaurant || !restaurant->HasGame() || !camera) return faces;
  Restaurants::Game& game = restaurant->Game();
  if (!game.CustomerPositionOnScreen) return faces;
  const float height = float(scenes.Screen().height);
  for (const Restaurants::CustomerPtr& guest : game.ActiveCustomers()) {
    if (!guest || !guest->IsInitialized() || guest->order.IsOrderDone()) continue;
    const Views::CustomerPresentation* view = game.CustomerPositionOnScreen(*guest);
    if (!view) continue;
    if (const auto head = view->HeadWorldCorners())
      faces.push_back(HeadOnScreen(*head, *camera, height));
  }
  return faces;
}

std::optional<std::string> CheckOrderBubbles(Engine::SceneManager& scenes) {
  Restaurants::LevelServices* services = Restaurants::TryServices();
  Restaurants::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
  if (!restaurant || !restaurant->HasGame()) return std::nullopt;
  Engine::Camera* camera = Engine::Camera::Main(scenes);
  if (!camera) return std::nullopt;
  Restaurants::Game& game = restaurant->Game();
  // Without a customer spawner the kitchen's scene is not up (yet, or any more, as a level is
  // left): its guests are not on screen at all.
  if (!game.CustomerPositionOnScreen) return std::nullopt;
  Checker checker(scenes, game, *camera);
  for (const Restaurants::CustomerPtr& guest : game.ActiveCustomers()) {
    if (!guest || !guest->IsInitialized() || guest->order.IsOrderDone()) continue;
    if (auto breach = checker.Guest(*guest)) return breach;
  }
  if (auto breach = StandingWithoutOrder(scenes, game)) return breach;
  // A bubble whose order has ended stays up only while its last dish flies in: it never shows
  // its bar with no dish in it.
  for (Views::OrderPresentation* bubble : scenes.FindComponents<Views::OrderPresentation>()) {
    if (!bubble->IsOpen() || !bubble->Object().ActiveInHierarchy() || !Checker::Cloud(*bubble))
      continue;
    if (bubble->DishPreviews().empty()) {
      const Restaurants::Customer* guest = bubble->Customer();
      return fmt::format("the bubble of the guest at counter spot {} is drawn with no dish in it",
                         guest ? guest->OccupiedSlot : -1);
    }
  }
  return std::nullopt;
}

}  // namespace Drive
