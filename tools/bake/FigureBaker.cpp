/*
 * Bakes every figure folder that holds a rig.yaml into one JSON document for each of its skins,
 * with the bones, the clips and the sprites that the slots can show. BakeFigures compares a stamp
 * of the folder and calls BakeFigureRig only when something changed. That reads rig and clips
 * once, then lays each skin's joints and lengths over a copy of the rig before BakeBones and
 * BakeClip run. FigureArtGroups lists the art under the same sprite names that BakeBones writes.
 * Faults in the sources are thrown as ContentError.
 */
#include "bake/FigureBaker.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "bake/AtlasBuilder.h"
#include "bake/SvgSprite.h"

namespace fs = std::filesystem;

namespace Bake {
namespace {

using Json = nlohmann::ordered_json;

// These names are also the keys under which BakeClip writes a track's channels, so renaming one
// changes the baked form.
const std::set<std::string> Channels{"x", "y", "rotation", "scaleX", "scaleY"};
// ReadClips refuses any other key, so a misspelt one fails instead of being passed over.
const std::set<std::string> ClipKeys{"name",   "length", "loop",  "atCounter",
                                     "tracks", "face",   "events"};
const std::set<std::string> Genders{"female", "male"};
const std::set<std::string> Ages{"child", "teen", "young", "adult", "elder"};
constexpr const char* SkinPart = "<skin>/";
constexpr const char* DishSprite = "<dish>";
constexpr const char* DishShown = "dish";
/// A face state of this name draws nothing, so a feature can come and go (a mark over the head).
constexpr std::string_view BlankState = "none";

[[noreturn]] void Fail(const fs::path& file, const YAML::Node& node, const std::string& why) {
  throw ContentError(file, why, node.IsDefined() ? node.Mark().line + 1 : 0);
}

YAML::Node Load(const fs::path& file) {
  try {
    return YAML::LoadFile(file.string());
  } catch (const YAML::Exception& error) {
    throw ContentError(file, error.msg, error.mark.line + 1);
  }
}

// A missing key fails here like a wrong type, so required entries such as a clip's name need no
// check of their own. The text is worded for the two types in use, std::string and double.
template <typename T>
T Read(const fs::path& file, const YAML::Node& node, const char* what) {
  try {
    return node.as<T>();
  } catch (const YAML::Exception&) {
    Fail(
        file, node,
        fmt::format("{} must be {}", what, std::is_same_v<T, std::string> ? "a text" : "a number"));
  }
}

double Rounded(double value) { return std::round(value * 1e5) / 1e5 + 0.0; }  // no "-0"

// Bones refer to each other by their index in Rig::bones. ReadRig demands that a parent comes
// first, so a parent's index is lower than the bone's own, and -1 stands for the root.
struct Bone {
  std::string name;
  int parent = -1;
  // Kept as a YAML node and resolved by RestPixels for each skin, because a skin may change the
  // joint or length it names.
  YAML::Node rest;  // a joint name, or [x, y] where either may name a length
  bool mirror = false;
  bool mirrorsParent = false;  // the first bone of a mirrored chain flips the axes
  double restRotation = 0;     // pixels, clockwise
};

// The sprite text decides the kind of slot: a dish, a part from the skin's folder, a sprite that
// follows a face feature, or a plain sprite. ReadSlot sets at most one of dish, part and feature.
struct Slot {
  std::string name;
  int bone = -1;
  std::string sprite;
  double offsetX = 0, offsetY = 0;
  bool front = false;
  bool hiddenAtCounter = false;
  std::string part;     // for "<skin>/part"
  std::string feature;  // for "face/eyes-{eyes}"
  bool dish = false;
};

// The order of slots is their drawing order. The index of a bone is what Bone::parent and
// Slot::bone hold, so neither list may be reordered after reading.
struct Rig {
  fs::path file;
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::map<std::string, std::array<double, 2>> joints;
  std::map<std::string, double> lengths;
  std::map<std::string, std::vector<std::string>> face;
  std::map<std::string, std::string> restFace;
  // Names of parts, not of slots, that a skin may leave out.
  std::set<std::string> optional;

