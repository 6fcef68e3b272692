#pragma once

#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Label;
}  // namespace Engine
namespace Tarvello::Localization {
class Label;
}
namespace Simmerak::Store {
class SubscriptionModule;
}
namespace Simmerak::UI {
class SubscriptionPanelRewardObject;
}

namespace Simmerak::Subscriptions {

/// A panel's summary of the club: while it runs, the claim of today's gifts or the time to the
/// next ones; otherwise the buy button with the club's price. It follows the subscription
/// module's events and redraws on every frame. The claim button opens the gift panel and the
/// buy button the club's window.
class SubscriptionInfo : public ::Engine::Component {
 public:
  Base::Handle<::Engine::GameObject> headerLabels;
  Base::Handle<::Engine::GameObject> buyButton;
  std::vector<Base::Handle<UI::SubscriptionPanelRewardObject>> rewardObjects;
  Base::Handle<::Engine::Label> priceLabel;
  /// The price label's localized text; when unset, the one on the price label's object.
  Base::Handle<Tarvello::Localization::Label> priceLabelTextSetter;
  Base::Handle<::Engine::GameObject> claimButton;
  Base::Handle<Tarvello::Localization::Label> nextRewardsLabelSetter;
  bool wasInAppInitiated = false;

  void UpdateValues();
  /// Opens the gift panel at once; its claim button claims through the module.
  void ClaimRewards();
  /// Opens the club's window.
  void ShowSubscription();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override { UpdateValues(); }

 private:
  void TakeModule();
  void ShowPrice();

  Store::SubscriptionModule* module = nullptr;
  Base::Lifetime moduleEvents;  // last member, so it ends first
};

}  // namespace Simmerak::Subscriptions
