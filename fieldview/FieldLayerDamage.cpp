#include "fieldview/FieldLayerDamage.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "fieldview/PainterRecording.h"
#include "fieldview/PieceReach.h"
#include "fieldview/MappedRoom.h"
#include "fieldview/PartsSharing.h"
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

// Pieces compared at a time, and a helper thread for every so many parts.
constexpr std::size_t kComparedAtATime = 4096;
constexpr std::size_t kComparedPartsPerHelper = 4;

// How far a group of pieces of one style runs from `from`.
std::size_t GroupEnd(const std::vector<LayerPiece>& list, std::size_t from, PieceStyle style) {
  while (from < list.size() && list[from].style == style) ++from;
  return from;
}

}  // namespace

void FieldLayerDamage::PieceDrawing::Draw(Painter& painter) const {
  DrawLayerPiece(painter, *batch_.viewport, *batch_.list, piece_);
}

FieldLayerDamage::Frame FieldLayerDamage::FrameOf(const FieldScene& scene, std::int32_t iconReach) {
  const FieldViewport& vp = scene.viewport;
  return {scene.field,           vp.scale(),           vp.zoom(),
          vp.fieldRect(),        vp.clientWidth(),     vp.clientBottom(),
          scene.look.fieldColour, scene.look.showGrid, static_cast<int>(ActiveRelease().release),
          iconReach};
}

std::optional<DeviceRect> FieldLayerDamage::Measure(const FieldViewport& viewport, const LayerPiece& piece) const {
  ReachPainter reach(current_.frame.iconReach);
  DrawLayerPiece(reach, viewport, current_.list, piece);
  return reach.Reach();
}

void FieldLayerDamage::DrawWhole(Painter& painter, const FieldScene& scene, std::int32_t iconReach) {
  current_.frame = FrameOf(scene, iconReach);
  ListLayerPieces(scene, listed_, sharing_);
  RedrawFieldPieces(painter, scene, listed_, {});
  std::swap(current_.list, listed_);
  const std::vector<LayerPiece>& pieces = current_.list.pieces;
  // Room for as many reaches as pieces may come (a selection of all, or a
  // repair's): the record is not moved as it grows.
  std::vector<std::optional<DeviceRect>>& reaches = current_.reaches.ChangeFrom(0);
  reaches.reserve(std::max(pieces.capacity(), pieces.size() + kMostChangedPieces));
  reaches.assign(pieces.size(), std::nullopt);
  DrawPieces(painter, scene.viewport, 0);
  current_.known = true;
  current_.used = ++uses_;
}

std::optional<DeviceRect> FieldLayerDamage::DrawAndReach(Painter& painter, const FieldViewport& viewport,
                                                         const LayerPiece& piece) const {
  DrawLayerPiece(painter, viewport, current_.list, piece);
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

bool FieldLayerDamage::TakeListedIfSame(Record& record) {
  const std::size_t count = listed_.pieces.size();
  if (record.list.pieces.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!record.list.SameLook(i, listed_, i)) return false;
  }
  // Equal keys draw equal pixels; the objects may be others (read back by an undo).
  std::swap(record.list, listed_);
  return true;
}

std::optional<int> FieldLayerDamage::AsideShowing(const FieldScene& scene, std::int32_t iconReach) {
  const Frame frame = FrameOf(scene, iconReach);
  const auto mayShow = [&frame](const Record& r) { return r.known && r.frame == frame; };
  if (std::ranges::none_of(aside_, mayShow)) return std::nullopt;
  ListLayerPieces(scene, listed_, sharing_);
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
  DrawPieces(painter, scene.viewport, appendedFrom_);
  appendedFrom_ = current_.list.pieces.size();
}

