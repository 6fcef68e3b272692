/*
 * Shows customers from their arrival to their way out and keeps the pool their views come from.
 * The spawner answers the game's signals by taking a view, giving it a spot and initializing it;
 * the view then dresses its figure, walks in and follows its customer's signals with clips, sounds
 * and an order bubble. When the order ends the view gives up its spot at once, plays its answer,
 * waits for a clear way and walks out. Deinitialize then clears it and hands it back to the pool.
 * The view's position must be set before it is initialized, as the side it stands on decides its
 * direction.
 */
#include "game/gameplay/views/CustomerPresentation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "base/Random.h"
#include "engine/animation/Figure.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Configuration.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/customers/CustomerSkills.h"
#include "game/gameplay/dishes/Dish.h"
#include "game/gameplay/views/CustomerAnimation.h"
#include "game/gameplay/views/OrderPresentation.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/SkelarBundleLoader.h"

namespace Simmerak::Gameplay::Views {

using Tarvello::Log;
using Type = Enums::CustomerAnimationType;

namespace {

constexpr const char* CustomersBundle = "customers_0";
constexpr const char* CoffeeMark = "coffee";
constexpr const char* ChildMark = "child";
/// The figure's slot that shows its head, the face included, and the slots that show its hair
/// and beard about it.
constexpr const char* HeadSlot = "head";
// The slots that together make up the box of HeadWorldCorners.
constexpr std::string_view HeadParts[] = {"hair-back", "head", "beard", "hair-front"};

void PlaySound(const char* key) {
  Restaurants::LevelServices* services = Restaurants::TryServices();
  if (services && services->flow) services->flow->PlayAudio(key);
}

// Looks for the mark anywhere in a component's id, so longer ids that contain it count too. Empty
// dishes and layers are passed over.
bool OrdersCoffee(const Restaurants::Customer& customer) {
  for (const Restaurants::DishPtr& dish : customer.order.Dishes()) {
    if (!dish) continue;
    for (const auto& layer : dish->Layers)
      if (layer)
        for (const auto& component : layer->Components())
          if (component.Id().find(CoffeeMark) != std::string::npos) return true;
  }
  return false;
}

std::string CurrentCityId() {
  Restaurants::LevelServices* services = Restaurants::TryServices();
  return services && services->flow ? services->flow->CurrentCityId() : std::string();
}

// Null unless there are level services, a current restaurant and a game in it, so callers need to
// test only the result.
Restaurants::Game* CurrentGame() {
  Restaurants::LevelServices* services = Restaurants::TryServices();
  Restaurants::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
  return restaurant && restaurant->HasGame() ? &restaurant->Game() : nullptr;
}

}  // namespace

void CustomerPresentation::Initialize(Restaurants::Customer& targetCustomer, int position) {
  if (!SetUp(targetCustomer, position)) return;
  WalkIn();
}

// For a guest who is there from the start: it skips the walk in and with it EnteredScreen, so the
// game's count of customers still to be seen is not lowered here.
void CustomerPresentation::InitializeOnSpot(Restaurants::Customer& targetCustomer, int position) {
  if (!SetUp(targetCustomer, position)) return;
  arrived = true;
  StartIdleLoop();
}

// Answers false for a view that is already in use, which keeps its customer and its walk. The
// customer must be owned by a shared pointer, since the view takes a share in it.
bool CustomerPresentation::SetUp(Restaurants::Customer& targetCustomer, int position) {
  if (isInitialized) return false;
  isInitialized = true;
  arrived = false;
  customer = targetCustomer.shared_from_this();
  // Needs `customer` set, as the look depends on the kind of guest and on what it orders.
  DressFigure();
  targetCustomer.OccupiedSlot = position;
  customerSubscriptions.Restart();
  targetCustomer.Initialized.Connect([this] { OnInitialized(); }, customerSubscriptions);
  targetCustomer.OrderCompleted.Connect(this, &CustomerPresentation::OnOrderEnded,
                                        customerSubscriptions);
  targetCustomer.OrderFailed.Connect(this, &CustomerPresentation::OnOrderEnded,
                                     customerSubscriptions);
  targetCustomer.DishReceived.Connect(this, &CustomerPresentation::OnDishReceived,
                                      customerSubscriptions);
  targetCustomer.PatienceStatusChanged.Connect(this, &CustomerPresentation::OnPatienceStatusChanged,
                                               customerSubscriptions);
  return true;
}

// Picks a look in two steps: a special customer's own record first, then a random plain guest of
// the city. Besides the skeleton, the record sets the animation settings and the customer's
// IsFemale.
void CustomerPresentation::DressFigure() {
  CustomerAnimation* animation = customerAnimation.Get();
  if (!animation) return;
  Data::Configuration* configuration = Data::Configuration::Current();
  std::shared_ptr<const Engine::FigureData> skeleton;
  Data::CustomerAnimationSettings settings;
  std::string skinName;
  if (auto* special = dynamic_cast<Restaurants::SpecialCustomer*>(customer.get())) {
    Data::ISpecialCustomersConfig* specials =
        configuration ? configuration->SpecialCustomers() : nullptr;
    std::shared_ptr<Data::SpecialCustomerData> record =
        specials ? specials->GetSpecialCustomerData(special->Id()) : nullptr;
    if (record) {
      settings = record->AnimationSettings();
      customer->IsFemale = record->IsFemale();
      skeleton = Data::AssetBundles::SkelarBundleLoader::Load(
          specials->GetSpecialCustomerBundleId(special->Id()), record->SkelarAssetData());
    } else {
      Log::Error("Special customer " + special->Id() + " has no record; shown as a plain guest.");
    }
  }
  // Reached also by a special guest whose record was found but whose skeleton did not load; the
  // plain record then replaces the settings and IsFemale taken from the special one.
  if (!skeleton) {
    Data::IAssetsConfig* assets = configuration ? configuration->Assets() : nullptr;
    const std::string city = CurrentCityId();
    std::shared_ptr<const Data::CustomerAssetsData> record;
    // A guest who orders coffee is not given a look marked as a child.
    if (assets)
      record = OrdersCoffee(*customer)
                   ? assets->GetRandomCustomerAssetDataExcludeSubstring(city, ChildMark)
                   : assets->GetRandomCustomerAssetData(city);
    if (record) {
      settings = record->AnimationSettings();
      skinName = record->SkinName();
      customer->IsFemale = record->IsFemale();
      skeleton =
          Data::AssetBundles::SkelarBundleLoader::Load(CustomersBundle, record->SkelarAssetData());
    } else {
      Log::Error("No customer look is configured for city " + city + ".");
    }
  }
  // Orientation: figures are drawn facing right; on the right half they face the middle.
  Engine::Transform& figure = animation->GetTransform();
  glm::vec3 scale = figure.LocalScale();
  // A reused view may still be mirrored for its last guest, so the sign is dropped first. The two
  // flips below cancel out: on the right half with `verticalFlip` set, a scale of 1 becomes -1 and
  // then 1 again.
  scale.x = std::abs(scale.x);
  if (settings.walkingDirectionMatters && GetTransform().Position().x > 0) scale.x = -scale.x;
  if (settings.verticalFlip) scale.x = -scale.x;
  figure.SetLocalScale(scale);
  if (skeleton) {
    animation->Initialize(std::move(skeleton), Data::AssetBundles::SkelarBundleLoader::Sprites(),
                          settings, skinName);
    // Clears the track of clips from the view's last guest.
    animation->ResetAnimation();
  } else if (Engine::Figure* shown = animation->Animation()) {
    // With no look to show, the figure is given no skeleton, so that it does not keep that of the
    // view's last guest.
    shown->Initialize(nullptr, {});
  }
}

// Tells on which half of the world the view stands, not how the figure is drawn. When true, WalkIn
// starts from the right and WalkOut heads left; an x of exactly 0 counts as the left half.
bool CustomerPresentation::FacesRight() const { return GetTransform().Position().x > 0; }

// The view stays at its spot while the figure walks inside it, so a walker's place has to be read
// from the figure.
float CustomerPresentation::FigureX() const {
  const CustomerAnimation* animation = customerAnimation.Get();
  return animation ? animation->GetTransform().Position().x : GetTransform().Position().x;
}

// Builds an upright box in world space around the shown head, hair and beard. The corners run from
// the lowest x and y along the lower edge, then to the highest and back along the upper edge.
// There is none while the figure has no data or is hidden, or when the head slot itself shows no
// picture, even if hair is shown.
std::optional<std::array<glm::vec3, 4>> CustomerPresentation::HeadWorldCorners() const {
  const CustomerAnimation* animation = customerAnimation.Get();
  const Engine::Figure* figure =
      animation ? animation->Object().GetComponent<Engine::Figure>() : nullptr;
  const Engine::FigureData* data = figure ? figure->Data() : nullptr;
  if (!data || !figure->Object().ActiveInHierarchy()) return std::nullopt;
  const glm::mat4 toWorld = figure->GetTransform().LocalToWorld();
  std::optional<glm::vec3> low, high;
  bool head = false;
  for (int index = 0; index < static_cast<int>(data->bones.size()); ++index) {
    const std::string& slot = data->bones[static_cast<std::size_t>(index)].slot;
    if (std::find(std::begin(HeadParts), std::end(HeadParts), slot) == std::end(HeadParts))
      continue;
    const Engine::Sprite& sprite = figure->Instance().ShownSprite(index);
    if (!sprite) continue;
    head = head || slot == HeadSlot;
    // The drawn part of the picture, past its transparent margin.
    const glm::vec2 size = sprite.WorldSize();
    // Measures from the pivot: with the drawn part starting at 0.1, the pivot at 0.5 and a size of
    // 2, this edge lies at (0.1 - 0.5) * 2 = -0.8.
    const glm::vec2 from = (sprite.drawn.Min() - sprite.pivot) * size;
    const glm::vec2 to = (sprite.drawn.Max() - sprite.pivot) * size;
    const glm::mat3 bone = figure->Instance().BoneMatrix(index);
    // A turned bone can make a different corner the outermost, so the four of them are carried
    // into the world before the box is widened.
    for (const glm::vec2 corner : {from, glm::vec2(to.x, from.y), to, glm::vec2(from.x, to.y)}) {
      const glm::vec3 inFigure = bone * glm::vec3(corner, 1);
      const glm::vec3 world(toWorld * glm::vec4(inFigure.x, inFigure.y, 0, 1));
      low = low ? glm::min(*low, world) : world;
      high = high ? glm::max(*high, world) : world;
    }
  }
  if (!head) return std::nullopt;
  return std::array<glm::vec3, 4>{*low, glm::vec3(high->x, low->y, low->z), *high,
                                  glm::vec3(low->x, high->y, low->z)};
}

// Where the present walk will stop: past the spot on a way out, at the spot itself otherwise.
// SameWayWalkerNear uses it to leave out walkers that stop in time.
float CustomerPresentation::WalkEndX() const {
  return walkingOut ? GetTransform().Position().x + WalkDirection() * WalkOutDistance
                    : GetTransform().Position().x;
}

// Walks the figure from its own side to the view's origin, which is the spot. `arrived` and the
// idle loop wait for the end of that walk, while EnteredScreen watches beside it for the figure to
// come into sight.
void CustomerPresentation::WalkIn() {
  const float d = CustomerAnimation::InitializationDelay();
  const glm::vec2 start{FacesRight() ? StartPositionXOffset : -StartPositionXOffset, 0};
  if (CustomerAnimation* animation = customerAnimation.Get()) {
    walkingIn = true;
    animation->MoveIn(start, {0, 0}, d, [this] {
      walkingIn = false;
      arrived = true;
      StartIdleLoop();
    });
  }
  if (visualWalkInEnter) StopRoutine(visualWalkInEnter);
  visualWalkInEnter = StartRoutine(EnteredScreen());
}

// Lowers the game's count of customers still to be seen by one, when the figure's x first lies
// within the screen's width. The first frame is let pass so that the walk can move the figure to
// its start; before that it may still be at its spot. Without a camera x is taken as 0, which
// counts as on screen.
Base::Routine CustomerPresentation::EnteredScreen() {
  co_await Base::NextFrame{};
  for (;;) {
    const Engine::Camera* camera = Engine::Camera::Main(Manager());
    const Engine::Transform& figure =
        customerAnimation ? customerAnimation->GetTransform() : GetTransform();
    const float x = camera ? camera->WorldToScreenPoint(figure.Position()).x : 0;
    if (x >= 0 && x <= float(Manager().Screen().width)) break;
    co_await Base::NextFrame{};
  }
  // The routine is about to end, so Deinitialize must not find a handle to stop.
  visualWalkInEnter = {};
  if (Restaurants::Game* game = CurrentGame())
    game->SetCustomersVisualLeft(game->CustomersVisualLeft() - 1);
}

void CustomerPresentation::StartIdleLoop() {
  if (CustomerAnimation* animation = customerAnimation.Get()) animation->StartIdleLoop();
}

void CustomerPresentation::OnInitialized() {
  OrderPool* pool = OrderPool::ActivePool();
  // A customer started twice keeps the one bubble it has.
  if (!pool || !customer || Order()) return;
  OrderPresentation* bubble = pool->Get(orderPresentationParent.Get());
  if (!bubble) return;
  // A pooled bubble may come with an offset from its last use.
  bubble->GetTransform().SetLocalPosition({0, 0, 0});
  orderPresentation = bubble;
  bubble->Initialize(*customer);
}

void CustomerPresentation::OnDishReceived(Restaurants::Customer&,
                                          const std::shared_ptr<Restaurants::Dish>&) {
  // The dish that completes the order is answered by OnOrderEnded, with its own sound and clip.
  if (!customer || customer->order.IsOrderDone()) return;
  PlaySound("ItemServed");
  CustomerAnimation* animation = customerAnimation.Get();
  if (!animation) return;
  animation->Play(Type::SingleDish, ClipDelay);
  // The dish's own time reaches her patience only after this: her impatience comes back behind
  // the dish's clip when it has left her impatient still, not when it has calmed her.
  if (customer->IsImpatient()) {
    StopImpatienceAfterDish();
    impatienceAfterDish = StartRoutine(ImpatienceAfterDish());
  }
}

void CustomerPresentation::StopImpatienceAfterDish() {
  if (impatienceAfterDish) StopRoutine(impatienceAfterDish);
  impatienceAfterDish = {};
}

Base::Routine CustomerPresentation::ImpatienceAfterDish() {
  co_await Base::NextFrame{};
  // Cleared before the state is read again, as the routine has no more waiting to do. The order
  // may have ended or her patience may have recovered during that one frame.
  impatienceAfterDish = {};
  CustomerAnimation* animation = customerAnimation.Get();
  if (animation && customer && !customer->order.IsOrderDone() && customer->IsImpatient())
    animation->PlayQueued(Type::Impatient);
}

void CustomerPresentation::OnPatienceStatusChanged(bool impatient) {
  CustomerAnimation* animation = customerAnimation.Get();
  if (!animation) return;
  if (!impatient) {
    // Impatience still waiting to be queued behind a dish's clip would otherwise follow the calm.
    StopImpatienceAfterDish();
    animation->StartIdleLoop();
    return;
  }
  // Must come before the blend: a running idle routine could still add an idle clip to the track.
  animation->StopIdleLoop();
  animation->BlendInto(Type::Impatient, ImpatientBlend);
}

// Handles both a completed and a failed order and tells them apart by IsOrderDone. The steps have
// an order: the spot is given up first, then idling stops, then the clips go over to real time,
// and the answering clip comes last.
void CustomerPresentation::OnOrderEnded(Restaurants::Customer&) {
  if (!customer) return;
  // The spawner frees the spot and works out the depth of the way out here, while the guest still
  // stands at the counter.
  WillWalkOut.Raise(*this);
  StopImpatienceAfterDish();
  CustomerAnimation* animation = customerAnimation.Get();
  if (animation) {
    // Play would otherwise add the idle loop behind the answering clip.
    animation->StopIdleLoop();
    animation->BeginLeaving();
  }
  // Stays 0 without a figure, in which case the wait for a clear way begins at once.
  float duration = 0;
  if (customer->order.IsOrderDone()) {
    PlaySound("CustomerPays");
    if (animation) duration = animation->Play(Type::Served, ClipDelay);
    if (auto* special = dynamic_cast<Restaurants::SpecialCustomer*>(customer.get()))
      if (auto* skill = special->CustomerSkill()) skill->ShowBonusReceive(*customer);
  } else {
    PlaySound("CustomerLost");
    if (animation) duration = animation->Play(Type::NotServed, 0);
  }
  if (pendingDelayedCall) StopRoutine(pendingDelayedCall);
  pendingDelayedCall = StartRoutine(AfterSeconds(duration));
}

Base::Routine CustomerPresentation::AfterSeconds(float seconds) {
  // Real time, frame by frame as the clip it waits out runs.
  for (float waited = 0; waited < seconds; waited += Manager().Time().unscaledDeltaTime)
    co_await Base::NextFrame{};
  // Guests walk at one pace, so one that sets off inside or just beside another walking the
  // same way would walk the whole way with it, one figure in the other: it lets that one pass.
  // So it does one passing behind it, which it would jump behind as it steps back to its way out.
  for (float waited = 0; waited < CustomerPresentationSpawner::MostWaitForTheWayOut;
       waited += Manager().Time().unscaledDeltaTime) {
    const CustomerPresentationSpawner* placer = spawner.Get();
    if (!placer || placer->WayOutClear(*this)) break;
    co_await Base::NextFrame{};
  }
  // Cleared before WalkOut, which without a figure goes straight to Deinitialize; that would
  // otherwise stop the very routine it is called from.
  pendingDelayedCall = {};
  WalkOut();
}

void CustomerPresentation::WalkOut() {
  // The view moves to its way-out depth as it sets off, not when its order ends, so it keeps its
  // row through the clip. The depth is asked for anew, because the guests standing behind may have
  // changed during the wait.
  if (walkOutDepth) {
    glm::vec3 position = GetTransform().LocalPosition();
    const CustomerPresentationSpawner* placer = spawner.Get();
    position.z = placer ? placer->WayOutDepth(*this) : std::max(position.z, *walkOutDepth);
    GetTransform().SetLocalPosition(position);
  }
  const glm::vec2 end{FacesRight() ? -WalkOutDistance : WalkOutDistance, 0};
  // The way out is given twice the time of the way in.
  const float duration = 2 * CustomerAnimation::InitializationDelay();
  if (CustomerAnimation* animation = customerAnimation.Get()) {
    walkingOut = true;
    animation->MoveOut({0, 0}, end, duration, [this] { Deinitialize(); });
  } else {
    Deinitialize();
  }
}

// Clears the view for its next guest, and does nothing on a second call. It serves both the end of
// a walk out and a view cut short earlier, so it stops whatever may still be pending.
void CustomerPresentation::Deinitialize() {
  if (!isInitialized) return;
  // Set first, so that a call coming back in from the steps below returns at once.
  isInitialized = false;
  walkingIn = walkingOut = false;
  if (visualWalkInEnter) StopRoutine(visualWalkInEnter);
  visualWalkInEnter = {};
  if (pendingDelayedCall) StopRoutine(pendingDelayedCall);
  pendingDelayedCall = {};
  StopImpatienceAfterDish();
  if (CustomerAnimation* animation = customerAnimation.Get()) animation->Deinitialize();
  customerSubscriptions.Restart();
  // A bubble still open for this customer (the level ended under it) goes back to its pool with
  // the view. One closed when the order ended may be open for another customer by now.
  if (OrderPresentation* bubble = Order()) bubble->Deinitialize();
  orderPresentation = nullptr;
  // Has to follow the bubble's release, since Order finds the bubble by comparing its customer
  // with this one.
  customer.reset();
  // Raised last: ReleasePresentation puts the view in the pool, from where it may be taken again.
  Deinitialized.Raise(*this);
}

// The bubble is pooled and may have passed to another customer, so the stored handle counts only
// while the bubble still names this view's customer.
OrderPresentation* CustomerPresentation::Order() const {
  OrderPresentation* bubble = orderPresentation.Get();
  return bubble && customer && bubble->Customer() == customer.get() ? bubble : nullptr;
}

bool CustomerPresentation::IsPresentationOfCustomer(
    const Restaurants::Customer& searchedCustomer) const {
  return customer.get() == &searchedCustomer;
}

// A point midway between the view and its bubble in x, and a little above the bubble: with the
// view at x = 2 and the bubble at x = 3 it is taken at 2.5. Without a camera the world position is
// returned unchanged.
glm::vec3 CustomerPresentation::GetTutorialScreenPosition() const {
  const glm::vec3 own = GetTransform().Position();
  const glm::vec3 bubble =
      orderPresentationParent ? orderPresentationParent->Transform().Position() : own;
  const glm::vec3 world{(own.x + bubble.x) * 0.5f, bubble.y + TutorialPointRaise, own.z};
  const Engine::Camera* camera = Engine::Camera::Main(Manager());
  return camera ? camera->WorldToScreenPoint(world) : world;
}

// Returns the zero vector when this customer has no bubble.
glm::vec3 CustomerPresentation::GetOrderLikePosition() const {
  OrderPresentation* bubble = Order();
  return bubble ? bubble->GetLikeImagePosition() : glm::vec3{0, 0, 0};
}

// Points a clone's references at its own figure and bubble parent; left as copied, the clones
// would all move the prototype's figure.
void CustomerPresentation::RemapReferences(const Engine::CloneMap& map) {
  customerAnimation = map.Remap(customerAnimation);
  orderPresentationParent = map.Remap(orderPresentationParent);
}

void CustomerPresentationSpawner::Start() {
  if (Restaurants::Game* current = CurrentGame()) Bind(*current);
}

void CustomerPresentationSpawner::Bind(Restaurants::Game& target) {
  // Lets a second Bind replace the first without connecting the signals twice.
  Unbind();
  game = &target;
  target.CustomerSpawned.Connect(this, &CustomerPresentationSpawner::SpawnPresentation,
                                 gameSubscriptions);
  target.CustomerSpawnedInstant.Connect(
      this, &CustomerPresentationSpawner::SpawnPresentationInstantOnPosition, gameSubscriptions);
  // The function holds `this`, so Unbind must clear it while the game still exists.
  target.CustomerPositionOnScreen = [this](const Restaurants::Customer& searched) {
    return CustomerPresentationForCustomer(searched);
  };
  // Spots belong to one game, so a new one starts with them all free.
  customerSpots = {};
  validSpots.clear();
  if (!instancesParent) instancesParent = &Object().AddChild("Instances");
  while (int(pool.size()) < PrefilledViews && presentationPrototype) pool.emplace_back(&Make());
  // Set last, once the signals are connected and the pool has been filled.
  target.IsCustomerSpawnerReady = true;
}

void CustomerPresentationSpawner::Unbind() {
  gameSubscriptions.Restart();
  if (game) game->CustomerPositionOnScreen = nullptr;
  game = nullptr;
}

void CustomerPresentationSpawner::OnDestroy() {
  // Only unhook from a game that is still the current one; a finished level has gone already.
  if (game && game == CurrentGame()) Unbind();
  gameSubscriptions.Restart();
  game = nullptr;
  pool.clear();
}

// Needs a prototype: Bind and both spawn methods test for it beforehand. The copy stays inactive
// until Take hands it out.
CustomerPresentation& CustomerPresentationSpawner::Make() {
  Engine::GameObject& copy =
      Manager().Clone(presentationPrototype->Object(), instancesParent.Get(), false);
  copy.SetActive(false);
  return *copy.GetComponent<CustomerPresentation>();
}

CustomerPresentation& CustomerPresentationSpawner::Take() {
  CustomerPresentation* view = nullptr;
  // Pooled handles whose view has been destroyed come back null and are dropped on the way to a
  // usable one.
  while (!pool.empty() && !view) {
    view = pool.back().Get();
    pool.pop_back();
  }
  if (!view) view = &Make();
  view->Object().SetActive(true);
  // A depth left from the last guest's departure would send this one out along the wrong way.
  view->walkOutDepth.reset();
  view->spawner = this;
  // RemovePresentationFromSpot and ReleasePresentation each drop their own connection when they
  // run, and Take makes both again for the next guest.
  view->WillWalkOut.Connect(this, &CustomerPresentationSpawner::RemovePresentationFromSpot, Life());
  view->Deinitialized.Connect(this, &CustomerPresentationSpawner::ReleasePresentation, Life());
  return *view;
}

// Draws a random free spot, among those with a clear way in when there are some, and books it.
// `position` receives the spot's index and the return value is its local place. It throws when no
// spot is free.
glm::vec3 CustomerPresentationSpawner::PlaceCustomer(CustomerPresentation& presentation,
                                                     int& position) {
  validSpots.clear();
  for (int spot = 0; spot < SpotCount; ++spot)
    if (!customerSpots[spot]) validSpots.push_back(spot);
  if (validSpots.empty())
    throw std::runtime_error(
        "No free spots for customers - limits for logic and presentation don't match.");
  // Guests walk in at one pace, so one sent in from where another walking the same way is now
  // would walk the whole way inside it: a spot whose way in is clear goes first.
  std::size_t clear = 0;
  // Moves the clear spots to the front and cuts off the rest: with 0 and 1 free and only 1 clear,
  // the list becomes 1, 0 and is cut to 1. When none is clear the list keeps its length, and the
  // guest comes in regardless.
  for (std::size_t i = 0; i < validSpots.size(); ++i)
    if (WayInClear(validSpots[i])) std::swap(validSpots[clear++], validSpots[i]);
  if (clear > 0) validSpots.resize(clear);
  position = Base::Random::Default().Pick(validSpots);
  customerSpots[position] = &presentation;
  return localSlotPositions[position];
}

void CustomerPresentationSpawner::SpawnPresentation(Restaurants::Customer& customer) {
  if (!presentationPrototype) {
    Log::Error("Customer spawner " + Object().Name() + " has no customer prototype.");
    return;
  }
  CustomerPresentation& view = Take();
  int position = 0;
  try {
    // Comes before Initialize, which reads the side of the counter from the view's position.
    view.GetTransform().SetLocalPosition(PlaceCustomer(view, position));
  } catch (...) {
    // The view has no customer yet, so its Deinitialize would return without releasing it. The two
    // connections are undone by hand and the view goes back to the pool before the exception
    // travels on.
    view.WillWalkOut.Disconnect(this, &CustomerPresentationSpawner::RemovePresentationFromSpot);
    view.Deinitialized.Disconnect(this, &CustomerPresentationSpawner::ReleasePresentation);
    view.Object().SetActive(false);
    pool.emplace_back(&view);
    throw;
  }
  view.Initialize(customer, position);
}

void CustomerPresentationSpawner::SpawnPresentationInstantOnPosition(
    Restaurants::Customer& customer, int position) {
  if (!presentationPrototype) return;
  // The caller chooses the spot; only its range is checked here, from 0 to SpotCount - 1.
  if (position < 0 || position >= SpotCount) {
    Log::Error("Customer spot " + std::to_string(position) + " does not exist.");
    return;
  }
  CustomerPresentation& view = Take();
  customerSpots[position] = &view;
  view.GetTransform().SetLocalPosition(localSlotPositions[position]);
  view.InitializeOnSpot(customer, position);
}

CustomerPresentation* CustomerPresentationSpawner::CustomerPresentationForCustomer(
    const Restaurants::Customer& searched) const {
  for (const auto& spot : customerSpots)
    if (CustomerPresentation* view = spot.Get(); view && view->IsPresentationOfCustomer(searched))
      return view;
  // A customer whose order has just ended has left its spot but still stands there, served: its
  // bonus pop-up goes over it.
  if (Engine::GameObject* instances = instancesParent.Get())
    for (int i = 0; i < instances->ChildCount(); ++i)
      if (auto* view = instances->Child(i).GetComponent<CustomerPresentation>();
          view && view->Object().ActiveSelf() && view->IsPresentationOfCustomer(searched))
        return view;
  return nullptr;
}

// Null for an index out of range as well as for a free spot.
CustomerPresentation* CustomerPresentationSpawner::OnSpot(int spot) const {
  return spot >= 0 && spot < SpotCount ? customerSpots[spot].Get() : nullptr;
}

// Goes through the instances instead of the spots, so guests on their way out, who hold no spot
// any more, are included.
std::vector<CustomerPresentation*> CustomerPresentationSpawner::Shown() const {
  std::vector<CustomerPresentation*> shown;
  if (Engine::GameObject* instances = instancesParent.Get())
    for (int i = 0; i < instances->ChildCount(); ++i)
      if (auto* view = instances->Child(i).GetComponent<CustomerPresentation>();
          view && view->Object().ActiveInHierarchy())
        shown.push_back(view);
  return shown;
}

// Asks about the point where WalkIn would start the figure. The side test has to agree with
// FacesRight, where an x of 0 also counts as the left half.
bool CustomerPresentationSpawner::WayInClear(int spot) const {
  const float spotX = GetTransform().TransformPoint(localSlotPositions[spot]).x;
  // As `CustomerPresentation` walks in: from its own side, facing the middle.
  const float direction = spotX > 0 ? -1.0f : 1.0f;
  return !SameWayWalkerNear(
      direction, spotX - direction * CustomerPresentation::StartPositionXOffset, nullptr);
}

// Clear when no guest walking the same way is close by and no walker would be jumped over in depth
// as this one steps back.
bool CustomerPresentationSpawner::WayOutClear(const CustomerPresentation& leaving) const {
  return !SameWayWalkerNear(leaving.WalkDirection(), leaving.FigureX(), &leaving) &&
         !PasserInTheWayBack(leaving);
}

// Looks for a walker close in x whose depth lies between the guest's present depth and its way
// out; a larger z is further back. Going from 1.0 to 1.5, a walker at 1.2 holds the guest up,
// while one at 1.0 does not, as it is not behind.
bool CustomerPresentationSpawner::PasserInTheWayBack(const CustomerPresentation& leaving) const {
  const Engine::GameObject* instances = instancesParent.Get();
  if (!instances || !leaving.walkOutDepth) return false;
  const float from = leaving.GetTransform().LocalPosition().z;
  const float to = WayOutDepth(leaving);
  for (int i = 0; i < instances->ChildCount(); ++i) {
    const auto* other = instances->Child(i).GetComponent<CustomerPresentation>();
    if (!other || other == &leaving || !other->Object().ActiveSelf() || !other->IsInitialized() ||
        !other->IsWalking() || std::abs(other->FigureX() - leaving.FigureX()) >= PassingReach)
      continue;
    const float depth = other->GetTransform().LocalPosition().z;
    if (depth > from && depth <= to) return true;
  }
  return false;
}

// Chooses the depth for the walk out. The stored depth lies behind all the spots, but a guest
// standing close behind would see the leaving one jump from in front of it to its back. Where
// there is room, the way out therefore runs just in front of the nearest such guest. Without a
// stored depth the view stays where it is.
float CustomerPresentationSpawner::WayOutDepth(const CustomerPresentation& leaving) const {
  const float from = leaving.GetTransform().LocalPosition().z;
  if (!leaving.walkOutDepth) return from;
  const float behindAll = std::max(from, *leaving.walkOutDepth);
  const Engine::GameObject* instances = instancesParent.Get();
  if (!instances) return behindAll;
  std::optional<float> nearestBehind;
  for (int i = 0; i < instances->ChildCount(); ++i) {
    const auto* other = instances->Child(i).GetComponent<CustomerPresentation>();
    if (!other || other == &leaving || !other->Object().ActiveSelf() || !other->IsInitialized() ||
        other->IsWalking() || std::abs(other->FigureX() - leaving.FigureX()) >= PassingReach)
      continue;
    // Guests standing in front or at the same depth do not matter, since stepping back does not
    // carry the leaving one past them.
    const float depth = other->GetTransform().LocalPosition().z;
    if (depth > from && depth <= behindAll)
      nearestBehind = std::min(depth, nearestBehind.value_or(depth));
  }
  if (!nearestBehind) return behindAll;
  // Left and right walkers keep separate depths here too. Taking LeavingDepth as 0.1 for an
  // example, a guest at 1.0 walking left would go at 1.2. That fits in front of a guest at 1.5,
  // but not of one at 1.15, and then the depth behind all the spots is used.
  const float inFront = from + (leaving.WalkDirection() > 0 ? 1 : 2) * LeavingDepth;
  return inFront < *nearestBehind ? inFront : behindAll;
}

// Tells whether a guest walking in `direction` is within WalkerSpacing of the world x `from`.
// `except` is the guest who asks, which must not count as its own obstacle, or null for a
// newcomer.
bool CustomerPresentationSpawner::SameWayWalkerNear(float direction, float from,
                                                    const CustomerPresentation* except) const {
  const Engine::GameObject* instances = instancesParent.Get();
  if (!instances) return false;
  for (int i = 0; i < instances->ChildCount(); ++i) {
    const auto* other = instances->Child(i).GetComponent<CustomerPresentation>();
    if (!other || other == except || !other->Object().ActiveSelf() || !other->IsInitialized() ||
        !other->IsWalking() || other->WalkDirection() != direction)
      continue;
    // The sign follows the direction of walking: heading left (-1) from 4, a walker at 3.5 gives
    // (3.5 - 4) * -1 = 0.5, so it is ahead.
    const float apart = (other->FigureX() - from) * direction;  // ahead when positive
    if (std::abs(apart) >= WalkerSpacing) continue;
    // One coming in behind to a spot short of this place stops before the two walk together.
    if (apart < 0 && (other->WalkEndX() - from) * direction < WalkerSpacing) continue;
    return true;
  }
  return false;
}

void CustomerPresentationSpawner::RemovePresentationFromSpot(CustomerPresentation& presentation) {
  // A guest whose order has ended still stands at the counter for its clip, and a newcomer may
  // take its spot meanwhile: it steps back behind that spot only, keeping its row, so that a
  // guest walking in along the back row still passes behind it. Then it crosses the whole
  // counter, and the spots stand at two depths: it walks away behind the rearmost spot, and
  // behind a guest there who has stepped back from it in its turn. Guests leaving from the two
  // halves of the counter pass each other on the way, so each way out has a depth of its own:
  // those walking to the left go behind those walking to the right.
  float rearmost = localSlotPositions[0].z;
  for (const glm::vec3& slot : localSlotPositions) rearmost = std::max(rearmost, slot.z);
  glm::vec3 position = presentation.GetTransform().LocalPosition();
  position.z += LeavingDepth;
  presentation.GetTransform().SetLocalPosition(position);
  // A guest who has stepped back from the rearmost spot stands one LeavingDepth behind it. Two
  // therefore pass behind that guest, and three behind those walking right.
  const float wayOut = presentation.WalkDirection() > 0 ? 2 * LeavingDepth : 3 * LeavingDepth;
  presentation.walkOutDepth = std::max(position.z, rearmost + wayOut);
  // The spot is given up once for each visit; Take connects the signal again.
  presentation.WillWalkOut.Disconnect(this,
                                      &CustomerPresentationSpawner::RemovePresentationFromSpot);
  for (auto& spot : customerSpots)
    if (spot.Get() == &presentation) spot = nullptr;
}

void CustomerPresentationSpawner::ReleasePresentation(CustomerPresentation& presentation) {
  presentation.Deinitialized.Disconnect(this, &CustomerPresentationSpawner::ReleasePresentation);
  // Frees the spot of a view that ends without having walked out, which still holds it. After a
  // normal departure this finds nothing.
  for (auto& spot : customerSpots)
    if (spot.Get() == &presentation) spot = nullptr;
  // A destroyed view cannot be used again, so it stays out of the pool.
  if (presentation.Destroyed()) return;
  presentation.Object().SetActive(false);
  pool.emplace_back(&presentation);
}

}  // namespace Simmerak::Gameplay::Views
