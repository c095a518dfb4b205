/*
 * Draws the robot builder page through the field Painter. It fills the area black, sets a
 * transparent text background and no brush, then draws in order: the grid, the robot, the mark at
 * the mouse and the sensors. Each later group lands over the earlier ones. Every position comes
 * from the model's layout in area pixels with y down, and the helpers convert to the painter's
 * y-up units only when they call it. Each group sets its own pen and text colour before drawing.
 */
#include "fieldview/RobotBuilderDrawing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr Colour kGridColour = 0x00002E;        // RGB(46, 0, 0)
constexpr Colour kTickedSensorColour = 0x404040;  // RGB(64, 64, 64)
constexpr int kCrossStroke = 8;
constexpr int kPlusStroke = 10;
constexpr int kLabelGap = 5;
constexpr double kDotDegrees = 3.0;
constexpr double kTwoPi = 6.283185307179586;

// Pixel rows grow downwards while the painter's y grows upwards, so the pixel (10, 20) becomes the
// point (10, -20).
DevicePoint At(int x, int y) { return {x, -y}; }
DevicePoint At(PixelPoint p) { return At(p.x, p.y); }

void Line(Painter& painter, PixelPoint a, PixelPoint b) {
  painter.MoveTo(At(a));
  painter.LineTo(At(b));
}

// Takes the angle in radians, counter-clockwise from +x as seen on screen, so the sine is
// subtracted from the pixel y. For example, distance 10 at angle π/2 from (50, 50) gives (50, 40).
// A negative distance points the opposite way, as used for the arrow's far corner.
PixelPoint Along(PixelPoint from, double distance, double angle) {
  return {from.x + static_cast<int>(std::lround(distance * std::cos(angle))),
          from.y - static_cast<int>(std::lround(distance * std::sin(angle)))};
}

void Circle(Painter& painter, PixelPoint centre, int radius) {
  // Negates the top and bottom the same way At does, so the box spans `radius` pixels on every
  // side of the centre.
  painter.Ellipse({centre.x - radius, -(centre.y - radius), centre.x + radius, -(centre.y + radius)});
}

// A circle of short arcs with gaps between them.
void DottedCircle(Painter& painter, PixelPoint centre, int radius) {
  // Draws arcs of kDotDegrees placed every 2·kDotDegrees degrees, which gives 60 arcs of 3° with
  // 3° gaps between them. Each arc begins with a MoveTo to its own start point on the circle.
  // ArcTo takes degrees while Along takes radians, hence the conversion.
  for (double a = 0.0; a < 360.0; a += 2.0 * kDotDegrees) {
    painter.MoveTo(At(Along(centre, radius, a * kTwoPi / 360.0)));
    painter.ArcTo(At(centre), radius, a, kDotDegrees);
  }
}

// Four strokes from the point: diagonal (a cross) or upright (a plus).
void Mark(Painter& painter, PixelPoint p, int length, bool diagonal) {
  // These sign pairs give the four diagonal directions. For the upright mark only i matters: i = 0
  // and 1 go right and left, 2 and 3 go down and up in pixels.
  const int dx[] = {1, 1, -1, -1};
  const int dy[] = {1, -1, 1, -1};
  for (int i = 0; i < 4; ++i) {
    if (diagonal) {
      Line(painter, p, {p.x + dx[i] * length, p.y + dy[i] * length});
    } else {
      const bool across = i < 2;
      const int sign = i % 2 == 0 ? 1 : -1;
      Line(painter, p, {p.x + (across ? sign * length : 0), p.y + (across ? 0 : sign * length)});
    }
  }
}

int TextWidth(Painter& painter, const std::string& text) {
  // The labels are short; a character is about half a line high, wider for
  // anything that is not ASCII.
  int units = 0;
  for (const unsigned char c : text) {
    if (c < 0x80) {
      units += 2;
    } else if ((c & 0xC0) != 0x80) {
      units += 4;
    }
  }
  // Estimates the width rather than measuring it. An ASCII byte counts 2 units, a UTF-8 lead byte
  // 4 units and a continuation byte none, and each unit is 0.3 of the text height. For example,
  // "X=1.00; Y=2.00" is 14 bytes, 28 units, and at height 20 it is 28·20·3/10 = 168.
  return units * painter.TextHeight() * 3 / 10;
}

// One line of text centred on x, its top at `top`, held inside the area.
void CentredText(Painter& painter, const BuilderLayout& layout, const std::string& text, int x, int top) {
  const int width = TextWidth(painter, text);
  const int height = painter.TextHeight();
  // Keeps the box inside the drawing area. Text wider than the area starts at 0, and the top is
  // held the same way against the height.
  int left = std::max(x - width / 2, 0);
  left = std::min(left, std::max(layout.drawing.width - width, 0));
  top = std::clamp(top, 0, std::max(layout.drawing.height - height, 0));
  painter.DrawCentredText({left, -top, left + width, -(top + height)}, text);
}

void DrawGrid(Painter& painter, const BuilderLayout& l) {
  painter.SetPen(SolidPen(kGridColour));
  // The grid step is a fifth of the robot radius, at least 1 so the loops advance even when the
  // radius is 0. Starting at centre % step puts a line through the centre: radius 40 and centre x
  // 101 give step 8 with lines at 5, 13, …, 101, and so on.
  const int step = std::max(l.radius / 5, 1);
  const int w = l.drawing.width;
  const int h = l.drawing.height;
  for (int x = l.centre.x % step; x < w; x += step) Line(painter, {x, 0}, {x, h});
  for (int y = l.centre.y % step; y < h; y += step) Line(painter, {0, y}, {w, y});
}

