/*
 * Blends bone poses, finds parts of a figure by name and checks figure data. Lookups walk their
 * lists in order, so the first match wins. Validate relies on the same bone lookup that playback
 * uses.
 */
#include "engine/animation/FigureData.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {

BonePose BonePose::Blend(const BonePose& a, const BonePose& b, float share) {
  // Angles blend as plain numbers, not the short way round: halfway from 350 to 10 degrees is 180.
  return {a.position + (b.position - a.position) * share,
          a.rotation + (b.rotation - a.rotation) * share, a.scale + (b.scale - a.scale) * share};
}

const std::string* FigureSkin::Find(std::string_view slot, std::string_view attachment) const {
  for (const Entry& entry : entries) {
    if (entry.slot == slot && entry.attachment == attachment) return &entry.sprite;
  }
  return nullptr;
}

int FigureData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const FigureClip* FigureData::FindClip(std::string_view name) const {
  for (const FigureClip& clip : clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

const FigureSkin* FigureData::FindSkin(std::string_view name) const {
  for (const FigureSkin& skin : skins) {
    if (skin.name == name) return &skin;
  }
  return nullptr;
}

std::string FigureData::Validate() const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const RigBone& bone = bones[i];
    // Parents must come first because bones are placed in one forward pass that reads the parent's
    // finished matrix.
    if (bone.parent >= static_cast<int>(i) || bone.parent < -1)
      return fmt::format("bone \"{}\" names parent {}, which does not come before it", bone.name,
                         bone.parent);
    // The lookup returns the first match, so a later bone of the same name gets a smaller index
    // than its own.
    if (FindBone(bone.name) != static_cast<int>(i))
      return fmt::format("bone name \"{}\" is used twice", bone.name);
  }
  for (const FigureClip& clip : clips) {
    // Zero length is allowed; negative, NaN and infinite lengths are not.
    if (!(clip.duration >= 0) || !std::isfinite(clip.duration))
      return fmt::format("clip \"{}\" has duration {}", clip.name, clip.duration);
    for (const BoneTrack& track : clip.tracks) {
      if (FindBone(track.bone) < 0)
        return fmt::format("clip \"{}\" moves bone \"{}\", which the rig lacks", clip.name,
                           track.bone);
    }
  }
  return {};
}

}  // namespace Engine
