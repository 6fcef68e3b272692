#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "engine/scene/Component.h"

namespace Simmerak::Gameplay::Restaurants {
class Customer;
class Dish;
class Game;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Gameplay::Views {

class CustomerAnimation;
class CustomerPresentationSpawner;
class OrderPresentation;

/// One customer at the counter: dresses its figure (a look drawn for the city, or the special
/// customer's own), walks it in, opens the order bubble when the customer's patience starts,
/// answers dishes, patience, completion and failure with clips and sounds, and walks it out.
/// A figure that cannot be loaded leaves the customer plain: no figure, but the bubble and the
/// order still work.
class CustomerPresentation : public Engine::Component {
 public:
  static constexpr float StartPositionXOffset = 2.5f;
  static constexpr float WalkOutDistance = 5;
  static constexpr float ClipDelay = 0.3f;
  static constexpr float ImpatientBlend = 0.3f;
  static constexpr float TutorialPointRaise = 0.07f;

  CustomerPresentation() = default;
  /// A pool's copy takes the scene fields; what it shows is its own.
  CustomerPresentation(const CustomerPresentation& other)
      : Engine::Component(other),
        customerAnimation(other.customerAnimation),
        orderPresentationParent(other.orderPresentationParent) {}

  Base::Handle<CustomerAnimation> customerAnimation;
  Base::Handle<Engine::GameObject> orderPresentationParent;

  Base::Signal<CustomerPresentation&> WillWalkOut;
  Base::Signal<CustomerPresentation&> Deinitialized;
  /// The depth the guest takes when it starts to walk away, set by the spawner: behind every
  /// spot of the counter, as it crosses them all. Until then, served or lost, it stands where
  /// it stood.
  std::optional<float> walkOutDepth;
  /// The spawner that placed the guest, which knows who else walks along the counter.
  Base::Handle<CustomerPresentationSpawner> spawner;

  void Initialize(Restaurants::Customer& targetCustomer, int position);
  void InitializeOnSpot(Restaurants::Customer& targetCustomer, int position);
  void Deinitialize();
  bool IsPresentationOfCustomer(const Restaurants::Customer& searchedCustomer) const;
  glm::vec3 GetTutorialScreenPosition() const;
  glm::vec3 GetOrderLikePosition() const;
  bool IsInitialized() const { return isInitialized; }
  /// Whether the guest's figure has walked in to its spot (or stood there from the start); a
  /// guest shown without a figure never does.
  bool HasArrived() const { return arrived; }
  /// Walking along the counter, in to its spot or out to the street.
  bool IsWalking() const { return walkingIn || walkingOut; }
  /// The way it walks along the counter: +1 to the right, -1 to the left. A guest comes in from
  /// its own side of the screen and leaves to the other, so both walks go the same way.
  float WalkDirection() const { return FacesRight() ? -1.0f : 1.0f; }
  /// Where its figure stands along the counter, in world units.
  float FigureX() const;
  /// Where its walk ends along the counter, in world units.
  float WalkEndX() const;
  /// The corners of the box round the figure's head as it is drawn now, its hair and beard
  /// with it and the pictures' transparent margins left out, in world units: the face a player
  /// reads, which a lesson's bubble and rings keep off. None while it shows no head.
  std::optional<std::array<glm::vec3, 4>> HeadWorldCorners() const;
  Restaurants::Customer* Customer() const { return customer.get(); }
  /// The bubble open for this customer's order; null before its patience starts and once the
  /// order has ended (the bubble then goes back to its pool, and may be another customer's).
  OrderPresentation* Order() const;

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void OnDestroy() override { Deinitialize(); }

 private:
  bool SetUp(Restaurants::Customer& targetCustomer, int position);
  void DressFigure();
  void WalkIn();
  void WalkOut();
  Base::Routine EnteredScreen();
  Base::Routine AfterSeconds(float seconds);
  Base::Routine ImpatienceAfterDish();
  /// Stops the impatience waiting to come back behind a dish's clip, if any.
  void StopImpatienceAfterDish();
  void OnInitialized();
  void OnDishReceived(Restaurants::Customer&, const std::shared_ptr<Restaurants::Dish>& dish);
  void OnPatienceStatusChanged(bool impatient);
  void OnOrderEnded(Restaurants::Customer&);
  void StartIdleLoop();
  bool FacesRight() const;

