/*
 * Joins a relative path to a root and refuses one that leaves it, judged first by its text and
 * then with links resolved. The path returned is the textual one.
 */
#include "engine/platform/SafePath.h"

#include <string>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Compares a whole path element, so "..a/b" does not climb.
bool Climbs(const fs::path& relative) { return relative.empty() || *relative.begin() == ".."; }

}  // namespace

Result<fs::path> PathInside(const fs::path& root, std::string_view relative) {
  std::string shown(relative);
  auto refuse = [&](std::string_view why) {
    return Status::Failure("The path \"" + shown + "\" is refused: " + std::string(why),
                           IoFault::Denied);
  };
  if (relative.empty()) return refuse("it is empty");
  // System calls stop at a NUL, so they would open a shorter path than the one checked.
  if (relative.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
  fs::path given(shown);
  if (given.is_absolute()) return refuse("it is absolute");

  fs::path base = fs::absolute(root).lexically_normal();
  fs::path joined = (base / given).lexically_normal();
  if (joined == base) return joined;
  // With root /data, "a/../b" becomes /data/b and passes, while "../x" becomes /x and is refused.
  if (Climbs(joined.lexically_relative(base))) return refuse("it leaves its folder");

  // The text stays inside; a link on the way must too.
  std::error_code error;
  fs::path realBase = fs::weakly_canonical(base, error);
  if (error) return joined;
  fs::path realJoined = fs::weakly_canonical(joined, error);
  if (error) return joined;
  if (realJoined != realBase && Climbs(realJoined.lexically_relative(realBase)))
    return refuse("a link in it leads out of its folder");
  return joined;
}

}  // namespace Engine
