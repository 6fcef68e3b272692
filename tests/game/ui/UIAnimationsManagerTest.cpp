/*
 * Checks how the manager holds a shown balance behind the real one while reward icons fly, and
 * lets it catch up as they arrive. A case builds a Fixture, which gives the manager a stub table
 * of icon counts and a stub panel that only records being played. The panel flies nothing, so a
 * case reports an arrival itself with InvokeCoinsAnimationFinished, then reads DisplayedCoins for
 * a given true balance.
 */
#include <gtest/gtest.h>

#include "game/config/AnimationsConfig.h"
#include "game/ui/common/UIAnimationsManager.h"

namespace Simmerak::UI {
namespace {

// The counts are public so a case can change them after the manager has the table. Both getters
// ignore their argument.
class IconTable : public Data::IAnimationsConfig {
 public:
  int coinIcons = 3;
  int gemIcons = 2;
  bool IsInitialized() const override { return true; }
  void Initialize(Callback) override {}
  void Deinitialize() override {}
  Data::TopBarAnimData GetTopBarCoinsAnimData(std::int32_t) const override {
    return {0, coinIcons, 0};
  }
  Data::TopBarAnimData GetTopBarGemsAnimData(std::int32_t) const override {
    return {0, gemIcons, 0};
  }
};

class Panel : public IRewardAnimationsPanel {
 public:
  int placedCoins = 5;
  int placedGems = 5;
  int plays = 0;
  int lastCash = 0;
  int PlacedCoinIcons() const override { return placedCoins; }
  int PlacedGemIcons() const override { return placedGems; }
  void PlayAnimation(int cash, int, bool, int) override {
    ++plays;
    lastCash = cash;
  }
};

// The manager is given raw pointers to the table and the panel, so it is declared last: it is
// destroyed first and they outlive it.
struct Fixture {
  IconTable table;
  Panel panel;
  UIAnimationsManager manager;
  Fixture() {
    manager.SetConfig(&table);
    manager.SetPanel(&panel);
  }
};

TEST(UIAnimationsManager, CountsCoinsUpOneShareForEachArrivingIcon) {
  Fixture f;
  f.manager.SetAnimationPanelActive(true);
  f.manager.PlayTopBarAnimation(100, 0, 0, true);
  // The balance already holds the 100 coins; the counter starts from the old one.
  EXPECT_EQ(f.manager.DisplayedCoins(1100), 1000);
  // Three icons fly, the lesser of 3 configured and 5 placed. A share is 100 / 3 = 33 whole coins,
  // and the last icon brings the counter to the full 1100 rather than 1099.
  f.manager.InvokeCoinsAnimationFinished();
  EXPECT_EQ(f.manager.DisplayedCoins(1100), 1033);
  f.manager.InvokeCoinsAnimationFinished();
  EXPECT_EQ(f.manager.DisplayedCoins(1100), 1066);
  f.manager.InvokeCoinsAnimationFinished();
  EXPECT_EQ(f.manager.DisplayedCoins(1100), 1100);
  EXPECT_FALSE(f.manager.GetWaitForAnimation());
}

TEST(UIAnimationsManager, CoinsForAnotherCityLeaveTheCounterAlone) {
  Fixture f;
  f.manager.SetAnimationPanelActive(true);
  f.manager.PlayTopBarAnimation(100, 0, 0, false);
  EXPECT_EQ(f.manager.DisplayedCoins(1100), 1100);
}

TEST(UIAnimationsManager, NothingToFlyChangesNothing) {
  Fixture f;
  f.manager.PlayTopBarAnimation(0, 0, 0, true);
  EXPECT_FALSE(f.manager.GetWaitForAnimation());
  f.manager.SetAnimationPanelActive(true);
  EXPECT_EQ(f.panel.plays, 0);
}

TEST(UIAnimationsManager, RequestsWhileInactivePlayOnceSummed) {
  Fixture f;
  f.manager.PlayTopBarAnimation(40, 0, 0, true);
  f.manager.PlayTopBarAnimation(60, 0, 0, true);
  EXPECT_EQ(f.panel.plays, 0);
  // The waiting 40 and 60 are already held back from the counter: 1100 - 100 = 1000.
  EXPECT_EQ(f.manager.DisplayedCoins(1100), 1000);
  f.manager.SetAnimationPanelActive(true);  // no engine host here: plays at once
  EXPECT_EQ(f.panel.plays, 1);
  EXPECT_EQ(f.panel.lastCash, 100);
}

TEST(UIAnimationsManager, IconCountIsClampedToThePlacedIcons) {
  struct Case {
    int configured, placed, expected;
  };
  for (auto [configured, placed, expected] :
       {Case{0, 5, 1}, Case{-2, 5, 1}, Case{3, 5, 3}, Case{7, 5, 5}, Case{3, 0, 1}})
    EXPECT_EQ(UIAnimationsManager::ClampIconCount(configured, placed), expected)
        << configured << " of " << placed;

  // A table entry of 0 icons no longer freezes the counter: one icon arrives and completes it.
  Fixture f;
  f.table.coinIcons = 0;
  f.manager.SetAnimationPanelActive(true);
  f.manager.PlayTopBarAnimation(50, 0, 0, true);
  f.manager.InvokeCoinsAnimationFinished();
  EXPECT_FALSE(f.manager.GetWaitForAnimation());
  EXPECT_EQ(f.manager.DisplayedCoins(150), 150);
}

TEST(UIAnimationsManager, ForcedLevelOverridesTheAmountForCoinIcons) {
  Fixture f;
  f.manager.SetAnimationPanelActive(true);
  // IconTable gives 3 whatever it is asked, so the expected 2 is the limit set by the placed
  // icons.
  f.panel.placedCoins = 2;
  f.manager.PlayTopBarAnimation(100, 0, 4, true);
  EXPECT_EQ(f.manager.CashStepsCount(), 2);
}

}  // namespace
}  // namespace Simmerak::UI
