#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/Ligature.h"
#include "program/Block.h"

// The layout tree of one program column of the flow chart. A layout shows
// one block: its place relative to its parent, its extent, its box image,
// label and description, the child layouts of a compound block and the
// connectors that leave it. Chart units are pixels at zoom 1 with y down;
// a layout's origin is the top of its area on its vertical centre line, so
// the area runs from x = -left to right and from y = 0 to height. Every
// division truncates. The tree is built anew whenever the programs change
// (the layouts above the first change taken over from the previous tree,
// as they would be built again); its block links are valid only until the
// document changes.
namespace ProgramFlowCtrlInter {

class ChartCanvas;
class LayoutBuilder;
class ProgressLayout;
struct ChartPaint;
struct FlowMarkers;

// The four box backgrounds of the chart.
enum class BoxImage { Program, Loop, Sensor, Action };

struct ImageSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// The pixel sizes of the box images, which set every box size. The caller
// reads them from the image files; a missing image is 0 by 0.
struct BoxImageSizes {
  ImageSize program;
  ImageSize loop;
  ImageSize sensor;
  ImageSize action;
  const ImageSize& Of(BoxImage image) const;
  friend bool operator==(const BoxImageSizes&, const BoxImageSizes&) = default;
};

// y down: top < bottom.
struct ChartRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const ChartRect&, const ChartRect&) = default;
  // Left and top edges belong to the rectangle, right and bottom do not.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool Meets(const ChartRect& other) const;  // a non-empty intersection
};

class BlockLayout;
using ChildList = std::vector<std::unique_ptr<BlockLayout>>;

// What lies under a point.
enum FlowPickKind : int {
  FLOW_PICK_NOTHING = 0,
  FLOW_PICK_AREA = 1,       // inside a layout's area, on nothing else
  FLOW_PICK_BOX = 2,        // on a layout's box
  FLOW_PICK_CONNECTOR = 3,  // on a connector
};

// A plain block (and a call): a box, no children.
class BlockLayout {
 public:
  BlockLayout(CBlock* block, BlockLayout* parent, ProgressLayout* program, BoxImage image, ImageSize size);
  virtual ~BlockLayout();
  BlockLayout(const BlockLayout&) = delete;
  BlockLayout& operator=(const BlockLayout&) = delete;

  // Paints the layout whose parent's origin is at chart (x, y).
  virtual void Draw(ChartCanvas& canvas, double x, double y, const ChartPaint& paint, FlowMarkers& markers) const;
  virtual FlowPickKind PickChildren(int x, int y, BlockLayout*& layout, Ligature*& connector);
  virtual void SelectChildrenInRect(const ChartRect& band);
  virtual bool HasSelectedChild() const;
  // The block after which a block dropped below this layout goes.
  virtual CBlock* GetInsertAnchor() const;
  virtual Ligature* FindLigatureAfter(const CBlock* above);
  virtual BlockLayout* FindLayout(const CBlock* shown);
  // Builds the connectors once the layout is sized.
  virtual void Layout();
  virtual Ligature* GetExitLigature() const;
  virtual ChartRect GetIconRect() const;
  // Takes back what the parent added to the exit connector when it joined
  // the layout to the box after it, as the layout's own Layout left it.
  virtual void DetachExit();
  // Every descendant, pre-order (an if: then-branch, then else-branch).
  virtual void CollectDescendants(std::vector<BlockLayout*>& list) const;
  virtual void SelectRange(BlockLayout* from, BlockLayout* to);
  virtual void ClearChildSelection();
  // Where incoming connectors end, and where their insertion point is aimed.
  virtual int GetIconTop() const;
  virtual int GetEntryY() const;
  virtual int GetBottomMargin() const;
  // The label's colour (0xAARRGGBB).
  virtual std::uint32_t GetTextBrush(const ChartPaint& paint) const;
  virtual int GetTextOffsetY() const;
  virtual bool IsTopTested() const;

  // Selects or deselects the layout under the selection's one-program
  // rule; a selected layout never keeps selected descendants.
  void SetSelected(bool selected);

  // The label's and the description's text (UTF-8; the label may hold one CR LF).
  void SetName(std::string text) { label = std::move(text); }
  void SetDescription(std::string text) { description = std::move(text); }

  int Width() const { return left + right; }
  const ImageSize& BoxSize() const { return boxSize; }

