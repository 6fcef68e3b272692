// The data-point module's older surface: every call answers nothing and calls nothing back.
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include "game/legacy/DataPointProviderLegacy.h"

namespace {

using OlderDataPoint = DataPointProvider::DataPoint;

// No fixture or module set-up runs first, so the null and false answers come from the calls alone.
TEST(OlderDataPoint, AnswersNothingAndNeverCallsBack) {
  int calls = 0;
  // A generic variadic lambda converts to whichever callback signature an overload takes, so one
  // counter serves all the calls below.
  auto called = [&calls](auto&&...) { ++calls; };
  EXPECT_EQ(OlderDataPoint::ConfigNode(), nullptr);
  EXPECT_EQ(OlderDataPoint::DataPointClient(), nullptr);
  EXPECT_EQ(OlderDataPoint::DefaultAliasingServiceKey(), nullptr);
  OlderDataPoint::GetAccessCode("GameServices", called);
  OlderDataPoint::AssignAlias("Cloud", called);
  OlderDataPoint::AssignAlias("Cloud", "GameServices", called);
  OlderDataPoint::AssignAliases({"Cloud"}, called);
  OlderDataPoint::AssignAliases({"Cloud"}, "GameServices", called);
  OlderDataPoint::ClearAlias("Cloud", called);
  OlderDataPoint::ClearAlias("Cloud", "GameServices", called);
  OlderDataPoint::ClearAliases({"Cloud"}, called);
  OlderDataPoint::ClearAliases({"Cloud"}, "GameServices", called);
  OlderDataPoint::GetDataPointWithAlias("Cloud", "GameServices", "alias", called);
  OlderDataPoint::CreateReadOnlyDataContainer("Cloud", "alias", called);
  // Read only after the last call that takes the callback, so a callback run inside any of them
  // shows up here.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(OlderDataPoint::HasAlias("Cloud"));
  EXPECT_FALSE(OlderDataPoint::HasAlias("Cloud", "GameServices"));
  EXPECT_FALSE(OlderDataPoint::HasAlias("Cloud", "GameServices", "alias"));
  EXPECT_EQ(OlderDataPoint::GetAliases("Cloud"), nullptr);
  // Both pointers start out non-null. The null checks at the end therefore prove that the two
  // calls clear their output argument as well as returning false; with null at the start they
  // would pass even if nothing was written.
  int anything = 0;
  void* provider = &anything;
  void* service = &anything;
  EXPECT_FALSE(OlderDataPoint::TryGetValidDataProvider("Cloud", provider));
  EXPECT_FALSE(OlderDataPoint::TryGetAliasingService("GameServices", service));
  EXPECT_EQ(provider, nullptr);
  EXPECT_EQ(service, nullptr);
}

}  // namespace
#pragma GCC diagnostic pop
