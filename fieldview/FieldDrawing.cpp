// The field layer and what is drawn over it: objects, handles, rulers,
// reference marks and pen trails.
#include "fieldview/FieldDrawing.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "field/BezierThing.h"
#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/RoundedRectangleThing.h"
#include "field/TriangleThing.h"
#include "fieldview/DeviceMath.h"
#include "fieldview/DrawingPrimitives.h"
#include "fieldview/SourceDecorations.h"
#include "fieldview/ThingHandles.h"
#include "fieldview/MappedRoom.h"
#include "fieldview/PartsSharing.h"
#include "program/Release.h"
#include "simulation/SimulationEngine.h"

namespace {

constexpr Colour kGridColour = 0x808040;
constexpr Colour kRulerFill = 0x848484;
constexpr Colour kRulerLines = 0x00FF00;
constexpr Colour kRulerText = 0xFFFFFF;
constexpr Colour kCursorMark = 0xFF0000;
constexpr Colour kSelectionColour = 0x0000E1;
constexpr Colour kReferenceColour = 0xFFFFFF;
// Device x coordinates in the field are offset by the ruler's width, which the grid and the marks
// add to every scaled length.
constexpr std::int32_t kRuler = FieldViewport::kRulerWidth;

// Builds a key from every value that shapes the drawing: the style, kind and colour, the raw bits
// of each float field and of the scale, and both halves of the shape's fingerprint (0 when there
// is no shape). Because floats go in bit for bit, 0.0 and -0.0 give different keys. Word 0 is the
// style, which FullKey later overwrites.
PieceKey KeyOf(const CThing& thing, PieceStyle style, float scale) {
  PieceKey key;
  auto& w = key.words;
  const std::uint64_t geometry = thing.m_pShape ? thing.m_pShape->Fingerprint() : 0;
  w = {static_cast<std::uint32_t>(style),
       static_cast<std::uint32_t>(thing.m_kind),
       thing.m_colour,
       std::bit_cast<std::uint32_t>(thing.m_x),
       std::bit_cast<std::uint32_t>(thing.m_y),
       std::bit_cast<std::uint32_t>(thing.m_size1),
       std::bit_cast<std::uint32_t>(thing.m_size2),
       std::bit_cast<std::uint32_t>(thing.m_angle1),
       std::bit_cast<std::uint32_t>(thing.m_angle2),
       std::bit_cast<std::uint32_t>(thing.m_width),
       std::bit_cast<std::uint32_t>(scale),
       static_cast<std::uint32_t>(geometry),
       static_cast<std::uint32_t>(geometry >> 32)};
  return key;
}

// The drawing behind a key. It holds references to the viewport and the object, so it must not
// outlive the call that hands it to DrawPiece.
class ThingPiece final : public Piece {
 public:
  ThingPiece(const FieldViewport& viewport, const CThing& thing, PieceStyle style)
      : viewport_(viewport), thing_(thing), style_(style) {}

  void Draw(Painter& painter) const override {
    const Colour colour = thing_.m_colour;
    // Each style selects its own pen and brush for the scope of the drawing. A wall is hatched
    // diagonally in its colour, a source and a selection get no brush, and only Source goes
    // through DrawSource instead of DrawThing.
    switch (style_) {
      case PieceStyle::Band: {
        const SelectedTools tools(painter, SolidPen(colour), SolidBrush(colour));
        DrawThing(painter, viewport_, thing_);
        return;
      }
      case PieceStyle::Wall: {
        const SelectedTools tools(painter, SolidPen(colour), HatchBrush(Brush::Hatch::DiagonalCross, colour));
        DrawThing(painter, viewport_, thing_);
        return;
      }
      case PieceStyle::Source: {
        const SelectedTools tools(painter, SolidPen(colour), NullBrush());
        DrawSource(painter, viewport_, thing_);
        return;
      }
      case PieceStyle::Selection: {
        const SelectedTools tools(painter, SolidPen(kSelectionColour), NullBrush());
        DrawThing(painter, viewport_, thing_);
        return;
      }
    }
  }

