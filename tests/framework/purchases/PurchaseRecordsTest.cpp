/*
 * Checks the value types behind a purchase: how a price is cut to its number, how two product
 * records merge, and how purchases and subscription details are read from saved text and written
 * back. Saved text is a row of prefixed fields, and the token and subscription details come out of
 * it without a store being asked. The later cases cover failed purchases and the text printed for
 * debugging.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "base/Clock.h"
#include "framework/purchases/Product.h"
#include "framework/purchases/Purchase.h"
#include "framework/purchases/SubscriptionInfo.h"
#include "framework/purchases/dummy/DummyInAppPurchasesProvider.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::InAppPurchases {
namespace {

// An empty optional in trimmed means that the price holds no digit at all.
struct TrimCase {
  const char* price;
  std::optional<std::string> trimmed;
};

TEST(Product, TrimsThePriceToItsNumberAndKeepsOneDigit) {
  // The cut runs from the first digit to the last, so separators inside survive: "1 234,56 zł"
  // gives "1 234,56". The bytes C2 A0 are a UTF-8 no-break space, and that literal is split after
  // them because a hex escape would otherwise swallow the digits that follow.
  for (auto [price, trimmed] : {TrimCase{"$0.99", "0.99"}, TrimCase{"1 234,56 zł", "1 234,56"},
                                TrimCase{"USD 12.00 (incl. tax)", "12.00"}, TrimCase{"5 €", "5"},
                                TrimCase{"1\xC2\xA0"
                                         "234,00 €",
                                         "1\xC2\xA0"
                                         "234,00"},
                                TrimCase{"free", std::nullopt}, TrimCase{"", std::nullopt}})
    EXPECT_EQ(Product::TrimPrice(price), trimmed) << price;
}

TEST(Product, MergingKeepsHeldValuesOverEmptyOnesButAlwaysTakesInitialized) {
  Product held({}, "gems", "com.gems", ProductType::NonConsumable);
  held.price = "$1.99";
  held.priceAmount = 1.99;
  held.TrimPrice();
  // Everything but the flag set next is empty here, so each value checked after the merge can only
  // have come from held.
  Product fresher({}, "", "", ProductType::None);
  fresher.initialized = true;
  held.Update(fresher);
  EXPECT_EQ(held.Id(), "gems");
  EXPECT_EQ(held.Type(), ProductType::NonConsumable);
  EXPECT_DOUBLE_EQ(held.PriceAmount(), 1.99);
  EXPECT_EQ(held.TrimmedPrice(), "1.99");
  EXPECT_TRUE(held.Initialized());
  // Trimming again after the price is cleared must also clear the old "1.99", not leave it behind.
  held.price.clear();
  held.TrimPrice();
  EXPECT_EQ(held.TrimmedPrice(), "");
}

class PurchaseText : public Testing::EngineFixture {};

struct TextCase {
  const char* text;
  const char* token;
};

TEST_F(PurchaseText, ReadsTheTokenAndDetailsOfSavedText) {
  // Fields are split at "|" and a field's name ends at its first colon, so the token "a:b" stays
  // whole. Of two tokens the later one wins, and a field without a known prefix is skipped.
  for (auto [text, token] : {TextCase{"pt:a:b", "a:b"}, TextCase{"pt:x|pt:y", "y"},
                             TextCase{"nonsense|pt:t", "t"}, TextCase{"", ""}}) {
    Purchase purchase({}, "gems", text);
    EXPECT_EQ(purchase.Token(), token) << text;
    EXPECT_TRUE(purchase.Cached());
    EXPECT_EQ(purchase.State(), PurchaseState::Succeeded);
    EXPECT_EQ(purchase.SubscriptionInfo(), nullptr);
  }
  // The "si:" field carries a nested "ed:" field with the expiry in ticks. The largest tick count
  // keeps the subscription active whatever the clock says.
  Purchase subscribed({}, "vip", "pt:tok|si:ed:" + std::to_string(Base::DateTime::MaxTicks));
  ASSERT_NE(subscribed.SubscriptionInfo(), nullptr);
  EXPECT_TRUE(subscribed.SubscriptionInfo()->Active());
  // Details read from saved text are not live, even while they are active.
  EXPECT_FALSE(subscribed.SubscriptionInfo()->Live());
  // What is written reads back the same.
  Purchase again({}, "vip", subscribed.GetSaveData());
  EXPECT_EQ(again.Token(), "tok");
  EXPECT_EQ(again.SubscriptionInfo()->ExpiryDate(), subscribed.SubscriptionInfo()->ExpiryDate());
}

TEST_F(PurchaseText, SubscriptionDetailsWithoutAFutureExpiryAreInactive) {
  // No field, an empty value, a word and a negative count all fall back to the minimum date
  // instead of throwing.
  for (const char* text : {"", "ed:", "ed:soon", "ed:-5"}) {
    auto info = SubscriptionInfo::FromSaveData(text);
    EXPECT_EQ(info->ExpiryDate(), Base::DateTime::MinValue()) << text;
    EXPECT_EQ(info->State(), SubscriptionState::Inactive) << text;
  }
  // An expiry equal to the present moment is already over.
  SubscriptionInfo now(Base::DateTime::UtcNow());
  EXPECT_EQ(now.State(), SubscriptionState::Inactive);
  for (auto [state, active] :
       {std::pair{SubscriptionState::FreeTrial, true}, std::pair{SubscriptionState::OnHold, false},
        std::pair{SubscriptionState::GracePeriod, false}}) {
    // Writing the state directly shows that Active follows it and not the expiry: FreeTrial is
    // active although the expiry has passed.
    now.state = state;
    EXPECT_EQ(now.Active(), active);
  }
}

TEST_F(PurchaseText, OnlyAnAlreadyOwnedFailureCountsAsRestored) {
  auto provider = std::make_shared<Dummy::DummyInAppPurchasesProvider>();
  for (auto [reason, restored] : {std::pair{PurchaseFailureReason::AlreadyOwned, true},
                                  std::pair{PurchaseFailureReason::UserCancelled, false}}) {
    FailedPurchase failed(provider, "unknown", reason);
    EXPECT_EQ(failed.State(), PurchaseState::Failed);
    EXPECT_EQ(failed.Restored(), restored);
    // The provider has no product called "unknown", so a caller must expect null here.
    EXPECT_EQ(failed.Product(), nullptr);
    EXPECT_EQ(failed.Consumed(), failed.Finalized());
  }
}

TEST_F(PurchaseText, TheDebugTextMasksTheToken) {
  Purchase purchase({}, "gems", "pt:secret-token-1234");
  const std::string text = purchase.ToString();
  EXPECT_EQ(text.find("secret-token"), std::string::npos) << text;
  EXPECT_NE(text.find("1234"), std::string::npos) << text;
}

}  // namespace
}  // namespace Tarvello::InAppPurchases
