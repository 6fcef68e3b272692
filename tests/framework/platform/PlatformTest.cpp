/*
 * Checks how the platform number is read from a text resource, how native proxies are created and
 * reused, and how font checks fall back to a default font. The platform test writes its own
 * resource folder, while the other two run on the engine fixture's scenes and console. Resources
 * and fonts are bound by pointer to local objects, so each of those tests unbinds them before it
 * ends.
 */
#include "framework/platform/Platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/bundles/Resources.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "framework/engine/EngineContext.h"
#include "framework/platform/FontUtility.h"
#include "framework/platform/NativeProxyUtility.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello {
namespace {

namespace fs = std::filesystem;

TEST(Platform, ReadsTheNumberTheBuildWrote) {
  const fs::path folder =
      fs::temp_directory_path() / ("simmerak-platform-" + std::to_string(getpid()));
  fs::create_directories(folder / "Core/BuildDefines");
  ::Engine::Resources resources(folder);
  Engine::EngineContext::BindResources(&resources);
  struct Case {
    const char* text;
    std::int32_t platform;
    const char* name;
  };
  // A trailing newline is ignored, 6 is kept as a number although it has no name, and text that is
  // not a number gives 0.
  for (auto [text, platform, name] :
       {Case{"3", 3, "Android"}, Case{"12\n", 12, "Nintendo Switch"}, Case{"6", 6, "Unknown"},
        Case{"five", 0, "Unknown"}, Case{"5", 5, "WSAPlayer"}}) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reload reads the file.
    std::ofstream(folder / "Core/BuildDefines/platformInfo.txt") << text;
    Platform::ReloadCurrentPlatformFile();
    EXPECT_EQ(Platform::Current(), platform) << text;
    EXPECT_EQ(Platform::CurrentPlatformName(), name) << text;
  }
  fs::remove(folder / "Core/BuildDefines/platformInfo.txt");
  Platform::ReloadCurrentPlatformFile();
  EXPECT_EQ(Platform::Current(), Platform::MissingPlatformFile);
  // No reload follows this write: the missing-file result is not held on to, so the next call to
  // Current finds the new file.
  std::ofstream(folder / "Core/BuildDefines/platformInfo.txt") << "3";
  EXPECT_EQ(Platform::Current(), Platform::Android) << "a missing file is read again";
  // The resources object is local to this test, so the global binding must be dropped before it
  // goes out of scope.
  Engine::EngineContext::BindResources(nullptr);
  fs::remove_all(folder);
  EXPECT_EQ(Platform::AllPlatforms().size(), 16u);
  EXPECT_EQ(Platform::AllPlatforms()[2], Platform::Amazon);
}

struct Receiver : ::Engine::Component {
  // Null until the initializer sets it, so an "awake" entry shows that Awake ran after the
  // initializer.
  std::vector<std::string>* log = nullptr;
  void Awake() override {
    if (log) log->push_back("awake");
  }
};
struct Helper : ::Engine::Component {};

class NativeProxyTest : public Testing::EngineFixture {};