 private:
  const FieldViewport& viewport_;
  const CThing& thing_;
  PieceStyle style_;
};

void DrawThingPiece(Painter& painter, const FieldViewport& viewport, const CThing& thing, PieceStyle style) {
  // The viewport's scale is part of the key, so the same object at another zoom gets another key.
  painter.DrawPiece(KeyOf(thing, style, viewport.scale()), ThingPiece(viewport, thing, style));
}

void DrawList(Painter& painter, const FieldViewport& viewport, const ThingList& list, PieceStyle style) {
  for (const auto& thing : list) DrawThingPiece(painter, viewport, *thing, style);
}

void DrawSelectedThing(Painter& painter, const FieldViewport& vp, const CThing& thing) {
  // The outline is drawn as a piece, but the handles are drawn directly each time under the
  // selection pen.
  DrawThingPiece(painter, vp, thing, PieceStyle::Selection);
  const SelectedTools tools(painter, SolidPen(kSelectionColour), NullBrush());
  DrawThingHandles(painter, vp, thing);
}

// The objects' pieces in order, each with the key of its own place (the
// keys are worked out apart).
void ListPieces(LayerPieceList& listed, const ThingList& list, PieceStyle style) {
  for (const auto& thing : list) {
    // Each piece's key index is its position at the time it is listed. So for the objects' pieces,
    // keys[i] belongs to pieces[i].
    listed.pieces.push_back({thing.get(), static_cast<std::uint32_t>(listed.pieces.size()), style});
  }
}

// The keys of the first `count` pieces, which are the objects' own. Each
// is read from its object, and the objects lie scattered over the heap: a
// large field's listing waits on memory far more than it computes, so
// helper threads read a share of them each, in parts taken in turn.
constexpr std::size_t kKeysAtATime = 2048;
constexpr std::size_t kKeyPartsPerHelper = 4;

// Splits the count into parts of kKeysAtATime. With a count of 5000 there are 3 parts: [0,2048),
// [2048,4096) and [4096,5000). Every index lies in exactly one part, so no two threads write the
// same key.
void ListKeys(LayerPieceList& listed, std::size_t count, float scale, PartsSharing* sharing) {
  // The vector is sized before any thread starts, so the workers write into fixed slots and it
  // never grows under them.
  listed.keys.resize(count);
  const std::vector<LayerPiece>& pieces = listed.pieces;
  std::vector<PieceKey>& keys = listed.keys;
  const std::size_t parts = (count + kKeysAtATime - 1) / kKeysAtATime;
  std::atomic<std::size_t> next{0};
  ShareParts(sharing, parts, kKeyPartsPerHelper, [&](int) {
    // Each next++ on the atomic hands a part to a single caller. The loop ends for every caller
    // once the counter passes the number of parts, however many run it.
    for (std::size_t part = next++; part < parts; part = next++) {
      const std::size_t end = std::min(count, (part + 1) * kKeysAtATime);
      for (std::size_t i = part * kKeysAtATime; i < end; ++i) keys[i] = KeyOf(*pieces[i].thing, pieces[i].style, scale);
    }
  });
}

// Makes room in the list for `needed` entries, and more that may come: a
// large list is not moved as it grows. Room not written on takes no memory;
// room about to be written for the first time is mapped at once.
template <class T>
void MakeRoom(std::vector<T>& list, std::size_t needed, std::size_t room) {
  // What the list held was written into its memory.
  const std::size_t written = list.size();
  // clear keeps the capacity. If reserve then leaves the buffer where it was, the entries written
  // before are still touched memory.
  list.clear();
  const T* const before = list.data();
  list.reserve(room);
  // Only the memory past the old entries needs mapping, unless reserve moved the buffer. For
  // example, with 100 written, 150 needed and no move, entries 100 to 149 are mapped; after a
  // move, all 150 are.
  const std::size_t mapped = list.data() == before ? written : 0;
  if (needed > mapped) MapForWriting(list.data() + mapped, (needed - mapped) * sizeof(T));
}

void DrawGrid(Painter& painter, const FieldScene& scene) {
  const bool earlier = ActiveRelease().release == Release::Earlier;
  // Under the earlier release the grid is drawn whatever showGrid says, and with a two-pixel pen.
  if (!scene.look.showGrid && !earlier) return;
  const FieldViewport& vp = scene.viewport;
  const SelectedTools tools(painter, Pen{Pen::Style::Solid, earlier ? 2 : 1, kGridColour}, NullBrush());
  const int spacing = GridSpacing(vp.zoom());
  for (int i = 0; static_cast<float>(i) < vp.visibleWidth(); i += spacing) {
    // Vertical lines step across the visible width by the spacing in field units, starting right
    // of the ruler and running down to the field's bottom less the ruler width.
    const std::int32_t x = vp.Length(static_cast<float>(i)) + kRuler;
    painter.MoveTo({x, 0});
    painter.LineTo({x, vp.fieldRect().bottom - kRuler});
  }
  for (int i = 0; static_cast<float>(i) < vp.visibleHeight(); i += spacing) {
    // Horizontal lines take y as 1 minus the scaled distance and run from the ruler's edge to the
    // field's right edge.
    const std::int32_t y = 1 - vp.Length(static_cast<float>(i));
    painter.MoveTo({kRuler, y});
    painter.LineTo({vp.fieldRect().right, y});
  }
}

void DrawTrails(Painter& painter, const FieldScene& scene) {
  const RobotRunArrays& robots = scene.engine.robots();
  if (!robots.allocated()) return;
  // The loop is bounded by the smaller of the main-program count and the robots' count, so no
  // robot past either is read.
  const int count = std::min(scene.engine.CountMainPrograms(), robots.count());
  for (int i = 0; i < count; ++i) {
    for (const CFloatLine& line : robots[i].trails) {
      // Empty trails are skipped, so MoveTo is never asked for a missing first point.
      if (line.points.empty()) continue;
      const SelectedTools tools(painter, SolidPen(line.colour), NullBrush());
      painter.MoveTo(scene.viewport.FieldToDevice(line.points.front().x, line.points.front().y));
      for (std::size_t p = 1; p < line.points.size(); ++p) {
        painter.LineTo(scene.viewport.FieldToDevice(line.points[p].x, line.points[p].y));
      }
    }
  }
}

void DrawSources(Painter& painter, const FieldScene& scene) {
  // Every list from Light up to the last field list is drawn in source style, in list order.
  for (int list = static_cast<int>(FieldList::Light); list < kFieldListCount; ++list) {
    DrawList(painter, scene.viewport, (*scene.field)[static_cast<FieldList>(list)], PieceStyle::Source);
  }
}

// The tick length at i centimetres.
std::int32_t TickLength(int i) {
  // The test for 100 comes first, so a multiple of 100 never gets the length for 50. For example,
  // 300 gives 15, 250 gives 11 and 30 gives 8.
  if (i % 100 == 0) return 15;
  if (i % 50 == 0) return 11;
  return 8;
}

// Integer division: 150 would give "1m". Labels are only asked for at multiples of 100.
std::string MetreLabel(int i) { return std::to_string(i / 100) + "m"; }

// Reference-mark pieces: a guide from the left edge across to the point
// and down to the bottom edge, a circle around it, a label beside it.
struct Marks {
  Painter& painter;
  const FieldViewport& vp;
  // The device x where every guide starts.
  std::int32_t left;
  // The device y where every guide ends.
  std::int32_t bottom;

