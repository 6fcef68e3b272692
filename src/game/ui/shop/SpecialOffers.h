#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Routine.h"
#include "base/TimeSpan.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/ui/service/IUIService.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
struct Sprite;
}  // namespace Engine
namespace Tarvello::LiveOps::Offers {
class Offer;
class OffersGroup;
}  // namespace Tarvello::LiveOps::Offers

namespace Simmerak::UI {

/// The pictures of the special offer cards, by sprite id, read from the configuration at start:
/// a group's colour scheme number picks its ribbon, backgrounds and character, its restaurant
/// number the restaurant's picture.
class CommonDataHolder : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<CommonDataHolder> type);
  static constexpr const char* DefaultConfigKey = "CommonDataHolder";
  std::string Key() const override { return DefaultConfigKey; }
  /// The node of the loaded configuration; its defaults (no pictures) without one.
  static std::shared_ptr<CommonDataHolder> Current();

  std::vector<std::string> gemsSprites;
  std::vector<std::string> coinsSprites;
  std::vector<std::string> ribbonsSprites;
  std::vector<std::string> groupOfferBackgroundSprites;
  std::vector<std::string> offerBackgroundSprites;
  std::vector<std::string> charactersOffersSprites;
  std::vector<std::string> restaurantsOffersSprites;
};

/// Puts the picture at `index` of `ids` on the image; a number outside the list, or a sprite
/// no atlas has, leaves the image as it was. False then.
bool SetSpriteFromList(const Base::Handle<::Engine::Image>& image,
                       const std::vector<std::string>& ids, int index);

/// One reward an offer card can show: its icon and amount.
class OfferRewardObject : public ::Engine::Component {
 public:
  std::string rewardId;
  Base::Handle<::Engine::Image> iconImage;
  Base::Handle<::Engine::Label> counter;

  const std::string& RewardId() const { return rewardId; }
  void SetRewardId(std::string value) { rewardId = std::move(value); }
  /// The amount as the counter's value: its localized text's first value when it has one.
  void SetCount(const std::string& text);
  void RemapReferences(const ::Engine::CloneMap& map) override;
};

/// One offer of a group: what it grants, its price or "bought", and its buy button. It buys
/// through the live offers service, reports the purchase to the store module and flies the
/// coins and gems it granted.
class OfferObject : public ::Engine::Component {
 public:
  Base::Handle<::Engine::GameObject> valueSceneObject;
  Base::Handle<::Engine::Label> valueLabel;
  Base::Handle<::Engine::Label> offerName;
  Base::Handle<::Engine::GameObject> purchaseButtonObject;
  Base::Handle<::Engine::Label> priceLabel;
  Base::Handle<::Engine::GameObject> priceHardCurrencyImage;
  Base::Handle<::Engine::GameObject> purchasedObject;
  Base::Handle<::Engine::Image> backgroundImage;
  std::vector<Base::Handle<OfferRewardObject>> rewardObjects;
  Base::Handle<::Engine::GameObject> currencyObject;
  Base::Handle<::Engine::GameObject> otherObject;
  std::shared_ptr<Tarvello::LiveOps::Offers::Offer> liveOpsOffer;
  int softCurrencyAmount = 0;
  int hardCurrencyAmount = 0;
  bool offerFromPopup = false;

  void Initialize(std::shared_ptr<Tarvello::LiveOps::Offers::Offer> offer,
                  const ::Engine::Sprite* backgroundSprite, bool fromPopup);
  void SetupOffer();
  void RefreshCurrencies();
  OfferRewardObject* GetOfferRewardObjectForId(const std::string& id) const;
  void BuyOffer();
  void OnStoreInitializationSuccess() { SetupOffer(); }
  void OfferPurchaseSuccess(Tarvello::LiveOps::Offers::Offer& offer);
  void OfferPurchaseFailed(Tarvello::LiveOps::Offers::Offer& offer);
  void RemapReferences(const ::Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
};

/// What the three group cards share: the group, its offer cards and the timer of its remaining
/// time, which runs while the card is active.
class SpecialOfferGroupObject : public ::Engine::Component {
 public:
  Base::Handle<::Engine::Label> timerLabel;
  std::vector<Base::Handle<OfferObject>> offerObjects;
  std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup> liveOpsOffersGroup;
  Base::RoutineHandle TimerUpdateRoutineHandler;

