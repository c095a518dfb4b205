#include "fieldview/FieldLayerDamage.h"

#include <algorithm>
#include <array>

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
  // Room for the pieces a repair may add without moving the record.
  entries_.reserve(listed_.size() + kMostChangedPieces);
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
  // they are compared one by one. The record is brought up to the scene in
  // its own memory: on a large field a new one would cost more in fresh
  // pages than the comparison.
  struct Group {
    std::size_t o, oEnd, n, nEnd, head, tail;
    bool sameCount() const { return oEnd - o == nEnd - n; }
  };
  std::array<Group, std::size(kStylesInOrder)> groups{};
  std::vector<std::optional<DeviceRect>> gone;
  std::size_t made = 0;
  std::size_t o = 0;
  std::size_t n = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const PieceStyle style = kStylesInOrder[g];
    const std::size_t oEnd = GroupEnd(entries_, o, style, [](const Entry& e) { return e.piece.style; });
    const std::size_t nEnd = GroupEnd(listed_, n, style, [](const LayerPiece& p) { return p.style; });
    const std::size_t shorter = std::min(oEnd - o, nEnd - n);
    std::size_t head = 0;
    while (head < shorter && entries_[o + head].piece.key == listed_[n + head].key) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && entries_[oEnd - 1 - tail].piece.key == listed_[nEnd - 1 - tail].key) ++tail;
    groups[g] = {o, oEnd, n, nEnd, head, tail};
    if (groups[g].sameCount()) {
      for (std::size_t i = head; i < oEnd - o - tail; ++i) {
        if (entries_[o + i].piece.key == listed_[n + i].key) continue;
        gone.push_back(entries_[o + i].reach);
        ++made;
      }
    } else {
      for (std::size_t i = o + head; i < oEnd - tail; ++i) gone.push_back(entries_[i].reach);
      made += nEnd - n - head - tail;
    }
    if (gone.size() + made > kMostChangedPieces) {
      known_ = false;
      return std::nullopt;
    }
    o = oEnd;
    n = nEnd;
  }

  // The middles that changed in length are made as long as the scene's,
  // last group first so that the groups before keep their places.
  for (std::size_t g = groups.size(); g-- > 0;) {
    const Group& group = groups[g];
    if (group.sameCount()) continue;
    const auto middle = entries_.begin() + static_cast<std::ptrdiff_t>(group.o + group.head);
    const std::size_t was = group.oEnd - group.o - group.head - group.tail;
    const std::size_t is = group.nEnd - group.n - group.head - group.tail;
    if (is > was) {
      entries_.insert(middle + static_cast<std::ptrdiff_t>(was), is - was, Entry{});
    } else {
      entries_.erase(middle + static_cast<std::ptrdiff_t>(is), middle + static_cast<std::ptrdiff_t>(was));
    }
  }
  std::vector<std::size_t> changed;  // indices of pieces to measure
  for (const Group& group : groups) {
    for (std::size_t i = group.n; i < group.nEnd; ++i) {
      Entry& entry = entries_[i];
      const bool inMiddle = i >= group.n + group.head && i < group.nEnd - group.tail;
      if (inMiddle && (!group.sameCount() || !(entry.piece.key == listed_[i].key))) changed.push_back(i);
      entry.piece = listed_[i];
    }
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
  for (const std::optional<DeviceRect>& reach : gone) spread(reach);
  for (const std::size_t i : changed) {
    entries_[i].reach = Measure(scene.viewport, entries_[i].piece);
    spread(entries_[i].reach);
  }

  Repair repair;
  if (everywhere) area = {0, 0, scene.viewport.clientWidth(), scene.viewport.clientBottom()};
  if (Empty(area)) return repair;
  repair.area = area;
  for (const Entry& entry : entries_) {
    if (!entry.reach || Meet(*entry.reach, area)) repair.pieces.push_back(&entry.piece);
  }
  return repair;
}
