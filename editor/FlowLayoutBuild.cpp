// The factory that turns a program's block list into its layout tree, and
// the size and position rules of every layout.
#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>

#include "editor/BlockDescription.h"
#include "editor/LayoutBuilder.h"
#include "editor/ProgressLayout.h"
#include "program/Ports.h"
#include "program/Release.h"

namespace ProgramFlowCtrlInter {

namespace {

// Kinds drawn on the action box; the other statements use the sensor box.
bool OnActionBox(std::int32_t kind) {
  // Any kind not listed here, including kinds unknown to this switch, gets the sensor box.
  switch (kind) {
    case BLOCK_FAST_MOTOR: case BLOCK_MOTOR_STOP: case BLOCK_FORWARD: case BLOCK_TURN: case BLOCK_MUSIC:
    case BLOCK_LIGHT: case BLOCK_FAN: case BLOCK_BUZZER: case BLOCK_DELAY_10MS: case BLOCK_DELAY_100MS:
    case BLOCK_DELAY: case BLOCK_BREAK: case BLOCK_CONTINUE: case BLOCK_PEN: case BLOCK_MOTOR: case BLOCK_RELAY:
    case BLOCK_OUTPUT: case BLOCK_LED_DISPLAY: case BLOCK_AUDIO: case BLOCK_LCD_DISPLAY: case BLOCK_CODE:
    case BLOCK_COLOR_LED: case BLOCK_CALL:
      return true;
    default:
      return false;
  }
}

// Names too long for one line of a box.
std::string_view TwoLineLabel(std::int32_t kind) {
  // An empty view means the kind has no two-line form, and LabelOf then falls back to the display
  // name.
  switch (kind) {
    case BLOCK_DELAY_10MS: return "0.01秒\r\n延时";
    case BLOCK_DELAY_100MS: return "0.1秒\r\n延时";
    case BLOCK_ADC: return "通用\r\n模拟量";
    case BLOCK_UART_INIT: return "串口\r\n初始化";
    case BLOCK_COLOR_UART: return "颜色\r\n三基色";
    default: return {};
  }
}

std::string LabelOf(const CBlock& block) {
  // Only start, end and call boxes show the block's own name; every other kind shows a text fixed
  // by its kind, so editing such a block's name leaves its label unchanged.
  switch (block.m_nKind) {
    case BLOCK_START:
    case BLOCK_END:
    case BLOCK_CALL:
      return block.m_strName;
    case BLOCK_DO:
      return "do条件循环";
    default:
      if (const std::string_view twoLines = TwoLineLabel(block.m_nKind); !twoLines.empty()) return std::string(twoLines);
      return std::string(GetBlockDisplayName(block.m_nKind));
  }
}

// Leaf sizes: the box with 9 units round it.
void SizeLeaf(BlockLayout& layout) {
  // With a 60 by 40 box, left = right = 30 + 9 = 39 and height = 58; an odd width truncates, so a
  // 61-wide box also gives 39.
  layout.left = layout.right = layout.BoxSize().width / 2 + 9;
  layout.height = layout.BoxSize().height + 18;
}

}  // namespace

// The float is compared by its bit pattern, so 0.0 and -0.0 differ and a NaN equals itself; two
// names with the same length and hash count as the same.
ShownBlock ShownBlockOf(const CBlock& block) {
  return {&block,
          block.m_nKind,
          block.m_nParam,
          std::bit_cast<std::uint32_t>(block.m_fParam),
          block.m_nVarFlags,
          block.m_nPort,
          block.m_strName.size(),
          std::hash<std::string>{}(block.m_strName),
          block.m_pNext,
          block.m_pElse};
}

// entered_ holds one flag per program block, all clear, so each block can be entered at most once
// per build.
LayoutBuilder::LayoutBuilder(ProgressLayout& program, const BoxImageSizes& sizes, StartBlockLayout* previous)
    : program_(program), sizes_(sizes), previous_(previous), entered_(program.program->size(), 0) {
  order_.reserve(program.program->size());
}

// Rejects a null link, a block not found in the program's index, and a block already entered; this
// ends every walk even when the links form a loop.
bool LayoutBuilder::CanEnter(const CBlock* block) const {
  if (block == nullptr) return false;
  const int index = program_.IndexOf(block);
  return index >= 0 && entered_[static_cast<std::size_t>(index)] == 0;
}

bool LayoutBuilder::Enter(const CBlock* block) {
  if (!CanEnter(block)) return false;
  entered_[static_cast<std::size_t>(program_.IndexOf(block))] = 1;
  order_.push_back(block);
  return true;
}

template <class Layout>
std::unique_ptr<Layout> LayoutBuilder::Make(CBlock* block, BlockLayout* parent, BoxImage image) {
  auto layout = std::make_unique<Layout>(block, parent, &program_, image, sizes_.Of(image));
  layout->SetName(LabelOf(*block));
  return layout;
}

// The cursor moves to the block's successor before dispatch, so a leaf leaves it there, while
// compound layouts move it past their closing marker. The caller must already have entered a
// non-null block.
std::unique_ptr<BlockLayout> LayoutBuilder::BuildLayout(CBlock*& cursor, BlockLayout* parent) {
  CBlock* block = cursor;
  cursor = block->m_pNext;
  std::unique_ptr<BlockLayout> made;
  switch (block->m_nKind) {
    case BLOCK_START: {
      auto start = Make<StartBlockLayout>(block, parent, BoxImage::Program);
      start->Build(*this, previous_);
      // The start layout walks the whole column itself; a null cursor stops any loop that called
      // this.
      cursor = nullptr;
      return start;
    }
    case BLOCK_END: {
      auto end = Make<EndBlockLayout>(block, parent, BoxImage::Program);
      SizeLeaf(*end);
      return end;
    }
    case BLOCK_IF: {
      auto ifLayout = Make<IfBlockLayout>(block, parent, BoxImage::Loop);
      ifLayout->showTypeIcon = false;
      ifLayout->SetDescription(BlockDescription(*block));
      ifLayout->Build(*this, cursor);
      return ifLayout;
    }
    // The three plain loops break out of the switch to share the code after it.
    case BLOCK_WHILE: made = Make<WhileBlockLayout>(block, parent, BoxImage::Loop); break;
    case BLOCK_FOR: made = Make<ForBlockLayout>(block, parent, BoxImage::Loop); break;
    case BLOCK_FOREVER: made = Make<AlwayCyclicBlockLayout>(block, parent, BoxImage::Loop); break;
    case BLOCK_DO: {
      auto doLayout = Make<DoWhileBlockLayout>(block, parent, BoxImage::Loop);
      doLayout->showTypeIcon = false;
      doLayout->BuildBody(*this, cursor);
      // The condition is the do end's.
      if (doLayout->doEndBlock != nullptr) doLayout->SetDescription(BlockDescription(*doLayout->doEndBlock));
      return doLayout;
    }
    default: {
      auto leaf = Make<BlockLayout>(block, parent, OnActionBox(block->m_nKind) ? BoxImage::Action : BoxImage::Sensor);
      leaf->SetDescription(BlockDescription(*block));
      SizeLeaf(*leaf);
      return leaf;
    }
  }
  // Only the while, for and forever cases reach here, and each made a CyclicBlockLayout.
  auto& loop = static_cast<CyclicBlockLayout&>(*made);
  loop.showTypeIcon = false;
  loop.SetDescription(BlockDescription(*block));
  loop.BuildBody(*this, cursor);
  return made;
}

// A previous child qualifies when it has not been moved out yet (a moved slot is null), covers at
// least one block, starts at the block the walk has reached, and each block it covers can still be
// entered and reads as it did then.
bool StartBlockLayout::CanTakeOver(const StartBlockLayout& previous, std::size_t child, const CBlock* cursor,
                                   const LayoutBuilder& builder) const {
  const Coverage& was = previous.coverage_[child];
  if (previous.children[child] == nullptr || was.first == was.end || previous.shown_[was.first].block != cursor) {
    return false;
  }
  for (std::size_t k = was.first; k < was.end; ++k) {
    const ShownBlock& then = previous.shown_[k];
    // Only a block still in the program is looked at.
    if (!builder.CanEnter(then.block) || ShownBlockOf(*then.block) != then) return false;
  }
  return true;
}

void StartBlockLayout::Build(LayoutBuilder& builder, StartBlockLayout* previous) {
  // The start box's own area; the children are stacked below it from y = height.
  SizeLeaf(*this);
  deviceType_ = g_deviceType;
  earlierRelease_ = ActiveRelease().release == Release::Earlier;
  if (previous != nullptr && (previous->deviceType_ != deviceType_ || previous->earlierRelease_ != earlierRelease_)) {
    previous = nullptr;  // every description would read otherwise
  }
  int nextY = height;
  CBlock* cursor = block->m_pNext;
  // The children above the first change, as they were.
  for (std::size_t taken = 0; previous != nullptr && taken < previous->children.size() &&
                              CanTakeOver(*previous, taken, cursor, builder);
       ++taken) {
    // Enters the covered blocks again, so the walk that follows never builds them a second time,
    // and copies their recorded state for the next build.
    const Coverage& was = previous->coverage_[taken];
    const std::size_t first = shown_.size();
    for (std::size_t k = was.first; k < was.end; ++k) {
      builder.Enter(previous->shown_[k].block);
      shown_.push_back(previous->shown_[k]);
    }
    // Leaves a null slot in the previous tree, which CanTakeOver then refuses.
    std::unique_ptr<BlockLayout> child = std::move(previous->children[taken]);
    child->parent = this;
    // The list holds the child itself and then its descendants, so every moved layout points to
    // this program.
    std::vector<BlockLayout*> moved{child.get()};
    child->CollectDescendants(moved);
    for (BlockLayout* layout : moved) layout->program = program;
    // Strips the legs the old parent added, so that Layout below joins the child to its new
    // neighbours as it would join a freshly built one.
    child->DetachExit();
    child->y = nextY;
    nextY += child->height;
    children.push_back(std::move(child));
    coverage_.push_back({first, shown_.size(), was.after});
    // The walk resumes at the block that followed the child when it was recorded.
    cursor = const_cast<CBlock*>(was.after);
  }
  // The rest, laid out anew.
  while (builder.Enter(cursor)) {
    // The index of the block just entered; every block entered from here on, including those
    // entered by BuildLayout for a compound block, belongs to this child.
    const std::size_t entered = builder.Entered().size() - 1;
    children.push_back(builder.BuildLayout(cursor, this));
    BlockLayout& child = *children.back();
    child.y = nextY;
    nextY += child.height;
    const std::size_t first = shown_.size();
    for (std::size_t k = entered; k < builder.Entered().size(); ++k) shown_.push_back(ShownBlockOf(*builder.Entered()[k]));
    coverage_.push_back({first, shown_.size(), cursor});
  }
  if (!children.empty()) {
    // Children share the root's centre line, so each side is as wide as the widest child's side.
    left = (*std::ranges::max_element(children, {}, [](const auto& c) { return c->left; }))->left;
    right = (*std::ranges::max_element(children, {}, [](const auto& c) { return c->right; }))->right;
    height = nextY;
  }
  // Each side is at least 80 even for a bare start box; a 60-wide box gives 39, raised to 80.
  left = std::max(left, 80);
  right = std::max(right, 80);
  Layout();
}

void CyclicBlockLayout::BuildBody(LayoutBuilder& builder, CBlock*& cursor) {
  // The box gets 39 units per side, 30 more than a leaf, and the body starts 24 below the box area
  // when IsTopTested holds, otherwise 8.
  left = right = boxSize.width / 2 + 39;
  height = boxSize.height + 28;
  int nextY = height + (IsTopTested() ? 24 : 8);
  while (builder.Enter(cursor)) {
    // The loop end is entered but gets no layout; it adds 30 below the last child, or below the
    // bare box area when the body is empty (a 40-high box gives 68 + 30 = 98).
    if (cursor->m_nKind == BLOCK_LOOP_END) {
      loopEndBlock = cursor;
      cursor = cursor->m_pNext;
      height += 30;
      break;
    }
    children.push_back(builder.BuildLayout(cursor, this));
    BlockLayout& child = *children.back();
    child.y = nextY;
    nextY += child.height;
    // Each side keeps 30 units beside the body.
    left = std::max(left, child.left + 30);
    right = std::max(right, child.right + 30);
    height = child.y + child.height;
  }
  // Called before Layout, because the connectors are built from the final height.
  AdjustHeight();
  Layout();
}

void DoWhileBlockLayout::BuildBody(LayoutBuilder& builder, CBlock*& cursor) {
  // Unlike the other loops, the height is set only after the body, because the condition box sits
  // below it.
  left = right = boxSize.width / 2 + 39;
  int nextY = 30;
  while (builder.Enter(cursor)) {
    // The do end is entered without a layout of its own; BuildLayout takes the description from
    // it.
    if (cursor->m_nKind == BLOCK_DO_END) {
      doEndBlock = cursor;
      cursor = cursor->m_pNext;
      break;
    }
    children.push_back(builder.BuildLayout(cursor, this));
    BlockLayout& child = *children.back();
    child.y = nextY;
    nextY += child.height;
    left = std::max(left, child.left + 20);
    right = std::max(right, child.right + 20);
  }
  // The body from y 30, then the condition box 29 above the bottom.
  height = nextY + boxSize.height + 29 + (children.empty() ? 0 : 8);
  Layout();
}

void IfBlockLayout::Build(LayoutBuilder& builder, CBlock*& cursor) {
  SizeLeaf(*this);
  // Equal to the height SizeLeaf just set, so the branches start at the bottom of the box area.
  const int branchTop = boxSize.height + 18;

  // The then-branch runs to the join, which the else-branch takes.
  int offset = 80;
  int nextY = branchTop;
  // The join is not entered here, so the else walk can enter it; empty blocks are entered but get
  // no layout.
  for (cursor = block->m_pNext; cursor != nullptr && cursor->m_nKind != BLOCK_JOIN && builder.Enter(cursor);) {
    if (cursor->m_nKind == BLOCK_EMPTY) {
      cursor = cursor->m_pNext;
      continue;
    }
    yesChildren.push_back(builder.BuildLayout(cursor, this));
    BlockLayout& child = *yesChildren.back();
    child.y = nextY;
    nextY += child.height;
    // Each then child is centred at x = -offset; since offset is at least the widest child's right
    // side, no child's right edge crosses the if's centre line. A child with left = right = 39
    // gets x = -80 and widens left to 119.
    offset = std::max(offset, child.right);
    height = std::max(height, child.y + child.height + 30);
  }
  const int thenHeight = nextY - branchTop;
  for (const auto& child : yesChildren) {
    child->x = -offset;
    left = std::max(left, child->left + offset);
  }
  // An empty branch still takes 30 units for its line.
  if (yesChildren.empty()) left += 30;

  offset = 80;
  nextY = branchTop;
  // This walk enters the join, records it and moves the cursor past it; without a join, the cursor
  // stays where Enter failed.
  for (cursor = block->m_pElse; builder.Enter(cursor);) {
    if (cursor->m_nKind == BLOCK_JOIN) {
      joinBlock = cursor;
      cursor = cursor->m_pNext;
      break;
    }
    if (cursor->m_nKind == BLOCK_EMPTY) {
      cursor = cursor->m_pNext;
      continue;
    }
    noChildren.push_back(builder.BuildLayout(cursor, this));
    BlockLayout& child = *noChildren.back();
    child.y = nextY;
    nextY += child.height;
    offset = std::max(offset, child.left);
    height = std::max(height, child.y + child.height + 30);
  }
  if (block->m_pElse == nullptr) cursor = nullptr;
  const int elseHeight = nextY - branchTop;
  for (const auto& child : noChildren) {
    child->x = offset;
    right = std::max(right, offset + child->right);
  }
  if (noChildren.empty()) right += 30;

  // The shorter branch hangs in the middle of the longer one.
  if (thenHeight < elseHeight) {
    for (const auto& child : yesChildren) child->y += (elseHeight - thenHeight) / 2;
  } else if (thenHeight > elseHeight) {
    for (const auto& child : noChildren) child->y += (thenHeight - elseHeight) / 2;
  }
  // With neither branch, the if is its leaf area plus 30.
  if (yesChildren.empty() && noChildren.empty()) height += 30;
  Layout();
}

// Deselects this column's layouts before the tree is freed, so the selection keeps no pointers
// into it.
ProgressLayout::~ProgressLayout() {
  if (root) {
    // A copy, because SetSelected changes the selection's list while this loop runs.
    const std::vector<BlockLayout*> selected = chart->selection.Layouts();
    for (BlockLayout* layout : selected) {
      if (layout->program == this) layout->SetSelected(false);
    }
  }
  if (chart->selection.CountedProgram() == this) chart->selection.SetCountedProgram(nullptr);
}

void ProgressLayout::BuildTree(const BoxImageSizes& sizes, ProgressLayout* previous) {
  // The selection must not keep layouts of the old tree.
  const std::vector<BlockLayout*> selected = chart->selection.Layouts();
  for (BlockLayout* layout : selected) {
    if (layout->program == this) layout->SetSelected(false);
  }
  root.reset();
  // The index maps each block's address to its position; IndexOf returns -1 for any block not in
  // it.
  index_ = AddressIndex(program != nullptr ? program->size() : 0);
  if (program == nullptr || program->empty()) return;
  for (std::size_t i = 0; i < program->size(); ++i) index_.Insert((*program)[i].get(), static_cast<std::uint32_t>(i));
  StartBlockLayout* previousRoot = nullptr;
  // Reuse needs another column on the same program with the same box sizes, since the box sizes
  // set every layout size.
  if (previous != nullptr && previous != this && previous->program == program && previous->sizes_ == sizes) {
    previousRoot = dynamic_cast<StartBlockLayout*>(previous->root.get());
  }
  sizes_ = sizes;
  LayoutBuilder builder(*this, sizes, previousRoot);
  CBlock* cursor = program->front().get();
  // Entered before the build so that no link can lead back into the first block.
  builder.Enter(cursor);
  root = builder.BuildLayout(cursor, nullptr);
  // Puts the left edge of the root's area at column x = 0.
  root->x = root->left;
  root->y = 0;
}

int ProgressLayout::IndexOf(const CBlock* block) const {
  const std::optional<std::uint32_t> found = index_.Find(block);
  return found ? static_cast<int>(*found) : -1;
}

}  // namespace ProgramFlowCtrlInter
