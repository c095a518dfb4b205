// The field layer compared with pictures of the same fields that an earlier,
// plain drawing of every object on its own made (tests/gui/field-pictures):
// every kind of object at several zoom levels, selections with their
// handles, the grid, the earlier release, a high-density screen, the file
// fixtures and the built-in map templates. The field layer may only differ
// from them by rounding: a pixel that changed must find its new colour one
// pixel away in the old picture and its old colour one pixel away in the
// new one, and such pixels stay rare.
//
// CORVAN_FIELD_PICTURES_OUT=folder writes the pictures there instead.
//
// The moves of a gesture draw over the field layer as it stood when the
// gesture began; each of them must show what a whole redraw shows.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <random>
#include <tuple>

#include "field/FieldFile.h"
#include "field/ThingGeometry.h"
#include "fieldview/MapTemplate.h"
#include "fieldview/DeviceMath.h"
#include "fieldview/FieldImageSet.h"
#include "fieldview/OffscreenFieldView.h"
#include "fieldview/QtFieldPainter.h"
#include "program/FileBytes.h"
#include "program/Release.h"
#include "tests/fieldview/FieldFixtures.h"
#include "tests/field/ShapeFixtures.h"
#include "tests/simulation/RandomField.h"
#include "tools/map-template-generator/BuiltInMaps.h"