  int FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
      if (bones[i].name == name) return static_cast<int>(i);
    return -1;
  }
  // The pointer leads into slots and holds only until that vector grows.
  const Slot* FindSlot(const std::string& name) const {
    for (const Slot& slot : slots)
      if (slot.name == name) return &slot;
    return nullptr;
  }
};

std::array<double, 2> ReadPoint(const fs::path& file, const YAML::Node& node) {
  if (!node.IsSequence() || node.size() != 2) Fail(file, node, "a point is [x, y]");
  return {Read<double>(file, node[0], "x"), Read<double>(file, node[1], "y")};
}

// With known false the names are defined, as for the rig. With known true they may only replace
// what is there, so a skin that misspells a joint fails instead of adding one that no bone uses.
void ReadJointsAndLengths(const fs::path& file, const YAML::Node& node, Rig& rig, bool known) {
  for (const auto& joint : node["joints"]) {
    const auto name = Read<std::string>(file, joint.first, "a joint's name");
    if (known && !rig.joints.contains(name))
      Fail(file, joint.first, fmt::format("the rig has no joint \"{}\"", name));
    rig.joints[name] = ReadPoint(file, joint.second);
  }
  for (const auto& length : node["lengths"]) {
    const auto name = Read<std::string>(file, length.first, "a length's name");
    if (known && !rig.lengths.contains(name))
      Fail(file, length.first, fmt::format("the rig has no length \"{}\"", name));
    rig.lengths[name] = Read<double>(file, length.second, "a length");
  }
}

std::set<std::string> ReadNames(const fs::path& file, const YAML::Node& node) {
  std::set<std::string> names;
  for (const auto& item : node) names.insert(Read<std::string>(file, item, "a name"));
  return names;
}

// Looks up bones and face features in the rig, so both must have been read before the first slot.
void ReadSlot(const Rig& rig, const YAML::Node& node, Slot& slot) {
  const fs::path& file = rig.file;
  if (!node.IsSequence() || node.size() != 4)
    Fail(file, node, "a slot is [name, bone, sprite, [x, y]]");
  slot.name = Read<std::string>(file, node[0], "a slot's name");
  const auto bone = Read<std::string>(file, node[1], "a slot's bone");
  slot.bone = rig.FindBone(bone);
  if (slot.bone < 0) Fail(file, node[1], fmt::format("the rig has no bone \"{}\"", bone));
  slot.sprite = Read<std::string>(file, node[2], "a slot's sprite");
  const auto offset = ReadPoint(file, node[3]);
  slot.offsetX = offset[0];
  slot.offsetY = offset[1];
  if (slot.sprite == DishSprite) {
    slot.dish = true;
  } else if (slot.sprite.starts_with(SkinPart)) {
    slot.part = slot.sprite.substr(std::string(SkinPart).size());
  } else if (const auto open = slot.sprite.find('{'); open != std::string::npos) {
    const auto close = slot.sprite.find('}', open);
    if (close == std::string::npos || slot.sprite.find('{', close) != std::string::npos)
      Fail(file, node[2], "a sprite names at most one face feature, as {feature}");
    // For "face/eyes-{eyes}" the braces stand at 10 and 15, so the four characters from 11 on,
    // "eyes", are the feature.
    slot.feature = slot.sprite.substr(open + 1, close - open - 1);
    if (!rig.face.contains(slot.feature))
      Fail(file, node[2], fmt::format("the rig has no face feature \"{}\"", slot.feature));
  }
}

// The sections are read in the order they depend on each other: bones before the rest rotations,
// and bones and face before the slots. The checks on slot names come last, since they need the
// full list.
Rig ReadRig(const fs::path& file) {
  Rig rig;
  rig.file = file;
  const YAML::Node root = Load(file);
  ReadJointsAndLengths(file, root, rig, false);
  for (const auto& feature : root["face"]) {
    auto& states = rig.face[Read<std::string>(file, feature.first, "a feature's name")];
    for (const auto& state : feature.second)
      states.push_back(Read<std::string>(file, state, "a face state"));
    if (states.empty()) Fail(file, feature.second, "a face feature needs a state");
  }
  for (const auto& entry : root["bones"]) {
    Bone bone;
    bone.name = Read<std::string>(file, entry.first, "a bone's name");
    const YAML::Node spec = entry.second;
    // "root" is refused as a bone's name because it stands for the parent that is no bone, index
    // -1.
    if (bone.name == "root" || rig.FindBone(bone.name) >= 0)
      Fail(file, entry.first, fmt::format("bone name \"{}\" is used twice", bone.name));
    if (!spec.IsSequence() || spec.size() < 2 || spec.size() > 3)
      Fail(file, spec, "a bone is [parent, rest, mirror?]");
    const auto parent = Read<std::string>(file, spec[0], "a bone's parent");
    bone.parent = parent == "root" ? -1 : rig.FindBone(parent);
    if (parent != "root" && bone.parent < 0)
      Fail(file, spec[0],
           fmt::format("parent \"{}\" does not come before \"{}\"", parent, bone.name));
    bone.rest = spec[1];
    if (spec.size() == 3) {
      if (Read<std::string>(file, spec[2], "the third entry") != "mirror")
        Fail(file, spec[2], "the third entry of a bone can only be \"mirror\"");
      bone.mirror = true;
    }
    // Mirroring runs down the whole chain, but only its first bone flips. The bones below inherit
    // that flip through their parent, and flipping them again would undo it.
    const bool parentMirrored =
        bone.parent >= 0 && rig.bones[static_cast<std::size_t>(bone.parent)].mirror;
    if (parentMirrored && !bone.mirror)
      Fail(file, entry.first, "a bone under a mirrored bone is mirrored too");
    bone.mirrorsParent = bone.mirror && !parentMirrored;
    rig.bones.push_back(std::move(bone));
  }
  const YAML::Node rest = root["rest"];
  for (const auto& entry : rest) {
    const auto name = Read<std::string>(file, entry.first, "a rest entry");
    // The entry "face" maps features to states and not a bone to a rotation; it is read further
    // down.
    if (name == "face") continue;
    const int bone = rig.FindBone(name);
    if (bone < 0) Fail(file, entry.first, fmt::format("the rig has no bone \"{}\"", name));
    rig.bones[static_cast<std::size_t>(bone)].restRotation =
        Read<double>(file, entry.second, "a rest rotation");
  }
  // Each feature first gets its first listed state, and the rest section then replaces some of
  // them. As a result restFace has an entry for every feature, which BakeBones relies on when it
  // calls at().
  for (const auto& [feature, states] : rig.face) rig.restFace[feature] = states.front();
  for (const auto& entry : rest["face"]) {
    const auto feature = Read<std::string>(file, entry.first, "a feature");
    const auto state = Read<std::string>(file, entry.second, "a face state");
    const auto found = rig.face.find(feature);
    if (found == rig.face.end())
      Fail(file, entry.first, fmt::format("the rig has no face feature \"{}\"", feature));
    if (std::ranges::find(found->second, state) == found->second.end())
      Fail(file, entry.second, fmt::format("\"{}\" is no state of {}", state, feature));
    rig.restFace[feature] = state;
  }
  rig.optional = ReadNames(file, root["optional"]);
  const std::set<std::string> front = ReadNames(file, root["frontOfCounter"]);
  const std::set<std::string> hidden = ReadNames(file, root["hiddenAtCounter"]);
  for (const auto& node : root["slots"]) {
    Slot slot;
    ReadSlot(rig, node, slot);
    if (rig.FindSlot(slot.name))
      Fail(file, node[0], fmt::format("slot name \"{}\" is used twice", slot.name));
    // BakeBones puts such a slot on the bone of the same name instead of making a new one. An
    // offset or another parent would be lost there, so the slot must hang on that very bone at [0,
    // 0].
    const int same = rig.FindBone(slot.name);
    if (same >= 0 && (same != slot.bone || slot.offsetX != 0 || slot.offsetY != 0))
      Fail(file, node[0],
           fmt::format("slot \"{}\" shares a bone's name but not its place", slot.name));
    slot.front = front.contains(slot.name);
    slot.hiddenAtCounter = hidden.contains(slot.name);
    rig.slots.push_back(std::move(slot));
  }
  if (rig.slots.empty()) Fail(file, root, "a rig needs slots");
  // Without this a name in either list that matches no slot would have no effect and go unnoticed.
  for (const std::set<std::string>* names : {&front, &hidden})
    for (const std::string& name : *names)
      if (!rig.FindSlot(name)) Fail(file, root, fmt::format("the rig has no slot \"{}\"", name));
  return rig;
}

/// The skin's own joints and lengths over the rig's, and the parts its folder holds.
struct Skin {
  std::string name;
  fs::path file;
  // Holds gender and age, each only if the skin gives it; BakeFigureRig merges them into the
  // skin's entry.
  Json info = Json::object();
  Rig shape;  // the rig with this skin's joints and lengths
  // File names without ".svg", taken from the skin's folder itself and not from folders below it.
  std::set<std::string> parts;
};

Skin ReadSkin(const Rig& rig, const fs::path& folder) {
  Skin skin;
  skin.name = folder.filename().string();
  skin.file = folder / "skin.yaml";
  // A full copy, so one skin's changes do not reach the next. Its file stays that of the rig, so a
  // bad rest position is reported there.
  skin.shape = rig;
  const YAML::Node root = Load(skin.file);
  for (const auto& [key, allowed] : {std::pair{"gender", &Genders}, std::pair{"age", &Ages}}) {
    const YAML::Node node = root[key];
    if (!node) continue;
    const auto value = Read<std::string>(skin.file, node, key);
    if (!allowed->contains(value))
      Fail(skin.file, node, fmt::format("{} \"{}\" is not one the game knows", key, value));
    skin.info[key] = value;
  }
  for (const auto& entry : root) {
    const auto key = Read<std::string>(skin.file, entry.first, "a key");
    if (key != "gender" && key != "age" && key != "joints" && key != "lengths")
      Fail(skin.file, entry.first, fmt::format("a skin has no \"{}\"", key));
  }
  ReadJointsAndLengths(skin.file, root, skin.shape, true);
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".svg") skin.parts.insert(entry.path().stem().string());
  // A part that is neither optional nor in the folder stops the bake. BakeBones can therefore take
  // a missing part to be an optional one.
  for (const Slot& slot : rig.slots)
    if (!slot.part.empty() && !rig.optional.contains(slot.part) && !skin.parts.contains(slot.part))
      Fail(skin.file, root, fmt::format("skin \"{}\" lacks the part \"{}\"", skin.name, slot.part));
  return skin;
}

