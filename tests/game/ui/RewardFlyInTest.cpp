/*
 * Flies reward icons across a hand-built layer in simulated time and checks where each lands and
 * when it counts as arrived. The fixture registers a city HUD, which holds the targets for coins,
 * and the fly-in panel, which holds the icons, with one UI service. A test asks the UI module's
 * animation manager for a flight, steps time by 0.02 seconds and reads anchored positions and the
 * arrival counts fed by the manager's signals. The module and the service sit in global
 * registries, so they are put there before the windows are registered and taken out at the end.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/UIService.h"
#include "game/ui/city/UICityHUD.h"
#include "game/ui/common/UIAnimationsPanel.h"
#include "game/ui/common/UIModule.h"

namespace Simmerak::UI {
namespace {

/// The fly-in layer over a city HUD whose coin counter is 300 right and 200 up of the middle
/// and whose change-city button is 400 left: three coins with their middle points and one gem
/// that lands 100 down.
class RewardFlyIn : public Testing::GameTest {
 protected:
  RewardFlyIn() {
    LoadConfiguration(R"({"AnimationsConfig": {
      "coinsAnimationsData": [{"requiredResourceAmount": 0, "activeRewardsCount": 3,
                               "delayBetweenIconsAppear": 2}],
      "gemsAnimationsData": [{"requiredResourceAmount": 0, "activeRewardsCount": 1,
                              "delayBetweenIconsAppear": 2}]}})");
    Modules::ModulesTestAccess::SetUI(module);
    module->Initialize({});
    service.configNode.mainCanvas.renderMode = 0;
    service.Initialize();
    // The cast makes the stored pointer one to the interface the slot is named after. The service
    // is a member of this fixture, so the slot must be emptied before the fixture goes.
    Tarvello::Core::SetSlot("Tarvello.UI.IUIService",
                            static_cast<Tarvello::UI::IUIService*>(&service));

    ::Engine::GameObject& hudObject = scene.CreateUiObject("UICityHUD");
    hud = &hudObject.AddComponent<UICityHUD>();
    hud->key = "UICityHUD";
    hud->coinAnimationTargetTransform = &Rect(hudObject, "Coins", {300, 200});
    hud->changeCityAnimationTargetTransform = &Rect(hudObject, "Travel", {-400, 0});
    service.RegisterWindow(hud);

    ::Engine::GameObject& layer = scene.CreateUiObject("RewardFlyIn");
    panel = &layer.AddComponent<UIAnimationsPanel>();
    panel->key = "RewardFlyIn";
    panel->centerTransform = &Rect(layer, "Center", {0, 0});
    panel->gemsTarget = &Rect(layer, "GemsTarget", {0, -100});
    // The order matters to the tests: the coin at index 2 gets the middle point (10, -70), and it
    // is the first to fly.
    for (glm::vec2 middle : {glm::vec2(-50, 40), glm::vec2(60, 80), glm::vec2(10, -70)}) {
      RewardIconAnim icon = Icon(layer, "Coin");
      icon.SceneObject()->AddComponent<UIRewardAnimationValues>().middlePoint = middle;
      panel->coins.push_back(icon);
    }
    panel->gems.push_back(Icon(layer, "Gem"));
    panel->visibleOnActivation = true;
    service.RegisterWindow(panel);
    // Activated only now, when both windows are registered and the panel has its icons and
    // targets.
    Animations().SetAnimationPanelActive(true);
    Animations().SingleCoinAnimationFinished.Connect([this] { ++coinsArrived; }, life);
    Animations().SingleGemAnimationFinished.Connect([this] { ++gemsArrived; }, life);
  }
  // Takes things down in reverse: windows leave the service before it is deinitialised, and the
  // slot is emptied before the service member is destroyed.
  ~RewardFlyIn() override {
    service.UnregisterWindow(panel);
    service.UnregisterWindow(hud);
    service.Deinitialize();
    Tarvello::Core::SetSlot("Tarvello.UI.IUIService", nullptr);
    Modules::ModulesTestAccess::Clear();
  }

  ::Engine::RectTransform& Rect(::Engine::GameObject& parent, const std::string& name,
                                glm::vec2 at) {
    ::Engine::GameObject& object = scene.CreateUiObject(name);
    object.SetParent(&parent, false);
    auto& rect = *dynamic_cast<::Engine::RectTransform*>(&object.Transform());
    // Set after parenting, since an anchored position is measured against the parent.
    rect.SetAnchoredPosition(at);
    return rect;
  }
  RewardIconAnim Icon(::Engine::GameObject& parent, const std::string& name) {
    ::Engine::RectTransform& rect = Rect(parent, name, {0, 0});
    rect.Object().AddComponent<UIRewardAnimationEvent>();
    auto& animator = rect.Object().AddComponent<::Engine::Animator>();
    // Keeps the clip from starting merely because the icon becomes active; the flight decides when
    // it plays.
    animator.playOnEnable = false;
    return {&rect, &animator};
  }
  static glm::vec2 At(const RewardIconAnim& icon) { return icon.transform->AnchoredPosition(); }
  void Frames(double seconds) {
    // Stopping a millionth short keeps rounding in the sum of 0.02 steps from adding one step too
    // many: 0.1 seconds is five steps and 0.4 is twenty.
    for (double t = 0; t < seconds - 1e-6; t += 0.02) Step(0.02);
  }
  UIAnimationsManager& Animations() { return *module->AnimationsManager(); }

  std::shared_ptr<UIModule> module = std::make_shared<UIModule>();
  Tarvello::UI::UIService service;
  UICityHUD* hud = nullptr;
  UIAnimationsPanel* panel = nullptr;
  int coinsArrived = 0;
  int gemsArrived = 0;
  // Holds the subscriptions that write to the counters. As the last member it is destroyed first,
  // before the counters.
  Base::Lifetime life;
};

TEST_F(RewardFlyIn, CoinsRestAtTheirMiddlePointsThenLandOnTheCounterOneByOne) {
  // The amounts are 90 and 3, but what flies is set by activeRewardsCount in the configuration:
  // three coin icons and one gem icon. Arrivals therefore count icons, not currency.
  Animations().PlayTopBarAnimation(90, 3, 0, true);
  Step(0.02);
  // The last coin goes first; each waits two steps after the one before.
  const RewardIconAnim& first = panel->coins[2];
  EXPECT_TRUE(first.SceneObject()->ActiveSelf());
  EXPECT_FALSE(panel->coins[0].SceneObject()->ActiveSelf());
  Frames(0.4);
  EXPECT_NEAR(At(first).x, 10, 0.5);
  EXPECT_NEAR(At(first).y, -70, 0.5);
  EXPECT_TRUE(panel->coins[0].SceneObject()->ActiveSelf());
  EXPECT_EQ(coinsArrived, 0);
  // The centre lies at (0, 0), so the offsets from it equal the targets' own positions.
  EXPECT_NEAR(panel->DiffToCoin().x, 300, 0.5);
  EXPECT_NEAR(panel->DiffToCoin().y, 200, 0.5);
  EXPECT_NEAR(panel->DiffToCity().x, -400, 0.5);

  Frames(0.5);  // the first coin's clip has ended on the counter
  EXPECT_EQ(coinsArrived, 1);
  // A landed icon is hidden but keeps its last position, which is why its landing place can still
  // be read below.
  EXPECT_FALSE(first.SceneObject()->ActiveSelf());
  EXPECT_NEAR(At(first).x, 300, 0.5);
  EXPECT_NEAR(At(first).y, 200, 0.5);
  Frames(1);
  EXPECT_EQ(coinsArrived, 3);
  EXPECT_EQ(gemsArrived, 1);
  EXPECT_NEAR(At(panel->gems[0]).y, -100, 0.5);
  // Once everything has landed the count of flying coins is back to zero and the manager no longer
  // waits.
  EXPECT_EQ(panel->ActiveCoinsRewardsCount, 0);
  EXPECT_FALSE(Animations().GetWaitForAnimation());
}

TEST_F(RewardFlyIn, AnotherCitysCoinsGoToTheTravelButtonAndANewRequestRestartsTheFlight) {
  // The last argument is false here, and the coins head for the change-city button instead of the
  // coin counter.
  Animations().PlayTopBarAnimation(90, 0, 0, false);
  Frames(0.1);
  // A second request while coins fly: the first flight's icons end without arriving.
  Animations().PlayTopBarAnimation(90, 0, 0, false);
  Frames(2);
  // Two requests for three coins each give three arrivals, not six, because the flight that was
  // cut off reports none.
  EXPECT_EQ(coinsArrived, 3);
  for (const RewardIconAnim& coin : panel->coins) {
    EXPECT_NEAR(At(coin).x, -400, 0.5);
    EXPECT_NEAR(At(coin).y, 0, 0.5);
  }
}

}  // namespace
}  // namespace Simmerak::UI
