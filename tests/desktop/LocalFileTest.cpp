/*
 * Opens LocalFile on contents it cannot parse and checks that the bytes survive under another
 * name, that one error names both paths, and that the file can be used again afterwards.
 */
#include "desktop/LocalFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Console.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/TextFile.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// Finds siblings named after the file plus ".damaged-" and any ending, such as
// "consent.json.damaged-1". The parent folder must exist, or the iterator throws.
std::vector<fs::path> SetAsideBeside(const fs::path& path) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().starts_with(path.filename().string() + ".damaged-"))
      found.push_back(entry.path());
  return found;
}

TEST(LocalFile, AFileThatCannotBeReadIsMovedAsideWholeAndTheGameGoesOn) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut short", R"({"consentStatus":"accepted","upd)"},
      {"not JSON", "\x01\x02garbage"},
  };
  for (const Case& laid : cases) {
    Engine::Testing::ScratchFolder scratch;
    const fs::path path = scratch / "consent.json";
    ASSERT_TRUE(Engine::WriteTextFile(path, laid.bytes));
    std::vector<std::string> errors;
    // The sink is in place only while the LocalFile is constructed, so the error has to come from
    // reading. It writes to a local vector and must be taken out before that goes away.
    auto restored = Base::Console::SetSink([&](Base::Console::Level level, std::string_view text) {
      if (level == Base::Console::Level::Error) errors.emplace_back(text);
    });
    LocalFile file(path);
    Base::Console::SetSink(restored);

    EXPECT_FALSE(file.Has("consentStatus")) << laid.what;
    const std::vector<fs::path> aside = SetAsideBeside(path);
    ASSERT_EQ(aside.size(), 1u) << laid.what;
    EXPECT_EQ(*Engine::ReadTextFile(aside[0]), laid.bytes) << laid.what;
    ASSERT_EQ(errors.size(), 1u) << laid.what;
    EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];

    file.Set("consentStatus", "declined");
    // A second LocalFile has to read the value back from disk, which shows that Set wrote it.
    EXPECT_EQ(LocalFile(path).Get("consentStatus"), "declined") << laid.what;
    EXPECT_EQ(SetAsideBeside(path).size(), 1u) << laid.what << ": a good file stays in place";
  }
}

}  // namespace
}  // namespace Desktop