// Gives a bone's rest position in art pixels, using the joints and lengths of one skin. With a
// length arm of 40, [arm, 0] gives (40, 0), and a skin that sets arm to 30 gets (30, 0).
std::array<double, 2> RestPixels(const Rig& shape, const Bone& bone) {
  const fs::path& file = shape.file;
  if (bone.rest.IsScalar()) {
    const auto name = Read<std::string>(file, bone.rest, "a rest position");
    const auto joint = shape.joints.find(name);
    if (joint == shape.joints.end())
      Fail(file, bone.rest, fmt::format("the rig has no joint \"{}\"", name));
    return joint->second;
  }
  if (!bone.rest.IsSequence() || bone.rest.size() != 2)
    Fail(file, bone.rest, "a rest position is a joint's name or [x, y]");
  std::array<double, 2> point{};
  for (std::size_t i = 0; i < 2; ++i) {
    const YAML::Node value = bone.rest[i];
    double number = 0;
    // Decoding reports failure by its result and does not throw, so an entry that is no number
    // goes on to be looked up as a length.
    if (YAML::convert<double>::decode(value, number)) {
      point[i] = number;
      continue;
    }
    const auto name = Read<std::string>(file, value, "a coordinate");
    const auto length = shape.lengths.find(name);
    if (length == shape.lengths.end())
      Fail(file, value, fmt::format("the rig has no length \"{}\"", name));
    point[i] = length->second;
  }
  return point;
}

