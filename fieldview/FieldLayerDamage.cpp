#include "fieldview/FieldLayerDamage.h"

#include <algorithm>
#include <array>

#include "fieldview/PainterRecording.h"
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

// A layer piece as the layer draws it: the piece, and a selection's handles.
class LayerPieceDrawing final : public Piece {
 public:
  LayerPieceDrawing(const FieldViewport& viewport, const LayerPiece& piece) : viewport_(viewport), piece_(piece) {}
  void Draw(Painter& painter) const override { DrawLayerPiece(painter, viewport_, piece_); }

 private:
  const FieldViewport& viewport_;
  const LayerPiece& piece_;
};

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

std::optional<DeviceRect> FieldLayerDamage::Measure(const FieldViewport& viewport, const LayerPiece& piece) const {
  ReachPainter reach(current_.frame.iconReach);
  DrawLayerPiece(reach, viewport, piece);
  return reach.Reach();
}

void FieldLayerDamage::DrawWhole(Painter& painter, const FieldScene& scene, std::int32_t iconReach) {
  current_.frame = FrameOf(scene, iconReach);
  ListLayerPieces(scene, listed_);
  RedrawFieldPieces(painter, scene, {});
  current_.entries.clear();
  // Room for the pieces a repair may add without moving the record.
  current_.entries.reserve(listed_.size() + kMostChangedPieces);
  for (const LayerPiece& piece : listed_) current_.entries.push_back({piece, std::nullopt});
  DrawEntries(painter, scene.viewport, 0);
  current_.known = true;
  current_.used = ++uses_;
}

std::optional<DeviceRect> FieldLayerDamage::DrawAndReach(Painter& painter, const FieldViewport& viewport,
                                                         const LayerPiece& piece) const {
  DrawLayerPiece(painter, viewport, piece);
  // A selected piece's handles are drawn besides the piece.
  const std::optional<Painter::Reach> reach =
      piece.style == PieceStyle::Selection ? std::nullopt : painter.LastPieceReach();
  if (!reach) return Measure(viewport, piece);
  if (reach->everywhere) return std::nullopt;
  return reach->box;
}

void FieldLayerDamage::ForgetAll() {
  current_.known = false;
  for (Record& record : aside_) record.known = false;
}

bool FieldLayerDamage::TakeListedIfSame(Record& record) const {
  if (record.entries.size() != listed_.size()) return false;
  for (std::size_t i = 0; i < listed_.size(); ++i) {
    if (!(record.entries[i].piece.key == listed_[i].key)) return false;
  }
  // Equal keys draw equal pixels; the objects may be others (read back by an undo).
  for (std::size_t i = 0; i < listed_.size(); ++i) record.entries[i].piece = listed_[i];
  return true;
}

std::optional<int> FieldLayerDamage::AsideShowing(const FieldScene& scene, std::int32_t iconReach) {
  const Frame frame = FrameOf(scene, iconReach);
  const auto mayShow = [&frame](const Record& r) { return r.known && r.frame == frame; };
  if (std::ranges::none_of(aside_, mayShow)) return std::nullopt;
  ListLayerPieces(scene, listed_);
  return AsideShowingListed(frame);
}

std::optional<int> FieldLayerDamage::AsideShowingListed(const Frame& frame) {
  for (int place = 0; place < kAsidePlaces; ++place) {
    Record& record = aside_[static_cast<std::size_t>(place)];
    if (record.known && record.frame == frame && TakeListedIfSame(record)) return place;
  }
  return std::nullopt;
}

int FieldLayerDamage::AsidePlaceToUse() const {
  int place = 0;
  for (int p = 1; p < kAsidePlaces; ++p) {
    const Record& record = aside_[static_cast<std::size_t>(p)];
    const Record& least = aside_[static_cast<std::size_t>(place)];
    if (!least.known) break;
    if (!record.known || record.used < least.used) place = p;
  }
  return place;
}

void FieldLayerDamage::SwapWithAside(int place) {
  std::swap(current_, aside_[static_cast<std::size_t>(place)]);
  current_.used = ++uses_;
}

void FieldLayerDamage::DrawAppended(Painter& painter, const FieldScene& scene) {
  DrawEntries(painter, scene.viewport, appendedFrom_);
  appendedFrom_ = current_.entries.size();
}

void FieldLayerDamage::DrawEntries(Painter& painter, const FieldViewport& viewport, std::size_t from) {
  std::vector<Entry>& entries = current_.entries;
  auto* batch = dynamic_cast<PieceBatchPainter*>(&painter);
  if (!batch) {
    for (std::size_t i = from; i < entries.size(); ++i) {
      entries[i].reach = DrawAndReach(painter, viewport, entries[i].piece);
    }
    return;
  }
  std::vector<LayerPieceDrawing> drawings;
  drawings.reserve(entries.size() - from);
  std::vector<BatchPiece> pieces;
  pieces.reserve(entries.size() - from);
  for (std::size_t i = from; i < entries.size(); ++i) {
    const LayerPiece& piece = entries[i].piece;
    drawings.emplace_back(viewport, piece);
    // A selected piece's handles are drawn besides the piece its key names.
    pieces.push_back({&drawings.back(), piece.style == PieceStyle::Selection ? nullptr : &piece.key});
  }
  std::vector<std::optional<DeviceRect>> reaches(pieces.size());
  batch->DrawPieces(pieces, current_.frame.iconReach, reaches);
  for (std::size_t i = from; i < entries.size(); ++i) entries[i].reach = reaches[i - from];
}

