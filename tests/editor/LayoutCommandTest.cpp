// corvan-tool layout prints a program's chart tree and connectors in
// absolute chart units, with the box sizes of the images beside it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "program/ProgramFile.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

// The header of a PNG file of the given size: signature, then the IHDR chunk.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  // The explicit length of 16 keeps the embedded zero bytes, which a plain C-string constructor
  // would stop at.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (const std::uint32_t value : {width, height}) {
    // Width, then height, each written most significant byte first, so 120 becomes the bytes 00 00
    // 00 78.
    for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(value >> shift & 0xFF);
  }
  // These five bytes bring the chunk data to the 13 bytes its length field announces: 4 for width,
  // 4 for height and 5 more.
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

// corvan-tool beside an assets folder of its own.
struct LayoutTool {
  TempFolder folder;

  LayoutTool() {
    std::filesystem::create_directory(folder.path() / "assets");
    std::error_code linked;
    // The tool must sit beside the assets folder it reads, so it is hard-linked there. The
    // error_code overload keeps a failed link from throwing, and a copy is used instead.
    std::filesystem::create_hard_link(CORVAN_TOOL_PATH, folder.path() / "corvan-tool", linked);
    if (linked) std::filesystem::copy_file(CORVAN_TOOL_PATH, folder.path() / "corvan-tool");
    // These four sizes show up, in this order, on the images line that the first test expects.
    Image("主程序bg.png", PngHeader(120, 40));
    Image("流程-bg1.png", PngHeader(100, 50));
    Image("流程-bg2.png", PngHeader(91, 44));
    Image("流程-bg3.png", PngHeader(96, 46));
  }

  void Image(const std::string& name, const std::string& bytes) {
    std::ofstream(folder.path() / "assets" / name, std::ios::binary) << bytes;
  }

  // Each call overwrites the same p.rbt and returns its path.
  std::string Program(std::vector<BlockList> programs) {
    ProgramList list = MakeProgramList(std::move(programs));
    WriteBytes(folder.File("p.rbt"), WriteProgramFile(list, ""));
    return folder.File("p.rbt");
  }

  // Standard output, then the exit code.
  std::pair<std::string, int> Run(const std::string& arguments) {
    // Standard error goes to a file for Errors, so the pipe carries only standard output.
    const std::string command = folder.File("corvan-tool") + " layout " + arguments + " 2>" + folder.File("err");
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A tool that did not exit normally yields -1 rather than an exit code.
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }

  std::string Errors() {
    std::ifstream in(folder.File("err"));
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST(LayoutCommand, PrintsTheTreeAndTheConnectorsInChartUnits) {
  LayoutTool tool;
  ProgramBuilder b;
  b.If("通用变量1>0", {}, [&] { b.Add(BLOCK_IR_OBSTACLE); });
  const std::string file = tool.Program(ProgramsOf(b.Finish()));
  // List order: start 0, if 1, then placeholder 2, sensor 3, join 4, end 5.
  const auto [output, code] = tool.Run(file);
  EXPECT_EQ(code, 0);
  // Each layout line ends with two tab-separated fields: the box caption, then its text, which may
  // be empty.
  EXPECT_EQ(output,
            "images 120 40 100 50 91 44 96 46\n"
            "layout 0 0 24 89 0 89 134 276\t主程序1\t\n"
            "layout 1 1 18 89 58 89 134 160\t条件判断\t通用变量1>0\n"
            "layout 2 3 1 169 126 54 54 62\t红外避障\tP1 ,变量1\n"
            "layout 1 5 25 89 218 69 69 58\t结束\t\n"
            "connector 0 0 - 89 46 V:67:56:67\n"
            "connector 0 4 - 89 206 V:227:216:227\n"
            "connector 1 1 2 36 92 H:9:-:- V:206:149:153 H:89:-:-\n"
            "connector 1 1 3 139 92 H:169:-:158 V:135:113:119\n"
            "connector 1 3 - 169 176 V:206:191:195 H:89:-:-\n");
}

TEST(LayoutCommand, ChoosesTheProgramAndTheControllerModel) {
  LayoutTool tool;
  ProgramBuilder first("主程序1");
  ProgramBuilder second("主程序2");
  second.Add(BLOCK_DELAY_10MS);
  ProgramBuilder sub("Sub");
  sub.Add(BLOCK_TRACK_SENSOR).m_nPort = 18;
  const std::string file = tool.Program(ProgramsOf(first.Finish(), second.Finish(), sub.Finish()));
  struct Case {
    std::string arguments;
    std::string secondLayout;
  };
  // Each case expects only the second layout line to differ. It shows which program is laid out
  // and, through the port text P5C or P5D, which model is used.
  const Case cases[] = {
      {"", "layout 1 1 25 80 58 69 69 58\t结束\t\n"},
      {" --main 2", "layout 1 1 14 80 58 57 57 64\t0.01秒\\n延时\t\n"},
      {" --program 2", "layout 1 1 0 80 58 54 54 62\t轨迹识别\t  P5C,变量1\n"},
      {" --program 2 --model 0", "layout 1 1 0 80 58 54 54 62\t轨迹识别\t  P5D,变量1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto [output, code] = tool.Run(file + c.arguments);
    EXPECT_EQ(code, 0);
    // The second layout line begins just after the newline that ends the line containing "layout
    // 0".
    const std::size_t second = output.find('\n', output.find("layout 0")) + 1;
    // The length runs up to and includes the next newline, so the line is compared with its line
    // break.
    EXPECT_EQ(output.substr(second, output.find('\n', second) + 1 - second), c.secondLayout);
  }
}

TEST(LayoutCommand, RefusesWhatItCannotUse) {
  LayoutTool tool;
  const std::string file = tool.Program(ProgramsOf(ProgramBuilder().Finish()));
  // Options that name a program or model the one-program file lacks, and a run with no arguments
  // at all, each exit with 2 and print nothing.
  for (const std::string& arguments : {file + " --main 2", file + " --program 1", file + " --model 3", std::string("")}) {
    SCOPED_TRACE(arguments);
    const auto [output, code] = tool.Run(arguments);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(output, "");
  }
  // With one image no longer a PNG, the run fails, and standard error names that asset's path.
  tool.Image("流程-bg2.png", "GIF89a");
  const auto [output, code] = tool.Run(file);
  EXPECT_EQ(code, 2);
  EXPECT_NE(tool.Errors().find("assets/流程-bg2.png"), std::string::npos) << tool.Errors();
}

}  // namespace