/// Converts art measures (pixels, y down, clockwise) of one bone into the figure's (units, y up,
/// counter-clockwise). The first bone of a mirrored chain also flips x and the turn.
struct Convert {
  // Pixels in one unit of the figure, which is why the measures are divided by it.
  double unit;
  bool mirror;
  // With 100 pixels to a unit, 50 pixels to the right give 0.5, or -0.5 when mirrored. The same 50
  // as y give -0.5 either way, and a turn of 30 gives -30, or 30 when mirrored.
  double X(double pixels) const { return Rounded((mirror ? -pixels : pixels) / unit); }
  double Y(double pixels) const { return Rounded(-pixels / unit); }
  double Turn(double degrees) const { return Rounded(mirror ? degrees : -degrees); }
};

// A key is [time, value, tangent, tangent]; zero tangents make the curve level at the key. JSON
// has no infinity, so null takes its place.
Json Key(double time, double value, bool step) {
  Json key = Json::array({Rounded(time), value, 0.0, 0.0});
  if (step) key[2] = key[3] = nullptr;  // an infinite tangent: the segment holds its earlier value
  return key;
}

struct ClipSource {
  fs::path file;
  YAML::Node root;
  std::string name;
  // Above 0 once ReadClips has passed the clip; ReadTime takes it as the latest time allowed.
  double length = 0;
};

// Returns the time so that the caller can hand it back as the next lower bound. Callers start with
// -1, which lets the first key stand at 0. In a clip of length 2 the times 0, 1, 2 pass, while a
// second 1 or a 2.1 fails.
double ReadTime(const ClipSource& clip, const YAML::Node& node, double after) {
  const double time = Read<double>(clip.file, node, "a time");
  if (time < 0 || time > clip.length)
    Fail(clip.file, node,
         fmt::format("time {} lies outside the clip (0 to {})", time, clip.length));
  if (time <= after) Fail(clip.file, node, "times must rise");
  return time;
}