TEST_F(NativeProxyTest, MakesOneProxyPerTypeAndNameAndInitializesItInactive) {
  std::vector<std::string> log;
  int initialized = 0;
  auto initializer = [&](Receiver& receiver, const std::vector<::Engine::Component*>& all) {
    ++initialized;
    receiver.log = &log;
    log.push_back(receiver.Object().ActiveSelf() ? "active" : "inactive");
    log.push_back(std::to_string(all.size()) + " components");
  };
  // The object is inactive while the initializer runs, which holds Awake back until the proxy is
  // set up. The log therefore reads "inactive", "3 components", "awake"; the object carries one
  // component more than the Receiver and Helper requested here.
  Receiver& first = NativeProxyUtility::GetOrAddNativeProxy<Receiver>(
      "PushReceiver", initializer, {NativeProxyUtility::Add<Helper>()});
  // The existing proxy is returned and the initializer is not run a second time, so the counter
  // stays at 1.
  Receiver& again = NativeProxyUtility::GetOrAddNativeProxy<Receiver>("PushReceiver", initializer);
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"inactive", "3 components", "awake"}));
  EXPECT_EQ(first.Object().Parent(), &NativeProxyUtility::NativeProxyParent());
  EXPECT_EQ(&first.Object().Parent()->Scene(), &scenes.PersistentScene());
  EXPECT_NE(first.Object().GetComponent<Helper>(), nullptr);

  Helper& other = NativeProxyUtility::GetOrAddNativeProxy<Helper>("PushReceiver");
  EXPECT_NE(&other.Object(), &first.Object()) << "another type gets its own object";

  EXPECT_FALSE(NativeProxyUtility::RemoveNativeProxy<Receiver>("Unknown"));
  // The object is destroyed without telling the utility, which must notice this and build a new
  // proxy instead of returning the dead one. No initializer is given this time, so the new
  // receiver has no log.
  first.Object().Destroy();
  Receiver& remade = NativeProxyUtility::GetOrAddNativeProxy<Receiver>("PushReceiver");
  EXPECT_FALSE(remade.Destroyed());
  EXPECT_TRUE(NativeProxyUtility::RemoveNativeProxy<Receiver>("PushReceiver"));
  EXPECT_EQ(NativeProxyUtility::GetNativeProxy<Receiver>("PushReceiver"), nullptr);
  EXPECT_TRUE(NativeProxyUtility::RemoveNativeProxy<Helper>("PushReceiver"));
}

// Hands out texture handles without storing pixels, so the font library can work without a
// graphics device.
class NoTextures : public ::Engine::TextureStore {
 public:
  ::Engine::Texture CreateTexture(int width, int height, std::span<const std::uint8_t>,
                                  bool) override {
    // The counter is raised before use, so handles start at 1.
    return {++last, width, height};
  }
  void UpdateTexture(::Engine::Texture, int, int, int, int,
                     std::span<const std::uint8_t>) override {}
  void DestroyTexture(::Engine::Texture) override {}

 private:
  std::uint32_t last = 0;
};

TEST_F(NativeProxyTest, FontChecksFallBackToTheDefaultFont) {
  NoTextures textures;
  ::Engine::FontLibrary fonts(textures);
  scenes.SetFonts(&fonts);
  // Clearing the chosen default makes DefaultFont fall back to the font of the library bound
  // above.
  FontUtility::SetDefaultFont(nullptr);
  const ::Engine::Font* font = FontUtility::DefaultFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font, &fonts.DefaultFont());
  // Control characters, the no-break space and the right single quote count as present; U+FFFF, a
  // Unicode noncharacter, serves as the sure miss.
  for (char16_t always : {u'\t', u'\n', u'\r', u'\x7F', u'\u00A0', u'\u2019'})
    EXPECT_TRUE(FontUtility::FontHasCharacter(*font, always));
  EXPECT_FALSE(FontUtility::FontHasCharacter(*font, u'\uFFFF'));

  // Earlier messages are dropped so the empty check below covers the ValidateText calls alone.
  console.lines.clear();
  EXPECT_EQ(FontUtility::ValidateText(font, ""), font);
  // The last character lies above U+FFFF and takes two UTF-16 units; it passes without a message.
  EXPECT_EQ(FontUtility::ValidateText(font, "a\u00A0\u2019b \U0001F600"), font);
  EXPECT_TRUE(console.lines.empty());
  FontUtility::SetDefaultFont(nullptr);
  // The missing character is reported and the default font is returned, which here is the same
  // font, so the message is what shows that the fallback ran.
  EXPECT_EQ(FontUtility::ValidateText(font, "a\uFFFF"), font) << "the default is that font";
  EXPECT_TRUE(console.Has("Unsupported character \uFFFF (65535) in text \"a\uFFFF\""));
  // The default font belongs to the local library, so the pointer to it is cleared before the
  // library goes away.
  FontUtility::SetDefaultFont(nullptr);
  scenes.SetFonts(nullptr);
}

}  // namespace
}  // namespace Tarvello
