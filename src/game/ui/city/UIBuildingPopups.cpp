/*
 * Fills and opens two popups that are addressed by a building id: one for a site still to be
 * built, one for a landmark. Each Show resolves its record from the current configuration first
 * and returns with a logged error if there is none, before any label is touched. The labels and
 * pictures are then written, and the window itself is shown last. The small helpers at the top
 * skip handles that are not set, so a layout may leave out single elements.
 */
#include "game/ui/city/UIBuildingPopups.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "game/city/City.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/Landmarks.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/customers/CustomerSkills.h"
#include "game/modules/Modules.h"
#include "game/ui/city/CitySprites.h"

namespace Simmerak::UI {

namespace {

std::string Format(const std::string& key, const std::vector<std::string>& values) {
  auto* localization = Tarvello::Core::Localization();
  // Without a localization service the key itself becomes the text, so the values are dropped but
  // the label is not empty.
  return localization ? localization->GetStringFormat(key, values) : key;
}

void SetText(const Base::Handle<::Engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Counts in the landmark's own city if it has one, otherwise in the city now being played, and
// gives 0 if there is neither.
int CompletedLevelsOf(const Data::LandmarkData& landmark) {
  if (auto city = landmark.GetCityData()) return city->GetCompletedLevelCount();
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  City::City* current = gameplay ? gameplay->CurrentCity() : nullptr;
  return current ? current->Data().GetCompletedLevelCount() : 0;
}

}  // namespace

void UIBuildingConstructionPopUp::Initialize() {
  UIBaseModalPanel::Initialize();
  // Ends the connections of an earlier initialization, so a repeated call leaves one close handler
  // and not two.
  lifetime.Restart();
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
}

void UILandmarkInfoPopUp::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
}

int MissingCompletedLevels(int required, int completed) {
  // With 20 required and 14 completed the result is 6; with 25 completed the difference of -5 is
  // raised to 0.
  return std::max(0, required - completed);
}

void UIBuildingConstructionPopUp::Show(const std::string& buildingID) {
  Data::Configuration* configuration = Data::Configuration::Current();
  std::shared_ptr<Data::IBuildingData> building =
      configuration ? configuration->Buildings()->GetBuildingData(buildingID) : nullptr;
  if (!building) {
    Tarvello::Log::Error("No building " + buildingID + " to show the construction popup for.");
    return;
  }
  SetText(titleLabel, building->Name());
  SetText(messageLabel, Format(messageLabelLocalizationKey,
                               {std::to_string(building->ProgressPointsRequiredForLevel(1))}));
  // The picture is replaced only if the building has art, the image handle is set and the sprite
  // is found; otherwise the image keeps the sprite it had.
  if (const Data::BuildingAssetsData* art =
          configuration->Assets()->GetBuildingAssetsData(buildingID);
      art && backgroundImage) {
    if (const ::Engine::Sprite* sprite =
            FindBundleSprite(art->BuildingConstructionImageAssetBundleName(),
                             art->BuildingConstructionImageAssetName()))
      backgroundImage->sprite = *sprite;
  }
  Tarvello::UI::UIElement::Show();
}

void UILandmarkInfoPopUp::Show(const std::string& buildingID) {
  Data::Configuration* configuration = Data::Configuration::Current();
  std::shared_ptr<Data::LandmarkData> landmark;
  // The lookup result and the pointer are both tested, since everything below dereferences
  // landmark.
  if (!configuration || !configuration->Landmarks()->TryGetLandmarkData(buildingID, landmark) ||
      !landmark) {
    Tarvello::Log::Error("No landmark " + buildingID + " to show the landmark popup for.");
    return;
  }
  const int level = landmark->CurrentLevel();
  SetText(buildingNameLabel, landmark->Name());
  SetText(buildingLevelLabel, Format("UICustomerLevel", {std::to_string(level)}));
  const bool maximum = level >= MaximumLevel;
  SetActive(nextUpgrade, !maximum);
  SetActive(maxUpgrade, maximum);
  // Skipped at the maximum because there is no next level to ask about. At level 2 it reads the
  // requirement of level 3 and subtracts the completed levels.
  if (!maximum)
    SetText(starsForNextUpgradeLabel, std::to_string(MissingCompletedLevels(
                                          landmark->ProgressPointsRequiredForLevel(level + 1),
                                          CompletedLevelsOf(*landmark))));

  std::shared_ptr<Data::SpecialCustomerData> customer =
      configuration->SpecialCustomers()->GetSpecialCustomerData(landmark->SpecialCustomerID());
  if (customer) {
    SetText(customerNameLabel, customer->Name());
    if (customerImage) {
      customerImage->preserveAspect = true;
      // portraitWait is a member because the wait for a loading bundle has to outlast this call.
      ShowBundleSprite(customerImage, customer->BundleName(), customer->PortraitAssetPath(),
                       portraitWait);
    }
  }
  // The skill's name comes from patchable configuration: only the game's own skills are made,
  // and without one the popup still shows, with an empty bonus.
  auto skill = customer
                   ? Gameplay::Restaurants::CustomerSkills::CreateSkill(customer->SkillTypeName())
                   : nullptr;
  // A skill exists only if there is a customer, so customer can be dereferenced here without
  // another test.
  if (skill) {
    SetText(customerBonusLabel,
            skill->GetShortDescriptionForMenu(customer->DescriptionShortKey(), level));
    if (customerBonusImage)
      customerBonusImage->sprite = GetCustomerSkillTypeIcon(customer->SkillTypeName());
  } else {
    SetText(customerBonusLabel, "");
    // The popup is reused between landmarks, so the icon of the one shown before has to be
    // cleared.
    if (customerBonusImage) customerBonusImage->sprite = {};
  }
  Tarvello::UI::UIElement::Show();
}

::Engine::Sprite UILandmarkInfoPopUp::GetCustomerSkillTypeIcon(const std::string& skillType) const {
  // The first pair with a matching key wins, so a duplicate further down the list has no effect.
  for (const SkillSpritePair& pair : skillSpritePairs)
    if (pair.key == skillType) return pair.value;
  return {};
}

}  // namespace Simmerak::UI
