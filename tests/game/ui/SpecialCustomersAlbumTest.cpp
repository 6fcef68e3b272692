#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "game/support/FakeAssets.h"

#include "../gameplay/LevelFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/windows/Hierarchy.h"
#include "game/config/Cities.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/modules/ModuleDoubles.h"
#include "game/modules/ModulesContentState.h"
#include "game/save/ProgressSections.h"
#include "game/ui/city/UIBuildingPopups.h"
#include "game/ui/city/UISpecialCustomersAlbumPanel.h"

namespace Simmerak::UI {
namespace {

/// Three cities in this order: "sf" with two landmarks (their levels need 3, 6 and 9, and 5
/// completed levels), "nap" with one, and "hk"; only "sf" is open from the start. The portraits
/// of "sf" and "nap" lie in each city's map bundle.
const char* Cities = R"({
  "CitiesConfig": {"citiesData": [{"id": "sf", "sceneName": "sf"}, {"id": "nap", "sceneName": "nap"},
                                  {"id": "hk", "sceneName": "hk"}]},
  "sf.Landmarks": {"core_InstanceType": "Simmerak.Data.ConfigNodes.LandmarksConfigNode", "cityId": "sf",
    "landmarksData": [{"id": "sf.l1_hill", "specialCustomerId": "surfer"},
                      {"id": "sf.l2_gate", "specialCustomerId": "dragon"}]},
  "nap.Landmarks": {"core_InstanceType": "Simmerak.Data.ConfigNodes.LandmarksConfigNode", "cityId": "nap",
    "landmarksData": [{"id": "nap.l1_well", "specialCustomerId": "chef"}]},
  "sf.SpecialCustomers": {"core_InstanceType": "Simmerak.Data.ConfigNodes.SpecialCustomersConfigNode",
    "cityId": "sf", "dataContainers": [
      {"id": "surfer", "nameLocaleKey": "Surfer", "skillTypeName": "AdditionalWaitingTime",
       "portraitAssetPath": "figures/portraits/surfer"},
      {"id": "dragon", "nameLocaleKey": "Dragon", "skillTypeName": "Unknown.Type"}]},
  "nap.SpecialCustomers": {"core_InstanceType": "Simmerak.Data.ConfigNodes.SpecialCustomersConfigNode",
    "cityId": "nap", "dataContainers": [{"id": "chef", "nameLocaleKey": "Chef",
                                         "portraitAssetPath": "figures/portraits/chef"}]},
  "CityAssetBundlesConfig": {"cityAssetBundles": [{"id": "sf", "assetBundleNames": ["sf_map"]},
                                                  {"id": "nap", "assetBundleNames": ["nap_map"]}]},
  "BuildingLevelsExternalConfig": {"buildings": [
    {"id": "sf.l1_hill+1", "progressPointsRequired": 3}, {"id": "sf.l1_hill+2", "progressPointsRequired": 6},
    {"id": "sf.l1_hill+3", "progressPointsRequired": 9}, {"id": "sf.l2_gate+1", "progressPointsRequired": 5},
    {"id": "nap.l1_well+1", "progressPointsRequired": 2}]}
})";

class Album : public Testing::GameTest {
 protected:
  Album() {
    dataModule = data;
    Modules::ModulesTestAccess::SetData(dataModule);
    LoadConfiguration(Cities);
    save = &StartSave();
    Modules::ModulesTestAccess::SetGameplay(std::make_shared<Testing::TestGameplayModule>());
    previousState = Data::ContentState::Install(std::make_shared<Modules::ModulesContentState>());
  }
  ~Album() override {
    Data::ContentState::Install(previousState);
    Modules::ModulesTestAccess::SetGameplay(nullptr);
  }

  std::shared_ptr<Data::CityData> City(const std::string& id) {
    return Data::Configuration::Current()->Cities()->GetCityData(id);
  }

