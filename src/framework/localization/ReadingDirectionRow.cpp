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
  // Left to right the children stand as written, and a child moved by code meanwhile is read
  // afresh when a right-to-left language comes: they need following only from then on, until
  // they have been shown left to right again.
  if (!rightToLeft && !shownRightToLeft) return;
  MirrorChildren(rightToLeft);
  shownRightToLeft = rightToLeft;
}

void ReadingDirectionRow::RemapReferences(const ::Engine::CloneMap& map) {
  for (MirroredPlace& entry : placed) entry.Remap(map);
}

void ReadingDirectionRow::MirrorChildren(bool rightToLeft) {
  std::vector<MirroredPlace>& next = scratch;
  next.clear();
  const Slider* slider = Object().GetComponent<Slider>();
  // Mirroring moves the children and changes no hierarchy, so they are walked in place.
  const ::Engine::GameObject& row = Object();
  for (int index = 0; index < row.ChildCount(); ++index) {
    auto* child = dynamic_cast<::Engine::RectTransform*>(&row.Child(index).Transform());
    if (!child) continue;
    // The slider places its own fill and handle, from the end its direction gives.
    if (slider && (child == slider->fillRect.Get() || child == slider->handleRect.Get())) continue;
    // Each child has one record; it is found where it stood the last time, unless children moved.
    const std::size_t at = next.size();
    auto known =
        at < placed.size() && placed[at].Rect() == child
            ? placed.begin() + static_cast<std::ptrdiff_t>(at)
            : std::find_if(placed.begin(), placed.end(),
                           [child](const MirroredPlace& entry) { return entry.Rect() == child; });
    next.push_back(known == placed.end() ? MirroredPlace(*child) : *known);
    next.back().Show(rightToLeft);
  }
  std::swap(placed, next);
}

void MirroredPlace::Remap(const ::Engine::CloneMap& map) { rect = map.Remap(rect); }

bool MirroredPlace::Moved(const ::Engine::Label* label, const Image* fill) const {
  return !read || rect->AnchoredPosition().x != shownX || rect->AnchorMin().x != shownAnchorMin.x ||
         rect->AnchorMax().x != shownAnchorMax.x || rect->Pivot().x != shownPivot.x ||
         (label != nullptr) != aligned || (label && label->settings.align != shownAlign) ||
         (fill != nullptr) != filled || (fill && fill->fillOrigin != shownOrigin);
}

void MirroredPlace::Read(const ::Engine::Label* label, const Image* fill) {
  read = true;
  anchorMin = rect->AnchorMin();
  anchorMax = rect->AnchorMax();
  pivot = rect->Pivot();
  x = rect->AnchoredPosition().x;
  aligned = label != nullptr;
  if (label) align = label->settings.align;
  filled = fill != nullptr;
  if (fill) origin = fill->fillOrigin;
}

void MirroredPlace::Show(bool rightToLeft) {
  auto* label = rect->Object().GetComponent<::Engine::Label>();
  Image* fill = RowFill(rect->Object());
  if (Moved(label, fill)) Read(label, fill);
  glm::vec2 min = anchorMin, max = anchorMax, shownPivotNow = pivot;
  float shownXNow = x;
  if (rightToLeft) {
    min.x = 1 - anchorMax.x;
    max.x = 1 - anchorMin.x;
    shownPivotNow.x = 1 - pivot.x;
    shownXNow = -x;
  }
  // Only the horizontal parts are mirrored; the vertical ones stay as the rect has them.
  min.y = rect->AnchorMin().y;
  max.y = rect->AnchorMax().y;
  shownPivotNow.y = rect->Pivot().y;
  if (rect->AnchorMin() != min || rect->AnchorMax() != max) rect->SetAnchors(min, max);
  if (rect->Pivot() != shownPivotNow) rect->SetPivot(shownPivotNow);
  if (rect->AnchoredPosition().x != shownXNow)
    rect->SetAnchoredPosition({shownXNow, rect->AnchoredPosition().y});
  if (label && aligned) {
    ::Engine::TextAlign shown = align;
    if (rightToLeft && align == ::Engine::TextAlign::Left)
      shown = ::Engine::TextAlign::Right;
    else if (rightToLeft && align == ::Engine::TextAlign::Right)
      shown = ::Engine::TextAlign::Left;
    if (label->settings.align != shown) label->settings.align = shown;
    shownAlign = label->settings.align;
  }
  if (fill && filled) {
    int shown = origin;
    if (rightToLeft) shown = origin == LeftOrigin ? RightOrigin : LeftOrigin;
    if (fill->fillOrigin != shown) fill->fillOrigin = shown;
    shownOrigin = fill->fillOrigin;
  }
  shownAnchorMin = rect->AnchorMin();
  shownAnchorMax = rect->AnchorMax();
  shownPivot = rect->Pivot();
  shownX = rect->AnchoredPosition().x;
}

void ReadingDirectionPlace::SetLayout(int axis) {
  if (axis != 0) return;
  auto* rect = dynamic_cast<::Engine::RectTransform*>(&GetTransform());
  if (!rect) return;
  if (!place || place->Rect() != rect) place.emplace(*rect);
  place->Show(ActiveLanguageReadsRightToLeft());
}

void ReadingDirectionPlace::RemapReferences(const ::Engine::CloneMap& map) {
  if (place) place->Remap(map);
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
