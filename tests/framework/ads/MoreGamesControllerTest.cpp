/*
 * Checks the more-games ad unit through the ads service: a scripted page is registered as its
 * provider, the service is started, and the page is taken through show, hide and close while
 * full-screen ad events are raised on the service. The tests reach the controller through the
 * service and the page through a static pointer, then compare what the page recorded.
 */
#include "framework/ads/MoreGamesController.h"

#include "AdsFixture.h"

namespace Tarvello::Advertisements::Testing {
namespace {

/// A more-games page that is always ready and records what it is asked.
class ScriptedPage : public StateEventBase,
                     public IAdUnitProvider<IMoreGamesAdResult>,
                     public IHideableAdProvider {
 public:
  // The registry builds the page, so a test holds no handle to it. The constructor leaves the
  // newest page here, and the destructor clears the pointer only if it is still its own, so
  // destroying an older page does not wipe out a newer one.
  static inline ScriptedPage* last = nullptr;
  ScriptedPage() { last = this; }
  ~ScriptedPage() override {
    if (last == this) last = nullptr;
  }
  void Initialize() override {}
  void Deinitialize() override {}
  void Prepare(const std::string&) override { SetState(AdState::Ready); }
  void Show(const std::string& placement) override {
    shown.push_back(placement);
    SetState(AdState::WillShow);
    SetState(AdState::Showing);
  }
  void Hide() override {
    ++hides;
    SetState(AdState::Hidden);
  }
  bool IsReady() const override { return true; }
  double ExpectedRevenue() const override { return 0; }
  std::shared_ptr<IMoreGamesAdResult> CurrentResult() override {
    if (!result) result = std::make_shared<MoreGamesResult>("page");
    return result;
  }
  void Close() { SetState(AdState::Finished); }
  std::vector<std::string> shown;
  int hides = 0;
  std::shared_ptr<MoreGamesResult> result;
};

class MoreGamesTest : public AdsTest {
 protected:
  MoreGamesTest() {
    RegisterMoreGamesTypes(registry);
    registry.Add<ScriptedPage>([](Base::TypeBuilder<ScriptedPage> type) {
      type.Named("Tests.Ads.ScriptedPage")
          .Implements<IAdUnitProvider<IMoreGamesAdResult>>()
          .Implements<IAdUnitProviderBase>();
    });
  }
};

TEST_F(MoreGamesTest, TheServiceHasAMoreGamesUnitNamedForCrossPromotion) {
  AdvertisementsService& ads = Start();
  ICrossPromoMoreGamesController* controller = GetCrossPromoMoreGamesController(ads);
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(dynamic_cast<MoreGamesController*>(controller), nullptr);
  ASSERT_EQ(controller->Providers().size(), 1u);
  const Base::Type* result = TypeRegistry::Current().Of<IMoreGamesAdResult>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(GetAdUnitName(*result), "CrossPromoMoreGames");
}

TEST_F(MoreGamesTest, AShownPageStepsAsideForAFullScreenAdAndComesBackAfterIt) {
  AdvertisementsService& ads = Start();
  ICrossPromoMoreGamesController& page = *GetCrossPromoMoreGamesController(ads);
  Pump();  // the initial prepare has run
  std::shared_ptr<IMoreGamesAdResult> finished;
  page.Show([&](std::shared_ptr<IMoreGamesAdResult> result) { finished = result; }, "shop");
  Pump();
  ASSERT_NE(ScriptedPage::last, nullptr);
  ASSERT_EQ(page.State(), AdState::Showing);

  ads.RaiseEvent<FullscreenAdShownEvent>();
  EXPECT_EQ(ScriptedPage::last->hides, 1);
  // Hide reports only Hidden, so the Finished state has to come from this call, while the
  // full-screen ad is still up.
  ScriptedPage::last->Close();
  Pump();
  ASSERT_NE(finished, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<MoreGamesResult>(finished), nullptr);
  ads.RaiseEvent<FullscreenAdHiddenEvent>();
  Pump();
  // The second entry is the return after the hidden event, made with the placement of the first
  // show; the test itself calls Show once.
  EXPECT_EQ(ScriptedPage::last->shown, (std::vector<std::string>{"shop", "shop"}));

  // A full-screen ad while no page shows leaves the unit alone on both sides.
  ScriptedPage::last->Close();
  Pump();
  ads.RaiseEvent<FullscreenAdShownEvent>();
  ads.RaiseEvent<FullscreenAdHiddenEvent>();
  Pump();
  // Still the one hide and two shows from the first half, since a closed page has nothing to hide
  // or bring back.
  EXPECT_EQ(ScriptedPage::last->hides, 1);
  EXPECT_EQ(ScriptedPage::last->shown.size(), 2u);
}

}  // namespace
}  // namespace Tarvello::Advertisements::Testing