  virtual void InitializeForGroupOffer(
      std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup> offersGroup, bool popup) = 0;
  virtual void SetupScheme() {}
  /// The text of one timer step for that remaining time.
  std::string TimerText(Base::TimeSpan remaining) const;
  void RemapReferences(const ::Engine::CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// The cards a group fills: slot i gets offer i while both exist.
  void FillOffers(const ::Engine::Sprite* background, bool popup);
  /// The localised title: the group's "name" label, or the generic special offer title.
  std::string GroupTitle() const;
  /// The number a group label holds; none without the label or a number in it.
  std::optional<int> GroupLabelNumber(const std::string& label) const;
  virtual bool PrefixTimeLeft() const { return true; }
  /// False where the card congratulates instead of counting down.
  bool showTimer = true;

 private:
  static Base::Routine RefreshTimer(Base::Handle<SpecialOfferGroupObject> card);
  void StopTimer();
};

/// A recurring offer group in one of several colour schemes, with a character.
class SpecialOfferCyclicObject : public SpecialOfferGroupObject {
 public:
  static constexpr const char* Visual = "cyclic";
  Base::Handle<::Engine::Label> offerNameLabel;
  Base::Handle<::Engine::Image> backgroundImage;
  Base::Handle<::Engine::Image> characterImage;
  Base::Handle<::Engine::Image> offerRibbonImage;
  int colorScheme = 0;

  void InitializeForGroupOffer(std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup> offersGroup,
                               bool popup) override;
  void SetupScheme() override;
  void RemapReferences(const ::Engine::CloneMap& map) override;
};

/// An offer group tied to a restaurant, with its picture; in a popup it congratulates instead
/// of counting down.
class SpecialOfferProgressObject : public SpecialOfferGroupObject {
 public:
  static constexpr const char* Visual = "progress";
  Base::Handle<::Engine::Label> offerNameLabel;
  Base::Handle<::Engine::Image> backgroundImage;
  Base::Handle<::Engine::Image> restaurantImage;
  Base::Handle<::Engine::Image> offerRibbonImage;
  Base::Handle<::Engine::GameObject> congratulationsSceneObject;

  void InitializeForGroupOffer(std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup> offersGroup,
                               bool popup) override;
  void RemapReferences(const ::Engine::CloneMap& map) override;
};

/// The starter pack group: its offers and a bare countdown.
class SpecialOfferStarterPackObject : public SpecialOfferGroupObject {
 public:
  static constexpr const char* Visual = "starter_pack";
  void InitializeForGroupOffer(std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup> offersGroup,
                               bool popup) override;

 protected:
  bool PrefixTimeLeft() const override { return false; }
};

/// A popup showing one offer group's card; it records the group as presented. The back key
/// closes it as its close button does.
class UISpecialOfferPanel : public UIBaseStandardPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  Base::Handle<SpecialOfferGroupObject> offerGroupObject;
  Base::Handle<::Engine::Button> closeButton;

  void ShowForOffersGroup(std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup> offersGroup);
  void Close() { Tarvello::UI::UIElement::Hide(); }
  void ProcessBackRequest() override { Close(); }

 protected:
  void Initialize() override;
};

class UISpecialOfferCyclicPanel : public UISpecialOfferPanel {};
class UISpecialOfferProgressPanel : public UISpecialOfferPanel {};
class UISpecialOfferStarterPackPanel : public UISpecialOfferPanel {};

/// What the last step of a city entry goes by, read from the game as it runs.
struct CityEntryOfferFacts {
  bool atStartUp = false;           // the game has just started in the city
  bool loginRewardWaiting = false;  // the day's login reward is not yet claimed
  bool inAppPurchasesOff = false;
  bool offersVisible = false;  // the player's group for the offers flag is "offers_visible"
  /// The live offer groups available for every placement, in the service's order.
  std::vector<std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup>> groups;
};

/// What that step opens: the day's login greeting, a live offer group in the look its "visual"
/// names (which may be a look no popup shows), or nothing.
struct CityEntryOffer {
  enum class Kind { None, LoginGreeting, LiveOffer };
  Kind kind = Kind::None;
  std::shared_ptr<Tarvello::LiveOps::Offers::OffersGroup> group;
  std::string visual;
};

/// At start-up a waiting login reward greets the player in place of an offer. Otherwise,
/// unless real-money purchases are off or the player's group does not see offers, the first
/// group not yet presented that names a look is the entry's offer.
CityEntryOffer ChooseCityEntryOffer(const CityEntryOfferFacts& facts);

/// The last step of a city entry: the day's login greeting, or else the live offer, whose popup
/// records its group as presented; all data is saved after the offer step. So a group is
/// offered at most once and one offer at most per entry. Returns whether a window opened.
bool ShowCityEntryOffer(bool atStartUp);

/// The live offer step alone (no greeting), as `ShowCityEntryOffer` runs it.
bool ShowNextLiveOfferPopup();

}  // namespace Simmerak::UI
