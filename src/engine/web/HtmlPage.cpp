/*
 * Shows an HTML page with pictures, GIF animations and videos by acting as the container that
 * litehtml calls back for fonts, text measures, pictures and drawing. Load parses the page, and
 * the callbacks start one load for each new picture address; decoding runs on the thread pool, and
 * textures are made back on the main thread. A picture that arrives sets `dirty`, so the next
 * Layout runs even at an unchanged size. Draw lends the callbacks a context for one call, and
 * Click collects the link they report. The usual order is Load, Layout, then Draw or Click, with
 * Advance moving animations and videos on.
 */
#include "engine/web/HtmlPage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <exception>
#include <map>
#include <numbers>
#include <unordered_map>
#include <variant>

#include <fmt/format.h>
#include <fmt/std.h>

#include <litehtml/litehtml.h>

// After the main header, which declares what it needs.
#include <litehtml/el_image.h>

#include "base/Lifetime.h"
#include "base/MainThread.h"
#include "engine/media/Gif.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoStream.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SafePath.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

/// The defaults every page starts from: what the elements a creative uses look like before its
/// own style sheet says more.
constexpr const char* BaseStyleSheet = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4,
h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article, nav,
aside, main, figure, figcaption { display: block; }
li { display: list-item; }
head, script, style, title, meta, link, noscript, template { display: none; }
body { margin: 8px; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4, p, blockquote, ul, ol, dl { margin: 1.12em 0; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
b, strong { font-weight: bold; }
i, em { font-style: italic; }
ol, ul { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
a { color: #17686B; text-decoration: underline; }
img, video { display: inline-block; }
center { text-align: center; }
table { display: table; border-spacing: 2px; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
th { font-weight: bold; }
br { display: block; }
)";

constexpr int DefaultFontSize = 16;
constexpr const char* DefaultFontName = "Quicksand";
// Weights from here up select the bold face: 700 is drawn bold, 500 regular.
constexpr int BoldWeight = 600;
constexpr double PointsPerInch = 72;
constexpr double CssPixelsPerInch = 96;
/// A GIF frame that asks for less than this is shown this long, as browsers do.
constexpr int MinimumFrameMilliseconds = 20;
// The delay given to frames that ask for less than MinimumFrameMilliseconds: a 10 ms frame is
// shown for 100 ms, while a 20 ms frame keeps its 20.
constexpr int SlowFrameMilliseconds = 100;
/// The longer side of a video's texture at most; larger videos are scaled down to it.
constexpr int MaxVideoSide = 720;
/// Tiles of one repeated background drawn at most.
constexpr int MaxTiles = 256;
// Each quarter circle is cut into this many straight pieces of 15 degrees, which takes seven
// points.
constexpr int CornerSegments = 6;

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for negative values, which a plain char may hold
  // for bytes above 127.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only `text` is lowered, so `suffix` must be given in lower case: "CLIP.MP4" then matches ".mp4".
bool HasSuffix(std::string_view text, std::string_view suffix) {
  return Lower(text).ends_with(suffix);
}

// The page's own alpha is multiplied by the caller's: 128 with `alpha` 0.5 gives about 0.25.
Color ToColor(const litehtml::web_color& c, float alpha) {
  return {c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f, c.alpha / 255.0f * alpha};
}

/// Where a picture comes from, once its address has been checked.
struct LocalSource {
  std::filesystem::path file;
};
// An address for Fetch, either written out in full or joined to the page's base.
struct RemoteSource {
  std::string url;
};
// An address that is not loaded; `why` ends up in the list of failures.
struct RefusedSource {
  std::string why;
};
using Source = std::variant<LocalSource, RemoteSource, RefusedSource>;

/// A picture, an animation or a video of the page, by its address.
struct Resource {
  // Turns true once the size and the texture are in place. While both this and `failed` are false,
  // the load still counts as pending.
  bool ready = false;
  bool failed = false;
  // The size the layout sees: that of the first frame, or the video's own size even when its
  // texture is smaller.
  int width = 0;
  int height = 0;
  Texture texture;              // a still picture, or the animation's current frame
  std::vector<Texture> frames;  // an animation's
  std::vector<int> delays;      // milliseconds, by frame
  std::size_t frame = 0;
  // Milliseconds the current frame has been shown; Advance carries the remainder over to the next
  // frame.
  double frameClock = 0;
  // Shared with `video`, so the last picture can still be drawn after Advance drops a stream that
  // failed.
  std::shared_ptr<RenderTexture> videoTexture;
  std::unique_ptr<VideoStream> video;
};

/// What a decoding job hands back to the main thread.
struct Decoded {
  std::vector<GifFrame> frames;  // one for a still picture
  int videoWidth = 0;
  int videoHeight = 0;
  std::string error;
};

// Runs on a pool thread, so it touches no page state and makes no textures. A decoder's exception
// becomes `error`, which the main thread later passes to Fail.
Decoded DecodePicture(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  Decoded out;
  try {
    if (IsGif(bytes)) {
      out.frames = DecodeGif(bytes, name);
    } else {
      // A still picture is a single frame with delay 0. Finish goes by the number of frames, so a
      // GIF with one frame is handled as a still picture too.
      out.frames.push_back({DecodeImage(bytes, name), 0});
    }
  } catch (const std::exception& failure) {
    out.error = failure.what();
  }
  return out;
}

}  // namespace

struct HtmlPage::Impl final : litehtml::document_container {
  // What a font handle stands for. `size` is in page pixels, before the scale of a Draw.
  struct FontEntry {
    Font* font = nullptr;
    int size = DefaultFontSize;
    FontStyle style = FontStyle::Regular;
    unsigned decoration = 0;
  };
  // Where and how the current Draw paints: page coordinates are multiplied by `scale` and then
  // moved by `origin`, and `alpha` fades everything drawn.
  struct DrawContext {
    DrawList* list;
    glm::vec2 origin;
    float scale;
    float alpha;
  };

  // `fonts` is used without a check and must be set; `http` may be null, and then each web address
  // fails in Fetch.
  Settings settings;
  // Holds the base style sheet, loaded once by the constructor and used by every document that
  // Load creates.
  litehtml::context context;
  litehtml::document::ptr document;
  // A handle is a position here plus one, so entries are never removed singly; Load clears them
  // once the old document is gone.
  std::vector<FontEntry> fonts;
  // Text widths by font handle and text. Handles start again at 1 for each page, so this must be
  // cleared together with `fonts`, or a new page would read the old page's widths.
  std::unordered_map<std::string, int> widths;
  mutable std::unordered_map<std::string, TextLayout> layouts;
  // Keyed by Key(). An entry exists from the moment its load starts, which is what prevents a
  // second load of the same picture.
  std::map<std::string, Resource> resources;
  std::vector<std::string> failures;
  glm::ivec2 viewport{0, 0};
  std::string baseUrl;  // from the page's <base>, an http or https folder; empty for none
  // Asks Layout to run again although the size is the same; set by Load and by Ready.
  bool dirty = true;
  std::optional<HtmlLink> clicked;
  // Null except during Draw. The drawing callbacks return at once when it is null.
  mutable const DrawContext* drawing = nullptr;
  HtmlPage& page;
  Base::Lifetime lifetime;  // last member, so it ends first

  Impl(Settings settings, HtmlPage& page) : settings(std::move(settings)), page(page) {
    context.load_master_stylesheet(BaseStyleSheet);
  }
  ~Impl() {
    // The document goes first, while its container is still whole: litehtml hands fonts back
    // through delete_font as a document is destroyed.
    document.reset();
    ReleaseResources();
  }

  TextureStore& Textures() const { return settings.fonts->Textures(); }

  void ReleaseResources() {
    for (auto& [key, resource] : resources) {
      // An animation's `texture` is merely one of its `frames`, so it is left to the loop below
      // and not destroyed twice.
      if (resource.frames.empty() && resource.texture) Textures().DestroyTexture(resource.texture);
      for (Texture frame : resource.frames) Textures().DestroyTexture(frame);
    }
    resources.clear();
  }

  // --- Addresses -------------------------------------------------------------------------

  bool Allowed(const std::filesystem::path& file) const {
    std::vector<std::filesystem::path> roots = settings.allowedFolders;
    roots.insert(roots.begin(), settings.folder);
    for (const std::filesystem::path& root : roots) {
      if (root.empty()) continue;
      // Both steps work on the text of the path alone. With root /a/page, the file
      // /a/page/../x.png becomes /a/x.png and then ../x.png relative to the root, which the next
      // line turns down.
      const std::filesystem::path relative = file.lexically_normal().lexically_relative(root);
      if (relative.empty() || relative.native().starts_with("..")) continue;
      // The relative path must also pass PathInside, the same check that plain relative addresses
      // go through in Resolve.
      if (PathInside(root, relative.string()).Ok()) return true;
    }
    return false;
  }

  // Decides where an address leads, in a fixed order: web addresses, absolute files, refusal of
  // other schemes, the page's base, and last the page's folder. Each case relies on the earlier
  // ones having been ruled out.
  Source Resolve(std::string_view address) const {
    std::string text(address);
    // For a text of blanks alone the search finds nothing and the whole text is erased, so it is
    // refused as empty further down.
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    const std::string lower = Lower(text);
    if (lower.starts_with("http://") || lower.starts_with("https://")) return RemoteSource{text};
    if (lower.starts_with("file://") || text.starts_with("/")) {
      std::filesystem::path file(lower.starts_with("file://") ? text.substr(7) : text);
      if (Allowed(file)) return LocalSource{file.lexically_normal()};
      return RefusedSource{"\"" + text + "\" is outside the page's folders"};
    }
    // Web and file addresses have already returned, so a colon here means some other scheme, such
    // as data: or javascript:.
    if (text.empty() || text.find(':') != std::string::npos)
      return RefusedSource{"\"" + text + "\" is not an address the page may load"};
    if (!baseUrl.empty()) {
      // The address is joined to the base as plain text, with nothing to normalise it, so two dots
      // anywhere in it are enough for a refusal.
      if (text.find("..") != std::string::npos)
        return RefusedSource{"\"" + text + "\" climbs out of the page's base"};
      return RemoteSource{baseUrl + text};
    }
    Result<std::filesystem::path> inside = PathInside(settings.folder, text);
    if (!inside.Ok()) return RefusedSource{inside.Error()};
    return LocalSource{*inside};
  }

  // The line break keeps the two parts apart, so "a" with base "bc" and "ab" with base "c" get
  // different keys. A null pointer counts as empty.
  static std::string Key(const char* src, const char* baseurl) {
    return std::string(baseurl ? baseurl : "") + "\n" + (src ? src : "");
  }

  Resource* Find(const char* src, const char* baseurl) {
    auto found = resources.find(Key(src, baseurl));
    return found == resources.end() ? nullptr : &found->second;
  }
  const Resource* Find(const std::string& src, const std::string& baseurl) const {
    auto found = resources.find(Key(src.c_str(), baseurl.c_str()));
    return found == resources.end() ? nullptr : &found->second;
  }

  // Settles a load as failed and notes the reason. It does not set `dirty`, since a failed picture
  // changes nothing in the layout.
  void Fail(const std::string& key, const std::string& why) {
    auto found = resources.find(key);
    if (found != resources.end()) found->second.failed = true;
    failures.push_back(why);
  }

  // --- Loading pictures and videos -------------------------------------------------------

  void StartLoad(const std::string& key, const std::string& src) {
    Source source = Resolve(src);
    if (const auto* refused = std::get_if<RefusedSource>(&source)) return Fail(key, refused->why);
    if (const auto* remote = std::get_if<RemoteSource>(&source)) return Fetch(key, remote->url);
    const std::filesystem::path file = std::get<LocalSource>(source).file;
    // Only a local file can become a video; whatever a web address ends in, Fetch decodes it as a
    // picture.
    if (HasSuffix(file.string(), ".mp4")) return ProbeVideo(key, file);
    Base::LifetimeToken token = lifetime.GetToken();
    Base::ThreadPool::Submit([this, token, key, file] {
      Decoded decoded;
      try {
        // Reading the file can throw before DecodePicture is reached, so it needs this handler of
        // its own; the error then travels like a decoding error.
        decoded = DecodePicture(ReadImageFile(file, file.string()), file.string());
      } catch (const std::exception& failure) {
        decoded.error = failure.what();
      }
      // The result goes back to the main thread before anything of the page is touched. The token
      // is tested there first, because the page may have ended while the job ran.
      Base::MainThread::Post([this, token, key, decoded = std::move(decoded)]() mutable {
        if (token.Alive()) Finish(key, std::move(decoded));
      });
    });
  }

  void Fetch(const std::string& key, const std::string& url) {
    if (!settings.http) return Fail(key, "\"" + url + "\": the page fetches nothing here");
    HttpRequest request;
    request.url = url;
    request.followRedirects = false;  // a redirect could lead to any scheme: none is followed
    Base::LifetimeToken token = lifetime.GetToken();
    settings.http->Send(std::move(request), token, [this, token, key, url](const HttpReply& reply) {
      // Anything but status 200 fails, including a redirect, which is not followed. A bad status
      // without an error text is reported as "no picture".
      if (!reply.Ok() || reply.status != 200)
        return Fail(key, "\"" + url + "\": " + (reply.error.empty() ? "no picture" : reply.error));
      // The job needs bytes of its own, as it runs after this callback and its `reply` are gone.
      std::vector<std::uint8_t> bytes(reply.body.begin(), reply.body.end());
      Base::ThreadPool::Submit([this, token, key, url, bytes = std::move(bytes)] {
        Decoded decoded = DecodePicture(bytes, url);
        Base::MainThread::Post([this, token, key, decoded = std::move(decoded)]() mutable {
          if (token.Alive()) Finish(key, std::move(decoded));
        });
      });
    });
  }

  // Opens the file on a pool thread only to learn the picture size; FinishVideo opens it again for
  // playing.
  void ProbeVideo(const std::string& key, const std::filesystem::path& file) {
    Base::LifetimeToken token = lifetime.GetToken();
    Base::ThreadPool::Submit([this, token, key, file] {
      Decoded decoded;
      try {
        VideoDecoder probe(file);
        decoded.videoWidth = probe.Width();
        decoded.videoHeight = probe.Height();
      } catch (const std::exception& failure) {
        decoded.error = failure.what();
      }
      Base::MainThread::Post([this, token, key, file, decoded = std::move(decoded)]() mutable {
        if (token.Alive()) FinishVideo(key, file, decoded);
      });
    });
  }

  // Runs on the main thread and turns decoded frames into textures. The layout size comes from the
  // first frame and holds for the whole animation.
  void Finish(const std::string& key, Decoded decoded) {
    auto found = resources.find(key);
    if (found == resources.end()) return;  // the page was replaced meanwhile
    if (!decoded.error.empty()) return Fail(key, decoded.error);
    Resource& resource = found->second;
    resource.width = decoded.frames.front().image.width;
    resource.height = decoded.frames.front().image.height;
    if (decoded.frames.size() == 1) {
      const Bitmap& image = decoded.frames.front().image;
      resource.texture = Textures().CreateTexture(image.width, image.height, image.rgba);
    } else {
      for (const GifFrame& frame : decoded.frames) {
        resource.frames.push_back(
            Textures().CreateTexture(frame.image.width, frame.image.height, frame.image.rgba));
        const int delay = frame.delayMilliseconds;
        resource.delays.push_back(delay < MinimumFrameMilliseconds ? SlowFrameMilliseconds : delay);
      }
      // Points at the first frame without owning it; Advance later switches it to other frames.
      resource.texture = resource.frames.front();
    }
    Ready(resource);
  }

  void FinishVideo(const std::string& key, const std::filesystem::path& file,
                   const Decoded& decoded) {
    auto found = resources.find(key);
    if (found == resources.end()) return;
    if (!decoded.error.empty()) return Fail(key, decoded.error);
    Resource& resource = found->second;
    resource.width = decoded.videoWidth;
    resource.height = decoded.videoHeight;
    // Never enlarges. A 1920 by 1080 video gets 720 / 1920 = 0.375 and so a texture of 720 by 405.
    const float fit = std::min(
        1.0f, static_cast<float>(MaxVideoSide) / std::max(decoded.videoWidth, decoded.videoHeight));
    // Keeps a very narrow video from rounding down to nothing: 7200 by 2 gives a height of 0.2,
    // which becomes 1.
    const int width = std::max(1, static_cast<int>(std::lround(decoded.videoWidth * fit)));
    const int height = std::max(1, static_cast<int>(std::lround(decoded.videoHeight * fit)));
    resource.videoTexture = std::make_shared<RenderTexture>(Textures(), width, height);
    resource.texture = resource.videoTexture->Get();
    resource.video = std::make_unique<VideoStream>(file, resource.videoTexture);
    Ready(resource);
  }

  // Call it only after size and texture are set, since listeners to Changed may lay out and draw
  // straight away.
  void Ready(Resource& resource) {
    resource.ready = true;
    dirty = true;
    page.Changed.Raise();
  }

  // --- Drawing helpers -------------------------------------------------------------------

  Rect ToWindow(const litehtml::position& box) const {
    // With origin 10 and scale 2, a box at x 20 and 30 wide lands at x 50 and is 60 wide.
    return {drawing->origin.x + box.x * drawing->scale, drawing->origin.y + box.y * drawing->scale,
            box.width * drawing->scale, box.height * drawing->scale};
  }

  /// The outline of a rectangle with rounded corners, `radius` in window pixels, corner by corner
  /// clockwise from the top right, `CornerSegments` + 1 points a corner.
  static std::vector<glm::vec2> RoundedRim(const Rect& rect, float radius) {
    // A corner may take at most half of the shorter side: radius 15 on a 100 by 20 box becomes 10,
    // which gives round ends.
    radius = std::max(0.0f, std::min({radius, rect.width / 2, rect.height / 2}));
    const std::array<glm::vec2, 4> centres = {
        glm::vec2{rect.x + rect.width - radius, rect.y + radius},
        glm::vec2{rect.x + rect.width - radius, rect.y + rect.height - radius},
        glm::vec2{rect.x + radius, rect.y + rect.height - radius},
        glm::vec2{rect.x + radius, rect.y + radius}};
    std::vector<glm::vec2> rim;
    for (int corner = 0; corner < 4; ++corner) {
      for (int step = 0; step <= CornerSegments; ++step) {
        // As y grows downwards, the angle -90 degrees points up. Corner 0 runs from -90 to 0,
        // corner 1 from 0 to 90, and so on, clockwise on screen.
        const float angle =
            std::numbers::pi_v<float> / 2 *
            (static_cast<float>(corner) - 1 + static_cast<float>(step) / CornerSegments);
        rim.push_back(centres[static_cast<std::size_t>(corner)] +
                      glm::vec2{std::cos(angle), std::sin(angle)} * radius);
      }
    }
    // Always 28 points, even for radius 0, where the seven of a corner coincide. StrokeRounded
    // depends on two rims having equally many.
    return rim;
  }

  /// A filled rectangle with rounded corners (radius in window pixels), as one mesh.
  void FillRounded(const Rect& rect, float radius, Color color) const {
    // Below one pixel the rounding would not show, so a plain rectangle does.
    if (radius < 1) return drawing->list->AddQuad({}, rect, {0, 0, 1, 1}, color);
    const Color32 packed = Color32::From(color);
    // Vertex 0 is the centre, and the rim follows as vertices 1 to 28. The triangles form a fan
    // around the centre, and the last one, {0, 28, 1}, closes it.
    std::vector<DrawVertex> vertices{{rect.Center(), packed, {0, 0}}};
    for (glm::vec2 point : RoundedRim(rect, radius)) vertices.push_back({point, packed, {0, 0}});
    std::vector<std::uint32_t> indices;
    const auto rim = static_cast<std::uint32_t>(vertices.size() - 1);
    for (std::uint32_t at = 1; at <= rim; ++at)
      indices.insert(indices.end(), {0u, at, at == rim ? 1u : at + 1});
    drawing->list->AddMesh({}, vertices, indices);
  }

  /// A band `width` wide inside the edge of a rounded rectangle: a border that follows the
  /// corners.
  void StrokeRounded(const Rect& rect, float radius, float width, Color color) const {
    const Rect inner{rect.x + width, rect.y + width, rect.width - 2 * width,
                     rect.height - 2 * width};
    // Borders that meet in the middle leave no hole: 6 wide on a box 10 high gives an inner height
    // of -2, so the whole shape is filled.
    if (inner.Empty()) return FillRounded(rect, radius, color);
    const std::vector<glm::vec2> outer = RoundedRim(rect, radius);
    // A smaller inner radius keeps the band equally wide around the corners: radius 10 and width 4
    // give 6 inside.
    const std::vector<glm::vec2> inside = RoundedRim(inner, std::max(0.0f, radius - width));
    const Color32 packed = Color32::From(color);
    std::vector<DrawVertex> vertices;
    for (std::size_t at = 0; at < outer.size(); ++at) {
      // Outer and inner points alternate, so point `at` of the outer rim is vertex 2 * at and its
      // inner partner 2 * at + 1.
      vertices.push_back({outer[at], packed, {0, 0}});
      vertices.push_back({inside[at], packed, {0, 0}});
    }
    std::vector<std::uint32_t> indices;
    const auto count = static_cast<std::uint32_t>(outer.size());
    for (std::uint32_t at = 0; at < count; ++at) {
      // The wrap joins the last pair of points to the first and closes the ring.
      const std::uint32_t next = (at + 1) % count;
      indices.insert(indices.end(),
                     {2 * at, 2 * next, 2 * at + 1, 2 * at + 1, 2 * next, 2 * next + 1});
    }
    drawing->list->AddMesh({}, vertices, indices);
  }

  // --- litehtml's container --------------------------------------------------------------

  litehtml::uint_ptr create_font(const char* faceName, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override {
    FontEntry entry;
    entry.size = size > 0 ? size : DefaultFontSize;
    const bool bold = weight >= BoldWeight;
    const bool slanted = italic == litehtml::fontStyleItalic;
    entry.style = bold && slanted ? FontStyle::BoldItalic
                  : bold          ? FontStyle::Bold
                  : slanted       ? FontStyle::Italic
                                  : FontStyle::Regular;
    entry.decoration = decoration;
    std::string names(faceName ? faceName : "");
    std::size_t start = 0;
    // Tries the names of a list such as "Open Sans", Arial in turn, stripped of blanks and quotes,
    // until one is found. The last name ends at the end of the text, which moves `start` past it
    // and stops the loop.
    while (!entry.font && start <= names.size()) {
      std::size_t end = names.find(',', start);
      if (end == std::string::npos) end = names.size();
      std::string name = names.substr(start, end - start);
      name.erase(0, name.find_first_not_of(" \t\"'"));
      name.erase(name.find_last_not_of(" \t\"'") + 1);
      if (!name.empty()) entry.font = settings.fonts->Find(name);
      start = end + 1;
    }
    if (!entry.font) entry.font = &settings.fonts->DefaultFont();
    if (fm) {
      fm->ascent = entry.font->Ascent(entry.size, entry.style);
      fm->descent = entry.font->Descent(entry.size, entry.style);
      fm->height = entry.font->LineHeight(entry.size, entry.style);
      // An estimate, half the ascent, rather than a measure of the font.
      fm->x_height = fm->ascent / 2;
      // litehtml leaves out drawing blanks unless told to; decorated text needs them so that an
      // underline runs on between words.
      fm->draw_spaces = slanted || decoration != 0;
    }
    fonts.push_back(entry);
    // The size after the push is the new entry's position plus one, so 0 is never a valid handle.
    return fonts.size();
  }
  // Nothing to do: the entry stays in place, so that the other handles keep their meaning.
  void delete_font(litehtml::uint_ptr) override {}

  // Null for 0 or an unknown handle. The pointer is into `fonts` and holds only until the next
  // create_font.
  const FontEntry* FontOf(litehtml::uint_ptr handle) const {
    return handle >= 1 && handle <= fonts.size() ? &fonts[handle - 1] : nullptr;
  }

  TextSettings SettingsFor(const FontEntry& entry, float size, Color color) const {
    TextSettings text;
    text.font = entry.font;
    text.size = size;
    text.style = entry.style;
    text.color = color;
    text.wrap = false;
    return text;
  }

  int text_width(const char* text, litehtml::uint_ptr handle) override {
    const FontEntry* entry = FontOf(handle);
    if (!entry || !text || !*text) return 0;
    const std::string key = fmt::format("{}\n{}", handle, text);
    auto found = widths.find(key);
    if (found != widths.end()) return found->second;
    // Measuring leaves out the blanks at either end of a text, which the layout must count:
    // a space between two words is a text of its own.
    const std::string_view all(text);
    const std::size_t first = all.find_first_not_of(' ');
    // For " ab  " the text is 5 long and its inner part 2, so 3 blanks are added at the width of a
    // space. A text of blanks alone counts in full.
    const std::size_t blanks = first == std::string_view::npos
                                   ? all.size()
                                   : all.size() - (all.find_last_not_of(' ') + 1 - first);
    float width = static_cast<float>(blanks) *
                  static_cast<float>(entry->font->Advance(U' ', entry->size, entry->style));
    if (first != std::string_view::npos)
      width +=
          MeasureText(*settings.fonts, all.substr(first, all.find_last_not_of(' ') + 1 - first),
                      SettingsFor(*entry, static_cast<float>(entry->size), Color::White()))
              .x;
    const int rounded = static_cast<int>(std::lround(width));
    widths.emplace(key, rounded);
    return rounded;
  }

  void draw_text(litehtml::uint_ptr, const char* text, litehtml::uint_ptr handle,
                 litehtml::web_color color, const litehtml::position& pos) override {
    const FontEntry* entry = FontOf(handle);
    if (!entry || !drawing || !text || !*text) return;
    // Text is laid out at its size in the window, in whole pixels: 16 at scale 1.02 is 16.3 and
    // stays 16, so small changes of scale reuse the same layout.
    const float size = std::max(1.0f, std::round(static_cast<float>(entry->size) * drawing->scale));
    // The fade of the current Draw is left out of the key and applied when drawing, so a page that
    // fades keeps its cached layouts.
    const std::string key = fmt::format("{}\n{}\n{:02x}{:02x}{:02x}{:02x}\n{}", handle, size,
                                        color.red, color.green, color.blue, color.alpha, text);
    auto found = layouts.find(key);
    if (found == layouts.end()) {
      // The box is deliberately roomy, as wrapping is off: 5 bytes at size 16 get 160 by 64.
      // Counting bytes can only make it wider for text beyond ASCII.
      TextLayout layout =
          LayoutText(*settings.fonts, text, SettingsFor(*entry, size, ToColor(color, 1)),
                     {size * static_cast<float>(std::strlen(text)) * 2, size * 4});
      found = layouts.emplace(key, std::move(layout)).first;
    }
    const Rect box = ToWindow(pos);
    found->second.Draw(*drawing->list, box.Min(), Color::White().WithAlpha(drawing->alpha));
    if (entry->decoration & litehtml::font_decoration_underline) {
      const float ascent = static_cast<float>(entry->font->Ascent(entry->size, entry->style));
      // One pixel at least, and thicker with the text: size 28 at scale 1 gives 2.
      const float thickness = std::max(1.0f, drawing->scale * entry->size / 14);
      drawing->list->AddQuad(
          {}, {box.x, box.y + (ascent + 2) * drawing->scale, found->second.size.x, thickness},
          {0, 0, 1, 1}, ToColor(color, drawing->alpha));
    }
  }

  int pt_to_px(int pt) const override {
    // 12 points become 12 * 96 / 72 = 16 pixels.
    return static_cast<int>(std::lround(pt * CssPixelsPerInch / PointsPerInch));
  }
  int get_default_font_size() const override { return DefaultFontSize; }
  const char* get_default_font_name() const override { return DefaultFontName; }

  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override {
    if (!drawing || marker.marker_type == litehtml::list_style_type_none) return;
    const Rect box = ToWindow(marker.pos);
    // A radius of half the width makes a disc; every style except the square is drawn that way.
    const bool round = marker.marker_type != litehtml::list_style_type_square;
    FillRounded(box, round ? box.width / 2 : 0, ToColor(marker.color, drawing->alpha));
  }

  void load_image(const char* src, const char* baseurl, bool) override {
    if (!src || !*src) return;
    const std::string key = Key(src, baseurl);
    if (resources.contains(key)) return;
    // The entry must exist before StartLoad, which may fail at once and looks it up to mark it.
    resources.emplace(key, Resource{});
    StartLoad(key, src);
  }

  void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override {
    const Resource* resource = Find(src, baseurl);
    // Until the picture is there `sz` stays as it was; Ready then asks for a new layout, which
    // comes back here for the real size.
    if (!resource || !resource->ready) return;
    sz.width = resource->width;
    sz.height = resource->height;
  }

  // Paints the background colour and then the picture, tiled where it repeats. Images and videos
  // of the page are painted here as well, as this is the one place that draws a resource's
  // texture.
  void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override {
    if (!drawing) return;
    const Rect clip = ToWindow(bg.clip_box);
    if (bg.color.alpha > 0)
      FillRounded(clip, static_cast<float>(bg.border_radius.top_left_x) * drawing->scale,
                  ToColor(bg.color, drawing->alpha));
    if (bg.image.empty()) return;
    const Resource* resource = Find(bg.image, bg.baseurl);
    if (!resource || !resource->ready || !resource->texture) return;
    litehtml::position first(bg.position_x, bg.position_y, bg.image_size.width,
                             bg.image_size.height);
    // A tile without width or height would never move the loops below forward.
    if (first.width <= 0 || first.height <= 0) return;
    const Rect tile = ToWindow(first);
    drawing->list->PushClip(clip);
    const bool acrossX = bg.repeat == litehtml::background_repeat_repeat ||
                         bg.repeat == litehtml::background_repeat_repeat_x;
    const bool acrossY = bg.repeat == litehtml::background_repeat_repeat ||
                         bg.repeat == litehtml::background_repeat_repeat_y;
    // A repeating axis starts at the last tile that begins at or before the clip's edge: a tile 30
    // wide at 50, with the clip at 0, steps back to 20 and then -10.
    float startX = tile.x, startY = tile.y;
    if (acrossX)
      while (startX > clip.x) startX -= tile.width;
    if (acrossY)
      while (startY > clip.y) startY -= tile.height;
    int tiles = 0;
    // `tiles` counts across all rows, so the limit holds for the whole background and not for each
    // row.
    for (float y = startY; tiles < MaxTiles && y < clip.y + clip.height; y += tile.height) {
      for (float x = startX; tiles < MaxTiles && x < clip.x + clip.width; x += tile.width) {
        drawing->list->AddQuad(resource->texture, {x, y, tile.width, tile.height}, {0, 0, 1, 1},
                               Color::White().WithAlpha(drawing->alpha));
        ++tiles;
        if (!acrossX) break;
      }
      if (!acrossY) break;
    }
    drawing->list->PopClip();
  }

  void draw_borders(litehtml::uint_ptr, const litehtml::borders& borders,
                    const litehtml::position& draw_pos, bool) override {
    if (!drawing) return;
    const Rect box = ToWindow(draw_pos);
    const float s = drawing->scale;
    const float radius = static_cast<float>(borders.radius.top_left_x) * s;
    const auto same = [](const litehtml::border& a, const litehtml::border& b) {
      return a.width == b.width && a.style == b.style && a.color.red == b.color.red &&
             a.color.green == b.color.green && a.color.blue == b.color.blue &&
             a.color.alpha == b.color.alpha;
    };
    // Only a rounded border with four equal sides can be drawn as one band; the others are drawn
    // as straight strips, side by side.
    if (radius >= 1 && borders.top.width > 0 && same(borders.top, borders.right) &&
        same(borders.top, borders.bottom) && same(borders.top, borders.left) &&
        borders.top.style != litehtml::border_style_none &&
        borders.top.style != litehtml::border_style_hidden) {
      StrokeRounded(box, radius, borders.top.width * s, ToColor(borders.top.color, drawing->alpha));
      return;
    }
    auto side = [&](const litehtml::border& border, Rect rect) {
      if (border.width <= 0 || border.style == litehtml::border_style_none ||
          border.style == litehtml::border_style_hidden)
        return;
      drawing->list->AddQuad({}, rect, {0, 0, 1, 1}, ToColor(border.color, drawing->alpha));
    };
    side(borders.top, {box.x, box.y, box.width, borders.top.width * s});
    side(borders.bottom, {box.x, box.y + box.height - borders.bottom.width * s, box.width,
                          borders.bottom.width * s});
    side(borders.left, {box.x, box.y, borders.left.width * s, box.height});
    side(borders.right,
         {box.x + box.width - borders.right.width * s, box.y, borders.right.width * s, box.height});
  }

  void set_caption(const char*) override {}
  /// A page's `<base>` may only point at the web: relative addresses then resolve there.
  void set_base_url(const char* base) override {
    const std::string text = base ? base : "";
    const std::string lower = Lower(text);
    baseUrl.clear();
    if (lower.starts_with("http://") || lower.starts_with("https://")) baseUrl = text;
    if (!baseUrl.empty() && !baseUrl.ends_with("/"))
      baseUrl.erase(baseUrl.rfind('/') + 1);  // the folder of a file's address
  }
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}

  void on_anchor_click(const char* url, const litehtml::element::ptr& el) override {
    HtmlLink link;
    link.url = url ? url : "";
    // Climbs from the clicked element to the nearest one with data-app, so a link inside a marked
    // box reports the app of that box.
    for (litehtml::element::ptr at = el; at; at = at->parent()) {
      if (const char* app = at->get_attr("data-app")) {
        link.app = app;
        break;
      }
    }
    clicked = std::move(link);
  }

  void set_cursor(const char*) override {}

  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
    if (tt == litehtml::text_transform_uppercase)
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (tt == litehtml::text_transform_lowercase)
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }

  void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                  litehtml::tstring&) override {
    // Only a style sheet beside the page is read; it comes from the page's own folder.
    Source source = Resolve(url);
    // A sheet that resolves to the web or is refused is skipped without an entry in `failures`;
    // only a file that cannot be read adds one.
    const auto* local = std::get_if<LocalSource>(&source);
    if (!local) return;
    try {
      const std::vector<std::uint8_t> bytes = ReadImageFile(local->file, local->file.string());
      text.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& failure) {
      failures.push_back(failure.what());
    }
  }

  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool,
                bool) override {
    if (drawing) drawing->list->PushClip(ToWindow(pos));
  }
  void del_clip() override {
    if (drawing) drawing->list->PopClip();
  }

  void get_client_rect(litehtml::position& client) const override {
    client = litehtml::position(0, 0, viewport.x, viewport.y);
  }

  std::shared_ptr<litehtml::element> create_element(
      const char* tag_name, const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>& doc) override {
    // A video plays as a moving picture in the box of the element.
    if (tag_name && Lower(tag_name) == "video") return std::make_shared<litehtml::el_image>(doc);
    // Null leaves the element to litehtml's own classes.
    return nullptr;
  }

  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    // Media queries see the size given to Layout, so `viewport` has to be set before media_changed
    // is called.
    media.width = media.device_width = viewport.x;
    media.height = media.device_height = viewport.y;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = static_cast<int>(CssPixelsPerInch);
  }

  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "en";
    culture.clear();
  }
};

