/*
 * Builds a scrolling list with one row per configured achievement id and keeps the rows in step
 * with the tracking submodule. The panel clones a row template at initialisation and binds each
 * copy to its id; afterwards a row redraws when the submodule reports a status change for that id,
 * and the panel redraws its rows before it shows. A collect tap is passed on to the achievement,
 * whose own state decides what the row shows next. Rows hold plain pointers into the submodule, so
 * they must not be used after it is gone.
 */
#include "game/ui/events/UIAchievementsPanel.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/config/AchievementsConfig.h"
#include "game/config/Configuration.h"
#include "game/modules/Modules.h"
#include "game/tracking/Achievement.h"
#include "game/ui/events/EventsSupport.h"

namespace Simmerak::UI {

namespace {

/// The tier marks that follow the last claimed tier; marks past the third stay cleared.
constexpr int MarkedTiers = 3;

}  // namespace

void UIAchievementPresentation::TierIndicator::DisableAll() const {
  Events::SetActive(notCompletedObject, false);
  Events::SetActive(completedObject, false);
}

void UIAchievementPresentation::TierIndicator::SetCompleted(bool completed) const {
  Events::SetActive(completedObject, completed);
  Events::SetActive(notCompletedObject, !completed);
}

// Binds the row to one achievement. Restarting the subscriptions first drops those of an earlier
// call, so a second call cannot leave the row listening twice. Without a submodule the achievement
// stays null, and Refresh and CollectReward then do nothing.
void UIAchievementPresentation::Initialize(const std::string& id) {
  achievementId = id;
  subscriptions.Restart();
  Tracking::IAchievementSubmodule* submodule = Events::Achievements();
  achievement = submodule ? submodule->GetAchievement(id) : nullptr;
  if (submodule)
    submodule->AchievementStatusChanged.Connect(this, &UIAchievementPresentation::OnStatusChanged,
                                                subscriptions);
  if (collectButton)
    collectButton->Clicked.Connect(this, &UIAchievementPresentation::CollectReward, subscriptions);
}

// A cloned row starts with handles that point into the template; this moves them to the copy's own
// objects. A new scene field must be added both here and to the copy constructor, or the copies
// would go on driving the template's object.
void UIAchievementPresentation::RemapReferences(const ::Engine::CloneMap& map) {
  ::Engine::Component::RemapReferences(map);
  for (TierIndicator& indicator : tierIndicators) {
    indicator.notCompletedObject = map.Remap(indicator.notCompletedObject);
    indicator.completedObject = map.Remap(indicator.completedObject);
  }
  for (auto& trophy : trophiesObjects) trophy = map.Remap(trophy);
  collectRewardParent = map.Remap(collectRewardParent);
  progressParent = map.Remap(progressParent);
  titleLabel = map.Remap(titleLabel);
  descriptionLabel = map.Remap(descriptionLabel);
  progressLabel = map.Remap(progressLabel);
  progressSlider = map.Remap(progressSlider);
  collectButton = map.Remap(collectButton);
}

void UIAchievementPresentation::Deinitialize() { DetachFromEvents(); }

void UIAchievementPresentation::DetachFromEvents() { subscriptions.Restart(); }

// The event carries the id of whichever achievement changed, so the other rows ignore it.
void UIAchievementPresentation::OnStatusChanged(std::string id) {
  if (id == achievementId) Refresh();
}

void UIAchievementPresentation::Refresh() {
  if (!achievement) return;
  if (titleLabel) titleLabel->SetText(achievement->Title());
  if (descriptionLabel) descriptionLabel->SetText(achievement->Description());
  if (progressSlider) progressSlider->SetValue(achievement->NormalizedProgress());
  if (progressLabel) progressLabel->SetText(achievement->FormattedProgress());

  const Tracking::AchievementStatus status = achievement->Status();
  Events::SetActive(collectRewardParent, status == Tracking::AchievementStatus::WaitingToClaim);
  Events::SetActive(progressParent, status == Tracking::AchievementStatus::InProgress);

  // A value below zero means that no tier has been claimed. With lastClaimed at 1, marks 0 and 1
  // show as completed, mark 2 as not completed, and the trophy at index 1 is the one shown.
  const int lastClaimed = achievement->LastClaimedTier();
  for (const TierIndicator& indicator : tierIndicators) indicator.DisableAll();
  for (int tier = 0; tier < MarkedTiers && tier < static_cast<int>(tierIndicators.size()); ++tier)
    tierIndicators[tier].SetCompleted(lastClaimed >= tier);

  // The trophies are cleared first, so that moving up a tier does not leave the previous trophy
  // visible. An index past the end of the list shows none.
  for (const auto& trophy : trophiesObjects) Events::SetActive(trophy, false);
  if (lastClaimed >= 0 && lastClaimed < static_cast<int>(trophiesObjects.size()))
    Events::SetActive(trophiesObjects[lastClaimed], true);
}

// Nothing is redrawn here: the row changes when the status event for its id arrives.
void UIAchievementPresentation::CollectReward() {
  if (achievement) achievement->TryClaimReward();
}

void UIAchievementsPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
  CreateAchievementsList();
}

