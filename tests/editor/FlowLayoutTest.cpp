// Sizes, positions and connector routes of the layout tree, worked out by
// hand from the size rules with the image sizes of LayoutFixture.h
// (program box 120x40, loop 100x50, sensor 91x44, action 96x46).
#include <gtest/gtest.h>

#include "tests/editor/LayoutFixture.h"

namespace {

using Strings = std::vector<std::string>;

// A program with no added blocks holds only a start and an end, laid out in one column.
TEST(FlowLayout, ANewProgramIsOneColumnWithOneConnector) {
  Chart chart;
  ProgramBuilder b;
  PFI::ProgressLayout& column = chart.Add(b.Finish());
  PFI::BlockLayout& root = *column.root;
  const BlockList& blocks = *chart.programs[0];
  // The program box gives 69 either side; a column is at least 80 wide each way.
  EXPECT_EQ(root.left, 80);
  EXPECT_EQ(root.right, 80);
  // Each program box layout is 40 + 18 = 58 high, so the end starts at 58 and the column ends at
  // 58 + 58.
  EXPECT_EQ(root.height, 116);
  EXPECT_EQ(root.x, 80);
  EXPECT_EQ(root.label, "主程序1");
  PFI::BlockLayout& end = LayoutOf(column, *blocks[1]);
  EXPECT_EQ(end.y, 58);
  EXPECT_EQ(end.left, 69);
  EXPECT_FALSE(end.selectable);
  EXPECT_EQ(Routes(root), Strings{"0,46 V:67:56:67"});
  EXPECT_EQ(root.connectors[0]->blockAbove, blocks[0].get());
  EXPECT_EQ(root.connectors[0]->layoutBelow, &end);
  EXPECT_TRUE(end.connectors.empty());
  // The root has no insert anchor.
  EXPECT_EQ(root.GetInsertAnchor(), nullptr);
}

// The lower block is a sensor, 44 + 18 = 62 high. The next connector leaves at 122 + 62 - 12 = 172
// and reaches the end's box at 184 + 9 = 193.
TEST(FlowLayout, TwoBlocksInSequenceAreJoinedFromAboveTheUpperBoxBottom) {
  Chart chart;
  ProgramBuilder b;
  CBlock& upper = b.Add(BLOCK_FORWARD);
  b.Add(BLOCK_IR_OBSTACLE);
  PFI::ProgressLayout& column = chart.Add(b.Finish());
  // Action box 46 high: the upper box ends at 58 + 9 + 46 = 113; the lower
  // layout starts at 122 and its box at 131.
  EXPECT_EQ(Routes(*column.root), (Strings{"0,46 V:67:56:67", "0,110 V:131:120:131", "0,172 V:193:182:193"}));
  EXPECT_EQ(column.root->connectors[1]->blockAbove, &upper);
}

TEST(FlowLayout, EmptyLoopsAndTheExitTheParentContinues) {
  struct Case {
    std::int32_t kind;
    int height;
    Strings routes;
    std::string continued;  // the exit connector once the end block follows
  };
  const Case cases[] = {
      // h + 28 + 30 + 20: a while tests at the top and keeps 20 more below.
      {BLOCK_WHILE, 128, {"0,78 V:110:94:- H:-80:-:- V:9:-:- H:0:-:0", "50,51 H:80:-:- V:119:85:- H:0:-:-"},
       "50,51 H:80:-:- V:119:85:- H:0:-:- V:137:128:137"},
      {BLOCK_FOR, 108, {"0,78 V:90:84:- H:-80:-:- V:9:-:- H:0:-:0", "50,51 H:80:-:- V:99:75:- H:0:-:-"},
       "50,51 H:80:-:- V:99:75:- H:0:-:- V:117:108:117"},
      {BLOCK_FOREVER, 108, {"0,78 V:90:84:- H:-80:-:- V:9:-:- H:0:-:0", "50,51 H:80:-:- V:99:75:- H:0:-:-"},
       "50,51 H:80:-:- V:99:75:- H:0:-:- V:117:108:117"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Chart chart;
    ProgramBuilder b;
    CBlock& loop = b.Loop(c.kind);
    CBlock& loopEnd = b.Tail();
    PFI::ProgressLayout& column = chart.Add(b.Finish());
    PFI::BlockLayout& layout = LayoutOf(column, loop);
    EXPECT_EQ(layout.height, c.height);
    // 89 is half the loop box's 100, plus 9, plus 30.
    EXPECT_EQ(layout.left, 89);
    EXPECT_EQ(layout.right, 89);
    EXPECT_FALSE(layout.showTypeIcon);
    Strings routes = Routes(layout);
    // The last route is taken from GetExitLigature, which carries one more leg down to the end's
    // box at height + 9, for example 128 + 9 = 137 for the while.
    routes.back() = Route(*layout.GetExitLigature());
    EXPECT_EQ(routes.front(), c.routes.front());
    EXPECT_EQ(routes.back(), c.continued);
    EXPECT_EQ(layout.connectors[0]->blockAbove, &loop);
    EXPECT_EQ(layout.GetExitLigature()->blockAbove, &loopEnd);
    // Into the loop: the connector ends at the box top, its marker aims at the return line's y.
    EXPECT_EQ(Routes(*column.root), Strings{"0,46 V:86:56:86"});
  }
}

// The for's height is body y 86 + body 64 + 30 = 180. The while's body sits 16 lower, and its
// height is 102 + 64 + 50 = 216, keeping the same extra 20 below as the empty loops.
TEST(FlowLayout, LoopBodies) {
  struct Case {
    std::int32_t kind;
    int bodyY;
    int height;
    Strings routes;
  };
  const Case cases[] = {
      {BLOCK_FOR, 86, 180,
       {"0,78 V:95:86:95", "0,138 V:162:150:- H:-80:-:- V:9:-:- H:0:-:0", "50,51 H:80:-:- V:171:111:- H:0:-:- V:189:180:189"}},
      {BLOCK_WHILE, 102, 216,
       {"0,78 V:111:94:111", "0,154 V:198:176:- H:-80:-:- V:9:-:- H:0:-:0", "50,51 H:80:-:- V:207:129:- H:0:-:- V:225:216:225"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Chart chart;
    ProgramBuilder b;
    CBlock* body = nullptr;
    CBlock& loop = b.Loop(c.kind, [&] { body = &b.Add(BLOCK_FORWARD); });
    PFI::ProgressLayout& column = chart.Add(b.Finish());
    PFI::BlockLayout& layout = LayoutOf(column, loop);
    EXPECT_EQ(LayoutOf(column, *body).y, c.bodyY);
    EXPECT_EQ(layout.height, c.height);
    EXPECT_EQ(Routes(layout), c.routes);
    // connectors[1] is the loop's return line, leaving from the body block.
    EXPECT_EQ(layout.connectors[1]->blockAbove, body);
  }
}

TEST(FlowLayout, ALoopEndingALoopBodyCarriesItsExitRoundTheOuterLoop) {
  Chart chart;
  ProgramBuilder b;
  CBlock* inner = nullptr;
  CBlock& outer = b.Loop(BLOCK_FOR, [&] { inner = &b.Loop(BLOCK_WHILE); });
  PFI::ProgressLayout& column = chart.Add(b.Finish());
  PFI::BlockLayout& outerLayout = LayoutOf(column, outer);
  PFI::BlockLayout& innerLayout = LayoutOf(column, *inner);
  EXPECT_EQ(innerLayout.y, 86);
  // The outer loop is 30 wider than the inner's 89 on the left.
  EXPECT_EQ(outerLayout.left, 119);
  // The inner loop at 86 is 128 high and ends at 214; the outer adds 30, giving 244.
  EXPECT_EQ(outerLayout.height, 244);
  // Entry and exit only: no return connector of the outer loop's own.
  EXPECT_EQ(Routes(outerLayout), (Strings{"0,78 V:114:86:114", "50,51 H:110:-:- V:235:143:- H:0:-:- V:253:244:253"}));
  // -110 lies 9 inside the outer loop's left edge of 119. -77 + 86 = 9, which is the height where
  // the outer loop's return lines turn back.
  EXPECT_EQ(Route(*innerLayout.GetExitLigature()),
            "50,51 H:80:-:- V:119:85:- H:0:-:- V:140:128:- H:-110:-:- V:-77:-:- H:0:-:0");
}

TEST(FlowLayout, AnIfWithAnEmptyThenBranch) {
  Chart chart;
  ProgramBuilder b;
  CBlock* otherwise = nullptr;
  CBlock& ifBlock = b.If("通用变量1>0", {}, [&] { otherwise = &b.Add(BLOCK_IR_OBSTACLE); });
  PFI::ProgressLayout& column = chart.Add(b.Finish());
  PFI::BlockLayout& layout = LayoutOf(column, ifBlock);
  EXPECT_EQ(layout.left, 89);  // w/2 + 9 + 30
  EXPECT_EQ(layout.right, 134);
  // The else block at y 68 is 62 high and ends at 130. The join level is 148, and the layout ends
  // 12 below it, at 160.
  EXPECT_EQ(layout.height, 160);
  EXPECT_EQ(layout.description, "通用变量1>0");
  PFI::BlockLayout& no = LayoutOf(column, *otherwise);
  EXPECT_EQ(no.x, 80);
  EXPECT_EQ(no.y, 68);
  // Round the empty branch 9 inside the left edge, down to the join level 148.
  EXPECT_EQ(Routes(layout), (Strings{"-53,34 H:-80:-:- V:148:91:95 H:0:-:-", "50,34 H:80:-:69 V:77:55:61",
                                     "80,118 V:148:133:137 H:0:-:-"}));
  // connectors[0] is the then side and connectors[1] the else side; each records the first block
  // of its branch.
  EXPECT_EQ(layout.connectors[0]->branchBlock, ifBlock.m_pNext);
  EXPECT_EQ(layout.connectors[0]->blockAbove, &ifBlock);
  EXPECT_EQ(layout.connectors[1]->branchBlock, otherwise);
  // The next connector leaves from the join level, after the join.
  EXPECT_EQ(column.root->connectors[1]->startY, 58 + 148);
  EXPECT_EQ(column.root->connectors[1]->blockAbove, otherwise->m_pNext);
  // The if's widths pass up to the root because they exceed the column's minimum of 80.
  EXPECT_EQ(column.root->left, 89);
  EXPECT_EQ(column.root->right, 134);
}

TEST(FlowLayout, TheShorterBranchHangsInTheMiddle) {
  Chart chart;
  ProgramBuilder b;
  CBlock* otherwise = nullptr;
  CBlock& ifBlock = b.If(
      "1", [&] { b.Add(BLOCK_FORWARD), b.Add(BLOCK_FORWARD), b.Add(BLOCK_FORWARD); },
      [&] { otherwise = &b.Add(BLOCK_IR_OBSTACLE); });
  PFI::ProgressLayout& column = chart.Add(b.Finish());
  PFI::BlockLayout& layout = LayoutOf(column, ifBlock);
  // The then branch is 3 × 64 = 192 deep from y 68, ending at 260; adding 30 gives 290, and the
  // join at 278 is 12 above the bottom.
  EXPECT_EQ(layout.height, 290);
  // The then branch's x is -80, and an action box reaches 96 / 2 + 9 = 57 to its left, so the
  // total is 137.
  EXPECT_EQ(layout.left, 137);
  // 192 beside 62: the else block moves down by 65.
  EXPECT_EQ(LayoutOf(column, *otherwise).y, 133);
  // The last two routes link the stacked then blocks, leaving 12 above each block's bottom: 68 +
  // 64 - 12 = 120 and 132 + 64 - 12 = 184.
  EXPECT_EQ(Routes(layout), (Strings{"-53,34 H:-80:-:-70 V:77:55:61", "-80,248 V:278:263:267 H:0:-:-",
                                     "50,34 H:80:-:69 V:142:88:94", "80,183 V:278:230:234 H:0:-:-",
                                     "-80,120 V:141:130:141", "-80,184 V:205:194:205"}));
}

TEST(FlowLayout, DoLoops) {
  {
    Chart chart;
    ProgramBuilder b;
    CBlock* body = nullptr;
    CBlock& doBlock = b.Loop(BLOCK_DO, [&] { body = &b.Add(BLOCK_FORWARD); });
    CBlock& doEnd = b.Tail();
    doEnd.m_strName = "通用变量1<3";
    PFI::ProgressLayout& column = chart.Add(b.Finish());
    PFI::BlockLayout& layout = LayoutOf(column, doBlock);
    EXPECT_EQ(layout.height, 181);
    // The do's box sits below its body, where its condition is tested.
    EXPECT_EQ(layout.GetIconRect(), (PFI::ChartRect{-50, 102, 50, 152}));
    EXPECT_EQ(layout.label, "do条件循环");
    EXPECT_EQ(layout.description, "通用变量1<3");
    EXPECT_EQ(Routes(layout), (Strings{"-50,127 H:-80:-:- V:9:-:64 H:0:-:- V:39:24:39", "0,82 V:102:92:102"}));
    EXPECT_EQ(layout.connectors[1]->blockAbove, body);
    // The next connector leaves 12 above the bottom, after the do end.
    EXPECT_EQ(Route(*column.root->connectors[1]), "0,227 V:248:237:248");
    EXPECT_EQ(column.root->connectors[1]->blockAbove, &doEnd);
  }
  {
    Chart chart;
    ProgramBuilder b;
    CBlock& doBlock = b.Loop(BLOCK_DO);
    PFI::ProgressLayout& column = chart.Add(b.Finish());
    PFI::BlockLayout& layout = LayoutOf(column, doBlock);
    EXPECT_EQ(layout.height, 109);
    EXPECT_EQ(Routes(layout), Strings{"-50,55 H:-80:-:- V:9:-:28 H:0:-:- V:30:19:30"});
    // An empty do's single connector leads back into the do's own layout.
    EXPECT_EQ(layout.connectors[0]->layoutBelow, &layout);
  }
}

TEST(FlowLayout, BoxesLabelsAndIconsByKind) {
  struct Case {
    std::int32_t kind;
    PFI::BoxImage box;
    const char* label;
  };
  const Case cases[] = {
      {BLOCK_FAST_MOTOR, PFI::BoxImage::Action, "高速电机"},
      {BLOCK_DELAY_10MS, PFI::BoxImage::Action, "0.01秒\r\n延时"},
      {BLOCK_DELAY_100MS, PFI::BoxImage::Action, "0.1秒\r\n延时"},
      {BLOCK_CODE, PFI::BoxImage::Action, "代码段"},
      {BLOCK_COLOR_LED, PFI::BoxImage::Action, "彩灯"},
      {BLOCK_BREAK, PFI::BoxImage::Action, "break"},
      {BLOCK_TRACK_SENSOR, PFI::BoxImage::Sensor, "轨迹识别"},
      {BLOCK_ASSIGN, PFI::BoxImage::Sensor, "变量赋值"},
      {BLOCK_TIMER, PFI::BoxImage::Sensor, "时间检测"},
      {BLOCK_ADC, PFI::BoxImage::Sensor, "通用\r\n模拟量"},
      {BLOCK_UART_INIT, PFI::BoxImage::Sensor, "串口\r\n初始化"},
      {BLOCK_COLOR_UART, PFI::BoxImage::Sensor, "颜色\r\n三基色"},
      {BLOCK_CAPACITIVE, PFI::BoxImage::Sensor, "电容感应"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Chart chart;
    ProgramBuilder b;
    CBlock& block = b.Add(c.kind);
    PFI::ProgressLayout& column = chart.Add(b.Finish());
    PFI::BlockLayout& layout = LayoutOf(column, block);
    EXPECT_EQ(layout.boxImage, c.box);
    EXPECT_EQ(layout.label, c.label);
    EXPECT_TRUE(layout.showTypeIcon);
    const PFI::ImageSize size = kSizes.Of(c.box);
    EXPECT_EQ(layout.height, size.height + 18);
    // Integer halving: a sensor box 91 wide gives 45 + 9 = 54, and an action box 96 wide gives 57.
    EXPECT_EQ(layout.left, size.width / 2 + 9);
  }
  Chart chart;
  ProgramBuilder b;
  CBlock& call = b.Add(BLOCK_CALL);
  call.m_strName = "巡线";
  PFI::ProgressLayout& column = chart.Add(b.Finish());
  EXPECT_EQ(LayoutOf(column, call).label, "巡线");
  // A call's label is its name, and its description puts the subprogram prefix before that name.
  EXPECT_EQ(LayoutOf(column, call).description, "子程序：巡线");
  EXPECT_EQ(LayoutOf(column, call).boxImage, PFI::BoxImage::Action);
}

// All-zero image sizes still lay out a block 0 + 18 high, and the column keeps its minimum width
// of 80.
TEST(FlowLayout, MissingImagesGiveZeroSizedBoxes) {
  Chart chart;
  ProgramBuilder b;
  CBlock& block = b.Add(BLOCK_FORWARD);
  PFI::ProgressLayout& column = chart.Add(b.Finish(), PFI::BoxImageSizes{});
  EXPECT_EQ(LayoutOf(column, block).height, 18);
  EXPECT_EQ(column.root->left, 80);
}

TEST(FlowLayout, FindsLayoutsAndTheConnectorAfterABlock) {
  Chart chart;
  ProgramBuilder b;
  CBlock* deep = nullptr;
  // The turn is nested two levels deep, inside a for in the else branch, so FindLayout has to
  // search below the if.
  CBlock& ifBlock = b.If("1", {}, [&] { b.Loop(BLOCK_FOR, [&] { deep = &b.Add(BLOCK_TURN); }); });
  CBlock& join = b.Tail();
  PFI::ProgressLayout& column = chart.Add(b.Finish());
  PFI::BlockLayout* found = column.root->FindLayout(deep);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->block, deep);
  // After the turn: the loop's return line; after the if: the connector below its join.
  EXPECT_EQ(column.root->FindLigatureAfter(deep)->legs.size(), 4u);
  // The connector after the join is the root's own, which the root's children do not hold.
  EXPECT_EQ(column.root->FindLigatureAfter(&join), nullptr);
  EXPECT_EQ(column.root->connectors[1]->blockAbove, &join);
  // An if's insert anchor is its join block.
  EXPECT_EQ(LayoutOf(column, ifBlock).GetInsertAnchor(), &join);
}

}  // namespace
