#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Signal.h"

namespace Engine {

class DrawList;
class FontLibrary;
class HttpClient;

/// A link the reader followed on a page: its address as written, and the promoted app it
/// belongs to (the `data-app` attribute of the link or of the nearest element around it that
/// has one; empty when none has).
struct HtmlLink {
  std::string url;
  std::string app;
};

/// An HTML page laid out and drawn by the engine: the HTML and CSS are read and laid out by
/// litehtml, the text set by the engine's fonts and everything drawn into a `DrawList`. It runs
/// no script of any kind: scripts, event attributes and "javascript:" addresses are inert text.
///
/// Pictures (PNG, JPEG, GIF, whose frames play) and videos (MP4, shown as a moving picture in
/// the box of a `<video>` or `<img>`) are read and decoded on the thread pool and appear when
/// ready; the page lays itself out again then. Local pictures are read only from the page's
/// own folder and the folders the owner allows; remote ones only over http or https, through
/// the engine's HTTP client, and never from any other scheme.
///
/// Lengths are CSS pixels; `Draw` scales them to the window. Main thread only.
class HtmlPage {
 public:
  struct Settings {
    FontLibrary* fonts = nullptr;
    /// Remote pictures are fetched through it; none are without it.
    HttpClient* http = nullptr;
    /// Relative addresses resolve against it, and local pictures may come from it.
    std::filesystem::path folder;
    /// Further folders whose files a page may show by absolute path or "file://" URI.
    std::vector<std::filesystem::path> allowedFolders;
  };

  explicit HtmlPage(Settings settings);
  ~HtmlPage();
  HtmlPage(const HtmlPage&) = delete;
  HtmlPage& operator=(const HtmlPage&) = delete;

  /// Replaces the page with `html`, styled further by `css` (after the page's own sheets).
  void Load(std::string_view html, std::string_view css = {});
  /// Lays the page out for a viewport of `size` CSS pixels; again only when something changed.
  void Layout(glm::ivec2 size);
  /// The laid-out page's extent in CSS pixels.
  glm::ivec2 ContentSize() const;
  /// Moves animated pictures and videos on by `seconds`.
  void Advance(double seconds);
  /// Adds the page, its top left corner at `origin` in window pixels, `scale` window pixels to a
  /// CSS pixel, faded by `alpha`.
  void Draw(DrawList& list, glm::vec2 origin, float scale, float alpha) const;
  /// A press and release at `point` (CSS pixels from the page's top left): the link there, if any.
  std::optional<HtmlLink> Click(glm::vec2 point);
  /// The `data-app` values of the elements the page shows (not hidden by its style), in
  /// document order, each once.
  std::vector<std::string> ShownApps() const;
  /// Pictures and videos asked for and not yet ready (or failed).
  int PendingResources() const;
  /// Pictures and videos that could not be shown, each with why.
  const std::vector<std::string>& Failures() const;

  /// Raised when a picture or video becomes ready, so the owner redraws.
  Base::Signal<> Changed;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace Engine
