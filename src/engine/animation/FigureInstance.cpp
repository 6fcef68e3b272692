/*
 * Keeps one figure's pose, bone matrices and sprites in step with its track. Initialize sizes the
 * per-bone lists and makes a first pose; after that each Update advances the track, places the
 * bones and resolves sprites, in that order. Draw only reads the results, so it shows the state of
 * the last update or skin change. The pose and the slots point to strings inside the shared data,
 * which this object keeps alive.
 */
#include "engine/animation/FigureInstance.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <numeric>

#include "engine/render/DrawList.h"

namespace Engine {
namespace {

// A static object lets the accessors return a reference that stays valid even for a bad index.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

const Sprite& EmptySprite() {
  static const Sprite none;
  return none;
}

// Scales first, then turns, then moves. With scale (2, 1) and 90 degrees, the point (1, 0) lands
// at (0, 2) plus the offset.
glm::mat3 LocalMatrix(const BonePose& pose) {
  const float radians = glm::radians(pose.rotation);
  const float c = std::cos(radians), s = std::sin(radians);
  // Columns: the scaled, turned axes, then the offset.
  return glm::mat3(glm::vec3(c * pose.scale.x, s * pose.scale.x, 0),
                   glm::vec3(-s * pose.scale.y, c * pose.scale.y, 0), glm::vec3(pose.position, 1));
}

}  // namespace

FigureInstance::FigureInstance(const FigureInstance& other) {
  Initialize(other.data, other.sprites);
  // Has to follow Initialize, which resets the skin to the first. Without data it returns false
  // and changes nothing.
  SetSkin(other.skin);
}

void FigureInstance::Initialize(std::shared_ptr<const FigureData> newData,
                                SpriteResolver resolver) {
  // Track entries hold plain pointers to clips in the old data, so they are cleared before that
  // data may be released.
  track.SetData(nullptr);
  data = std::move(newData);
  sprites = std::move(resolver);
  track.SetData(data.get());
  const std::size_t count = data ? data->bones.size() : 0;
  slots.assign(count, Slot{});
  placed.assign(count, glm::mat3(1));
  drawOrder.resize(count);
  std::iota(drawOrder.begin(), drawOrder.end(), 0);
  if (data) {
    // A stable sort keeps bone order among equals: draw orders 5, 0, 5 give the indices 1, 0, 2.
    std::stable_sort(drawOrder.begin(), drawOrder.end(), [this](int a, int b) {
      return data->bones[static_cast<std::size_t>(a)].drawOrder <
             data->bones[static_cast<std::size_t>(b)].drawOrder;
    });
  }
  // Reset before the update below, because the old index may lie outside the new data's skins.
  skin = 0;
  // A step of zero moves no clip but still poses the bones and finds their sprites, so the figure
  // can be drawn at once.
  Update(0);
}

int FigureInstance::SkinCount() const { return data ? static_cast<int>(data->skins.size()) : 0; }

const std::string& FigureInstance::SkinName(int index) const {
  if (index < 0 || index >= SkinCount()) return EmptyText();
  return data->skins[static_cast<std::size_t>(index)].name;
}

bool FigureInstance::SetSkin(std::string_view name) {
  for (int i = 0; i < SkinCount(); ++i) {
    if (SkinName(i) == name) return SetSkin(i);
  }
  return false;
}

bool FigureInstance::SetSkin(int index) {
  if (index < 0 || index >= SkinCount()) return false;
  skin = index;
  // A new skin leaves the attachments as they were, so without this ResolveSprites would skip the
  // slots and keep the old sprites.
  for (Slot& slot : slots) slot.resolved = false;
  ResolveSprites();
  return true;
}

void FigureInstance::Update(float deltaSeconds) {
  track.Update(deltaSeconds);
  PoseBones();
  ResolveSprites();
}

void FigureInstance::PoseBones() {
  // Runs even without data, since it then empties the pose.
  track.Apply(pose);
  if (!data) return;
  for (std::size_t i = 0; i < data->bones.size(); ++i) {
    // A parent that does not come before its bone (data not checked by the baker) counts as none.
    const int parent = data->bones[i].parent;
    const glm::mat3 local = LocalMatrix(pose.bones[i]);
    const bool placedParent = parent >= 0 && parent < static_cast<int>(i);
    // The parent's matrix is already from this pass, as its index is lower, so one walk places the
    // whole tree.
    placed[i] = placedParent ? placed[static_cast<std::size_t>(parent)] * local : local;
  }
}

void FigureInstance::ResolveSprites() {
  if (!data) return;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    const std::string* attachment = pose.attachments[i];
    // Compares pointers, not text. Two keys with equal text only cost another lookup.
    if (slot.resolved && slot.attachment == attachment) continue;
    slot.attachment = attachment;
    slot.resolved = true;
    slot.sprite = {};
    const RigBone& bone = data->bones[i];
    if (bone.slot.empty() || !attachment || attachment->empty() || data->skins.empty()) continue;
    const std::string* name =
        data->skins[static_cast<std::size_t>(skin)].Find(bone.slot, *attachment);
    if (!name) name = data->skins.front().Find(bone.slot, *attachment);
    if (name && sprites) slot.sprite = sprites(*name);
  }
}

glm::mat3 FigureInstance::BoneMatrix(int index) const {
  if (index < 0 || index >= static_cast<int>(placed.size())) return glm::mat3(1);
  return placed[static_cast<std::size_t>(index)];
}

const Sprite& FigureInstance::ShownSprite(int index) const {
  if (index < 0 || index >= static_cast<int>(slots.size())) return EmptySprite();
  return slots[static_cast<std::size_t>(index)].sprite;
}

void FigureInstance::Draw(DrawList& list, const glm::mat4& figureToWindow, Color tint) const {
  for (int index : drawOrder) {
    const Sprite& sprite = slots[static_cast<std::size_t>(index)].sprite;
    if (!sprite) continue;
    const glm::vec2 size = sprite.WorldSize();
    // The pivot is a share of the sprite's size and falls on the bone's origin. Pivot (0.5, 0)
    // with size 2 by 4 spans (-1, 0) to (1, 4).
    const glm::vec2 low = -sprite.pivot * size;
    const glm::vec2 high = low + size;
    // Top-left, top-right, bottom-right, bottom-left of the picture, y up in the figure.
    const glm::vec2 corners[4] = {{low.x, high.y}, {high.x, high.y}, {high.x, low.y}, low};
    const glm::mat3& bone = placed[static_cast<std::size_t>(index)];
    std::array<glm::vec2, 4> window;
    for (int c = 0; c < 4; ++c) {
      const glm::vec3 figure = bone * glm::vec3(corners[c], 1);
      const glm::vec4 pixel = figureToWindow * glm::vec4(figure.x, figure.y, 0, 1);
      window[static_cast<std::size_t>(c)] = {pixel.x, pixel.y};
    }
    list.AddQuad(sprite.texture, window, sprite.uv, tint);
  }
}

}  // namespace Engine