  CBlock* block;
  int x = 0;
  int y = 0;
  int left = 0;
  int right = 0;
  int height = 0;
  std::string label;
  std::string description;
  BoxImage boxImage;
  ImageSize boxSize;
  BlockLayout* parent;
  ProgressLayout* program;
  bool selected = false;
  std::vector<std::unique_ptr<Ligature>> connectors;
  bool selectable = true;
  bool showTypeIcon = true;

  // A new connector owned by this layout, in its coordinates.
  Ligature& AddLigature(int startX, int startY);

 protected:
  // Whether anything of the layout whose parent's origin is at chart (x, y)
  // falls into the paint's visible rectangle: its area with its children,
  // its information box and its own connectors.
  bool InView(double x, double y, const ChartPaint& paint) const;
};

// What a block showed in the chart when its layout was built: everything
// of the block the layout tree reads (the text by its hash).
struct ShownBlock {
  const CBlock* block;
  std::int32_t kind, param;
  std::uint32_t floatBits;
  std::int32_t varFlags, port;
  std::size_t nameLength, nameHash;
  const CBlock* next;
  const CBlock* otherwise;
  friend bool operator==(const ShownBlock&, const ShownBlock&) = default;
};
ShownBlock ShownBlockOf(const CBlock& block);

// The root of a column: the start box, then the whole rest of the program.
class StartBlockLayout : public BlockLayout {
 public:
  using BlockLayout::BlockLayout;
  // Builds the children; with the previous tree of the same program, it
  // takes over the children from the top down for as long as the blocks
  // each covers are as they were, and lays out anew from the first that
  // changed, so that an edit re-lays out the chart from the changed block
  // down. Either way the tree is the one a build from scratch makes.
  void Build(LayoutBuilder& builder, StartBlockLayout* previous);

  void Draw(ChartCanvas& canvas, double x, double y, const ChartPaint& paint, FlowMarkers& markers) const override;
  FlowPickKind PickChildren(int x, int y, BlockLayout*& layout, Ligature*& connector) override;
  void SelectChildrenInRect(const ChartRect& band) override;
  bool HasSelectedChild() const override;
  CBlock* GetInsertAnchor() const override;
  Ligature* FindLigatureAfter(const CBlock* above) override;
  BlockLayout* FindLayout(const CBlock* shown) override;
  void Layout() override;
  void CollectDescendants(std::vector<BlockLayout*>& list) const override;
  void SelectRange(BlockLayout* from, BlockLayout* to) override;
  void ClearChildSelection() override;
  std::uint32_t GetTextBrush(const ChartPaint& paint) const override;
  int GetTextOffsetY() const override;

  ChildList children;

 private:
  // Child i covers the blocks shown_[coverage_[i].first, coverage_[i].end),
  // in the order it entered them; the walk goes on at `after`.
  struct Coverage {
    std::size_t first, end;
    const CBlock* after;
  };
  bool CanTakeOver(const StartBlockLayout& previous, std::size_t child, const CBlock* cursor,
                   const LayoutBuilder& builder) const;
  std::vector<ShownBlock> shown_;
  std::vector<Coverage> coverage_;
  int deviceType_ = 0;  // the descriptions' controller model and wording
  bool earlierRelease_ = false;
};

// The end box: it can be neither hovered, clicked nor banded.
class EndBlockLayout : public BlockLayout {
 public:
  EndBlockLayout(CBlock* block, BlockLayout* parent, ProgressLayout* program, BoxImage image, ImageSize size);
  std::uint32_t GetTextBrush(const ChartPaint& paint) const override;
  int GetTextOffsetY() const override;
};

// An if: the then-branch hangs left of the box, the else-branch right, and
// both meet again at the join level.
class IfBlockLayout : public BlockLayout {
 public:
  using BlockLayout::BlockLayout;
  void Build(LayoutBuilder& builder, CBlock*& cursor);

  void Draw(ChartCanvas& canvas, double x, double y, const ChartPaint& paint, FlowMarkers& markers) const override;
  FlowPickKind PickChildren(int x, int y, BlockLayout*& layout, Ligature*& connector) override;
  void SelectChildrenInRect(const ChartRect& band) override;
  bool HasSelectedChild() const override;
  CBlock* GetInsertAnchor() const override;
  Ligature* FindLigatureAfter(const CBlock* above) override;
  BlockLayout* FindLayout(const CBlock* shown) override;
  void Layout() override;
  void CollectDescendants(std::vector<BlockLayout*>& list) const override;
  void SelectRange(BlockLayout* from, BlockLayout* to) override;
  void ClearChildSelection() override;

