#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "game/config/ConfigFixture.h"
#include "game/config/ContentState.h"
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

}  // namespace
}  // namespace Simmerak::UI
