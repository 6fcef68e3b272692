#pragma once

#include <glm/mat4x4.hpp>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/animation/FigureInstance.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class DrawList;

/// A cut-out figure on a scene object: customers and other characters. It wears figure data
/// shared with every other figure of that rig, plays clips on its track with cross-fades, and is
/// drawn at its object's transform (a negative x scale mirrors it). It steps on scaled time
/// times `timeScale`, or on unscaled time when `unscaled` is set. A pooled view calls
/// `Initialize` again for each new wearer; a clone copies the data and skin, not what plays.
class Figure : public Component {
 public:
  Figure() = default;
  Figure(const Figure& other) = default;

  /// Binds data and sprites, clears the track, and wears the default (first) skin.
  void Initialize(std::shared_ptr<const FigureData> data, SpriteResolver sprites) {
    instance.Initialize(std::move(data), std::move(sprites));
  }
  bool HasData() const { return instance.Data() != nullptr; }
  const FigureData* Data() const { return instance.Data(); }
  bool HasClip(std::string_view name) const { return Data() && Data()->HasClip(name); }

  FigureTrack& Track() { return instance.Track(); }
  FigureInstance& Instance() { return instance; }
  const FigureInstance& Instance() const { return instance; }

  int SkinCount() const { return instance.SkinCount(); }
  bool SetSkin(std::string_view name) { return instance.SetSkin(name); }
  bool SetSkin(int index) { return instance.SetSkin(index); }

  /// Draws the figure unless it has no data; `worldToWindow` maps world units to pixels.
  void Draw(DrawList& list, const glm::mat4& worldToWindow) const;

  Color color = Color::White();
  /// Where the world pass puts it among other drawn things: by sorting order, then z.
  int sortingOrder = 0;
  float timeScale = 1;
  bool unscaled = false;

 protected:
  void Update() override;

 private:
  FigureInstance instance;
};

}  // namespace Engine