void FieldLayerDamage::DrawRepair(Painter& painter, const FieldScene& scene, const Repair& repair) {
  auto* batch = dynamic_cast<PieceBatchPainter*>(&painter);
  if (!batch) {
    RedrawFieldPieces(painter, scene, current_.list, repair.pieces);
    return;
  }
  // On a dense field a moved object's area holds hundreds of pieces, many
  // getting their picture now: shared with helper threads like a whole
  // layer, over the ground and grid put down first. The record already
  // holds their reaches.
  RedrawFieldPieces(painter, scene, current_.list, {});
  StartBatch(scene.viewport, repair.pieces.size());
  for (const LayerPiece* piece : repair.pieces) AddToBatch(*piece);
  std::vector<std::optional<DeviceRect>> reaches(repair.pieces.size());
  batch->DrawPieces(batched_, current_.frame.iconReach, reaches);
}

void FieldLayerDamage::StartBatch(const FieldViewport& viewport, std::size_t count) {
  batch_ = {&viewport, &current_.list};
  // Room for all at once: the batched pieces point at the drawings.
  drawings_.clear();
  drawings_.reserve(count);
  batched_.clear();
  batched_.reserve(count);
}

void FieldLayerDamage::AddToBatch(const LayerPiece& piece) {
  drawings_.emplace_back(batch_, piece);
  // A selected piece's handles are drawn besides the piece its key names.
  const PieceKey* key = piece.style == PieceStyle::Selection ? nullptr : &current_.list.keys[piece.key];
  batched_.push_back({&drawings_.back(), key});
}

void FieldLayerDamage::DrawPieces(Painter& painter, const FieldViewport& viewport, std::size_t from) {
  const std::vector<LayerPiece>& pieces = current_.list.pieces;
  std::vector<std::optional<DeviceRect>>& reaches = current_.reaches.ChangeFrom(from);
  auto* batch = dynamic_cast<PieceBatchPainter*>(&painter);
  if (!batch) {
    for (std::size_t i = from; i < pieces.size(); ++i) reaches[i] = DrawAndReach(painter, viewport, pieces[i]);
    return;
  }
  StartBatch(viewport, pieces.size() - from);
  for (std::size_t i = from; i < pieces.size(); ++i) AddToBatch(pieces[i]);
  batch->DrawPieces(batched_, current_.frame.iconReach, std::span(reaches).subspan(from));
}

