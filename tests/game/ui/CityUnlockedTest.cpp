#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "framework/activity/ActivitySubstate.h"
#include "framework/states/State.h"
#include "game/config/ConfigFixture.h"
#include "game/config/ContentState.h"
#include "game/flow/CityState.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/ui/city/UICityUnlockedPanel.h"

namespace Simmerak::UI {
namespace {

class CityUnlocked : public Testing::GameTest {
 protected:
  CityUnlocked() {
    LoadConfiguration(R"({"CitiesConfig": {"citiesData": [{"id": "sf", "sceneName": "City_sf"},
        {"id": "mb", "unlockedByCity": "sf", "sceneName": "City_mb"},
        {"id": "nap", "unlockedByCity": "sf", "sceneName": "City_nap"},
        {"id": "hk", "unlockedByCity": "nap", "sceneName": "City_hk"}]}})");
    StartSave();
    previous = Data::ContentState::Install(content);
  }
  ~CityUnlocked() override { Data::ContentState::Install(previous); }

  std::shared_ptr<Testing::FakeContentState> content =
      std::make_shared<Testing::FakeContentState>();
  std::shared_ptr<Data::IContentState> previous;
  UICityUnlockedPanel& panel = scene.CreateUiObject("Panel").AddComponent<UICityUnlockedPanel>();
};

TEST_F(CityUnlocked, PassesOverTheCityNeverGreetedAndGreetsEachOtherCityOnce) {
  content->unlocked = {"mb", "nap", "hk"};
  Save::UISave& record = dataModule->save->UI();
  panel.TryShowCityUnlockPanel();
  EXPECT_TRUE(record.HasCityUnlockedPopupBeenShown("nap"));
  EXPECT_FALSE(record.HasCityUnlockedPopupBeenShown("mb"));
  EXPECT_FALSE(record.HasCityUnlockedPopupBeenShown("hk"));
  panel.TryShowCityUnlockPanel();
  EXPECT_TRUE(record.HasCityUnlockedPopupBeenShown("hk"));
  EXPECT_FALSE(record.HasCityUnlockedPopupBeenShown("mb"));
  // The starting city is never greeted.
  EXPECT_FALSE(record.HasCityUnlockedPopupBeenShown("sf"));
}

// The city is entered from the start, from a level or from another city, also when a purchase's
// activity that was on top meanwhile lets it become active; a purchase made on the map, whose
// activity ends over the city, enters nothing, so the greetings do not come back over the shop.
TEST_F(CityUnlocked, TheCityIsEnteredOnceForEachArrivalNotWhenAPurchaseEndsOverIt) {
  Flow::CityState city, nextCity;
  Tarvello::States::State level;
  Tarvello::ActivitySubstate purchase, inner;
  struct Change {
    const Tarvello::States::IState* previous;
    const Tarvello::States::IState* next;
    bool enters;
  };
  const Change changes[] = {
      {nullptr, &city, true},    {&city, &purchase, false},     {&purchase, &city, false},
      {&city, &purchase, false}, {&purchase, &inner, false},    {&inner, &purchase, false},
      {&purchase, &city, false}, {&city, &level, false},        {&level, &city, true},
      {&city, &level, false},    {&level, &purchase, false},    {&purchase, &city, true},
      {&city, &nextCity, true},  {&nextCity, &purchase, false}, {&purchase, &nextCity, false},
  };
  int step = 0;
  for (const Change& change : changes)
    EXPECT_EQ(panel.EntersCity(change.previous, change.next), change.enters) << "step " << step++;
}

}  // namespace
}  // namespace Simmerak::UI