namespace {

// At most this share of the field's pixels may differ by rounding.
constexpr double kRoundingShare = 0.002;

struct Scene {
  const char* name;
  std::function<void(FieldObjectLists&)> fill;
  int zoom = 5;
  QSize size{640, 480};
  double devicePixelRatio = 1.0;
  bool grid = false;
  int selectEvery = 0;  // every n-th object selected; 0: none
  Release release = Release::Current;
  // Changes made to the field after it was drawn once; the field is then
  // drawn again and only that picture is compared.
  std::function<void(FieldObjectLists&)> edit = {};
};

// Numbers drawn one after another, each in its own statement, so that
// every compiler makes the same field of them.
struct Draws {
  std::mt19937 random;
  float operator()(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
};

// An object of the kind about `size` cm across, somewhere in the area.
std::unique_ptr<CThing> SomeObject(std::int32_t kind, float width, float height, float size, Draws& draw) {
  auto thing = NewThing(kind);
  const float x = draw(0.0f, width);
  const float y = draw(-height, 0.0f);
  const float turn = draw(0.0f, 6.2831855f);
  const float a = draw(0.2f, 1.0f) * size;
  const float b = draw(0.2f, 1.0f) * size;
  const float c = draw(-1.0f, 1.0f) * size;
  const float d = draw(-1.0f, 1.0f) * size;
  const float ratio = draw(0.0f, 1.0f);
  static constexpr std::uint32_t kColours[] = {0x000000, 0xA58260, 0xC3D2DC, 0x0082FA, 0x416E00, 0xFFFFFF, 0x123456};
  thing->m_colour = kColours[static_cast<std::size_t>(draw(0.0f, 6.99f))];
  thing->m_x = x;
  thing->m_y = y;
  switch (ShapeClassForKind(kind)) {
    case ThingShapeClass::Bezier:
      thing->m_pShape = MakeBezier({x, x + c, x + d, x + a}, {y, y + d, y - c, y + b}, ratio * size * 0.3f);
      return thing;
    case ThingShapeClass::Ellipse:
      thing->m_pShape = MakeEllipse(x, y, a / 2, b / 2, turn);
      return thing;
    case ThingShapeClass::EllipticalRing:
      thing->m_pShape = MakeRing(x, y, a / 3, b / 3, a * 0.6f, b * 0.6f, turn);
      return thing;
    case ThingShapeClass::Triangle:
      thing->m_pShape = MakeTriangle({x, y}, {x + c, y + d}, {x + a / 2, y - b / 2});
      return thing;
    case ThingShapeClass::RoundedRectangle:
      thing->m_pShape = MakeRoundedRect(x, y, a, b, ratio, turn);
      return thing;
    case ThingShapeClass::None:
      break;
  }
  switch (kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND:
      thing->m_size1 = a * 1.5f;
      thing->m_size2 = b / 2;
      thing->m_angle1 = turn;
      break;
    case THING_RING_BAND:
    case THING_ARC_BAND:
      thing->m_size1 = a;
      thing->m_size2 = a * ratio * 0.8f;
      thing->m_angle1 = turn;
      thing->m_angle2 = ratio * 6.2831855f;
      break;
    case THING_CURVED_WALL:
    case THING_CURVED_BAND:
      thing->m_size1 = x + c;
      thing->m_size2 = y + d;
      thing->m_angle1 = x + d;
      thing->m_angle2 = y - c;
      thing->m_width = b / 4;
      break;
    default:  // circles and sources
      thing->m_size1 = a / 2;
      break;
  }
  return thing;
}

// Objects of every kind scattered a little past the visible field, so that
// some cross its edges, in random sizes, turns and colours.
void EveryKind(FieldObjectLists& field, int count, float size, std::uint32_t seed) {
  Draws draw{std::mt19937(seed)};
  for (int i = 0; i < count; ++i) {
    const std::int32_t kind = kEveryListedKind[static_cast<std::size_t>(i) % std::size(kEveryListedKind)];
    AddToField(field, SomeObject(kind, 560.0f, 520.0f, size, draw));
  }
}

// Objects larger than the picture, at its corners and edges, and shapes
// at the limits of what they can be.
void Extremes(FieldObjectLists& field) {
  FieldFixture f;
  f.Add(THING_RING_BAND, 200.0f, -200.0f, 900.0f, 850.0f).m_colour = 0x0000FF;
  f.Add(THING_RECT_WALL, -50.0f, -480.0f, 800.0f, 60.0f, 0.05f);
  f.Add(THING_ARC_BAND, 0.0f, 0.0f, 120.0f, 0.0f, 5.5f, 0.5f);          // a pie through angle 0
  f.Add(THING_ARC_BAND, 300.0f, -250.0f, 80.0f, 60.0f, 4.0f, 1.0f);
  f.Add(THING_RING_BAND, 420.0f, -120.0f, 40.0f, 40.0f).m_colour = 0x00FF00;  // equal radii
  f.Add(THING_BUMP, 1.0f, -1.0f, 30.0f);
  f.Add(THING_LIGHT_GATE, 600.0f, -400.0f, 300.0f);
  f.Add(THING_VIBRATION, 330.0f, -420.0f, 200.0f);
  f.Add(THING_CURVED_WALL, 100.0f, -300.0f, 150.0f, -240.0f, 200.0f, -300.0f, 12.0f);
  f.Add(THING_CURVED_BAND, 100.0f, -400.0f, 160.0f, -398.0f, 220.0f, -400.0f, 20.0f);
  f.AddShape(THING_BEZIER_WALL, MakeBezier({-40, 200, 400, 700}, {-100, 100, -600, -50}, 30));
  f.AddShape(THING_ELLIPSE_BAND, MakeEllipse(500, -50, 400, 60, 0.3f));
  field = std::move(f.field);
}

// Moves, recolours, reshapes, removes and adds objects, as editing does.
void EditSome(FieldObjectLists& field) {
  int n = 0;
  for (ThingList& list : field.lists) {
    for (auto& thing : list) {
      switch (n++ % 5) {
        case 0:
          if (thing->m_pShape) {
            thing->m_pShape->MoveBy(7.0f, -3.0f);
          } else {
            thing->m_x += 7.0f;
            thing->m_y -= 3.0f;
          }
          break;
        case 1:
          thing->m_colour ^= 0x00FF00;
          break;
        case 2:
          if (!thing->m_pShape) thing->m_size1 *= 1.3f;
          break;
        default:
          break;
      }
    }
    if (list.size() > 2) list.erase(list.begin() + 1);
  }
  EveryKind(field, 40, 40.0f, 99);
}

// A field file from the fuzz seeds.
std::function<void(FieldObjectLists&)> FromFile(const char* name) {
  return [name](FieldObjectLists& field) {
    const auto bytes = ReadFileBytes(std::string(CORVAN_FIELD_FILES) + "/" + name);
    QVERIFY(bytes.has_value());
    QCOMPARE(LoadFieldBody(*bytes, field), FieldLoadResult::Loaded);
  };
}

std::function<void(FieldObjectLists&)> BuiltIn(std::size_t index) {
  return [index](FieldObjectLists& field) {
    std::vector<BuiltInMap> maps = BuiltInMaps();
    QVERIFY(index < maps.size());
    field = std::move(maps[index].field);
  };
}

std::vector<Scene> Scenes() {
  const auto every = [](int count, float size, std::uint32_t seed) {
    return [=](FieldObjectLists& field) { EveryKind(field, count, size, seed); };
  };
  return {
      {"every-kind-zoom3", every(120, 60.0f, 1), 3},
      {"every-kind-zoom5", every(400, 40.0f, 2), 5},
      {"every-kind-edited", every(300, 40.0f, 7), 5, {640, 480}, 1.0, false, 0, Release::Current, EditSome},
      {"every-kind-zoom10", every(600, 40.0f, 3), 10},
      {"every-kind-selected", every(200, 50.0f, 4), 4, {640, 480}, 1.0, false, 3},
      {"every-kind-grid-hidpi", every(150, 50.0f, 5), 6, {400, 300}, 2.0, true, 5},
      {"every-kind-earlier", every(150, 50.0f, 6), 7, {640, 480}, 1.0, false, 4, Release::Earlier},
      {"extremes", Extremes, 5},
      {"extremes-selected", Extremes, 6, {640, 480}, 1.0, true, 1},
      {"mixed-map", FromFile("mixed.map"), 3},
      {"version1-map", FromFile("version1.map"), 3},
      {"template-1", BuiltIn(0), 4},
      {"template-2", BuiltIn(1), 4},
      {"template-3", BuiltIn(2), 4},
  };
}

// The field area of a picture of the view's size.
QImage FieldPixels(OffscreenFieldView& view, const QImage& picture, double ratio) {
  const DeviceRect& area = view.core().viewport().fieldRect();
  const QPointF topLeft = view.pictures().ToWindow({area.left, area.top}) - QPointF(0.5, 0.5);
  const QPointF bottomRight = view.pictures().ToWindow({area.right, area.bottom}) - QPointF(0.5, 0.5);
  const QRect pixels(QPoint(qRound(topLeft.x() * ratio), qRound(topLeft.y() * ratio)),
                     QPoint(qRound(bottomRight.x() * ratio) - 1, qRound(bottomRight.y() * ratio) - 1));
  return picture.copy(pixels).convertToFormat(QImage::Format_RGB32);
}

// The field area of the field layer as it stands.
QImage FieldArea(OffscreenFieldView& view, double ratio) { return FieldPixels(view, view.pictures().fieldLayer(), ratio); }

// Objects of every kind in one size, shape and turn for each kind, at
// random places (some crossing the picture's edges): many of them fall
// on the pixel grid alike.
enum class Spread { ReachingPast, Inside };
void RepeatedShapes(FieldObjectLists& field, int count, std::uint32_t seed, Spread spread = Spread::ReachingPast) {
  Draws place{std::mt19937(seed)};
  // Inside: well clear of the edges of the picture at zoom level 4.
  const bool inside = spread == Spread::Inside;
  for (int i = 0; i < count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i) % std::size(kEveryListedKind);
    Draws shape{std::mt19937(static_cast<std::uint32_t>(k))};
    auto thing = SomeObject(kEveryListedKind[k], 0.0f, 0.0f, 20.0f, shape);
    const float dx = inside ? place(80.0f, 520.0f) : place(-10.0f, 610.0f);
    const float dy = inside ? place(-380.0f, -80.0f) : place(-460.0f, 10.0f);
    if (thing->m_pShape) {
      if (!thing->m_pShape->MoveBy(dx, dy)) continue;
    } else {
      thing->m_x += dx;
      thing->m_y += dy;
      if (thing->m_kind == THING_CURVED_WALL || thing->m_kind == THING_CURVED_BAND) {
        // Its other two points go with it.
        thing->m_size1 += dx;
        thing->m_size2 += dy;
        thing->m_angle1 += dx;
        thing->m_angle2 += dy;
      }
    }
    AddToField(field, std::move(thing));
  }
}

struct Drawn {
  QImage first;  // the field's first drawing at the scene's zoom (none for an edited scene)
  QImage last;   // after it was drawn again (and edited)
};

// Drawn with so many helper threads sharing the whole layer's drawing.
Drawn DrawScene(const FieldImageSet& images, const Scene& scene, int helpers) {
  SetActiveRelease(scene.release);
  FieldObjectLists field;
  scene.fill(field);
  ProgramList programs;
  OffscreenFieldView view(images, scene.size, scene.devicePixelRatio);
  view.pictures().SetDrawingHelpers(helpers);
  FieldViewCore& core = view.core();
  // Zoomed before the field is bound: its first drawing is at the scene's zoom.
  while (core.viewport().zoom() < scene.zoom) core.ZoomOut();
  core.Bind(&field, &programs);
  core.look().showGrid = scene.grid;
  if (scene.selectEvery > 0) {
    std::vector<CThing*> selection;
    int n = 0;
    for (const ThingList& list : field.lists) {
      for (const auto& thing : list) {
        if (n++ % scene.selectEvery == 0) selection.push_back(thing.get());
      }
    }
    core.edit().SetSelection(std::move(selection));
  }
  Drawn drawn;
  core.RedrawField(false);
  if (scene.edit) {
    core.edit().ClearSelection();
    scene.edit(field);
  } else {
    drawn.first = FieldArea(view, scene.devicePixelRatio);
  }
  core.RedrawField(false);
  drawn.last = FieldArea(view, scene.devicePixelRatio);
  SetActiveRelease(Release::Current);
  return drawn;
}

bool ColourNear(const QImage& image, int x, int y, QRgb colour) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && image.pixel(px, py) == colour) return true;
    }
  }
  return false;
}

