/*
 * Pins the exact C text the program generator writes: the main and sub-program wrappers, the
 * layout of ifs, loops and for counters, the filling of each statement template, and the changes
 * generation makes to blocks. Programs are built with ProgramBuilder and passed to
 * GenerateProgramC through Generate, which also returns the UTF-16 range of a marked block's text.
 * Tests whose output depends on port names fix the controller model with ScopedDeviceType. The
 * last test checks FillTemplate on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "program/Generator.h"
#include "program/Ports.h"
#include "program/Release.h"
#include "program/TemplateFill.h"
#include "tests/program/ProgramBuilder.h"

namespace {

// Every main program opens with this; the statements inside it are indented by one space per
// nesting level.
constexpr const char* kMainHeader = "int main(void){\r\n init_devices();\r\n";

// Sets the global controller model for one scope and restores the previous value on destruction;
// copying is deleted so the restore happens exactly once.
class ScopedDeviceType {
 public:
  explicit ScopedDeviceType(int model) : previous_(g_deviceType) { g_deviceType = model; }
  ~ScopedDeviceType() { g_deviceType = previous_; }
  ScopedDeviceType(const ScopedDeviceType&) = delete;
  ScopedDeviceType& operator=(const ScopedDeviceType&) = delete;

 private:
  int previous_;
};

struct Generated {
  std::string text;
  // A value of -1 at both ends means no range was reported.
  int markStart = -1;
  int markEnd = -1;
};

// mainPrograms and subNumber drive the function numbering: the same empty sub-program becomes sub1
// with subNumber 1 and sub3 with subNumber 3.
Generated Generate(BlockList& program, const CBlock* marked = nullptr, int mainPrograms = 1, int subNumber = 1) {
  Generated out;
  out.text = GenerateProgramC(program, mainPrograms, subNumber, marked, out.markStart, out.markEnd);
  return out;
}

// A main program holding one statement, set up by `setup`.
std::string GenerateOne(std::int32_t kind, const std::function<void(CBlock&)>& setup, int mainPrograms = 1) {
  ProgramBuilder b;
  setup(b.Add(kind));
  BlockList program = b.Finish();
  return Generate(program, nullptr, mainPrograms).text;
}

// The range of `needle` in `text`, in UTF-16 units, as the mark reports it.
std::pair<int, int> WideRange(const std::string& text, const std::string& needle) {
  const std::size_t at = text.find(needle);
  EXPECT_NE(at, std::string::npos) << needle;
  const int begin = CountWideChars(text.substr(0, at));
  return {begin, begin + CountWideChars(needle)};
}

TEST(Generator, EmptyProgramsAreTheirWrappingOnly) {
  BlockList main = ProgramBuilder("主程序1").Finish();
  EXPECT_EQ(Generate(main).text, "int main(void){\r\n init_devices();\r\n}\r\n");

  BlockList sub = ProgramBuilder("巡线").Finish();
  EXPECT_EQ(Generate(sub, nullptr, 2, 1).text, "void sub1(){\r\n}\r\n");
  EXPECT_EQ(Generate(sub, nullptr, 2, 3).text, "void sub3(){\r\n}\r\n");
}

TEST(Generator, IfWithEmptyThenBranchWritesElseAndConvertsTheCondition) {
  ProgramBuilder b;
  // The display name 通用变量10 is converted to the C variable int_10, and an empty then-branch still
  // gets its braces before the else.
  b.If("通用变量10>3", {}, [&] { b.Add(BLOCK_DELAY_100MS); });
  BlockList program = b.Finish();
  EXPECT_EQ(Generate(program).text, std::string(kMainHeader) +
                                        " if(int_10>3){//条件判断\r\n"
                                        " }else{\r\n"
                                        "  Delay2();\t//0.1秒延时\r\n"
                                        " }\r\n"
                                        "}\r\n");
}

TEST(Generator, NestedIfsIndentAndCloseInOrder) {
  ProgramBuilder b;
  b.If("光敏变量>1", [&] { b.If("声音变量", [&] { b.Add(BLOCK_BREAK); }, {}); },
       [&] { b.Add(BLOCK_CONTINUE); });
  BlockList program = b.Finish();
  EXPECT_EQ(Generate(program).text, std::string(kMainHeader) +
                                        " if(light_1>1){//条件判断\r\n"
                                        "  if(sound_1){//条件判断\r\n"
                                        "   break;\r\n"
                                        "  }else{\r\n"
                                        "  }\r\n"
                                        " }else{\r\n"
                                        "  continue;\r\n"
                                        " }\r\n"
                                        "}\r\n");
}

TEST(Generator, ForLoopsDeclareTheirCountersInAscendingOrder) {
  ProgramBuilder b;
  // Counters are declared at the top of the function, before any statement, and numbered i1, i2 in
  // loop order.
  b.Loop(BLOCK_FOR, [&] { b.Loop(BLOCK_FOR); });
  BlockList program = b.Finish();
  EXPECT_EQ(Generate(program).text, std::string(kMainHeader) +
                                        " int i1;\r\n"
                                        " int i2;\r\n"
                                        " for(i1=0;i1<10;i1++){//多次循环\r\n"
                                        "  for(i2=0;i2<10;i2++){//多次循环\r\n"
                                        "  }\r\n"
                                        " }\r\n"
                                        "}\r\n");

  // A count taken from a general variable; a sub-program declares too.
  ProgramBuilder sub("子程序");
  // With kVarFlagParam the count comes from a variable: parameter 2 selects int_3, one past the
  // index.
  CBlock& loop = sub.Loop(BLOCK_FOR);
  loop.m_nVarFlags = kVarFlagParam;
  loop.m_nParam = 2;
  BlockList subProgram = sub.Finish();
  EXPECT_EQ(Generate(subProgram, nullptr, 1, 1).text,
            "void sub1(){\r\n int i1;\r\n for(i1=0;i1<int_3;i1++){//多次循环\r\n }\r\n}\r\n");
}

TEST(Generator, WhileDoAndForeverLoops) {
  ProgramBuilder b;
  // A while loop's condition lives on the loop block itself.
  b.Loop(BLOCK_WHILE).m_strName = "时间变量<5";
  b.Loop(BLOCK_DO, [&] { b.Add(BLOCK_DELAY_10MS); });
  b.Tail().m_strName = "通用变量2!=0";  // the do loop's condition sits on its end
  b.Loop(BLOCK_FOREVER, [&] { b.Add(BLOCK_BREAK); });
  BlockList program = b.Finish();
  EXPECT_EQ(Generate(program).text, std::string(kMainHeader) +
                                        " while(time_1<5){//条件循环\r\n"
                                        " }\r\n"
                                        " do{\r\n"
                                        "  Delay1();\t//0.01秒延时\r\n"
                                        " }while(int_2!=0);\t//\r\n"
                                        " while(1){//永久循环\r\n"
                                        "  break;\r\n"
                                        " }\r\n"
                                        "}\r\n");
}

// mainPrograms matters for calls, whose sub-program number depends on how many main programs there
// are.
struct StatementCase {
  const char* what;
  std::int32_t kind;
  std::function<void(CBlock&)> setup;
  const char* statement;  // "" for none
  int mainPrograms = 1;
};

TEST(Generator, StatementsFillTheirTemplates) {
  // Port names differ between controller models, so the expected "P1 ", "  P13D" and similar names
  // hold for model 2.
  const ScopedDeviceType model(2);
  const auto none = [](CBlock&) {};
  // Worked values: 0.7f is stored slightly below 0.7, so its milliseconds truncate to 699; NaN
  // gives 0 and 1e30 clamps to 2147483647. A turn of 89.5 rounds to 90, while a speed of 55.9
  // truncates to 55. A call with parameter 6 among 5 main programs names sub2. Baud indexes
  // outside the table clamp to the first or last rate. A port past the table, or a negative one,
  // leaves the argument list empty. An unknown kind or a placeholder writes nothing.
  const StatementCase cases[] = {
      {"forward seconds", BLOCK_FORWARD, [](CBlock& k) { k.m_fParam = 1.5f; }, "Forward(100,1500);\t//直行\r\n"},
      {"forward variable", BLOCK_FORWARD, [](CBlock& k) { k.m_nVarFlags = kVarFlagFloat; k.m_fParam = 1.9f; },
       "Forward(100,int_2*1000);\t//直行\r\n"},
      {"turn rounds", BLOCK_TURN, [](CBlock& k) { k.m_fParam = 89.5f; }, "Turn(100,90);\t//转向\r\n"},
      {"turn variable", BLOCK_TURN, [](CBlock& k) { k.m_nVarFlags = kVarFlagFloat; k.m_fParam = 0; },
       "Turn(100,int_1);\t//转向\r\n"},
      {"speed variable", BLOCK_FAST_MOTOR, [](CBlock& k) { k.m_nVarFlags = kVarFlagParam; k.m_nParam = 0; k.m_fParam = 55.9f; },
       "HighMotor(int_1,55);\t//高速电机\r\n"},
      {"slow motor", BLOCK_SLOW_MOTOR, [](CBlock& k) { k.m_nVarFlags = kVarFlagFloat; k.m_fParam = 25; k.m_nParam = -10; },
       "LowMotor(-10,def_io_4);\t//低速电机\r\n"},
      {"delay quarter", BLOCK_DELAY, [](CBlock& k) { k.m_fParam = 0.25f; }, "Delay_ms(250);\t//毫秒级延时\r\n"},
      {"delay just below", BLOCK_DELAY, [](CBlock& k) { k.m_fParam = 0.7f; }, "Delay_ms(699);\t//毫秒级延时\r\n"},
      {"delay variable", BLOCK_DELAY, [](CBlock& k) { k.m_nVarFlags = kVarFlagParam; k.m_nParam = 2; },
       "Delay_ms(int_3*1000);\t//毫秒级延时\r\n"},
      {"delay nan", BLOCK_DELAY, [](CBlock& k) { k.m_fParam = std::numeric_limits<float>::quiet_NaN(); },
       "Delay_ms(0);\t//毫秒级延时\r\n"},
      {"delay huge", BLOCK_DELAY, [](CBlock& k) { k.m_fParam = 1e30f; }, "Delay_ms(2147483647);\t//毫秒级延时\r\n"},
      {"call", BLOCK_CALL, [](CBlock& k) { k.m_nParam = 6; }, "sub2();\t//代码段\r\n", 5},
      {"call 58", BLOCK_SUBROUTINE, [](CBlock& k) { k.m_nParam = 1; }, "sub1();\t//代码段\r\n", 1},
      {"assign", BLOCK_ASSIGN, [](CBlock& k) { k.m_nParam = 1; k.m_strName = "通用变量10+光感变量"; },
       "int_2=int_10+light1_1;\t//变量赋值\r\n"},
      {"baud", BLOCK_UART_INIT, [](CBlock& k) { k.m_nParam = 1; }, "UartInit(9600);\t//串口初始化\r\n"},
      {"baud past table", BLOCK_UART_INIT, [](CBlock& k) { k.m_nParam = 9; }, "UartInit(115200);\t//串口初始化\r\n"},
      {"baud below table", BLOCK_UART_INIT, [](CBlock& k) { k.m_nParam = -1; }, "UartInit(4800);\t//串口初始化\r\n"},
      {"light on", BLOCK_LIGHT, [](CBlock& k) { k.m_nParam = 2; }, "Light(P1 ,1);\t//发光\r\n"},
      {"fan off", BLOCK_FAN, [](CBlock& k) { k.m_nParam = 3; k.m_nPort = 40; }, "Fan(  P13D,0);\t//风扇\r\n"},
      {"relay past table", BLOCK_RELAY, [](CBlock& k) { k.m_nParam = 7; }, "Relay(P1 ,0);\t//继电器\r\n"},
      {"generic motor", BLOCK_MOTOR, [](CBlock& k) { k.m_nPort = 3; }, "Motor(3,100);\t//通用电机\r\n"},
      {"led display", BLOCK_LED_DISPLAY, [](CBlock& k) { k.m_nParam = 61; k.m_nPort = 1; },
       "ViewValue(P2 ,int_10);\t//LED显示\r\n"},
      {"led display past table", BLOCK_LED_DISPLAY, [](CBlock& k) { k.m_nParam = 78; },
       "ViewValue(P1 ,);\t//LED显示\r\n"},
      {"audio", BLOCK_AUDIO, [](CBlock& k) { k.m_nParam = 2; k.m_nPort = 0; k.m_strName = "歌曲.mp3"; },
       "PlayMp3(P1 ,6,\"歌曲\");\t//录放音\r\n"},
      {"audio short name", BLOCK_AUDIO, [](CBlock& k) { k.m_strName = "ab"; }, "PlayMp3(P1 ,0,\"\");\t//录放音\r\n"},
      {"lcd", BLOCK_LCD_DISPLAY, [](CBlock& k) { k.m_nParam = 27; k.m_fParam = 2.9f; },
       "ViewValue1(P1 ,2,1,dis_1);\t//LCD显示\r\n"},
      {"colour led", BLOCK_COLOR_LED, [](CBlock& k) { k.m_nParam = 5; k.m_nPort = 7; }, "SetLED(P8 ,5);\t//设置LED颜色\r\n"},
      {"pen", BLOCK_PEN, [](CBlock& k) { k.m_nPort = 1; }, "Pen(  P1B);\t//画笔\r\n"},
      {"track", BLOCK_TRACK_SENSOR, [](CBlock& k) { k.m_nParam = 2; k.m_nPort = 4; }, "GetColor(P2 ,2);\t//轨迹识别传感器\r\n"},
      {"analog with channel", BLOCK_BRIGHTNESS_X, [](CBlock& k) { k.m_nParam = 1; k.m_nPort = 2; },
       "GetBright(P3 ,1);\t//亮度传感器\r\n"},
      {"analog", BLOCK_TEMPERATURE, [](CBlock& k) { k.m_nPort = 8; }, "GetTemperature();\t//温度传感器\r\n"},
      {"port past table", BLOCK_SOUND_SENSOR, [](CBlock& k) { k.m_nPort = 99; }, "GetSound();\t//声音传感器\r\n"},
      {"negative port", BLOCK_SOUND_SENSOR, [](CBlock& k) { k.m_nPort = -1; }, "GetSound();\t//声音传感器\r\n"},
      {"compass uses the port only", BLOCK_COMPASS, [](CBlock& k) { k.m_nParam = 2; }, "GetDirection(P1 );\t//电子罗盘传感器\r\n"},
      {"motor stop", BLOCK_MOTOR_STOP, none, "HighMotor(0,0);\t//电机停止\r\n"},
      {"time", BLOCK_TIMER, none, "GetTime();\t//时间检测\r\n"},
      {"unknown kind", 500, none, ""},
      {"placeholder", BLOCK_EMPTY, none, ""},
  };
  for (const StatementCase& c : cases) {
    const std::string statement = c.statement;
    // A statement is indented by one space; a kind that writes nothing leaves only the wrapping.
    const std::string body = statement.empty() ? "" : " " + statement;
    EXPECT_EQ(GenerateOne(c.kind, c.setup, c.mainPrograms), kMainHeader + body + "}\r\n") << c.what;
  }
}

TEST(Generator, ChannelNumbersAreClampedAndWrittenBack) {
  const std::int32_t kinds[] = {BLOCK_IR_OBSTACLE, BLOCK_TOUCH, BLOCK_PROXIMITY,
                                BLOCK_ULTRASONIC, BLOCK_COMPASS, BLOCK_COLOR_PIO};
  const std::pair<int, int> clamps[] = {{7, 3}, {-2, 0}, {2, 2}};
  for (std::int32_t kind : kinds) {
    for (const auto& [given, clamped] : clamps) {
      ProgramBuilder b;
      CBlock& block = b.Add(kind);
      block.m_nParam = given;
      BlockList program = b.Finish();
      // Generation writes the clamped channel back into the block, so the block itself is checked
      // afterwards: 7 becomes 3, -2 becomes 0 and 2 is kept.
      Generate(program);
      EXPECT_EQ(block.m_nParam, clamped) << kind << " " << given;
    }
  }
  // The written statement uses the clamped value as well.
  EXPECT_EQ(GenerateOne(BLOCK_IR_OBSTACLE, [](CBlock& k) { k.m_nParam = 7; }),
            std::string(kMainHeader) + " GetRed(P1 ,3);\t//红外避障传感器\r\n}\r\n");
}

TEST(Generator, MusicWritesOneLinePerNote) {
  const ScopedDeviceType model(2);
  const auto music = [](const char* notes) {
    return GenerateOne(BLOCK_MUSIC, [&](CBlock& k) { k.m_strName = notes; k.m_nPort = 0; });
  };
  EXPECT_EQ(music("1|2|3|4,5|6|7|8"), std::string(kMainHeader) +
                                          " Music(P1 ,1,2,3,4);\t//音乐\r\n"
                                          " Music(P1 ,5,6,7,8);\t//音乐\r\n"
                                          "}\r\n");
  EXPECT_EQ(music(""), std::string(kMainHeader) + "}\r\n");
  // Each comma group gives one Music line of four values. "440|x" gives 440,0,0,0 because a
  // non-number reads as 0, the empty group between the two commas writes no line, and " 2" still
  // reads as 2.
  EXPECT_EQ(music("440|x,,-3| 2"), std::string(kMainHeader) +
                                       " Music(P1 ,440,0,0,0);\t//音乐\r\n"
                                       " Music(P1 ,-3,2,0,0);\t//音乐\r\n"
                                       "}\r\n");
  // A value past the int range clamps to 2147483647.
  EXPECT_EQ(music("99999999999|1|1|1"), std::string(kMainHeader) + " Music(P1 ,2147483647,1,1,1);\t//音乐\r\n}\r\n");
}

TEST(Generator, CodeBlocksAreIndentedAndTrimmed) {
  ProgramBuilder b;
  // Code lines get the loop's indentation added to their own (two plus two spaces for b=2;),
  // trailing spaces are dropped and empty lines vanish.
  b.Loop(BLOCK_FOREVER, [&] { b.Add(BLOCK_CODE).m_strName = "a=1;\r\nif(a)\r\n  b=2;  \r\n\r\n"; });
  b.Add(BLOCK_CODE);  // empty: nothing
  BlockList program = b.Finish();
  EXPECT_EQ(Generate(program).text, std::string(kMainHeader) +
                                        " while(1){//永久循环\r\n"
                                        "  a=1;\r\n"
                                        "  if(a)\r\n"
                                        "    b=2;\r\n"
                                        " }\r\n"
                                        "}\r\n");
}

TEST(Generator, MarksPlainStatementsWithThePrefixCounted) {
  ProgramBuilder b;
  CBlock* delay = nullptr;
  b.Loop(BLOCK_FOR, [&] { delay = &b.Add(BLOCK_DELAY); delay->m_fParam = 1; });
  CBlock& assign = b.Add(BLOCK_ASSIGN);
  // 超声测距变量1 is converted to dis_1, and the unset parameter selects int_1 as the target.
  assign.m_strName = "超声测距变量1";
  BlockList program = b.Finish();

  // The expected start is traced from the text: "int main(void){\r\n" is 17 units, "
  // init_devices();\r\n" is 18, " int i1;\r\n" is 10, and the for line is 30, its four Chinese
  // characters counting one unit each. Then come the two indentation spaces, which a plain
  // statement's range leaves out.
  const Generated forDelay = Generate(program, delay);
  EXPECT_EQ(std::make_pair(forDelay.markStart, forDelay.markEnd),
            WideRange(forDelay.text, "Delay_ms(1000);\t//毫秒级延时\r\n"));
  // Counted in UTF-16 units, after the header and the counter declaration.
  EXPECT_EQ(forDelay.markStart, 17 + 18 + 10 + 30 + 2);

  const Generated forAssign = Generate(program, &assign);
  EXPECT_EQ(std::make_pair(forAssign.markStart, forAssign.markEnd),
            WideRange(forAssign.text, "int_1=dis_1;\t//变量赋值\r\n"));
}

TEST(Generator, MarksMusicAndCodeWithTheirIndentation) {
  ProgramBuilder b;
  CBlock* music = nullptr;
  CBlock* code = nullptr;
  b.Loop(BLOCK_FOREVER, [&] {
    music = &b.Add(BLOCK_MUSIC);
    music->m_strName = "1|2|3|4,5|6|7|8";
    code = &b.Add(BLOCK_CODE);
    code->m_strName = "x=1;\r\ny=2;";
  });
  CBlock& silent = b.Add(BLOCK_MUSIC);
  BlockList program = b.Finish();

  // Unlike a plain statement's range, music and code ranges start at the indentation and cover
  // every line the block writes.
  const Generated forMusic = Generate(program, music);
  EXPECT_EQ(std::make_pair(forMusic.markStart, forMusic.markEnd),
            WideRange(forMusic.text, "  Music(P1 ,1,2,3,4);\t//音乐\r\n  Music(P1 ,5,6,7,8);\t//音乐\r\n"));
  const Generated forCode = Generate(program, code);
  EXPECT_EQ(std::make_pair(forCode.markStart, forCode.markEnd), WideRange(forCode.text, "  x=1;\r\n  y=2;\r\n"));
  // A music block with no notes writes nothing, so no range is reported for it.
  const Generated forSilent = Generate(program, &silent);
  EXPECT_EQ(std::make_pair(forSilent.markStart, forSilent.markEnd), std::make_pair(-1, -1));
}

TEST(Generator, MarkingAnOpeningOrClosingBlockMarksTheWholeStructure) {
  ProgramBuilder b;
  b.Add(BLOCK_TIMER);
  CBlock& ifBlock = b.If("通用变量1", [&] { b.Add(BLOCK_BREAK); }, [&] { b.Add(BLOCK_CONTINUE); });
  CBlock& join = b.Tail();
  CBlock& doBlock = b.Loop(BLOCK_DO, [&] { b.Add(BLOCK_DELAY_10MS); });
  CBlock& doEnd = b.Tail();
  CBlock& forLoop = b.Loop(BLOCK_FOR);
  CBlock& forEnd = b.Tail();
  BlockList program = b.Finish();

  const std::string wholeIf =
      " if(int_1){//条件判断\r\n  break;\r\n }else{\r\n  continue;\r\n }\r\n";
  // The do loop's end has no condition set in this program, hence the empty while().
  const std::string wholeDo = " do{\r\n  Delay1();\t//0.01秒延时\r\n }while();\t//\r\n";
  const std::string wholeFor = " for(i1=0;i1<10;i1++){//多次循环\r\n }\r\n";
  const std::pair<const CBlock*, const std::string*> cases[] = {
      {&ifBlock, &wholeIf}, {&join, &wholeIf}, {&doBlock, &wholeDo},
      {&doEnd, &wholeDo},   {&forLoop, &wholeFor}, {&forEnd, &wholeFor},
  };
  // Marking either the opening block or its join or loop end reports the range of the whole
  // structure, from its opening line through its closing line.
  for (const auto& [marked, whole] : cases) {
    const Generated out = Generate(program, marked);
    EXPECT_EQ(std::make_pair(out.markStart, out.markEnd), WideRange(out.text, *whole)) << *whole;
  }
}

TEST(Generator, StartEndAndPlaceholdersProduceNoRange) {
  ProgramBuilder b;
  b.If("1");
  CBlock& join = b.Tail();
  BlockList program = b.Finish();
  // The if and its join are skipped because they do produce a range; every remaining block must
  // report none.
  for (const auto& block : program) {
    if (block.get() == &join || block->m_nKind == BLOCK_IF) continue;
    const Generated out = Generate(program, block.get());
    EXPECT_EQ(std::make_pair(out.markStart, out.markEnd), std::make_pair(-1, -1)) << block->m_nKind;
  }
}

TEST(Generator, BrokenLinksEndTheWalkWithoutCrashing) {
  {  // a join reached with no if open
    ProgramBuilder b;
    // The walk stops at the unmatched join, so the break after it is never written.
    b.Add(BLOCK_JOIN);
    b.Add(BLOCK_BREAK);
    BlockList program = b.Finish();
    EXPECT_EQ(Generate(program).text, std::string(kMainHeader) + "}\r\n");
  }
  {  // a loop end with nothing open
    ProgramBuilder b;
    b.Add(BLOCK_LOOP_END);
    BlockList program = b.Finish();
    EXPECT_EQ(Generate(program).text, std::string(kMainHeader) + "}\r\n");
  }
  {  // a join reached while another join is innermost
    ProgramBuilder b;
    b.If("1", [&] { b.Add(BLOCK_BREAK); });
    CBlock& join = b.Tail();
    BlockList program = b.Finish();
    // Relinks break → stray join → real join, so the walk meets a join while a different join is
    // innermost; the only requirement is that no exception escapes.
    CBlock* brk = join.m_pPrev;
    auto stray = std::make_unique<CBlock>(BLOCK_JOIN, 0, 0, 0, nullptr, nullptr);
    stray->m_pNext = &join;
    brk->m_pNext = stray.get();
    program.push_back(std::move(stray));
    EXPECT_NO_THROW(Generate(program));
  }
  {  // an if without an else-branch
    ProgramBuilder b;
    CBlock& ifBlock = b.If("1");
    BlockList program = b.Finish();
    // With the else link cleared, the walk ends after the else line and writes nothing more for
    // the if.
    ifBlock.m_pElse = nullptr;
    EXPECT_EQ(Generate(program).text, std::string(kMainHeader) + " if(1){//条件判断\r\n }else{\r\n}\r\n");
  }
  {  // a cycle
    ProgramBuilder b;
    CBlock& brk = b.Add(BLOCK_BREAK);
    BlockList program = b.Finish();
    // A self-link must not make the walk run forever; the output stays bounded.
    brk.m_pNext = &brk;
    const std::string text = Generate(program).text;
    EXPECT_LE(text.size(), 200u);
  }
  {  // a link to a block of another list
    CBlock foreign(BLOCK_BREAK, 1, 0, 0, nullptr, nullptr);
    CBlock after(BLOCK_END, 2, 0, 0, nullptr, nullptr);
    foreign.m_pNext = &after;
    ProgramBuilder b;
    BlockList program = b.Finish();
    // The walk stops at a block not owned by this list, so neither the foreign break nor its end
    // is written.
    program.front()->m_pNext = &foreign;
    EXPECT_EQ(Generate(program).text, std::string(kMainHeader) + "}\r\n");
  }
  {  // no blocks at all
    BlockList program;
    // An empty list yields no text at all, not even the main wrapping.
    EXPECT_EQ(Generate(program).text, "");
  }
}

TEST(Generator, CountWideCharsCountsUtf16UnitsUpToTheLimit) {
  EXPECT_EQ(CountWideChars(""), 0);
  EXPECT_EQ(CountWideChars("a\r\n"), 3);
  EXPECT_EQ(CountWideChars("主程序"), 3);
  EXPECT_EQ(CountWideChars("😀"), 2);
  EXPECT_EQ(CountWideChars(std::string(kMaxCountedWideChars, 'a')), kMaxCountedWideChars);
  // Past kMaxCountedWideChars the count is 0, not a truncated value.
  EXPECT_EQ(CountWideChars(std::string(kMaxCountedWideChars + 1, 'a')), 0);
}

TEST(Generator, MarksPastTheCountedLimitAreNotReported) {
  ProgramBuilder b;
  b.Add(BLOCK_CODE).m_strName = std::string(kMaxCountedWideChars, 'x');
  CBlock& last = b.Add(BLOCK_BREAK);
  BlockList program = b.Finish();
  // The break lies beyond the counted limit, so its range is reported as none instead of with
  // wrong offsets.
  const Generated out = Generate(program, &last);
  EXPECT_EQ(std::make_pair(out.markStart, out.markEnd), std::make_pair(-1, -1));
}

TEST(Generator, EarlierReleaseUsesItsOwnVariableRows) {
  // Selects the earlier release for this scope; its variable table turns 颜色变量1 into WRGB_1, and
  // its ultrasonic statement is GetDis.
  const ScopedRelease earlier(Release::Earlier);
  ProgramBuilder b;
  CBlock& assign = b.Add(BLOCK_ASSIGN);
  assign.m_nParam = 0;
  assign.m_strName = "颜色变量1+通用变量10";
  b.Add(BLOCK_ULTRASONIC);
  BlockList program = b.Finish();
  EXPECT_EQ(Generate(program).text, std::string(kMainHeader) +
                                        " int_1=WRGB_1+int_10;\t//变量赋值\r\n"
                                        " GetDis(P1 ,0);\t//超声测距传感器\r\n"
                                        "}\r\n");
}

TEST(TemplateFill, ArgumentsAreTakenInOrderAndNeverOverrun) {
  // %s and %d are replaced by the arguments in order; missing arguments leave the field empty,
  // extra ones are dropped, and any other % sequence stays literal.
  EXPECT_EQ(FillTemplate("f(%s,%d);", {"a", "1"}), "f(a,1);");
  EXPECT_EQ(FillTemplate("f(%s,%d,%d);", {"a"}), "f(a,,);");
  EXPECT_EQ(FillTemplate("g(%s);", {"a", "b"}), "g(a);");
  EXPECT_EQ(FillTemplate("100%x%", {"a"}), "100%x%");
}

}  // namespace