  /// A list with an entry template whose looks are children of it.
  UISpecialCustomerListPresentation& List() {
    ::Engine::GameObject& object = scene.CreateUiObject("List");
    auto& list = object.AddComponent<UISpecialCustomerListPresentation>();
    ::Engine::GameObject& templ = object.AddChild("Template");
    auto& entry = templ.AddComponent<UISpecialCustomerListElementPresentation>();
    entry.completedLevelsRequirementLocalizationKey = "{0}/{1}";
    entry.specialCustomerUnlockedObject = &templ.AddChild("Unlocked");
    entry.specialCustomerNotUnlockedObject = &templ.AddChild("Locked");
    entry.specialCustomerCompletedLevelsRequirementLabel =
        &templ.AddChild("Count").AddComponent<::Engine::Label>();
    list.levelListElementTemplate = &entry;
    list.levelListParent = &object.Transform();
    list.Initialize();
    list.SpecialCustomerDataSelected.Connect(
        [this](std::shared_ptr<Data::SpecialCustomerData> customer) {
          selected.push_back(customer ? customer->Id() : "none");
        },
        life);
    return list;
  }

  Save::SaveData* save = nullptr;
  std::shared_ptr<Testing::AssetsDataModule> data = std::make_shared<Testing::AssetsDataModule>();
  Testing::FakeAssets& assets = *data->assets;
  std::shared_ptr<Data::IContentState> previousState;
  std::vector<std::string> selected;
  Base::Lifetime life;
};

TEST_F(Album, PagingWrapsAroundAndSkipsLockedCities) {
  using Panel = UISpecialCustomersAlbumPanel;
  // Only the first city open: both arrows stay on it.
  EXPECT_EQ(Panel::GetNextUnlockedCity(*City("sf"))->Id(), "sf");
  EXPECT_EQ(Panel::GetPreviousUnlockedCity(*City("sf"))->Id(), "sf");

  save->UnlockedContent().Unlock("hk");
  EXPECT_EQ(Panel::GetNextUnlockedCity(*City("sf"))->Id(), "hk") << "the locked nap is skipped";
  EXPECT_EQ(Panel::GetPreviousUnlockedCity(*City("sf"))->Id(), "hk") << "back from the first wraps";
  EXPECT_EQ(Panel::GetNextUnlockedCity(*City("hk"))->Id(), "sf");
}

TEST_F(Album, EachPresentingReusesTheEntriesAndSelectsTheFirstCustomerAgain) {
  UISpecialCustomerListPresentation& list = List();
  list.PresentForCity(City("sf"));
  ASSERT_EQ(list.CreatedListElements.size(), 2u);
  EXPECT_EQ(selected, (std::vector<std::string>{"surfer"}));

  // The second entry chosen, then another city shown and the first city again: the detail
  // always follows the entry selected now, never the old mark.
  list.SelectElement(list.CreatedListElements[1].Get());
  list.PresentForCity(City("nap"));
  list.PresentForCity(City("sf"));
  EXPECT_EQ(selected, (std::vector<std::string>{"surfer", "dragon", "chef", "surfer"}));
  EXPECT_EQ(list.CreatedListElements.size(), 2u) << "entries are reused, not made again";
  EXPECT_TRUE(list.CreatedListElements[0]->IsSelected);
  EXPECT_FALSE(list.CreatedListElements[1]->IsSelected);
  EXPECT_FALSE(list.levelListElementTemplate->Object().ActiveSelf());
}