std::optional<FieldLayerDamage::Repair> FieldLayerDamage::RepairFor(const FieldScene& scene, std::int32_t iconReach) {
  if (!current_.known || !(FrameOf(scene, iconReach) == current_.frame)) return std::nullopt;
  ListLayerPieces(scene, listed_, sharing_);
  std::vector<LayerPiece>& pieces = current_.list.pieces;
  const std::vector<LayerPiece>& listed = listed_.pieces;
  const LayerReaches& reaches = current_.reaches;
  const auto same = [&](std::size_t i, std::size_t j) { return current_.list.SameLook(i, listed_, j); };

  // Pieces that only came after all the others are drawn over the layer.
  // On a large field the record's pieces are compared in parts by helper
  // threads too (a select-all adds as many as there are): the first that
  // differs is the least of those that the parts found.
  const auto firstOther = [&] {
    const std::size_t count = pieces.size();
    const std::size_t parts = (count + kComparedAtATime - 1) / kComparedAtATime;
    std::atomic<std::size_t> first{count};
    std::atomic<std::size_t> next{0};
    ShareParts(sharing_, parts, kComparedPartsPerHelper, [&](int) {
      for (std::size_t part = next++; part < parts; part = next++) {
        const std::size_t from = part * kComparedAtATime;
        // A part after one that differs tells nothing more.
        if (from >= first.load()) break;
        const std::size_t end = std::min(count, from + kComparedAtATime);
        std::size_t i = from;
        while (i < end && same(i, i)) ++i;
        if (i == end) continue;
        for (std::size_t least = first.load(); i < least && !first.compare_exchange_weak(least, i);) {
        }
        break;
      }
    });
    return first.load();
  };
  if (listed.size() > pieces.size() && firstOther() == pieces.size()) {
    const bool many = listed.size() - pieces.size() > kMostChangedPieces;
    // Many of them may be on a layer set aside (the undo of their removal): drawn whole, it comes back.
    if (many && AsideShowingListed(current_.frame)) return std::nullopt;
    Repair repair;
    repair.appended = true;
    appendedFrom_ = pieces.size();
    // Many of them: the layer without them is set aside, for when they go
    // again. Its pieces go there as they are and the listed ones take their
    // place; the present reaches grow where they stand (the record has room
    // for them) and are lent to the record set aside. So only the new
    // pieces' memory is written for the first time, not the whole record's
    // again, and its pages are mapped at once.
    if (many) {
      const int place = AsidePlaceToUse();
      Record& aside = aside_[static_cast<std::size_t>(place)];
      aside.known = true;
      aside.frame = current_.frame;
      std::swap(aside.list, current_.list);
      aside.reaches = current_.reaches.Lend();
      aside.used = ++uses_;
      repair.setAsideTo = place;
    }
    // The list that the record had (or that the place set aside had) is the scratch list from here on.
    std::swap(current_.list, listed_);
    std::vector<std::optional<DeviceRect>>& grown = current_.reaches.ChangeFrom(reaches.size());
    ReserveMapped(grown, pieces.size() - grown.size());
    grown.resize(pieces.size(), std::nullopt);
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
  // Where the first group that changed starts to differ: the record's
  // reaches change from there on.
  std::size_t firstChange = 0;
  std::size_t o = 0;
  std::size_t n = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const PieceStyle style = kStylesInOrder[g];
    const std::size_t oEnd = GroupEnd(pieces, o, style);
    const std::size_t nEnd = GroupEnd(listed, n, style);
    const std::size_t shorter = std::min(oEnd - o, nEnd - n);
    std::size_t head = 0;
    while (head < shorter && same(o + head, n + head)) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && same(oEnd - 1 - tail, nEnd - 1 - tail)) ++tail;
    groups[g] = {o, oEnd, n, nEnd, head, tail};
    if (gone.empty() && made == 0) firstChange = o + head;
    if (groups[g].sameCount()) {
      for (std::size_t i = head; i < oEnd - o - tail; ++i) {
        if (same(o + i, n + i)) continue;
        gone.push_back(reaches[o + i]);
        ++made;
      }
    } else {
      for (std::size_t i = o + head; i < oEnd - tail; ++i) gone.push_back(reaches[i]);
      made += nEnd - n - head - tail;
    }
    // Too many: the record still tells what the layer shows.
    if (gone.size() + made > kMostChangedPieces) return std::nullopt;
    o = oEnd;
    n = nEnd;
  }

  // The pieces that changed, in the scene's order; then the record takes
  // the scene's pieces.
  std::vector<std::size_t> changed;  // indices of pieces to measure
  for (const Group& group : groups) {
    for (std::size_t i = group.n + group.head; i < group.nEnd - group.tail; ++i) {
      if (!group.sameCount() || !same(group.o + i - group.n, i)) changed.push_back(i);
    }
  }
  std::swap(current_.list, listed_);
  if (gone.empty() && made == 0) return Repair{};
  std::vector<std::optional<DeviceRect>>& changing = current_.reaches.ChangeFrom(firstChange);
  // The middles of the reaches that changed in length are made as long as
  // the scene's, last group first so that the groups before keep their places.
  for (std::size_t g = groups.size(); g-- > 0;) {
    const Group& group = groups[g];
    if (group.sameCount()) continue;
    const auto middle = changing.begin() + static_cast<std::ptrdiff_t>(group.o + group.head);
    const std::size_t was = group.oEnd - group.o - group.head - group.tail;
    const std::size_t is = group.nEnd - group.n - group.head - group.tail;
    if (is > was) {
      changing.insert(middle + static_cast<std::ptrdiff_t>(was), is - was, std::nullopt);
    } else {
      changing.erase(middle + static_cast<std::ptrdiff_t>(is), middle + static_cast<std::ptrdiff_t>(was));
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
    changing[i] = Measure(scene.viewport, pieces[i]);
    spread(changing[i]);
  }

  Repair repair;
  if (everywhere) area = {0, 0, scene.viewport.clientWidth(), scene.viewport.clientBottom()};
  if (Empty(area)) return repair;
  repair.area = area;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!changing[i] || Meet(*changing[i], area)) repair.pieces.push_back(&pieces[i]);
  }
  return repair;
}