// Converts one channel's keys to the figure's measures. Scales have no direction or unit to
// convert and are only rounded.
Json BakeChannel(const ClipSource& clip, const YAML::Node& keys, const std::string& channel,
                 const Convert& convert, double restRotation) {
  if (!keys.IsSequence() || keys.size() == 0) Fail(clip.file, keys, "a channel is a list of keys");
  Json out = Json::array();
  double last = -1;
  for (const auto& key : keys) {
    if (!key.IsSequence() || key.size() < 2 || key.size() > 3)
      Fail(clip.file, key, "a key is [time, value] or [time, value, step]");
    last = ReadTime(clip, key[0], last);
    const double value = Read<double>(clip.file, key[1], "a value");
    bool step = false;
    if (key.size() == 3) {
      if (Read<std::string>(clip.file, key[2], "the third entry") != "step")
        Fail(clip.file, key[2], "the third entry of a key can only be \"step\"");
      step = true;
    }
    double baked = value;
    if (channel == "x") baked = convert.X(value);
    if (channel == "y") baked = convert.Y(value);
    // Clips state the rotation as drawn, and the baked key holds the turn away from rest. A value
    // of 40 on a bone resting at 10 becomes 30, and -30 after the change of direction.
    if (channel == "rotation") baked = convert.Turn(value - restRotation);
    out.push_back(Key(last, Rounded(baked), step));
  }
  return out;
}

// From this time on the slot shows the named attachment; an empty name clears it.
struct Attachment {
  double time;
  std::string slot, attachment;
};

void BakeVisibility(const ClipSource& clip, const Slot& slot, const YAML::Node& track,
                    std::vector<Attachment>& attachments) {
  for (const auto& entry : track) {
    const auto channel = Read<std::string>(clip.file, entry.first, "a channel");
    if (channel != "visible")
      Fail(clip.file, entry.first, fmt::format("slot \"{}\" has only \"visible\"", slot.name));
    double last = -1;
    for (const auto& key : entry.second) {
      if (!key.IsSequence() || key.size() < 2) Fail(clip.file, key, "a key is [time, value]");
      last = ReadTime(clip, key[0], last);
      // Visibility is written as a number like other channels, and 0.5 is already shown.
      const bool shown = Read<double>(clip.file, key[1], "a value") >= 0.5;
      attachments.push_back({last, slot.name, shown ? DishShown : ""});
    }
  }
}

// Turns face changes into attachments. Times must rise strictly, so features that change at the
// same moment belong in one map.
void BakeFace(const ClipSource& clip, const Rig& rig, std::vector<Attachment>& attachments) {
  double last = -1;
  for (const auto& change : clip.root["face"]) {
    if (!change.IsSequence() || change.size() != 2 || !change[1].IsMap())
      Fail(clip.file, change, "a face change is [time, {feature: state}]");
    last = ReadTime(clip, change[0], last);
    for (const auto& entry : change[1]) {
      const auto feature = Read<std::string>(clip.file, entry.first, "a feature");
      const auto state = Read<std::string>(clip.file, entry.second, "a face state");
      const auto states = rig.face.find(feature);
      if (states == rig.face.end())
        Fail(clip.file, entry.first, fmt::format("the rig has no face feature \"{}\"", feature));
      if (std::ranges::find(states->second, state) == states->second.end())
        Fail(clip.file, entry.second, fmt::format("\"{}\" is no state of {}", state, feature));
      // One feature may drive several slots, and each of them gets the change.
      for (const Slot& slot : rig.slots)
        if (slot.feature == feature) attachments.push_back({last, slot.name, state});
    }
  }
}

