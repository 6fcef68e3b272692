/*
 * Runs a debug scene in which a configured customer can be picked and its animations played by
 * button. The state loads the art bundles and then the scene; a problem on the way is kept as text
 * in failure, and OnEntered reads it to go back to the city. In the scene, the list populator
 * makes one entry per customer, and a click passes the id and its kind to UpdateVisuals, which
 * rebuilds the figure and walks it in. The reaction buttons act on that same figure, and a
 * walk-out waits on a delayed call that choosing another customer cancels.
 */
#include "game/debug/DebugCustomerPresentationState.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Figure.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/states/IStateService.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Configuration.h"
#include "game/config/GlobalConfig.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/flow/FlowSupport.h"
#include "game/gameplay/views/CustomerAnimation.h"
#include "game/modules/assets/IAssets.h"
#include "game/modules/assets/SkelarBundleLoader.h"

namespace Simmerak::Debug {

namespace {

using AnimationType = Gameplay::Enums::CustomerAnimationType;

constexpr const char* Tag = "[DebugCustomerPresentationState]";
/// The city whose ordinary customers stand in for "any customer".
constexpr const char* DefaultCity = "sf";
constexpr float ImpatientBlendSeconds = 0.5f;
constexpr float ReactionDelaySeconds = 0.3f;
constexpr float WalkOutDistance = 5;

::Engine::SceneManager* Scenes() { return Tarvello::Engine::EngineContext::Scenes(); }

// Unscaled time keeps the load limits counting while game time is slowed or paused.
double Now() {
  ::Engine::SceneManager* scenes = Scenes();
  return scenes ? scenes->Time().unscaledTime : 0;
}

Data::Configuration* Config() { return Data::Configuration::Current(); }

// The configured delay, or 2 when there is no configuration or no global section. WalkIn passes it
// on once, WalkOut doubled.
float InitializationDelay() {
  Data::Configuration* config = Config();
  return config && config->Global() ? config->Global()->CustomerInitializationDelay() : 2;
}

}  // namespace

// The state.

Base::Routine DebugCustomerPresentationState::LoadBundle(std::string name) {
  // The name is a by-value parameter because the coroutine outlives the call that starts it: the
  // copy stays in its frame across each wait. The outcome is told only through failure, which the
  // caller must check after awaiting.
  Data::AssetBundles::IAssets* assets = Flow::Assets();
  if (!assets) {
    Fail("no asset module to load bundle " + name);
    co_return;
  }
  // Only requests the load; the loop below asks once a frame whether it is done.
  assets->LoadAssetBundle(name);
  const double until = Now() + LoadLimitSeconds;
  while (!assets->IsAssetBundleLoaded(name)) {
    // A bundle this game does not have, or whose load failed, is neither loaded nor loading.
    if (!assets->IsLoadingAssetBundle(name)) {
      Fail("bundle " + name + " is not one of the game's bundles, or could not be loaded");
      co_return;
    }
    if (Now() > until) {
      Fail("bundle " + name + " did not load within the time allowed");
      co_return;
    }
    // Gives the frame back to the engine; without this the loop would spin and hold up the main
    // loop.
    co_await Base::NextFrame{};
  }
}

Base::Routine DebugCustomerPresentationState::ProcessLoad() {
  // Cleared on each load so that a failure or a departure from an earlier visit cannot send this
  // one straight back to the city or block its return.
  failure.clear();
  sceneLoaded = false;
  leaving = false;
  std::vector<std::string> bundles = {CustomersBundle, AtlasBundle};
  Data::Configuration* config = Config();
  if (Data::ISpecialCustomersConfig* specials = config ? config->SpecialCustomers() : nullptr)
    for (const std::string& id : specials->AllSpecialCustomersIds()) {
      // A special customer of a city without bundles of its own needs none; a bundle that
      // several share is loaded once.
      const std::string bundle = specials->GetSpecialCustomerBundleId(id);
      if (!bundle.empty() && std::find(bundles.begin(), bundles.end(), bundle) == bundles.end())
        bundles.push_back(bundle);
    }
  // Bundles load one after another, and the first failure ends the whole load before the scene is
  // touched. LoadBundle does not throw, so the text in failure is the only sign.
  for (const std::string& bundle : bundles) {
    co_await LoadBundle(bundle);
    if (!failure.empty()) co_return;
  }
  ::Engine::SceneManager* scenes = Scenes();
  if (!scenes || !scenes->IsRegistered(SceneName)) {
    Fail(std::string("the game has no scene ") + SceneName);
    co_return;
  }
  // Additive, so the scenes already loaded stay in place.
  auto operation = scenes->LoadSceneAsync(SceneName, ::Engine::LoadMode::Additive);
  const double until = Now() + LoadLimitSeconds;
  // A null operation skips the wait and is reported together with a failed one below.
  while (operation && !operation->IsDone()) {
    if (Now() > until) {
      Fail(std::string("scene ") + SceneName + " did not load within the time allowed");
      co_return;
    }
    co_await Base::NextFrame{};
  }
  if (!operation || operation->Failed()) {
    Fail(std::string("scene ") + SceneName + " could not be loaded");
    co_return;
  }
  // Set only once the scene is really there; ProcessUnload uses it to decide whether there is a
  // scene to remove.
  sceneLoaded = true;
}

Base::Routine DebugCustomerPresentationState::ProcessUnload(
    std::shared_ptr<Tarvello::States::State>) {
  // The scene goes before the customers' bundle, because the figures in it are built from that
  // bundle's data.
  if (sceneLoaded) {
    sceneLoaded = false;
    if (::Engine::SceneManager* scenes = Scenes(); scenes && scenes->IsLoaded(SceneName)) {
      auto operation = scenes->UnloadSceneAsync(SceneName);
      // The wait is bounded and its end is not reported: after the limit, unloading simply moves
      // on to the bundle.
      const double until = Now() + LoadLimitSeconds;
      while (operation && !operation->IsDone() && Now() <= until) co_await Base::NextFrame{};
    }
  }
  // The kitchen's art and the special customers' bundles stay, as they do after a level.
  if (Data::AssetBundles::IAssets* assets = Flow::Assets())
    assets->UnloadAssetBundle(CustomersBundle, true);
}

void DebugCustomerPresentationState::OnEntered(Tarvello::States::State* previousState) {
  State::OnEntered(previousState);
  // ProcessLoad can only record what went wrong; the switch back is made here, once the state has
  // been entered.
  if (!failure.empty()) ReturnToCity();
}

void DebugCustomerPresentationState::ProcessBackRequest() { ReturnToCity(); }

void DebugCustomerPresentationState::Fail(const std::string& why) {
  // Any text here means failure, since callers test only whether it is empty, so why must never be
  // empty.
  failure = why;
  Tarvello::Log::ErrorFormat("{0} Cannot show the customers: {1}", Tag, why);
}

void DebugCustomerPresentationState::ReturnToCity() {
  // Back requests can repeat, or follow a failed load; only the first asks for a state switch,
  // until ProcessLoad resets the flag.
  if (leaving) return;
  leaving = true;
  if (Tarvello::States::IStateService* states = Tarvello::Core::States())
    states->SwitchState(CityState);
}

// The list.

void CustomerAssetListPopulator::Start() {
  Data::Configuration* config = Config();
  if (!config) return;
  // The flag given with each id records which table it came from, and InitializeAnimation looks it
  // up in that table alone.
  if (Data::IAssetsConfig* assets = config->Assets())
    for (const auto& look : assets->CustomerAssetsData())
      if (look) AddEntry(look->CustomerId(), false);
  // An id without a record gets no entry, since choosing it could show nothing.
  if (Data::ISpecialCustomersConfig* specials = config->SpecialCustomers())
    for (const std::string& id : specials->AllSpecialCustomersIds())
      if (specials->GetSpecialCustomerData(id)) AddEntry(id, true);
}

void CustomerAssetListPopulator::AddEntry(const std::string& id, bool special) {
  ::Engine::GameObject* templateItem = listItem.Get();
  ::Engine::GameObject* parent = objectsParent.Get();
  if (!templateItem || !parent) return;
  ::Engine::GameObject& entry = Manager().Clone(*templateItem, parent);
  entry.SetName(id);
  if (auto* label = entry.GetComponentInChildren<::Engine::Label>(true)) label->SetText(id);
  // Set explicitly, so that an entry appears even when the template it is cloned from is kept
  // inactive.
  entry.SetActive(true);
  if (auto* button = entry.GetComponent<::Engine::Button>()) {
    // The click handler holds a handle and its own copy of the id, not a pointer or reference: the
    // view may be gone by the time of a click, and Get() then gives null.
    Base::Handle<DebugCustomerPresentation> view = presentation;
    button->Clicked.Connect(
        [view, id, special] {
          if (DebugCustomerPresentation* shown = view.Get()) shown->UpdateVisuals(id, special);
        },
        button->Life());
  }
}

// The customer.

void DebugCustomerPresentation::Start() {
  // All five button connections below are tied to this one lifetime, which is begun anew before
  // they are made.
  buttons.Restart();
  if (::Engine::Button* button = impatientButton.Get())
    button->Clicked.Connect(this, &DebugCustomerPresentation::ToggleImpatient, buttons);
  if (::Engine::Button* button = walkInButton.Get())
    button->Clicked.Connect(this, &DebugCustomerPresentation::TriggerWalkIn, buttons);
  if (::Engine::Button* button = singleDishButton.Get())
    button->Clicked.Connect(this, &DebugCustomerPresentation::TriggerSingleDishAnim, buttons);
  if (::Engine::Button* button = servedButton.Get())
    button->Clicked.Connect([this] { TriggerWalkOut(true); }, buttons);
  if (::Engine::Button* button = notServedButton.Get())
    button->Clicked.Connect([this] { TriggerWalkOut(false); }, buttons);
  // The first customer shown is an ordinary one; if customerId is empty, a random look is chosen.
  isSpecialCustomer = false;
  InitializeAnimation();
  WalkIn();
}

// Also the entry point for the list's buttons. The fields must be set before InitializeAnimation,
// which reads the id and the kind from them, and WalkIn comes last so that it moves the new
// figure.
void DebugCustomerPresentation::UpdateVisuals(const std::string& newCustomerId,
                                              bool specialCustomer) {
  // The customer shown before goes at once: its walk-out never reaches this one.
  pendingDelayedCall.Restart();
  walkOutPending = false;
  // Stops the old figure's idle loop before its skeleton is replaced.
  if (auto* animation = customerAnimation.Get()) animation->StopIdleLoop();
  customerId = newCustomerId;
  isSpecialCustomer = specialCustomer;
  isImpatient = false;
  InitializeAnimation();
  WalkIn();
}

// Exactly 0 counts as left. The answer sets the mirroring, the side a customer enters from and the
// side it leaves by.
bool DebugCustomerPresentation::StandsRight() const { return GetTransform().Position().x > 0; }

void DebugCustomerPresentation::InitializeAnimation() {
  Gameplay::Views::CustomerAnimation* animation = customerAnimation.Get();
  Data::Configuration* config = Config();
  if (!animation || !config) return;
  // Both branches fill these, and the code after them treats either kind of customer alike. A
  // special customer leaves skinName empty.
  std::shared_ptr<const ::Engine::FigureData> skeleton;
  Data::CustomerAnimationSettings settings;
  std::string skinName;
  // An empty id takes this branch even when the special flag is set, because there is no record to
  // look up without an id.
  if (!isSpecialCustomer || customerId.empty()) {
    Data::IAssetsConfig* assets = config->Assets();
    std::shared_ptr<const Data::CustomerAssetsData> look;
    if (assets)
      look = customerId.empty() ? assets->GetRandomCustomerAssetData(DefaultCity)
                                : assets->GetCustomerAssetData(customerId);
    // Returning here leaves the figure and the caption as they were.
    if (!look) {
      Tarvello::Log::ErrorFormat("{0} No customer look is named \"{1}\"", Tag, customerId);
      return;
    }
    settings = look->AnimationSettings();
    skinName = look->SkinName();
    // Ordinary customers share one bundle, loaded by ProcessLoad; a special one names its own
    // bundle below.
    skeleton = Data::AssetBundles::SkelarBundleLoader::Load(
        DebugCustomerPresentationState::CustomersBundle, look->SkelarAssetData());
  } else {
    Data::ISpecialCustomersConfig* specials = config->SpecialCustomers();
    auto record = specials ? specials->GetSpecialCustomerData(customerId) : nullptr;
    if (!record) {
      Tarvello::Log::ErrorFormat("{0} No special customer is named \"{1}\"", Tag, customerId);
      return;
    }
    settings = record->AnimationSettings();
    skeleton = Data::AssetBundles::SkelarBundleLoader::Load(
        specials->GetSpecialCustomerBundleId(customerId), record->SkelarAssetData());
  }
  if (!skeleton) return;  // the loader has said why
  ResolveXFlip(settings.walkingDirectionMatters, settings.verticalFlip);
  // The skeleton is moved away here and must not be used afterwards.
  animation->Initialize(std::move(skeleton), Data::AssetBundles::SkelarBundleLoader::Sprites(),
                        settings, skinName);
  // Without a skin name the figure is given its first skin by index, which is the case for every
  // special customer.
  if (skinName.empty())
    if (::Engine::Figure* figure = animation->Animation()) figure->SetSkin(0);
  animation->ResetAnimation();
  if (::Engine::Label* label = caption.Get())
    label->SetText(customerId.empty() ? std::string("any customer") : customerId);
}

void DebugCustomerPresentation::ResolveXFlip(bool walkingDirectionMatters, bool verticalFlip) {
  // The figure turns, not the view, so that its walks keep the view's directions.
  Gameplay::Views::CustomerAnimation* animation = customerAnimation.Get();
  if (!animation) return;
  ::Engine::Transform& view = animation->GetTransform();
  // The whole scale is read and written back so that only the sign of x changes, and y and z keep
  // their values.
  glm::vec3 scale = view.LocalScale();
  bool mirrored = walkingDirectionMatters && StandsRight();
  // The two reasons to mirror cancel out. At x = 2 with walkingDirectionMatters set, a scale of 1
  // becomes -1; with verticalFlip set as well it stays 1.
  if (verticalFlip) mirrored = !mirrored;
  // Taking the absolute value first makes the result independent of earlier calls: a scale that is
  // already -1 is not flipped back by a second call.
  scale.x = mirrored ? -std::abs(scale.x) : std::abs(scale.x);
  view.SetLocalScale(scale);
}

void DebugCustomerPresentation::WalkIn() {
  Gameplay::Views::CustomerAnimation* animation = customerAnimation.Get();
  if (!animation) return;
  // Each entrance starts calm, so the impatience button turns impatience on at its next press.
  isImpatient = false;
  animation->ResetAnimation();
  // The customer enters from the side it stands on: at x = 2 it starts at +StartPositionXOffset
  // and moves to {0, 0}, the point WalkOut later starts from.
  const glm::vec2 start{StandsRight() ? StartPositionXOffset : -StartPositionXOffset, 0};
  // The idle loop begins in the callback, not right after the call, so that it does not replace
  // the walk. The handle is read again there because the view may have gone meanwhile.
  animation->MoveIn(start, {0, 0}, InitializationDelay(), [this] {
    if (auto* shown = customerAnimation.Get()) shown->StartIdleLoop();
  });
}

void DebugCustomerPresentation::ToggleImpatient() {
  Gameplay::Views::CustomerAnimation* animation = customerAnimation.Get();
  if (!animation) return;
  isImpatient = !isImpatient;
  if (isImpatient) {
    // The idle loop has to stop first, or it could play over the impatient animation; switching
    // impatience off hands control back to it.
    animation->StopIdleLoop();
    animation->BlendInto(AnimationType::Impatient, ImpatientBlendSeconds);
  } else {
    animation->StartIdleLoop();
  }
}

void DebugCustomerPresentation::TriggerWalkIn() { WalkIn(); }

void DebugCustomerPresentation::TriggerSingleDishAnim() {
  Gameplay::Views::CustomerAnimation* animation = customerAnimation.Get();
  if (!animation) return;
  animation->Play(AnimationType::SingleDish, ReactionDelaySeconds);
  // The reaction interrupts the impatient animation, so that one is queued to follow, and the
  // figure goes on matching isImpatient.
  if (isImpatient) animation->PlayQueued(AnimationType::Impatient);
}

void DebugCustomerPresentation::TriggerWalkOut(bool served) {
  Gameplay::Views::CustomerAnimation* animation = customerAnimation.Get();
  if (!animation) return;
  animation->StopIdleLoop();
  // The value Play returns becomes the delay before WalkOut, which ties the departure to the
  // chosen reaction.
  const float duration = served ? animation->Play(AnimationType::Served, ReactionDelaySeconds)
                                : animation->Play(AnimationType::NotServed);
  // Drops a walk-out still waiting from an earlier press, so that two quick presses lead to one
  // departure, timed by the second.
  pendingDelayedCall.Restart();
  walkOutPending = true;
  if (Tarvello::Engine::IEngineBehaviourHostService* host = Tarvello::Core::EngineBehaviourHost())
    host->InvokeAfter([this] { WalkOut(); }, duration, pendingDelayedCall.GetToken());
}

void DebugCustomerPresentation::WalkOut() {
  walkOutPending = false;
  Gameplay::Views::CustomerAnimation* animation = customerAnimation.Get();
  if (!animation) return;
  // The customer crosses to the opposite side: one standing at x = 2 came in from the right and
  // leaves towards -5, walking the same way both times.
  const glm::vec2 end{StandsRight() ? -WalkOutDistance : WalkOutDistance, 0};
  // No callback is given, so nothing follows the departure until WalkIn runs again, from its
  // button or through UpdateVisuals.
  animation->MoveOut({0, 0}, end, 2 * InitializationDelay(), {});
}

}  // namespace Simmerak::Debug
