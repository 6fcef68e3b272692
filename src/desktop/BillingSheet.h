#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Signal.h"

namespace Engine {
class Button;
class GameObject;
class SceneManager;
}  // namespace Engine

namespace Desktop {

/// The desktop's payment sheet: a full-screen overlay above everything else that names the
/// product and its price, says the purchase is simulated, and offers "Buy", "Pay later" and
/// "Cancel". While it shows it takes every key, so that nothing under it answers one; the back
/// key cancels. It raises `Answered` once with the choice and then removes itself.
class BillingSheet {
 public:
  enum class Choice { Buy, PayLater, Cancel };

  static constexpr const char* ObjectName = "BillingSheet";
  static constexpr const char* BuyButton = "BillingBuy";
  static constexpr const char* PayLaterButton = "BillingPayLater";
  static constexpr const char* CancelButton = "BillingCancel";
  static constexpr int SortingOrder = 32100;

  BillingSheet(::Engine::SceneManager& scenes, const std::string& productText);
  ~BillingSheet();

  /// The sheet's line for a product: its name, then its price. The sheet speaks English, so
  /// the line reads from the left whatever script the name is in: a price after an Arabic name
  /// would otherwise take that name's direction and show its currency sign after the digits.
  static std::string ProductLine(const std::string& name, const std::string& price);

  Base::Signal<Choice> Answered;

  bool IsShown() const { return static_cast<bool>(root); }
  ::Engine::Button* Buy() const { return buy.Get(); }
  ::Engine::Button* PayLater() const { return payLater.Get(); }
  ::Engine::Button* Cancel() const { return cancel.Get(); }
  /// Answers as the player would.
  void Choose(Choice choice);

 private:
  /// Gives the keys back to whoever held them before the sheet, when the sheet holds them.
  void ReleaseKeys();

  void OnBuy() { Choose(Choice::Buy); }
  void OnPayLater() { Choose(Choice::PayLater); }
  void OnCancel() { Choose(Choice::Cancel); }

  Base::Handle<::Engine::GameObject> root;
  Base::Handle<::Engine::Button> buy;
  Base::Handle<::Engine::Button> payLater;
  Base::Handle<::Engine::Button> cancel;
  Base::Handle<::Engine::GameObject> previousKeyOwner;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Desktop
