#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

#include "editor/ProgramFlowController.h"
#include "editor/QtChartCanvas.h"

class QScrollBar;

namespace ProgramFlowCtrlInter {
class ChartPictureFiles;
}

// The flow-chart control: a group of programs side by side as flow charts.
// It lays out and paints the block lists it is given and turns mouse
// actions on them into notifications for its owner; it never edits the
// document. Its logic is ProgramFlowController; this window translates
// events, keeps the scroll bars and paints double-buffered at the screen's
// device pixel ratio.
class CProgramFlowCtrl : public QWidget, private ProgramFlowWindow {
  Q_OBJECT

 public:
  using MsgInterface = ProgramFlowController::MsgInterface;
  using ProgressInfo = ProgramFlowController::ProgressInfo;

  explicit CProgramFlowCtrl(QWidget* parent = nullptr);
  ~CProgramFlowCtrl() override;

  void SetListener(MsgInterface* listener) { control_.SetListener(listener); }
  void SetBackground(const QColor& colour);
  void SetShowAllInformation(bool show) { control_.SetShowAllInformation(show); }

  void RemoveAllPrograms() { control_.RemoveAllPrograms(); }
  void AddProgram(BlockList* program) { control_.AddProgram(program); }
  void RecalcLayout() { control_.RecalcLayout(); }
  void SetInsertPointAfter(BlockList* program, CBlock* block) { control_.SetInsertPointAfter(program, block); }
  void SetCurrentProgram(BlockList* program) { control_.SetCurrentProgram(program); }
  void SelectBlock(BlockList* program, CBlock* block) { control_.SelectBlock(program, block); }
  bool GetInsertPointAt(int& program, CBlock*& block) const { return control_.GetInsertPointAt(program, block); }
  void TrackInsertPoint(const QPoint& client) { control_.TrackInsertPoint(client.x(), client.y()); }
  void SetZoom(double zoom) { control_.SetZoom(zoom); }
  void RefreshCurrentBlockText() { control_.RefreshCurrentBlockText(); }
  void ScrollByWheel(int delta) { control_.ScrollByWheel(delta); }

  const ProgramFlowController& Controller() const { return control_; }
  ProgramFlowController& Controller() { return control_; }
  // Every column whole and unscrolled, as the chart paints it.
  QImage RenderWholeChart(qreal devicePixelRatio) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void InvalidateChart() override;
  void SetMouseCapture(bool captured) override;
  void ScrollBarsChanged() override;
  void OnScrollAction(bool vertical, int action);

  // Shared by every chart alive: see ChartPictureFiles.
  std::shared_ptr<const ProgramFlowCtrlInter::ChartPictureFiles> files_;
  const ProgramFlowCtrlInter::ChartPictures& pictures_;
  mutable ProgramFlowController control_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  int wheelRemainder_ = 0;
};

// The sizes of the chart's box pictures, read from their headers alone.
ProgramFlowCtrlInter::BoxImageSizes ChartBoxImageSizes();

// A chart's logic without its window, for a view that draws the programs
// its own way yet keeps the chart's decisions: the insertion point it
// settles on and the selection it can show. It lays out by the sizes of
// the chart window's box pictures (ChartBoxImageSizes) and paints nowhere.
class WindowlessProgramFlow : private ProgramFlowWindow {
 public:
  explicit WindowlessProgramFlow(const ProgramFlowCtrlInter::BoxImageSizes& boxSizes);
  ~WindowlessProgramFlow() override;

  ProgramFlowController& Controller() { return control_; }

 private:
  void InvalidateChart() override {}
  void SetMouseCapture(bool) override {}
  void ScrollBarsChanged() override {}

  ProgramFlowController control_;
};
