// Generates a program that uses every statement kind and has the host C
// compiler check its syntax against declarations derived from the block
// templates, so that a template typo (a missing parenthesis, a wrong
// argument count between two kinds sharing a function) cannot hide.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program/Generator.h"
#include "program/Ports.h"
#include "program/Variables.h"
#include "tests/program/ProgramBuilder.h"

// posix_spawnp takes an environment array; passing this process's own environ lets gcc see PATH
// and the rest of the caller's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Kinds that emit their own statement line (the structural kinds, the
// loops and the if come with the program's shape).
bool IsStatementKind(std::int32_t kind) {
  // Any category not listed here, including that of a kind GetBlockCategory does not know, counts
  // as a statement.
  switch (GetBlockCategory(kind)) {
    case BLOCK_START: case BLOCK_END: case BLOCK_JOIN: case BLOCK_LOOP_END: case BLOCK_EMPTY:
    case BCAT_IF: case BCAT_LOOP:
      return false;
    default:
      return true;
  }
}

// Counts only the leading run of named slots: the first empty name ends the count, so a named slot
// after a gap is not counted.
int NamedPortCount(PortTable table, int model) {
  int count = 0;
  while (count < PortSlotsPerModel(table) && !PortName(table, model, count).empty()) ++count;
  return count;
}

// A main program using every kind, with ports spread over the model's
// named ports, and calls of the first sub-program.
BlockList EveryKindProgram(int model) {
  ProgramBuilder b("主程序1");
  for (std::int32_t kind = 0; kind < kTableKindCount; ++kind) {
    if (!IsStatementKind(kind) || kind == BLOCK_BREAK || kind == BLOCK_CONTINUE) continue;  // those go in a loop
    CBlock& block = b.Add(kind);
    // Only kinds with a port table get a port, spread by kind number: with 5 named ports, kind 12
    // gets port 12 % 5 = 2.
    if (const auto table = PortTableForKind(kind)) block.m_nPort = kind % NamedPortCount(*table, model);
    switch (kind) {
      // Two comma-separated groups, so the generator writes two Music lines for this block.
      case BLOCK_MUSIC: block.m_strName = "523|1|2|4,0|0|0|0"; break;
      case BLOCK_AUDIO: block.m_strName = "hello.mp3"; break;
      case BLOCK_ASSIGN: block.m_strName = "通用变量2+红外避障变量1*3"; break;
      case BLOCK_CODE: block.m_strName = "int_1 = int_2 + 1;\r\nint_3 = 0;"; break;
      case BLOCK_SUBROUTINE: block.m_nParam = 1; break;
      case BLOCK_LED_DISPLAY: case BLOCK_LCD_DISPLAY: block.m_nParam = 52; break;
      default: break;
    }
  }
  // With one main program, parameter 1 names sub1, the sub-program this test generates and writes
  // ahead of main.
  b.Add(BLOCK_CALL).m_nParam = 1;
  b.If("通用变量1>0&&光敏变量<5", [&] {
    CBlock& forward = b.Add(BLOCK_FORWARD);
    // Both variable flags are set, so the variable form of the forward statement is the one
    // compiled.
    forward.m_nVarFlags = kVarFlagParam | kVarFlagFloat;
    forward.m_nParam = 2;
  }, {});
  b.Loop(BLOCK_WHILE).m_strName = "时间变量<5";
  // Two nested for loops make the main program declare the counters i1 and i2, and the delay takes
  // its duration from a variable.
  b.Loop(BLOCK_FOR, [&] { b.Loop(BLOCK_FOR, [&] { b.Add(BLOCK_DELAY).m_nVarFlags = kVarFlagParam; }); });
  b.Loop(BLOCK_DO, [&] { b.Add(BLOCK_TURN); });
  // Tail() is the do loop's end block, which is where its condition is stored.
  b.Tail().m_strName = "通用变量3!=0";
  b.Loop(BLOCK_FOREVER, [&] {
    b.If("触碰变量1", [&] { b.Add(BLOCK_BREAK); }, [&] { b.Add(BLOCK_CONTINUE); });
  });
  return b.Finish();
}