  // Draws an L: across from the left edge at the point's row to the point, then down the point's
  // column to the bottom.
  void Guide(DevicePoint p) const {
    painter.MoveTo({left, p.y});
    painter.LineTo(p);
    painter.LineTo({p.x, bottom});
  }
  void Circle(DevicePoint p, std::int32_t radius) const { painter.Ellipse(BoxAround(p, radius)); }
  void Label(DevicePoint at, const std::string& text) const { painter.TextOut(at, text); }
  void Point(float x, float y) const {
    const DevicePoint p = vp.FieldToDevice(x, y);
    Guide(p);
    Circle(p, 8);
  }
};

// The centre of an ellipse, an elliptical ring or a rounded rectangle.
std::optional<Geometry::PointF> ShapeCentre(const Thing::CKindThing& shape) {
  // Tries each kind in turn. Any other shape gives nothing, and the caller then draws no guide.
  if (const auto* e = dynamic_cast<const Thing::CEllipseThing*>(&shape)) return e->Centre();
  if (const auto* r = dynamic_cast<const Thing::CEllipticalRingThing*>(&shape)) return r->Centre();
  if (const auto* q = dynamic_cast<const Thing::CRoundedRectangleThing*>(&shape)) return q->Centre();
  return std::nullopt;
}

void RectangleMarks(const Marks& marks, const CThing& thing) {
  const FieldViewport& vp = marks.vp;
  marks.Point(thing.m_x, thing.m_y);
  const float c = std::cos(thing.m_angle1);
  const float s = std::sin(thing.m_angle1);
  const float w = thing.m_size1;
  // The arrow's tip lies 8 field units past the end of the first side along angle1, and its base
  // is 10 units across that end. With x 0, y 0, angle 0 and size1 20, the points are (28,0),
  // (20,-5) and (20,5).
  const DevicePoint arrow[3] = {
      vp.FieldToDevice(thing.m_x + (w + 8.0f) * c, thing.m_y + (w + 8.0f) * s),
      vp.FieldToDevice(thing.m_x + w * c + 5.0f * s, thing.m_y + w * s - 5.0f * c),
      vp.FieldToDevice(thing.m_x + w * c - 5.0f * s, thing.m_y + w * s + 5.0f * c),
  };
  marks.painter.Polygon(arrow);
}

void ShapeMarks(const Marks& marks, const CThing& thing) {
  const FieldViewport& vp = marks.vp;
  // The kind chooses the marks. A shape of another type than the kind expects fails its
  // dynamic_cast and gets no marks.
  switch (thing.m_kind) {
    case THING_BEZIER_WALL:
    case THING_BEZIER_BAND:
      if (const auto* shape = dynamic_cast<const Thing::CBezierThing*>(thing.m_pShape.get())) {
        // Every Bezier point gets a guide, a circle and a label numbered from 1, offset by (2,-2)
        // from the point.
        for (std::size_t n = 0; n < shape->PointsX().size(); ++n) {
          const DevicePoint p = vp.FieldToDevice(shape->PointsX()[n], shape->PointsY()[n]);
          marks.Guide(p);
          marks.Circle(p, 8);
          marks.Label(Offset(p, 2, -2), std::to_string(n + 1));
        }
      }
      return;
    case THING_TRIANGLE_WALL:
    case THING_TRIANGLE_BAND:
      if (const auto* shape = dynamic_cast<const Thing::CTriangleThing*>(thing.m_pShape.get())) {
        // The three triangle vertices get guides and labels but no circle.
        for (int n = 0; n < 3; ++n) {
          const DevicePoint p = vp.FieldToDevice(shape->Vertex(n).x, shape->Vertex(n).y);
          marks.Guide(p);
          marks.Label(Offset(p, 2, -2), std::to_string(n + 1));
        }
      }
      return;
    default:
      // Reached only after DrawReferenceMarks has checked that the shape exists, so the
      // dereference has an object.
      if (const auto centre = ShapeCentre(*thing.m_pShape)) marks.Guide(vp.FieldToDevice(centre->x, centre->y));
      return;
  }
}

}  // namespace

