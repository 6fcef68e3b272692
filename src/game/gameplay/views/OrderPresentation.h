#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/gameplay/views/ViewPool.h"

namespace Simmerak::Gameplay::Restaurants {
class Customer;
class DishTransferData;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Gameplay::Views {

class DishPresentation;
class OrderPool;

/// The bubble over a waiting customer: a preview of every dish still missing from the order, the
/// patience bar, the like icon of a likes level, and the special customer's cloud. A dish handed
/// over flies from its device spot into the bubble before the previews are rebuilt; the bubble
/// closes itself, and goes back to the order pool, once the order has ended and every flight has
/// landed.
///
/// The patience bar is a world object: `timerSlider`, drawn full at its own scale, is shrunk along
/// y to the remaining share toward its foot, and the sprite on `fillImage` is tinted green,
/// yellow or red.
///
/// The clouds and the bar stand under `frame`, which is drawn for three dishes; it is shrunk
/// along y to the dishes shown, so a one-dish order gets a small bubble. The like icon keeps its
/// size and moves with the top of the bar.
class OrderPresentation : public Engine::Component {
 public:
  static constexpr glm::vec2 DishBoundSize{0.22f, 0.17f};
  static constexpr float DishSpacing = 0.18f;
  static constexpr float GreenFrom = 0.5f;
  static constexpr float YellowFrom = 0.2f;
  static constexpr int MaxShownDishes = 3;
  /// Room above and below the dishes inside the frame, in scene units.
  static constexpr float FrameMargin = 0.14f;
  /// The frame's height for `count` dishes shown, as a share of its three-dish height.
  static float FrameShare(int count);

  OrderPresentation() = default;
  /// A pool's copy takes the scene fields; what it shows is its own.
  OrderPresentation(const OrderPresentation& other)
      : Engine::Component(other),
        dishPreviewsParent(other.dishPreviewsParent),
        timerSlider(other.timerSlider),
        fillImage(other.fillImage),
        likeImage(other.likeImage),
        defaultCloud(other.defaultCloud),
        specialCloud(other.specialCloud),
        frame(other.frame),
        likeRest(other.likeRest),
        sliderRest(other.sliderRest) {}

  Base::Handle<Engine::GameObject> dishPreviewsParent;
  Base::Handle<Engine::GameObject> timerSlider;
  Base::Handle<Engine::GameObject> fillImage;
  Base::Handle<Engine::GameObject> likeImage;
  Base::Handle<Engine::GameObject> defaultCloud;
  Base::Handle<Engine::GameObject> specialCloud;
  Base::Handle<Engine::GameObject> frame;

  void Initialize(Restaurants::Customer& target);
  void Deinitialize();
  void UpdateDishPreviews();
  void UpdateDishPreview(int, bool) { UpdateDishPreviews(); }
  glm::vec3 GetSpotPosition(int index) const;
  /// A new preview of the order's dish `index` below the previews parent, fitted into
  /// `DishBoundSize`; null when that dish is done (or there is no such dish). The caller gives it
  /// back to the dish pool.
  DishPresentation* GetPreviewForSlot(int index);
  /// Screen position of the like icon on the main camera, for tutorials.
  glm::vec3 GetLikeImagePosition() const;
  bool IsTransferActive() const { return tweenSemaphore != 0; }
  /// Taken from the pool for a customer and not yet given back.
  bool IsOpen() const { return open; }
  float SliderValue() const { return sliderValue; }
  Restaurants::Customer* Customer() const { return customer; }
  const std::vector<Base::Handle<DishPresentation>>& DishPreviews() const { return dishPreviews; }

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void OnTransferTriggered(const Restaurants::DishTransferData& transfer);
  void OnOrderEnded(Restaurants::Customer&);
  void OnPatienceStatusChanged(bool impatient);
  void ReleasePreviews();
  void UpdateSlider();
  void FitFrame(int count);

  Restaurants::Customer* customer = nullptr;
  std::shared_ptr<Restaurants::Customer> keepCustomer;
  std::vector<Base::Handle<DishPresentation>> dishPreviews;
  std::map<int, int> indexToSpotDict;
  bool deinitializationPending = false;
  int tweenSemaphore = 0;
  /// The order's dishes on their way into the bubble, by index: shown until they land.
  std::multiset<int> landing;
  float sliderValue = 0;
  bool open = false;
  /// Where the like icon stands beside a three-dish frame; unknown until the first fit.
  std::optional<glm::vec3> likeRest;
  /// Where the full patience bar stands and its scale; unknown until it is first drawn.
  std::optional<std::pair<glm::vec3, glm::vec3>> sliderRest;
  Base::Lifetime subscriptions;
};

/// The scene's pool of order bubbles, copied from one prototype.
class OrderPool : public ViewPool<OrderPool, OrderPresentation> {
 public:
  static constexpr int PrefilledViews = 5;
  static constexpr const char* MultiplePoolsMessage =
      "Multiple order pools present on the scene. Only one will be used.";

  Base::Handle<OrderPresentation> orderPresentation;  // the prototype

  /// A bubble below `newParent`; null once the pool has no free bubble and no prototype left
  /// (its kitchen scene being torn down).
  OrderPresentation* Get(Engine::GameObject* newParent) { return TryTake(newParent); }
  void Release(OrderPresentation& item) { Return(item); }

 private:
  friend class ViewPool<OrderPool, OrderPresentation>;
  bool HasPrototype() const { return orderPresentation.Get() != nullptr; }
  OrderPresentation& Make();
};

}  // namespace Simmerak::Gameplay::Views
