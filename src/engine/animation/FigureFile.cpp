/*
 * Turns baked JSON text into figure data. The small readers each convert one kind of object and
 * throw when a required field is missing or has the wrong type; ParseFigureData catches that and
 * returns it as an error text. LoadFigureFile checks the name, reads the file and hands its text
 * to the parser. Data is returned only after it has passed Validate.
 */
#include "engine/animation/FigureFile.h"

#include <fmt/format.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {
namespace {

using Json = nlohmann::json;

/// A baked tangent of null stands for a step.
float Tangent(const Json& key, std::size_t index) {
  // A tangent that is left out counts the same as null. The key [0, 1] gets two infinite tangents,
  // while [0, 1, 0, null] gets 0 and infinity.
  if (key.size() <= index || key[index].is_null()) return std::numeric_limits<float>::infinity();
  return key[index].get<float>();
}

AnimationCurve Curve(const Json& keys) {
  std::vector<Keyframe> frames;
  for (const Json& key : keys) {
    // The exception ends the whole parse, so one malformed key rejects the figure.
    if (!key.is_array() || key.size() < 2) throw std::runtime_error("a key needs a time and value");
    frames.push_back({key[0].get<float>(), key[1].get<float>(), Tangent(key, 2), Tangent(key, 3)});
  }
  return AnimationCurve(std::move(frames));
}

RigBone Bone(const Json& bone) {
  const Json& rest = bone.at("rest");
  RigBone baked;
  baked.name = bone.at("name").get<std::string>();
  baked.parent = bone.at("parent").get<int>();
  baked.rest.position = {rest.at("position").at(0).get<float>(),
                         rest.at("position").at(1).get<float>()};
  baked.rest.rotation = rest.at("rotation").get<float>();
  baked.rest.scale = {rest.at("scale").at(0).get<float>(), rest.at("scale").at(1).get<float>()};
  baked.slot = bone.at("slot").get<std::string>();
  baked.attachment = bone.at("attachment").get<std::string>();
  baked.drawOrder = bone.at("drawOrder").get<int>();
  return baked;
}

FigureClip Clip(const Json& clip) {
  FigureClip baked;
  baked.name = clip.at("name").get<std::string>();
  baked.duration = clip.at("duration").get<float>();
  for (const Json& track : clip.at("tracks")) {
    BoneTrack bone;
    bone.bone = track.at("bone").get<std::string>();
    // Pairs each JSON channel name with the curve it fills. A channel the track lacks leaves its
    // curve empty, and playback then keeps the bone's rest value for that part.
    for (auto [channel, curve] :
         {std::pair{"x", &bone.x}, std::pair{"y", &bone.y}, std::pair{"rotation", &bone.rotation},
          std::pair{"scaleX", &bone.scaleX}, std::pair{"scaleY", &bone.scaleY}})
      if (track.contains(channel)) *curve = Curve(track.at(channel));
    baked.tracks.push_back(std::move(bone));
  }
  // This list is optional, unlike the tracks. Keys keep the file's order, and playback stops at
  // the first key later than the current time, so they have to be stored in time order.
  if (clip.contains("attachments"))
    for (const Json& key : clip.at("attachments"))
      baked.attachments.push_back({key.at("time").get<float>(), key.at("slot").get<std::string>(),
                                   key.at("attachment").get<std::string>()});
  return baked;
}

FigureSkin Skin(const Json& skin) {
  FigureSkin baked;
  baked.name = skin.at("name").get<std::string>();
  for (const Json& entry : skin.at("entries"))
    baked.entries.push_back({entry.at("slot").get<std::string>(),
                             entry.at("attachment").get<std::string>(),
                             entry.at("sprite").get<std::string>()});
  return baked;
}

// Forward slashes inside a name are allowed, so "a/b" passes and names a subfolder. Dots are
// compared by whole path part: "a/../b" is refused, "a..b" is not. Backslashes and colons are
// refused on every platform, whether or not they have a meaning in its paths.
bool StaysInside(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  for (const auto& part : std::filesystem::path(name))
    if (part == ".." || part == ".") return false;
  return true;
}

}  // namespace

FigureLoadResult ParseFigureData(std::string_view json) {
  try {
    const Json document = Json::parse(json);
    auto data = std::make_shared<FigureData>();
    for (const Json& bone : document.at("bones")) data->bones.push_back(Bone(bone));
    for (const Json& clip : document.at("clips")) data->clips.push_back(Clip(clip));
    for (const Json& skin : document.at("skins")) data->skins.push_back(Skin(skin));
    // Checked while the data is still private to this function; a fault drops it and returns only
    // the text.
    if (std::string fault = data->Validate(); !fault.empty()) return {nullptr, fault};
    return {std::move(data), {}};
  } catch (const std::exception& error) {
    return {nullptr, fmt::format("unreadable figure: {}", error.what())};
  }
}

FigureLoadResult LoadFigureFile(const std::filesystem::path& folder, std::string_view name) {
  if (!StaysInside(name)) return {nullptr, fmt::format("figure name '{}' leaves its folder", name)};
  // Joining an absolute path to a folder would discard the folder, so the name has to be checked
  // before this line.
  const std::filesystem::path file = folder / (std::string(name) + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, fmt::format("no figure file {}", file.string())};
  std::ostringstream text;
  text << in.rdbuf();
  FigureLoadResult result = ParseFigureData(text.str());
  // Parse errors do not know the file, so its path is put in front here.
  if (!result.error.empty()) result.error = fmt::format("{}: {}", file.string(), result.error);
  return result;
}

}  // namespace Engine
