#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
class Camera;
class Figure;
class SceneManager;
}  // namespace Engine

namespace Drive {

/// The box on screen, in pixels with y up as the camera gives them, round every picture the
/// figure draws now, each placed by its bone; false when it draws none.
bool FigureScreenBox(const Engine::Figure& figure, const Engine::Camera& camera, glm::vec2& low,
                     glm::vec2& high);

/// How guests who pass each other along the counter look: in a side view one of two figures
/// that cross must stay plainly in front of the other for the whole pass. A breach is two guests,
/// one of them walking, whose figures lie over each other at one depth (the same sorting order
/// and the same z, so which is drawn on top is the scene's order and nothing the player can
/// read), or whose order of drawing turns over while they still lie over each other.
///
/// The watch keeps, from one step to the next, which of two overlapping guests is in front.
class GuestFigureWatch {
 public:
  /// None when the rule holds (or no level is being played), else the breach naming the two
  /// guests' counter spots.
  std::optional<std::string> Check(Engine::SceneManager& scenes);

 private:
  /// For each pair of views that overlapped at the last step, the one drawn in front.
  std::map<std::pair<const void*, const void*>, const void*> inFront;
};

/// How a waiting guest's figure shows her mood: the impatient clip plays only while her patience
/// is below the threshold. A guest whose patience is at or above it and whose figure still plays
/// the impatient clip longer than it takes to give way is a breach.
class GuestMoodWatch {
 public:
  /// None when the rule holds (or no level is being played), else the breach naming the guest's
  /// counter spot and her patience.
  std::optional<std::string> Check(Engine::SceneManager& scenes);

 private:
  /// For each guest who shows impatience while patient, for how long she has, in real seconds.
  std::map<const void*, float> calmButCross;
};

}  // namespace Drive