// Impl keeps a reference to this object for raising Changed, so the two are tied together for
// life.
HtmlPage::HtmlPage(Settings settings) : impl(std::make_unique<Impl>(std::move(settings), *this)) {}

// Defined here because destroying `impl` needs the complete Impl, which only this source file
// knows.
HtmlPage::~HtmlPage() = default;

void HtmlPage::Load(std::string_view html, std::string_view css) {
  // The old document goes before the fonts and pictures that its elements refer to.
  impl->document.reset();
  impl->ReleaseResources();
  impl->fonts.clear();
  impl->widths.clear();
  impl->layouts.clear();
  impl->failures.clear();
  impl->baseUrl.clear();
  // Has to come before the parsing below, which starts new loads that take their tokens from
  // `lifetime`.
  impl->lifetime.Restart();
  std::string text(html);
  // Added after the page's own styles, so that at equal weight the rules of `css` win.
  if (!css.empty()) text += "<style>" + std::string(css) + "</style>";
  impl->document = litehtml::document::createFromUTF8(text.c_str(), impl.get(), &impl->context);
  // `viewport` keeps its value from the former page, so without this a Layout at the same size
  // would skip the new one.
  impl->dirty = true;
}

void HtmlPage::Layout(glm::ivec2 size) {
  if (!impl->document || size.x <= 0 || size.y <= 0) return;
  // Makes it cheap to call each frame: work is done only for a new size or after a picture has
  // arrived.
  if (size == impl->viewport && !impl->dirty) return;
  impl->viewport = size;
  // Media queries are decided anew for the new viewport first, because they settle which styles
  // the render uses.
  impl->document->media_changed();
  impl->document->render(size.x);
  impl->dirty = false;
}

