/*
 * Builds one small shape of each class from default parameters near (20, 10). Each is returned as
 * a unique_ptr that the caller owns, so every test gets a fresh object. EveryShape pairs a factory
 * for each class with a name. The shape tests compare those names as strings, and the stored-form
 * tests match them by position to expected sizes, so both the spelling and the order of the list
 * matter.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "field/BezierThing.h"
#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/RoundedRectangleThing.h"
#include "field/TriangleThing.h"

// One small, well-formed shape of each class, around (20, 10).
inline std::unique_ptr<Thing::CEllipseThing> MakeEllipse(float cx = 20, float cy = 10, float rx = 8, float ry = 4,
                                                        float angle = 0) {
  // With the defaults the radii are 8 by 4 about (20, 10), so the unturned ellipse spans x 12..28
  // and y 6..14.
  auto e = std::make_unique<Thing::CEllipseThing>();
  e->SetCentre(cx, cy);
  e->SetRadii(rx, ry);
  e->SetAngle(angle);
  return e;
}

inline std::unique_ptr<Thing::CEllipticalRingThing> MakeRing(float cx = 20, float cy = 10, float innerRx = 4,
                                                            float innerRy = 2, float outerRx = 12, float outerRy = 6,
                                                            float angle = 0) {
  auto r = std::make_unique<Thing::CEllipticalRingThing>();
  r->SetCentre(cx, cy);
  // The inner radii come before the outer ones, so the defaults leave a 4 by 2 hole inside a 12 by
  // 6 ring.
  r->SetRadii(innerRx, innerRy, outerRx, outerRy);
  r->SetAngle(angle);
  return r;
}

inline std::unique_ptr<Thing::CTriangleThing> MakeTriangle(Geometry::PointF a = {10, 0}, Geometry::PointF b = {30, 0},
                                                          Geometry::PointF c = {20, 20}) {
  auto t = std::make_unique<Thing::CTriangleThing>();
  t->SetVertex(0, a.x, a.y);
  t->SetVertex(1, b.x, b.y);
  t->SetVertex(2, c.x, c.y);
  return t;
}

inline std::unique_ptr<Thing::CRoundedRectangleThing> MakeRoundedRect(float cx = 20, float cy = 10, float w = 20,
                                                                     float h = 10, float ratio = 0.3f,
                                                                     float angle = 0) {
  auto r = std::make_unique<Thing::CRoundedRectangleThing>();
  r->SetCentre(cx, cy);
  r->SetSize(w, h);
  r->SetRatio(ratio);
  r->SetAngle(angle);
  return r;
}

inline std::unique_ptr<Thing::CBezierThing> MakeBezier(std::vector<float> x = {0, 20, 40},
                                                      std::vector<float> y = {10, 30, 10}, float width = 6) {
  auto b = std::make_unique<Thing::CBezierThing>();
  // y must hold at least as many values as x, because the loop counts by x.size() and indexes y
  // the same way.
  for (std::size_t i = 0; i < x.size(); ++i) b->AddPoint(x[i], y[i]);
  b->SetBandWidth(width);
  return b;
}

struct NamedShape {
  std::string name;
  std::function<std::unique_ptr<Thing::CKindThing>()> make;
};

inline std::vector<NamedShape> EveryShape() {
  return {
      {"Bezier", [] { return MakeBezier(); }},
      {"ellipse", [] { return MakeEllipse(); }},
      {"ring", [] { return MakeRing(); }},
      {"triangle", [] { return MakeTriangle(); }},
      {"rounded rectangle", [] { return MakeRoundedRect(); }},
  };
}