Json BakeClip(const ClipSource& clip, const Rig& shape, double unit) {
  const fs::path& file = clip.file;
  std::vector<Attachment> attachments;
  // A clip counts as played at the counter unless it says otherwise. The slots hidden there are
  // cleared at time 0, before any other change is gathered.
  if (!clip.root["atCounter"] || clip.root["atCounter"].as<bool>(true))
    for (const Slot& slot : shape.slots)
      if (slot.hiddenAtCounter) attachments.push_back({0, slot.name, ""});
  Json tracks = Json::array();
  for (const auto& entry : clip.root["tracks"]) {
    const auto name = Read<std::string>(file, entry.first, "a track's bone");
    const int index = shape.FindBone(name);
    // A track that names no bone may still name a dish slot, whose only channel is its visibility.
    // Its keys join the attachments and make no track.
    if (index < 0) {
      const Slot* slot = shape.FindSlot(name);
      if (!slot || !slot->dish)
        Fail(file, entry.first, fmt::format("the rig has no bone \"{}\"", name));
      BakeVisibility(clip, *slot, entry.second, attachments);
      continue;
    }
    const Bone& bone = shape.bones[static_cast<std::size_t>(index)];
    const Convert convert{unit, bone.mirrorsParent};
    Json track = Json::object({{"bone", name}});
    for (const auto& channel : entry.second) {
      const auto channelName = Read<std::string>(file, channel.first, "a channel");
      if (!Channels.contains(channelName))
        Fail(file, channel.first,
             fmt::format("\"{}\" is no channel (x, y, rotation, scaleX, scaleY)", channelName));
      track[channelName] =
          BakeChannel(clip, channel.second, channelName, convert, bone.restRotation);
    }
    tracks.push_back(std::move(track));
  }
  BakeFace(clip, shape, attachments);
  // Changes were gathered source by source, so they must be put in order of time. The sort is
  // stable: at equal times the counter's hiding stays first, then the dish, then the face.
  std::ranges::stable_sort(attachments, {}, &Attachment::time);
  Json keys = Json::array();
  for (const Attachment& key : attachments)
    keys.push_back(
        {{"time", Rounded(key.time)}, {"slot", key.slot}, {"attachment", key.attachment}});
  Json events = Json::array();
  double last = -1;
  for (const auto& event : clip.root["events"]) {
    if (!event.IsSequence() || event.size() != 2) Fail(file, event, "an event is [time, name]");
    last = ReadTime(clip, event[0], last);
    events.push_back(
        {{"time", Rounded(last)}, {"name", Read<std::string>(file, event[1], "a name")}});
  }
  return {{"name", clip.name},
          {"duration", clip.length},
          {"loop", clip.root["loop"].as<bool>(false)},
          {"tracks", std::move(tracks)},
          {"attachments", std::move(keys)},
          {"events", std::move(events)}};
}

// A rig without a clips folder simply has no clips. Files are sorted because directory iteration
// has no fixed order and the order of clips shows in the baked document.
std::vector<ClipSource> ReadClips(const fs::path& folder) {
  std::vector<fs::path> files;
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".yaml") files.push_back(entry.path());
  std::ranges::sort(files);
  std::vector<ClipSource> clips;
  for (const fs::path& file : files) {
    ClipSource clip{file, Load(file), {}, 0};
    for (const auto& entry : clip.root) {
      const auto key = Read<std::string>(file, entry.first, "a key");
      if (!ClipKeys.contains(key))
        Fail(file, entry.first, fmt::format("a clip has no \"{}\"", key));
    }
    clip.name = Read<std::string>(file, clip.root["name"], "a clip's name");
    clip.length = Read<double>(file, clip.root["length"], "a clip's length");
    // Written as a negation so that a length that is not a number fails as well.
    if (!(clip.length > 0)) Fail(file, clip.root["length"], "a clip's length must be above 0");
    for (const ClipSource& other : clips)
      if (other.name == clip.name)
        Fail(file, clip.root["name"],
             fmt::format("clip \"{}\" is also in {}", clip.name, other.file.filename().string()));
    clips.push_back(std::move(clip));
  }
  return clips;
}

