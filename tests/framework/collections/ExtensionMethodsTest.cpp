/*
 * Checks the collection helpers and the component search on small inputs with exact results. The
 * random tests rely on two sources with equal seeds giving equal draws, which lets them check both
 * the order of a shuffle and how many numbers it took.
 */
#include "framework/collections/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/scene/Transform.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello {
namespace {

using Names = std::vector<std::string>;
using Graph = std::map<std::string, Names>;

// Adapts a map to the dependency callback. An item with no entry has no dependencies, so leaves
// can be left out of the graph.
Names Sort(const Names& items, const Graph& graph, bool throwOnCycle) {
  return ExtensionMethods::TopologicalSort<std::string>(
      items,
      [&](const std::string& item) {
        auto found = graph.find(item);
        return found == graph.end() ? Names{} : found->second;
      },
      throwOnCycle);
}

TEST(ExtensionMethods, SortsDependenciesFirst) {
  struct Case {
    Names items;
    Graph graph;
    Names sorted;
  };
  // In the second case B is not among the items and is listed twice as a dependency, yet it
  // appears once. In the third, A asks for B, whose link back to A is passed over, giving B then
  // A. In the fourth, C pulls A ahead of itself and B follows, as A is already placed.
  for (const auto& [items, graph, sorted] :
       {Case{{"A", "B"}, {{"A", {"B"}}}, {"B", "A"}},
        Case{{"A", "C"}, {{"A", {"B", "B"}}}, {"B", "A", "C"}},
        Case{{"A", "B"}, {{"A", {"B"}}, {"B", {"A"}}}, {"B", "A"}},
        Case{{"C", "B", "A"}, {{"C", {"A"}}, {"B", {"A"}}}, {"A", "C", "B"}}})
    EXPECT_EQ(Sort(items, graph, false), sorted);
  // The error names the item reached again: A leads to B, which leads back to A.
  try {
    Sort({"A", "B"}, {{"A", {"B"}}, {"B", {"A"}}}, true);
    FAIL() << "a cycle is an error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Cyclic dependency found on item 'A'");
  }
}

TEST(ExtensionMethods, ShufflesAndPicksWithTheGivenSource) {
  Base::Random random(3);
  std::vector<int> empty, one{7};
  ExtensionMethods::Shuffle(empty, random);
  ExtensionMethods::Shuffle(one, random);
  EXPECT_EQ(ExtensionMethods::PickRandom(empty, random), 0);
  // A fresh source with the same seed gives the same next number only if the empty and one-element
  // calls above drew none.
  Base::Random fresh(3);
  EXPECT_EQ(random.NextUInt(), fresh.NextUInt()) << "nothing was drawn";

  std::vector<int> list{1, 2, 3, 4, 5, 6};
  Base::Random a(11), b(11);
  ExtensionMethods::Shuffle(list, a);
  std::vector<int> expected{1, 2, 3, 4, 5, 6};
  // Repeats the expected shuffle with the twin source: draw k from the first n slots, then swap it
  // with the last of them. For six elements the draws are over 6, 5, 4, 3 and 2, so a change in
  // draw order or count in Shuffle fails here.
  for (std::size_t n = expected.size(); n > 1;) {
    const std::size_t k = b.Index(n);
    std::swap(expected[k], expected[--n]);
  }
  EXPECT_EQ(list, expected);
  // Sorting back shows that no element was lost or duplicated.
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ExtensionMethods::PickRandom(one, random), 7);
}

TEST(ExtensionMethods, SmallHelpers) {
  EXPECT_EQ(ExtensionMethods::Yield(5), std::vector<int>{5});
  EXPECT_EQ(ExtensionMethods::Last(std::vector<int>{}), 0);
  EXPECT_EQ(ExtensionMethods::Last<int>(nullptr), 0);
  EXPECT_EQ(ExtensionMethods::Last(std::vector<int>{1, 2}), 2);
  std::vector<int> list{1, 2, 3};
  ExtensionMethods::Swap(list, 0, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  EXPECT_THROW(ExtensionMethods::Swap(list, 0, 3), std::out_of_range);
  // The first element for each key is kept, in order: "ac" shares 'a' with "ab", and "bc" shares
  // 'b' with "b".
  EXPECT_EQ(ExtensionMethods::DistinctBy(Names{"ab", "ac", "b", "bc"},
                                         [](const std::string& s) { return s[0]; }),
            (Names{"ab", "b"}));
}

struct Marker : ::Engine::Component {};

// The search stops going down a branch once it finds a match, so the grandchild below near is left
// out. An object without the component, such as "plain", is passed through to reach deep.
TEST(ExtensionMethods, FindsOnlyTheNearestComponents) {
  ::Engine::SceneManager scenes;
  ::Engine::Scene& scene = scenes.CreateScene("Main");
  ::Engine::GameObject& root = scene.CreateObject("root");
  ::Engine::GameObject& child = root.AddChild("child");
  Marker& near = child.AddComponent<Marker>();
  child.AddChild("grandchild").AddComponent<Marker>();
  Marker& deep = root.AddChild("plain").AddChild("deep").AddComponent<Marker>();
  auto found = ExtensionMethods::GetFirstComponents<Marker>(root.Transform());
  EXPECT_EQ(found, (std::vector<Marker*>{&near, &deep}));
}

}  // namespace
}  // namespace Tarvello
