#pragma once

#include <functional>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/FigureData.h"
#include "engine/animation/FigureTrack.h"
#include "engine/animation/SpriteResolver.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace Engine {

class DrawList;

/// One cut-out figure as it stands: shared figure data, the skin it wears, the track that moves
/// it, its current pose and the placement of every bone. `Update` advances the track and poses
/// the bones; `Draw` puts each shown attachment's sprite, turned and scaled with its bone, into a
/// draw list in draw order. Sprites are looked up only when an attachment or the skin changes.
///
/// A skin lacking a pair falls back to the default skin (the first); a pair that no skin has, or
/// a sprite the resolver cannot find, draws nothing.
class FigureInstance {
 public:
  FigureInstance() = default;
  /// Wears the same data, sprites and skin as `other`, with nothing playing: how the copy of a
  /// figure component starts.
  FigureInstance(const FigureInstance& other);
  FigureInstance& operator=(const FigureInstance&) = delete;

  /// Binds new data, forgetting what played before, and wears the default skin.
  void Initialize(std::shared_ptr<const FigureData> data, SpriteResolver sprites);
  const FigureData* Data() const { return data.get(); }

  FigureTrack& Track() { return track; }

  int SkinCount() const;
  /// The skin's name; empty for an index outside the skins.
  const std::string& SkinName(int index) const;
  /// Wears a skin by name; false (and the skin unchanged) when the data has none of that name.
  bool SetSkin(std::string_view name);
  /// Wears a skin by index; false when the index is outside the skins.
  bool SetSkin(int index);
  int Skin() const { return skin; }

  void Update(float deltaSeconds);
  const FigurePose& Pose() const { return pose; }
  /// Bone `index` placed in the figure's own space; identity outside the bones.
  glm::mat3 BoneMatrix(int index) const;
  /// The sprite bone `index` shows now; empty when it shows none.
  const Sprite& ShownSprite(int index) const;

  /// Draws at `figureToWindow`: figure space (x right, y up) to window pixels.
  void Draw(DrawList& list, const glm::mat4& figureToWindow, Color tint) const;

 private:
  struct Slot {
    const std::string* attachment = nullptr;
    Sprite sprite;
    bool resolved = false;
  };

  void PoseBones();
  void ResolveSprites();

  std::shared_ptr<const FigureData> data;
  SpriteResolver sprites;
  FigureTrack track;
  FigurePose pose;
  std::vector<glm::mat3> placed;
  std::vector<Slot> slots;
  std::vector<int> drawOrder;
  int skin = 0;
};

}  // namespace Engine
