// The information-box text of every block kind, under the three controller
// models and in both releases' wording.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/BlockDescription.h"
#include "program/Release.h"

namespace {

// The block fields a case may set. Designated initializers leave the rest at these defaults, so
// each case lists only what shapes its text.
struct Parameters {
  std::int32_t param = 0;
  float real = 0.0f;
  std::int32_t flags = 0;
  std::int32_t port = 0;
  // Defaults to an empty string, so Make always has a name to copy.
  const char* name = "";
};

// One block kind under one controller model, with the text expected under the current release's
// wording and under the earlier one's.
struct Case {
  std::int32_t kind;
  Parameters p;
  // Passed straight to BlockDescription as its model; the cases use 0, 1 and 2.
  int model;
  const char* current;
  const char* earlier;
};

// Copies a case's parameters onto a default-constructed block of the given kind; other block
// fields keep their defaults.
CBlock Make(std::int32_t kind, const Parameters& p) {
  CBlock block;
  block.m_nKind = kind;
  block.m_nParam = p.param;
  block.m_fParam = p.real;
  // In the motor cases, bit 1 makes the first operand a general variable numbered from param and
  // bit 2 the second one numbered from real. For example, flags 2 with real 1.0 reads as general
  // variable 2.
  block.m_nVarFlags = p.flags;
  block.m_nPort = p.port;
  block.m_strName = p.name;
  return block;
}

// Port names keep the blanks of the port tables ("P2 ", "  P5B").
const Case kCases[] = {
    // Calls name the called program.
    {1000, {.name = "Sub"}, 2, "子程序：Sub", "子程序：Sub"},
    {58, {.name = "Sub"}, 2, "子程序：Sub", "子程序：Sub"},
    // Sensors read into a variable numbered from 1, through the digital port names ...
    {0, {.port = 17}, 0, "  P5B,变量1", "传感器输入  P5B,变量1"},
    {1, {.param = 2, .port = 4}, 2, "P2 ,变量3", "传感器输入P2 ,变量3"},
    {2, {.port = 18}, 1, "  P5C,变量1", "传感器输入  P5C,变量1"},
    {2, {.port = 18}, 0, "  P5D,变量1", "传感器输入  P5D,变量1"},
    {3, {.port = 31}, 0, "P10,变量1", "传感器输入P10,变量1"},
    {3, {.port = 31}, 2, "  P8D,变量1", "传感器输入  P8D,变量1"},
    {31, {.port = 34}, 0, "P16,变量1", "传感器输入P16,变量1"},
    {31, {.port = 34}, 1, ",变量1", "传感器输入,变量1"},
    {38, {.param = 3, .port = 1}, 2, "  P1B,变量4", "传感器输入  P1B,变量4"},
    {41, {}, 2, "P1 ,变量1", "传感器输入P1 ,变量1"},
    {42, {.port = 5}, 2, "  P2B,变量1", "传感器输入  P2B,变量1"},
    {43, {.port = 8}, 2, "P3 ,变量1", "传感器输入P3 ,变量1"},
    {44, {.port = 12}, 2, "P4 ,变量1", "传感器输入P4 ,变量1"},
    {45, {.port = 16}, 2, "P5 ,变量1", "传感器输入P5 ,变量1"},
    {46, {.port = 20}, 2, "P6 ,变量1", "传感器输入P6 ,变量1"},
    {48, {.port = 24}, 2, "P7 ,变量1", "传感器输入P7 ,变量1"},
    {49, {.port = 28}, 2, "P8 ,变量1", "传感器输入P8 ,变量1"},
    {53, {.param = 1, .port = 3}, 2, "  P1D,变量2", "传感器输入  P1D,变量2"},
    {61, {.port = 40}, 2, ",变量1", "传感器输入,变量1"},
    {71, {.port = -1}, 2, ",变量1", "传感器输入,变量1"},
    // ... the output port names ...
    {33, {.param = 1, .port = 3}, 0, "P4 ,变量2", "传感器输入P4 ,变量2"},
    {33, {.port = 5}, 0, ",变量1", "传感器输入,变量1"},
    {66, {.param = 3, .port = 7}, 2, "P8 ,变量4", "传感器输入P8 ,变量4"},
    // ... and the analog port names, which differ most between the models.
    {34, {.port = 2}, 0, "P7B,变量1", "传感器输入P7B,变量1"},
    {34, {.port = 2}, 1, "P6C,变量1", "传感器输入P6C,变量1"},
    {34, {.port = 2}, 2, "P3 ,变量1", "传感器输入P3 ,变量1"},
    {35, {.port = 7}, 0, "P9D,变量1", "传感器输入P9D,变量1"},
    {47, {.port = 5}, 1, "P7C,变量1", "传感器输入P7C,变量1"},
    {50, {.port = 8}, 2, ",变量1", "传感器输入,变量1"},
    {51, {.port = 1}, 2, "P2 ,变量1", "传感器输入P2 ,变量1"},
    {52, {.port = 6}, 2, "P7 ,变量1", "传感器输入P7 ,变量1"},
    {56, {.port = 3}, 0, "P7D,变量1", "传感器输入P7D,变量1"},
    {62, {.param = 3}, 2, "P1 ,变量4", "传感器输入P1 ,变量4"},
    {64, {.port = 7}, 2, "P8 ,变量1", "传感器输入P8 ,变量1"},
    {65, {.param = 1, .port = 7}, 1, "P8D,变量2", "传感器输入P8D,变量2"},
    {67, {.port = 7}, 2, "P8 ,变量1", "传感器输入P8 ,变量1"},
    {68, {}, 0, "P5B,变量1", "传感器输入P5B,变量1"},
    {69, {.port = 4}, 2, "P5 ,变量1", "传感器输入P5 ,变量1"},
    {70, {.port = 4}, 0, "P8B,变量1", "传感器输入P8B,变量1"},
    // The compass has one variable.
    {36, {.param = 2}, 2, "P1 ，变量1", "传感器输入P1 "},
    {36, {.port = 6}, 0, "，变量1", "传感器输入"},
    // Serial speeds; an index past the table reads its nearest end, as in the C.
    {63, {.param = 1}, 2, "波特率:9600", "串口波特率:9600"},
    {63, {.param = 5}, 2, "波特率:115200", "串口波特率:115200"},
    {63, {.param = 9}, 2, "波特率:115200", "串口波特率:115200"},
    {63, {.param = -1}, 2, "波特率:4800", "串口波特率:4800"},
    // Motor speeds: numbers, or general variables by the var-flag bits.
    {4, {.param = 100, .real = 100.0f}, 2, "左：100,右：100", "左电机：100,右电机：100"},
    {4, {.param = 0, .real = 9.9f, .flags = 1}, 2, "左：通用变量1,右：9", "左电机：通用变量1,右电机：9"},
    {5, {.param = -50, .real = 1.0f, .flags = 2}, 2, "左：-50,右：通用变量2", "左电机：-50,右电机：通用变量2"},
    {5, {.param = 26, .real = -1.0f, .flags = 3}, 2, "左：,右：", "左电机：,右电机："},
    {7, {.param = 100, .real = 10.0f}, 2, "速度：100,时间：10.00", "速度：100,时间：10.00"},
    {7, {.param = 1, .real = 3.7f, .flags = 3}, 2, "速度：通用变量2,时间：通用变量4", "速度：通用变量2,时间：通用变量4"},
    {8, {.param = 100, .real = 89.5f}, 2, "速度：100,角度：90", "速度：100,角度：90"},
    {8, {.param = 9, .real = 90.4f, .flags = 1}, 2, "速度：通用变量10,角度：90", "速度：通用变量10,角度：90"},
    {8, {.param = 50, .real = 2.0f, .flags = 2}, 2, "速度：50,角度：通用变量3", "速度：50,角度：通用变量3"},
    // Music counts its comma-separated notes.
    {9, {.port = 3, .name = "1|2|3|4,5|6|7|8"}, 0, "P4 ,2个音符", "输出端口P4 ,2个音符"},
    {9, {.port = 4}, 0, ",0个音符", "输出端口,0个音符"},
    {9, {.port = 4, .name = "1|1|1|1"}, 1, "P5 ,1个音符", "输出端口P5 ,1个音符"},
    {32, {.param = 0}, 2, "停止", "停止"},
    {32, {.param = 1}, 2, "上抬", "上抬"},
    {32, {.param = 5}, 2, "下落", "下落"},
    {60, {.param = 3, .port = 1}, 2, "P2 ,[黄色]", "输出端口P2 ,输出为[黄色]"},
    {60, {.param = 7, .port = 7}, 1, "P8 ,[白色]", "输出端口P8 ,输出为[白色]"},
    {60, {.param = 8, .port = 1}, 2, "P2 ,[]", "输出端口P2 ,输出为[]"},
    // On/off outputs say what the generated C writes: states 1 and 2 switch
    // the port on, 0 and 3 (and anything outside) off.
    {10, {.param = 0}, 2, "P1 ,关", "输出端口P1 ,关"},
    {11, {.param = 1, .port = 31}, 0, "P10,开", "输出端口P10,开"},
    {12, {.param = 2, .port = 41}, 1, "P14 ,开", "输出端口P14 ,开"},
    {39, {.param = 3, .port = 41}, 0, "P14,关", "输出端口P14,关"},
    {40, {.param = -2, .port = 38}, 2, "P13 ,关", "输出端口P13 ,关"},
    {40, {.param = 7, .port = 1}, 2, "  P1B,关", "输出端口  P1B,关"},
    {16, {.real = 2.0f}, 2, "延时：2.00", "延时：2.00"},
    {16, {.real = 1.256f}, 2, "延时：1.26", "延时：1.26"},
    {16, {.param = 0, .real = 2.0f, .flags = 1}, 2, "延时：通用变量1", "延时：通用变量1"},
    // Conditions as typed.
    {18, {.name = "通用变量1>0"}, 2, "通用变量1>0", "通用变量1>0"},
    {19, {.name = "时间变量<5"}, 2, "时间变量<5", "时间变量<5"},
    {27, {}, 2, "", ""},
    {30, {.name = "a<3"}, 2, "a<3", "a<3"},
    // The last general variable differs between the releases' variable orders.
    {20, {.param = 10}, 2, "次数：10", "次数：10"},
    {20, {.param = 25, .flags = 1}, 2, "次数：通用开关量4", "次数：通用模拟量4"},
    {13, {.param = 2, .name = "通用变量1+1"}, 2, "通用变量3=通用变量1+1", "通用变量3=通用变量1+1"},
    {13, {.param = 26, .name = "1"}, 2, "=1", "=1"},
    {37, {.param = 100, .port = 1}, 2, "M2 ,速度:100", "电机输出M2 ,速度:100"},
    {37, {.param = 3, .flags = 1, .port = 4}, 0, ",速度:通用变量4", "电机输出,速度:通用变量4"},
    // Displays name a variable slot, which the releases order differently.
    {54, {.param = 47}, 2, "P1,颜色变量1", "输出端口1,显示：时间变量"},
    {54, {.param = 78, .port = 3}, 2, "P4,", "输出端口4,显示："},
    {57, {.param = 52, .real = 2.0f, .port = 2}, 2, "P3,通用变量1", "输出端口3,中亮,显示：通用变量5"},
    {57, {.param = 0, .real = 0.0f}, 2, "P1,红外避障变量1", "输出端口1,背光关,显示：红外避障变量1"},
    {57, {.param = 0, .real = 3.0f}, 2, "P1,红外避障变量1", "输出端口1,高亮,显示：红外避障变量1"},
    {57, {.param = 0, .real = 4.0f}, 2, "P1,红外避障变量1", "输出端口1,,显示：红外避障变量1"},
    {55, {.param = 0, .port = 6, .name = "a.mp3"}, 2, "P7,0%,a.mp3", "端口P7,音量：00%,文件名：a.mp3"},
    {55, {.param = 8, .port = 6, .name = "歌.mp3"}, 2, "P7,80%,歌.mp3", "端口P7,音量：80%,文件名：歌.mp3"},
};

// Kinds whose blocks have nothing to say, and kinds outside the tables.
constexpr std::int32_t kSilentKinds[] = {6, 14, 15, 17, 21, 22, 23, 24, 25, 26, 28, 29, 59, 72, 73, -1, 999};

// Runs the whole table once per release, with ScopedRelease setting the wording for one iteration
// of the outer loop.
TEST(BlockDescription, EveryKindInBothReleases) {
  for (const Release release : {Release::Current, Release::Earlier}) {
    ScopedRelease scoped(release);
    for (const Case& c : kCases) {
      // Several cases share a kind, so each failure is tagged with its case's kind and model.
      SCOPED_TRACE("kind " + std::to_string(c.kind) + " model " + std::to_string(c.model));
      // The expected text is picked by release, so one table row holds both wordings.
      EXPECT_EQ(BlockDescription(Make(c.kind, c.p), c.model), release == Release::Current ? c.current : c.earlier);
    }
    for (const std::int32_t kind : kSilentKinds) {
      // Silent kinds get every field filled and model 2, and still must give an empty text under
      // both releases.
      EXPECT_EQ(BlockDescription(Make(kind, {.param = 1, .real = 1.0f, .name = "x"}), 2), "") << "kind " << kind;
    }
  }
}

// Keeps new kinds from going untested: each kind from 0 below kTableKindCount must appear in one
// of the two tables, and BLOCK_CALL is required as well.
TEST(BlockDescription, TheTablesCoverEveryKind) {
  // Starts from the silent kinds, so a kind counts as covered by either table.
  std::set<std::int32_t> covered(std::begin(kSilentKinds), std::end(kSilentKinds));
  for (const Case& c : kCases) covered.insert(c.kind);
  for (std::int32_t kind = 0; kind < kTableKindCount; ++kind) EXPECT_TRUE(covered.contains(kind)) << "kind " << kind;
  EXPECT_TRUE(covered.contains(BLOCK_CALL));
}

// Without a model argument, BlockDescription follows g_deviceType: the same chroma block on port 1
// reads with model 0's port name and then with model 2's.
TEST(BlockDescription, FollowsTheChosenControllerModelByDefault) {
  // The global is saved and put back, so later tests see the model they started with. EXPECT_EQ
  // does not return on failure, so the restore always runs.
  const int saved = g_deviceType;
  g_deviceType = 0;
  EXPECT_EQ(BlockDescription(Make(BLOCK_CHROMA, {.port = 1})), "P5D,变量1");
  g_deviceType = 2;
  EXPECT_EQ(BlockDescription(Make(BLOCK_CHROMA, {.port = 1})), "P2 ,变量1");
  g_deviceType = saved;
}

}  // namespace