struct Difference {
  qsizetype rounded = 0;  // differ, but each colour is found one pixel away in the other picture
  qsizetype other = 0;
  QPoint firstOther;
};

Difference Differences(const QImage& drawn, const QImage& kept) {
  Difference d;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb now = drawn.pixel(x, y);
      const QRgb before = kept.pixel(x, y);
      if (now == before) continue;
      if (ColourNear(kept, x, y, now) && ColourNear(drawn, x, y, before)) {
        ++d.rounded;
      } else if (d.other++ == 0) {
        d.firstOther = {x, y};
      }
    }
  }
  return d;
}

// The mouse with its left button held.
MouseState LeftHeld() {
  MouseState state;
  state.left = true;
  return state;
}

// A field for gestures: known objects of each sort, the others around them.
struct GestureField {
  FieldObjectLists field;
  CThing* band = nullptr;     // a rectangular band from (200, -200), 80 by 40
  CThing* ellipse = nullptr;  // an elliptical wall about (420, -300)

  GestureField() {
    EveryKind(field, 150, 40.0f, 11);
    FieldFixture f;
    band = &f.Add(THING_RECT_BAND, 200.0f, -200.0f, 80.0f, 40.0f);
    band->m_colour = 0xFF8000;
    ellipse = &f.AddShape(THING_ELLIPSE_WALL, MakeEllipse(420.0f, -300.0f, 60.0f, 30.0f, 0.4f));
    AppendFieldLists(field, std::move(f.field));
  }
};

