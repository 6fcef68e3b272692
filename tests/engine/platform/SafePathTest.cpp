/*
 * Checks that PathInside joins a relative path to a root only when the result stays under that
 * root, and otherwise fails with IoFault::Denied. The scratch folder holds real symlinks, so the
 * table tests where links lead as well as what the text says.
 */
#include "engine/platform/SafePath.h"

#include <gtest/gtest.h>

#include "engine/platform/ScratchFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(SafePath, KeepsIdsAndRelativePathsInsideTheirFolder) {
  Testing::ScratchFolder scratch;
  fs::create_directories(scratch / "inside");
  // "inside/escape/etc" has no ".." in it, so only following this link shows that it leaves the
  // root. The alias made next stays inside and is accepted under its own name.
  fs::create_directory_symlink("/", scratch / "inside" / "escape");
  fs::create_directory_symlink(scratch / "inside", scratch / "alias");
  const fs::path root = scratch.Path();
  struct Case {
    std::string relative;
    std::string inside;  // empty when refused
  };
  const Case cases[] = {
      {"save.json", "save.json"},
      {"inside/a/../b.txt", "inside/b.txt"},
      {"./inside/./c", "inside/c"},
      {"alias/d", "alias/d"},
      {"..", ""},
      {"../neighbour", ""},
      {"inside/../../x", ""},
      {"/etc/passwd", ""},
      {"", ""},
      {"bad\0name"s, ""},
      {"inside/escape/etc", ""},
  };
  for (const Case& c : cases) {
    Result<fs::path> path = PathInside(root, c.relative);
    if (c.inside.empty()) {
      EXPECT_FALSE(path) << c.relative;
      if (!path) {
        EXPECT_EQ(path.GetStatus().Fault(), IoFault::Denied);
      }
    } else {
      ASSERT_TRUE(path) << c.relative << ": " << path.Error();
      EXPECT_EQ(*path, root / c.inside) << c.relative;
    }
  }
}

}  // namespace
}  // namespace Engine
