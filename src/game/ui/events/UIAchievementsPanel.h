#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class ScrollRect;
class Slider;
}  // namespace Engine
namespace Simmerak::Tracking {
class Achievement;
}

namespace Simmerak::UI {

/// One row of the achievements list: title, description, progress, three tier marks, the trophy
/// of the last claimed tier and the collect button while a tier waits. It only presents the
/// tracking module's achievement and forwards the collect tap to it.
class UIAchievementPresentation : public ::Engine::Component {
 public:
  /// The two looks of one tier mark.
  struct TierIndicator {
    Base::Handle<::Engine::GameObject> notCompletedObject;
    Base::Handle<::Engine::GameObject> completedObject;

    void DisableAll() const;
    void SetCompleted(bool completed) const;
  };

  UIAchievementPresentation() = default;
  /// A copy of the row template: its scene fields, not its achievement or subscriptions.
  UIAchievementPresentation(const UIAchievementPresentation& other)
      : ::Engine::Component(other),
        collectRewardParent(other.collectRewardParent),
        progressParent(other.progressParent),
        tierIndicators(other.tierIndicators),
        trophiesObjects(other.trophiesObjects),
        titleLabel(other.titleLabel),
        descriptionLabel(other.descriptionLabel),
        progressLabel(other.progressLabel),
        progressSlider(other.progressSlider),
        collectButton(other.collectButton) {}

  Base::Handle<::Engine::GameObject> collectRewardParent;
  Base::Handle<::Engine::GameObject> progressParent;
  std::vector<TierIndicator> tierIndicators;
  std::vector<Base::Handle<::Engine::GameObject>> trophiesObjects;
  Base::Handle<::Engine::Label> titleLabel;
  Base::Handle<::Engine::Label> descriptionLabel;
  Base::Handle<::Engine::Label> progressLabel;
  Base::Handle<::Engine::Slider> progressSlider;
  Base::Handle<::Engine::Button> collectButton;

  const std::string& AchievementId() const { return achievementId; }
  Tracking::Achievement* Achievement() const { return achievement; }

  void Initialize(const std::string& id);
  void Deinitialize();
  void Refresh();
  void CollectReward();
  /// Drops the status subscription (the panel calls it only while the modules exist).
  void DetachFromEvents();
  void RemapReferences(const ::Engine::CloneMap& map) override;

 private:
  void OnStatusChanged(std::string id);

  std::string achievementId;
  Tracking::Achievement* achievement = nullptr;
  Base::Lifetime subscriptions;  // last member, so it ends first
};

/// The list of every configured achievement, one row each, opened from the city HUD. Each
/// showing refreshes the rows and scrolls to the first achievement that waits to be claimed.
class UIAchievementsPanel : public UIBaseStandardPanel {
 public:
  /// The gap above the row the list scrolls to.
  static constexpr float SnapTopMargin = 40;

  Base::Handle<::Engine::RectTransform> achievementsListParent;
  Base::Handle<UIAchievementPresentation> achievementPresentationTemplate;
  Base::Handle<::Engine::ScrollRect> achievementsScrollView;
  Base::Handle<::Engine::Button> closeButton;

  /// Null until the list is made.
  const std::vector<UIAchievementPresentation*>* CreatedAchievementPresentations() const {
    return listCreated ? &created : nullptr;
  }
  void RefreshAchievements();
  void SnapView();

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnWillShow() override;

 private:
  void CreateAchievementsList();

  std::vector<UIAchievementPresentation*> created;
  bool listCreated = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
