#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <array>
#include <memory>
#include <optional>

#include "field/Painter.h"
#include "fieldview/FieldImageSet.h"
#include "fieldview/FieldLayerDamage.h"
#include "fieldview/FieldPieceCache.h"

// The two pictures of the field view: the field layer and the composite
// that the window shows; the field layer kept during a gesture, and earlier
// field layers set aside for when their scene comes back.
// All have the window's size and device pixel ratio; one logical unit is
// `dotsPerInch / 100` device-independent pixels. Each picture has pixels of
// its own, made when the size changes and copied into from then on: a
// picture that shared its pixels would be copied whole into new memory the
// next time it was painted on, which on a large layer costs more than the
// drawing.
class FieldPictures {
 public:
  explicit FieldPictures(const FieldImageSet& images) : images_(images) {}

  // Pictures for a window of `size` device-independent pixels, made anew
  // when it is not the size they have; the field layer starts white.
  void Resize(QSize size, double devicePixelRatio, double dotsPerInch);

  std::unique_ptr<Painter> PaintFieldLayer();
  // A painter on the pixels of the field layer that the logical area covers.
  std::unique_ptr<Painter> PaintFieldLayerWithin(const DeviceRect& area);
  // Half the side of the largest field picture, logical units.
  std::int32_t IconReach() const;
  std::unique_ptr<Painter> PaintFrame();
  void CopyFieldLayerToFrame() { CopyPixels(field_, frame_); }
  // The field layer kept aside and put back.
  void KeepFieldLayer() { CopyPixels(field_, kept_); }
  void RestoreKeptFieldLayer() { CopyPixels(kept_, field_); }
  // Pictures of the layer set aside, in numbered places: the layer
  // changes places with one, or is copied into it.
  void SwapFieldLayerWithAside(int place);
  void CopyFieldLayerAside(int place);

  const QImage& frame() const { return frame_; }
  // The helper threads the field layer's painters draw with, in place of
  // as many as the machine has idle (tests draw both ways).
  void SetDrawingHelpers(std::optional<int> helpers) { helpers_ = helpers; }
  // How many times the field layer was drawn with objects on it.
  std::uint64_t fieldRedraws() const { return pieces_.redraws(); }
  const QImage& fieldLayer() const { return field_; }

  // The window's size in logical units (height as a positive number).
  std::int32_t logicalWidth() const;
  std::int32_t logicalHeight() const;
  // A window point (device-independent pixels) in logical units, y up.
  DevicePoint ToLogical(QPointF point) const;
  // A logical point as a window point: the centre of its pixel.
  QPointF ToWindow(DevicePoint point) const;
  double pixelsPerUnit() const { return pixelsPerUnit_; }

 private:
  // Both pictures have the same size and format.
  static void CopyPixels(const QImage& from, QImage& to);
  QImage& Aside(int place);

  const FieldImageSet& images_;
  QSize size_;
  double pixelsPerUnit_ = 0.96;
  QImage field_;
  QImage frame_;
  QImage kept_;
  std::array<QImage, FieldLayerDamage::kAsidePlaces> aside_;
  FieldPieceCache pieces_;  // of the field layer at its present size
  std::optional<int> helpers_;
};
