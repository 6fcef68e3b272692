#include "drive/KitchenAutoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "base/Lifetime.h"
#include "drive/DriveScript.h"
#include "drive/EngineDriveHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/TutorialsConfig.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/tutorial/UITutorialForceClickHUD.h"
#include "kitchenbot/KitchenBot.h"

namespace Drive {

namespace {

/// Seconds of game time a stage may take, and to wait for a level to start, before giving up.
constexpr double StageSeconds = 600;
constexpr double StartSeconds = 30;

Simmerak::Gameplay::Restaurants::Restaurant* PlayedRestaurant() {
  auto* services = Simmerak::Gameplay::Restaurants::TryServices();
  auto* restaurant = services ? services->currentRestaurant : nullptr;
  return restaurant && restaurant->HasGame() ? restaurant : nullptr;
}

/// Where a running tutorial wants the next tap: the middle of the hole its overlay points at, or
/// anywhere on its darkening when it shows no hole; none while the overlay blocks nothing.
std::optional<ScreenRect> TutorialTarget(EngineDriveHost& host) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* overlay = ui ? ui->GetWindow<Simmerak::Tutorial::UITutorialForceClickHUD>() : nullptr;
  if (!overlay || !overlay->IsVisible()) return std::nullopt;
  Simmerak::Tutorial::UITutorialHoleCollider* hole = overlay->hole.Get();
  Engine::Image* block = hole ? hole->image.Get() : nullptr;
  if (!block || !block->Object().ActiveInHierarchy()) return std::nullopt;
  if (Engine::RectTransform* ring = hole->highlightHole.Get())
    if (std::optional<ScreenRect> rect = host.RectOf(ring->Object())) return rect;
  return host.RectOf(block->Object());
}

/// Names, once a command, each lesson whose marks the bot taps. The state line is read between
/// commands and misses a lesson that comes and goes within one; this line does not.
class LessonLog {
 public:
  explicit LessonLog(std::ostream& output) : output(output) {}

  /// Called at each tap on a lesson's marks, before the tap reaches the game.
  void Tapping() {
    Simmerak::Tutorial::ITutorialModule* tutorials = Simmerak::Modules::Modules::Tutorial();
    if (!tutorials) return;
    // An overlay a lesson leaves behind once it has ended belongs to no lesson.
    const Simmerak::Data::TutorialType type = tutorials->GetCurrentTutorialType();
    if (type == Simmerak::Data::TutorialType::None) return;
    if (std::find(named.begin(), named.end(), type) != named.end()) return;
    named.push_back(type);
    output << "lesson " << Simmerak::Data::TutorialTypeName(type) << '\n';
  }

 private:
  std::ostream& output;
  std::vector<Simmerak::Data::TutorialType> named;
};

/// Follows a running tutorial's pointing until its overlay has let go for a second; the kitchen
/// bot does not play meanwhile.
std::optional<std::string> FollowTutorial(EngineDriveHost& host, LessonLog& lessons) {
  constexpr double SettleSeconds = 1;
  constexpr double MostSeconds = 120;
  double free = 0, sinceTap = Simmerak::Gameplay::KitchenBot::MinSecondsBetweenTaps;
  for (double spent = 0; spent < MostSeconds; spent += DriveScript::StepSeconds) {
    host.Step();
    sinceTap += DriveScript::StepSeconds;
    std::optional<ScreenRect> rect = TutorialTarget(host);
    if (!rect) {
      free += DriveScript::StepSeconds;
      if (free >= SettleSeconds) return std::nullopt;
      continue;
    }
    free = 0;
    if (sinceTap < Simmerak::Gameplay::KitchenBot::MinSecondsBetweenTaps) continue;
    lessons.Tapping();
    const float x = rect->x + rect->width / 2, y = rect->y + rect->height / 2;
    host.PointerDown(x, y);
    host.PointerUp(x, y);
    sinceTap = 0;
  }
  return std::string("autoplay: the tutorial still holds the screen");
}

}  // namespace

std::optional<std::string> AutoplayKitchen(EngineDriveHost& host, int stages,
                                           const std::string& until, std::ostream& output) {
  LessonLog lessons(output);
  if (stages == 0) return FollowTutorial(host, lessons);
  Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  if (!scenes) return std::string("autoplay: the game has no scenes");
  Simmerak::Gameplay::KitchenBot bot;
  int won = 0;
  double waited = 0, played = 0, sinceTap = Simmerak::Gameplay::KitchenBot::MinSecondsBetweenTaps;
  Simmerak::Gameplay::Restaurants::Game* watched = nullptr;
  auto result = std::make_shared<int>(0);  // 1 won, -1 lost, per watched level
  Base::Lifetime watching;
  while (won < stages) {
    host.Step();
    if (!until.empty() && host.FindVisible(until)) return std::nullopt;
    sinceTap += DriveScript::StepSeconds;
    auto* restaurant = PlayedRestaurant();
    if (!restaurant) {
      waited += DriveScript::StepSeconds;
      if (waited > StartSeconds)
        return fmt::format("autoplay: no level is being played (won {} of {} stages)", won, stages);
      continue;
    }
    waited = 0;
    if (&restaurant->Game() != watched) {
      watched = &restaurant->Game();
      watching.Restart();
      *result = 0;
      played = 0;
      watched->Finished.Connect([result](bool levelWon) { *result = levelWon ? 1 : -1; }, watching);
    }
    if (*result == 1) {
      ++won;
      *result = 0;
      watched = nullptr;
      watching.Restart();
      continue;
    }
    if (*result == -1) return fmt::format("autoplay: the bot lost a stage (won {})", won);
    played += DriveScript::StepSeconds;
    if (played > StageSeconds) return std::string("autoplay: a stage took too long");
    if (sinceTap < Simmerak::Gameplay::KitchenBot::MinSecondsBetweenTaps) continue;
    // A running tutorial leads the way; otherwise the bot chooses.
    std::optional<ScreenRect> rect = TutorialTarget(host);
    if (rect) {
      lessons.Tapping();
    } else {
      Engine::GameObject* target = bot.NextTap(*restaurant, *scenes);
      if (!target) continue;
      rect = host.RectOf(*target);
    }
    if (!rect) continue;
    const float x = rect->x + rect->width / 2, y = rect->y + rect->height / 2;
    host.PointerDown(x, y);
    host.PointerUp(x, y);
    sinceTap = 0;
  }
  return std::nullopt;
}

std::optional<ScreenRect> LessonTarget(EngineDriveHost& host) { return TutorialTarget(host); }

}  // namespace Drive
