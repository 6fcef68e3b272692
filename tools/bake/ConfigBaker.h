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
/// `generated` nodes (made from tables) join the files' under the same rules.
std::string MergeConfig(const std::filesystem::path& sources, int* nodeCount = nullptr,
                        const std::vector<GeneratedNode>& generated = {});

/// Merges the sources into `output`/"Core/config.json" and writes the document's MD5 beside it
/// ("Core/ConfigHash.txt"); files are rewritten only when the document changed.
ConfigBakeResult BakeConfig(const std::filesystem::path& sources,
                            const std::filesystem::path& output,
                            const std::vector<GeneratedNode>& generated = {});

}  // namespace Bake
