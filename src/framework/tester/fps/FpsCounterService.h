#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/render/Color.h"
#include "framework/kernel/CoreService.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"
#include "framework/tester/fps/Buffer.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Engine {
class GameObject;
class Label;
class PixelImage;
class RectTransform;
}  // namespace Engine

namespace Tarvello::TesterGUI::FpsCounter {

/// Draws the frame times as a bar graph: one column per sample, the oldest on the left, in a
/// small nearest-pixel picture stretched over a part of the screen, with two lines of figures.
/// Sizes below the least that can be drawn are raised to it (2 samples, 1 row).
class FpsGraphDisplayer {
 public:
  static constexpr float AverageWeight = 0.1f;
  static constexpr float MaxFrameTime = 0.1f;
  static constexpr float MinFrameTime = 0.011111111f;

  FpsGraphDisplayer(Configuration::FPSCounterSettings& settings, FrameTimeBuffer& buffer);
  ~FpsGraphDisplayer();

  float XStart() const { return xStart; }
  float XEnd() const { return xEnd; }
  float YStart() const { return yStart; }
  float YEnd() const { return yEnd; }
  void SetXStart(float value) { xStart = value, RecaluclateRect(); }
  void SetXEnd(float value) { xEnd = value, RecaluclateRect(); }
  void SetYStart(float value) { yStart = value, RecaluclateRect(); }
  void SetYEnd(float value) { yEnd = value, RecaluclateRect(); }
  float Opacity() const { return settings.opacity; }
  void SetOpacity(float value);
  void SetRect(float x, float y, float width, float height, bool normalized = true);
  /// Places the graph on screen from its fractions, following the screen's size.
  void RecaluclateRect();
  void PrepareTexture();
  void RedrawTexture(double now);
  /// Shows or hides the graph's overlay.
  void SetShown(bool shown);

  int Width() const { return width; }
  int Height() const { return height; }
  ::Engine::PixelImage* Image() const { return image.Get(); }
  const std::string& Stats(int line) const { return stats[line]; }

  /// "NaN" for 0, else whole milliseconds rounded up and "ms".
  static std::string Milliseconds(float seconds);
  /// "NaN" for 0, else frames a second to one decimal and " FPS".
  static std::string FramesPerSecond(float seconds);

 private:
  void UpdateStats();
  void EnsureOverlay();
  ::Engine::Color Scaled(::Engine::Color color) const;

  Configuration::FPSCounterSettings& settings;
  FrameTimeBuffer& buffer;
  int width = 2;
  int height = 1;
  std::vector<std::uint8_t> pixelsBg;
  ::Engine::Color plotColor, markerColor;
  double lastRefresh = -1e9;
  float timeToPixelRatio = 0;
  float xStart = 0, xEnd = 0, yStart = 0, yEnd = 0;
  float averageTime = 0;
  std::string stats[2];
  Base::Handle<::Engine::GameObject> overlay;
  Base::Handle<::Engine::RectTransform> area;
  Base::Handle<::Engine::PixelImage> image;
  Base::Handle<::Engine::Label> lines[2];
};

/// Measures the unscaled duration of every frame into a ring and, while shown, draws it over
/// the game. Measuring starts with the service (or with the menu's first opening) and goes on
/// while the service lives.
class FpsCounterService : public CoreService {
 public:
  static void Describe(Base::TypeBuilder<FpsCounterService> type);

  FpsCounterService();
  ~FpsCounterService() override;

  void SetVisbile(bool visible);
  void Show() { SetVisbile(true); }
  void Hide() { SetVisbile(false); }
  bool IsVisible() const { return visible; }
  bool IsMeasuring() const { return measuring; }
  void PlaceFPSMarker(std::optional<std::string> description = std::nullopt);
  float GetAverageOfLastFrameTimes(int frameCount) const;
  void Reset();
  void SetPosition(float xStart, float xEnd, float yStart, float yEnd);
  FpsGraphDisplayer* Displayer() const { return displayer.get(); }
  FrameTimeBuffer* Samples() const { return samples.get(); }
  Configuration::FPSCounterSettings& Settings() { return settings; }

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.TesterGUI.FpsCounter.FpsCounterService";
  }

 private:
  void StartMeasuring();
  void StopMeasuring();
  void Capture();
  void Redraw();
  void OnMenuVisibility(bool shown);

  Configuration::FPSCounterSettings settings;
  std::unique_ptr<FrameTimeBuffer> samples;
  std::unique_ptr<FpsGraphDisplayer> displayer;
  bool visible = false;
  bool measuring = false;
  Base::Lifetime measureLife;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::TesterGUI::FpsCounter
