/*
 * Records the duration of each frame and draws the recent ones as a bar graph with two lines of
 * figures over the screen. The service owns the sample ring and the displayer, which reads the
 * same ring that Capture fills. OnInitialize creates both and starts measuring at once or when the
 * menu is first shown. From then on each host update captures a sample, and redraws only while the
 * graph is visible. The overlay objects are built on the first showing.
 */
#include "framework/tester/fps/FpsCounterService.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/PixelImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/tester/TesterGUIDocumentHandler.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/configuration/PrefsParam.h"

namespace Tarvello::TesterGUI::FpsCounter {

using Configuration::FloatParam;
using ::Engine::Color;

namespace {

constexpr const char* OverlayName = "TesterGUI FPS";
/// Above the menu, so the graph shows while it is open; below the desktop's own overlays.
constexpr int OverlaySorting = TesterGUIDocumentHandler::SortingBand + 1500;

// Writes one pixel as four bytes, row by row: at width 100, x 3 and y 2 start at byte (200 + 3) *
// 4 = 812. It replaces the old colour without blending and checks no bounds, so callers must keep
// x and y inside the picture.
void Put(std::vector<std::uint8_t>& pixels, int width, int x, int y, Color color) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         4;
  const ::Engine::Color32 c = ::Engine::Color32::From(color);
  pixels[at] = c.r;
  pixels[at + 1] = c.g;
  pixels[at + 2] = c.b;
  pixels[at + 3] = c.a;
}

}  // namespace

std::string FpsGraphDisplayer::Milliseconds(float seconds) {
  // 0 stands for "no sample", and the check also keeps FramesPerSecond below from dividing by
  // zero.
  if (seconds == 0) return "NaN";
  // Rounds up, so 0.0162 s counts as 17 ms.
  return fmt::format("{}ms", std::ceil(seconds * 1000));
}

std::string FpsGraphDisplayer::FramesPerSecond(float seconds) {
  if (seconds == 0) return "NaN";
  // Rounds to one decimal: 0.0162 s gives 617.3, then 617, then 61.7.
  return fmt::format("{} FPS", std::nearbyint(10 / seconds) / 10);
}

FpsGraphDisplayer::FpsGraphDisplayer(Configuration::FPSCounterSettings& settings,
                                     FrameTimeBuffer& buffer)
    : settings(settings), buffer(buffer) {
  const auto& r = settings.initialRectNormalized;
  // No overlay exists yet, so this only stores the edges; EnsureOverlay applies them later.
  SetRect(r.x, r.y, r.width, r.height);
  PrepareTexture();
}

FpsGraphDisplayer::~FpsGraphDisplayer() {
  // The overlay was made as a persistent object, so it is removed here explicitly.
  if (::Engine::GameObject* shown = overlay.Get()) shown->Destroy();
}

Color FpsGraphDisplayer::Scaled(Color color) const {
  return color.WithAlpha(color.a * settings.opacity);
}

void FpsGraphDisplayer::SetOpacity(float value) {
  settings.opacity = value;
  // The opacity is already mixed into the stored background and plot colours, so they have to be
  // rebuilt.
  PrepareTexture();
}

void FpsGraphDisplayer::SetRect(float x, float y, float w, float h, bool normalized) {
  if (!normalized) {
    ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
    // Pixels become fractions of the screen: x 192 on a width of 1920 is stored as 0.1.
    const float sw = scenes ? static_cast<float>(scenes->Screen().width) : 1;
    const float sh = scenes ? static_cast<float>(scenes->Screen().height) : 1;
    x /= sw, w /= sw, y /= sh, h /= sh;
  }
  xStart = x, xEnd = x + w, yStart = y, yEnd = y + h;
  RecaluclateRect();
}