int GridSpacing(int zoom) {
  // For example, zoom 4 gives 10, zooms 5 and 6 give 20, and 7 or more give 30.
  if (zoom <= 4) return 10;
  if (zoom <= 6) return 20;
  return 30;
}

void DrawThing(Painter& painter, const FieldViewport& vp, const CThing& thing) {
  // An object with a shape draws itself at the scale. Otherwise its kind chooses a drawing built
  // from its own fields.
  if (thing.m_pShape) {
    thing.m_pShape->Draw(painter, vp.scale());
    return;
  }
  const DevicePoint anchor = vp.FieldToDevice(thing.m_x, thing.m_y);
  switch (thing.m_kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND:
      DrawRotatedRect(painter, vp.Length(thing.m_size1), vp.Length(thing.m_size2), thing.m_angle1, anchor);
      return;
    case THING_RING_BAND:
      DrawRingBand(painter, vp.Length(thing.m_size1), vp.Length(thing.m_size2), anchor);
      return;
    case THING_ARC_BAND:
      DrawArcBand(painter, vp.Length(thing.m_size1), vp.Length(thing.m_size2), thing.m_angle1, thing.m_angle2, anchor);
      return;
    case THING_CURVED_WALL:
    case THING_CURVED_BAND:
      // The curved kinds keep their second point in size1/size2 and their third in angle1/angle2.
      DrawCurvedBand(painter, vp.Length(thing.m_width), anchor, vp.FieldToDevice(thing.m_size1, thing.m_size2),
                     vp.FieldToDevice(thing.m_angle1, thing.m_angle2));
      return;
    default:
      // Circle walls and every kind from THING_LIGHT to THING_BUMP in enum order draw as a circle
      // of radius size1 about x/y. Any other kind draws nothing.
      if (thing.m_kind == THING_CIRCLE_WALL || (thing.m_kind >= THING_LIGHT && thing.m_kind <= THING_BUMP)) {
        const float r = thing.m_size1;
        painter.Ellipse(vp.FieldRectToDevice(thing.m_x - r, thing.m_y - r, thing.m_x + r, thing.m_y + r));
      }
      return;
  }
}

