#include "drive/GameParts.h"

#include "app/Application.h"
#include "app/GameState.h"
#include "app/ScreenHolds.h"
#include "drive/KitchenAutoplay.h"
#include "drive/LessonMarks.h"
#include "engine/render/Renderer.h"

namespace Drive {

EngineParts GameParts(App::Application& game, Base::VirtualClock& clock,
                      std::function<void()> step) {
  if (!step) step = [&game] { game.Step(); };
  EngineParts parts{game.Window(),
                    game.Scenes(),
                    game.Frame(),
                    clock,
                    std::move(step),
                    [&game](const std::string& file) -> std::optional<std::string> {
                      try {
                        game.Draw();
                        game.Renderer().SaveScreenshot(file);
                      } catch (const std::exception& error) {
                        return std::string(error.what());
                      }
                      return std::nullopt;
                    }};
  parts.http = &game.Http();
  parts.state = [] { return App::DescribeGameState(); };
  parts.autoplay = [](EngineDriveHost& host, int stages, const std::string& until) {
    return AutoplayKitchen(host, stages, until);
  };
  parts.hint = [](EngineDriveHost& host) { return LessonTarget(host); };
  parts.marks = [](EngineDriveHost& host, const std::string& target, std::ostream& output) {
    return CheckLessonMarks(host, target, output);
  };
  parts.resources = &game.Resources();
  parts.events = &game.Events();
  parts.holds = [] { return App::DescribeScreenHolds(); };
  return parts;
}

}  // namespace Drive
