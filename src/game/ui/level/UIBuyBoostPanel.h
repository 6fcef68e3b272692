#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/RestaurantGameEnums.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace Simmerak::UI {

/// The title and question keys of the booster offer; the title key is empty where the title
/// keeps its text. Throws for a booster the offer does not know.
struct BoostOfferTexts {
  std::string titleKey;
  std::string questionKey;
};
BoostOfferTexts GetBoostOfferTexts(const std::string& boosterId,
                                   Data::Enums::RestaurantGameFailCondition failCondition);

class UIBoostAmountDisplay;

/// One booster's picture in the offer, shown by the count badge that sits on it: how many the
/// player owns, green, or red at none.
struct BoostUI {
  Base::Handle<UIBoostAmountDisplay> uiBoostAmountDisplay;

  /// The badge's booster; empty without a badge.
  std::string BoosterId() const;
};

/// The popup that offers one booster at a critical moment: a second chance, more time or more
/// customers at the end of a lost level, or an instant order. Using it spends one; the use
/// callback runs only when one was spent, and the callbacks go with the showing that used them.
class UIBuyBoostPanel : public UIBaseModalPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  using Action = std::function<void()>;

  std::vector<BoostUI> boostUI;
  Base::Handle<::Engine::Label> windowTitle;
  Base::Handle<::Engine::Label> preFailedQuestion;
  Base::Handle<::Engine::GameObject> useButton;
  Base::Handle<::Engine::GameObject> buyButton;
  Base::Handle<::Engine::Label> buyButtonText;
  /// The close button; it and the buttons on `useButton` and `buyButton` are wired when the
  /// window initializes.
  Base::Handle<::Engine::Button> closeButton;

  using UIBaseModalPanel::Show;
  void Show(const std::string& boosterId, Data::Enums::RestaurantGameFailCondition failCondition,
            Action useBoostCallback, Action cancelCallback);
  /// The name the game flow's popup facade calls it by.
  void ShowOffer(const std::string& boosterId,
                 Data::Enums::RestaurantGameFailCondition failCondition, Action useBoostCallback,
                 Action cancelCallback) {
    Show(boosterId, failCondition, std::move(useBoostCallback), std::move(cancelCallback));
  }
  void UseButtonClicked();
  void BuyButtonClicked();
  void ExitButtonClicked();
  void ProcessBackRequest() override { ExitButtonClicked(); }

  const std::string& CurrentBoosterId() const { return currentBoosterId; }

 protected:
  void Initialize() override;

 private:
  void RefreshTexts();
  void RefreshIcons();
  void RefreshButtons();
  void DropCallbacks();

  Action UseBoostCallback;
  Action CancelCallback;
  Data::Enums::RestaurantGameFailCondition gameFailCondition{};
  std::string currentBoosterId;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
