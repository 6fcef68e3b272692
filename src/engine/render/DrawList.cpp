#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/common.hpp>

namespace Engine {

void DrawList::Clear() {
  vertices.clear();
  indices.clear();
  sortedIndices.clear();
  pieces.clear();
  batches.clear();
  clipRects.clear();
  clips.clear();
  currentLayer = 0;
}

void DrawList::PushClip(const Rect& rect) {
  Rect clip = rect;
  if (!clips.empty()) clip = clip.Intersect(clipRects[static_cast<std::size_t>(clips.back())]);
  clipRects.push_back(clip);
  clips.push_back(static_cast<std::int32_t>(clipRects.size() - 1));
}

void DrawList::PopClip() {
  if (!clips.empty()) clips.pop_back();
}

DrawList::Piece& DrawList::PieceFor(Texture texture) {
  const std::int32_t clip = clips.empty() ? -1 : clips.back();
  const auto first = static_cast<std::uint32_t>(indices.size());
  if (!pieces.empty()) {
    Piece& last = pieces.back();
    if (last.layer == currentLayer && last.texture == texture && last.clip == clip &&
        last.firstIndex + last.indexCount == first)
      return last;
  }
  pieces.push_back(
      Piece{currentLayer, static_cast<std::uint32_t>(pieces.size()), texture, clip, first, 0});
  return pieces.back();
}

void DrawList::AddQuad(Texture texture, const Rect& destination, const Rect& uv, Color color) {
  const glm::vec2 min = destination.Min(), max = destination.Max();
  if (destination.width < 0 || destination.height < 0) {
    AddQuad(texture, {min, glm::vec2{max.x, min.y}, max, glm::vec2{min.x, max.y}}, uv, color);
    return;
  }
  // Already upright and turned the right way: the corners go in as they stand (text draws
  // thousands of these a frame).
  Piece& piece = PieceFor(texture);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const Color32 packed = Color32::From(color);
  const glm::vec2 uvMin = uv.Min(), uvMax = uv.Max();
  vertices.push_back({min, packed, uvMin});
  vertices.push_back({{max.x, min.y}, packed, {uvMax.x, uvMin.y}});
  vertices.push_back({max, packed, uvMax});
  vertices.push_back({{min.x, max.y}, packed, {uvMin.x, uvMax.y}});
  for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + corner);
  piece.indexCount += 6;
}

namespace {

/// How far apart two window coordinates may lie and still be taken as one edge's.
constexpr float SameEdge = 1e-3f;

bool Near(float a, float b) { return std::abs(a - b) <= SameEdge; }

}  // namespace

void DrawList::AddQuad(Texture texture, const std::array<glm::vec2, 4>& corners, const Rect& uv,
                       Color color) {
  Piece& piece = PieceFor(texture);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const Color32 packed = Color32::From(color);
  glm::vec2 uvMin = uv.Min(), uvMax = uv.Max();
  std::array<glm::vec2, 4> at = corners;
  // An upright rectangle goes in with its corners in the order they stand on screen, top left
  // first, a mirror turning its texture over instead of its corners. The software rasteriser
  // draws a large quad wound the other way from the far side of an atlas page with texture
  // coordinates that overflow: half of the lesson bubble or all of it showed other parts of the
  // page.
  const bool upright = Near(at[0].y, at[1].y) && Near(at[1].x, at[2].x) && Near(at[2].y, at[3].y) &&
                       Near(at[3].x, at[0].x);
  if (upright && at[1].x < at[0].x) {
    std::swap(uvMin.x, uvMax.x);
    std::swap(at[0], at[1]);
    std::swap(at[2], at[3]);
  }
  if (upright && at[3].y < at[0].y) {
    std::swap(uvMin.y, uvMax.y);
    std::swap(at[0], at[3]);
    std::swap(at[1], at[2]);
  }
  vertices.push_back({at[0], packed, uvMin});
  vertices.push_back({at[1], packed, {uvMax.x, uvMin.y}});
  vertices.push_back({at[2], packed, uvMax});
  vertices.push_back({at[3], packed, {uvMin.x, uvMax.y}});
  for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + corner);
  piece.indexCount += 6;
}

void DrawList::AddMesh(Texture texture, std::span<const DrawVertex> meshVertices,
                       std::span<const std::uint32_t> meshIndices) {
  if (meshVertices.empty() || meshIndices.size() < 3) return;
  Piece& piece = PieceFor(texture);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), meshVertices.begin(), meshVertices.end());
  const std::size_t count = meshVertices.size();
  for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
    const std::uint32_t a = meshIndices[i], b = meshIndices[i + 1], c = meshIndices[i + 2];
    if (a >= count || b >= count || c >= count) continue;
    indices.push_back(base + a);
    indices.push_back(base + b);
    indices.push_back(base + c);
    piece.indexCount += 3;
  }
  if (piece.indexCount == 0) pieces.pop_back();
}

