// The field as the view paints it, probed pixel by pixel at several zoom
// levels: floor, colour bands, hatched walls, sources and robots where the
// geometry puts them. And the field window of the program, opened on a
// ".map".
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

#include "ScriptedServices.h"
#include "app/Frames.h"
#include "app/VendrelApp.h"
#include "field/FieldFile.h"
#include "fieldview/FieldImages.h"
#include "fieldview/Hairlines.h"
#include "fieldview/OffscreenFieldView.h"
#include "fieldview/PieceShape.h"
#include "fieldview/PolygonFills.h"
#include "fieldview/QtFieldPainter.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "platform/DocTemplate.h"
#include "tests/fieldview/FieldFixtures.h"
#include "tests/program/ProgramBuilder.h"

namespace {

const QColor kFloor(57, 193, 139);

// The fixture: a black band, a red band, a wall, a light source, a bump.
struct Fixture : FieldFixture {
  Fixture() {
    Add(THING_RECT_BAND, 20.0f, -60.0f, 120.0f, 20.0f);
    Add(THING_CIRCLE_WALL, 200.0f, -80.0f, 25.0f);
    Add(THING_RING_BAND, 100.0f, -200.0f, 50.0f, 30.0f).m_colour = 0x0000FF;
    Add(THING_LIGHT, 250.0f, -200.0f, 30.0f);
  }
};

class Probe {
 public:
  explicit Probe(OffscreenFieldView& view) : view_(view) {}

  QPointF At(float x, float y) const {
    return view_.pictures().ToWindow(view_.core().viewport().FieldToDevice(x, y));
  }
  QColor Colour(float x, float y) const { return view_.frame().pixelColor(At(x, y).toPoint()); }
  // How many pixels of a square around the point are near the colour.
  int Count(float x, float y, int half, const QColor& colour) const {
    const QPoint c = At(x, y).toPoint();
    int n = 0;
    for (int dy = -half; dy <= half; ++dy) {
      for (int dx = -half; dx <= half; ++dx) {
        const QColor p = view_.frame().pixelColor(c + QPoint(dx, dy));
        n += std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                 std::abs(p.blue() - colour.blue()) <
             60;
      }
    }
    return n;
  }

 private:
  OffscreenFieldView& view_;
};

// The ground's pixels of `area` back in each picture, for the next case.
void PutGroundBack(std::initializer_list<QImage*> pictures, const QImage& ground, const QRect& area) {
  for (QImage* picture : pictures) {
    QPainter restore(picture);
    restore.setCompositionMode(QPainter::CompositionMode_Source);
    restore.drawImage(area, ground, area);
  }
}

// Qt's brush for a field brush, and the white ground hatches go over
// where the ground is opaque.
void SetQtBrushAndGround(QPainter& qt, const Brush& brush, BackgroundMode ground) {
  switch (brush.style) {
    case Brush::Style::Null:
      qt.setBrush(Qt::NoBrush);
      break;
    case Brush::Style::Solid:
      qt.setBrush(ToQColor(brush.colour));
      break;
    case Brush::Style::Hatch: {
      const Qt::BrushStyle hatch = brush.hatch == Brush::Hatch::Cross              ? Qt::CrossPattern
                                   : brush.hatch == Brush::Hatch::BackwardDiagonal ? Qt::BDiagPattern
                                                                                   : Qt::DiagCrossPattern;
      qt.setBrush(QBrush(ToQColor(brush.colour), hatch));
      break;
    }
  }
  qt.setBackground(Qt::white);
  qt.setBackgroundMode(ground == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

BlockList MainProgram(int number) {
  ProgramBuilder b("主程序" + std::to_string(number));
  return b.Finish();
}

}  // namespace

class FieldPixelTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<FieldImageSet> images_;

 private slots:
  void init() {
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    images_ = std::make_unique<FieldImageSet>();
  }

  void fieldAtEachZoom_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("3") << 3;
    QTest::newRow("5") << 5;
    QTest::newRow("7") << 7;
  }
  void fieldAtEachZoom() {
    QFETCH(int, zoom);
    Fixture fixture;
    ProgramList programs;
    OffscreenFieldView view(*images_, QSize(800, 600));
    view.core().Bind(&fixture.field, &programs);
    view.core().RedrawField(false);
    while (view.core().viewport().zoom() < zoom) view.core().ZoomOut();
    QCOMPARE(view.core().viewport().zoom(), zoom);
    view.core().PresentFrame();
    const Probe probe(view);

    QCOMPARE(probe.Colour(160.0f, -150.0f), kFloor);
    QCOMPARE(probe.Colour(80.0f, -50.0f), QColor(Qt::black));                      // inside the band
    QCOMPARE(probe.Colour(100.0f, -160.0f), QColor(Qt::red));                      // on the ring
    QCOMPARE(probe.Colour(100.0f, -200.0f), kFloor);                               // its empty centre
    QVERIFY(probe.Count(200.0f, -80.0f, 6, Qt::black) > 10);                       // the wall's hatch
    QVERIFY(probe.Count(200.0f, -80.0f, 6, Qt::white) > 10);                       // and its gaps
    QCOMPARE(probe.Count(200.0f, -80.0f, 6, kFloor), 0);
    QVERIFY(probe.Count(250.0f, -200.0f, 4, QColor(255, 214, 0)) > 5);             // the sun icon
    QVERIFY(probe.Count(280.0f, -200.0f, 2, QColor(255, 255, 0)) > 0);             // the source's circle
    // The rulers: grey strips at the left and bottom.
    QCOMPARE(view.frame().pixelColor(8, 100), QColor(132, 132, 132));
    QCOMPARE(view.frame().pixelColor(400, 593), QColor(132, 132, 132));
  }