TEST_F(Album, TheEntryAndTheDetailShowTheLandmarksLevelAndWhatItStillNeeds) {
  UISpecialCustomerListPresentation& list = List();
  list.PresentForCity(City("sf"));
  UISpecialCustomerListElementPresentation& gate = *list.CreatedListElements[1];
  EXPECT_EQ(gate.specialCustomerCompletedLevelsRequirementLabel->Text(), "0/5");
  EXPECT_TRUE(gate.specialCustomerNotUnlockedObject->ActiveSelf());
  EXPECT_FALSE(gate.specialCustomerUnlockedObject->ActiveSelf());

  ::Engine::GameObject& object = scene.CreateUiObject("Detail");
  auto& detail = object.AddComponent<UISpecialCustomerPresentation>();
  detail.unlockedObject = &object.AddChild("Unlocked");
  detail.lockedObject = &object.AddChild("Locked");
  detail.nextUpgradeInfo = &object.AddChild("Next");
  detail.starsForNextUpgradeLabel = &object.AddChild("Count").AddComponent<::Engine::Label>();
  detail.currentLevelLabel = &object.AddChild("Level").AddComponent<::Engine::Label>();
  auto& configuration = *Data::Configuration::Current();
  auto surfer = configuration.SpecialCustomers()->GetSpecialCustomerData("surfer");
  auto dragon = configuration.SpecialCustomers()->GetSpecialCustomerData("dragon");

  detail.PresentForSpecialCustomer(surfer);  // level 0: the locked look alone
  EXPECT_TRUE(detail.lockedObject->ActiveSelf());
  EXPECT_FALSE(detail.unlockedObject->ActiveSelf());

  save->UnlockedContent().Unlock("sf.l1_hill", 2);
  detail.PresentForSpecialCustomer(surfer);
  EXPECT_TRUE(detail.unlockedObject->ActiveSelf());
  EXPECT_TRUE(detail.nextUpgradeInfo->ActiveSelf());
  EXPECT_EQ(detail.starsForNextUpgradeLabel->Text(), "9") << "no level of sf completed yet";

  save->UnlockedContent().Unlock("sf.l1_hill", 3);
  detail.PresentForSpecialCustomer(surfer);
  EXPECT_FALSE(detail.nextUpgradeInfo->ActiveSelf());

  // A skill type the game does not know makes nothing and leaves the description as it was.
  detail.bonusDescriptionLabel = &object.AddChild("Skill").AddComponent<::Engine::Label>();
  detail.bonusDescriptionLabel->SetText("before");
  save->UnlockedContent().Unlock("sf.l2_gate", 1);
  detail.PresentForSpecialCustomer(dragon);
  EXPECT_EQ(detail.bonusDescriptionLabel->Text(), "before");
}

TEST_F(Album, TheLandmarkPopupShowsWithAnEmptyBonusWhenItsSkillIsUnknown) {
  ::Engine::GameObject& object = scene.CreateUiObject("LandmarkPopup");
  auto& popup = object.AddComponent<UILandmarkInfoPopUp>();
  auto label = [&](const char* name) {
    return &object.AddChild(name).AddComponent<::Engine::Label>();
  };
  popup.buildingNameLabel = label("Name");
  popup.customerNameLabel = label("Customer");
  popup.customerBonusLabel = label("Bonus");
  popup.starsForNextUpgradeLabel = label("Stars");
  popup.customerBonusLabel->SetText("an earlier bonus");

  save->UnlockedContent().Unlock("sf.l2_gate", 1);
  popup.Show("sf.l2_gate");
  // Filled to the end although the configured skill names nothing the game has.
  EXPECT_EQ(popup.customerNameLabel->Text(), "Dragon");
  EXPECT_EQ(popup.customerBonusLabel->Text(), "");
  EXPECT_EQ(popup.starsForNextUpgradeLabel->Text(), "0") << "its last level needs no more";

  // A known skill words its bonus through the level's services.
  namespace R = Gameplay::Restaurants;
  R::Testing::FakeConfig config;
  R::Testing::FakeSave levelSave;
  R::Testing::FakeFlow flow;
  R::LevelServices services;
  services.config = &config;
  services.save = &levelSave;
  services.flow = &flow;
  R::InstallServices(&services);
  save->UnlockedContent().Unlock("sf.l1_hill", 1);
  popup.Show("sf.l1_hill");
  R::InstallServices(nullptr);
  EXPECT_EQ(popup.customerNameLabel->Text(), "Surfer");
  EXPECT_NE(popup.customerBonusLabel->Text(), "") << "a known skill describes its bonus";
  EXPECT_EQ(popup.starsForNextUpgradeLabel->Text(), "6");
}

