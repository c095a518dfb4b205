#include "fieldview/FieldLayerDamage.h"

#include <algorithm>

#include "fieldview/PieceReach.h"
#include "program/Release.h"

namespace {

constexpr PieceStyle kStylesInOrder[] = {PieceStyle::Band, PieceStyle::Wall, PieceStyle::Source, PieceStyle::Selection};

// Logical units by which a piece's reach and the repaired area may miss
// each other and still share a pixel (each is rounded to pixels on its own).
constexpr std::int64_t kMeetSlack = 2;

bool Empty(const DeviceRect& r) { return r.left > r.right || r.bottom > r.top; }

DeviceRect Union(const DeviceRect& a, const DeviceRect& b) {
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool Meet(const DeviceRect& a, const DeviceRect& b) {
  return std::int64_t{a.left} <= std::int64_t{b.right} + kMeetSlack &&
         std::int64_t{b.left} <= std::int64_t{a.right} + kMeetSlack &&
         std::int64_t{a.bottom} <= std::int64_t{b.top} + kMeetSlack &&
         std::int64_t{b.bottom} <= std::int64_t{a.top} + kMeetSlack;
}

// How far a group of pieces of one style runs from `from`.
template <typename List, typename StyleOf>
std::size_t GroupEnd(const List& list, std::size_t from, PieceStyle style, StyleOf styleOf) {
  while (from < list.size() && styleOf(list[from]) == style) ++from;
  return from;
}

}  // namespace

FieldLayerDamage::Frame FieldLayerDamage::FrameOf(const FieldScene& scene, std::int32_t iconReach) {
  const FieldViewport& vp = scene.viewport;
  return {scene.field,           vp.scale(),           vp.zoom(),
          vp.fieldRect(),        vp.clientWidth(),     vp.clientBottom(),
          scene.look.fieldColour, scene.look.showGrid, static_cast<int>(ActiveRelease().release),
          iconReach};
}

std::optional<DeviceRect> FieldLayerDamage::Measure(const FieldViewport& viewport, const LayerPiece& piece) {
  ReachPainter reach(frame_.iconReach);
  DrawLayerPiece(reach, viewport, piece);
  return reach.Reach();
}

void FieldLayerDamage::DrawWhole(Painter& painter, const FieldScene& scene, std::int32_t iconReach) {
  frame_ = FrameOf(scene, iconReach);
  ListLayerPieces(scene, listed_);
  RedrawFieldPieces(painter, scene, {});
  entries_.clear();
  entries_.reserve(listed_.size());
  for (const LayerPiece& piece : listed_) {
    DrawLayerPiece(painter, scene.viewport, piece);
    // A selected piece's handles are drawn besides the piece.
    const std::optional<Painter::Reach> reach =
        piece.style == PieceStyle::Selection ? std::nullopt : painter.LastPieceReach();
    if (!reach) {
      entries_.push_back({piece, Measure(scene.viewport, piece)});
    } else if (reach->everywhere) {
      entries_.push_back({piece, std::nullopt});
    } else {
      entries_.push_back({piece, reach->box});
    }
  }
  known_ = true;
}

std::optional<FieldLayerDamage::Repair> FieldLayerDamage::RepairFor(const FieldScene& scene, std::int32_t iconReach) {
  if (!known_ || !(FrameOf(scene, iconReach) == frame_)) return std::nullopt;
  ListLayerPieces(scene, listed_);

  // Each style's pieces are compared on their own: the pieces that both
  // lists begin and end with stay; between them an edit moved, reshaped,
  // added or removed pieces. When as many pieces lie between as before,
  // they are compared one by one.
  std::vector<Entry> next;
  next.reserve(listed_.size());
  std::vector<const Entry*> gone;
  std::vector<std::size_t> made;  // indices into next
  std::size_t o = 0;
  std::size_t n = 0;
  for (const PieceStyle style : kStylesInOrder) {
    const std::size_t oEnd = GroupEnd(entries_, o, style, [](const Entry& e) { return e.piece.style; });
    const std::size_t nEnd = GroupEnd(listed_, n, style, [](const LayerPiece& p) { return p.style; });
    const std::size_t shorter = std::min(oEnd - o, nEnd - n);
    std::size_t head = 0;
    while (head < shorter && entries_[o + head].piece.key == listed_[n + head].key) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && entries_[oEnd - 1 - tail].piece.key == listed_[nEnd - 1 - tail].key) ++tail;
    const std::size_t oMiddle = oEnd - o - head - tail;
    const std::size_t nMiddle = nEnd - n - head - tail;
    for (std::size_t i = 0; i < head; ++i) next.push_back({listed_[n + i], entries_[o + i].reach});
    if (oMiddle == nMiddle) {
      for (std::size_t i = head; i < head + nMiddle; ++i) {
        const Entry& was = entries_[o + i];
        if (was.piece.key == listed_[n + i].key) {
          next.push_back({listed_[n + i], was.reach});
        } else {
          gone.push_back(&was);
          made.push_back(next.size());
          next.push_back({listed_[n + i], {}});
        }
      }
    } else {
      for (std::size_t i = head; i < head + oMiddle; ++i) gone.push_back(&entries_[o + i]);
      for (std::size_t i = head; i < head + nMiddle; ++i) {
        made.push_back(next.size());
        next.push_back({listed_[n + i], {}});
      }
    }
    if (gone.size() + made.size() > kMostChangedPieces) {
      known_ = false;
      return std::nullopt;
    }
    for (std::size_t i = tail; i > 0; --i) next.push_back({listed_[nEnd - i], entries_[oEnd - i].reach});
    o = oEnd;
    n = nEnd;
  }

  DeviceRect area{1, -1, 0, 0};
  bool everywhere = false;
  const auto spread = [&](const std::optional<DeviceRect>& reach) {
    if (!reach) {
      everywhere = true;
    } else if (!Empty(*reach)) {
      area = Empty(area) ? *reach : Union(area, *reach);
    }
  };
  for (const Entry* entry : gone) spread(entry->reach);
  for (const std::size_t i : made) {
    next[i].reach = Measure(scene.viewport, next[i].piece);
    spread(next[i].reach);
  }
  entries_ = std::move(next);

  Repair repair;
  if (everywhere) area = {0, 0, scene.viewport.clientWidth(), scene.viewport.clientBottom()};
  if (Empty(area)) return repair;
  repair.area = area;
  for (const Entry& entry : entries_) {
    if (!entry.reach || Meet(*entry.reach, area)) repair.pieces.push_back(&entry.piece);
  }
  return repair;
}