  // Ellipses in a one-pixel pen or none, with no brush, a solid one or a
  // hatch on a clear or an opaque ground, come out as Qt's raster engine
  // draws them, pixel for pixel: of every size up to one larger than the
  // painter keeps, anywhere in a large picture (far from its corner as
  // well), within a clip that leaves them just room, and where a clip or
  // the picture's edge cuts them; on the picture and on a clear layer.
  void ellipsesAsTheRasterEngineDrawsThem() {
    const QSize size(1920, 1080);
    struct Look {
      bool pen;
      Brush brush;
      BackgroundMode ground;
    };
    const Colour penColour = 0x2080E1;
    const Colour brushColour = 0x10C040;
    const Look looks[] = {
        {true, NullBrush(), BackgroundMode::Opaque},
        {true, HatchBrush(Brush::Hatch::DiagonalCross, brushColour), BackgroundMode::Transparent},
        {true, HatchBrush(Brush::Hatch::Cross, brushColour), BackgroundMode::Transparent},
        {true, HatchBrush(Brush::Hatch::BackwardDiagonal, brushColour), BackgroundMode::Opaque},
        {true, HatchBrush(Brush::Hatch::DiagonalCross, brushColour), BackgroundMode::Opaque},
        {true, SolidBrush(brushColour), BackgroundMode::Opaque},
        {false, HatchBrush(Brush::Hatch::Cross, brushColour), BackgroundMode::Opaque},
        {false, HatchBrush(Brush::Hatch::DiagonalCross, brushColour), BackgroundMode::Transparent},
        {false, SolidBrush(brushColour), BackgroundMode::Opaque},
    };
    constexpr std::size_t kLooks = std::size(looks);
    struct Case {
      int width, height;
      QPoint at;
      int clipMargin;  // pixels of clip round the box (fewer than none: within it); -1: no clip
      std::size_t look;
    };
    std::vector<Case> cases;
    std::mt19937 random(11);
    const auto anywhere = [&](int w, int h) {
      return QPoint(4 + static_cast<int>(random() % static_cast<unsigned>(size.width() - w - 8)),
                    4 + static_cast<int>(random() % static_cast<unsigned>(size.height() - h - 8)));
    };
    for (int w = 1; w <= 40; ++w) {
      for (int h = 1; h <= 40; ++h) {
        const auto n = static_cast<std::size_t>(w * 7 + h);
        cases.push_back({w, h, anywhere(w, h), -1, 0});
        cases.push_back({w, h, anywhere(w, h), -1, 1 + n % (kLooks - 1)});
        cases.push_back({w, h, QPoint(size.width() - w - 3, size.height() - h - 3), -1, n % kLooks});
        if (n % 5 == 0) cases.push_back({w, h, anywhere(w, h), 2, n / 5 % kLooks});
        if (n % 7 == 0) cases.push_back({w, h, anywhere(w, h), 1, n / 7 % kLooks});
        if (n % 7 == 3 && w >= 9 && h >= 9) cases.push_back({w, h, anywhere(w, h), -(std::min(w, h) / 4 + 1), n / 7 % kLooks});
      }
    }
    for (const int side : {64, 129, 300, 511, 512, 513, 700}) {
      for (std::size_t look = 0; look < kLooks; ++look) {
        cases.push_back({side, side / 2 + 1, anywhere(side, side / 2 + 1), -1, look});
      }
      cases.push_back({side / 3 + 1, side, anywhere(side / 3 + 1, side), 2, 0});
    }
    // Over the picture's edges.
    for (const QPoint at : {QPoint(-5, 300), QPoint(600, -3), QPoint(size.width() - 10, 40), QPoint(70, size.height() - 1)}) {
      for (std::size_t look = 0; look < kLooks; ++look) cases.push_back({24, 17, at, -1, look});
    }
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      QImage ground(size, format);
      for (int y = 0; y < ground.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(ground.scanLine(y));
        for (int x = 0; x < ground.width(); ++x) row[x] = format == QImage::Format_RGB32 ? 0xFF000000u | random() : 0u;
      }
      QImage ours = ground.copy();
      QImage theirs = ground.copy();
      QPen pen(ToQColor(penColour));
      pen.setWidthF(1.0);
      pen.setCapStyle(Qt::FlatCap);
      pen.setJoinStyle(Qt::MiterJoin);
      for (const Case& c : cases) {
        const QRect box(c.at, QSize(c.width, c.height));
        const Look& look = looks[c.look];
        {
          // One logical unit is one pixel: a box's corners (x, y) are pixel (x, -y).
          QtFieldPainter painter(ours, *images_, 1.0, QtFieldPainter::Smoothing::Off);
          QPainter qt(&theirs);
          if (c.clipMargin != -1) {
            // ClipTo adds a pixel round the pixels of its area, and clips
            // to them as a rectangle of reals.
            const QRect clip = box.adjusted(-c.clipMargin, -c.clipMargin, c.clipMargin, c.clipMargin);
            painter.ClipTo({clip.left() + 1, -(clip.top() + 1), clip.right(), -clip.bottom()});
            qt.setClipRect(QRectF(clip));
          }
          painter.SetPen(look.pen ? SolidPen(penColour) : NullPen());
          painter.SetBrush(look.brush);
          painter.SetBackgroundMode(look.ground);
          painter.Ellipse({box.left(), -box.top(), box.right(), -box.bottom()});
          qt.setPen(look.pen ? pen : QPen(Qt::NoPen));
          SetQtBrushAndGround(qt, look.brush, look.ground);
          qt.drawEllipse(box);
        }
        const QRect around = box.adjusted(-4, -4, 4, 4) & ground.rect();
        QVERIFY2(ours.copy(around) == theirs.copy(around),
                 qPrintable(QStringLiteral("%1x%2 at %3,%4, clip %5, look %6, format %7")
                                .arg(c.width)
                                .arg(c.height)
                                .arg(c.at.x())
                                .arg(c.at.y())
                                .arg(c.clipMargin)
                                .arg(c.look)
                                .arg(format)));
        // The ground again for the next case.
        PutGroundBack({&ours, &theirs}, ground, around);
      }
    }
  }

  // Rectangles filled with one colour come out as Qt's raster engine fills
  // them, pixel for pixel: small and large (the ground of a whole field,
  // which is filled by several threads), over the picture's edges and
  // beyond it, within a clip, with a raster operation and smoothed; on the
  // picture and on a clear layer.
  void filledRectanglesAsTheRasterEngineFillsThem() {
    const QSize size(1920, 1080);
    struct Case {
      QRect box;
      QRect clip;  // empty: none
      Colour colour;
      bool smooth;
      bool masking;
    };
    std::mt19937 random(47);
    const auto between = [&](int low, int high) {
      return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    const Colour opaque = 0x5AC81E;
    std::vector<Case> cases = {
        {QRect(QPoint(0, 0), size), {}, opaque, false, false},
        {QRect(-50, -20, 3000, 2000), {}, opaque, false, false},
        {QRect(QPoint(0, 0), size), QRect(300, 200, 900, 600), opaque, false, false},
        {QRect(QPoint(0, 0), size), QRect(-10, 500, 4000, 3), opaque, false, false},
        {QRect(QPoint(0, 0), size), {}, opaque, true, false},
        {QRect(QPoint(0, 0), size), {}, opaque, false, true},
        {QRect(1919, 0, 600, 1080), {}, opaque, false, false},
        {QRect(5, 1079, 1800, 900), {}, opaque, false, false},
        {QRect(2000, 20, 900, 900), {}, opaque, false, false},
        {QRect(100, 100, 0, 900), {}, opaque, false, false},
    };
    for (int i = 0; i < 40; ++i) {
      // Between a few pixels and most of the picture, anywhere near it.
      const int width = between(1, 2200);
      const int height = between(1, 1200);
      const QRect box(between(-300, 1900), between(-300, 1070), width, height);
      const QRect clip = i % 3 == 0 ? QRect(between(-100, 1500), between(-100, 900), between(3, 1500), between(3, 900))
                                    : QRect();
      cases.push_back({box, clip, static_cast<Colour>(random() & 0xFFFFFF), i % 8 == 5, false});
    }
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      QImage ground(size, format);
      for (int y = 0; y < ground.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(ground.scanLine(y));
        for (int x = 0; x < ground.width(); ++x) row[x] = format == QImage::Format_RGB32 ? 0xFF000000u | random() : 0u;
      }
      for (const Case& c : cases) {
        QImage ours = ground.copy();
        QImage theirs = ground.copy();
        {
          // One logical unit is one pixel: a box's corners (x, y) are pixel (x, -y).
          QtFieldPainter painter(ours, *images_, 1.0,
                                 c.smooth ? QtFieldPainter::Smoothing::On : QtFieldPainter::Smoothing::Off);
          QPainter qt(&theirs);
          if (!c.clip.isEmpty()) {
            // ClipTo adds a pixel round the pixels of its area.
            const QRect clip = c.clip.adjusted(1, 1, -1, -1);
            painter.ClipTo({clip.left(), -clip.top(), clip.right() + 1, -(clip.bottom() + 1)});
            qt.setClipRect(QRectF(c.clip));
          }
          if (c.masking) painter.SetRasterOp(RasterOp::MaskPenNot);
          const QRect& b = c.box;
          painter.FillSolidRect({b.left(), -b.top(), b.left() + b.width(), -(b.top() + b.height())}, c.colour);
          qt.setRenderHint(QPainter::Antialiasing, c.smooth);
          if (c.masking) qt.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination);
          qt.fillRect(QRectF(b), ToQColor(c.colour));
        }
        QVERIFY2(ours == theirs, qPrintable(QStringLiteral("%1,%2 %3x%4, clip %5,%6 %7x%8, format %9")
                                                .arg(c.box.x())
                                                .arg(c.box.y())
                                                .arg(c.box.width())
                                                .arg(c.box.height())
                                                .arg(c.clip.x())
                                                .arg(c.clip.y())
                                                .arg(c.clip.width())
                                                .arg(c.clip.height())
                                                .arg(format)));
      }
    }
  }

  // Figures of straight lines filled in a solid colour or a hatch come out
  // as Qt's raster engine fills them, pixel for pixel: points anywhere
  // between pixels (on 64ths and between them), on pixel centres, thin,
  // tiny, crossing and touching themselves, several figures at once, with
  // either fill rule, within a clip, on a clear or an opaque ground. Where
  // a point lies too near the picture's edge or beyond it, nothing is
  // written.
  void polygonFillsAsTheRasterEngineFillsThem() {
    const QSize size(640, 480);
    struct Look {
      Qt::BrushStyle brush;
      bool opaqueGround;
    };
    const Look looks[] = {{Qt::SolidPattern, false},    {Qt::CrossPattern, false},    {Qt::BDiagPattern, true},
                          {Qt::DiagCrossPattern, false}, {Qt::DiagCrossPattern, true}, {Qt::CrossPattern, true}};
    const QRgb colour = qRgb(16, 192, 64);
    const QRgb ground = qRgb(250, 240, 230);
    std::mt19937 random(53);
    const auto real = [&](double low, double high) {
      return std::uniform_real_distribution<double>(low, high)(random);
    };
    // Points of the kinds a figure may have, within a box around a centre.
    enum class Grid { Real, Sixty4ths, Centres, Whole };
    const auto pointNear = [&](QPointF centre, double reach, Grid grid) {
      QPointF p(centre.x() + real(-reach, reach), centre.y() + real(-reach, reach));
      switch (grid) {
        case Grid::Real:
          break;
        case Grid::Sixty4ths:
          p = QPointF(std::round(p.x() * 64.0) / 64.0, std::round(p.y() * 64.0) / 64.0);
          break;
        case Grid::Centres:
          p = QPointF(std::floor(p.x()) + 0.5, std::floor(p.y()) + 0.5);
          break;
        case Grid::Whole:
          p = QPointF(std::round(p.x()), std::round(p.y()));
          break;
      }
      return p;
    };
    struct Case {
      std::vector<QPointF> points;
      std::vector<std::size_t> starts;
      Qt::FillRule rule;
      std::size_t look;
      QRect clip;     // empty: none
      bool written;   // within the picture: written, not left to the engine
    };
    std::vector<Case> cases;
    for (int n = 0; n < 1500; ++n) {
      Case c;
      const auto grid = static_cast<Grid>(n % 4);
      const double reach = n % 5 == 0 ? 200.0 : n % 5 == 1 ? 3.0 : 25.0;
      const QPointF centre(real(reach + 2.0, size.width() - reach - 2.0), real(reach + 2.0, size.height() - reach - 2.0));
      const int figures = n % 7 == 3 ? 2 + static_cast<int>(random() % 3) : 1;
      for (int f = 0; f < figures; ++f) {
        c.starts.push_back(c.points.size());
        const int count = 3 + static_cast<int>(random() % 10);
        for (int i = 0; i < count; ++i) c.points.push_back(pointNear(centre, reach, grid));
        switch (n % 11) {
          case 4:  // thin: two points close together, far from the third
            c.points[c.starts.back() + 1] = c.points[c.starts.back()] + QPointF(real(-0.7, 0.7), real(-0.7, 0.7));
            break;
          case 6:  // touching itself: a point again later
            c.points.push_back(c.points[c.starts.back() + 1]);
            c.points.push_back(pointNear(centre, reach, grid));
            break;
          case 8:  // a rectangle of the axes
            c.points.resize(c.starts.back());
            for (const QPointF& p : {QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)}) {
              c.points.push_back(centre + QPointF(std::floor(reach * (p.x() - 0.5)), std::floor(reach * (p.y() - 0.5))));
            }
            break;
          default:
            break;
        }
      }
      c.rule = n % 3 == 0 ? Qt::WindingFill : Qt::OddEvenFill;
      c.look = static_cast<std::size_t>(n) % std::size(looks);
      if (n % 4 == 1) {
        const QPoint corner = (centre - QPointF(real(0, reach), real(0, reach))).toPoint();
        c.clip = QRect(corner, QSize(static_cast<int>(real(1, 2 * reach)), static_cast<int>(real(1, 2 * reach))));
      }
      c.written = true;
      cases.push_back(std::move(c));
    }
    // Near the picture's edges and beyond them: the engine's.
    for (const QPointF outside : {QPointF(0.5, 100), QPointF(100, 0.99), QPointF(639.01, 20), QPointF(30, 479.5),
                                  QPointF(-20, 200), QPointF(700, 900)}) {
      cases.push_back({{QPointF(100, 100), QPointF(200, 150), outside}, {0}, Qt::OddEvenFill, 0, {}, false});
    }
    // Within a pixel of the edges: written.
    cases.push_back({{QPointF(1, 1), QPointF(639, 1), QPointF(639, 479), QPointF(1, 479)}, {0}, Qt::OddEvenFill, 1, {}, true});
    cases.push_back({{QPointF(1, 240), QPointF(639, 1.5), QPointF(639, 479)}, {0}, Qt::WindingFill, 0, {}, true});
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      QImage base(size, format);
      for (int y = 0; y < base.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(base.scanLine(y));
        for (int x = 0; x < base.width(); ++x) row[x] = format == QImage::Format_RGB32 ? 0xFF000000u | random() : 0u;
      }
      QImage ours = base.copy();
      QImage theirs = base.copy();
      for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Look& look = looks[c.look];
        PolygonFills::Paint paint;
        paint.brush = look.brush;
        paint.colour = colour;
        if (look.opaqueGround) paint.opaqueGround = ground;
        const QRect visible = c.clip.isEmpty() ? ours.rect() : c.clip & ours.rect();
        const bool written = PolygonFills::Fill({ours.bits(), ours.bytesPerLine()}, size, visible, c.points, c.starts,
                                                c.rule, paint);
        QCOMPARE(written, c.written);
        QPainterPath path;
        path.setFillRule(c.rule);
        for (std::size_t f = 0; f < c.starts.size(); ++f) {
          const std::size_t to = f + 1 < c.starts.size() ? c.starts[f + 1] : c.points.size();
          const auto begin = c.points.begin();
          path.addPolygon(QPolygonF(QList<QPointF>(begin + static_cast<std::ptrdiff_t>(c.starts[f]),
                                                   begin + static_cast<std::ptrdiff_t>(to))));
          path.closeSubpath();
        }
        if (written) {
          QPainter qt(&theirs);
          if (!c.clip.isEmpty()) qt.setClipRect(QRectF(c.clip));
          qt.setPen(Qt::NoPen);
          qt.setBrush(QBrush(QColor::fromRgb(colour), look.brush));
          qt.setBackground(QColor::fromRgb(ground));
          qt.setBackgroundMode(look.opaqueGround ? Qt::OpaqueMode : Qt::TransparentMode);
          // One figure as a polygon, as the painter gives the engine a polygon.
          if (c.starts.size() == 1) {
            qt.drawPolygon(QPolygonF(QList<QPointF>(c.points.begin(), c.points.end())), c.rule);
          } else {
            qt.drawPath(path);
          }
        }
        const QRect around = path.boundingRect().toAlignedRect().adjusted(-3, -3, 3, 3) & base.rect();
        QVERIFY2(ours.copy(around) == theirs.copy(around),
                 qPrintable(QStringLiteral("case %1, format %2").arg(i).arg(format)));
        PutGroundBack({&ours, &theirs}, base, around);
      }
    }
  }

  // Polygons through the painter, with a one-pixel pen or none, a solid
  // brush, a hatch on either ground or none, either fill rule, clipped or
  // not, whole within the picture or over its edges, come out as Qt draws
  // them.
  void polygonsThroughThePainterAsQtDrawsThem() {
    const QSize size(200, 150);
    struct Look {
      bool pen;
      Brush brush;
      BackgroundMode ground;
    };
    const Colour penColour = 0x2080E1;
    const Colour brushColour = 0x10C040;
    const Look looks[] = {
        {true, SolidBrush(brushColour), BackgroundMode::Opaque},
        {false, SolidBrush(brushColour), BackgroundMode::Opaque},
        {true, HatchBrush(Brush::Hatch::Cross, brushColour), BackgroundMode::Transparent},
        {false, HatchBrush(Brush::Hatch::BackwardDiagonal, brushColour), BackgroundMode::Opaque},
        {true, HatchBrush(Brush::Hatch::DiagonalCross, brushColour), BackgroundMode::Opaque},
        {true, NullBrush(), BackgroundMode::Opaque},
    };
    std::mt19937 random(59);
    const auto coordinate = [&](int low, int high) { return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)); };
    for (int n = 0; n < 600; ++n) {
      const Look& look = looks[static_cast<std::size_t>(n) % std::size(looks)];
      const bool winding = n % 3 == 1;
      const bool clipped = n % 4 == 2;
      // Mostly within the picture; every eighth reaching over its edges.
      const bool over = n % 8 == 7;
      std::vector<DevicePoint> points;
      const int count = 2 + static_cast<int>(random() % 9);
      const int reach = n % 5 == 0 ? 3 : 60;
      const int cx = coordinate(reach + 2, size.width() - reach - 3);
      const int cy = coordinate(reach + 2, size.height() - reach - 3);
      for (int i = 0; i < count; ++i) {
        const int x = over ? coordinate(-20, size.width() + 20) : coordinate(cx - reach, cx + reach);
        const int y = over ? coordinate(-20, size.height() + 20) : coordinate(cy - reach, cy + reach);
        points.push_back({x, -y});  // one logical unit is one pixel: a point (x, y) is pixel (x, -y)
      }
      if (n % 7 == 4) points.push_back(points[1]);  // touching itself
      const QRect clip(coordinate(0, 120), coordinate(0, 90), coordinate(3, 100), coordinate(3, 80));
      QImage ours(size, QImage::Format_RGB32);
      for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(ours.scanLine(y));
        for (int x = 0; x < size.width(); ++x) row[x] = 0xFF000000u | random();
      }
      QImage theirs = ours.copy();
      {
        QtFieldPainter painter(ours, *images_, 1.0, QtFieldPainter::Smoothing::Off);
        if (clipped) painter.ClipTo({clip.left() + 1, -(clip.top() + 1), clip.right(), -clip.bottom()});
        painter.SetPen(look.pen ? SolidPen(penColour) : NullPen());
        painter.SetBrush(look.brush);
        painter.SetBackgroundMode(look.ground);
        if (winding) painter.SetFillRule(FillRule::Winding);
        painter.Polygon(points);
      }
      {
        QPainter qt(&theirs);
        if (clipped) qt.setClipRect(QRectF(clip));
        QPen pen(ToQColor(penColour));
        pen.setWidthF(1.0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        qt.setPen(look.pen ? pen : QPen(Qt::NoPen));
        SetQtBrushAndGround(qt, look.brush, look.ground);
        QPolygonF polygon;
        for (const DevicePoint& p : points) polygon << QPointF(p.x + 0.5, -p.y + 0.5);
        qt.drawPolygon(polygon, winding ? Qt::WindingFill : Qt::OddEvenFill);
      }
      QVERIFY2(ours == theirs, qPrintable(QStringLiteral("case %1").arg(n)));
    }
  }

  // A path of moves, lines, polylines and arcs comes out as its figures
  // closed from a QPainterPath of the same calls: with moves after moves,
  // lines to the point they start from, figures of one point, lines
  // before the first move, arcs after lines, and ended or drawn twice
  // (the second time nothing).
  void pathsComeOutAsFromAQPainterPath() {
    std::mt19937 random(23);
    const auto coordinate = [&](int range) { return static_cast<std::int32_t>(random() % static_cast<unsigned>(range)) + 5; };
    for (int n = 0; n < 300; ++n) {
      QImage ours(120, 100, QImage::Format_RGB32);
      ours.fill(Qt::white);
      QImage theirs = ours.copy();
      QPainterPath path;
      DevicePoint last{5, -5};  // the last point given
      const auto centre = [](DevicePoint p) { return QPointF(p.x + 0.5, -p.y + 0.5); };
      const Colour pen = 0x2080E1;
      const Colour brush = 0x10C040;
      const bool arcs = n % 3 == 0;
      const bool hatched = n % 4 == 1;
      const bool winding = n % 5 == 2;
      {
        // One logical unit is one pixel: a point (x, y) is pixel (x, -y).
        QtFieldPainter painter(ours, *images_, 1.0, QtFieldPainter::Smoothing::Off);
        painter.SetPen(SolidPen(pen));
        painter.SetBrush(hatched ? HatchBrush(Brush::Hatch::Cross, brush) : SolidBrush(brush));
        if (winding) painter.SetFillRule(FillRule::Winding);
        painter.BeginPath();
        const int calls = 1 + static_cast<int>(random() % 12);
        for (int c = 0; c < calls; ++c) {
          const DevicePoint p{coordinate(110), -coordinate(90)};
          const QPointF at = centre(p);
          switch (random() % 7) {
            case 0:
            case 1:
              painter.MoveTo(p);
              path.moveTo(at);
              last = p;
              break;
            case 2:
              // A line to the last point given: where the path is, but after an arc.
              painter.LineTo(last);
              path.lineTo(centre(last));
              break;
            case 3: {
              const std::vector<DevicePoint> line{p, {p.x + 7, p.y}, {p.x + 7, p.y}, {p.x, p.y - 9}};
              painter.Polyline(line);
              path.moveTo(at);
              for (std::size_t i = 1; i < line.size(); ++i) path.lineTo(centre(line[i]));
              last = line.back();
              break;
            }
            case 4:
              if (arcs) {
                const std::int32_t radius = 3 + static_cast<std::int32_t>(random() % 20);
                const double start = static_cast<double>(random() % 360);
                const double sweep = static_cast<double>(random() % 540) - 270.0;
                painter.ArcTo(p, radius, start, sweep);
                path.arcTo(QRectF(at.x() - radius, at.y() - radius, 2.0 * radius, 2.0 * radius), start, sweep);
                break;
              }
              [[fallthrough]];
            default:
              painter.LineTo(p);
              path.lineTo(at);
              last = p;
              break;
          }
        }
        painter.EndPath();
        if (n % 6 == 5) {
          // Ending again ends a path of nothing: nothing is drawn.
          painter.EndPath();
          path = QPainterPath();
        }
        painter.StrokeAndFillPath();
        if (n % 7 == 6) painter.StrokeAndFillPath();
      }
      QPainterPath closed;
      for (const QPolygonF& figure : path.toSubpathPolygons()) {
        closed.addPolygon(figure);
        closed.closeSubpath();
      }
      closed.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
      {
        QPainter qt(&theirs);
        QPen qtPen(ToQColor(pen));
        qtPen.setWidthF(1.0);
        qtPen.setCapStyle(Qt::FlatCap);
        qtPen.setJoinStyle(Qt::MiterJoin);
        qt.setPen(qtPen);
        qt.setBrush(hatched ? QBrush(ToQColor(brush), Qt::CrossPattern) : QBrush(ToQColor(brush)));
        qt.setBackground(Qt::white);
        qt.setBackgroundMode(Qt::OpaqueMode);
        qt.drawPath(closed);
      }
      QVERIFY2(ours == theirs, qPrintable(QString::number(n)));
    }
  }

  // Lines of a one-pixel pen come out as Qt's raster engine strokes them,
  // pixel for pixel: paths of lines (dashes, zigzags, lines shorter than a
  // pixel, long ones, lines turning back, figures closed or not) and arcs,
  // and polygons, at pixel centres and anywhere between, whole or within
  // a clip, on both kinds of picture.
  void hairlinesAsTheRasterEngineStrokesThem() {
    enum class Figure { Dashes, Zigzag, Tiny, Long, Closed, Arcs, Polygon, TinyPolygon };
    struct Case {
      Figure figure;
      bool centred;  // every point at a pixel's centre
      bool clipped;
    };
    std::vector<Case> cases;
    for (const Figure figure : {Figure::Dashes, Figure::Zigzag, Figure::Tiny, Figure::Long, Figure::Closed,
                                Figure::Arcs, Figure::Polygon, Figure::TinyPolygon}) {
      for (const bool centred : {true, false}) {
        for (const bool clipped : {false, true}) cases.push_back({figure, centred, clipped});
      }
    }
    const QSize size(160, 120);
    std::mt19937 random(31);
    const auto real = [&](double from, double to) {
      return std::uniform_real_distribution<double>(from, to)(random);
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      for (const Case& c : cases) {
        for (int n = 0; n < 150; ++n) {
          const auto place = [&](double x, double y) {
            x = std::clamp(x, 2.0, size.width() - 3.0);
            y = std::clamp(y, 2.0, size.height() - 3.0);
            return c.centred ? QPointF(std::floor(x) + 0.5, std::floor(y) + 0.5) : QPointF(x, y);
          };
          // Each step a few pixels or less from the last point.
          const auto near = [&](QPointF p, double reach) {
            return place(p.x() + real(-reach, reach), p.y() + real(-reach, reach));
          };
          QPainterPath path;
          std::vector<QPointF> polygon;
          QPointF at = place(real(10.0, 150.0), real(10.0, 110.0));
          const int count = 1 + static_cast<int>(random() % 40);
          switch (c.figure) {
            case Figure::Dashes:
              for (int i = 0; i < count; ++i) {
                at = place(real(10.0, 150.0), real(10.0, 110.0));
                path.moveTo(at);
                path.lineTo(near(at, 4.0));
              }
              break;
            case Figure::Zigzag:
            case Figure::Tiny:
            case Figure::Long:
            case Figure::Closed: {
              const double reach = c.figure == Figure::Tiny ? 1.6 : c.figure == Figure::Long ? 80.0 : 5.0;
              const QPointF start = at;
              path.moveTo(at);
              for (int i = 0; i < count; ++i) {
                if (random() % 9 == 0) {
                  path.moveTo(at = near(at, 20.0));
                } else {
                  path.lineTo(at = near(at, reach));
                }
              }
              if (c.figure == Figure::Closed) path.lineTo(start);
              break;
            }
            case Figure::Arcs:
              path.moveTo(at);
              for (int i = 0; i < count % 6 + 1; ++i) {
                const double radius = real(0.5, 30.0);
                const QPointF centre = place(real(35.0, 125.0), real(35.0, 85.0));
                if (random() % 2 == 0) path.lineTo(near(at, 6.0));
                path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                           real(0.0, 360.0), real(-400.0, 400.0));
                at = path.currentPosition();
              }
              break;
            case Figure::Polygon:
            case Figure::TinyPolygon:
              polygon.push_back(at);
              for (int i = 1; i < count % 14 + 1; ++i) {
                polygon.push_back(at = random() % 6 == 0 ? at : near(at, c.figure == Figure::TinyPolygon ? 1.2 : 12.0));
              }
              break;
          }
          QImage ground(size, format);
          for (int y = 0; y < size.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(ground.scanLine(y));
            for (int x = 0; x < size.width(); ++x) row[x] = format == QImage::Format_RGB32 ? 0xFF000000u | random() : 0u;
          }
          QImage ours = ground.copy();
          QImage theirs = ground.copy();
          const QRect clip = c.clipped ? QRect(QPoint(static_cast<int>(random() % 80), static_cast<int>(random() % 60)),
                                               QSize(static_cast<int>(random() % 90), static_cast<int>(random() % 70)))
                                       : ours.rect();
          const QRgb colour = 0xFF000000u | random();
          const Hairlines::Canvas canvas{{ours.bits(), ours.bytesPerLine()}, size, clip & ours.rect(), colour};
          QPainter qt(&theirs);
          if (c.clipped) qt.setClipRect(QRectF(clip));
          QPen pen{QColor(colour)};
          pen.setWidthF(1.0);
          pen.setCapStyle(Qt::FlatCap);
          pen.setJoinStyle(Qt::MiterJoin);
          qt.setPen(pen);
          qt.setBrush(Qt::NoBrush);
          // A path ending in a move alone is the engine's (below).
          if (polygon.empty() && !Hairlines::Fits(path, size)) continue;
          if (polygon.empty()) {
            Hairlines::StrokePath(path, canvas);
            qt.strokePath(path, pen);
          } else {
            QVERIFY(Hairlines::Fits(polygon, size));
            Hairlines::StrokePolygon(polygon, canvas);
            qt.drawPolygon(polygon.data(), static_cast<int>(polygon.size()));
          }
          qt.end();
          QVERIFY2(ours == theirs, qPrintable(QStringLiteral("figure %1, centred %2, clipped %3, format %4, case %5")
                                                  .arg(static_cast<int>(c.figure))
                                                  .arg(c.centred)
                                                  .arg(c.clipped)
                                                  .arg(format)
                                                  .arg(n)));
        }
      }
    }
    // A figure of a move alone, or a point outside the picture: left to the engine.
    QPainterPath lone;
    lone.moveTo(5.5, 5.5);
    lone.lineTo(9.5, 7.5);
    lone.moveTo(20.5, 20.5);
    QVERIFY(!Hairlines::Fits(lone, size));
    QPainterPath outside;
    outside.moveTo(5.5, 5.5);
    outside.lineTo(size.width() + 0.5, 7.5);
    QVERIFY(!Hairlines::Fits(outside, size));
    const std::vector<QPointF> cut{{5.5, 5.5}, {9.5, -0.5}, {7.5, 9.5}};
    QVERIFY(!Hairlines::Fits(cut, size));
  }

  // Lines and arcs drawn outside a path are gathered and come out as Qt
  // strokes them from a QPainterPath of the same calls: joined where one
  // starts at the last one's end, over the picture's edge, within a clip,
  // and in several pens one after another.
  void gatheredLinesComeOutAsFromAQPainterPath() {
    std::mt19937 random(43);
    const QSize size(120, 100);
    for (int n = 0; n < 400; ++n) {
      QImage ours(size, QImage::Format_RGB32);
      ours.fill(Qt::white);
      QImage theirs = ours.copy();
      const bool clipped = n % 3 == 1;
      const bool overEdge = n % 5 == 4;
      const auto coordinate = [&](int range) {
        return static_cast<std::int32_t>(random() % static_cast<unsigned>(range)) + (overEdge ? -10 : 5);
      };
      const auto centre = [](DevicePoint p) { return QPointF(p.x + 0.5, -p.y + 0.5); };
      QtFieldPainter painter(ours, *images_, 1.0, QtFieldPainter::Smoothing::Off);
      QPainter qt(&theirs);
      if (clipped) {
        painter.ClipTo({20, -10, 90, -70});  // pixels 19..90 across, 9..70 down, one round about
        qt.setClipRect(QRect(QPoint(19, 9), QPoint(90, 70)));
      }
      QPainterPath path;
      QPointF current(0.0, 0.0);
      const auto stroke = [&](Colour colour) {
        QPen pen(ToQColor(colour));
        pen.setWidthF(1.0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        if (!path.isEmpty()) qt.strokePath(path, pen);
        path = QPainterPath();
      };
      const auto from = [&] {
        if (path.isEmpty() || path.currentPosition() != current) path.moveTo(current);
      };
      for (const Colour colour : {Colour{0x2080E1}, Colour{0x10C040}}) {
        painter.SetPen(SolidPen(colour));
        const int calls = 1 + static_cast<int>(random() % 30);
        for (int c = 0; c < calls; ++c) {
          const DevicePoint p{coordinate(overEdge ? 140 : 110), -coordinate(overEdge ? 120 : 90)};
          const DevicePoint near{p.x + static_cast<std::int32_t>(random() % 7) - 3, p.y + static_cast<std::int32_t>(random() % 7) - 3};
          switch (random() % 6) {
            case 0:
              painter.MoveTo(p);
              current = centre(p);
              break;
            case 1: {
              const std::int32_t radius = static_cast<std::int32_t>(random() % 25);
              const double start = static_cast<double>(random() % 360);
              const double sweep = static_cast<double>(random() % 540) - 270.0;
              painter.ArcTo(p, radius, start, sweep);
              from();
              const QPointF at = centre(p);
              path.arcTo(QRectF(at.x() - radius, at.y() - radius, 2.0 * radius, 2.0 * radius), start, sweep);
              current = path.currentPosition();
              break;
            }
            case 2:
              // A dash: a move and a short line.
              painter.MoveTo(p);
              painter.LineTo(near);
              current = centre(p);
              from();
              path.lineTo(current = centre(near));
              break;
            default: {
              const DevicePoint to = random() % 2 == 0 ? p : near;
              painter.LineTo(to);
              from();
              path.lineTo(current = centre(to));
              break;
            }
          }
        }
        // Drawn as the pen changes.
        painter.SetPen(SolidPen(0));
        stroke(colour);
      }
      qt.end();
      QVERIFY2(ours == theirs, qPrintable(QString::number(n)));
    }
  }

  // Selection handles, boxes ANDed with the inverted ground, come out as
  // Qt's raster engine draws them: of every size from one row high, over
  // the picture's edges, within a clip, and where boxes overlap.
  void handleBoxesAsTheRasterEngineDrawsThem() {
    std::mt19937 random(5);
    QImage ground(90, 70, QImage::Format_RGB32);
    for (int y = 0; y < ground.height(); ++y) {
      for (int x = 0; x < ground.width(); ++x) ground.setPixel(x, y, 0xFF000000u | random());
    }
    const Colour colour = 0x0000E1;
    for (const bool clipped : {false, true}) {
      QImage ours = ground.copy();
      QImage theirs = ground.copy();
      // One logical unit is one pixel: a box's corners (x, y) are pixel (x, -y).
      QtFieldPainter painter(ours, *images_, 1.0, QtFieldPainter::Smoothing::Off);
      QPainter qt(&theirs);
      if (clipped) {
        painter.ClipTo({20, -10, 60, -50});  // pixels 19..60 across, 9..50 down, one round about
        qt.setClipRect(QRect(QPoint(19, 9), QPoint(60, 50)));
      }
      painter.SetPen(SolidPen(colour));
      painter.SetBrush(NullBrush());
      painter.SetRasterOp(RasterOp::MaskPenNot);
      QPen pen(ToQColor(colour));
      pen.setWidthF(1.0);
      pen.setCapStyle(Qt::FlatCap);
      pen.setJoinStyle(Qt::MiterJoin);
      qt.setPen(pen);
      qt.setBrush(Qt::NoBrush);
      qt.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination);
      for (int n = 0; n < 400; ++n) {
        const int left = static_cast<int>(random() % 100) - 10;
        const int top = static_cast<int>(random() % 80) - 10;
        const int width = static_cast<int>(random() % 12);
        const int height = static_cast<int>(random() % 12);
        painter.Rectangle({left, -top, left + width, -(top + height)});
        qt.drawRect(QRect(QPoint(left, top), QPoint(left + width, top + height)));
      }
      qt.end();
      QVERIFY2(ours == theirs, clipped ? "clipped" : "whole");
    }
  }

  // A line on to the pixel the last line ended on adds nothing to what
  // the painter draws, in a path or not, so an outline's shape leaves it
  // out: outlines that differ only in such lines have one shape, and
  // draw the same pixels.
  void linesRepeatingTheirEndDrawNothingMore() {
    std::mt19937 random(9);
    const double pixelsPerUnit = 0.37;
    const auto pixel = [&](std::int32_t v) { return std::round(v * pixelsPerUnit); };
    for (int n = 0; n < 60; ++n) {
      // Points a few pixels apart, some on the pixel of the one before.
      std::vector<DevicePoint> points;
      DevicePoint at{static_cast<std::int32_t>(random() % 100) + 40, -static_cast<std::int32_t>(random() % 80) - 40};
      for (int i = 0; i < 12; ++i) {
        at.x += static_cast<std::int32_t>(random() % 9) - 4;
        at.y += static_cast<std::int32_t>(random() % 9) - 4;
        points.push_back(at);
      }
      // Each point again, or a point beside it on the same pixel, and at times once more.
      const auto besides = [&](DevicePoint p) {
        for (const DevicePoint q : {DevicePoint{p.x + 1, p.y}, DevicePoint{p.x - 1, p.y - 1}}) {
          if (pixel(q.x) == pixel(p.x) && pixel(q.y) == pixel(p.y)) return q;
        }
        return p;
      };
      const bool inPath = n % 2 == 1;
      const auto draw = [&](Painter& p, bool repeated) {
        p.SetPen(SolidPen(0x0000E1));
        p.SetBrush(NullBrush());
        if (inPath) p.BeginPath();
        p.MoveTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
          p.LineTo(points[i]);
          if (repeated) p.LineTo(besides(points[i]));
          if (repeated && i % 3 == 0) p.LineTo(points[i]);
        }
        if (inPath) {
          p.EndPath();
          p.StrokeAndFillPath();
        }
      };
      QImage plain(200, 160, QImage::Format_RGB32);
      plain.fill(Qt::white);
      QImage repeated = plain.copy();
      PieceShape plainShape(pixelsPerUnit);
      PieceShape repeatedShape(pixelsPerUnit);
      {
        QtFieldPainter onPlain(plain, *images_, pixelsPerUnit, QtFieldPainter::Smoothing::Off);
        QtFieldPainter onRepeated(repeated, *images_, pixelsPerUnit, QtFieldPainter::Smoothing::Off);
        PieceShape copying(pixelsPerUnit, &onRepeated);
        draw(onPlain, false);
        draw(copying, true);
        draw(plainShape, false);
        draw(repeatedShape, true);
        QVERIFY(repeatedShape.stampable());
        QCOMPARE(copying.calls(), repeatedShape.calls());
      }
      QVERIFY2(plain == repeated, qPrintable(QString::number(n)));
      QCOMPARE(plainShape.calls(), repeatedShape.calls());
    }
  }

  void robotsRunOnTheField() {
    Fixture fixture;
    ProgramList programs;
    programs.push_back(std::make_unique<BlockList>(MainProgram(1)));
    programs.push_back(std::make_unique<BlockList>(MainProgram(2)));
    OffscreenFieldView view(*images_, QSize(800, 600));
    view.core().Bind(&fixture.field, &programs);
    FieldViewCore& core = view.core();
    core.OnStartSimulation();
    QVERIFY(core.InSimulation());

    const auto place = [&](float x, float y) {
      const DevicePoint p = core.viewport().FieldToDevice(x, y);
      core.MouseMove(p, {}, {});
      core.MousePress(p, {}, {});
      core.MouseRelease(p, {});
    };
    place(150.0f, -250.0f);
    place(300.0f, -100.0f);
    QVERIFY(view.TakeRunLoop());
    QVERIFY(core.engine().running());
    const Probe probe(view);
    // Each robot is a disc of its radius (10 cm) at its place.
    for (const auto& [x, y] : {std::pair{150.0f, -250.0f}, std::pair{300.0f, -100.0f}}) {
      QVERIFY(probe.Colour(x, y) != kFloor);
      QVERIFY(probe.Colour(x + 7.0f, y) != kFloor);
      QCOMPARE(probe.Colour(x + 14.0f, y), kFloor);
    }
    // The last move placed the second robot: its position from the bottom
    // edge, as far as the mouse's logical units reach.
    const Geometry::PointF second = core.viewport().DeviceToField(core.viewport().FieldToDevice(300.0f, -100.0f));
    QCOMPARE(QString::fromStdString(view.paneText(3)),
             QStringLiteral("位置(厘米) %1,%2").arg(second.x, 5, 'f', 1).arg(second.y + 300.0f, 5, 'f', 1));
  }
};

