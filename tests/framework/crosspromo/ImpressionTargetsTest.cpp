/*
 * Checks that two impression targets request the tracking links of an ad, each test letting the
 * fixture run until the result of ExecuteImpression completes before it reads the value.
 */
#include "framework/crosspromo/ImpressionTargets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CrossPromoFixture.h"

namespace Tarvello::CrossPromo {
namespace {

using ImpressionTargetsTest = Testing::CrossPromoFixture;

std::shared_ptr<DisplayedAdInfo> Info(std::vector<std::string> links) {
  auto info = std::make_shared<DisplayedAdInfo>();
  info->impressionTrackingUrls = std::move(links);
  return info;
}

TEST_F(ImpressionTargetsTest, TheEngineTargetFiresEachLinkOnceAndSkipsBlankOnes) {
  EngineWebRequestImpressionTarget target;
  auto fired = target.ExecuteImpression(AdUnit::Rewarded,
                                        Info({" ", "https://promo.invalid/i/1", "file:///x"}));
  ASSERT_TRUE(RunUntil([&] { return fired.IsCompleted(); }));
  EXPECT_TRUE(fired.Result());
  EXPECT_EQ(requests, std::vector<std::string>{"https://promo.invalid/i/1"});
  EXPECT_TRUE(console.Has("Skipping null, empty, or whitespace impression URL."));
}

TEST_F(ImpressionTargetsTest, TheDefaultTargetDeliversOnceTheConnectionIsBack) {
  http.SetOffline(true);
  DefaultImpressionTarget target;
  auto fired = target.ExecuteImpression(AdUnit::Rewarded, Info({"", "https://promo.invalid/i/1"}));
  Run(3);
  EXPECT_FALSE(fired.IsCompleted());
  http.SetOffline(false);
  ASSERT_TRUE(RunUntil([&] { return fired.IsCompleted(); }));
  // Running on after completion leaves time for a second send, which would raise the count above
  // 1.
  Run(5);
  EXPECT_TRUE(fired.Result());
  EXPECT_EQ(Count("/i/1"), 1);
}

}  // namespace
}  // namespace Tarvello::CrossPromo
