/*
 * Checks the helper that moves map content so a named child lands at a chosen point of the canvas,
 * and the two-level dictionary that creates entries when read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/scene/SceneHelpers.h"

namespace Simmerak::Legacy {
namespace {

class LegacySceneHelpersTest : public Testing::LegacyTest {};

TEST_F(LegacySceneHelpersTest, ContentCentresOnANamedObjectAndStaysForAnUnknownOne) {
  Engine::GameObject& canvasObject = scene.CreateUiObject("Canvas");
  canvasObject.AddComponent<Engine::Canvas>();
  dynamic_cast<Engine::RectTransform&>(canvasObject.Transform()).SetSizeDelta({1000, 600});
  Engine::GameObject& content = canvasObject.AddChild("Content");
  content.SetActive(false);
  Engine::GameObject& restaurant = content.AddChild("Restaurant101");
  dynamic_cast<Engine::RectTransform&>(restaurant.Transform()).SetAnchoredPosition({120, -40});
  auto& helper = content.AddComponent<ContentPositionHelper>();
  content.SetActive(true);
  auto& rect = dynamic_cast<Engine::RectTransform&>(content.Transform());
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(120, -40)) << "centred at creation";
  // The fractions pick a point of the 1000 by 600 canvas, measured from its middle: x is 120 + (0
  // - 0.5) * 1000 = -380 and y is -40 + (1 - 0.5) * 600 = 260.
  helper.CenterOn("Restaurant101", 0, 1);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(120 - 500, -40 + 300));
  // Fractions of one half would put the content back at 120, -40 if they were applied, so the
  // unchanged position proves an unknown name is ignored.
  helper.CenterOn("Nowhere", 0.5f, 0.5f);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(120 - 500, -40 + 300));
  helper.SetZoom(2);
  EXPECT_EQ(content.Transform().LocalScale(), glm::vec3(2));
}

TEST(LegacyMultiKeyDictionary, ReadingAMissingKeyLeavesAnEmptyEntry) {
  MultiKeyDictionary<std::string, int, std::string> table;
  EXPECT_FALSE(table.ContainsKey("a", 1));
  // Indexing inserts the outer key as std::map does, while ContainsKey, used before it, does not.
  EXPECT_TRUE(table["a"].empty());
  EXPECT_TRUE(table.contains("a"));
  table["a"][1] = "one";
  EXPECT_TRUE(table.ContainsKey("a", 1));
  EXPECT_FALSE(table.ContainsKey("a", 2));
}

}  // namespace
}  // namespace Simmerak::Legacy