namespace {

/// How far a piece looks back for a batch to join; past this many it starts its own.
constexpr std::size_t LookBack = 32;
/// The pieces of a batch whose bounds are looked at one by one; a batch of more is taken to
/// overlap whatever its bounds as a whole overlap, which keeps a frame of many small pieces from
/// costing the square of their number.
constexpr int MostPiecesLookedAt = 64;
/// Pieces closer than this are taken to overlap: an edge pixel may be shared.
constexpr float Margin = 1;

bool Overlap(glm::vec2 minA, glm::vec2 maxA, glm::vec2 minB, glm::vec2 maxB) {
  return minA.x < maxB.x + Margin && minB.x < maxA.x + Margin && minA.y < maxB.y + Margin &&
         minB.y < maxA.y + Margin;
}

bool Outside(glm::vec2 min, glm::vec2 max, const Rect& rect) {
  return max.x <= rect.x || max.y <= rect.y || min.x >= rect.x + rect.width ||
         min.y >= rect.y + rect.height;
}

}  // namespace

void DrawList::Confine(Piece& piece, const Rect& rect) {
  piece.min = glm::max(piece.min, rect.Min());
  piece.max = glm::min(piece.max, rect.Max());
}

bool DrawList::OutOfSight(const Piece& piece) const {
  if (piece.clip >= 0 &&
      Outside(piece.min, piece.max, clipRects[static_cast<std::size_t>(piece.clip)]))
    return true;
  return hasTarget && Outside(piece.min, piece.max, target);
}

bool DrawList::Covers(const Gathering& batch, const Piece& piece) const {
  if (!Overlap(piece.min, piece.max, batch.min, batch.max)) return false;
  if (batch.pieceCount > MostPiecesLookedAt) return true;
  for (std::int32_t at = batch.firstPiece; at >= 0;) {
    const Piece& other = pieces[static_cast<std::size_t>(at)];
    if (Overlap(piece.min, piece.max, other.min, other.max)) return true;
    at = other.next;
  }
  return false;
}

void DrawList::Finish() {
  // Ordered by layer, then as added. (A stable sort would need a scratch buffer every frame.)
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  gathering.clear();
  for (std::size_t index = 0; index < pieces.size(); ++index) {
    Piece& piece = pieces[index];
    piece.next = -1;
    if (piece.indexCount == 0) continue;
    glm::vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    for (std::uint32_t i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; ++i) {
      const glm::vec2 corner = vertices[indices[i]].position;
      min = glm::min(min, corner);
      max = glm::max(max, corner);
    }
    piece.min = min;
    piece.max = max;
    if (OutOfSight(piece)) continue;
    // What lies beyond the clip or the target is never drawn, so it covers nothing.
    if (piece.clip >= 0) Confine(piece, clipRects[static_cast<std::size_t>(piece.clip)]);
    if (hasTarget) Confine(piece, target);
    min = piece.min;
    max = piece.max;
    // The latest batch of the same texture and clip, unless a later one overlaps the piece:
    // drawing the piece there changes no pixel of what comes between.
    Gathering* joined = nullptr;
    for (std::size_t back = gathering.size(); back > 0 && gathering.size() - back < LookBack;
         --back) {
      Gathering& candidate = gathering[back - 1];
      if (candidate.texture == piece.texture && SameClip(candidate.clip, piece.clip)) {
        joined = &candidate;
        break;
      }
      if (Covers(candidate, piece)) break;
    }
    const auto self = static_cast<std::int32_t>(index);
    if (joined) {
      pieces[static_cast<std::size_t>(joined->lastPiece)].next = self;
      joined->lastPiece = self;
      joined->min = glm::min(joined->min, min);
      joined->max = glm::max(joined->max, max);
      ++joined->pieceCount;
    } else {
      gathering.push_back(Gathering{piece.texture, piece.clip, min, max, self, self, 1});
    }
  }
  sortedIndices.clear();
  batches.clear();
  for (const Gathering& batch : gathering) {
    const auto first = static_cast<std::uint32_t>(sortedIndices.size());
    for (std::int32_t at = batch.firstPiece; at >= 0;) {
      const Piece& piece = pieces[static_cast<std::size_t>(at)];
      sortedIndices.insert(sortedIndices.end(), indices.begin() + piece.firstIndex,
                           indices.begin() + piece.firstIndex + piece.indexCount);
      at = piece.next;
    }
    const bool clipped = batch.clip >= 0;
    const Rect clip = clipped ? clipRects[static_cast<std::size_t>(batch.clip)] : Rect{};
    batches.push_back(DrawBatch{batch.texture, clip, clipped, first,
                                static_cast<std::uint32_t>(sortedIndices.size()) - first});
  }
}

bool DrawList::SameClip(std::int32_t a, std::int32_t b) const {
  if (a == b) return true;
  if (a < 0 || b < 0) return false;
  return clipRects[static_cast<std::size_t>(a)] == clipRects[static_cast<std::size_t>(b)];
}

}  // namespace Engine