void UIAchievementsPanel::Deinitialize() {
  // After a teardown the submodule that raised the status events is gone already.
  if (Modules::Modules::Initialized())
    for (UIAchievementPresentation* row : created) row->DetachFromEvents();
  lifetime.Restart();
  UIBaseStandardPanel::Deinitialize();
}

void UIAchievementsPanel::CreateAchievementsList() {
  if (!achievementPresentationTemplate || !achievementsListParent) return;
  created.clear();
  // Set before the configuration is tested, so without one the list counts as made but empty, and
  // RefreshAchievements has no rows to visit.
  listCreated = true;
  // The template is only a pattern: it stays hidden, and each copy is activated on its own below.
  achievementPresentationTemplate->Object().SetActive(false);
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration || !configuration->Achievements()) return;
  for (const std::string& id : configuration->Achievements()->AchievementsIds()) {
    ::Engine::GameObject& copy = Manager().Clone(achievementPresentationTemplate->Object(),
                                                 &achievementsListParent->Object(), false);
    copy.SetActive(true);
    auto* row = copy.GetComponent<UIAchievementPresentation>();
    if (!row) continue;
    row->Initialize(id);
    created.push_back(row);
  }
}

void UIAchievementsPanel::OnWillShow() {
  UIBaseStandardPanel::OnWillShow();
  // The rows are redrawn before SnapView measures them, so the positions belong to the content
  // about to be shown.
  RefreshAchievements();
  // The layout must be current while the snap position is computed; the show transition
  // activates the window afterwards.
  const bool wasActive = Object().ActiveSelf();
  Object().SetActive(true);
  SnapView();
  Object().SetActive(wasActive);
}

void UIAchievementsPanel::RefreshAchievements() {
  if (!listCreated) return;
  for (UIAchievementPresentation* row : created) row->Refresh();
}

// Scrolls to the first achievement that waits for its claim, or to the first row when none waits.
// The index found in the submodule's list is used directly on the created rows, so both lists must
// keep the same order.
void UIAchievementsPanel::SnapView() {
  if (!listCreated || !achievementsListParent) return;
  std::size_t target = 0;
  Tracking::IAchievementSubmodule* submodule = Events::Achievements();
  if (submodule && submodule->IsAnyAchievementAwaitingClaim()) {
    const auto& achievements = submodule->Achievements();
    std::size_t index = 0;
    while (index < achievements.size() &&
           achievements[index]->Status() != Tracking::AchievementStatus::WaitingToClaim)
      ++index;
    if (index == achievements.size()) return;
    target = index;
  }
  if (target >= created.size()) return;
  ::Engine::Layout::Rebuild(*achievementsListParent);
  glm::vec3 viewport{0, 0, 0};
  if (achievementsScrollView && achievementsScrollView->viewport)
    viewport = achievementsScrollView->viewport->LocalPosition();
  auto* rowTransform = created[target]->Object().GetComponent<::Engine::RectTransform>();
  const glm::vec3 row = rowTransform ? rowTransform->LocalPosition() : glm::vec3{0, 0, 0};
  // The content moves opposite to the row's offset. With the viewport at y 0 and the row at y
  // -300, snap.y is 300, and taking off the margin of 40 puts the content at y 260.
  const glm::vec3 snap = -(viewport + row);
  achievementsListParent->SetLocalPosition({snap.x, snap.y - SnapTopMargin, 0});
}

}  // namespace Simmerak::UI
