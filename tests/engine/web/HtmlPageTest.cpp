/*
 * Tests HtmlPage on its own, without a window or renderer: loading, layout, drawing, clicks,
 * animation and the limits on what a page may fetch. PixelTextures keeps the pixels of the
 * textures by id, which lets the tests recognise a picture by its byte count. The usual order is
 * Load, Layout, then Settle to let worker results arrive, and only then reading failures or
 * drawing. Drawn turns the resulting draw list into an area for each texture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/media/MediaFixtures.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/DrawList.h"
#include "engine/text/Font.h"
#include "engine/web/HtmlPage.h"

namespace Engine {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream stream(file);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Continues after each inserted value, so replacing "a" with "aa" in "a" stops at "aa". The key
// must not be empty, since an empty key matches everywhere.
std::string Replaced(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
    text.replace(at, key.size(), value), at += value.size();
  return text;
}

struct HtmlPageTest : ::testing::Test {
  Testing::PixelTextures textures;
  FontLibrary fonts{textures};
  Testing::ScratchFolder scratch;
  DrawList list;

  // Without a folder the page may load from the scratch folder. No HTTP client is set, which the
  // case with an http address relies on.
  HtmlPage::Settings Settings(std::filesystem::path folder = {}) {
    HtmlPage::Settings settings;
    settings.fonts = &fonts;
    settings.folder = folder.empty() ? scratch.Path() : folder;
    return settings;
  }
  /// The textures drawn, by how many window pixels of quads each covers.
  std::map<std::uint32_t, float> Drawn(const HtmlPage& page, float scale = 1) {
    list.Clear();
    page.Draw(list, {0, 0}, scale, 1);
    list.Finish();
    std::map<std::uint32_t, float> area;
    for (const DrawBatch& batch : list.Batches()) {
      // Six indices make one quad of two triangles. The cross product of the first triangle's
      // sides is twice that triangle's area, which is the whole quad: sides of 720 and 720 give
      // 518,400. Batches that share a texture add up.
      for (std::uint32_t i = 0; i + 2 < batch.indexCount; i += 6) {
        const auto& a = list.Vertices()[list.Indices()[batch.firstIndex + i]].position;
        const auto& b = list.Vertices()[list.Indices()[batch.firstIndex + i + 1]].position;
        const auto& c = list.Vertices()[list.Indices()[batch.firstIndex + i + 2]].position;
        area[batch.texture.id] += std::abs((b - a).x * (c - a).y - (b - a).y * (c - a).x);
      }
    }
    return area;
  }
};

TEST_F(HtmlPageTest, DrawsACreativeWithItsPictureAndTextOnceThePictureArrives) {
  const auto folder = Testing::Creatives() / "pocket-orchard";
  HtmlPage::Settings settings = Settings(folder);
  // Declared before the page so that it outlives it, because the handler holds a reference and is
  // connected for good.
  int changes = 0;
  HtmlPage page(settings);
  page.Changed.Connect([&] { ++changes; }, Base::Lifetime::Token::Forever());
  const std::string html = Replaced(ReadText(folder / "portrait.html"), "$asset_path_0$",
                                    "file://" + (folder / "art.png").string());
  page.Load(html);
  page.Layout({405, 720});
  // Checked before Settle, since the result is only taken in there.
  EXPECT_EQ(page.PendingResources(), 1) << "the picture is decoded on a worker";
  Testing::Settle();
  EXPECT_EQ(page.PendingResources(), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(page.Failures().empty()) << page.Failures().front();
  // The picture arrived after the first layout, so the page is laid out again before it is drawn.
  page.Layout({405, 720});
  const std::map<std::uint32_t, float> drawn = Drawn(page, 2);
  std::uint32_t art = 0;
  // The art is the texture of 512 by 512 pixels at four bytes each, 1,048,576 bytes. An id of 0
  // means that none was found.
  for (const auto& [id, pixels] : textures.pixels)
    if (pixels.size() == 512u * 512 * 4) art = id;
  ASSERT_NE(art, 0u);
  ASSERT_TRUE(drawn.contains(art));
  // The tolerance of 720 square pixels equals one row of pixels along a side.
  EXPECT_NEAR(drawn.at(art), 720.0f * 720, 720) << "360 CSS pixels a side at a scale of 2";
  EXPECT_GE(drawn.size(), 3u) << "the art, the glyphs of the text, and the filled boxes";
}

TEST_F(HtmlPageTest, ClicksReportTheLinkAndTheAppItBelongsTo) {
  HtmlPage page(Settings());
  // With the margins at zero the three blocks stack at y 0 to 40, 40 to 80 and 80 to 120, so
  // clicks at 10, 60 and 100 hit one each.
  page.Load(R"(<body style="margin:0">
    <div data-app="com.example.one"><p style="margin:0"><a href="#install"
       style="display:block;height:40px">Play</a></p></div>
    <div style="height:40px">No link here</div>
    <a href="https://store.invalid/app?id=2" style="display:block;height:40px">Store</a></body>)");
  page.Layout({300, 200});
  std::optional<HtmlLink> link = page.Click({10, 10});
  ASSERT_TRUE(link);
  EXPECT_EQ(link->url, "#install");
  // The link has no data-app of its own; the name comes from the div around it.
  EXPECT_EQ(link->app, "com.example.one");
  EXPECT_FALSE(page.Click({10, 60}));
  link = page.Click({10, 100});
  ASSERT_TRUE(link);
  EXPECT_EQ(link->url, "https://store.invalid/app?id=2");
  EXPECT_EQ(link->app, "");
}

TEST_F(HtmlPageTest, LoadsPicturesOnlyFromItsFoldersAndRunsNoScript) {
  // This file exists in an allowed folder but holds plain text, so its case gets past the folder
  // check and fails as a picture.
  std::ofstream(scratch.Path() / "inside.png") << "not really a picture";
  // Only a path is made here, with no file behind it. The expected message must therefore come
  // from where the path points, not from reading it.
  const std::filesystem::path outside = scratch.Path().parent_path() / "outside.png";
  struct Case {
    std::string src;
    std::string says;
  };
  for (const Case& c : {Case{"file:///etc/passwd", "outside the page's folders"},
                        Case{"file://" + outside.string(), "outside the page's folders"},
                        Case{"../outside.png", "outside"},
                        Case{"javascript:alert(1)", "not an address the page may load"},
                        Case{"data:image/png;base64,AAAA", "not an address the page may load"},
                        Case{"ftp://example.invalid/a.png", "not an address the page may load"},
                        Case{"http://example.invalid/a.png", "fetches nothing here"},
                        Case{"inside.png", "inside.png"}}) {
    // A new page for each case keeps one case's failure out of the next one's count.
    HtmlPage page(Settings());
    page.Load("<script>document.body.innerHTML='ran';</script><img src=\"" + c.src +
              "\" onerror=\"alert(1)\" width=10 height=10><p>kept</p>");
    page.Layout({200, 200});
    Testing::Settle();
    // Exactly one failure, the picture's: the script and the onerror handler add none. Stopping
    // here also keeps front() below from being called on an empty list.
    ASSERT_EQ(page.Failures().size(), 1u) << c.src;
    EXPECT_NE(page.Failures().front().find(c.says), std::string::npos)
        << c.src << ": " << page.Failures().front();
    EXPECT_EQ(page.PendingResources(), 0) << c.src;
  }
  // Checked after the loop, so it covers all the cases together.
  EXPECT_EQ(textures.created, 0) << "nothing was decoded";
}

TEST_F(HtmlPageTest, AnimatesGifsAndPlaysVideosInTheirBoxes) {
  const auto folder = Testing::Creatives();
  HtmlPage page(Settings(folder));
  page.Load(R"(<img src="kite-harbor/icon.gif" width=64 height=64>
               <video src="kite-harbor/square.mp4" style="width:64px;height:64px"></video>)");
  page.Layout({300, 200});
  Testing::Settle();
  ASSERT_EQ(page.PendingResources(), 0);
  ASSERT_TRUE(page.Failures().empty()) << page.Failures().front();
  // The icon is counted by the texture ids drawn, the video by its distinct pixel contents.
  // Comparing contents also counts a texture that is rewritten in place.
  std::set<std::uint32_t> icons;
  std::set<std::vector<std::uint8_t>> video;
  // Forty steps of 1/20 second cover two seconds of playback. Settling after each step lets worker
  // results land before the textures are inspected.
  for (int frame = 0; frame < 40; ++frame) {
    page.Advance(1.0 / 20);
    Testing::Settle();
    for (const auto& [id, pixels] : Drawn(page))
      if (textures.pixels[id].size() == 128u * 128 * 4) icons.insert(id);
    for (const auto& [id, pixels] : textures.pixels)
      if (pixels.size() == 256u * 256 * 4) video.insert(pixels);
  }
  EXPECT_EQ(icons.size(), 8u) << "every frame of the icon was shown in turn";
  EXPECT_GE(video.size(), 10u) << "the video's pictures change";
}

TEST_F(HtmlPageTest, ListsTheAppsItShowsAndNotThoseItsStyleHides) {
  HtmlPage page(Settings());
  // Covers three rules at once: b.two is hidden by the extra style sheet given to Load, c.three by
  // its parent's style although its own element has none, and a.one appears twice but is listed
  // once.
  page.Load(R"(<div data-app="a.one">One</div><div data-app="b.two">Two</div>
               <div style="display:none"><span data-app="c.three">Three</span></div>
               <div data-app="a.one">One again</div>)",
            R"([data-app="b.two"] { display: none; })");
  page.Layout({300, 200});
  EXPECT_EQ(page.ShownApps(), (std::vector<std::string>{"a.one"}));
}

}  // namespace
}  // namespace Engine
