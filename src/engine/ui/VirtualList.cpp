/*
 * Shows a long list with row objects for just the stretch in view, reusing them as it scrolls.
 * LayOut does the work: it sums heights into `tops`, finds the visible range, binds and measures
 * the rows that enter it, then places them and sizes the content. Heights are remembered by key in
 * `heights`, and unmeasured items count with the estimate, so positions settle as rows are bound.
 * SetCount only marks the rows for rebinding; a later layout applies it.
 */
#include "engine/ui/VirtualList.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

void VirtualList::SetCount(int value) {
  count = std::max(0, value);
  rebind = true;
}

void VirtualList::RefreshItems() {
  rebind = true;
  LayOut();
}

// Also forgets the measured heights, which RefreshItems alone keeps, so rows not bound again fall
// back to the estimate.
void VirtualList::Rebuild() {
  heights.clear();
  RefreshItems();
}

std::uint64_t VirtualList::KeyOf(int index) const {
  // Without `itemKey` a height belongs to the position, not the item, and stays behind when items
  // move.
  return itemKey ? itemKey(index) : static_cast<std::uint64_t>(index);
}

float VirtualList::HeightOf(int index) const {
  auto found = heights.find(KeyOf(index));
  return found == heights.end() ? estimatedItemHeight : found->second;
}

float VirtualList::Top(int index) const {
  if (tops.empty()) return 0;
  // An index equal to the count is allowed and gives the end of the list, trailing spacing
  // included.
  return tops[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(tops.size()) - 1))];
}

RectTransform* VirtualList::Content() const {
  const ScrollRect* view = scroll.Get();
  return view ? view->content.Get() : nullptr;
}

float VirtualList::ViewHeight() const {
  const ScrollRect* view = scroll.Get();
  if (!view) return 0;
  const RectTransform* port = view->viewport.Get();
  if (!port) port = dynamic_cast<const RectTransform*>(&view->Object().Transform());
  return port ? port->Size().y : 0;
}

// Heights 40 and 60 with a spacing of 10 give the tops 0, 50 and 120, and a total of 110, as no
// gap follows the last row.
void VirtualList::Measure() {
  tops.resize(static_cast<std::size_t>(count) + 1);
  float y = 0;
  for (int i = 0; i < count; ++i) {
    tops[static_cast<std::size_t>(i)] = y;
    y += HeightOf(i) + spacing;
  }
  tops[static_cast<std::size_t>(count)] = y;
  total = count > 0 ? y - spacing : 0;
}

// Reuses a spare row whose object still lives before cloning the template; null means there is no
// template or content to clone with.
GameObject* VirtualList::TakeRow(std::vector<Row>& spare) {
  while (!spare.empty()) {
    GameObject* object = spare.back().object.Get();
    spare.pop_back();
    if (object) return object;
  }
  RectTransform* prototype = itemTemplate.Get();
  RectTransform* content = Content();
  if (!prototype || !content) return nullptr;
  GameObject& made = Manager().Clone(prototype->Object(), &content->Object());
  made.SetName("Row");
  return &made;
}