// A point inside the object near its anchor, for the mouse to press on.
std::optional<Geometry::PointF> PointOn(const CThing& thing) {
  for (const float dx : {0.0f, 2.0f, 10.0f, 30.0f}) {
    for (const float dy : {0.0f, -2.0f, 2.0f, -10.0f, 10.0f}) {
      if (PointInThing(thing, thing.m_x + dx, thing.m_y + dy)) return Geometry::PointF{thing.m_x + dx, thing.m_y + dy};
    }
  }
  return std::nullopt;
}

// The view that brings its field layer up to date after each edit, and
// one that draws its layer whole, over the same field; the first shares
// its whole drawings with helper threads, the second draws alone.
struct EditedTwice {
  GestureField g;
  ProgramList programs;
  OffscreenFieldView edited;
  OffscreenFieldView whole;
  Draws draw{std::mt19937(23)};

  EditedTwice(const FieldImageSet& images, double ratio)
      : edited(images, {480, 360}, ratio), whole(images, {480, 360}, ratio) {
    // The view that edits draws whole layers with helpers, the other alone.
    edited.pictures().SetDrawingHelpers(3);
    whole.pictures().SetDrawingHelpers(0);
    // More objects than an edit redraws in part, small ones.
    EveryKind(g.field, 200, 12.0f, 29);
    for (OffscreenFieldView* view : {&edited, &whole}) {
      view->core().ZoomOut();
      view->core().Bind(&g.field, &programs);
    }
    std::vector<CThing*> selection;
    int n = 0;
    for (const ThingList& list : g.field.lists) {
      for (const auto& thing : list) {
        if (n++ % 9 == 0) selection.push_back(thing.get());
      }
    }
    edited.core().edit().SetSelection(std::move(selection));
    // Twice: the second time the pieces come back from their pictures.
    edited.core().RedrawField(false);
    edited.core().RedrawField(false);
    edited.core().PresentFrame();
  }