void DrawThingHandles(Painter& painter, const FieldViewport& vp, const CThing& thing) {
  // Handles are drawn under MaskPenNot, and the previous raster operation is put back afterwards,
  // so the caller's mode is unchanged.
  const RasterOp previous = painter.SetRasterOp(RasterOp::MaskPenNot);
  if (thing.m_pShape) {
    thing.m_pShape->DrawHandles(vp.scale(), painter);
  } else {
    for (const int code : ThingHandleCodes(thing.m_kind)) {
      const FieldRect box = GetThingHandleBox(thing, code);
      painter.Rectangle(vp.FieldRectToDevice(box.left, box.top, box.right, box.bottom));
    }
  }
  painter.SetRasterOp(previous);
}

// The order sets the stacking: background, grid, bands, trails, walls, sources, then the
// selection's outlines and handles on top. Without a field only the background and the grid are
// drawn.
void RedrawField(Painter& painter, const FieldScene& scene, bool drawTrails) {
  const FieldViewport& vp = scene.viewport;
  painter.FillSolidRect(vp.fieldRect(), scene.look.fieldColour);
  DrawGrid(painter, scene);
  if (!scene.field) return;
  DrawList(painter, vp, (*scene.field)[FieldList::Bands], PieceStyle::Band);
  if (drawTrails) DrawTrails(painter, scene);
  DrawList(painter, vp, (*scene.field)[FieldList::Walls], PieceStyle::Wall);
  DrawSources(painter, scene);
  for (const CThing* thing : scene.selection) DrawSelectedThing(painter, vp, *thing);
}

PieceKey LayerPieceList::FullKey(const LayerPiece& piece) const {
  // Several pieces can share one key entry. Overwriting word 0 with the piece's own style gives a
  // selection outline sharing an object's entry a key distinct from the object's.
  PieceKey full = keys[piece.key];
  full.words[0] = static_cast<std::uint32_t>(piece.style);
  return full;
}

