#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace Engine {

/// Where a bone sits relative to its parent: an offset in world units (x right, y up), a turn in
/// degrees (counter-clockwise, as y is up) and a scale (negative x mirrors). Art measured in
/// pixels with y down and clockwise angles is converted when baked. Blending two poses blends
/// each part linearly.
struct BonePose {
  glm::vec2 position{0, 0};
  float rotation = 0;
  glm::vec2 scale{1, 1};

  static BonePose Blend(const BonePose& a, const BonePose& b, float share);
  friend bool operator==(const BonePose&, const BonePose&) = default;
};

/// One piece of a cut-out figure. A bone with a slot shows the slot's current attachment: a
/// sprite chosen through the skin. Bones draw from low `drawOrder` to high (ties in bone order).
struct RigBone {
  std::string name;
  int parent = -1;  // index of an earlier bone, or -1 for a root
  BonePose rest;
  std::string slot;        // empty: the bone draws nothing
  std::string attachment;  // what the slot shows at rest; empty shows nothing
  int drawOrder = 0;
};

/// Which sprite a skin shows for each (slot, attachment) pair. Skins share the rig and the clips,
/// so one set of motions serves every look.
struct FigureSkin {
  struct Entry {
    std::string slot;
    std::string attachment;
    std::string sprite;
  };
  std::string name;
  std::vector<Entry> entries;

  /// The sprite for a pair, or null when this skin has none.
  const std::string* Find(std::string_view slot, std::string_view attachment) const;
};

/// The motion of one bone in a clip. An empty curve leaves that part at the bone's rest value;
/// positions and rotation are added to the rest pose, scales multiply it.
struct BoneTrack {
  std::string bone;
  AnimationCurve x, y, rotation, scaleX, scaleY;
};

/// A slot changing what it shows at a time (a face turning angry); an empty attachment hides it.
struct AttachmentKey {
  float time = 0;
  std::string slot;
  std::string attachment;
};

/// A named motion of the whole figure over `duration` seconds.
struct FigureClip {
  std::string name;
  float duration = 0;
  std::vector<BoneTrack> tracks;
  std::vector<AttachmentKey> attachments;  // in time order
};

/// A figure as it is stored: a rig (bones in parent-first order), its clips and its skins, the
/// first skin being the default. Plain data: loaded from baked files and shared by every figure
/// that wears it. `Validate` says what is wrong with data that did not come from the baker.
struct FigureData {
  std::vector<RigBone> bones;
  std::vector<FigureClip> clips;
  std::vector<FigureSkin> skins;

  int FindBone(std::string_view name) const;
  const FigureClip* FindClip(std::string_view name) const;
  bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }
  const FigureSkin* FindSkin(std::string_view name) const;
  /// Empty when the data is sound, else the first fault found.
  std::string Validate() const;
};

}  // namespace Engine
