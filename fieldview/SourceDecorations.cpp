/*
 * Draws a sensor source in device coordinates. DrawSource picks by kind between a hatched disc and
 * five concentric rings of kind-specific marks plus an outline circle, then centres the kind's
 * icon over it. DrawFireOut draws a fire's dashed rings, its circle and the put-out icon. A
 * Decorator binds the painter, viewport and source for one call and maps each field point through
 * the viewport on its own. Angles go through a table of 2.5-degree steps across three turns, so
 * every exact multiple gets the same cosine and sine wherever it is used.
 */
#include "fieldview/SourceDecorations.h"

#include <array>
#include <cmath>

#include "fieldview/DrawingPrimitives.h"
#include "fieldview/FieldImages.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Ring g, from 1 to 5, lies at g/6 of the source's radius, so the outermost ring sits at 5/6 r,
// inside the outline circle drawn at r.
constexpr int kRings = 5;

// The decorations' points lie at whole multiples of this many degrees
// within the first three turns; the cosine and sine of each are worked out
// once, from the same angle as for any other point, so they are the same.
constexpr double kAngleStep = 2.5;
// 1080 degrees in 2.5-degree steps gives 432 entries. More than one turn is needed: smoke's spaced
// arcs start as late as 90·5 = 450 degrees and reach 750.
constexpr std::size_t kAngleSteps = 3 * 360 * 2 / 5;

struct CosSin {
  double cos, sin;
};

CosSin CosSinOf(double degrees) {
  const double a = degrees * kDegree;
  return {std::cos(a), std::sin(a)};
}

CosSin CosSinAt(double degrees) {
  // The function-local static is built once, on the first call.
  static const std::array<CosSin, kAngleSteps> table = [] {
    std::array<CosSin, kAngleSteps> t{};
    for (std::size_t i = 0; i < kAngleSteps; ++i) t[i] = CosSinOf(static_cast<double>(i) * kAngleStep);
    return t;
  }();
  // The table is used only for an exact multiple in range. For example, 7.5 gives step 3, and
  // 3·2.5 == 7.5, so table[3] is used. 7.0 gives step 2.8, i = 2, and 5.0 ≠ 7.0, so it is computed
  // directly. Negative angles and angles of 1080 or more are also computed directly.
  const double step = degrees / kAngleStep;
  if (step >= 0.0 && step < static_cast<double>(kAngleSteps)) {
    const auto i = static_cast<std::size_t>(step);
    if (static_cast<double>(i) * kAngleStep == degrees) return table[i];
  }
  return CosSinOf(degrees);
}

// Decorations are drawn point by point in field centimetres: each point is
// mapped on its own.
struct Decorator {
  Painter& painter;
  const FieldViewport& viewport;
  const CThing& source;

  float r() const { return source.m_size1; }
  DevicePoint At(double radius, double degrees) const {
    const CosSin turn = CosSinAt(degrees);
    return viewport.FieldToDevice(static_cast<float>(source.m_x + radius * turn.cos),
                                  static_cast<float>(source.m_y + radius * turn.sin));
  }
  DeviceRect Box(double radius) const {
    const auto rr = static_cast<float>(radius);
    return viewport.FieldRectToDevice(source.m_x - rr, source.m_y - rr, source.m_x + rr, source.m_y + rr);
  }
  // The arc of the circle `radius` from `from` to `to` degrees, counter-clockwise.
  void Arc(double radius, double from, double to) const {
    const DeviceRect box = Box(radius);
    // The centre and radius come from the mapped box, so the arc rounds the same way as the
    // circles. The 64-bit sums keep two int32 edges from overflowing when added.
    const DevicePoint centre{static_cast<std::int32_t>((static_cast<std::int64_t>(box.left) + box.right) / 2),
                             static_cast<std::int32_t>((static_cast<std::int64_t>(box.top) + box.bottom) / 2)};
    const auto radiusUnits = static_cast<std::int32_t>((static_cast<std::int64_t>(box.right) - box.left) / 2);
    painter.MoveTo(At(radius, from));
    painter.ArcTo(centre, radiusUnits, from, to - from);
  }
  void Line(DevicePoint from, DevicePoint to) const {
    painter.MoveTo(from);
    painter.LineTo(to);
  }

  // Rays of light (or flames): short slanted dashes.
  void Dashes(int g, double k) const {
    // Each dash slants from 0.05 r inside ring k at angle a out to ring k at a + 15. There are
    // twelve dashes, 30 degrees apart. Ring g starts at 15·g, so neighbouring rings are offset by
    // 15 degrees.
    for (double a = 15.0 * g; a < 15.0 * g + 360.0; a += 30.0) Line(At((k - 0.05) * r(), a), At(k * r(), a + 15.0));
  }
  void SoundArcs(double k) const {
    // Six 30-degree arcs with 30-degree gaps between them.
    for (double a = 0.0; a < 360.0; a += 60.0) Arc(k * r(), a, a + 30.0);
  }
  void Chords(double k) const {
    // Twenty-four short chords, each spanning 7.5 degrees, one every 15 degrees.
    for (double a = 0.0; a < 360.0; a += 15.0) Line(At(k * r(), a), At(k * r(), a + 7.5));
  }
  void Zigzag(double k) const {
    // Each group makes three teeth, 5 degrees per stroke, out to ring k and back in, then skips 5
    // degrees, so a group spans 35 degrees. Groups start at 0, 35, …, 350, and the last one ends
    // at 380.
    for (double a = 0.0; a < 360.0;) {
      painter.MoveTo(At((k - 0.05) * r(), a));
      for (int i = 0; i < 3; ++i) {
        a += 5.0;
        painter.LineTo(At(k * r(), a));
        a += 5.0;
        painter.LineTo(At((k - 0.05) * r(), a));
      }
      a += 5.0;
    }
  }
  void SpacedArcs(double k, double start, double length, double spacing) const {
    for (double a = start; a < start + 360.0; a += spacing) Arc(k * r(), a, a + length);
  }