// Lists the pieces in the order RedrawField draws them and works out their keys. The selection's
// pieces follow all the objects' pieces.
void ListLayerPieces(const FieldScene& scene, LayerPieceList& list, PartsSharing* sharing) {
  std::size_t objects = 0;
  if (scene.field) {
    for (const ThingList& things : scene.field->lists) objects += things.size();
  }
  // Without a field the selection is ignored.
  const std::size_t selected = scene.field ? scene.selection.size() : 0;
  // Room for them all at once, and for every object selected besides (with
  // keys of their own).
  const std::size_t room = objects + std::max(objects, selected);
  MakeRoom(list.pieces, objects + selected, room);
  MakeRoom(list.keys, objects, room);
  if (!scene.field) return;
  const float scale = scene.viewport.scale();
  ListPieces(list, (*scene.field)[FieldList::Bands], PieceStyle::Band);
  ListPieces(list, (*scene.field)[FieldList::Walls], PieceStyle::Wall);
  for (int things = static_cast<int>(FieldList::Light); things < kFieldListCount; ++things) {
    ListPieces(list, (*scene.field)[static_cast<FieldList>(things)], PieceStyle::Source);
  }
  // Keys are worked out once all the objects are listed and before any selection piece is added,
  // so during ListKeys the keys hold exactly the objects' entries.
  ListKeys(list, objects, scale, sharing);
  // An outline shares the key of the object listed at its place, if it is
  // its own object: a selection of all, taken in the drawing's order, then
  // writes no key at all.
  for (std::size_t i = 0; i < selected; ++i) {
    const CThing* thing = scene.selection[i];
    // The check compares with the object at the same index only. A selection in another order than
    // the drawing's gets new keys even for objects already listed.
    if (i < objects && list.pieces[i].thing == thing) {
      list.pieces.push_back({thing, list.pieces[i].key, PieceStyle::Selection});
      continue;
    }
    // The new key's index is the end of keys, and it is appended just after, so the index and the
    // entry agree.
    list.pieces.push_back({thing, static_cast<std::uint32_t>(list.keys.size()), PieceStyle::Selection});
    list.keys.push_back(KeyOf(*thing, PieceStyle::Selection, scale));
  }
}

void DrawLayerPiece(Painter& painter, const FieldViewport& vp, const LayerPieceList& list, const LayerPiece& piece) {
  painter.DrawPiece(list.FullKey(piece), ThingPiece(vp, *piece.thing, piece.style));
  // Only selection pieces get their handles drawn, directly and under the selection pen.
  if (piece.style != PieceStyle::Selection) return;
  const SelectedTools tools(painter, SolidPen(kSelectionColour), NullBrush());
  DrawThingHandles(painter, vp, *piece.thing);
}

// Draws the caller's pieces, in the caller's order, over a fresh background and grid. Unlike
// RedrawField, it draws no trails.
void RedrawFieldPieces(Painter& painter, const FieldScene& scene, const LayerPieceList& list,
                       std::span<const LayerPiece* const> pieces) {
  painter.FillSolidRect(scene.viewport.fieldRect(), scene.look.fieldColour);
  DrawGrid(painter, scene);
  for (const LayerPiece* piece : pieces) DrawLayerPiece(painter, scene.viewport, list, *piece);
}