// Writes the rig's bones first and in their own order, so the parent indices stay right, and then
// hangs the slots on them. A slot without a bone of its name gets a new one at the end: after 12
// bones the first such slot becomes index 12. The sprites go to entries.
Json BakeBones(const Skin& skin, const std::string& prefix, double unit, Json& entries) {
  const Rig& shape = skin.shape;
  Json bones = Json::array();
  for (const Bone& bone : shape.bones) {
    const auto rest = RestPixels(shape, bone);
    const Convert convert{unit, bone.mirrorsParent};
    bones.push_back({{"name", bone.name},
                     {"parent", bone.parent},
                     {"rest",
                      {{"position", {convert.X(rest[0]), convert.Y(rest[1])}},
                       {"rotation", convert.Turn(bone.restRotation)},
                       {"scale", {bone.mirrorsParent ? -1 : 1, 1}}}},
                     {"slot", ""},
                     {"attachment", ""},
                     {"drawOrder", 0}});
  }
  // Counts every slot, also dishes and slots whose part is missing, so the numbers follow the
  // rig's list and are the same for all skins.
  int order = 0;
  for (const Slot& slot : shape.slots) {
    std::string attachment;
    if (!slot.part.empty()) {
      attachment = slot.part;
      // An optional part that the skin lacks gets no entry, while the bone still names it as its
      // attachment.
      if (skin.parts.contains(slot.part))
        entries.push_back({{"slot", slot.name},
                           {"attachment", slot.part},
                           {"sprite", fmt::format("{}/{}/{}", prefix, skin.name, slot.part)}});
    } else if (!slot.feature.empty()) {
      attachment = shape.restFace.at(slot.feature);
      for (const std::string& state : shape.face.at(slot.feature)) {
        // The blank state has no picture, so it gets no entry although a clip or the rest face may
        // choose it.
        if (state == BlankState) continue;
        std::string sprite = slot.sprite;
        // The two extra characters are the braces. For "face/eyes-{eyes}" and the state "shut",
        // six characters from 10 on are replaced, which gives "face/eyes-shut".
        sprite.replace(sprite.find('{'), slot.feature.size() + 2, state);
        entries.push_back({{"slot", slot.name},
                           {"attachment", state},
                           {"sprite", fmt::format("{}/{}/{}", prefix, skin.name, sprite)}});
      }
    } else if (!slot.dish) {
      attachment = slot.name;
      entries.push_back({{"slot", slot.name},
                         {"attachment", slot.name},
                         {"sprite", fmt::format("{}/{}/{}", prefix, skin.name, slot.sprite)}});
    }
    // Searched anew for each slot, because push_back may move the array's elements and leave an
    // older pointer dangling.
    Json* bone = nullptr;
    for (Json& existing : bones)
      if (existing["name"] == slot.name) bone = &existing;
    if (!bone) {
      // Not mirrored even under a mirrored bone, as the new bone inherits the flip from its
      // parent.
      const Convert convert{unit, false};
      bones.push_back({{"name", slot.name},
                       {"parent", slot.bone},
                       {"rest",
                        {{"position", {convert.X(slot.offsetX), convert.Y(slot.offsetY)}},
                         {"rotation", 0.0},
                         {"scale", {1, 1}}}}});
      bone = &bones.back();
    }
    (*bone)["slot"] = slot.name;
    (*bone)["attachment"] = attachment;
    (*bone)["drawOrder"] = order++;
    (*bone)["frontOfCounter"] = slot.front;
  }
  return bones;
}

// Checks the sprites that all skins share, which lie below the rig's folder. Parts are left out
// here because ReadSkin checks them against each skin.
void CheckSprites(const fs::path& folder, const Rig& rig) {
  for (const Slot& slot : rig.slots) {
    if (!slot.feature.empty()) {
      for (const std::string& state : rig.face.at(slot.feature)) {
        if (state == BlankState) continue;
        std::string sprite = slot.sprite;
        sprite.replace(sprite.find('{'), slot.feature.size() + 2, state);
        if (!fs::exists(folder / (sprite + ".svg")))
          throw ContentError(rig.file,
                             fmt::format("slot \"{}\" needs the sprite \"{}\"", slot.name, sprite));
      }
    } else if (slot.part.empty() && !slot.dish && !fs::exists(folder / (slot.sprite + ".svg"))) {
      throw ContentError(
          rig.file, fmt::format("slot \"{}\" needs the sprite \"{}\"", slot.name, slot.sprite));
    }
  }
}

/// Raised whenever the baked form changes, so that every rig is baked again.
constexpr int FormatVersion = 2;

// Describes the folder by the path, size and write time of every file in it, so adding, removing,
// renaming or saving a file changes the text. Contents are not read. The files are sorted because
// an unsteady order would make equal folders look different.
std::string Stamp(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::ranges::sort(files);
  std::ostringstream stamp;
  stamp << "format " << FormatVersion << '\n';
  for (const fs::path& file : files)
    stamp << file.generic_string() << ' ' << fs::file_size(file) << ' '
          << fs::last_write_time(file).time_since_epoch().count() << '\n';
  return stamp.str();
}

}  // namespace

