/*
 * Lays out the ad tester pages in a document and checks them by their texts, their buttons and the
 * log lines they cause. The usual path is to start the framework through the base fixture, fill
 * the page, press a button by its caption and pump, after which the callbacks have reached the log
 * of the unit's section. Sections are taken by index from the page once it has been filled. Some
 * tests leave the framework stopped on purpose, to see what a page shows when no service stands
 * behind it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Foldout.h"
#include "framework/ads/AdsFixture.h"
#include "framework/ads/AdsTypes.h"
#include "framework/ads/crosspromo/CrossPromoTesterGUIFoldout.h"
#include "framework/ads/tester/AdsTesterPages.h"
#include "framework/tester/TesterDocument.h"

namespace Tarvello::Advertisements::TesterGUI {
namespace {

using ::Engine::GameObject;

/// The ads service's page laid out in a tester document, over scripted rewarded providers.
class AdPagesTest : public Testing::AdsTest {
 protected:
  AdPagesTest() { RegisterAdUnitTesters(registry); }

  GameObject& Fill() { return document->Fill(page); }
  void HideMenu() { document->HideMenu(); }
  // The clock moves before the document steps, so the step finds 100 ms gone by.
  void Step() {
    clock.AdvanceTicks(100 * Base::Clock::TicksPerMillisecond);
    document->Step();
  }
  static std::vector<std::string> Texts(const GameObject& at) {
    return Tarvello::Testing::TesterDocument::Texts(at);
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static void Press(GameObject& within, const std::string& caption) {
    Tarvello::Testing::TesterDocument::Press(within, caption);
  }
  /// The section of one ad unit.
  AdUnitTesterBase& Section(std::size_t index) {
    // Both lookups throw, at() on a missing index and the reference cast on a section of another
    // type, so a wrong layout ends the test instead of giving a null.
    return dynamic_cast<AdUnitTesterBase&>(*page.SubElements().at(index));
  }

  // Declared before the document, so the page is still there when the document that was filled
  // from it is destroyed.
  AdvertisementsFoldout page;
  std::unique_ptr<Tarvello::Testing::TesterDocument> document =
      std::make_unique<Tarvello::Testing::TesterDocument>();
};

TEST(AdUnitNames, DropResultThenAdThenOneLeadingI) {
  struct Case {
    const char* type;
    const char* name;
  };
  for (Case c : {Case{"IRewardedAdResult", "Rewarded"}, Case{"IBannerAdResult", "Banner"},
                 Case{"IInterstitialAdResult", "Interstitial"},
                 Case{"IMoreGamesAdResult", "MoreGames"}, Case{"IIconAdResult", "Icon"}})
    EXPECT_EQ(AdUnitShortName(c.type), c.name) << c.type;
}

TEST_F(AdPagesTest, ShowsOneSectionPerUnitInTheServicesOrder) {
  Start(R"({"AdvertisementsConfigNode": {"adUnitConfigs": [
      {"adUnitResultType": "IRewardedAdResult", "selectorType":
       "Tarvello.Advertisements.Selectors.FirstReadySelector`1", "autoPrepare": true},
      {"adUnitResultType": "IInterstitialAdResult", "selectorType":
       "Tarvello.Advertisements.Selectors.FirstReadySelector`1", "autoPrepare": false},
      {"adUnitResultType": "IBannerAdResult", "selectorType":
       "Tarvello.Advertisements.Selectors.FirstReadySelector`1", "autoPrepare": false}]}})");
  GameObject& content = Fill();
  std::vector<std::string> texts = Texts(content);
  // Gives the position of a text, or end() when it is missing, so comparing two positions compares
  // their order on the page.
  auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text); };
  ASSERT_NE(at("Available ad units:"), texts.end());
  EXPECT_LT(at("Available ad units:"), at("Rewarded"));
  EXPECT_LT(at("Rewarded"), at("Interstitial"));
  EXPECT_LT(at("Interstitial"), at("Banner"));
  // The order of the configuration carries over to the indexes: 0 is rewarded, 1 interstitial and
  // 2 banner, which the rest of the test relies on.
  ASSERT_EQ(page.SubElements().size(), 3u);
  const char* names[] = {"Rewarded", "Interstitial", "Banner"};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Section(i).NameString(), names[i]);

  GameObject& rewarded = *Section(0).GetVisualElement();
  EXPECT_TRUE(Has(Texts(rewarded), "Auto prepare: Enabled"));
  EXPECT_NE(Section(0).StatusView(), nullptr);
  EXPECT_FALSE(Has(Texts(rewarded), "Hide()"));
  GameObject& interstitial = *Section(1).GetVisualElement();
  EXPECT_TRUE(Has(Texts(interstitial), "Auto prepare: Disabled"));
  // No provider serves interstitials here: the controller stands on none.
  EXPECT_EQ(Section(1).StatusView()->ControllerText(),
            "No active provider: [Null] [State:Default]");
  // The banner differs both ways: it has the Hide() and Destroy() buttons that the rewarded
  // section lacks, and no status view.
  GameObject& banner = *Section(2).GetVisualElement();
  EXPECT_TRUE(Has(Texts(banner), "Hide()"));
  EXPECT_TRUE(Has(Texts(banner), "Destroy()"));
  EXPECT_EQ(Section(2).StatusView(), nullptr);
}

TEST_F(AdPagesTest, TheLogFollowsTheCallsAndEventsOfItsUnitWhileOpen) {
  // Set before Start, so that the provider goes from Preparing straight to Ready in whichever
  // Prepare call comes first.
  Testing::ScriptedProvider::readyOnPrepare = true;
  Start();
  Fill();
  AdUnitTesterBase& rewarded = Section(0);
  GameObject& section = *rewarded.GetVisualElement();
  AdUnitLog& log = *rewarded.LogPanel();

  Press(section, "Prepare()");
  Pump();
  std::vector<std::string> lines = Texts(log.Root()->Object());
  EXPECT_TRUE(
      Has(lines, std::string(AdUnitLog::RightArrow) + "Called: .Prepare(OnPrepare,\"default\");"));
  // Compared by its beginning, because the line goes on after the opening of the bracket with text
  // the test does not fix.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with(std::string(AdUnitLog::LeftArrow) +
                            "PrepareResult Callback for Rewarded Ready : True (t=");
  }));
  EXPECT_EQ(rewarded.StatusView()->ControllerText(),
            "Active provider: [Scripted]\n[Ready:True] [State:Ready]");
  // The count is read and not assumed, since the test does not say how many lines one prepare
  // causes; the caption has to agree with it.
  const int counted = log.LogCount();
  EXPECT_EQ(log.Root()->Caption(), "Logs (" + std::to_string(counted) + ")");

  Press(section, "Show()");
  Pump();
  Testing::ScriptedProvider& provider = Provider();
  // Open sets the success flag and Close(true) the reward flag, which is where Success:True and
  // Rewarded:True in the line below come from. No click is scripted, so Clicked stays False.
  provider.Open();
  provider.Close(true);
  Pump();
  lines = Texts(log.Root()->Object());
  EXPECT_TRUE(Has(lines, std::string(AdUnitLog::LeftArrow) + "Showing event"));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with(std::string(AdUnitLog::LeftArrow) +
                            "Finished Success:True Rewarded:True Clicked:False \n");
  }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with(std::string(AdUnitLog::LeftArrow) +
                            "ShowResult Callback: Rewarded WasRewarded:True Result: ");
  }));

  // "Clear" empties the rows; the count goes on.
  const int before = log.LogCount();
  log.Clear();
  // The body may still list the cleared rows as children, so the check is that each one is
  // destroyed, not that the list is empty.
  for (const GameObject* row : log.Root()->body->Object().Children()) EXPECT_TRUE(row->Destroyed());
  log.LogSent("after");
  EXPECT_EQ(log.LogCount(), before + 1);
  EXPECT_EQ(log.Root()->Caption(), "Logs (" + std::to_string(before + 1) + ")");

  // A closed unit section takes no lines, and counts none.
  section.GetComponent<::Engine::Foldout>()->SetExpanded(true);
  // Opened just before, so that closing is a change of state however the layout left the section.
  // With N lines counted before the clear, "after" makes N+1, "dropped" leaves N+1 and "taken"
  // makes N+2.
  section.GetComponent<::Engine::Foldout>()->SetExpanded(false);
  log.LogSent("dropped");
  EXPECT_EQ(log.LogCount(), before + 1);
  section.GetComponent<::Engine::Foldout>()->SetExpanded(true);
  log.LogSent("taken");
  EXPECT_EQ(log.LogCount(), before + 2);
}

TEST_F(AdPagesTest, ALayoutListensToItsUnitOnlyUntilTheMenuHides) {
  Start();
  Fill();
  Fill();  // opened twice: the second layout's log alone follows the controller
  AdUnitLog& log = *Section(0).LogPanel();
  IAdUnitController<IRewardedAdResult>* controller = FindController<IRewardedAdResult>();
  ASSERT_NE(controller, nullptr);
  // Raised directly on the controller, without a provider, so the one line counted can come from
  // nothing but this signal.
  controller->Ready.Raise();
  EXPECT_EQ(log.LogCount(), 1);
  HideMenu();
  // Both signals still fire, but the hidden menu's log has let go of the controller and stays at
  // 1.
  controller->Ready.Raise();
  controller->Showing.Raise();
  EXPECT_EQ(log.LogCount(), 1);
  // The status view reads no controller once its menu has hidden.
  EXPECT_EQ(Section(0).StatusView()->ControllerText(), "");
  // Half a second of updates after the menu has hidden, with no check of their own: a step that
  // still used the controller would show up here.
  for (int i = 0; i < 5; ++i) Step();
}

TEST_F(AdPagesTest, AUnitWithoutAControllerShowsANoteInsteadOfFailing) {
  // No framework runs: the registry knows the units, no service has their controllers.
  Fill();
  // The registry alone decides how many sections there are, so all three appear although Start was
  // not called and no controller can be found.
  ASSERT_EQ(page.SubElements().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    GameObject* section = Section(i).GetVisualElement();
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(Has(Texts(*section), AdUnitTesterBase::NoControllerNote));
    // The note takes the place of the log panel, so code that reads LogPanel has to expect null.
    EXPECT_EQ(Section(i).LogPanel(), nullptr);
  }
  EXPECT_TRUE(Logged("[TesterGUIAdUnitTester:IRewardedAdResult] Controller was not returned"));
  for (int i = 0; i < 5; ++i) Step();
}

TEST_F(AdPagesTest, TheMoreGamesUnitGetsItsSectionWhateverRegisteredFirst) {
  // The unit comes with the cross-promotion providers, here after the page's sections.
  RegisterMoreGamesTypes(registry);
  // The page picks up the unit on this fill, which makes four sections instead of three. The
  // absent log line shows that a tester was found for the late unit as well.
  Fill();
  ASSERT_EQ(page.SubElements().size(), 4u);
  EXPECT_FALSE(Logged("No tester section"));
  for (int i = 0; i < 5; ++i) Step();
}

TEST_F(AdPagesTest, TheCrossPromotionPageCaptionsItsUnitsAndSaysWhenItsServiceIsAbsent) {
  using CrossPromo::AdUnit;
  using CrossPromoProvider::CrossPromoTesterGUIFoldout;
  struct Case {
    AdUnit unit;
    const char* caption;
  };
  // Four units have a caption of their own; the embedded square and the interactive icon stand for
  // the rest, which fall back to Unknown.
  for (Case c : {Case{AdUnit::Banner, "Banner"}, Case{AdUnit::Interstitial, "Interstitial"},
                 Case{AdUnit::Rewarded, "Rewarded"}, Case{AdUnit::MoreGames, "More Games"},
                 Case{AdUnit::EmbeddedSquare, "Unknown"}, Case{AdUnit::InteractiveIcon, "Unknown"}})
    EXPECT_EQ(CrossPromoTesterGUIFoldout::GetAdUnitName(c.unit), c.caption);
  // Start was not called, so the page must explain itself without its service.
  CrossPromoTesterGUIFoldout promo;
  EXPECT_TRUE(Has(Texts(document->Fill(promo)), "The cross-promotion service is not running."));
}

TEST_F(AdPagesTest, TheFacadePageCallsTheFacadeAtTheDefaultPlacement) {
  Start();
  Tarvello::TesterGUI::ZELKIT::ZELKITAdsTesterGUI facadePage;
  GameObject& content = document->Fill(facadePage);
  // Cleared before each query, so that the True or False found afterwards belongs to that press.
  console.clear();
  Press(content, "Is Rewarded ready");
  EXPECT_TRUE(Logged("False"));
  // Provider() takes the newest entry of this list, so the list must be known to hold one.
  ASSERT_FALSE(Testing::ScriptedProvider::made.empty());
  EXPECT_EQ(Provider().prepared, "default") << "not ready: the query starts a prepare";
  // The query is not answered again by itself: the provider has to become ready and the queue has
  // to run before a second press reports True.
  Provider().BecomeReady();
  Pump();
  console.clear();
  Press(content, "Is Rewarded ready");
  EXPECT_TRUE(Logged("True"));
  Press(content, "Show Rewarded Video");
  Pump();
  EXPECT_EQ(Provider().shows, 1);
}

}  // namespace
}  // namespace Tarvello::Advertisements::TesterGUI
