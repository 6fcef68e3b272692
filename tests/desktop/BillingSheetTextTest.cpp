#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/BillingSheet.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace Desktop {
namespace {

// The sheet's product line as the player sees it: the name on the left, then the price in its
// own order (amount before the currency's code, or a currency sign first), whether the name is
// English or Arabic.
TEST(BillingSheetText, ThePriceFollowsTheNameInItsOwnOrderWhateverTheNamesScript) {
  Engine::Window window(Engine::WindowSettings{.size = {320, 240}, .headless = true});
  Engine::Renderer renderer(window);
  Engine::FontLibrary fonts(renderer);
  const Engine::TextSettings settings{.font = fonts.Find("Quicksand"), .size = 30};
  for (const std::string name :
       {"Grill master", "\u0633\u064a\u062f \u0627\u0644\u0634\u0648\u0627\u0621"}) {
    for (const std::string price : {"1.99 EUR", "\u20ac4.99", "$1.99"}) {
      const std::string line = BillingSheet::ProductLine(name, price);
      const Engine::TextLayout layout = Engine::LayoutText(fonts, line, settings, {900, 100});
      ASSERT_EQ(layout.lines.size(), 1u) << name << price;
      const std::size_t priceBegin = line.size() - price.size();
      float nameRight = -1e9f;
      std::vector<std::pair<std::uint32_t, float>> placed;  // cluster, x
      for (const Engine::GlyphQuad& quad : layout.quads) {
        if (quad.cluster >= priceBegin)
          placed.emplace_back(quad.cluster, quad.destination.x);
        else
          nameRight = std::max(nameRight, quad.destination.x);
      }
      std::sort(placed.begin(), placed.end());
      ASSERT_GE(placed.size(), 4u) << name << price;
      for (std::size_t i = 1; i < placed.size(); ++i)
        EXPECT_LT(placed[i - 1].second, placed[i].second) << name << price << " glyph " << i;
      EXPECT_GT(placed.front().second, nameRight) << name << price;
    }
  }
}

}  // namespace
}  // namespace Desktop
