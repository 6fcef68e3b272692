#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "engine/animation/FigureInstance.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A cut-out figure drawn on a UI canvas, among the other graphics of its canvas and clipped
/// like them: a character on a window or a card. It wears shared figure data and plays clips as
/// a world figure does; the figure's origin sits at its rectangle's pivot, and one figure unit
/// spans `unitsPerFigureUnit` canvas units (540, the kitchen camera's scale at the reference
/// height, shows it as large as in the kitchen). It never takes pointer hits.
class UiFigure : public Graphic {
 public:
  UiFigure() = default;
  UiFigure(const UiFigure& other) = default;

  float unitsPerFigureUnit = 540;
  float timeScale = 1;
  bool unscaled = false;

  /// Binds data and sprites, clears the track, and wears the default (first) skin.
  void Initialize(std::shared_ptr<const FigureData> data, SpriteResolver sprites) {
    instance.Initialize(std::move(data), std::move(sprites));
  }
  bool HasData() const { return instance.Data() != nullptr; }
  const FigureData* Data() const { return instance.Data(); }
  FigureTrack& Track() { return instance.Track(); }
  FigureInstance& Instance() { return instance; }
  bool SetSkin(std::string_view name) { return instance.SetSkin(name); }

  bool HitTest(glm::vec2) const override { return false; }
  void Draw(const UiPainter& painter) const override;

 protected:
  void Update() override;

 private:
  FigureInstance instance;
};

}  // namespace Engine