// The size from the last Layout, in page pixels without any scale.
glm::ivec2 HtmlPage::ContentSize() const {
  if (!impl->document) return {0, 0};
  return {impl->document->width(), impl->document->height()};
}

void HtmlPage::Advance(double seconds) {
  for (auto& [key, resource] : impl->resources) {
    if (!resource.ready) continue;
    if (resource.video) {
      switch (resource.video->Advance(seconds)) {
        case VideoStream::Step::Playing:
          break;
        case VideoStream::Step::Ended:
          // Videos loop: one that has ended starts again from the beginning.
          resource.video->Rewind();
          break;
        case VideoStream::Step::Failed:
          impl->failures.push_back(resource.video->Error());
          // The resource stays `ready`, so its last picture is still drawn; without a stream or
          // frames, later calls pass it by.
          resource.video.reset();
          break;
      }
      continue;
    }
    if (resource.frames.size() < 2) continue;
    resource.frameClock += seconds * 1000;
    // A long step may skip frames: 250 ms with delays of 100 moves on two frames and leaves 50 on
    // the clock. Delays are never below 20 ms, so the loop ends.
    while (resource.frameClock >= resource.delays[resource.frame]) {
      resource.frameClock -= resource.delays[resource.frame];
      resource.frame = (resource.frame + 1) % resource.frames.size();
    }
    resource.texture = resource.frames[resource.frame];
  }
}

