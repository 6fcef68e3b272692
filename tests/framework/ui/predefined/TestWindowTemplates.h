/*
 * Each build function fills a given object with children and points the window component's fields,
 * such as title, buttons or bar, at the parts it made. Small helpers place boxes, texts and the
 * backdrop, and one function registers the builders under the paths of the predefined windows.
 * That call has to come before the window service starts, since the service loads these windows
 * then. The unnamed namespace gives each source file that includes this header its own copy of the
 * helpers.
 */
#pragma once

// The loading window, the activity window and the message dialog built in code, without
// pictures, for tests of the window service that run without the baked scene files. The
// shipped windows are scene files.

#include <fmt/format.h>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/WindowTemplates.h"

namespace Tarvello::UI::Testing {

namespace {

constexpr ::Engine::Color kInk{0x3B / 255.0f, 0x24 / 255.0f, 0x33 / 255.0f, 1};
constexpr ::Engine::Color kCream{0xFF / 255.0f, 0xF4 / 255.0f, 0xDE / 255.0f, 1};
// The ink colour at 55 percent, so 45 percent of what lies behind shows through.
constexpr ::Engine::Color kShade{0x3B / 255.0f, 0x24 / 255.0f, 0x33 / 255.0f, 0.55f};
// Also the length of the sprite list in BuildMessageDialog, which needs one entry per button.
constexpr int kDialogButtons = 3;
constexpr float kTitleOutline = 4;
constexpr float kDialogWidth = 880;
constexpr float kDialogHeight = 560;
constexpr float kButtonWidth = 240;
constexpr float kButtonHeight = 104;
// Three buttons and two gaps take 3 * 240 + 2 * 28 = 776 units, which fits the row of 880 - 80 =
// 800.
constexpr float kButtonGap = 28;
// The kit's nine-slice sprites carry a margin for their outline and shadow.
constexpr float kMarginSide = 4;
constexpr float kMarginBelow = 14;

::Engine::RectTransform& Rect(::Engine::GameObject& object) {
  // The object must have a RectTransform, since static_cast does not check it.
  return static_cast<::Engine::RectTransform&>(object.Transform());
}

// With anchors in the parent's corners and no offsets, the object keeps the parent's size even
// when that changes.
void Stretch(::Engine::GameObject& object) {
  auto& rect = Rect(object);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
}

/// A box of `size` centred at `center` from its parent's centre, the sprite's margin around it.
::Engine::GameObject& Piece(::Engine::GameObject& parent, const std::string& name,
                            const std::string& spriteId, glm::vec2 center, glm::vec2 size) {
  ::Engine::GameObject& object = parent.AddChild(name);
  auto& rect = Rect(object);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  // Both anchors are the same point, so the size delta is the size itself.
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(center);
  // With an empty id the piece is a bare box, as used for the button row.
  if (!spriteId.empty()) {
    ::Engine::GameObject& art = object.AddChild("Art");
    auto& artRect = Rect(art);
    artRect.SetAnchors({0, 0}, {1, 1});
    // The art reaches past the box by 4 at the sides and top and by 14 below, so a 240 by 104
    // button gets art of 248 by 122. The box itself keeps the size that the layout counts.
    artRect.SetOffsetMin({-kMarginSide, -kMarginBelow});
    artRect.SetOffsetMax({kMarginSide, kMarginSide});
    auto& image = art.AddComponent<::Engine::Image>();
    image.raycastTarget = false;
    (void)spriteId;
    // Keeps the child in the tree but draws nothing, as these windows have no pictures.
    art.SetActive(false);
  }
  return object;
}

::Engine::Label& Text(::Engine::GameObject& parent, const std::string& name, float size,
                      ::Engine::Color color, bool title) {
  ::Engine::GameObject& object = parent.AddChild(name);
  Stretch(object);
  auto& label = object.AddComponent<::Engine::Label>();
  label.settings.size = size;
  label.settings.color = color;
  label.color = color;
  if (title) {
    // Titles and button words wear the ink outline of everything that can be tapped.
    label.settings.outlineWidth = kTitleOutline;
    label.settings.outlineColor = kInk;
  }
  label.settings.align = ::Engine::TextAlign::Center;
  label.settings.verticalAlign = ::Engine::TextVerticalAlign::Middle;
  // Touches pass through the words to whatever lies under them.
  label.raycastTarget = false;
  return label;
}

/// A dimmed full-screen backdrop that takes every touch, under the window's content.
void Backdrop(::Engine::GameObject& window) {
  ::Engine::GameObject& shade = window.AddChild("Backdrop");
  Stretch(shade);
  auto& image = shade.AddComponent<::Engine::Image>();
  image.color = kShade;
}

void BuildMessageDialog(::Engine::GameObject& object) {
  Stretch(object);
  auto& dialog = object.AddComponent<MessageDialogWindow>();
  // Copies from the pool take this key with a number added, such as "MessageDialog1".
  dialog.key = "MessageDialog";
  dialog.useWindowPool = true;
  object.SetName("MessageDialog");
  // Added before the frame, because earlier siblings are drawn behind later ones.
  Backdrop(object);
  ::Engine::GameObject& frame =
      Piece(object, "Frame", "ui/window", {0, 0}, {kDialogWidth, kDialogHeight});
  // 560 / 2 - 10 = 270 puts the ribbon's centre just under the frame's top edge at 280. With a
  // height of 116 it rises 48 above the frame.
  const float ribbonY = kDialogHeight / 2 - 10;
  // The tails come before the ribbon so that they lie behind it. Their inner ends at 275 are
  // covered by the ribbon, which reaches to 310.
  Piece(frame, "RibbonTailLeft", "ui/ribbon-tail-left", {-330, ribbonY - 18}, {110, 96});
  Piece(frame, "RibbonTailRight", "ui/ribbon-tail-right", {330, ribbonY - 18}, {110, 96});
  ::Engine::GameObject& ribbon = Piece(frame, "Ribbon", "ui/ribbon", {0, ribbonY}, {620, 116});
  dialog.title = &Text(ribbon, "Title", 50, kCream, true);
  ::Engine::GameObject& well = Piece(frame, "Well", "ui/well", {0, 30}, {740, 250});
  auto& message = Text(well, "Message", 38, kInk, false);
  message.settings.wrap = true;
  // Replaces the zero offsets from Stretch, leaving the text 680 by 210 inside the 740 by 250
  // well.
  Rect(message.Object()).SetOffsetMin({30, 20});
  Rect(message.Object()).SetOffsetMax({-30, -20});
  dialog.message = &message;
  const char* sprites[kDialogButtons] = {"ui/button-green", "ui/button-teal", "ui/button-ember"};
  // The row centres the buttons that the content uses; it skips the ones it hides.
  ::Engine::GameObject& row =
      Piece(frame, "Buttons", "", {0, -kDialogHeight / 2 + 96}, {kDialogWidth - 80, kButtonHeight});
  auto& layout = row.AddComponent<::Engine::HorizontalLayoutGroup>();
  layout.spacing = kButtonGap;
  layout.childAlignment = ::Engine::TextAnchor::MiddleCenter;
  // The group only positions the buttons; they keep the size that Piece gave them.
  layout.childControlWidth = layout.childControlHeight = false;
  layout.childForceExpandWidth = layout.childForceExpandHeight = false;
  for (int i = 0; i < kDialogButtons; ++i) {
    ::Engine::GameObject& slot =
        Piece(row, fmt::format("Button{}", i), sprites[i], {0, 0}, {kButtonWidth, kButtonHeight});
    auto& hit = slot.AddComponent<::Engine::Image>();
    // Fully transparent: the image is there to catch touches, which the button's art does not do.
    hit.color = {0, 0, 0, 0};
    auto& button = slot.AddComponent<Button>();
    auto& label = Text(slot, "Label", 36, kCream, true);
    // The place in this list is the button's index, so the order must match that of the content's
    // button texts.
    dialog.buttons.push_back({&button, &label});
  }
}

void BuildLoadingWindow(::Engine::GameObject& object) {
  Stretch(object);
  auto& window = object.AddComponent<LoadingWindow>();
  window.key = "LoadingWindow";
  object.SetName("LoadingWindow");
  auto& backdrop = object.AddComponent<::Engine::Image>();
  backdrop.color = kInk;
  ::Engine::GameObject& track = Piece(object, "Progress", "ui/progress-back", {0, -300}, {900, 56});
  ::Engine::GameObject& fill = track.AddChild("Fill");
  auto& fillRect = Rect(fill);
  // The anchors span the full height but no width, so the bar starts empty and the slider widens
  // it through fillRect.
  fillRect.SetAnchors({0, 0}, {0, 1});
  fillRect.SetOffsetMin({0, 0});
  fillRect.SetOffsetMax({0, 0});
  auto& fillImage = fill.AddComponent<::Engine::Image>();
  fillImage.color = kCream;
  auto& bar = track.AddComponent<::Engine::Slider>();
  // The bar shows progress only; the player must not be able to drag it.
  bar.SetInteractable(false);
  bar.fillRect = &fillRect;
  window.bar = &bar;
}

void BuildActivityWindow(::Engine::GameObject& object) {
  Stretch(object);
  auto& window = object.AddComponent<ActivityWindow>();
  window.key = "ActivityWindow";
  object.SetName("ActivityWindow");
  // Covers the screen and takes touches while an activity runs.
  Backdrop(object);
  Piece(object, "Spinner", "ui/knob", {0, 0}, {120, 120});
}

}  // namespace

// The paths are the keys under which the service looks for its windows, so they must match
// exactly. Fixtures call this for each test, which registers the same paths again.
inline void RegisterPredefinedWindowTemplates() {
  WindowTemplates::Register("UI/PredefinedWindows/MessageDialog", BuildMessageDialog);
  WindowTemplates::Register("UI/PredefinedWindows/LoadingWindow", BuildLoadingWindow);
  WindowTemplates::Register("UI/PredefinedWindows/ActivityWindow", BuildActivityWindow);
}

}  // namespace Tarvello::UI::Testing