// The program's field window on a ".map".
class FieldWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void openingAMapShowsTheField() {
    QTemporaryDir data;
    QTemporaryDir files;
    qputenv("CORVAN_DATA_DIR", data.path().toUtf8());
    ScriptedServices services;
    Fixture fixture;
    const QString path = files.filePath(QStringLiteral("f.map"));
    const Bytes bytes = StoreFieldBody(fixture.field);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    file.close();

    CVendrelApp app;
    QVERIFY(app.InitInstance({path}));
    auto* document = qobject_cast<CSimulateDoc*>(app.FieldTemplate()->FirstDocument());
    QVERIFY(document != nullptr);
    CSimulateView* view = document->View();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // The field is drawn once, at the size the window shows it.
    QTRY_COMPARE(view->pictures().fieldRedraws(), std::uint64_t{1});
    QTest::qWait(50);
    QCOMPARE(view->pictures().fieldRedraws(), std::uint64_t{1});
    const QImage& frame = view->pictures().frame();
    const FieldViewport& vp = view->core().viewport();
    const auto at = [&](float x, float y) {
      return frame.pixelColor(view->pictures().ToWindow(vp.FieldToDevice(x, y)).toPoint());
    };
    QCOMPARE(at(80.0f, -50.0f), QColor(Qt::black));
    QCOMPARE(at(160.0f, -150.0f), kFloor);
    auto* frameWindow = qobject_cast<CChild1Frame*>(view->GetParentFrame());
    QVERIFY(frameWindow != nullptr);
    QCOMPARE(frameWindow->StatusPane(2)->text(), QStringLiteral("时间(秒) 00:00:00:000"));
    QVERIFY(services.messages->shown.isEmpty());
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FieldPixelTest pixels;
  FieldWindowTest window;
  return QTest::qExec(&pixels, argc, argv) | QTest::qExec(&window, argc, argv);
}

#include "FieldPixelTest.moc"
