#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SettledStep.h"
#include "app/Application.h"
#include "base/Clock.h"
#include "base/MainThread.h"
#include "desktop/BillingStandIn.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Core.h"
#include "framework/purchases/IInAppPurchasesService.h"

namespace App {
namespace {

namespace Google = Tarvello::InAppPurchases::Android::GooglePlayStore;

/// The whole game headless: the billing stand-in shows its payment sheet over the title. With
/// $SIMMERAK_SHOT_DIR the sheet's frame is kept for a person to look at.
class BillingSheetPicture : public Testing::HeadlessGame {
 protected:
  BillingSheetPicture() : HeadlessGame({1920, 1080}) { RunUntilTheCoreIsUp(); }
};

TEST_F(BillingSheetPicture, TheSheetAsksOnScreenAndACancelLeavesNothingInTheLedger) {
  ASSERT_TRUE(Tarvello::Core::IsInitialized());
  // The shipped configuration sells through the Google Play provider over the stand-in.
  auto* purchases = Tarvello::Core::GetService<Tarvello::InAppPurchases::IInAppPurchasesService>();
  ASSERT_NE(purchases, nullptr);
  ASSERT_NE(purchases->DefaultProvider(), nullptr);
  EXPECT_EQ(purchases->DefaultProvider()->Id(), "androidGooglePlayStore");
  EXPECT_EQ(purchases->Providers().size(), 1u);
  auto* billing = dynamic_cast<Desktop::BillingStandIn*>(
      Tarvello::Native::NativeBridge<Google::IInAppPurchases>::Get());
  ASSERT_NE(billing, nullptr);
  billing->purchase("com.ember.gems");
  Run(5);
  Desktop::BillingSheet* sheet = billing->Sheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(sheet->IsShown());
  EXPECT_NE(sheet->Buy(), nullptr);
  EXPECT_NE(sheet->PayLater(), nullptr);
  EXPECT_NE(sheet->Cancel(), nullptr);
  game->Draw();
  if (const char* folder = std::getenv("SIMMERAK_SHOT_DIR"))
    game->Renderer().SaveScreenshot(std::filesystem::path(folder) / "billing-sheet.png");
  sheet->Choose(Desktop::BillingSheet::Choice::Cancel);
  Run(5);
  EXPECT_EQ(billing->Sheet(), nullptr);
  EXPECT_TRUE(billing->Ledger().empty());
}

}  // namespace
}  // namespace App
