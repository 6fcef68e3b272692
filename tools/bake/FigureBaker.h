#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Bake {

/// A sprite's source file and the id it is baked under.
struct ArtFile {
  std::filesystem::path file;
  std::string id;
};

/// The atlases of a figure folder's art, keyed by group name ("figures/customer/nia"); `folder`
/// lies below `art`, and ids are paths below `art`. Each skin's atlas holds the skin's own parts
/// and a copy of every part the skins share (those of the folder's other sub-folders, such as the
/// face), under the skin's folder: a figure then draws from one atlas, in one call, where the
/// shared parts between its own would split it into several. The shared folders make no atlas
/// of their own.
std::map<std::string, std::vector<ArtFile>> FigureArtGroups(const std::filesystem::path& art,
                                                            const std::filesystem::path& folder);

/// Bakes one cut-out figure folder: `rig.yaml` (bones, joints, slots, face features, rest pose),
/// `clips/*.yaml` and a sub-folder per skin with its `skin.yaml` and part sprites. Art is
/// measured in reference pixels with y down and clockwise angles; the result is in kitchen units
/// with y up and counter-clockwise angles, in the form of `Engine::FigureData`: every slot is a
/// bone, a mirrored limb is a bone with x scale -1, clip rotations add to the rest pose, and a
/// face change is an attachment key. A skin may move joints, so each skin is its own document,
/// keyed by the skin's name. `spritePrefix` is the folder's art id ("figures/customer"); a shared
/// part is named by its copy in the skin's atlas (see `FigureArtGroups`).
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