  void Rings() const {
    for (int g = 1; g <= kRings; ++g) {
      const double k = g / 6.0;
      switch (source.m_kind) {
        case THING_LIGHT:
        case THING_FIRE:
          Dashes(g, k);
          break;
        case THING_SOUND:
          SoundArcs(k);
          break;
        case THING_MAGNET:
          Chords(k);
          break;
        case THING_VIBRATION:
          Zigzag(k);
          break;
        case THING_HUMIDITY:
          SpacedArcs(k, 30.0 * g, 45.0, 90.0);
          break;
        case THING_SMOKE:
          SpacedArcs(k, 90.0 * g, 40.0, 60.0);
          break;
        case THING_HUMAN:
        case THING_PRESSURE: {
          // An empty brush leaves the ring as an outline only. Restoring the previous brush hands
          // the caller's painter back unchanged.
          const Brush previous = painter.SetBrush(NullBrush());
          painter.Ellipse(Box(k * r()));
          painter.SetBrush(previous);
          break;
        }
        default:
          // Kinds without a ring pattern leave at the first ring, so they get no rings at all.
          return;
      }
    }
  }

  void Circle() const {
    const Brush previous = painter.SetBrush(NullBrush());
    painter.Ellipse(Box(r()));
    painter.SetBrush(previous);
  }
  // A disc filled with a hatch of the source's colour over what lies below.
  void HatchedDisc(Brush::Hatch hatch) const {
    const Brush previousBrush = painter.SetBrush(HatchBrush(hatch, source.m_colour));
    // A transparent background lets the hatch's gaps show what lies below rather than filling
    // them.
    const BackgroundMode previousMode = painter.SetBackgroundMode(BackgroundMode::Transparent);
    painter.Ellipse(Box(r()));
    painter.SetBackgroundMode(previousMode);
    painter.SetBrush(previousBrush);
  }
  void Icon(ImageId icon) const {
    const DeviceRect box = Box(r());
    painter.DrawIcon(icon, {static_cast<std::int32_t>((static_cast<std::int64_t>(box.left) + box.right) / 2),
                            static_cast<std::int32_t>((static_cast<std::int64_t>(box.top) + box.bottom) / 2)});
  }
};

// The icon of a source kind; 0 for none.
ImageId IconOf(std::int32_t kind) {
  switch (kind) {
    case THING_LIGHT:
      return kLightSourceIcon;
    case THING_SOUND:
      return kSoundSourceIcon;
    case THING_MAGNET:
      return kMagnetIcon;
    case THING_VIBRATION:
      return kVibrationIcon;
    case THING_HUMIDITY:
      return kHumidityIcon;
    case THING_SMOKE:
      return kSmokeIcon;
    case THING_HUMAN:
      return kHumanIcon;
    case THING_FIRE:
      return kFireIcon;
    case THING_LIGHT_GATE:
      return kLightGateIcon;
    case THING_PRESSURE:
      return kPressureIcon;
    default:
      return 0;
  }
}

}  // namespace

void DrawSource(Painter& painter, const FieldViewport& viewport, const CThing& source) {
  const Decorator decorator{painter, viewport, source};
  // The light gate and the bump get a hatched disc instead of rings. Kinds outside
  // THING_LIGHT..THING_BUMP return before anything is drawn, icon included. The bump draws no icon
  // because IconOf gives 0 for it.
  switch (source.m_kind) {
    case THING_LIGHT_GATE:
      decorator.HatchedDisc(Brush::Hatch::DiagonalCross);
      break;
    case THING_BUMP:
      decorator.HatchedDisc(Brush::Hatch::Cross);
      break;
    default:
      if (source.m_kind < THING_LIGHT || source.m_kind > THING_BUMP) return;
      decorator.Rings();
      decorator.Circle();
      break;
  }
  if (const ImageId icon = IconOf(source.m_kind)) decorator.Icon(icon);
}

void DrawFireOut(Painter& painter, const FieldViewport& viewport, const CThing& fire) {
  const Decorator decorator{painter, viewport, fire};
  // Fire's dashes are drawn whatever the object's kind, with no range check.
  for (int g = 1; g <= kRings; ++g) decorator.Dashes(g, g / 6.0);
  decorator.Circle();
  decorator.Icon(kFireOutIcon);
}
