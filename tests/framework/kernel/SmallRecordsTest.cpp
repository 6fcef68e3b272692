/*
 * Checks a stopwatch, consent records and field attributes by building each one directly and
 * reading it back. Time comes from a virtual clock, so nothing waits. The selector test depends on
 * RegisterTypes having filled the global registry, and its steps build on each other, because each
 * setting stays on the same selector for the checks after it.
 */
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/TimeTracker.h"
#include "framework/kernel/inspector/FieldAnnotations.h"
#include "framework/kernel/privacy/Consent.h"
#include "serialization/SerialFixtures.h"

namespace Tarvello {
namespace {

TEST(TimeTracker, CountsWholeMillisecondsOnTheClock) {
  Base::VirtualClock clock;
  // Installed before the tracker is made, so that its start and its later reading come from the
  // same virtual time.
  Base::ScopedClock scoped(clock);
  TimeTracker tracker;
  // At 10,000 ticks to the millisecond the remaining 5,000 are cut off, not rounded up.
  clock.AdvanceTicks(15'000);  // 1.5 ms
  EXPECT_EQ(tracker.Millis(), 1);
  EXPECT_EQ(tracker.ElapsedMs(), "1ms");
  EXPECT_EQ(tracker.ToString(), "1ms");
}

TEST(Consent, RecordsKeepWhatTheyWereMadeWith) {
  const Privacy::Consent whole(Privacy::ConsentType::Legal, Privacy::ConsentStatus::Granted);
  EXPECT_EQ(whole.ServiceIdentifier(), std::nullopt);
  const Privacy::Consent one(Privacy::ConsentType::AdvertisingIdentifier, "ads",
                             Privacy::ConsentStatus::Denied);
  EXPECT_EQ(one.ServiceIdentifier(), "ads");
  const Privacy::ConsentViewResult failed("no network");
  EXPECT_EQ(failed.Error(), "no network");
  EXPECT_EQ(failed.Consents(), std::nullopt);
  EXPECT_EQ(failed.ConsentErrors(), std::nullopt);
  // The braced list picks the constructor for consents, not the one for an error text.
  const Privacy::ConsentViewResult done({whole, one});
  EXPECT_EQ(done.Error(), std::nullopt);
  EXPECT_EQ(done.Consents()->size(), 2u);
}

TEST(FieldAnnotations, TypeSelectorListsDerivedTypes) {
  SerialTest::RegisterTypes();
  const Base::Registry& registry = Base::Registry::Global();
  TypeSelectorAttribute selector(registry.Of<SerialTest::IPlate>());
  EXPECT_FALSE(selector.AllowSearch);
  // Bowl drops out of the list; names stay full until ShortenTypeNames is set.
  selector.ExcludeDerivingFrom = registry.Of<SerialTest::Bowl>();
  EXPECT_EQ(selector.InsertElements(),
            (std::vector<std::string>{"Tests.Serial.Plate", "Tests.Serial.Tray"}));
  selector.ShortenTypeNames = true;
  EXPECT_EQ(selector.Elements(), (std::vector<std::string>{"Plate", "Tray"}));
  // An explicit list replaces the types from the registry. Shortening is still on, so the
  // namespace goes and the arity suffix becomes <>.
  selector.AllTypes = std::vector<std::string>{"Ns.Cell`1"};
  EXPECT_EQ(selector.Elements(), (std::vector<std::string>{"Cell<>"}));
}

TEST(FieldAnnotations, HexColourReadsHtmlColoursAndFallsBackToBlack) {
  struct Case {
    const char* text;
    const char* hex;
  };
  // The hash is optional, three digits are doubled (#abc gives AABBCC), and five digits count as
  // unreadable.
  for (auto [text, hex] :
       {Case{"#FF8000", "FF8000"}, Case{"00ff00", "00FF00"}, Case{"#abc", "AABBCC"},
        Case{"not a colour", "000000"}, Case{"#12345", "000000"}}) {
    ColoredHeaderAttribute header;
    // Starts from white, so that black in the last two cases must have been written by
    // SetHexColor.
    header.Color = Engine::Color::White();
    header.SetHexColor(text);
    EXPECT_EQ(header.HexColor(), hex) << text;
    EXPECT_EQ(header.Color.a, 1.0f) << text;
  }
  EXPECT_EQ(SelectorAttribute().EmptyLabel, "<Empty>");
  EXPECT_EQ(ListDrawerConfigurationAttribute().ItemsPerPage, 5);
  EXPECT_FALSE(PrototypePathAttribute().IncludeExtension);
  EXPECT_TRUE(LocaleSelectorAttribute().AllowManualInput);
}

}  // namespace
}  // namespace Tarvello
