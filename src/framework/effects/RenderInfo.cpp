#include "framework/effects/RenderInfo.h"

#include <fmt/format.h>

#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Effects {

void CanvasGroupRenderInfo::SetColor(::Engine::Color value) {
  Log::Error(fmt::format("Can't set color RGBA({}, {}, {}, {}) for Canvas Group", value.r, value.g,
                         value.b, value.a));
}
float CanvasGroupRenderInfo::Alpha() const { return group->alpha; }
void CanvasGroupRenderInfo::SetAlpha(float value) { group->alpha = value; }
void CanvasGroupRenderInfo::Disable() { Log::Warning("Could not disable renderer of CanvasGroup"); }
void CanvasGroupRenderInfo::Enable() { Log::Warning("Could not enable renderer of CanvasGroup"); }

::Engine::Color GraphicRenderInfo::Color() const { return graphic->color; }
void GraphicRenderInfo::SetColor(::Engine::Color value) { graphic->color = value; }
float GraphicRenderInfo::Alpha() const { return graphic->color.a; }
void GraphicRenderInfo::SetAlpha(float value) { graphic->color = graphic->color.WithAlpha(value); }
void GraphicRenderInfo::Disable() { graphic->SetEnabled(false); }
void GraphicRenderInfo::Enable() { graphic->SetEnabled(true); }

::Engine::Color RendererRenderInfo::Color() const { return renderer->color; }
void RendererRenderInfo::SetColor(::Engine::Color value) { renderer->color = value; }
float RendererRenderInfo::Alpha() const { return renderer->color.a; }
void RendererRenderInfo::SetAlpha(float value) {
  renderer->color = renderer->color.WithAlpha(value);
}
void RendererRenderInfo::Disable() { renderer->SetEnabled(false); }
void RendererRenderInfo::Enable() { renderer->SetEnabled(true); }

}  // namespace Tarvello::Effects
