/*
 * Fills the album from a city's landmarks: each landmark leads to one special customer, the list
 * draws an entry for it, and the detail shows the entry selected last. The panel's PresentForCity
 * is the way in, reached on showing and from the arrows; it passes the city to the list, whose
 * selection signal the panel's Initialize has connected to the detail. Presenting a city can start
 * loading portrait bundles, so the panel compares what was loaded before and after and remembers
 * the difference in borrowedBundles. Those bundles are unloaded when the album is hidden, or later
 * if they were still loading then. Connections are tied to a lifetime that Initialize and
 * Deinitialize restart, so Initialize has to run before anything reacts to taps.
 */
#include "game/ui/city/UISpecialCustomersAlbumPanel.h"
#include "game/flow/FlowSupport.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/Landmarks.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/customers/CustomerSkills.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"
#include "game/ui/city/CitySprites.h"
#include "game/ui/city/UIBuildingPopups.h"

namespace Simmerak::UI {

namespace {

// From this level on the detail shows the maximum caption and hides the next upgrade, so the
// requirement of a level above 3 is never asked for there.
constexpr int HighestLandmarkLevel = 3;

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(const Base::Handle<::Engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

Data::Configuration* Config() { return Data::Configuration::Current(); }

/// The portrait of a customer: none when the record names none, and none while its bundle is
/// still loading.
void ShowPortrait(const Base::Handle<::Engine::Image>& image,
                  const Data::SpecialCustomerData& customer, PictureWait& pending) {
  ShowBundleSprite(image, customer.BundleName(), customer.PortraitAssetPath(), pending);
}

using Flow::Assets;

/// The bundles that hold the portraits of a city's special customers.
std::vector<std::string> PortraitBundles(const Data::CityData& city) {
  // Follows the same path from landmark to customer as the list does, so the result covers the
  // bundles its portraits can ask for. Customers without a portrait path or bundle name are left
  // out, and a bundle shared by several customers is listed once.
  std::vector<std::string> bundles;
  Data::Configuration* configuration = Config();
  if (!configuration) return bundles;
  for (const auto& landmark : city.LandmarksData()) {
    if (!landmark) continue;
    auto customer =
        configuration->SpecialCustomers()->GetSpecialCustomerData(landmark->SpecialCustomerID());
    if (!customer || customer->PortraitAssetPath().empty()) continue;
    const std::string bundle = customer->BundleName();
    if (!bundle.empty() && std::find(bundles.begin(), bundles.end(), bundle) == bundles.end())
      bundles.push_back(bundle);
  }
  return bundles;
}

// A bundle that is still loading counts as present. PresentForCity relies on this twice: a load
// somebody else has started is not taken for the album's own, and a load the portraits have just
// started is noticed before it ends.
bool IsLoadedOrLoading(const Data::AssetBundles::IAssets& assets, const std::string& bundle) {
  return assets.IsAssetBundleLoaded(bundle) || assets.IsLoadingAssetBundle(bundle);
}

/// Whether the game itself needs the bundle loaded: it is shared, or one of the player's city's.
bool IsInUse(const std::string& bundle) {
  Data::Configuration* configuration = Config();
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  // Without a configuration nothing can be ruled out, so the answer is yes and GiveBackBundles
  // leaves the bundle loaded.
  if (!configuration) return true;
  std::vector<std::string> used = configuration->Assets()->SharedAssetBundleNames();
  if (gameplay) {
    const auto city = configuration->Assets()->GetCityAssetBundleNames(gameplay->CurrentCityId());
    used.insert(used.end(), city.begin(), city.end());
  }
  return std::find(used.begin(), used.end(), bundle) != used.end();
}

/// The completed levels of the landmark's own city (none without one).
int CompletedLevelsOfLandmarkCity(const Data::LandmarkData& landmark) {
  std::shared_ptr<Data::CityData> city = landmark.GetCityData();
  return city ? city->GetCompletedLevelCount() : 0;
}

std::string Localized(const std::string& key, const std::vector<std::string>& values = {}) {
  auto* localization = Tarvello::Core::Localization();
  // Without a localization service the key itself is shown. The formatting call is used only when
  // there are values to fill in.
  if (!localization) return key;
  return values.empty() ? localization->GetString(key) : localization->GetStringFormat(key, values);
}

}  // namespace

// --- Entry ---------------------------------------------------------------------------------

void UISpecialCustomerListElementPresentation::Initialize(
    std::shared_ptr<Data::SpecialCustomerData> data) {
  CachedSpecialCustomerData = std::move(data);
}

void UISpecialCustomerListElementPresentation::RefreshPresentation() {
  if (!CachedSpecialCustomerData) return;
  std::shared_ptr<Data::LandmarkData> landmark = CachedSpecialCustomerData->GetLandmarkData();
  // A customer without a landmark counts as level 0 and is drawn as not unlocked; its requirement
  // text is then left alone, as there is no landmark to read it from.
  const int level = landmark ? landmark->CurrentLevel() : 0;
  SetActive(specialCustomerUnlockedObject, level > 0);
  SetActive(specialCustomerNotUnlockedObject, level < 1);
  SetActive(selectionActiveObject, IsSelected);
  SetActive(selectionInactiveObject, !IsSelected);
  if (landmark && specialCustomerCompletedLevelsRequirementLabel) {
    const std::string completed = std::to_string(CompletedLevelsOfLandmarkCity(*landmark));
    const std::string required = std::to_string(landmark->ProgressPointsRequiredForLevel(1));
    // Despite its name, the key field is used directly as the format pattern, with no lookup. With
    // the pattern "{0}/{1}", 4 completed levels and 10 required ones, the label reads "4/10". The
    // pattern is only known at run time, so a malformed one throws here, and the catch shows it
    // unformatted instead of letting the exception leave the redraw.
    std::string text;
    try {
      text =
          fmt::format(fmt::runtime(completedLevelsRequirementLocalizationKey), completed, required);
    } catch (const fmt::format_error&) {
      text = completedLevelsRequirementLocalizationKey;  // a format the scene got wrong
    }
    specialCustomerCompletedLevelsRequirementLabel->SetText(text);
  }
  ShowPortrait(specialCustomerPortraitImage, *CachedSpecialCustomerData, portraitWait);
}

// A cloned entry starts with handles to the template's own objects; each is replaced by its
// counterpart in the copy. A handle field added to this class needs a line here too, or the copies
// would go on changing the template's object through it.
void UISpecialCustomerListElementPresentation::RemapReferences(const ::Engine::CloneMap& map) {
  specialCustomerNotUnlockedObject = map.Remap(specialCustomerNotUnlockedObject);
  specialCustomerUnlockedObject = map.Remap(specialCustomerUnlockedObject);
  selectionActiveObject = map.Remap(selectionActiveObject);
  selectionInactiveObject = map.Remap(selectionInactiveObject);
  specialCustomerPortraitImage = map.Remap(specialCustomerPortraitImage);
  specialCustomerCompletedLevelsRequirementLabel =
      map.Remap(specialCustomerCompletedLevelsRequirementLabel);
  selectButton = map.Remap(selectButton);
}

// Changes only this entry's mark. The detail follows the list's signal, so a selection that should
// reach it has to go through the list's SelectElement.
void UISpecialCustomerListElementPresentation::Select() {
  IsSelected = true;
  RefreshPresentation();
}

void UISpecialCustomerListElementPresentation::Deselect() {
  IsSelected = false;
  RefreshPresentation();
}

// --- List ----------------------------------------------------------------------------------

void UISpecialCustomerListPresentation::Initialize() {
  // Restarting comes first, so that connections made by an earlier initialization do not remain
  // beside those NextElement makes later.
  lifetime.Restart();
  CreatedListElements.clear();
  AvailableListElements.clear();
  // The template serves only as the source of clones and is not itself an entry, so it stays out
  // of sight; PresentForCity activates each entry it uses.
  if (levelListElementTemplate) levelListElementTemplate->Object().SetActive(false);
}

void UISpecialCustomerListPresentation::Deinitialize() {
  lifetime.Restart();
  CreatedListElements.clear();
  AvailableListElements.clear();
}

// Presents the whole city again, which also moves the selection back to the first entry.
void UISpecialCustomerListPresentation::Refresh() { PresentForCity(CachedCityData); }

// Hands out a pooled entry or, once the pool is empty, a new clone. Taking from the front keeps
// entries in the order they were created, matching the order of the landmarks. After a city with 3
// landmarks, one with 5 reuses the three entries and clones two more. The result is null when
// there is no template or the copy lacks the component.
UISpecialCustomerListElementPresentation* UISpecialCustomerListPresentation::NextElement() {
  if (!AvailableListElements.empty()) {
    Base::Handle<UISpecialCustomerListElementPresentation> entry = AvailableListElements.front();
    AvailableListElements.erase(AvailableListElements.begin());
    return entry.Get();
  }
  if (!levelListElementTemplate) return nullptr;
  ::Engine::GameObject* parent = levelListParent ? &levelListParent->Object() : nullptr;
  ::Engine::GameObject& copy = Manager().Clone(levelListElementTemplate->Object(), parent);
  auto* entry = copy.GetComponent<UISpecialCustomerListElementPresentation>();
  if (!entry) return nullptr;
  CreatedListElements.emplace_back(entry);
  // The button is connected once, when the entry is created, because reused entries come back
  // through the pool branch above. The handler holds a handle, not the raw pointer, so a tap does
  // nothing once the entry is gone.
  if (entry->selectButton)
    entry->selectButton->Clicked.Connect(
        [this, handle = Base::Handle<UISpecialCustomerListElementPresentation>(entry)] {
          if (handle) SelectElement(handle.Get());
        },
        lifetime);
  return entry;
}

void UISpecialCustomerListPresentation::PresentForCity(std::shared_ptr<Data::CityData> city) {
  CachedCityData = city;
  // Entries the last city did not need are still in the pool, and the loop below adds every live
  // entry again. Without this clear they would be in it twice and could be handed to two
  // landmarks.
  AvailableListElements.clear();
  for (const auto& entry : CreatedListElements) {
    if (!entry) continue;
    entry->Object().SetActive(false);
    AvailableListElements.push_back(entry);
  }
  Data::Configuration* configuration = Config();
  // This test comes after the entries have been hidden, so a null city leaves an empty list and
  // not the previous city's entries.
  if (!city || !configuration) return;
  UISpecialCustomerListElementPresentation* first = nullptr;
  for (const auto& landmark : city->LandmarksData()) {
    if (!landmark) continue;
    std::shared_ptr<Data::SpecialCustomerData> customer =
        configuration->SpecialCustomers()->GetSpecialCustomerData(landmark->SpecialCustomerID());
    UISpecialCustomerListElementPresentation* entry = NextElement();
    if (!entry) break;
    entry->Object().SetActive(true);
    // The customer has to be set before the redraw, which reads it from the entry; a reused entry
    // would otherwise draw its previous customer.
    entry->Initialize(customer);
    entry->RefreshPresentation();
    if (!first) first = entry;
  }
  // Each presenting selects its first entry again, so the detail never keeps a customer of
  // another city that an entry's old mark would leave in place.
  if (first) SelectElement(first);
}

// Walks all created entries, hidden ones included, so no pooled entry keeps an old mark. The
// signal is raised in the middle of the walk: if the second of four entries is chosen, the third
// and fourth are deselected only after the listeners have run. A listener must therefore not add
// to or clear CreatedListElements, which would invalidate this loop.
void UISpecialCustomerListPresentation::SelectElement(
    UISpecialCustomerListElementPresentation* entry) {
  for (const auto& created : CreatedListElements) {
    if (!created) continue;
    if (created.Get() == entry) {
      created->Select();
      SpecialCustomerDataSelected(created->CachedSpecialCustomerData);
    } else {
      created->Deselect();
    }
  }
}

// --- Detail --------------------------------------------------------------------------------

void UISpecialCustomerPresentation::PresentForSpecialCustomer(
    std::shared_ptr<Data::SpecialCustomerData> customer) {
  // Kept so that RefreshLabels can write the texts again after a language change without a new
  // selection.
  currentData = std::move(customer);
  if (currentData) ShowPortrait(specialCustomerPortraitImage, *currentData, portraitWait);
  UpdateLabels(currentData);
}

void UISpecialCustomerPresentation::UpdateLabels(
    const std::shared_ptr<Data::SpecialCustomerData>& customer) {
  if (!customer) return;
  std::shared_ptr<Data::LandmarkData> landmark = customer->GetLandmarkData();
  if (!landmark) return;
  const int level = landmark->CurrentLevel();
  // A locked customer only switches the two objects; the labels below are not rewritten until the
  // landmark reaches level 1.
  if (level < 1) {
    SetActive(unlockedObject, false);
    SetActive(lockedObject, true);
    return;
  }
  SetActive(unlockedObject, true);
  SetActive(lockedObject, false);
  SetText(specialCustomerNameLabel, customer->Name());
  // At level 2 the caption gets "2" and the requirement of level 3 is compared with the completed
  // levels of the landmark's city. At level 3 the other branch runs.
  if (level < HighestLandmarkLevel) {
    SetText(currentLevelLabel, Localized("UICustomerLevel", {std::to_string(level)}));
    SetActive(nextUpgradeInfo, true);
    SetText(starsForNextUpgradeLabel, std::to_string(MissingCompletedLevels(
                                          landmark->ProgressPointsRequiredForLevel(level + 1),
                                          CompletedLevelsOfLandmarkCity(*landmark))));
  } else {
    SetText(currentLevelLabel, Localized("UILevelMax"));
    SetActive(nextUpgradeInfo, false);
  }
  // The skill's type name comes from patchable configuration: only the game's own skills are
  // made from it.
  if (bonusDescriptionLabel)
    if (auto skill = Gameplay::Restaurants::CustomerSkills::CreateSkill(customer->SkillTypeName()))
      bonusDescriptionLabel->SetText(
          skill->GetShortDescriptionForMenu(customer->DescriptionKey(), level));
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  // The icons are looked up through the landmark popup's window. Without the UI service or that
  // window the sprite is empty, and the icon's object is hidden as for a skill without an icon.
  if (bonusIconImage) {
    auto* popup = ui ? ui->GetWindow<UILandmarkInfoPopUp>() : nullptr;
    bonusIconImage->sprite =
        popup ? popup->GetCustomerSkillTypeIcon(customer->SkillTypeName()) : ::Engine::Sprite{};
    // A skill without an icon shows none rather than a blank square.
    bonusIconImage->Object().SetActive(static_cast<bool>(bonusIconImage->sprite));
  }
  SetText(bonusNameLabel, customer->SkillName());
}

// --- Album ---------------------------------------------------------------------------------

void UISpecialCustomersAlbumPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  // This connection is the only link between list and detail. It must exist before the first
  // PresentForCity, whose automatic selection of the first entry fills the detail.
  if (specialCustomerListPresentation)
    specialCustomerListPresentation->SpecialCustomerDataSelected.Connect(
        [this](std::shared_ptr<Data::SpecialCustomerData> customer) {
          if (specialCustomerPresentation)
            specialCustomerPresentation->PresentForSpecialCustomer(std::move(customer));
        },
        lifetime);
  // Only texts are rewritten: the selection stays and the portrait is not requested again.
  if (auto* localization = Tarvello::Core::Localization())
    localization->LanguageChanged.Connect(
        [this](const Tarvello::Localization::ILanguage*) {
          if (specialCustomerPresentation) specialCustomerPresentation->RefreshLabels();
          if (currentCityLabel && CurrentCityData)
            currentCityLabel->SetText(CurrentCityData->Name());
        },
        lifetime);
  if (nextCityButton)
    nextCityButton->Clicked.Connect(this, &UISpecialCustomersAlbumPanel::PresentForNextCity,
                                    lifetime);
  if (previousCityButton)
    previousCityButton->Clicked.Connect(this, &UISpecialCustomersAlbumPanel::PresentForPreviousCity,
                                        lifetime);
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
  // A bundle still loading when the album was hidden is given back once it has loaded.
  if (Data::AssetBundles::IAssets* assets = Assets())
    assets->AssetBundleLoaded.Connect(
        [this](const std::string&) {
          // While the album is visible its portraits still need the borrowed bundles, so a
          // finished load changes nothing then.
          if (IsHidden()) GiveBackBundles();
        },
        lifetime);
}

void UISpecialCustomersAlbumPanel::Deinitialize() {
  UIBaseStandardPanel::Deinitialize();
  // Ends the handlers above, which capture this panel.
  lifetime.Restart();
  borrowedBundles.clear();
}

void UISpecialCustomersAlbumPanel::OnHidden() {
  GiveBackBundles();
  UIBaseStandardPanel::OnHidden();
}

// Suppose three bundles are borrowed: A is loaded and unused elsewhere, B is still loading, and C
// is loaded and needed by the current city. A is unloaded, C stays loaded but is no longer the
// album's concern, and only B remains in the list. When a load ends while the album is hidden,
// this runs again and can deal with B.
void UISpecialCustomersAlbumPanel::GiveBackBundles() {
  Data::AssetBundles::IAssets* assets = Assets();
  if (!assets) return;
  std::vector<std::string> kept;
  for (const std::string& bundle : borrowedBundles) {
    if (assets->IsLoadingAssetBundle(bundle)) {
      kept.push_back(bundle);  // unloaded once its load ends
      continue;
    }
    // A bundle the game has come to need since (the player went to its city) stays.
    if (assets->IsAssetBundleLoaded(bundle) && !IsInUse(bundle))
      assets->UnloadAssetBundle(bundle, true);
  }
  borrowedBundles = std::move(kept);
}

void UISpecialCustomersAlbumPanel::OnWillShow() {
  UIBaseStandardPanel::OnWillShow();
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Data::Configuration* configuration = Config();
  // Each showing starts again from the player's city, whatever city the arrows had reached before.
  if (gameplay && configuration)
    PresentForCity(configuration->Cities()->GetCityData(gameplay->CurrentCityId()));
}

void UISpecialCustomersAlbumPanel::PresentForCity(std::shared_ptr<Data::CityData> city) {
  CurrentCityData = city;
  if (currentCityLabel && city) currentCityLabel->SetText(city->Name());
  // The arrows lead to the other open cities: with none open they would only bring this one
  // back, so they are left out.
  const std::shared_ptr<Data::CityData> next = city ? GetNextUnlockedCity(*city) : nullptr;
  // The search comes back to the starting city when no other is open, hence the comparison of ids.
  // Looking forward is enough for both arrows: they search the same ring, so if one direction
  // finds another open city, so does the other.
  const bool elsewhere = next && next->Id() != city->Id();
  for (const Base::Handle<::Engine::Button>& arrow : {nextCityButton, previousCityButton})
    if (arrow) arrow->Object().SetActive(elsewhere);
  Data::AssetBundles::IAssets* assets = Assets();
  // Has to be collected before the list is presented, since drawing the portraits is what starts
  // the loads. If P is already loaded and Q is not, only Q is noted here, and it becomes borrowed
  // below if it is loaded or loading by then. Entries are added only when the asset module exists,
  // which is why the last loop can use it without another test.
  std::vector<std::string> absent;
  if (city && assets)
    for (const std::string& bundle : PortraitBundles(*city))
      if (!IsLoadedOrLoading(*assets, bundle)) absent.push_back(bundle);
  if (specialCustomerListPresentation)
    specialCustomerListPresentation->PresentForCity(std::move(city));
  // The portraits have asked for the bundles they lack: those are the album's to give back.
  for (const std::string& bundle : absent)
    if (IsLoadedOrLoading(*assets, bundle) &&
        std::find(borrowedBundles.begin(), borrowedBundles.end(), bundle) == borrowedBundles.end())
      borrowedBundles.push_back(bundle);
}

void UISpecialCustomersAlbumPanel::PresentForNextCity() {
  if (CurrentCityData) PresentForCity(GetNextUnlockedCity(*CurrentCityData));
}

void UISpecialCustomersAlbumPanel::PresentForPreviousCity() {
  if (CurrentCityData) PresentForCity(GetPreviousUnlockedCity(*CurrentCityData));
}

std::shared_ptr<Data::CityData> UISpecialCustomersAlbumPanel::GetNextUnlockedCity(
    const Data::CityData& city) {
  return GetUnlockedCity(city, 1);
}

std::shared_ptr<Data::CityData> UISpecialCustomersAlbumPanel::GetPreviousUnlockedCity(
    const Data::CityData& city) {
  return GetUnlockedCity(city, -1);
}

// Searches the configured city order as a ring, forward for direction 1 and backward for -1, for
// the nearest unlocked city. The result is null without a configuration or when the city is not in
// the list.
std::shared_ptr<Data::CityData> UISpecialCustomersAlbumPanel::GetUnlockedCity(
    const Data::CityData& city, int direction) {
  Data::Configuration* configuration = Config();
  if (!configuration) return nullptr;
  const Data::ICitiesConfig& cities = *configuration->Cities();
  const std::vector<std::string>& ids = cities.AllCitiesIds();
  const int n = static_cast<int>(ids.size());
  int index = -1;
  for (int i = 0; i < n; ++i)
    if (ids[i] == city.Id()) index = i;
  if (index < 0) return nullptr;
  // Counting up to n inclusive makes the starting city the last candidate, so it is returned when
  // it is the only unlocked one.
  for (int k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative or zero in C++, so n is added before the
    // second remainder. With 4 cities, stepping back from index 0 gives -1, then 3, the last city.
    const int j = ((index + direction * k) % n + n) % n;
    std::shared_ptr<Data::CityData> candidate = cities.GetCityData(ids[j]);
    if (candidate && candidate->IsUnlocked()) return candidate;
  }
  // Reached when the search finds no unlocked city at all; the caller then stays on the city it
  // started from.
  return cities.GetCityData(ids[index]);
}

}  // namespace Simmerak::UI
