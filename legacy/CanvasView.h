#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "editor/VendrelView.h"
#include "legacy/CanvasController.h"
#include "legacy/OutBarCtrl.h"
#include "legacy/OutBarTable.h"

// The chart surface of the earlier release's view: a 10000 x 20000 scrolled
// area that shows the grid and hands the mouse, the wheel and the timer to
// the canvas controller.
class ChartCanvasWidget : public QAbstractScrollArea, public CanvasWindow {
  Q_OBJECT

 public:
  explicit ChartCanvasWidget(QWidget* parent);
  void SetController(CanvasController* controller) { controller_ = controller; }

  void RedrawChart() override { viewport()->update(); }
  // A viewport point as a logical point of the grid.
  GridPoint Logical(const QPointF& point) const;
  // The mouse cursor as a logical point.
  GridPoint CursorPoint() const;
  // One tick of the automatic scrolling (the timer's, or a test's).
  void AutoScrollTick(const QPoint& globalCursor);
  // The visible part of the grid as the canvas paints it.
  QImage RenderVisible(qreal scale) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateCursor();

  CanvasController* controller_ = nullptr;
  QTimer scrollTimer_;
};

// The earlier release's programming view: the chart is the view itself,
// drawn as the grid and edited with the mouse on it, and the palette is
// the outlook bar that the program frame puts in its left column. The
// dialogs, commands and program management are the programming view's.
class CanvasVendrelView : public CVendrelView, private PaletteTarget {
  Q_OBJECT

 public:
  CanvasVendrelView(Document* document, CVendrelDoc& program, VendrelViewHost& host, QWidget* parent = nullptr);
  ~CanvasVendrelView() override;

  CanvasController& Canvas() { return canvas_; }
  ChartCanvasWidget& CanvasWidget() const { return *canvasWidget_; }
  // The palette: the program frame takes it into its left column.
  COutBarCtrl* OutBar() const { return outBar_; }

  void RefreshFlowCtrl() override;
  void ClearProgramDrawer() override;
  void AddProgramDrawerItem(const std::string& caption, const ProgramDrawerImages& images) override;
  void RemoveProgramItem(int index) override;
  void OnInitialUpdate() override;

  // The palette's notifications (tests send them as the bar would).
  int OnPaletteNotify(int notification, int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // VendrelViewWindow: the program folder of the bar in place of the drawer.
  void ShowChart(bool) override {}
  void InsertMainProgramItem(const std::string& caption, int index) override;
  void AddSubProgramItem(const std::string& caption) override;
  void SetProgramItemText(int index, const std::string& caption) override;
  // PaletteTarget.
  void InsertFromPalette(int code) override;
  void DropPaletteItem(int code, bool preview) override;

  void BuildOutBar();

  ChartCanvasWidget* canvasWidget_;
  QPointer<COutBarCtrl> outBar_;
  CanvasController canvas_;
};