// The function a template calls and its parameter list, or nothing for a
// keyword, an assignment or a sub-program call.
std::string DeclarationOf(std::string_view statementTemplate) {
  // Reads the leading identifier of the template; a declaration is only produced if '(' follows it
  // directly.
  std::size_t end = 0;
  while (end < statementTemplate.size() &&
         (std::isalnum(static_cast<unsigned char>(statementTemplate[end])) || statementTemplate[end] == '_')) {
    ++end;
  }
  const std::string name(statementTemplate.substr(0, end));
  static const std::set<std::string> keywords{"if", "while", "for", "do", "break", "continue", "int"};
  // Keywords, and templates whose first identifier is not directly followed by '(' (such as an
  // assignment), get no declaration.
  if (name.empty() || end >= statementTemplate.size() || statementTemplate[end] != '(' || keywords.contains(name)) {
    return {};
  }
  // Arguments run to the first ')' after the name; each argument starting with a double quote
  // becomes const char* and any other becomes long, so f(%d,"%s"); gives void f(long, const
  // char*); and g(); gives void g(void);.
  const std::size_t close = statementTemplate.find(')', end);
  const std::string_view arguments = statementTemplate.substr(end + 1, close - end - 1);
  std::string parameters;
  // The loop only ends through the break once no comma remains; an empty argument list skips it
  // and leaves parameters empty.
  for (std::size_t begin = 0; !arguments.empty();) {
    const std::size_t comma = arguments.find(',', begin);
    const std::string_view argument = arguments.substr(begin, comma == std::string_view::npos ? comma : comma - begin);
    if (!parameters.empty()) parameters += ", ";
    parameters += argument.starts_with('"') ? "const char*" : "long";
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  return "void " + name + "(" + (parameters.empty() ? "void" : parameters) + ");";
}

// Strips spaces only, from both ends, because port names come padded ("P1 ", "  P13D") and a
// #define needs the bare identifier; an all-space name yields an empty string.
std::string Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

// Declarations only: the library functions as the templates call them, the
// program variables, and every port name of the model as a number.
std::string DeclarationsHeader(int model) {
  std::ostringstream header;
  // Generated main programs call init_devices first, so it must be declared as well.
  header << "void init_devices(void);\r\n";
  for (std::int32_t kind = 0; kind < kTableKindCount; ++kind) {
    const std::string declaration = DeclarationOf(GetBlockTemplate(kind));
    if (!declaration.empty()) header << declaration << "\r\n";
  }
  // Every program variable is declared long so that converted expressions and assignments compile.
  for (const VariableRow& variable : VariableTable()) header << "long " << variable.cName << ";\r\n";
  std::set<std::string> ports;
  for (PortTable table : {PortTable::Digital, PortTable::Output, PortTable::Analog, PortTable::Extended}) {
    for (int port = 0; port < PortSlotsPerModel(table); ++port) {
      const std::string name = Trimmed(PortName(table, model, port));
      // Each distinct port name gets the next number in insertion order (1, 2, 3 and so on); a
      // name repeated in another table is defined only once, which avoids a macro redefinition.
      if (!name.empty() && ports.insert(name).second) header << "#define " << name << " " << ports.size() << "\r\n";
    }
  }
  return header.str();
}

// Looks in each PATH entry for an executable of that name; empty entries are skipped, and an unset
// PATH finds nothing.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Runs a program with its arguments (no shell); returns its exit status and
// its combined output.
int RunProgram(const std::vector<std::string>& arguments, const fs::path& log, std::string& output) {
  // The argv pointers point into the argument strings, which outlive the spawn; the const_cast
  // only matches posix_spawnp's parameter type.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout is opened on the log file, truncating it, and stderr is then made a copy of
  // stdout, so both streams land in one file.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn, a failed wait or a child ended by a signal all give -1, so none of them can be
  // mistaken for an exit status.
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // The log is read only after the child has exited, so the output is complete.
  std::ifstream in(log);
  output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GeneratorCompile, EveryKindCompilesUnderEachControllerModel) {
  // Without a host gcc the test is skipped rather than failed.
  if (!OnPath("gcc")) GTEST_SKIP() << "no host gcc";
  // g_deviceType selects the controller model whose port names the generator uses; the old value
  // is put back after the three models.
  const int previousModel = g_deviceType;
  for (int model = 0; model < 3; ++model) {
    g_deviceType = model;
    BlockList sub = ProgramBuilder("巡线").Finish();
    BlockList main = EveryKindProgram(model);
    int markStart = -1;
    int markEnd = -1;
    // The sub-program is generated as sub1 and the main program with sub number 0; nothing is
    // marked, so the mark outputs go unused.
    const std::string subText = GenerateProgramC(sub, 1, 1, nullptr, markStart, markEnd);
    const std::string mainText = GenerateProgramC(main, 1, 0, nullptr, markStart, markEnd);

    for (std::int32_t kind = 0; kind < kTableKindCount; ++kind) {
      if (!IsStatementKind(kind) || GetBlockTemplate(kind).empty()) continue;
      const std::string_view statementTemplate = GetBlockTemplate(kind);
      // A template's trailing // comment identifies its statement, and a template without one must
      // appear whole; either way, every statement kind must show up in the main text.
      const std::size_t commentAt = statementTemplate.rfind("//");
      const std::string_view tail = statementTemplate.substr(commentAt == std::string_view::npos ? 0 : commentAt);
      EXPECT_NE(mainText.find(tail), std::string::npos) << "kind " << kind;
      const std::string declaration = DeclarationOf(statementTemplate);
      if (!declaration.empty()) {
        // Skips the 5 characters of "void " and keeps the name with its '(': in "void f(long);"
        // the '(' is at 6, so substr(5, 2) is "f(". The leading space matches each statement's
        // indentation.
        const std::string call = declaration.substr(5, declaration.find('(') - 4);
        EXPECT_NE(mainText.find(" " + call), std::string::npos) << "kind " << kind;
      }
    }

    // The process id and model number in the name keep concurrent runs, and the three models, from
    // overwriting each other's files.
    const fs::path source = fs::path(::testing::TempDir()) / ("corvan_every_kind_" + std::to_string(::getpid()) +
                                                              "_" + std::to_string(model) + ".c");
    {
      // Binary mode writes the CRLF line ends exactly as generated.
      std::ofstream out(source, std::ios::binary);
      // The sub-program comes before main, so the call to sub1 follows its definition and -Wall
      // -Werror sees no implicit declaration.
      out << DeclarationsHeader(model) << "\r\n" << subText << mainText;
    }
    std::string output;
    // Only syntax and types are checked, with no linking; -Werror turns any warning into a
    // non-zero status, and -x c reads the file as C.
    const int status = RunProgram({"gcc", "-fsyntax-only", "-std=gnu11", "-Wall", "-Werror", "-x", "c", source.string()},
                                  source.string() + ".log", output);
    EXPECT_EQ(status, 0) << "model " << model << "\n" << output;
    // Files are removed only on success, so a failing model leaves its source and log behind for
    // inspection.
    if (status == 0) {
      fs::remove(source);
      fs::remove(source.string() + ".log");
    }
  }
  g_deviceType = previousModel;
}

}  // namespace
