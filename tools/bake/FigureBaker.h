#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Bake {

/// Bakes one cut-out figure folder: `rig.yaml` (bones, joints, slots, face features, rest pose),
/// `clips/*.yaml` and a sub-folder per skin with its `skin.yaml` and part sprites. Art is
/// measured in reference pixels with y down and clockwise angles; the result is in kitchen units
/// with y up and counter-clockwise angles, in the form of `Engine::FigureData`: every slot is a
/// bone, a mirrored limb is a bone with x scale -1, clip rotations add to the rest pose, and a
/// face change is an attachment key. A skin may move joints, so each skin is its own document,
/// keyed by the skin's name. `spritePrefix` is the folder's art id ("figures/customer").
///
/// An unknown bone, joint, length, channel, feature or state, a missing part, and key times out
/// of order or outside their clip fail with a `ContentError` naming file and line.
std::map<std::string, std::string> BakeFigureRig(const std::filesystem::path& folder,
                                                 const std::string& spritePrefix);

/// Bakes every folder below `figures` that holds a `rig.yaml` into
/// `output/figures/<folder>/<skin>.json`, skipping a folder whose sources are unchanged since
/// its last bake. Returns the number of documents written.
int BakeFigures(const std::filesystem::path& figures, const std::filesystem::path& output);

}  // namespace Bake
