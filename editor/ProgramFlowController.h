#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "editor/ChartCanvas.h"
#include "editor/FlowDrawing.h"
#include "editor/ProgressLayout.h"

// What the chart controller asks of the window it runs in.
class ProgramFlowWindow {
 public:
  virtual ~ProgramFlowWindow() = default;
  virtual void InvalidateChart() = 0;
  virtual void SetMouseCapture(bool captured) = 0;
  // The scroll bars' positions, ranges or enabled states changed.
  virtual void ScrollBarsChanged() = 0;
};

// One scroll bar as the chart keeps it: positions run from 0 to
// maximum - page + 1 while it is enabled.
struct ScrollBarState {
  int position = 0;
  int maximum = 0;
  int page = 0;
  bool enabled = false;
  int MaxPosition() const { return enabled ? std::max(0, maximum - page + 1) : 0; }
};

enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, Thumb };

// The flow-chart control without its window: programs side by side as
// columns, the coordinate maps and scroll arithmetic, the hover, press,
// rubber-band and drag state machine, and the notifications to the owner.
// The control never edits the document: it reports through MsgInterface
// and the owner rebuilds its programs after every edit. Mouse positions
// are client pixels.
class ProgramFlowController {
 public:
  // The owner's side; every operation does nothing by default.
  class MsgInterface {
   public:
    virtual ~MsgInterface() = default;
    // The selected blocks, in the order of their program's list.
    virtual void OnSelectionChanged(const std::vector<CBlock*>& blocks);
    virtual void OnInsertPointChanged(int program, CBlock* above, CBlock* branch);
    virtual void OnBlockDoubleClicked(BlockList* program, CBlock* block);
    virtual void OnReserved(int argument);
    // Dragged blocks dropped on a connector; with no block above, dropped
    // off every connector (the owner deletes them then).
    virtual void OnDrop(int program, CBlock* above, CBlock* branch);
    virtual void OnContextMenu();
    virtual void OnBlockClicked(BlockList* program, CBlock* block);
    virtual void OnProgramMoved(int from, int to);
  };

  // One program column.
  class ProgressInfo : public ProgramFlowCtrlInter::ProgressLayout {
   public:
    ProgressInfo(BlockList* program, ProgramFlowController& control);
    ProgramFlowController* control;
  };

  // Space kept round the chart and the width of the scroll-bar strips.
  static constexpr int kMargin = 30;
  static constexpr int kScrollBarSize = 16;

  explicit ProgramFlowController(ProgramFlowWindow& window);
  ~ProgramFlowController();
  ProgramFlowController(const ProgramFlowController&) = delete;
  ProgramFlowController& operator=(const ProgramFlowController&) = delete;

  void SetListener(MsgInterface* listener) { listener_ = listener; }
  // The sizes of the loaded box images, which set every box size.
  void SetBoxImageSizes(const ProgramFlowCtrlInter::BoxImageSizes& sizes);
  void SetBackground(ProgramFlowCtrlInter::Argb colour);
  ProgramFlowCtrlInter::Argb Background() const { return background_; }
  void SetShowAllInformation(bool show);

  void RemoveAllPrograms();
  void AddProgram(BlockList* program);
  void RecalcLayout();
  void SetInsertPointAfter(BlockList* program, CBlock* block);
  void SetCurrentProgram(BlockList* program);
  void SelectBlock(BlockList* program, CBlock* block);
  // Highlights the blocks [first, end) of the program's list as the chart's
  // selection (the outermost layouts that show them), replacing what was
  // selected, without telling the owner, whose selection it is. False when
  // the chart shows none of them.
  bool ShowSelection(const BlockList* program, std::size_t first, std::size_t end);
  bool GetInsertPointAt(int& program, CBlock*& block) const;
  void TrackInsertPoint(int clientX, int clientY);
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  void RefreshCurrentBlockText();
  void ScrollByWheel(int delta);
  // The column under chart x; x comes back relative to that column.
  bool ProgramAtX(int& x, int& index) const;
  void NotifySelectionChanged();
  int IndexOfProgram(const ProgramFlowCtrlInter::ProgressLayout* program) const;
  ProgramFlowCtrlInter::FlowPickKind PickProgram(ProgressInfo& program, ProgramFlowCtrlInter::BlockLayout*& layout,
                                                 ProgramFlowCtrlInter::Ligature*& connector, int x, int y);

  // Window events.
  void OnSize(int width, int height);
  void OnScroll(bool vertical, ScrollAction action, int thumbPosition = 0);
  void OnMouseMove(int x, int y, bool leftButtonDown);
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  void OnLButtonDblClk(int x, int y);
  void OnRButtonDown(int x, int y);
  void OnRButtonUp(int x, int y);

