/*
 * Splits tagged text into plain text and style spans, then restyles glyphs that have already been
 * laid out. `Parse` copies characters into `plain` and records each accepted tag as a byte range
 * of that plain text, not of the marked source. The caller lays `plain` out, and `Apply` matches
 * each quad's byte offset against the spans. Colours are changed first; sizes follow line by line,
 * since a grown glyph pushes the rest of its line to the right.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

/// The colour names that markup may use in place of a code.
std::optional<Color> NamedColor(std::string_view name) {
  struct Named {
    std::string_view name;
    std::uint32_t rgba;
  };
  static constexpr Named names[] = {
      {"aqua", 0x00FFFFFF},      {"black", 0x000000FF},  {"blue", 0x0000FFFF},
      {"brown", 0xA52A2AFF},     {"cyan", 0x00FFFFFF},   {"darkblue", 0x0000A0FF},
      {"fuchsia", 0xFF00FFFF},   {"green", 0x008000FF},  {"grey", 0x808080FF},
      {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},   {"magenta", 0xFF00FFFF},
      {"maroon", 0x800000FF},    {"navy", 0x000080FF},   {"olive", 0x808000FF},
      {"orange", 0xFFA500FF},    {"purple", 0x800080FF}, {"red", 0xFF0000FF},
      {"silver", 0xC0C0C0FF},    {"teal", 0x008080FF},   {"white", 0xFFFFFFFF},
      {"yellow", 0xFFFF00FF}};
  for (const Named& named : names)
    if (named.name == name) return Color::FromHex(named.rgba, true);
  return std::nullopt;
}

// Takes either a name or `#` followed by exactly six or eight hex digits; anything else gives
// nothing, and the caller then leaves the tag in the text.
std::optional<Color> ParseColor(std::string_view value) {
  if (!value.empty() && value.front() != '#') return NamedColor(value);
  if (value.empty()) return std::nullopt;
  value.remove_prefix(1);
  if (value.size() != 6 && value.size() != 8) return std::nullopt;
  std::uint32_t hex = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), hex, 16);
  // Parsing must use up all the digits: "12G456" stops at the G and is refused, not read as 0x12.
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return Color::FromHex(hex, value.size() == 8);
}

std::optional<float> ParseSize(std::string_view value) {
  float size = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // Written as a negation so that "nan", which `from_chars` accepts, is refused along with zero
  // and negative sizes.
  if (error != std::errc() || end != value.data() + value.size() || !(size > 0))
    return std::nullopt;
  return size;
}

}  // namespace

RichText RichText::Parse(std::string_view marked, float baseSize) {
  RichText result;
  struct Open {
    bool isColor;
    std::size_t span;
  };
  // Tags not closed yet, outermost first. They hold an index into `spans` because a later
  // `push_back` may move the spans in memory.
  std::vector<Open> open;
  std::size_t at = 0;
  while (at < marked.size()) {
    const char c = marked[at];
    if (c == '<') {
      const std::size_t close = marked.find('>', at);
      if (close != std::string_view::npos) {
        const std::string_view tag = marked.substr(at + 1, close - at - 1);
        const auto begin = static_cast<std::uint32_t>(result.plain.size());
        bool taken = false;
        if (tag.starts_with("color=")) {
          if (auto color = ParseColor(tag.substr(6))) {
            result.spans.push_back({begin, begin, color, std::nullopt});
            open.push_back({true, result.spans.size() - 1});
            taken = true;
          }
        } else if (tag.starts_with("size=")) {
          if (auto size = ParseSize(tag.substr(5)); size && baseSize > 0) {
            result.spans.push_back({begin, begin, std::nullopt, *size / baseSize});
            open.push_back({false, result.spans.size() - 1});
            taken = true;
          }
        } else if (tag == "/color" || tag == "/size") {
          const bool isColor = tag == "/color";
          // Searches from the newest tag back and matches by kind alone, so tags may cross: in
          // `<color=red><size=20>a</color>b</size>` the colour covers "a" and the size covers
          // "ab".
          auto last = std::find_if(open.rbegin(), open.rend(),
                                   [&](const Open& o) { return o.isColor == isColor; });
          if (last != open.rend()) {
            result.spans[last->span].end = begin;
            // `last` is a reverse iterator and `erase` needs a forward one; the base of the next
            // reverse position points at the same element.
            open.erase(std::next(last).base());
            taken = true;
          }
        }
        // When no tag was taken, just the '<' is copied and scanning goes on behind it. In
        // "a<b<color=red>" the first try fails on "b<color=red", yet the real tag is still found.
        if (taken) {
          at = close + 1;
          continue;
        }
      }
    }
    result.plain.push_back(c);
    ++at;
  }
  for (const Open& left : open)
    result.spans[left.span].end = static_cast<std::uint32_t>(result.plain.size());
  // Must come last, as `open` refers to spans by index and erasing shifts them.
  std::erase_if(result.spans, [](const RichSpan& span) { return span.end <= span.begin; });
  return result;
}

void RichText::Apply(TextLayout& layout) const {
  if (spans.empty()) return;
  // Returns the last span in opening order that covers the byte and carries the wanted property,
  // or null when none does.
  auto innermost = [&](std::uint32_t cluster, bool wantColor) -> const RichSpan* {
    const RichSpan* found = nullptr;
    for (const RichSpan& span : spans)
      if (cluster >= span.begin && cluster < span.end && (wantColor ? !!span.color : !!span.scale))
        found = &span;  // later spans open inside earlier ones
    return found;
  };
  for (GlyphQuad& quad : layout.quads) {
    if (quad.outline) continue;
    // The span replaces the colour, but its alpha is multiplied by the quad's own, so text laid
    // out half transparent stays so.
    if (const RichSpan* span = innermost(quad.cluster, true))
      quad.color =
          Color{span->color->r, span->color->g, span->color->b, span->color->a * quad.color.a};
  }
  for (const TextLine& line : layout.lines) {
    std::vector<GlyphQuad*> onLine;
    for (GlyphQuad& quad : layout.quads)
      if (quad.cluster >= line.byteBegin && quad.cluster < line.byteEnd) onLine.push_back(&quad);
    // Quads are stored with outlines before fills, so they are put in left-to-right order first;
    // `shift` can then add up along the line.
    std::stable_sort(onLine.begin(), onLine.end(), [](const GlyphQuad* a, const GlyphQuad* b) {
      return a->destination.x < b->destination.x;
    });
    float shift = 0;
    std::uint32_t lastCluster = UINT32_MAX;
    float lastGain = 0;
    for (GlyphQuad* quad : onLine) {
      const RichSpan* span = innermost(quad->cluster, false);
      const float scale = span ? *span->scale : 1;
      // An outline and its fill share a cluster: both move by what the cluster gained before.
      if (quad->cluster == lastCluster) shift -= lastGain;
      quad->destination.x += shift;
      // Taken from the width before scaling: a glyph 10 wide at scale 1.5 gains 5, and the glyphs
      // after it move right by 5.
      const float gain = quad->destination.width * (scale - 1);
      if (scale != 1) {
        // Scaling the distance to the baseline keeps the glyph standing on it: with the baseline
        // at 20, a top at 10 and scale 2, the new top is 0.
        const float fromBaseline = line.baseline - quad->destination.y;
        quad->destination.y = line.baseline - fromBaseline * scale;
        quad->destination.width *= scale;
        quad->destination.height *= scale;
      }
      shift += gain;
      lastCluster = quad->cluster;
      lastGain = gain;
    }
  }
}

}  // namespace Engine