void DrawRulers(Painter& painter, const FieldScene& scene, std::optional<DevicePoint> mouse) {
  const FieldViewport& vp = scene.viewport;
  const DeviceRect& field = vp.fieldRect();
  const SelectedTools tools(painter, SolidPen(kRulerLines), SolidBrush(kRulerFill));
  const Colour previousText = painter.SetTextColour(kRulerText);
  const BackgroundMode previousMode = painter.SetBackgroundMode(BackgroundMode::Transparent);

  // Three rectangles: the corner below and left of the field, the left ruler strip, and the bottom
  // ruler strip across to the client's width.
  painter.Rectangle({0, field.bottom, field.left, vp.clientBottom()});
  painter.Rectangle({0, 0, kRuler, field.bottom});
  painter.Rectangle({field.left, field.bottom, vp.clientWidth(), vp.clientBottom()});

  const std::int32_t textHeight = painter.TextHeight();
  // Ticks every 10 field units on both rulers. The left ruler's ticks reach left from x 19, and
  // the bottom ruler's reach up from the field's bottom. Their length follows TickLength.
  for (int i = 0; static_cast<float>(i) < vp.visibleWidth(); i += 10) {
    const std::int32_t d = vp.Length(static_cast<float>(i));
    const std::int32_t length = TickLength(i);
    const std::int32_t y = field.bottom + 1 + d;
    painter.MoveTo({19, y});
    painter.LineTo({19 - length, y});
    painter.MoveTo({field.left + d, field.bottom});
    painter.LineTo({field.left + d, field.bottom - length});
    // Metre labels are written only at whole metres, on both rulers.
    if (i % 100 == 0) {
      painter.TextOut({4, y + textHeight}, MetreLabel(i));
      painter.TextOut({field.left + d, field.bottom}, MetreLabel(i));
    }
  }

  // Cursor marks show only when a mouse position is given and it lies in the field. Setting the
  // pen here replaces the ruler pen for the rest of the function.
  if (mouse && vp.InField(*mouse)) {
    painter.SetPen(SolidPen(kCursorMark));
    painter.MoveTo({0, mouse->y});
    painter.LineTo({19, mouse->y});
    painter.MoveTo({mouse->x, field.bottom});
    painter.LineTo({mouse->x, vp.clientBottom()});
  }
  // The background mode and text colour are restored in the reverse of the order they were set.
  painter.SetBackgroundMode(previousMode);
  painter.SetTextColour(previousText);
}

void DrawReferenceMarks(Painter& painter, const FieldViewport& vp, const CThing& thing) {
  const SelectedTools tools(painter, SolidPen(kReferenceColour), HatchBrush(Brush::Hatch::DiagonalCross, kBlack));
  // Guides start at the device length of field 0 plus the ruler width, and end at the device
  // length of minus the visible height.
  const Marks marks{painter, vp, vp.Length(0.0f) + kRuler, vp.Length(-vp.visibleHeight())};
  // Under the earlier release the object itself is drawn beneath its marks, and an object with a
  // shape gets no marks at all.
  const bool earlier = ActiveRelease().release == Release::Earlier;
  if (earlier) DrawThing(painter, vp, thing);
  if (thing.m_pShape) {
    if (!earlier) ShapeMarks(marks, thing);
    return;
  }
  switch (thing.m_kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND:
      RectangleMarks(marks, thing);
      return;
    case THING_CURVED_WALL:
    case THING_CURVED_BAND: {
      // The curved kinds keep three points in x/y, size1/size2 and angle1/angle2. Each is marked
      // and labelled 1 to 3, offset by (8,8).
      const Geometry::PointF points[3] = {
          {thing.m_x, thing.m_y}, {thing.m_size1, thing.m_size2}, {thing.m_angle1, thing.m_angle2}};
      for (int n = 0; n < 3; ++n) {
        marks.Point(points[n].x, points[n].y);
        const DevicePoint p = vp.FieldToDevice(points[n].x, points[n].y);
        marks.Label(Offset(p, 8, 8), std::to_string(n + 1));
      }
      return;
    }
    default:
      // Kinds from THING_CIRCLE_WALL to THING_BUMP in enum order get a single marked point at x/y.
      // Other kinds get nothing.
      if (thing.m_kind >= THING_CIRCLE_WALL && thing.m_kind <= THING_BUMP) marks.Point(thing.m_x, thing.m_y);
      return;
  }
}

// Draws one trail segment between two field points in its own colour, with no brush.
void DrawTrailStroke(Painter& painter, const FieldViewport& vp, CFloatPoint from, CFloatPoint to, Colour colour) {
  const SelectedTools tools(painter, SolidPen(colour), NullBrush());
  painter.MoveTo(vp.FieldToDevice(from.x, from.y));
  painter.LineTo(vp.FieldToDevice(to.x, to.y));
}