void FpsGraphDisplayer::RecaluclateRect() {
  ::Engine::RectTransform* rect = area.Get();
  if (!rect) return;
  ::Engine::SceneManager& scenes = rect->Object().Manager();
  const float w = static_cast<float>(scenes.Screen().width);
  const float h = static_cast<float>(scenes.Screen().height);
  // The edges may come in either order; the smaller one counts as left or top.
  const float left = std::min(xStart, xEnd) * w, top = std::min(yStart, yEnd) * h;
  const float width = std::abs(xEnd - xStart) * w, height = std::abs(yEnd - yStart) * h;
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta({width, height});
  // The stored y runs down from the top, the anchor sits at the bottom. With a height of 1000,
  // edges 0.86 and 0.95 give top 860, height 90 and a position of 50.
  rect->SetAnchoredPosition({left, h - top - height});
}

// Prepares the fixed part of the picture once, so that a redraw only copies it and adds the bars.
// Later layers overwrite earlier ones: background, stripes, the line near the right edge, guides.
void FpsGraphDisplayer::PrepareTexture() {
  // A graph needs two columns and a row; fewer would divide by zero or draw nothing.
  width = std::max(2, settings.sampleCount);
  height = std::max(1, settings.textureHeight);
  timeToPixelRatio = static_cast<float>(height) / MaxFrameTime;
  plotColor = Scaled(settings.plotColor);
  markerColor = Scaled(settings.markerColor);
  pixelsBg.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  const Color bg = Scaled(settings.bgColor), alt = Scaled(settings.bgColorAlt);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Put(pixelsBg, width, x, y, bg);
  // One-pixel columns: a width of 160 puts them at 0, 10, 20 and so on. The lower limit of 1 keeps
  // the loop advancing when the width is below 16.
  const int stripe = std::max(1, width / 16);
  for (int x = 0; x < width; x += stripe)
    for (int y = 0; y < height; ++y) Put(pixelsBg, width, x, y, alt);
  for (int y = 0; y < height; ++y)
    Put(pixelsBg, width, width - 2, y, Color{0.5f, 0.5f, 0.5f, 0.5f});
  const Color guides = Scaled(settings.guidesColor);
  // Both factors are below 1, so the rows stay inside the picture even at height 1.
  for (int row : {static_cast<int>(0.3f * static_cast<float>(height)),
                  static_cast<int>(0.6f * static_cast<float>(height))})
    for (int x = 0; x < width; ++x) Put(pixelsBg, width, x, row, guides);
  // Makes the next RedrawTexture pass its interval check, so new colours or sizes show without a
  // wait.
  lastRefresh = -1e9;
}

void FpsGraphDisplayer::EnsureOverlay() {
  if (overlay) return;
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  // Nothing is stored in this case, so a later showing tries again.
  if (!scenes) return;
  ::Engine::GameObject& root = Engine::EngineContext::CreatePersistentObject(*scenes, OverlayName);
  root.AddComponent<::Engine::RectTransform>();
  auto& canvas = root.AddComponent<::Engine::Canvas>();
  canvas.sortingOrder = OverlaySorting;
  auto& scaler = root.AddComponent<::Engine::CanvasScaler>();
  // RecaluclateRect works in screen pixels, so a canvas unit has to stay one pixel.
  scaler.scaleMode = ::Engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  overlay = &root;
  ::Engine::GameObject& graph = root.AddChild("FpsGraph");
  area = static_cast<::Engine::RectTransform*>(&graph.Transform());
  ::Engine::GameObject& picture = graph.AddChild("Picture");
  auto& pictureRect = static_cast<::Engine::RectTransform&>(picture.Transform());
  pictureRect.SetAnchors({0, 0}, {1, 1});
  pictureRect.SetSizeDelta({0, 0});
  image = &picture.AddComponent<::Engine::PixelImage>();
  // Keeps the graph, which lies above the menu, from taking the pointer.
  image->raycastTarget = false;
  for (int i = 0; i < 2; ++i) {
    ::Engine::GameObject& text = graph.AddChild(i == 0 ? "FpsLow" : "FpsAverage");
    auto& rect = static_cast<::Engine::RectTransform&>(text.Transform());
    const float size = static_cast<float>(settings.fontSize);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({-5, size + 5});
    // The second line sits a font size plus 3 lower: at size 14 the offsets are -5 and -22.
    rect.SetAnchoredPosition({5, -5 - static_cast<float>(i) * (size + 3)});
    auto& label = text.AddComponent<::Engine::Label>();
    label.raycastTarget = false;
    label.settings.size = size;
    label.settings.wrap = false;
    // The text is more opaque than the graph: opacity 0.5 gives 0.75, capped at 1.
    label.color = Color{1, 1, 1, std::min(1.0f, 1.5f * settings.opacity)};
    lines[i] = &label;
  }
  canvas.Place();
  RecaluclateRect();
}

