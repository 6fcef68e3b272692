#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {

class GameObject;
class RectTransform;
class ScrollRect;

/// A long list, thousands of rows of varying height, of which only the rows in view exist: it
/// sits on a scroll view and stacks copies of `itemTemplate` (kept inactive) down the view's
/// content, each filled by `bindItem` with the row it stands for. A row's height is what its
/// layout asks for once bound (`measureItem` may say otherwise); rows not yet seen count as
/// `estimatedItemHeight` until they are. Heights are remembered by the key `itemKey` gives a
/// row (its index by default), so rows that move through the list keep theirs; `Rebuild`
/// forgets them all, for when every row reads differently.
class VirtualList : public Component {
 public:
  VirtualList() = default;
  VirtualList(const VirtualList& other)
      : Component(other),
        scroll(other.scroll),
        itemTemplate(other.itemTemplate),
        estimatedItemHeight(other.estimatedItemHeight),
        spacing(other.spacing) {}

  Base::Handle<ScrollRect> scroll;
  Base::Handle<RectTransform> itemTemplate;
  float estimatedItemHeight = 24;
  float spacing = 0;
  std::function<void(GameObject& row, int index)> bindItem;
  std::function<float(GameObject& row, int index)> measureItem;
  std::function<std::uint64_t(int index)> itemKey;

  int Count() const { return count; }
  /// The rows in view are filled again at the next layout.
  void SetCount(int value);
  /// Fills the rows in view again now.
  void RefreshItems();
  /// Forgets every measured height and fills the rows in view again.
  void Rebuild();
  /// Scrolls the least that brings row `index` into view.
  void ScrollToIndex(int index);
  void ScrollToStart();
  void ScrollToEnd();
  /// The rows in existence, as (index, row), for tests and tools.
  std::vector<std::pair<int, GameObject*>> VisibleRows() const;
  /// The height of the whole list as last laid out.
  float ContentHeight() const { return total; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void LateUpdate() override { LayOut(); }

 private:
  struct Row {
    Base::Handle<GameObject> object;
    int index = -1;
  };
  void LayOut();
  float HeightOf(int index) const;
  std::uint64_t KeyOf(int index) const;
  float Top(int index) const;
  void Measure();
  RectTransform* Content() const;
  float ViewHeight() const;
  GameObject* TakeRow(std::vector<Row>& spare);

  int count = 0;
  bool rebind = true;
  std::vector<Row> rows;
  std::vector<float> tops;  // per row, and the total at the end
  std::unordered_map<std::uint64_t, float> heights;
  float total = 0;
};

}  // namespace Engine