  CThing* SomeThing() {
    std::vector<CThing*> all;
    for (const ThingList& list : g.field.lists) {
      for (const auto& thing : list) all.push_back(thing.get());
    }
    return all[static_cast<std::size_t>(draw(0.0f, static_cast<float>(all.size()) - 0.01f))];
  }

  // One edit of one object as the field window makes it; its name.
  QString Edit() {
    FieldViewCore& core = edited.core();
    CThing* thing = SomeThing();
    const std::int32_t kind = thing->m_kind;
    const float dx = draw(-40.0f, 40.0f);
    const float dy = draw(-40.0f, 40.0f);
    switch (static_cast<int>(draw(0.0f, 6.99f))) {
      case 0:
        if (thing->m_pShape) {
          thing->m_pShape->MoveBy(dx, dy);
        } else {
          thing->m_x += dx;
          thing->m_y += dy;
        }
        break;
      case 1:
        if (thing->m_pShape) {
          thing->m_pShape->SetAngle(thing->m_pShape->Angle() + 0.4f);
        } else {
          thing->m_size1 *= 1.4f;
          thing->m_angle1 += 0.3f;
        }
        break;
      case 2:
        thing->m_colour ^= 0x00FF80;
        break;
      case 3:
        core.edit().RemoveFieldObject(thing);
        break;
      case 4:
        AddToField(g.field, SomeObject(kEveryListedKind[static_cast<std::size_t>(draw(0.0f, 20.0f)) %
                                                        std::size(kEveryListedKind)],
                                       560.0f, 520.0f, 40.0f, draw));
        break;
      case 5: {
        const std::optional<Geometry::PointF> on = PointOn(*thing);
        if (!on) return QStringLiteral("nothing");
        const DevicePoint at = core.viewport().FieldToDevice(on->x, on->y);
        const DevicePoint to = Offset(at, static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
        if (!core.viewport().InField(at) || !core.viewport().InField(to)) return QStringLiteral("nothing");
        core.edit().SetSelection({thing});
        core.MousePress(at, {}, {});
        core.MouseMove(Offset(at, 3, 1), {}, LeftHeld());
        core.MouseMove(to, {}, LeftHeld());
        core.MouseRelease(to, {});
        return QStringLiteral("a drag of kind %1").arg(kind);
      }
      default: {
        const std::optional<Geometry::PointF> on = PointOn(*thing);
        if (!on || !core.viewport().InField(core.viewport().FieldToDevice(on->x, on->y))) return QStringLiteral("nothing");
        core.RightPress(core.viewport().FieldToDevice(on->x, on->y), {});
        return QStringLiteral("a right click on kind %1").arg(kind);
      }
    }
    core.RedrawFieldChanges();
    core.PresentFrame();
    return QStringLiteral("a model edit of kind %1").arg(kind);
  }

  // Changes of every object at once, in turn: all selected, none
  // selected, all removed, and that undone.
  int largeEdits = 0;
  QString LargeEdit() {
    FieldViewCore& core = edited.core();
    const int n = largeEdits++;
    switch (n % 4) {
      case 0: {
        std::vector<CThing*> all;
        for (const ThingList& list : g.field.lists) {
          for (const auto& thing : list) all.push_back(thing.get());
        }
        core.edit().SetSelection(std::move(all));
        break;
      }
      case 1:
        core.edit().ClearSelection();
        break;
      case 2:
        if (!core.PushUndoSnapshot()) return QStringLiteral("no undo");
        core.edit().ResetEditMode();
        ClearFieldLists(g.field);
        break;
      default:
        core.Undo();
        return QStringLiteral("the undo of removing everything");
    }
    core.RedrawFieldChanges();
    core.PresentFrame();
    return QStringLiteral("every object at once, step %1").arg(n % 4);
  }

  // The frame of the view that draws whole, with the same selection.
  QImage Whole() {
    whole.core().edit().SetSelection(edited.core().edit().selection());
    whole.core().RedrawField(false);
    whole.core().PresentFrame();
    return whole.frame();
  }
};

// Every way the mouse draws over the field: where it presses, and what is
// selected or being placed before.
struct Gesture {
  const char* name;
  std::function<void(FieldViewCore&, GestureField&)> prepare;
  Geometry::PointF press;
};

std::vector<Gesture> Gestures() {
  const auto select = [](std::function<std::vector<CThing*>(GestureField&)> which) {
    return [which](FieldViewCore& core, GestureField& g) { core.edit().SetSelection(which(g)); };
  };
  const auto place = [](std::int32_t kind) {
    return [kind](FieldViewCore& core, GestureField&) { core.StartPlacing(kind); };
  };
  return {
      {"rubber band", [](FieldViewCore&, GestureField&) {}, {150.0f, -100.0f}},
      {"moving the selection", select([](GestureField& g) {
         std::vector<CThing*> all;
         for (const ThingList& list : g.field.lists) {
           for (const auto& thing : list) all.push_back(thing.get());
         }
         return all;
       }),
       {240.0f, -180.0f}},
      {"a rectangle's corner", select([](GestureField& g) { return std::vector<CThing*>{g.band}; }), {280.0f, -200.0f}},
      {"an ellipse's handle", select([](GestureField& g) { return std::vector<CThing*>{g.ellipse}; }),
       {420.0f, -300.0f}},
      {"a new rectangle", place(THING_RECT_WALL), {150.0f, -100.0f}},
      {"a new ring", place(THING_RING_BAND), {150.0f, -100.0f}},
      {"a new source", place(THING_LIGHT), {150.0f, -100.0f}},
      {"a new curved wall", place(THING_CURVED_WALL), {150.0f, -100.0f}},
      {"a new Bezier band", place(THING_BEZIER_BAND), {150.0f, -100.0f}},
      {"a new rounded rectangle", place(THING_ROUNDED_RECT_WALL), {150.0f, -100.0f}},
  };
}

}  // namespace

class FieldPictureTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<FieldImageSet> images_;

 private slots:
  void initTestCase() {
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    images_ = std::make_unique<FieldImageSet>();
  }

  void fieldLayerAsBefore_data() {
    QTest::addColumn<int>("index");
    const std::vector<Scene> scenes = Scenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) QTest::newRow(scenes[i].name) << static_cast<int>(i);
  }
  void fieldLayerAsBefore() {
    QFETCH(int, index);
    const Scene scene = Scenes()[static_cast<std::size_t>(index)];
    // Every other scene drawn alone, the others shared with three helpers.
    const Drawn drawings = DrawScene(*images_, scene, index % 2 == 0 ? 3 : 0);
    const QString file = QStringLiteral("%1.png").arg(QLatin1String(scene.name));
    const QString out = qEnvironmentVariable("CORVAN_FIELD_PICTURES_OUT");
    if (!out.isEmpty()) {
      QVERIFY(QDir().mkpath(out));
      QVERIFY(drawings.last.save(QDir(out).filePath(file), "PNG"));
      return;
    }
    const QImage kept = QImage(QDir(QStringLiteral(CORVAN_FIELD_PICTURES)).filePath(file)).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!kept.isNull(), qPrintable(file));
    for (const QImage& drawn : {drawings.first, drawings.last}) {
      if (drawn.isNull()) continue;
      Compare(drawn, kept, file);
      if (QTest::currentTestFailed()) return;
    }
  }

  // A whole layer shared among helper threads is the layer drawn alone,
  // pixel for pixel, whichever thread draws which piece: large objects
  // and small ones, crowded and reaching past the picture, selected ones
  // among them, at whole and fractional pixel ratios; the first drawing
  // and the next, which puts pieces back from their pictures.
  void sharedDrawingIsTheDrawingAlone_data() {
    QTest::addColumn<int>("scene");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("helpers");
    const std::vector<Scene> scenes = Scenes();
    for (const auto& [index, ratio, helpers] :
         {std::tuple{0, 2.0, 3}, std::tuple{3, 1.0, 3}, std::tuple{4, 1.5, 3}, std::tuple{1, 1.0, 7},
          std::tuple{8, 1.0, 5}}) {
      QTest::addRow("%s at %g, %d helpers", scenes[static_cast<std::size_t>(index)].name, ratio, helpers)
          << index << ratio << helpers;
    }
  }
  void sharedDrawingIsTheDrawingAlone() {
    QFETCH(int, scene);
    QFETCH(double, ratio);
    QFETCH(int, helpers);
    Scene s = Scenes()[static_cast<std::size_t>(scene)];
    s.devicePixelRatio = ratio;
    const Drawn shared = DrawScene(*images_, s, helpers);
    const Drawn alone = DrawScene(*images_, s, 0);
    for (const auto& [drawn, kept] : {std::pair{shared.first, alone.first}, std::pair{shared.last, alone.last}}) {
      QCOMPARE(drawn.size(), kept.size());
      for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
          if (drawn.pixel(x, y) != kept.pixel(x, y)) QFAIL(qPrintable(QStringLiteral("differ at %1,%2").arg(x).arg(y)));
        }
      }
    }
  }

  void editRedrawsOnlyWhatChangedAsAWholeRedraw_data() {
    QTest::addColumn<int>("release");
    QTest::addColumn<double>("ratio");
    QTest::newRow("current") << static_cast<int>(Release::Current) << 1.0;
    QTest::newRow("current-hidpi") << static_cast<int>(Release::Current) << 2.0;
    QTest::newRow("earlier") << static_cast<int>(Release::Earlier) << 1.0;
    QTest::newRow("earlier-hidpi") << static_cast<int>(Release::Earlier) << 2.0;
  }
  void editRedrawsOnlyWhatChangedAsAWholeRedraw() {
    QFETCH(int, release);
    QFETCH(double, ratio);
    SetActiveRelease(static_cast<Release>(release));
    EditedTwice views(*images_, ratio);
    // The left ruler's metre labels reach a pixel past the ruler, and their
    // smoothed edges are blended anew at every showing: those columns
    // depend on how often the frame was shown, not on the field.
    const QPointF fieldLeft = views.edited.pictures().ToWindow({FieldViewport::kRulerWidth, 0});
    const QRect labelSpill(QPoint(qFloor((fieldLeft.x() - 0.5) * ratio), 0),
                           QSize(qCeil(3 * ratio), views.edited.frame().height()));
    for (int i = 0; i < 40; ++i) {
      const QString edit = i % 10 >= 8 ? views.LargeEdit() : views.Edit();
      const QImage whole = views.Whole();
      const QImage& edited = views.edited.frame();
      QCOMPARE(edited.size(), whole.size());
      std::optional<QPoint> first;
      int differ = 0;
      for (int y = 0; y < edited.height(); ++y) {
        for (int x = 0; x < edited.width(); ++x) {
          if (edited.pixel(x, y) == whole.pixel(x, y) || labelSpill.contains(x, y)) continue;
          if (!first) first = QPoint(x, y);
          ++differ;
        }
      }
      if (first) {
        SetActiveRelease(Release::Current);
        QFAIL(qPrintable(QStringLiteral("edit %1 (%2): %3 pixels differ, the first at %4,%5")
                             .arg(i)
                             .arg(edit)
                             .arg(differ)
                             .arg(first->x())
                             .arg(first->y())));
      }
    }
    SetActiveRelease(Release::Current);
  }

  // Select all draws the selection over the field layer as it stands,
  // each outline put down from the pixels of the first of its shape and
  // the handles written into the pixels: it shows what drawing the whole
  // layer object by object with one plain painter shows. So do so many
  // objects that the selection is drawn in several batches, of stamps
  // alone (put down while the next batch is traced) and of stamps among
  // outlines that reach past the picture.
  void selectAllAsDrawnObjectByObject_data() {
    QTest::addColumn<int>("helpers");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("reachingPast");
    QTest::addColumn<int>("inside");
    QTest::newRow("alone") << 0 << 4 << 2000 << 0;
    QTest::newRow("three helpers") << 3 << 4 << 2000 << 0;
    QTest::newRow("three helpers, nearer") << 3 << 3 << 2000 << 0;
    QTest::newRow("three helpers, batches of stamps") << 3 << 4 << 0 << 11000;
    QTest::newRow("seven helpers, batches of stamps and others") << 7 << 4 << 40 << 11000;
  }
  void selectAllAsDrawnObjectByObject() {
    QFETCH(int, helpers);
    QFETCH(int, zoom);
    QFETCH(int, reachingPast);
    QFETCH(int, inside);
    FieldObjectLists field;
    RepeatedShapes(field, reachingPast, 41);
    RepeatedShapes(field, inside, 42, Spread::Inside);
    ProgramList programs;
    OffscreenFieldView view(*images_, {640, 480});
    view.pictures().SetDrawingHelpers(helpers);
    FieldViewCore& core = view.core();
    while (core.viewport().zoom() < zoom) core.ZoomOut();
    core.Bind(&field, &programs);
    core.RedrawField(false);
    std::vector<CThing*> all;
    for (const ThingList& list : field.lists) {
      for (const auto& thing : list) all.push_back(thing.get());
    }
    core.edit().SetSelection(std::move(all));
    core.RedrawFieldChanges();
    const QImage fast = FieldPixels(view, view.pictures().fieldLayer(), 1.0);

    QImage plain(view.pictures().fieldLayer().size(), QImage::Format_RGB32);
    plain.fill(Qt::white);
    {
      QtFieldPainter painter(plain, *images_, view.pictures().pixelsPerUnit(), QtFieldPainter::Smoothing::Off);
      RedrawField(painter, core.Scene(), false);
    }
    const QImage expected = FieldPixels(view, plain, 1.0);
    QCOMPARE(fast.size(), expected.size());
    for (int y = 0; y < fast.height(); ++y) {
      for (int x = 0; x < fast.width(); ++x) {
        if (fast.pixel(x, y) != expected.pixel(x, y)) {
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }
      }
    }
  }

  // Outside the field area the rulers cover every pixel at each showing,
  // so nothing drawn there before (a preview reaching past the field)
  // outlasts it.
  void rulersAndFieldCoverTheWholePicture() {
    GestureField g;
    ProgramList programs;
    OffscreenFieldView view(*images_, {640, 480});
    view.core().Bind(&g.field, &programs);
    {
      const auto painter = view.PaintFieldLayer();
      painter->FillSolidRect({-100, 100, 2000, -2000}, 0xFF00FF);
    }
    view.core().RedrawField(false);
    view.core().PresentFrame();
    const QImage frame = view.frame().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y) {
      for (int x = 0; x < frame.width(); ++x) {
        if (frame.pixel(x, y) == qRgb(255, 0, 255)) QFAIL(qPrintable(QStringLiteral("pixel %1,%2 left").arg(x).arg(y)));
      }
    }
  }

  void gestureMovesShowAWholeRedraw_data() {
    QTest::addColumn<int>("index");
    const std::vector<Gesture> gestures = Gestures();
    for (std::size_t i = 0; i < gestures.size(); ++i) QTest::newRow(gestures[i].name) << static_cast<int>(i);
  }
  void gestureMovesShowAWholeRedraw() {
    QFETCH(int, index);
    const Gesture gesture = Gestures()[static_cast<std::size_t>(index)];
    GestureField g;
    ProgramList programs;
    OffscreenFieldView view(*images_, {640, 480});
    FieldViewCore& core = view.core();
    core.ZoomOut();
    core.Bind(&g.field, &programs);
    gesture.prepare(core, g);
    core.RedrawField(false);
    core.PresentFrame();
    const FieldViewport& vp = core.viewport();
    const auto to = [&](DevicePoint p) {
      view.SetMouse(p);
      core.MouseMove(p, {}, LeftHeld());
    };
    const DevicePoint press = vp.FieldToDevice(gesture.press.x, gesture.press.y);
    to(press);
    core.MousePress(press, {}, {});
    // Across the field, over the rulers, past the picture, and back; the
    // clicks of the creations that take several.
    const DevicePoint path[] = {
        Offset(press, 40, -30), Offset(press, 150, 60), {5, press.y}, {press.x, vp.clientBottom() + 5},
        {vp.clientWidth() + 50, press.y}, Offset(press, -60, 90), Offset(press, 200, -150), Offset(press, 120, -40)};
    int clicks = 0;
    for (const DevicePoint p : path) {
      to(p);
      const QImage kept = view.frame();
      core.RedrawField(false);  // the next move draws the whole field again
      to(p);
      QVERIFY2(view.frame() == kept, qPrintable(QStringLiteral("%1: the move to %2,%3").arg(gesture.name).arg(p.x).arg(p.y)));
      if (core.mode() == EDIT_CREATING && clicks++ % 3 == 1) {
        core.MouseRelease(p, {});
        core.MousePress(p, {}, {});
      }
    }
    core.MouseRelease(path[std::size(path) - 1], {});
  }

 private:
  static void Compare(const QImage& drawn, const QImage& kept, const QString& file) {
    QCOMPARE(drawn.size(), kept.size());
    const Difference d = Differences(drawn, kept);
    const auto message = QStringLiteral("%1: %2 pixels differ by rounding, %3 otherwise (the first at %4,%5)")
                             .arg(file)
                             .arg(d.rounded)
                             .arg(d.other)
                             .arg(d.firstOther.x())
                             .arg(d.firstOther.y());
    QVERIFY2(d.other == 0, qPrintable(message));
    QVERIFY2(static_cast<double>(d.rounded) <= kRoundingShare * drawn.width() * drawn.height(), qPrintable(message));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FieldPictureTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FieldPictureTest.moc"