void FpsGraphDisplayer::SetShown(bool shown) {
  // Hiding a graph that was never shown builds nothing.
  if (shown) EnsureOverlay();
  if (::Engine::GameObject* root = overlay.Get()) root->SetActive(shown);
  if (shown) RecaluclateRect();
}

void FpsGraphDisplayer::UpdateStats() {
  // Markers are no durations: the newest real sample counts as the last.
  float last = 0;
  for (int i = buffer.Count() - 1; i >= 0; --i)
    if (buffer[i] > 0) {
      last = buffer[i];
      break;
    }
  // The first sample seeds the average, which would otherwise climb slowly from 0.
  const float previous = averageTime == 0 ? last : averageTime;
  averageTime = last * AverageWeight + previous * (1 - AverageWeight);
  const FrameTimeBuffer::MinMax range = buffer.GetMinMaxFromRange();
  // The lowest rate belongs to the longest frame, hence max under "Low".
  stats[0] = "Low: " + Milliseconds(range.max) + "/" + FramesPerSecond(range.max) +
             " High: " + Milliseconds(range.min) + "/" + FramesPerSecond(range.min);
  stats[1] =
      "Current average  " + FramesPerSecond(averageTime) + " last time " + Milliseconds(last) + " ";
  for (int i = 0; i < 2; ++i)
    if (::Engine::Label* label = lines[i].Get()) label->SetText(stats[i]);
}

void FpsGraphDisplayer::RedrawTexture(double now) {
  if (now - lastRefresh < settings.textureRefreshInterval) return;
  UpdateStats();
  ::Engine::PixelImage* picture = image.Get();
  // Comes before the pixels are replaced below, as the new array has to match the picture's size.
  if (picture && (picture->Width() != width || picture->Height() != height))
    picture->Resize(width, height);
  std::vector<std::uint8_t> frame = pixelsBg;
  for (int x = 0; x < width; ++x) {
    // One column per ring position, oldest at the left once the ring has wrapped; until then new
    // samples fill in from the left.
    const float sample = x < buffer.Length() ? buffer[x] : 0;
    if (sample == FrameTimeBuffer::SpecialMarkerValue) {
      for (int y = 0; y < height - 1; ++y) Put(frame, width, x, y, markerColor);
      continue;
    }
    if (!(sample > 0)) continue;
    // The extra 3 rows keep a frame close to MinFrameTime visible, and the cap at height keeps a
    // long one inside the picture.
    const int rows = std::min(
        height, static_cast<int>(std::ceil((sample - MinFrameTime) * timeToPixelRatio)) + 3);
    for (int y = 0; y < rows; ++y) Put(frame, width, x, y, plotColor);
  }
  if (picture) {
    picture->Pixels() = std::move(frame);
    picture->Apply();
  }
  lastRefresh = now;
}

void FpsCounterService::Describe(Base::TypeBuilder<FpsCounterService> type) {
  type.Named("Tarvello.TesterGUI.FpsCounter.FpsCounterService")
      .Module("Tarvello.TesterGUI")
      .Inherits<CoreService>()
      .Marker(RequiredServices{
          {"Tarvello.TesterGUI.ITesterGUIService", "Tarvello.Engine.IEngineBehaviourHostService"}});
}

FpsCounterService::FpsCounterService() = default;
FpsCounterService::~FpsCounterService() = default;