void DrawRobot(Painter& painter, const RobotBuilderModel& builder) {
  const BuilderLayout& l = builder.layout();
  painter.SetPen(SolidPen(kWhite));
  painter.SetTextColour(kWhite);
  Circle(painter, l.centre, l.radius);
  DottedCircle(painter, l.centre, l.placementRadius);
  Line(painter, {0, l.centre.y}, {l.drawing.width, l.centre.y});
  Line(painter, {l.centre.x, 0}, {l.centre.x, l.drawing.height});
  const int h = painter.TextHeight();
  // Places the X label three text heights in from the right edge, just below the horizontal axis.
  // The Y label goes just right of the vertical axis at the top.
  painter.TextOut(At(l.drawing.width - 3 * h, l.centre.y + 2), "X轴");
  painter.TextOut(At(l.centre.x + 4, 2), "Y轴");

  const double s = builder.StartHeading();
  // Builds a four-point dart. Its tip lies on the robot circle at the start heading, its side
  // corners sit a quarter radius either side of the centre, and its notch lies half a radius along
  // the heading. With the null brush set in DrawBuilderPage, only its outline is drawn.
  const double across = s + kTwoPi / 4.0;
  const DevicePoint arrow[] = {At(Along(l.centre, l.radius, s)), At(Along(l.centre, l.radius * 0.25, across)),
                               At(Along(l.centre, l.radius * 0.5, s)), At(Along(l.centre, -l.radius * 0.25, across))};
  painter.Polygon(arrow);
  painter.TextOut(At(4, 4), "请在虚线圆内设置");
}

void DrawMouse(Painter& painter, const RobotBuilderModel& builder) {
  const auto mouse = builder.mouse();
  if (!mouse) return;
  const bool inside = builder.InPlacementCircle(*mouse);
  // Inside the placement circle the mark is a diagonal cross of 8 pixels, outside it a plus of 10.
  // The label goes 2 pixels below the mark's lower end.
  Mark(painter, *mouse, inside ? kCrossStroke : kPlusStroke, inside);
  const int below = mouse->y + (inside ? kCrossStroke : kPlusStroke) + 2;
  CentredText(painter, builder.layout(), builder.PlacementLabel(*mouse), mouse->x, below);
}

void DrawSensor(Painter& painter, const RobotBuilderModel& builder, int slot) {
  const BuilderLayout& l = builder.layout();
  const PixelPoint p = builder.SlotPoint(slot);
  Mark(painter, p, kCrossStroke, true);
  const int h = painter.TextHeight();
  // Puts the position label below the point and the row name above it, with the name's bottom
  // kLabelGap pixels above the point.
  CentredText(painter, l, builder.SlotLabel(slot), p.x, p.y + kLabelGap);
  CentredText(painter, l, BuilderRowLabel(slot), p.x, p.y - kLabelGap - h);
  if (!IsDirectionalSlot(slot)) return;
  // The heading is stored relative to the start heading, so the start heading is added back here
  // as it is for positions. With radius 60 the arrow reaches 20 pixels, its head is 7.5 long
  // (never under 3), its base lies 12.5 along and its half base is 5.
  const double angle = builder.chosen().m_heading[static_cast<std::size_t>(slot)] + builder.StartHeading();
  const double length = l.radius / 3.0;
  const double head = std::max(l.radius / 8.0, 3.0);
  const double halfBase = l.radius / 12.0;
  const PixelPoint base = Along(p, length - head, angle);
  Line(painter, p, base);
  const DevicePoint triangle[] = {At(Along(p, length, angle)), At(Along(base, halfBase, angle + kTwoPi / 4.0)),
                                  At(Along(base, -halfBase, angle + kTwoPi / 4.0))};
  painter.Polygon(triangle);
}

void DrawSensorIn(Painter& painter, const RobotBuilderModel& builder, int slot, Colour colour) {
  painter.SetPen(SolidPen(colour));
  painter.SetTextColour(colour);
  DrawSensor(painter, builder, slot);
}

// Ticked sensors in grey, then the selected one in white over them, so
// that sensors mounted at one point do not hide it.
void DrawSensors(Painter& painter, const RobotBuilderModel& builder) {
  const int selected = builder.selected();
  for (int slot = 0; slot < BuilderSensorSlots(); ++slot) {
    if (slot != selected && builder.IsTicked(slot)) DrawSensorIn(painter, builder, slot, kTickedSensorColour);
  }
  // Draws a white sensor only for an index in 0..kMaxSensorSlots-1, so -1 (nothing selected) draws
  // none.
  if (selected >= 0 && selected < kMaxSensorSlots) DrawSensorIn(painter, builder, selected, kWhite);
}

}  // namespace

void DrawBuilderPage(Painter& painter, const RobotBuilderModel& builder) {
  const BuilderLayout& l = builder.layout();
  // Covers the area from (0, 0) to (width, -height) in painter units. The transparent mode keeps
  // text from painting a box behind it, and the null brush leaves circles and polygons as
  // outlines.
  painter.FillSolidRect({0, 0, l.drawing.width, -l.drawing.height}, kBlack);
  painter.SetBackgroundMode(BackgroundMode::Transparent);
  painter.SetBrush(NullBrush());
  DrawGrid(painter, l);
  DrawRobot(painter, builder);
  DrawMouse(painter, builder);
  DrawSensors(painter, builder);
}
