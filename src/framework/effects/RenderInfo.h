#pragma once

#include "engine/render/Color.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class SpriteRenderer;
}  // namespace Engine

namespace Tarvello::Effects {

/// A small adapter over whatever draws an object, so the alpha effector can fade a UI group, a
/// UI graphic or a sprite alike. Operations a target cannot support log and do nothing.
class RenderInfo {
 public:
  virtual ~RenderInfo() = default;
  virtual ::Engine::Color Color() const = 0;
  virtual void SetColor(::Engine::Color value) = 0;
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float value) = 0;
  virtual bool SupportsPropertyBlock() const { return false; }
  virtual void Disable() = 0;
  virtual void Enable() = 0;
};

class CanvasGroupRenderInfo : public RenderInfo {
 public:
  explicit CanvasGroupRenderInfo(::Engine::CanvasGroup& group) : group(&group) {}
  ::Engine::Color Color() const override { return ::Engine::Color::White(); }
  void SetColor(::Engine::Color value) override;
  float Alpha() const override;
  void SetAlpha(float value) override;
  void Disable() override;
  void Enable() override;

 private:
  ::Engine::CanvasGroup* group;
};

class GraphicRenderInfo : public RenderInfo {
 public:
  explicit GraphicRenderInfo(::Engine::Graphic& graphic) : graphic(&graphic) {}
  ::Engine::Color Color() const override;
  void SetColor(::Engine::Color value) override;
  float Alpha() const override;
  void SetAlpha(float value) override;
  void Disable() override;
  void Enable() override;

 private:
  ::Engine::Graphic* graphic;
};

/// Over a sprite renderer: its tint stands for the material color.
class RendererRenderInfo : public RenderInfo {
 public:
  explicit RendererRenderInfo(::Engine::SpriteRenderer& renderer) : renderer(&renderer) {}
  ::Engine::Color Color() const override;
  void SetColor(::Engine::Color value) override;
  float Alpha() const override;
  void SetAlpha(float value) override;
  void Disable() override;
  void Enable() override;

 private:
  ::Engine::SpriteRenderer* renderer;
};

}  // namespace Tarvello::Effects
