// How a layout paints itself: highlight, box, type icon, label, information
// box and connectors, then a compound's yes/no pictures and its children.
// Chart units are multiplied by the zoom; pen widths, arrow heads, corner
// arcs and the "+" marker are in pixels.
#include "editor/FlowDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "editor/FlowSelection.h"
#include "editor/ProgressLayout.h"

namespace ProgramFlowCtrlInter {

// Falls back to the action box picture for any value outside the four cases.
ChartImageRef BoxImageRef(BoxImage box) {
  switch (box) {
    case BoxImage::Program: return {ChartImage::ProgramBox};
    case BoxImage::Loop: return {ChartImage::LoopBox};
    case BoxImage::Sensor: return {ChartImage::SensorBox};
    case BoxImage::Action: return {ChartImage::ActionBox};
  }
  return {ChartImage::ActionBox};
}

namespace {

// Corner radius in pixels: each turn is drawn as a quarter circle of this radius, and the leg
// before a turn stops this far short of its end.
constexpr double kCornerRadius = 4;
constexpr double kLabelPixels = 13;
constexpr double kInformationPixels = 11;

// With no selection nothing counts as selected, so the ghost pass then draws no boxes or branch
// pictures.
bool InSelection(const ChartPaint& paint, const BlockLayout& layout) {
  return paint.selection != nullptr && paint.selection->Contains(&layout);
}

// The direction a leg runs in, as a unit step along its axis (0 for none).
PointF Direction(PointF from, PointF to) {
  // Maps each axis of the difference to -1, 0 or 1, so a leg that does not move gives the zero
  // point.
  const auto sign = [](double d) { return d > 0 ? 1.0 : d < 0 ? -1.0 : 0.0; };
  return {sign(to.x - from.x), sign(to.y - from.y)};
}

// A negative distance steps backwards against the direction, as CornerArc and DrawLigature use it.
PointF Along(PointF point, PointF direction, double distance) {
  return {point.x + direction.x * distance, point.y + direction.y * distance};
}

// The screen angle of a direction: counter-clockwise from three o'clock.
double AngleOf(PointF direction) { return std::atan2(-direction.y, direction.x) * 180.0 / std::numbers::pi; }

// A quarter circle of radius 4 that turns from `before` into `after` at `corner`.
PathStep CornerArc(PointF corner, PointF before, PointF after) {
  // Example: corner (100,100), before (1,0), after (0,1): from is (96,100), centre (96,104), start
  // AngleOf(0,-1) = 90, sweep 0 - 90 = -90, ending at (100,104).
  const PointF from = Along(corner, before, -kCornerRadius);
  const PointF centre = Along(from, after, kCornerRadius);
  const double start = AngleOf({-after.x, -after.y});
  double sweep = AngleOf(before) - start;
  // Keeps the sweep in (-180, 180] so the arc turns the short way; a right-angle turn gives plus
  // or minus 90.
  if (sweep > 180) sweep -= 360;
  if (sweep <= -180) sweep += 360;
  return {.arc = true, .to = Along(corner, after, kCornerRadius), .centre = centre, .radius = kCornerRadius,
          .startDegrees = start, .sweepDegrees = sweep};
}

// A leg with zero direction gets Down when vertical and Right when horizontal.
ArrowDirection ArrowFor(bool vertical, PointF direction) {
  if (vertical) return direction.y < 0 ? ArrowDirection::Up : ArrowDirection::Down;
  return direction.x < 0 ? ArrowDirection::Left : ArrowDirection::Right;
}

// An insertion connector keeps its lit colour even while hovered.
Argb PenColour(bool lit, bool hovered) { return lit ? kLitConnector : hovered ? kHoverConnector : kConnector; }

// A picture beside a compound's box, at chart (x, y).
void DrawBranchImage(ChartCanvas& canvas, ChartImage which, double x, double y, const ChartPaint& paint) {
  // The picture keeps its natural size in chart units, scaled by the zoom, and is faded in the
  // ghost pass.
  const ImageSize size = canvas.SizeOf({which});
  const double z = paint.zoom;
  canvas.DrawImage({which}, {z * x, z * y, z * size.width, z * size.height}, paint.ghostPass ? kGhostOpacity : 1.0);
}

// The yes and no pictures of a compound, whose origin is at chart (X, Y).
struct BranchImages {
  enum Place { None, LeftOfBox, RightOfBox, BelowBox };
  Place yes;
  Place no;
};

void DrawBranchImages(ChartCanvas& canvas, const BlockLayout& layout, double X, double Y, BranchImages places,
                      const ChartPaint& paint) {
  // In the ghost pass only compounds that are in the selection draw their pictures again.
  if (paint.ghostPass && !InSelection(paint, layout)) return;
  const ChartRect box = layout.GetIconRect();
  for (const auto& [which, place] : {std::pair{ChartImage::Yes, places.yes}, std::pair{ChartImage::No, places.no}}) {
    const ImageSize size = canvas.SizeOf({which});
    // Centres the picture on the box by integer division; for a box from 28 to 60 and a picture 12
    // high, middleTop is 28 + 20 / 2 = 38.
    const int middleTop = box.top + (box.bottom - box.top - size.height) / 2;
    switch (place) {
      case BranchImages::LeftOfBox: DrawBranchImage(canvas, which, X + box.left - size.width, Y + middleTop, paint); break;
      case BranchImages::RightOfBox: DrawBranchImage(canvas, which, X + box.right, Y + middleTop, paint); break;
      // Centred on the column axis at X, hanging below the bottom of the box.
      case BranchImages::BelowBox: DrawBranchImage(canvas, which, X - size.width / 2, Y + box.bottom, paint); break;
      case BranchImages::None: break;
    }
  }
}

void DrawChildren(ChartCanvas& canvas, const ChildList& children, double X, double Y, const ChartPaint& paint,
                  FlowMarkers& markers) {
  // Each child adds its own x and y to the compound's origin inside its Draw.
  for (const auto& child : children) child->Draw(canvas, X, Y, paint, markers);
}

}  // namespace

// The base points lie `length` pixels back from the tip, `halfWidth` to each side; a lit or
// hovered head is 11 long and 11 wide instead of 9 by 9.
void DrawArrow(ChartCanvas& canvas, ArrowDirection direction, bool hovered, bool lit, int alpha, PointF tip) {
  const double halfWidth = lit || hovered ? 5.5 : 4.5;
  const double length = lit || hovered ? 11 : 9;
  PointF base1 = tip;
  PointF base2 = tip;
  switch (direction) {
    case ArrowDirection::Left: base1 = {tip.x + length, tip.y - halfWidth}, base2 = {tip.x + length, tip.y + halfWidth}; break;
    case ArrowDirection::Right: base1 = {tip.x - length, tip.y - halfWidth}, base2 = {tip.x - length, tip.y + halfWidth}; break;
    case ArrowDirection::Up: base1 = {tip.x - halfWidth, tip.y + length}, base2 = {tip.x + halfWidth, tip.y + length}; break;
    case ArrowDirection::Down: base1 = {tip.x - halfWidth, tip.y - length}, base2 = {tip.x + halfWidth, tip.y - length}; break;
  }
  // The tip is repeated to close the triangle.
  const PointF polygon[] = {tip, base1, base2, tip};
  canvas.FillPolygon(polygon, WithAlpha(PenColour(lit, hovered), alpha));
}

void DrawLigature(ChartCanvas& canvas, const Ligature& connector, double x, double y, int alpha,
                  const ChartPaint& paint, FlowMarkers& markers) {
  // Connectors are matched by address, so only the exact Ligature object in the paint lights up.
  const bool lit = &connector == paint.insertionConnector;
  // The hover pointer alone is not enough; the pick must also have been of a connector.
  const bool hovered = paint.hoverKind == FLOW_PICK_CONNECTOR && &connector == paint.hoverConnector;
  const double z = paint.zoom;
  struct Arrow {
    ArrowDirection direction;
    PointF tip;
  };
  std::vector<Arrow> arrows;
  // Every converted coordinate gets the same half pixel added, so the start, leg ends, markers and
  // arrow tips stay aligned.
  PointF at{z * (x + connector.startX) + 0.5, z * (y + connector.startY) + 0.5};
  ChartPath path{at, {}};
  // The last nonzero direction; it stays zero until a leg moves, so no arc is drawn before the
  // first real leg.
  PointF previous{};
  for (std::size_t i = 0; i < connector.legs.size(); ++i) {
    const LigatureSegment& leg = connector.legs[i];
    PointF end = at;
    (leg.vertical ? end.y : end.x) = z * ((leg.vertical ? y : x) + leg.end) + 0.5;
    const PointF direction = Direction(at, end);
    // A zero-length leg neither adds an arc nor changes `previous`.
    const bool turns = direction != PointF{} && previous != PointF{};
    if (i > 0 && turns) path.steps.push_back(CornerArc(at, previous, direction));
    const bool last = i + 1 == connector.legs.size();
    // Every leg but the last stops one corner radius short so the next leg's arc starts where it
    // stops; the last leg runs to its end.
    path.steps.push_back({.to = last ? end : Along(end, direction, -kCornerRadius)});
    if (leg.vertical && leg.insertionPoint) {
      const PointF marker{end.x, z * (y + leg.marker) + 0.5};
      // Later connectors overwrite earlier ones; DrawProgram draws the "+" from these values after
      // the whole tree.
      if (lit) markers.insertionX = marker.x, markers.insertionY = marker.y, markers.insertion = true;
      if (hovered && paint.dragging) markers.dropX = marker.x, markers.dropY = marker.y, markers.drop = true;
    }
    if (leg.arrow) {
      // The arrow sits on the leg at `arrowAt` along its axis, keeping the leg's other coordinate.
      const double along = z * ((leg.vertical ? y : x) + leg.arrowAt) + 0.5;
      arrows.push_back({ArrowFor(leg.vertical, direction), leg.vertical ? PointF{end.x, along} : PointF{along, end.y}});
    }
    // Moves on even for a zero-length leg, which leaves the position unchanged.
    at = end;
    if (direction != PointF{}) previous = direction;
  }
  // The pen is 3 pixels when lit or hovered, 2 otherwise; arrows follow so they lie over the line.
  canvas.StrokePath(path, lit || hovered ? 3 : 2, WithAlpha(PenColour(lit, hovered), alpha));
  for (const Arrow& arrow : arrows) DrawArrow(canvas, arrow.direction, hovered, lit, alpha, arrow.tip);
}

void DrawBlockInfoBox(ChartCanvas& canvas, std::string_view text, double x, double y, double zoom,
                      const BlockLayout& layout) {
  // An empty description draws nothing.
  if (text.empty()) return;
  const ChartRect box = layout.GetIconRect();
  // The text area starts 6 units right of the origin and 22 above the box top, 120 by 30 units,
  // all scaled by the zoom.
  canvas.DrawText(text, {zoom * (x + 6), zoom * (y + box.top - 22), zoom * 120, zoom * 30},
                  {.pixelSize = kInformationPixels * zoom, .bold = false, .colour = kInformationText,
                   .align = TextAlign::LeftMiddle});
}

// Plain blocks always use the white label; start and end blocks grey out when their program is not
// the current one.
std::uint32_t BlockLayout::GetTextBrush(const ChartPaint&) const { return kWhiteLabel; }

std::uint32_t StartBlockLayout::GetTextBrush(const ChartPaint& paint) const {
  return program == paint.currentProgram ? kWhiteLabel : kGreyLabel;
}

std::uint32_t EndBlockLayout::GetTextBrush(const ChartPaint& paint) const {
  return program == paint.currentProgram ? kWhiteLabel : kGreyLabel;
}

bool BlockLayout::InView(double x, double y, const ChartPaint& paint) const {
  // Room for the information box beside the area and for a "+" marker.
  constexpr int kBeside = 130;
  constexpr int kAbove = 30;
  constexpr double kMarkerPixels = 16;
  // Local bounds of the area widened for the information box and marker; each connector leg end
  // then stretches them, traced the same way DrawLigature walks its legs.
  int minX = -left - kBeside, maxX = right + kBeside, minY = -kAbove, maxY = height;
  for (const auto& connector : connectors) {
    int atX = connector->startX;
    int atY = connector->startY;
    for (const LigatureSegment& leg : connector->legs) {
      (leg.vertical ? atY : atX) = leg.end;
      minX = std::min(minX, atX), maxX = std::max(maxX, atX);
      minY = std::min(minY, atY), maxY = std::max(maxY, atY);
    }
  }
  const double z = paint.zoom;
  const double X = x + this->x;
  const double Y = y + this->y;
  const RectF& v = paint.visible;
  // Overlap test against the visible rectangle after zooming, with a 16-pixel margin on each side
  // for the "+" marker.
  return z * (X + maxX) + kMarkerPixels >= v.x && z * (X + minX) - kMarkerPixels <= v.x + v.width &&
         z * (Y + maxY) + kMarkerPixels >= v.y && z * (Y + minY) - kMarkerPixels <= v.y + v.height;
}

void BlockLayout::Draw(ChartCanvas& canvas, double x, double y, const ChartPaint& paint, FlowMarkers& markers) const {
  // Checked first, so a layout out of view also skips its connectors.
  if (!InView(x, y, paint)) return;
  const double X = x + this->x;
  const double Y = y + this->y;
  const double z = paint.zoom;
  const ChartRect box = GetIconRect();
  // The box picture is stretched to boxSize, scaled by the zoom, at the icon rectangle's top left.
  const RectF boxRect{z * (X + box.left), z * (Y + box.top), z * boxSize.width, z * boxSize.height};
  if (paint.ghostPass) {
    // Unselected layouts draw nothing in the ghost pass, not even connectors; selected ones draw
    // only the faded box and their connectors.
    if (!InSelection(paint, *this)) return;
    canvas.DrawImage(BoxImageRef(boxImage), boxRect, kGhostOpacity);
  } else {
    const bool hovered = paint.hoverLayout == this && paint.hoverKind == FLOW_PICK_BOX;
    // Selected colours take precedence over hover colours.
    if (selected || hovered) {
      canvas.FillRect({z * (X - left), z * Y, z * (left + right), z * height}, selected ? kSelectedFill : kHoverFill);
      // The frame is given as truncated integer left, top, right and bottom pixels of the same
      // area that was filled.
      canvas.FrameRect(static_cast<int>(z * (X - left)), static_cast<int>(z * Y), static_cast<int>(z * (X + right)),
                       static_cast<int>(z * (Y + height)), selected ? kSelectedFrame : kHoverFrame);
    }
    canvas.DrawImage(BoxImageRef(boxImage), boxRect, 1.0);

    // GetTextOffsetY moves the label by whole pixels, not scaled by the zoom; start and end
    // layouts raise it by 1.
    RectF labelRect{boxRect.x, z * (Y + box.top) + GetTextOffsetY(), boxRect.width, boxRect.height};
    const ChartImageRef icon{ChartImage::KindIcon, block->m_nKind};
    // With showTypeIcon off the size is zero, which skips the icon and leaves the label centred on
    // the whole box.
    const ImageSize iconSize = showTypeIcon ? canvas.SizeOf(icon) : ImageSize{};
    if (iconSize.width > 0 && iconSize.height > 0) {
      // The icon sits 6 units in from the box's left edge, centred vertically and then raised 2
      // pixels.
      canvas.DrawImage(icon,
                       {z * (X + box.left + 6), z * (Y + box.top + (box.bottom - box.top - iconSize.height) / 2) - 2,
                        z * iconSize.width, z * iconSize.height},
                       1.0);
      // Example: a box 100 wide with an icon 16 wide gives a label from 22 to 94, keeping 6 units
      // clear on the right.
      labelRect.x += z * (iconSize.width + 6);
      labelRect.width -= z * (iconSize.width + 12);
    }
    canvas.DrawText(label, labelRect,
                    {.pixelSize = kLabelPixels * z, .bold = true, .colour = GetTextBrush(paint), .align = TextAlign::Centre});

    // Either every description is shown, or only the current layout's when clicked information is
    // on.
    if (paint.showAllInformation || (paint.currentLayout == this && paint.showClickedInformation)) {
      DrawBlockInfoBox(canvas, description, X, Y, z, *this);
    }
  }
  // In the ghost pass connectors use alpha 76 out of 255.
  const int alpha = paint.ghostPass ? kGhostConnectorAlpha : 255;
  for (const auto& connector : connectors) DrawLigature(canvas, *connector, X, Y, alpha, paint, markers);
}

void StartBlockLayout::Draw(ChartCanvas& canvas, double x, double y, const ChartPaint& paint,
                            FlowMarkers& markers) const {
  // Testing here as well skips the children when the compound is out of view; the test covers the
  // compound's whole area.
  if (!InView(x, y, paint)) return;
  BlockLayout::Draw(canvas, x, y, paint, markers);
  // Children are placed relative to this compound's origin.
  DrawChildren(canvas, children, x + this->x, y + this->y, paint, markers);
}

void IfBlockLayout::Draw(ChartCanvas& canvas, double x, double y, const ChartPaint& paint, FlowMarkers& markers) const {
  if (!InView(x, y, paint)) return;
  BlockLayout::Draw(canvas, x, y, paint, markers);
  // Yes goes left of the box and no to its right; the yes branch's children are drawn before the
  // no branch's.
  DrawBranchImages(canvas, *this, x + this->x, y + this->y, {BranchImages::LeftOfBox, BranchImages::RightOfBox}, paint);
  DrawChildren(canvas, yesChildren, x + this->x, y + this->y, paint, markers);
  DrawChildren(canvas, noChildren, x + this->x, y + this->y, paint, markers);
}

void CyclicBlockLayout::Draw(ChartCanvas& canvas, double x, double y, const ChartPaint& paint,
                             FlowMarkers& markers) const {
  if (!InView(x, y, paint)) return;
  BlockLayout::Draw(canvas, x, y, paint, markers);
  // Only the while loop, which tests first, labels its ways out.
  if (IsTopTested()) {
    // Yes goes below the box and no to its right.
    DrawBranchImages(canvas, *this, x + this->x, y + this->y, {BranchImages::BelowBox, BranchImages::RightOfBox}, paint);
  }
  DrawChildren(canvas, children, x + this->x, y + this->y, paint, markers);
}

void DoWhileBlockLayout::Draw(ChartCanvas& canvas, double x, double y, const ChartPaint& paint,
                              FlowMarkers& markers) const {
  if (!InView(x, y, paint)) return;
  BlockLayout::Draw(canvas, x, y, paint, markers);
  // Yes goes left of the box and no below it.
  DrawBranchImages(canvas, *this, x + this->x, y + this->y, {BranchImages::LeftOfBox, BranchImages::BelowBox}, paint);
  DrawChildren(canvas, children, x + this->x, y + this->y, paint, markers);
}

void DrawProgram(ChartCanvas& canvas, const ProgressLayout& program, double x, double y, const ChartPaint& paint) {
  // A program without a root draws nothing and reports no marker.
  if (!program.root) return;
  // Fresh markers for each program, so one column's insertion or drop point never shows in
  // another.
  FlowMarkers markers;
  program.root->Draw(canvas, x, y, paint, markers);
  if (paint.ghostPass) return;
  const ImageSize add = canvas.SizeOf({ChartImage::Add});
  // The "+" keeps its natural pixel size, centred on the marker and shifted one pixel right.
  const auto drawAdd = [&](double atX, double atY, double opacity) {
    canvas.DrawImage({ChartImage::Add}, {atX - add.width / 2 + 1, atY - add.height / 2, double(add.width), double(add.height)},
                     opacity);
  };
  // The insertion marker shows only when not dragging; while dragging only the drop marker shows,
  // at 0.8 opacity.
  if (!paint.dragging && markers.insertion) drawAdd(markers.insertionX, markers.insertionY, 1.0);
  if (paint.dragging && markers.drop) drawAdd(markers.dropX, markers.dropY, 0.8);
}

}  // namespace ProgramFlowCtrlInter
