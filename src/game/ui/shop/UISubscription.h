#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/FoodFestivals.h"
#include "game/config/Reward.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class RectTransform;
}  // namespace Engine
namespace Tarvello::Localization {
class Label;
}  // namespace Tarvello::Localization
namespace Tarvello::InAppPurchases {
class IPurchase;
}

namespace Simmerak::UI {

class UIFoodFestivalRewardObject;

/// A label with one amount of the subscription's daily gift (of the first tier's first day), or
/// the extra coins percentage.
class SubscriptionPanelRewardObject : public ::Engine::Component {
 public:
  Base::Handle<::Engine::Label> rewardLabel;
  Data::ItemType itemType = Data::ItemType::HardCurrency;
  bool nonItemType = false;

  void UpdateValues();

 protected:
  void Start() override { UpdateValues(); }
};

/// The subscription's window: what it gives, its price, the time left and the time to the next
/// gift, its terms, and the buy button.
class UISubscriptionWindow : public UIBaseModalPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  Base::Handle<::Engine::GameObject> trialPanel;
  Base::Handle<::Engine::GameObject> startButton;
  Base::Handle<::Engine::RectTransform> termsPanel;
  Base::Handle<::Engine::GameObject> infoTermButton;
  Base::Handle<::Engine::GameObject> infoTermCloseButton;
  Base::Handle<::Engine::Label> subscriptionTermsInfoLabel;
  std::vector<Base::Handle<SubscriptionPanelRewardObject>> rewardObjects;
  Base::Handle<::Engine::Label> priceLabel;
  /// The price label's localized text; when unset, the one found on the price label.
  Base::Handle<Tarvello::Localization::Label> priceLabelTextSetter;
  Base::Handle<::Engine::GameObject> okButton;
  Base::Handle<::Engine::Label> subscriptionBenefitsLabel;
  Base::Handle<::Engine::Label> subscriptionTimeLeftLabel;
  Base::Handle<::Engine::Label> nextRewardLabel;
  /// The addresses opened when the remote configuration names none.
  std::string privacyPolicyUrl;
  std::string termsOfServiceUrl;
  /// The close, privacy policy and terms of service buttons.
  Base::Handle<::Engine::Button> closeButton;
  Base::Handle<::Engine::Button> privacyPolicyButton;
  Base::Handle<::Engine::Button> termsOfServiceButton;

  /// Shows the window once per save, after 18 levels of San Francisco, unless subscribed.
  bool ShowIfPossible();
  void UpdateValues();
  void BuySubscription();
  void CancelButton() { Tarvello::UI::UIElement::Hide(); }
  void ShowTerms();
  void CloseTerms();
  void OpenPrivacyPolicyUrl();
  void OpenTermsOfServicePolicyUrl();
  void ClearEvents();
  void Callback(const std::shared_ptr<Tarvello::InAppPurchases::IPurchase>& purchase);
  void ProcessBackRequest() override { CancelButton(); }

 protected:
  void Initialize() override;
  void OnWillShow() override;
  void OnWillHide() override;
  void Update() override;

 private:
  void StopListeningToPurchases() { purchaseLife.Restart(); }
  Base::Lifetime moduleLife;
  Base::Lifetime purchaseLife;  // last members, so they end first
};

/// The list of today's subscription gifts, claimed with its button.
class UISubscriptionsReceivePanel : public UIBaseModalPanel {
 public:
  std::vector<Base::Handle<UIFoodFestivalRewardObject>> rewardObjects;
  std::vector<Data::FoodFestivalRewardsAmount> currentRewards;
  int softCurrencyToShow = 0;
  int hardCurrencyToShow = 0;
  Base::Handle<::Engine::Button> claimButton;

  void ForceShow() { ShowContent(); }
  void ShowContent();
  void SetCurrentRewards();
  void OnClaimButton();

 protected:
  void Initialize() override;
};

/// Writes the minutes of an infinite-lives booster into its label's localized text.
class UIBoostInfinityLifeTimeSetter : public ::Engine::Component {
 public:
  std::string boosterId;

  /// The minutes of that booster; 0 for an id that is not one of the three.
  static int Minutes(const std::string& boosterId);

 protected:
  void Start() override;
};

/// What a purchase update means to the subscription window: another product's update, or a
/// pending or unspecified one of the subscription, is not its answer and the window listens on.
enum class SubscriptionAnswer { NotYet, Failed, Succeeded };
SubscriptionAnswer ReadSubscriptionAnswer(const Tarvello::InAppPurchases::IPurchase* purchase,
                                          const std::string& productKey);

/// The address to open for a link: the remote configuration's value when it is a web address
/// (http or https), else the default. Anything else from outside is never handed to the system.
std::string ChooseLinkAddress(const std::string& configured, const std::string& fallback);

}  // namespace Simmerak::UI