  // Paints the chart area (the client area less the scroll-bar strips).
  void PaintChart(ProgramFlowCtrlInter::ChartCanvas& canvas);
  // Paints every column whole, for a picture of the chart.
  void PaintWholeChart(ProgramFlowCtrlInter::ChartCanvas& canvas);

  // Chart units to client pixels and back.
  ProgramFlowCtrlInter::PointF ChartToClient(double x, double y) const;
  std::pair<int, int> ClientToChart(int x, int y) const;
  int ChartAreaWidth() const { return std::max(0, clientWidth_ - kScrollBarSize); }
  int ChartAreaHeight() const { return std::max(0, clientHeight_ - kScrollBarSize); }
  int TotalWidth() const { return totalWidth_; }
  int MaxHeight() const { return maxHeight_; }
  // Where column `index` begins, in chart units.
  int ColumnStart(int index) const;

  const ScrollBarState& HorizontalScroll() const { return horizontal_; }
  const ScrollBarState& VerticalScroll() const { return vertical_; }
  const std::vector<std::unique_ptr<ProgressInfo>>& Programs() const { return programs_; }
  ProgramFlowCtrlInter::FlowSelection& Selection() { return chart_.selection; }
  bool Dragging() const { return chart_.dragging; }
  bool BandActive() const { return bandActive_; }
  int DraggedProgram() const { return draggedProgram_; }
  int ProgramDropIndex() const { return programDropIndex_; }
  ProgramFlowCtrlInter::FlowPickKind HoverKind() const { return hoverKind_; }
  const ProgramFlowCtrlInter::BlockLayout* HoverLayout() const { return hoverLayout_; }
  const ProgramFlowCtrlInter::Ligature* HoverConnector() const { return hoverConnector_; }
  const ProgramFlowCtrlInter::Ligature* InsertionConnector() const { return insertionConnector_; }
  const ProgramFlowCtrlInter::BlockLayout* CurrentLayout() const { return currentLayout_; }
  const ProgressInfo* CurrentProgram() const { return currentProgram_; }
  bool ShowClickedInformation() const { return showClickedInformation_; }

 private:
  void UpdateScrollBars();
  void UpdateHover(int chartX, int chartY);
  // Ends a drag or a band and gives the mouse back.
  void CancelMouseTracking();
  ProgressInfo* EntryOf(const BlockList* program) const;
  ProgramFlowCtrlInter::ChartPaint PaintState() const;
  void PaintColumns(ProgramFlowCtrlInter::ChartCanvas& canvas, double originX, double originY,
                    const ProgramFlowCtrlInter::RectF& visible);

  ProgramFlowWindow& window_;
  MsgInterface* listener_ = nullptr;
  ProgramFlowCtrlInter::FlowChartState chart_;  // before the columns, which refer to it
  ProgramFlowCtrlInter::BoxImageSizes boxSizes_;
  bool layoutDirty_ = true;
  std::vector<std::unique_ptr<ProgressInfo>> programs_;
  // The columns removed since the last layout: a program added again takes
  // over what is unchanged of its old tree; the rest goes at the next layout.
  std::vector<std::unique_ptr<ProgressInfo>> removed_;

  ProgramFlowCtrlInter::FlowPickKind hoverKind_ = ProgramFlowCtrlInter::FLOW_PICK_NOTHING;
  ProgramFlowCtrlInter::BlockLayout* hoverLayout_ = nullptr;
  ProgramFlowCtrlInter::Ligature* hoverConnector_ = nullptr;
  int hoverProgram_ = -1;
  ProgramFlowCtrlInter::Ligature* insertionConnector_ = nullptr;
  ProgramFlowCtrlInter::BlockLayout* currentLayout_ = nullptr;
  ProgressInfo* currentProgram_ = nullptr;

  int dragStartX_ = 0, dragStartY_ = 0;
  int dragCurrentX_ = 0, dragCurrentY_ = 0;
  int pressX_ = 0, pressY_ = 0;
  // A press on the selection (or on a box, which it selects) arms a drag;
  // a press on a connector or on empty space does not.
  bool dragArmed_ = false;
  bool bandActive_ = false;
  int bandStartX_ = 0, bandStartY_ = 0, bandEndX_ = 0, bandEndY_ = 0;

  ScrollBarState horizontal_;
  ScrollBarState vertical_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int totalWidth_ = 0;
  int maxHeight_ = 0;
  double zoom_ = 1.0;
  ProgramFlowCtrlInter::Argb background_ = ProgramFlowCtrlInter::MakeArgb(255, 255, 255, 255);
  bool showAllInformation_ = false;
  int draggedProgram_ = -1;
  int programDropIndex_ = -1;
  bool showClickedInformation_ = true;
};