std::optional<FieldLayerDamage::Repair> FieldLayerDamage::RepairFor(const FieldScene& scene, std::int32_t iconReach) {
  if (!current_.known || !(FrameOf(scene, iconReach) == current_.frame)) return std::nullopt;
  ListLayerPieces(scene, listed_);
  std::vector<Entry>& entries = current_.entries;

  // Pieces that only came after all the others are drawn over the layer.
  if (listed_.size() > entries.size() &&
      std::equal(entries.begin(), entries.end(), listed_.begin(),
                 [](const Entry& e, const LayerPiece& p) { return e.piece.key == p.key; })) {
    const bool many = listed_.size() - entries.size() > kMostChangedPieces;
    // Many of them may be on a layer set aside (the undo of their removal): drawn whole, it comes back.
    if (many && AsideShowingListed(current_.frame)) return std::nullopt;
    Repair repair;
    repair.appended = true;
    appendedFrom_ = entries.size();
    // Many of them: the layer without them is set aside, for when they go
    // again. The record moves there whole and the present one is written
    // anew, rather than copied there and moved to room for the new pieces.
    if (many) {
      const int place = AsidePlaceToUse();
      Record& aside = aside_[static_cast<std::size_t>(place)];
      aside.known = true;
      aside.frame = current_.frame;
      aside.entries.swap(entries);
      aside.used = ++uses_;
      repair.setAsideTo = place;
      entries.clear();
      entries.reserve(listed_.size() + kMostChangedPieces);
      for (std::size_t i = 0; i < appendedFrom_; ++i) entries.push_back({listed_[i], aside.entries[i].reach});
    } else {
      for (std::size_t i = 0; i < entries.size(); ++i) entries[i].piece = listed_[i];
      entries.reserve(listed_.size() + kMostChangedPieces);
    }
    for (std::size_t i = appendedFrom_; i < listed_.size(); ++i) entries.push_back({listed_[i], std::nullopt});
    return repair;
  }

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
    const std::size_t oEnd = GroupEnd(entries, o, style, [](const Entry& e) { return e.piece.style; });
    const std::size_t nEnd = GroupEnd(listed_, n, style, [](const LayerPiece& p) { return p.style; });
    const std::size_t shorter = std::min(oEnd - o, nEnd - n);
    std::size_t head = 0;
    while (head < shorter && entries[o + head].piece.key == listed_[n + head].key) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && entries[oEnd - 1 - tail].piece.key == listed_[nEnd - 1 - tail].key) ++tail;
    groups[g] = {o, oEnd, n, nEnd, head, tail};
    if (groups[g].sameCount()) {
      for (std::size_t i = head; i < oEnd - o - tail; ++i) {
        if (entries[o + i].piece.key == listed_[n + i].key) continue;
        gone.push_back(entries[o + i].reach);
        ++made;
      }
    } else {
      for (std::size_t i = o + head; i < oEnd - tail; ++i) gone.push_back(entries[i].reach);
      made += nEnd - n - head - tail;
    }
    // Too many: the record still tells what the layer shows.
    if (gone.size() + made > kMostChangedPieces) return std::nullopt;
    o = oEnd;
    n = nEnd;
  }

  // The middles that changed in length are made as long as the scene's,
  // last group first so that the groups before keep their places.
  for (std::size_t g = groups.size(); g-- > 0;) {
    const Group& group = groups[g];
    if (group.sameCount()) continue;
    const auto middle = entries.begin() + static_cast<std::ptrdiff_t>(group.o + group.head);
    const std::size_t was = group.oEnd - group.o - group.head - group.tail;
    const std::size_t is = group.nEnd - group.n - group.head - group.tail;
    if (is > was) {
      entries.insert(middle + static_cast<std::ptrdiff_t>(was), is - was, Entry{});
    } else {
      entries.erase(middle + static_cast<std::ptrdiff_t>(is), middle + static_cast<std::ptrdiff_t>(was));
    }
  }
  std::vector<std::size_t> changed;  // indices of pieces to measure
  for (const Group& group : groups) {
    for (std::size_t i = group.n; i < group.nEnd; ++i) {
      Entry& entry = entries[i];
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
    entries[i].reach = Measure(scene.viewport, entries[i].piece);
    spread(entries[i].reach);
  }

  Repair repair;
  if (everywhere) area = {0, 0, scene.viewport.clientWidth(), scene.viewport.clientBottom()};
  if (Empty(area)) return repair;
  repair.area = area;
  for (const Entry& entry : entries) {
    if (!entry.reach || Meet(*entry.reach, area)) repair.pieces.push_back(&entry.piece);
  }
  return repair;
}