std::map<std::string, std::vector<ArtFile>> FigureArtGroups(const fs::path& art,
                                                            const fs::path& folder) {
  std::vector<fs::path> skins, shared;
  // A folder with a skin.yaml is a skin and every other one is shared. SVG files lying directly
  // beside the rig belong to neither and are not listed.
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_directory())
      (fs::exists(entry.path() / "skin.yaml") ? skins : shared).push_back(entry.path());
  std::vector<fs::path> sharedFiles;
  for (const fs::path& sub : shared)
    for (const auto& entry : fs::recursive_directory_iterator(sub))
      if (entry.is_regular_file() && entry.path().extension() == ".svg")
        sharedFiles.push_back(entry.path());
  std::map<std::string, std::vector<ArtFile>> groups;
  const auto id = [&art](const fs::path& file) {
    return fs::relative(file, art).replace_extension().generic_string();
  };
  for (const fs::path& skin : skins) {
    const std::string group = fs::relative(skin, art).generic_string();
    std::vector<ArtFile>& files = groups[group];
    for (const auto& entry : fs::recursive_directory_iterator(skin))
      if (entry.is_regular_file() && entry.path().extension() == ".svg")
        files.push_back({entry.path(), id(entry.path())});
    // Shared art is listed again for every skin, under that skin's name, because BakeBones names
    // all sprites by skin. For the skin "cook" in the group "figures/guest/cook",
    // "face/eyes-shut.svg" gets the id "figures/guest/cook/face/eyes-shut".
    for (const fs::path& file : sharedFiles)
      files.push_back(
          {file, group + "/" + fs::relative(file, folder).replace_extension().generic_string()});
    std::ranges::sort(files, {}, &ArtFile::id);
  }
  return groups;
}

// Returns the documents by skin name and writes nothing, so a fault in any skin shows before the
// caller touches its output.
std::map<std::string, std::string> BakeFigureRig(const fs::path& folder,
                                                 const std::string& spritePrefix) {
  const Rig rig = ReadRig(folder / "rig.yaml");
  CheckSprites(folder, rig);
  const std::vector<ClipSource> clips = ReadClips(folder / "clips");
  const double unit = PixelsPerUnitFor("figures");
  std::vector<fs::path> skinFolders;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_directory() && fs::exists(entry.path() / "skin.yaml"))
      skinFolders.push_back(entry.path());
  std::ranges::sort(skinFolders);
  if (skinFolders.empty())
    throw ContentError(folder / "rig.yaml", "no folder beside it holds a skin.yaml");
  std::map<std::string, std::string> baked;
  for (const fs::path& skinFolder : skinFolders) {
    const Skin skin = ReadSkin(rig, skinFolder);
    Json entries = Json::array();
    Json bones = BakeBones(skin, spritePrefix, unit, entries);
    Json bakedClips = Json::array();
    for (const ClipSource& clip : clips) bakedClips.push_back(BakeClip(clip, skin.shape, unit));
    Json skinJson = {{"name", skin.name}};
    skinJson.update(skin.info);
    skinJson["entries"] = std::move(entries);
    // The skins list holds just this one skin, since the bones beside it are placed by its own
    // joints and lengths.
    const Json document = {{"bones", std::move(bones)},
                           {"clips", std::move(bakedClips)},
                           {"skins", Json::array({std::move(skinJson)})}};
    baked[skin.name] = document.dump(1);
  }
  return baked;
}

// Returns the number of documents written, which is 0 when all stamps match or there is no figures
// folder.
int BakeFigures(const fs::path& figures, const fs::path& output) {
  if (!fs::exists(figures)) return 0;
  int written = 0;
  for (const auto& entry : fs::directory_iterator(figures)) {
    if (!entry.is_directory() || !fs::exists(entry.path() / "rig.yaml")) continue;
    const std::string name = entry.path().filename().string();
    const fs::path target = output / "figures" / name;
    const fs::path stampFile = output / "figures" / (name + ".stamp");
    const std::string stamp = Stamp(entry.path());
    std::ifstream previous(stampFile);
    std::stringstream before;
    before << previous.rdbuf();
    // Without a stamp file the stream is in a failed state and the rig is baked. The same happens
    // when the target folder was deleted, even if the stamp still matches.
    if (previous && before.str() == stamp && fs::exists(target)) continue;
    const auto documents = BakeFigureRig(entry.path(), "figures/" + name);
    // Clears the folder so that no document stays behind for a skin that was removed. It comes
    // after the bake, so a rig with a fault keeps its earlier documents.
    fs::remove_all(target);
    fs::create_directories(target);
    for (const auto& [skin, json] : documents) {
      std::ofstream(target / (skin + ".json")) << json << '\n';
      ++written;
    }
    // Written after the documents. If a run over changed sources breaks off earlier, the old stamp
    // no longer matches and the next run bakes the rig again.
    std::ofstream(stampFile) << stamp;
  }
  return written;
}

}  // namespace Bake
