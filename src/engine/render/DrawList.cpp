#include "engine/render/DrawList.h"

#include <algorithm>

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
  AddQuad(texture, {min, glm::vec2{max.x, min.y}, max, glm::vec2{min.x, max.y}}, uv, color);
}

void DrawList::AddQuad(Texture texture, const std::array<glm::vec2, 4>& corners, const Rect& uv,
                       Color color) {
  Piece& piece = PieceFor(texture);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const Color32 packed = Color32::From(color);
  const glm::vec2 uvMin = uv.Min(), uvMax = uv.Max();
  vertices.push_back({corners[0], packed, uvMin});
  vertices.push_back({corners[1], packed, {uvMax.x, uvMin.y}});
  vertices.push_back({corners[2], packed, uvMax});
  vertices.push_back({corners[3], packed, {uvMin.x, uvMax.y}});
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

void DrawList::Finish() {
  // Ordered by layer, then as added. (A stable sort would need a scratch buffer every frame.)
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  sortedIndices.clear();
  batches.clear();
  for (const Piece& piece : pieces) {
    if (piece.indexCount == 0) continue;
    const auto first = static_cast<std::uint32_t>(sortedIndices.size());
    sortedIndices.insert(sortedIndices.end(), indices.begin() + piece.firstIndex,
                         indices.begin() + piece.firstIndex + piece.indexCount);
    const bool clipped = piece.clip >= 0;
    const Rect clip = clipped ? clipRects[static_cast<std::size_t>(piece.clip)] : Rect{};
    if (!batches.empty()) {
      DrawBatch& last = batches.back();
      if (last.texture == piece.texture && last.clipped == clipped &&
          (!clipped || last.clip == clip)) {
        last.indexCount += piece.indexCount;
        continue;
      }
    }
    batches.push_back(DrawBatch{piece.texture, clip, clipped, first, piece.indexCount});
  }
}

}  // namespace Engine