// Sets up in a fixed order: settings first, then the ring they size, then the displayer that reads
// it. Without a config node the settings stay as they are.
void FpsCounterService::OnInitialize() {
  if (Config* config = Core::GetConfig())
    if (auto node = config->GetConfigNode<Configuration::TesterGUIConfigNode>(
            Configuration::TesterGUIConfigNode::ConfigKey))
      settings = node->fpsCounterSettings;
  // The same lower limit as the texture width, so ring positions and columns match.
  samples = std::make_unique<FrameTimeBuffer>(std::max(2, settings.sampleCount));
  displayer = std::make_unique<FpsGraphDisplayer>(settings, *samples);
  if (settings.captureInTheBackground) {
    StartMeasuring();
  } else if (auto* menu = Core::GetService<TesterGUIService>()) {
    menu->OnVisibilityChanged.Connect(this, &FpsCounterService::OnMenuVisibility, lifetime);
  }
}

void FpsCounterService::OnMenuVisibility(bool shown) {
  // Hiding the menu does not stop the capture.
  if (shown) StartMeasuring();
}

void FpsCounterService::OnDeinitialize() {
  StopMeasuring();
  // Drops the menu subscription, so a later OnInitialize does not add a second one.
  lifetime.Restart();
  visible = false;
  displayer.reset();
}

void FpsCounterService::StartMeasuring() {
  // A second connection would record every frame twice.
  if (measuring) return;
  Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost();
  // Leaves measuring false, so a later call can try again.
  if (!host) return;
  measuring = true;
  measureLife.Restart();
  host->Update().Connect(this, &FpsCounterService::Capture, measureLife);
  host->Update().Connect(this, &FpsCounterService::Redraw, measureLife);
}

void FpsCounterService::StopMeasuring() {
  if (!measuring) return;
  measuring = false;
  measureLife.Restart();
}

void FpsCounterService::Capture() {
  // Unscaled time, so slowing or pausing the game's clock does not distort the figures.
  if (::Engine::SceneManager* scenes = Engine::EngineContext::Scenes())
    samples->Add(scenes->Time().unscaledDeltaTime);
}

void FpsCounterService::Redraw() {
  if (!visible || !displayer) return;
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  // Repeated on each update so the graph follows a change of screen size.
  displayer->RecaluclateRect();
  displayer->RedrawTexture(scenes ? scenes->Time().unscaledTime : 0);
}

void FpsCounterService::SetVisbile(bool shown) {
  if (visible == shown || !displayer) return;
  if (shown) {
    // The edges are read again at each showing; the defaults span nearly the full width in a band
    // near the bottom.
    displayer->SetXStart(FloatParam("fpsXStart", 0.02f).Value());
    displayer->SetXEnd(FloatParam("fpsXEnd", 0.98f).Value());
    displayer->SetYStart(FloatParam("fpsYStart", 0.86f).Value());
    displayer->SetYEnd(FloatParam("fpsYEnd", 0.95f).Value());
  }
  visible = shown;
  displayer->SetShown(shown);
  if (shown) StartMeasuring();
}

void FpsCounterService::PlaceFPSMarker(std::optional<std::string>) {
  // A marker takes a place in the ring like a sample, pushing out the oldest entry when it is
  // full. The text passed in is not used.
  if (samples) samples->Add(FrameTimeBuffer::SpecialMarkerValue);
}

float FpsCounterService::GetAverageOfLastFrameTimes(int frameCount) const {
  return samples ? samples->GetAverageFrameTime(frameCount) : 0;
}

void FpsCounterService::Reset() {
  if (samples) samples->Clear();
}

// Takes the same kind of values as the stored parameters, which replace these the next time the
// graph goes from hidden to shown.
void FpsCounterService::SetPosition(float xStart, float xEnd, float yStart, float yEnd) {
  if (!displayer) return;
  displayer->SetXStart(xStart);
  displayer->SetXEnd(xEnd);
  displayer->SetYStart(yStart);
  displayer->SetYEnd(yEnd);
}

}  // namespace Tarvello::TesterGUI::FpsCounter
