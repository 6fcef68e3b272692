#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bake/TableBaker.h"

namespace Bake {

/// A configuration source that cannot be baked; the message starts with "file:line: ".
class ConfigSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What `BakeConfig` wrote.
struct ConfigBakeResult {
  int nodes = 0;
  bool written = false;  // false when the baked document was already current
};

/// The configuration document made from every ".json" file below `sources`, one node a file:
/// the node's key is the file's name without ".json" (folders only sort the files), its value
/// the file's object. The files are read strictly: no comments, no trailing commas, no empty
/// or repeated member names, and no array that mixes objects with other values. A file that
/// breaks a rule, or a key that two files give, fails naming the file and line. Nodes are
/// written in key order, numbers and strings exactly as written.
/// A member that another bake step adds to a node (the texts add the translations to
/// "localization"): `json` is read as strictly as a file, and `origin` names it in errors. A
/// node that no file gives is made; a member the node's file gives already fails.
struct ConfigAddition {
  std::string node;
  std::string member;
  std::string json;
  std::string origin;
};

/// `generated` nodes (made from tables) join the files' under the same rules.
std::string MergeConfig(const std::filesystem::path& sources, int* nodeCount = nullptr,
                        const std::vector<GeneratedNode>& generated = {},
                        const std::vector<ConfigAddition>& additions = {});

/// Merges the sources into `output`/"Core/config.json" and writes the document's MD5 beside it
/// ("Core/ConfigHash.txt"); files are rewritten only when the document changed.
ConfigBakeResult BakeConfig(const std::filesystem::path& sources,
                            const std::filesystem::path& output,
                            const std::vector<GeneratedNode>& generated = {},
                            const std::vector<ConfigAddition>& additions = {});

/// What `BakeBuildDefines` wrote.
struct BuildDefinesResult {
  int modules = 0;
  bool written = false;  // false when both files were already current
};

/// Writes the facts about the build that the framework reads as text resources: the platform
/// the build is made for ("Core/BuildDefines/platformInfo.txt", Android: the desktop build takes
/// the phone's paths) and the table of framework modules with their versions
/// ("Core/CoreModuleVersions.json"), copied from `modules`, a JSON list of objects whose "id",
/// "version" and "displayName" are texts, no id twice. A fault fails naming the file.
BuildDefinesResult BakeBuildDefines(const std::filesystem::path& modules,
                                    const std::filesystem::path& output);

}  // namespace Bake