void VirtualList::LayOut() {
  RectTransform* content = Content();
  if (!content) return;
  Measure();
  // The content's y grows as the list scrolls down; a pull above the start counts as 0.
  const float offset = std::max(0.0f, content->AnchoredPosition().y);
  const float view = ViewHeight();
  // The first row whose bottom lies below the top of the view, and the last whose top lies
  // above its bottom.
  int first = static_cast<int>(std::upper_bound(tops.begin(), tops.begin() + count, offset) -
                               tops.begin()) -
              1;
  // With the tops 0 and 50, an offset of 60 gives row 1. An empty list gives -1 before this clamp.
  first = std::clamp(first, 0, std::max(0, count - 1));
  int last = first;
  while (last + 1 < count && Top(last + 1) < offset + view) ++last;

  std::vector<Row> kept, spare;
  for (Row& row : rows) {
    if (!row.object) continue;
    // While `rebind` is set no row is kept, so each visible one is bound and measured again.
    if (count > 0 && row.index >= first && row.index <= last && !rebind)
      kept.push_back(row);
    else
      spare.push_back(row);
  }
  rows.clear();
  bool changed = false;
  // The count is checked because an empty list still has first and last at 0.
  for (int index = first; count > 0 && index <= last; ++index) {
    auto found =
        std::find_if(kept.begin(), kept.end(), [&](const Row& r) { return r.index == index; });
    GameObject* object = found != kept.end() ? found->object.Get() : TakeRow(spare);
    if (!object) break;
    auto& rect = static_cast<RectTransform&>(object->Transform());
    rect.SetAnchors({0, 1}, {1, 1});
    // With anchors and pivot at the top, a row's y is simply its top edge, negated since y points
    // up.
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, rect.SizeDelta().y});
    if (found == kept.end()) {
      object->SetActive(true);
      if (bindItem) bindItem(*object, index);
      // The layout must run on the newly bound content before its height is read.
      Layout::Rebuild(rect);
      const float height =
          measureItem ? measureItem(*object, index) : Layout::PreferredSize(*object, 1);
      const float measured = height > 0 ? height : estimatedItemHeight;
      // A new key starts at 0, so a first positive measurement counts as a change.
      float& stored = heights[KeyOf(index)];
      if (stored != measured) changed = true;
      stored = measured;
    }
    rows.push_back(Row{object, index});
  }
  for (Row& row : spare)
    if (GameObject* object = row.object.Get()) object->SetActive(false);
  // Hidden rows stay in the list under index -1, ready for TakeRow in a later layout.
  for (Row& row : spare) rows.push_back(Row{row.object, -1});
  rebind = false;
  // A changed height shifts the rows below it, so the tops are summed again before placing.
  if (changed) Measure();
  for (Row& row : rows) {
    if (row.index < 0) continue;
    auto& rect = static_cast<RectTransform&>(row.object->Transform());
    rect.SetSizeDelta({0, HeightOf(row.index)});
    rect.SetAnchoredPosition({0, -Top(row.index)});
  }
  content->SetSizeDelta({content->SizeDelta().x, std::max(total, 0.0f)});
}

void VirtualList::ScrollToIndex(int index) {
  RectTransform* content = Content();
  if (!content || count == 0) return;
  index = std::clamp(index, 0, count - 1);
  // Rows are measured only once bound, which may move the row: settle in a few steps.
  for (int attempt = 0; attempt < 4; ++attempt) {
    Measure();
    const float view = ViewHeight();
    float offset = content->AnchoredPosition().y;
    // Scrolls only as far as needed: with a view of 100 at offset 0, a row from 150 to 190 moves
    // the offset to 90, and a row fully in view moves nothing.
    const float top = Top(index), bottom = top + HeightOf(index);
    if (top < offset)
      offset = top;
    else if (bottom > offset + view)
      offset = bottom - view;
    offset = std::clamp(offset, 0.0f, std::max(0.0f, total - view));
    if (ScrollRect* scroller = scroll.Get()) scroller->StopMovement();
    const bool moved = offset != content->AnchoredPosition().y;
    content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
    LayOut();
    // An unchanged offset means the last measurements no longer moved the target.
    if (!moved) break;
  }
}

void VirtualList::ScrollToStart() { ScrollToIndex(0); }

// For an empty list this passes -1, but ScrollToIndex returns before using it.
void VirtualList::ScrollToEnd() { ScrollToIndex(count - 1); }

// Rows come in ascending index order, as LayOut stored them, without the hidden spares.
std::vector<std::pair<int, GameObject*>> VirtualList::VisibleRows() const {
  std::vector<std::pair<int, GameObject*>> shown;
  for (const Row& row : rows)
    if (row.index >= 0 && row.object) shown.emplace_back(row.index, row.object.Get());
  return shown;
}

void VirtualList::RemapReferences(const CloneMap& map) {
  Component::RemapReferences(map);
  scroll = map.Remap(scroll);
  itemTemplate = map.Remap(itemTemplate);
  // The clone starts with no rows and makes its own, rather than moving those of the list it came
  // from.
  rows.clear();
}

}  // namespace Engine
