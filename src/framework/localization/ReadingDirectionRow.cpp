#include "framework/localization/ReadingDirectionRow.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"

namespace Tarvello::Localization {
namespace {

using ::Engine::GridLayoutGroup;
using ::Engine::HorizontalLayoutGroup;
using ::Engine::Image;
using ::Engine::Slider;

bool ActiveLanguageReadsRightToLeft() {
  const ILocalizationService* texts = Core::Localization();
  const ILanguage* language = texts ? texts->ActiveLanguage() : nullptr;
  return language && language->RightToLeft();
}

/// The picture of an object that fills along a row, if it has one.
Image* RowFill(::Engine::GameObject& object) {
  auto* image = object.GetComponent<Image>();
  if (!image || image->type != Image::Type::Filled) return nullptr;
  return image->fillMethod == Image::FillMethod::Horizontal ? image : nullptr;
}

constexpr int LeftOrigin = 0, RightOrigin = 1;

}  // namespace

bool ReadingDirectionRow::RightToLeft() { return ActiveLanguageReadsRightToLeft(); }

void ReadingDirectionRow::ReadOwn() {
  if (own.read) return;
  own.read = true;
  if (auto* group = Object().GetComponent<::Engine::LayoutGroup>())
    own.alignment = static_cast<int>(group->childAlignment);
  if (auto* row = Object().GetComponent<HorizontalLayoutGroup>())
    own.reversed = row->reverseArrangement;
  if (auto* grid = Object().GetComponent<GridLayoutGroup>())
    own.corner = static_cast<int>(grid->startCorner);
  if (auto* slider = Object().GetComponent<Slider>())
    own.direction = static_cast<int>(slider->direction);
}

bool ReadingDirectionRow::MirrorGroup(bool rightToLeft) {
  auto* row = Object().GetComponent<HorizontalLayoutGroup>();
  auto* grid = Object().GetComponent<GridLayoutGroup>();
  if (!row && !grid) return false;
  ::Engine::LayoutGroup& group = row ? static_cast<::Engine::LayoutGroup&>(*row) : *grid;
  // The column of the alignment (left, centre, right) swaps sides; its row stays.
  const int column = own.alignment % 3;
  const int mirrored = rightToLeft ? 2 - column : column;
  group.childAlignment = static_cast<::Engine::TextAnchor>(own.alignment - column + mirrored);
  if (row) row->reverseArrangement = own.reversed != rightToLeft;
  // Corners count upper left, upper right, lower left, lower right: the low bit is the side.
  if (grid) grid->startCorner = static_cast<GridLayoutGroup::Corner>(own.corner ^ rightToLeft);
  return true;
}

void ReadingDirectionRow::MirrorSlider(bool rightToLeft) {
  auto* slider = Object().GetComponent<Slider>();
  if (!slider) return;
  const auto written = static_cast<Slider::Direction>(own.direction);
  Slider::Direction shown = written;
  if (rightToLeft && written == Slider::Direction::LeftToRight)
    shown = Slider::Direction::RightToLeft;
  else if (rightToLeft && written == Slider::Direction::RightToLeft)
    shown = Slider::Direction::LeftToRight;
  if (slider->direction != shown) slider->SetDirection(shown);
}

void ReadingDirectionRow::SetLayout(int axis) {
  if (axis != 0) return;
  ReadOwn();
  const bool rightToLeft = RightToLeft();
  MirrorSlider(rightToLeft);
  // A group places the children after this, so only its direction is set here.
  if (MirrorGroup(rightToLeft)) return;
  MirrorChildren(rightToLeft);
}

void ReadingDirectionRow::RemapReferences(const ::Engine::CloneMap& map) {
  for (Placed& entry : placed) entry.child = map.Remap(entry.child);
}

void ReadingDirectionRow::MirrorChildren(bool rightToLeft) {
  std::vector<Placed> next;
  const Slider* slider = Object().GetComponent<Slider>();
  for (::Engine::GameObject* object : Object().Children()) {
    auto* child = dynamic_cast<::Engine::RectTransform*>(&object->Transform());
    if (!child) continue;
    // The slider places its own fill and handle, from the end its direction gives.
    if (slider && (child == slider->fillRect.Get() || child == slider->handleRect.Get())) continue;
    auto* label = object->GetComponent<::Engine::Label>();
    Image* fill = RowFill(*object);
    auto known = std::find_if(placed.begin(), placed.end(),
                              [child](const Placed& entry) { return entry.child == child; });
    Placed entry{};
    const bool moved =
        known == placed.end() || child->AnchoredPosition().x != known->shownX ||
        child->AnchorMin().x != known->shownAnchorMin.x ||
        child->AnchorMax().x != known->shownAnchorMax.x ||
        child->Pivot().x != known->shownPivot.x || (label != nullptr) != known->aligned ||
        (label && label->settings.align != known->shownAlign) ||
        (fill != nullptr) != known->filled || (fill && fill->fillOrigin != known->shownOrigin);
    if (moved) {
      entry.child = child;
      entry.anchorMin = child->AnchorMin();
      entry.anchorMax = child->AnchorMax();
      entry.pivot = child->Pivot();
      entry.x = child->AnchoredPosition().x;
      entry.aligned = label != nullptr;
      if (label) entry.align = label->settings.align;
      entry.filled = fill != nullptr;
      if (fill) entry.origin = fill->fillOrigin;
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
    if (fill && entry.filled) {
      int origin = entry.origin;
      if (rightToLeft) origin = origin == LeftOrigin ? RightOrigin : LeftOrigin;
      if (fill->fillOrigin != origin) fill->fillOrigin = origin;
      entry.shownOrigin = fill->fillOrigin;
    }
    entry.shownAnchorMin = child->AnchorMin();
    entry.shownAnchorMax = child->AnchorMax();
    entry.shownPivot = child->Pivot();
    entry.shownX = child->AnchoredPosition().x;
    next.push_back(entry);
  }
  placed = std::move(next);
}

void ReadingDirectionGlyph::SetLayout(int axis) {
  if (axis != 0) return;
  ::Engine::Transform& turned = glyph ? *glyph.Get() : GetTransform();
  glm::vec3 scale = turned.LocalScale();
  if (!read || scale.x != shownScale) writtenScale = scale.x;
  read = true;
  scale.x = ActiveLanguageReadsRightToLeft() ? -writtenScale : writtenScale;
  if (turned.LocalScale().x != scale.x) turned.SetLocalScale(scale);
  shownScale = scale.x;
}

void ReadingDirectionGlyph::RemapReferences(const ::Engine::CloneMap& map) {
  glyph = map.Remap(glyph);
}

}  // namespace Tarvello::Localization
