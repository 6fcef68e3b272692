/*
 * Runs the analytics service against a recording fake and checks what reaches it under each
 * consent status. Each test sets the consent answer in a shared static table, starts the core,
 * then logs events or announces consent changes and inspects the recorded events, bundles and
 * properties. The table is read at start and again when a change is announced, so editing it has
 * no effect on its own. The last test follows a value from a foreign thread to the main thread.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "framework/integrations/RemoteFixture.h"
#include "framework/integrations/firebase/FirebaseSDKFoldout.h"
#include "framework/tester/TesterDocument.h"

namespace Tarvello::Testing {
namespace {

using Firebase::Android::AndroidFirebase;
using Privacy::ConsentStatus;
using Privacy::ConsentType;

class AnalyticsServiceTest : public RemoteTest {};

TEST_F(AnalyticsServiceTest, SendsEventsOnlyWhileAnalyticsIsGranted) {
  // Set before Start because the service applies the consent while starting, which the first check
  // sees as a single true.
  FakeConsent::statuses[AndroidFirebase::UsercentricsID] = ConsentStatus::Granted;
  Start();
  EXPECT_EQ(analytics->consents, std::vector<bool>{true}) << "consent applied once started";
  EXPECT_TRUE(Analytics().HasConsent());

  // Four parameters go in and three come out: the date is dropped and the others keep their order,
  // so keyC moves from index 3 to index 2.
  Firebase::AnalyticsParameters parameters{{"keyA", 1.0f},
                                           {"keyB", std::string("val2")},
                                           {"when", Base::DateTime::UtcNow()},
                                           {"keyC", std::int32_t{15}}};
  Analytics().LogEvent("testEvent", parameters);
  ASSERT_EQ(analytics->bundles.size(), 1u);
  const auto& entries = analytics->bundles[0].entries;
  ASSERT_EQ(entries.size(), 3u) << "a date has no bundle kind and is left out";
  EXPECT_EQ(entries[0].first, "keyA");
  EXPECT_EQ(std::get<float>(entries[0].second), 1.0f);
  EXPECT_EQ(entries[2].first, "keyC");

  // The first call sends the event and stores a mark under "event_" + name + "_tracked"; the
  // second finds the mark and sends nothing.
  Analytics().LogEventOnce("no_tablet");
  Analytics().LogEventOnce("no_tablet");
  EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "no_tablet"), 1);
  EXPECT_EQ(prefs->GetInt("event_no_tablet_tracked"), 1);

  // Of 40 characters the first 36 are kept. The value is still sent, with a warning in the log,
  // and not rejected.
  Analytics().SetUserPropertyString("campaign", std::string(40, 'c'));
  ASSERT_EQ(analytics->properties.size(), 1u);
  EXPECT_EQ(analytics->properties[0].second, std::string(36, 'c'));
  EXPECT_TRUE(Logged("will be truncated before sending to Firebase"));
}

TEST_F(AnalyticsServiceTest, TheSdkPageSendsATestEventWithAParameterOfEachKind) {
  FakeConsent::statuses[AndroidFirebase::UsercentricsID] = ConsentStatus::Granted;
  // Page and document are built before the core starts and used again afterwards, so the page has
  // to look up the service at each press and not when it is filled.
  Firebase::FirebaseSDKFoldout page;
  TesterDocument document;
  ::Engine::GameObject& content = document.Fill(page);
  // No analytics service yet: the press is logged and nothing is sent.
  TesterDocument::Press(content, "Test Event");
  EXPECT_TRUE(Logged("FirebaseSDKFoldout :: Test Event"));
  EXPECT_TRUE(analytics->events.empty());

  Start();
  TesterDocument::Press(content, "Test Event");
  ASSERT_EQ(analytics->events, std::vector<std::string>{"testEvent"});
  const auto& entries = analytics->bundles.at(0).entries;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "keyA");
  // std::get throws when the variant holds another type, so these lines check the kind of each
  // value as well as the value itself.
  EXPECT_EQ(std::get<float>(entries[0].second), 1.0f);
  EXPECT_EQ(entries[1].first, "keyB");
  EXPECT_EQ(std::get<std::string>(entries[1].second), "val2");
  EXPECT_EQ(entries[2].first, "keyC");
  EXPECT_EQ(std::get<std::int32_t>(entries[2].second), 15);
}

TEST_F(AnalyticsServiceTest, WithoutGrantedConsentNothingIsSentNorAnyOnceOnlyMarkUsedUp) {
  for (auto status : {ConsentStatus::Denied, ConsentStatus::Unknown, ConsentStatus::Unavailable}) {
    FakeConsent::statuses[AndroidFirebase::UsercentricsID] = status;
    // Each round is a full start and shutdown with another status, because the statuses are to be
    // met at start and not through a change.
    Start();
    Analytics().LogEvent("ad_fill");
    Analytics().LogEventOnce("ad_revenue_over_0_1");
    Analytics().SetUserId("player");
    Analytics().SetUserPropertyString("ad_network", std::string("organic"));
    EXPECT_TRUE(analytics->events.empty()) << static_cast<int>(status);
    EXPECT_TRUE(analytics->userIds.empty() && analytics->properties.empty());
    // The mark must not be stored for an event that was held back; otherwise the event would be
    // lost for good once consent is granted.
    EXPECT_FALSE(prefs->Has("event_ad_revenue_over_0_1_tracked"));
    EXPECT_TRUE(Logged("Won't log Firebase events."));
    EXPECT_FALSE(Analytics().HasConsent());
    Core::Deinitialize();
    Pump();
  }
}

TEST_F(AnalyticsServiceTest, FollowsEveryLegalConsentChangeBothWays) {
  FakeConsent::statuses[AndroidFirebase::UsercentricsID] = ConsentStatus::Granted;
  Start();
  std::vector<bool> raised;
  Base::Lifetime owner;
  // Connected after Start, so the initial true is missing from raised but present in consents: two
  // entries against three at the end.
  Analytics().HasConsentChanged.Connect([&](bool has) { raised.push_back(has); }, owner);

  // The table already says Denied here, but only the advertising kind is announced, so the service
  // keeps its earlier grant.
  FakeConsent::statuses[AndroidFirebase::UsercentricsID] = ConsentStatus::Denied;
  Consent().Change(ConsentType::AdvertisingIdentifier);
  EXPECT_EQ(analytics->consents.size(), 1u) << "a change without Legal is not followed";
  Consent().Change(ConsentType::Legal);
  Analytics().LogEvent("after_withdrawal");
  FakeConsent::statuses[AndroidFirebase::UsercentricsID] = ConsentStatus::Granted;
  // All includes Legal, so this change is followed like a purely legal one.
  Consent().Change(ConsentType::All);
  Analytics().LogEvent("after_grant");

  EXPECT_EQ(analytics->consents, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
  // The event logged during the withdrawal is dropped, not kept back and sent after the new grant.
  EXPECT_EQ(analytics->events, std::vector<std::string>{"after_grant"});
}

TEST_F(AnalyticsServiceTest, TheAppInstanceIdReportedOnAnotherThreadIsTakenOnTheMainThread) {
  Start();
  ASSERT_TRUE(analytics->listener);
  // The thread gets its own copy of the shared listener. It is joined before the check, so an
  // empty id means the value is waiting for the main thread and not that the call has yet to
  // happen.
  std::thread([listener = analytics->listener] {
    listener->AppInstanceIdReceived("app-1");
  }).join();
  EXPECT_EQ(Analytics().AppInstanceId(), "") << "nothing is written from the platform thread";
  Pump();
  EXPECT_EQ(Analytics().AppInstanceId(), "app-1");
}

}  // namespace
}  // namespace Tarvello::Testing
