#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace Engine {

/// One corner of a triangle: window pixels (top-left origin, y down), a packed colour and
/// normalised texture coordinates. Laid out as the drawing library expects, so the stream
/// goes to it without conversion.
struct DrawVertex {
  glm::vec2 position;
  Color32 color;
  glm::vec2 uv;
};

/// A run of indices that share one texture and one clip rectangle, drawn in one call.
struct DrawBatch {
  Texture texture;
  Rect clip;  // in window pixels; meaningful only when `clipped`
  bool clipped = false;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

/// A frame's drawing: textured triangles in window pixels, gathered by whoever draws (sprites,
/// UI, text) and handed to the renderer once. Geometry is drawn in layer order, and in the order
/// it was added within a layer. Each piece carries the clip rectangle in force when it was added
/// (the intersection of every pushed clip). `Finish` sorts by layer and gathers pieces that share
/// texture and clip into `Batches`, so the renderer makes one call per batch: a piece joins the
/// latest batch of its texture and clip when nothing drawn after that batch overlaps it, so
/// separate things of several atlases (a row of icons with their labels) cost one call per atlas
/// while every pixel ends as drawn in order. What counts as drawn after a batch is each piece's
/// own bounds, not the bounds of its batch as a whole, so a panel's background joins the one
/// before it when only the gap between two earlier labels lies over it, and only the part of a
/// piece within its clip and the target counts. A piece wholly outside its clip, or outside the
/// target (`SetTarget`), draws no pixel and is left out.
///
/// Nothing here allocates once the buffers have grown to a frame's size: `Clear` keeps capacity.
class DrawList {
 public:
  /// Forgets the frame's geometry, clips and layer, keeping the memory.
  void Clear();

  /// Layer for the geometry added from now on; lower layers are drawn first. Starts at 0.
  void SetLayer(int layer) { currentLayer = layer; }
  int Layer() const { return currentLayer; }

  /// Restricts what is added from now on to `rect`, within any clip already in force.
  void PushClip(const Rect& rect);
  /// Ends the innermost clip; ignored when none is pushed.
  void PopClip();
  int ClipDepth() const { return static_cast<int>(clips.size()); }

  /// The rectangle drawn into, in window pixels; geometry wholly outside it is left out at
  /// `Finish`. None by default; kept by `Clear`.
  void SetTarget(const Rect& rect) {
    target = rect;
    hasTarget = true;
  }

  /// An axis-aligned rectangle of `texture` (`uv` normalised, (0,0) top left) over `destination`.
  void AddQuad(Texture texture, const Rect& destination, const Rect& uv, Color color);
  /// A quad with free corners (rotated or mirrored sprites): top-left, top-right, bottom-right,
  /// bottom-left of the texture rectangle `uv`.
  void AddQuad(Texture texture, const std::array<glm::vec2, 4>& corners, const Rect& uv,
               Color color);
  /// Any triangles; `indices` count from the first of `vertices`. Indices past the end of
  /// `vertices` are dropped with their triangle.
  void AddMesh(Texture texture, std::span<const DrawVertex> vertices,
               std::span<const std::uint32_t> indices);

  /// Sorts the pieces by layer and builds the batches. Adding after `Finish` starts a new frame's
  /// worth of pieces on top of the old ones; call `Clear` between frames.
  void Finish();

  std::span<const DrawVertex> Vertices() const { return vertices; }
  /// Indices in drawing order, valid after `Finish`.
  std::span<const std::uint32_t> Indices() const { return sortedIndices; }
  std::span<const DrawBatch> Batches() const { return batches; }
  bool Empty() const { return pieces.empty(); }

 private:
  struct Piece {
    int layer;
    std::uint32_t order;
    Texture texture;
    std::int32_t clip;  // index into clipRects, -1 for none
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
    std::int32_t next = -1;  // the next piece of its batch, while batching
    glm::vec2 min{}, max{};  // its bounds, while batching
  };
  /// A batch being gathered: what it covers so far and its pieces in drawing order.
  struct Gathering {
    Texture texture;
    std::int32_t clip;
    glm::vec2 min, max;
    std::int32_t firstPiece, lastPiece;
    int pieceCount;
  };

  Piece& PieceFor(Texture texture);
  /// Whether two clip indices (-1 for none) clip alike.
  bool SameClip(std::int32_t a, std::int32_t b) const;
  /// Whether the piece's bounds lie wholly outside its clip or the target.
  bool OutOfSight(const Piece& piece) const;
  /// Narrows the piece's bounds to the part within `rect`.
  static void Confine(Piece& piece, const Rect& rect);
  /// Whether any piece of the batch overlaps `piece`.
  bool Covers(const Gathering& batch, const Piece& piece) const;

  std::vector<DrawVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<std::uint32_t> sortedIndices;
  std::vector<Piece> pieces;
  std::vector<DrawBatch> batches;
  std::vector<Gathering> gathering;
  std::vector<Rect> clipRects;      // every distinct clip of the frame
  std::vector<std::int32_t> clips;  // the stack, as indices into clipRects
  int currentLayer = 0;
  Rect target;
  bool hasTarget = false;
};

}  // namespace Engine
