#include "desktop/ConsentDialog.h"

#include <string>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/ui/predefined/PredefinedWindowTemplates.h"

namespace Desktop {

namespace {

constexpr ::Engine::Color Ink{0x3B / 255.0f, 0x24 / 255.0f, 0x33 / 255.0f, 1};
constexpr ::Engine::Color Cream{0xFF / 255.0f, 0xF4 / 255.0f, 0xDE / 255.0f, 1};
constexpr ::Engine::Color Shade{0x3B / 255.0f, 0x24 / 255.0f, 0x33 / 255.0f, 0.7f};
constexpr ::Engine::Color ButtonFace{0x2E / 255.0f, 0x7D / 255.0f, 0x6B / 255.0f, 1};
constexpr float DialogWidth = 1040;
constexpr float DialogHeight = 620;
constexpr float ButtonWidth = 300;
constexpr float ButtonHeight = 110;
constexpr float ButtonGap = 60;

constexpr const char* Title = "Your privacy";
constexpr const char* FirstRunText =
    "Ember Banquet can use analytics and personalised ads. In this build nothing leaves your "
    "computer. The game plays the same whatever you choose, and you can change this later in "
    "the settings.";
constexpr const char* ReviewText =
    "Choose again whether Ember Banquet may use analytics and personalised ads. The game plays "
    "the same whatever you choose.";

::Engine::RectTransform& Rect(::Engine::GameObject& object) {
  return static_cast<::Engine::RectTransform&>(object.Transform());
}

::Engine::GameObject& Box(::Engine::GameObject& parent, const std::string& name, glm::vec2 center,
                          glm::vec2 size) {
  ::Engine::GameObject& object = parent.AddChild(name);
  auto& rect = Rect(object);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(center);
  return object;
}

void Paint(::Engine::GameObject& object, const char* spriteId, ::Engine::Color fallback) {
  auto& image = object.AddComponent<::Engine::Image>();
  const auto& kit = Tarvello::UI::WindowKit::Current();
  if (kit.sprite && kit.sprite(spriteId, image.sprite)) {
    image.type =
        image.sprite.border.Empty() ? ::Engine::Image::Type::Simple : ::Engine::Image::Type::Sliced;
  } else {
    image.color = fallback;
  }
}

::Engine::Label& Text(::Engine::GameObject& parent, const std::string& name, const char* text,
                      float size, ::Engine::Color color, bool title) {
  ::Engine::GameObject& object = parent.AddChild(name);
  auto& rect = Rect(object);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({24, 12});
  rect.SetOffsetMax({-24, -12});
  auto& label = object.AddComponent<::Engine::Label>();
  const auto& kit = Tarvello::UI::WindowKit::Current();
  label.settings.font = title ? kit.titleFont : kit.textFont;
  label.settings.size = size;
  label.settings.color = color;
  label.settings.wrap = !title;
  label.settings.align = ::Engine::TextAlign::Center;
  label.settings.verticalAlign = ::Engine::TextVerticalAlign::Middle;
  label.color = color;
  label.raycastTarget = false;
  label.SetText(text);
  return label;
}

}  // namespace

ConsentDialog::ConsentDialog(::Engine::SceneManager& scenes, bool reviewing) {
  ::Engine::GameObject& object =
      Tarvello::Engine::EngineContext::CreatePersistentObject(scenes, ObjectName);
  object.AddComponent<::Engine::RectTransform>();
  auto& canvas = object.AddComponent<::Engine::Canvas>();
  canvas.sortingOrder = SortingOrder;
  auto& scaler = object.AddComponent<::Engine::CanvasScaler>();
  scaler.scaleMode = ::Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1920, 1080};
  scaler.matchWidthOrHeight = 1;
  root = &object;

  // The backdrop takes every touch, so nothing under the dialog reacts while it shows.
  ::Engine::GameObject& backdrop = object.AddChild("Backdrop");
  Rect(backdrop).SetAnchors({0, 0}, {1, 1});
  Rect(backdrop).SetOffsetMin({0, 0});
  Rect(backdrop).SetOffsetMax({0, 0});
  backdrop.AddComponent<::Engine::Image>().color = Shade;

  ::Engine::GameObject& frame = Box(object, "Frame", {0, 0}, {DialogWidth, DialogHeight});
  Paint(frame, "ui/window", Cream);
  ::Engine::GameObject& heading = Box(frame, "Title", {0, DialogHeight / 2 - 80}, {800, 100});
  Text(heading, "Label", Title, 56, Ink, true);
  ::Engine::GameObject& body = Box(frame, "Message", {0, 40}, {DialogWidth - 120, 260});
  Text(body, "Label", reviewing ? ReviewText : FirstRunText, 36, Ink, false);

  const float buttonY = -DialogHeight / 2 + 100;
  auto makeButton = [&](const char* name, const char* caption, float x) -> ::Engine::Button& {
    ::Engine::GameObject& slot = Box(frame, name, {x, buttonY}, {ButtonWidth, ButtonHeight});
    // One sprite and one colour for both: neither choice is pushed.
    Paint(slot, "ui/button-teal", ButtonFace);
    auto& button = slot.AddComponent<::Engine::Button>();
    Text(slot, "Label", caption, 40, Cream, true);
    return button;
  };
  const float offset = (ButtonWidth + ButtonGap) / 2;
  ::Engine::Button& declineButton = makeButton(DeclineButton, "Decline", -offset);
  ::Engine::Button& acceptButton = makeButton(AcceptButton, "Accept", offset);
  decline = &declineButton;
  accept = &acceptButton;
  declineButton.Clicked.Connect(this, &ConsentDialog::OnDecline, lifetime);
  acceptButton.Clicked.Connect(this, &ConsentDialog::OnAccept, lifetime);
  canvas.Place();
}

ConsentDialog::~ConsentDialog() {
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
}

void ConsentDialog::Choose(bool accepted) {
  if (!root) return;
  lifetime.Restart();
  if (::Engine::GameObject* object = root.Get()) object->Destroy();
  root.Reset();
  Decided.Raise(accepted);
}

}  // namespace Desktop