/// The album as its scene makes it: the list with a template entry and the detail, on a
/// window hierarchy; each portrait sprite is named after its asset.
class AlbumWindow : public Album {
 protected:
  AlbumWindow() {
    ::Engine::GameObject& canvasObject = scene.CreateUiObject("Canvas");
    auto& canvas = canvasObject.AddComponent<::Engine::Canvas>();
    hierarchy = std::make_unique<Tarvello::UI::TransformHierarchy>(
        canvasObject.AddChild("SafeArea"), &canvas);
    ::Engine::SceneAssets art;
    art.findSprite = [this](std::string_view id) -> const ::Engine::Sprite* {
      auto& sprite = sprites[std::string(id)];
      sprite.name = id;
      sprite.size = {200, 200};
      return &sprite;
    };
    scenes.SetAssets(art);

    ::Engine::GameObject& object = scene.CreateUiObject("Album");
    album = &object.AddComponent<UISpecialCustomersAlbumPanel>();
    UISpecialCustomerListPresentation& list = List();
    list.levelListElementTemplate->specialCustomerPortraitImage =
        &list.levelListElementTemplate->Object()
             .AddChild("Portrait")
             .AddComponent<::Engine::Image>();
    ::Engine::GameObject& detailObject = object.AddChild("Detail");
    auto& detail = detailObject.AddComponent<UISpecialCustomerPresentation>();
    detail.specialCustomerPortraitImage =
        &detailObject.AddChild("Portrait").AddComponent<::Engine::Image>();
    album->specialCustomerListPresentation = &list;
    album->specialCustomerPresentation = &detail;
    album->key = "Album";
    hierarchy->AddWindow(*album);
    album->BindToHierarchy(*hierarchy, 5, true);
    album->TryInitialize();
  }
  ~AlbumWindow() override { hierarchy.reset(); }

  void Settle() {
    for (int i = 0; i < 60; ++i) Step(0.05);
  }
  /// Naples open, its bundle not loaded and held loading once asked for; the album shown.
  void OpenInSanFrancisco() {
    save->UnlockedContent().Unlock("nap");
    assets.loaded = {"sf_map"};
    assets.held = {"nap_map"};
    album->Show();
    Settle();
  }
  /// The sprite an image shows, or "none" when it draws nothing.
  static std::string Shown(const ::Engine::Image& image) {
    return image.Enabled() && image.sprite ? image.sprite.name : "none";
  }
  std::string EntryPortrait() {
    return Shown(*album->specialCustomerListPresentation->CreatedListElements[0]
                      ->specialCustomerPortraitImage);
  }
  std::string DetailPortrait() {
    return Shown(*album->specialCustomerPresentation->specialCustomerPortraitImage);
  }

  std::map<std::string, ::Engine::Sprite> sprites;
  std::unique_ptr<Tarvello::UI::TransformHierarchy> hierarchy;
  UISpecialCustomersAlbumPanel* album = nullptr;
};

// The album opens on the player's city, whose bundle is loaded; paging to another city shows its
// portraits once the asset module has loaded that city's bundle, and nothing before.
TEST_F(AlbumWindow, APortraitOfAnotherCityWaitsForItsBundleWhichTheAlbumGivesBack) {
  OpenInSanFrancisco();
  EXPECT_EQ(EntryPortrait(), "figures/portraits/surfer");
  EXPECT_EQ(DetailPortrait(), "figures/portraits/surfer");

  album->PresentForNextCity();
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"load nap_map"})) << "asked once";
  EXPECT_EQ(EntryPortrait(), "none") << "no blank box while the bundle loads";
  EXPECT_EQ(DetailPortrait(), "none");
  assets.Finish("nap_map");
  EXPECT_EQ(EntryPortrait(), "figures/portraits/chef");
  EXPECT_EQ(DetailPortrait(), "figures/portraits/chef");

  // A load that ends after the entry has moved on to another customer leaves it alone.
  assets.loaded.erase("nap_map");
  album->PresentForNextCity();
  album->PresentForPreviousCity();
  album->PresentForNextCity();
  ASSERT_TRUE(assets.loading.count("nap_map"));
  EXPECT_EQ(EntryPortrait(), "figures/portraits/surfer");
  assets.Finish("nap_map");
  EXPECT_EQ(EntryPortrait(), "figures/portraits/surfer");

  // Hidden, the album gives back the bundle it had loaded, never the player's city's.
  album->PresentForNextCity();
  assets.calls.clear();
  album->Hide();
  Settle();
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"unload nap_map"}));
}

// A bundle still loading when the album is hidden is given back once its load ends.
TEST_F(AlbumWindow, ABundleStillLoadingWhenTheAlbumHidesIsGivenBackOnceLoaded) {
  OpenInSanFrancisco();
  album->PresentForNextCity();
  album->Hide();
  Settle();
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"load nap_map"}));
  assets.Finish("nap_map");
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"load nap_map", "unload nap_map"}));
  EXPECT_FALSE(assets.IsAssetBundleLoaded("nap_map"));
}

}  // namespace
}  // namespace Simmerak::UI