  std::shared_ptr<Restaurants::Customer> customer;
  Base::Handle<OrderPresentation> orderPresentation;
  bool isInitialized = false;
  bool arrived = false;
  bool walkingIn = false;
  bool walkingOut = false;
  Base::RoutineHandle pendingDelayedCall;
  /// Queues the impatience again behind a dish's clip, once the dish's time has had its say.
  Base::RoutineHandle impatienceAfterDish;
  Base::RoutineHandle visualWalkInEnter;
  Base::Lifetime customerSubscriptions;
};

/// Places one pooled customer view per spawned customer on one of the four counter spots, and
/// answers the game which view shows a customer.
class CustomerPresentationSpawner : public Engine::Component {
 public:
  static constexpr int SpotCount = 4;
  static constexpr int PrefilledViews = 5;
  /// How far a guest whose order has ended steps back from its spot, behind a newcomer who
  /// takes the spot; twice that behind the rearmost spot it walks away to the right, three
  /// times that to the left, so that it passes behind everyone still at the counter, those who
  /// stepped back there too, and one guest leaving the other way passes behind the other.
  static constexpr float LeavingDepth = 0.1f;
  /// How far apart, along the counter, two guests walking the same way keep: a figure's width
  /// and a little, so that one never walks inside the other.
  static constexpr float WalkerSpacing = 0.45f;
  /// How near, along the counter, one walking past a guest done with its clip may be for the
  /// guest to step back behind it: a figure with its arms out reaches twice as far as it stands.
  static constexpr float PassingReach = 2 * WalkerSpacing;
  /// How long a guest done with its clip waits at most for the way out to clear.
  static constexpr float MostWaitForTheWayOut = 2;

  std::array<glm::vec3, SpotCount> localSlotPositions{
      glm::vec3{-0.45f, 0, 0.5f}, glm::vec3{0.2f, 0, 0.5f}, glm::vec3{-1.1f, 0, 0},
      glm::vec3{0.85f, 0, 0}};
  Base::Handle<CustomerPresentation> presentationPrototype;

  /// Subscribes to a level's game; `Start` passes the current one.
  void Bind(Restaurants::Game& game);
  void Unbind();
  void SpawnPresentation(Restaurants::Customer& customer);
  void SpawnPresentationInstantOnPosition(Restaurants::Customer& customer, int position);
  CustomerPresentation* CustomerPresentationForCustomer(
      const Restaurants::Customer& searched) const;
  void RemovePresentationFromSpot(CustomerPresentation& presentation);
  void ReleasePresentation(CustomerPresentation& presentation);
  /// Claims a random free spot; throws when none is free.
  glm::vec3 PlaceCustomer(CustomerPresentation& presentation, int& position);
  CustomerPresentation* OnSpot(int spot) const;
  /// Every guest it shows now, at a spot or not: one walking in, one who has stepped back
  /// served, one walking out.
  std::vector<CustomerPresentation*> Shown() const;
  /// Whether `leaving` can start to walk out now without walking inside another guest: no one
  /// walks the same way within `WalkerSpacing` of it, unless that one stops before reaching it,
  /// and no one walks past it nearby at a depth it would step back behind.
  bool WayOutClear(const CustomerPresentation& leaving) const;
  /// The depth `leaving` walks away at: its way out behind every spot, unless a guest standing
  /// within `PassingReach` of it stands between. It would jump behind her as they touch, so it
  /// keeps in front of her, and of the row she stands in, stepping back from where it stands
  /// once to the right and twice to the left, as the ways out behind do.
  float WayOutDepth(const CustomerPresentation& leaving) const;
  int FreeCount() const { return int(pool.size()); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  CustomerPresentation& Take();
  CustomerPresentation& Make();
  /// Whether a guest sent to `spot` now would set off clear of everyone walking the same way.
  bool WayInClear(int spot) const;
  /// Whether someone other than `except` walks along the counter in `direction` within
  /// `WalkerSpacing` of `from`, and will not stop before reaching it.
  bool SameWayWalkerNear(float direction, float from, const CustomerPresentation* except) const;
  /// Whether someone walks past `leaving` within `PassingReach` of it, behind it but no farther
  /// back than its way out: once it takes that depth, the one in front of the other would change
  /// halfway through the pass.
  bool PasserInTheWayBack(const CustomerPresentation& leaving) const;

  Restaurants::Game* game = nullptr;
  std::array<Base::Handle<CustomerPresentation>, SpotCount> customerSpots;
  std::vector<Base::Handle<CustomerPresentation>> pool;
  std::vector<int> validSpots;
  Base::Handle<Engine::GameObject> instancesParent;
  Base::Lifetime gameSubscriptions;
};

}  // namespace Simmerak::Gameplay::Views
