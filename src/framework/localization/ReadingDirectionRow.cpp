#include "framework/localization/ReadingDirectionRow.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"

namespace Tarvello::Localization {

bool ReadingDirectionRow::RightToLeft() {
  const ILocalizationService* texts = Core::Localization();
  const ILanguage* language = texts ? texts->ActiveLanguage() : nullptr;
  return language && language->RightToLeft();
}

void ReadingDirectionRow::MirrorGroup(bool rightToLeft) {
  auto* group = Object().GetComponent<::Engine::HorizontalLayoutGroup>();
  if (!group) return;
  if (!groupRead) {
    groupReversed = group->reverseArrangement;
    groupAlignment = static_cast<int>(group->childAlignment);
    groupRead = true;
  }
  // The column of the alignment (left, centre, right) swaps sides; its row stays.
  const int column = groupAlignment % 3;
  const int mirrored = rightToLeft ? 2 - column : column;
  group->reverseArrangement = groupReversed != rightToLeft;
  group->childAlignment = static_cast<::Engine::TextAnchor>(groupAlignment - column + mirrored);
}

void ReadingDirectionRow::SetLayout(int axis) {
  if (axis != 0) return;
  const bool rightToLeft = RightToLeft();
  if (Object().GetComponent<::Engine::HorizontalLayoutGroup>()) {
    // The group places the children after this, so only its direction is set here.
    MirrorGroup(rightToLeft);
    return;
  }
  std::vector<Placed> next;
  for (::Engine::GameObject* object : Object().Children()) {
    auto* child = dynamic_cast<::Engine::RectTransform*>(&object->Transform());
    if (!child) continue;
    auto* label = object->GetComponent<::Engine::Label>();
    auto known = std::find_if(placed.begin(), placed.end(),
                              [child](const Placed& entry) { return entry.child == child; });
    Placed entry{};
    const bool moved = known == placed.end() || child->AnchoredPosition().x != known->shownX ||
                       child->AnchorMin().x != known->shownAnchorMin.x ||
                       child->AnchorMax().x != known->shownAnchorMax.x ||
                       child->Pivot().x != known->shownPivot.x ||
                       (label != nullptr) != known->aligned ||
                       (label && label->settings.align != known->shownAlign);
    if (moved) {
      entry.child = child;
      entry.anchorMin = child->AnchorMin();
      entry.anchorMax = child->AnchorMax();
      entry.pivot = child->Pivot();
      entry.x = child->AnchoredPosition().x;
      entry.aligned = label != nullptr;
      if (label) entry.align = label->settings.align;
    } else {
      entry = *known;
    }
    glm::vec2 anchorMin = entry.anchorMin, anchorMax = entry.anchorMax, pivot = entry.pivot;
    float x = entry.x;
    if (rightToLeft) {
      anchorMin.x = 1 - entry.anchorMax.x;
      anchorMax.x = 1 - entry.anchorMin.x;
      pivot.x = 1 - entry.pivot.x;
      x = -entry.x;
    }
    // Only the horizontal parts are the row's; the vertical ones stay as the child has them.
    anchorMin.y = child->AnchorMin().y;
    anchorMax.y = child->AnchorMax().y;
    pivot.y = child->Pivot().y;
    if (child->AnchorMin() != anchorMin || child->AnchorMax() != anchorMax)
      child->SetAnchors(anchorMin, anchorMax);
    if (child->Pivot() != pivot) child->SetPivot(pivot);
    if (child->AnchoredPosition().x != x)
      child->SetAnchoredPosition({x, child->AnchoredPosition().y});
    if (label && entry.aligned) {
      ::Engine::TextAlign align = entry.align;
      if (rightToLeft && align == ::Engine::TextAlign::Left)
        align = ::Engine::TextAlign::Right;
      else if (rightToLeft && align == ::Engine::TextAlign::Right)
        align = ::Engine::TextAlign::Left;
      if (label->settings.align != align) label->settings.align = align;
      entry.shownAlign = label->settings.align;
    }
    entry.shownAnchorMin = child->AnchorMin();
    entry.shownAnchorMax = child->AnchorMax();
    entry.shownPivot = child->Pivot();
    entry.shownX = child->AnchoredPosition().x;
    next.push_back(entry);
  }
  placed = std::move(next);
}

}  // namespace Tarvello::Localization