  ChildList yesChildren;
  ChildList noChildren;
  CBlock* joinBlock = nullptr;

 private:
  void BuildBranchConnectors(const ChildList& branch, bool thenSide);
};

// While, for and forever loops: the body hangs below the box, a return line
// runs up the left side and the exit connector leaves at the right.
class CyclicBlockLayout : public BlockLayout {
 public:
  using BlockLayout::BlockLayout;
  void BuildBody(LayoutBuilder& builder, CBlock*& cursor);

  void Draw(ChartCanvas& canvas, double x, double y, const ChartPaint& paint, FlowMarkers& markers) const override;
  FlowPickKind PickChildren(int x, int y, BlockLayout*& layout, Ligature*& connector) override;
  void SelectChildrenInRect(const ChartRect& band) override;
  bool HasSelectedChild() const override;
  Ligature* FindLigatureAfter(const CBlock* above) override;
  BlockLayout* FindLayout(const CBlock* shown) override;
  void Layout() override;
  Ligature* GetExitLigature() const override;
  ChartRect GetIconRect() const override;
  void CollectDescendants(std::vector<BlockLayout*>& list) const override;
  void SelectRange(BlockLayout* from, BlockLayout* to) override;
  void ClearChildSelection() override;
  int GetIconTop() const override;
  int GetEntryY() const override;
  virtual void AdjustHeight();

  void DetachExit() override;

  ChildList children;
  CBlock* loopEndBlock = nullptr;
  Ligature* exitLigature = nullptr;
  std::size_t exitOwnLegs = 0;  // the exit connector's legs before a parent continues it
};

class WhileBlockLayout : public CyclicBlockLayout {
 public:
  using CyclicBlockLayout::CyclicBlockLayout;
  bool IsTopTested() const override;
  void AdjustHeight() override;
};

class ForBlockLayout : public CyclicBlockLayout {
 public:
  using CyclicBlockLayout::CyclicBlockLayout;
};

class AlwayCyclicBlockLayout : public CyclicBlockLayout {
 public:
  using CyclicBlockLayout::CyclicBlockLayout;
};

// A do loop: the body first, the condition box at the bottom, and a back
// line from the box up the left side to the top.
class DoWhileBlockLayout : public BlockLayout {
 public:
  using BlockLayout::BlockLayout;
  void BuildBody(LayoutBuilder& builder, CBlock*& cursor);

  void Draw(ChartCanvas& canvas, double x, double y, const ChartPaint& paint, FlowMarkers& markers) const override;
  FlowPickKind PickChildren(int x, int y, BlockLayout*& layout, Ligature*& connector) override;
  void SelectChildrenInRect(const ChartRect& band) override;
  bool HasSelectedChild() const override;
  CBlock* GetInsertAnchor() const override;
  Ligature* FindLigatureAfter(const CBlock* above) override;
  BlockLayout* FindLayout(const CBlock* shown) override;
  void Layout() override;
  ChartRect GetIconRect() const override;
  void CollectDescendants(std::vector<BlockLayout*>& list) const override;
  void SelectRange(BlockLayout* from, BlockLayout* to) override;
  void ClearChildSelection() override;

  ChildList children;
  CBlock* doEndBlock = nullptr;
};

// What a point relative to the layout lies on; `layout` and `connector`
// receive the layout and connector found.
FlowPickKind PickLayout(BlockLayout& layout, BlockLayout*& found, Ligature*& connector, int x, int y);
FlowPickKind PickInChildren(const ChildList& children, BlockLayout*& found, Ligature*& connector, int x, int y);

// The rubber band, as a rectangle relative to the layout.
void SelectLayoutInRect(const ChartRect& band, BlockLayout& layout);
void SelectChildrenInRectOfList(const BlockLayout& owner, const ChildList& children, const ChartRect& band);

// Selects the children from `from` through `to`.
void SelectChildRange(const ChildList& children, BlockLayout* from, BlockLayout* to);

// The connectors between consecutive children of one list.
void BuildChildConnectors(BlockLayout& owner, const ChildList& children);

}  // namespace ProgramFlowCtrlInter