void HtmlPage::Draw(DrawList& list, glm::vec2 origin, float scale, float alpha) const {
  if (!impl->document) return;
  const Impl::DrawContext context{&list, origin, scale, alpha};
  // The callbacks read this member and not the handle passed to litehtml. It points to a local
  // variable and must be cleared before the function returns.
  impl->drawing = &context;
  impl->document->draw(reinterpret_cast<litehtml::uint_ptr>(&context), 0, 0, nullptr);
  impl->drawing = nullptr;
}

// `point` is in page pixels, so a caller must first take away the origin and scale used in Draw.
// Fractions are cut off.
std::optional<HtmlLink> HtmlPage::Click(glm::vec2 point) {
  if (!impl->document) return std::nullopt;
  impl->clicked.reset();
  litehtml::position::vector redraw;
  const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
  // Plays a whole click: move, press, release. litehtml calls on_anchor_click along the way, which
  // fills `clicked`; if no link is hit it stays empty.
  impl->document->on_mouse_over(x, y, x, y, redraw);
  impl->document->on_lbutton_down(x, y, x, y, redraw);
  impl->document->on_lbutton_up(x, y, x, y, redraw);
  return std::exchange(impl->clicked, std::nullopt);
}

std::vector<std::string> HtmlPage::ShownApps() const {
  std::vector<std::string> apps;
  if (!impl->document) return apps;
  for (const litehtml::element::ptr& element : impl->document->root()->select_all("[data-app]")) {
    bool shown = true;
    // An element counts as hidden if it or any parent has display none, so the walk goes up to the
    // root or to the first hidden one.
    for (litehtml::element::ptr at = element; at && shown; at = at->parent())
      shown = at->get_display() != litehtml::display_none;
    const char* app = element->get_attr("data-app");
    // Each app is listed once, at its first visible place in the page.
    if (shown && app && std::find(apps.begin(), apps.end(), app) == apps.end())
      apps.emplace_back(app);
  }
  return apps;
}

// Loads that have neither arrived nor failed; 0 means that every picture and video found so far is
// settled.
int HtmlPage::PendingResources() const {
  return static_cast<int>(
      std::count_if(impl->resources.begin(), impl->resources.end(),
                    [](const auto& entry) { return !entry.second.ready && !entry.second.failed; }));
}

// Gathers everything since the last Load: refused or failed loads, style sheets that could not be
// read, and videos that broke off while playing.
const std::vector<std::string>& HtmlPage::Failures() const { return impl->failures; }

}  // namespace Engine
