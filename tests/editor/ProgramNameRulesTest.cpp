// The names the dialogs of program management accept, and the template
// library whose file names they become.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "editor/ProgramNameRules.h"
#include "editor/TemplateLibrary.h"
#include "program/FileBytes.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

// Builds one program per name through ProgramBuilder, in the order given. The rules then see these
// names as already taken.
ProgramList ProgramsNamed(std::initializer_list<std::string_view> names) {
  ProgramList programs;
  // Each finished BlockList is moved onto the heap, because ProgramList holds unique_ptrs rather
  // than lists.
  for (std::string_view name : names) programs.push_back(std::make_unique<BlockList>(ProgramBuilder(name).Finish()));
  return programs;
}

// Maps "no refusal" to an empty string, so accepted and refused names compare the same way against
// a case's expected text.
std::string TextOf(const std::optional<NameRefusal>& refusal) { return refusal ? refusal->text : std::string(); }

TEST(ProgramNames, NewSubPrograms) {
  // The taken names are a main program and "Turn", for the duplicate cases below.
  const ProgramList programs = ProgramsNamed({"主程序1", "Turn"});
  struct Case {
    std::string name;
    bool importMode;
    bool imported;
    std::string refusal;
  };
  // 8 ASCII characters pass and 9 fail. Four Chinese characters pass and five fail, so a Chinese
  // character weighs more than an ASCII one; a weight of two fits (4×2 = 8 passes, 5×2 = 10
  // fails). Any name containing the main-program word is refused, even with a prefix. "Turn" is a
  // duplicate but "turn" is not, so the comparison is case-sensitive. In import mode the name
  // alone is not enough: nothing imported is refused even for a valid name.
  const Case cases[] = {
      {"Go", false, false, ""},
      {"12345678", false, false, ""},
      {"123456789", false, false, "请输入不超过 8 个字符。"},
      {"四个汉字", false, false, ""},
      {"五个汉字呢", false, false, "请输入不超过 8 个字符。"},
      {"", false, false, "子程序名不能为空!"},
      {"主程序", false, false, "非法命名!"},
      {"a主程序", false, false, "非法命名!"},
      {"Turn", false, false, "该名字已经存在!"},
      {"turn", false, false, ""},
      {"Go", true, false, "未选择子程序!"},
      {"Go", true, true, ""},
  };
  for (const Case& c : cases) {
    const auto refusal = NewSubProgramRefusal(c.name, programs, c.importMode, c.imported);
    EXPECT_EQ(TextOf(refusal), c.refusal) << c.name;
    // Every refusal except the length one must carry the caption "提示". The length refusal is left
    // out of the caption check, so this test pins no caption for it.
    if (refusal && refusal->text != "请输入不超过 8 个字符。") {
      EXPECT_EQ(refusal->caption, "提示") << c.name;
    }
  }
}

// Renaming uses its own wording, ending in a full stop rather than "!".
TEST(ProgramNames, Renames) {
  const ProgramList programs = ProgramsNamed({"主程序1", "Turn", "Go"});
  // Keeping the program's own current name is not a duplicate, so renaming "Turn" to "Turn"
  // passes.
  EXPECT_EQ(TextOf(RenameRefusal("Turn", "Turn", programs)), "");
  // Taking another existing program's name is refused.
  EXPECT_EQ(TextOf(RenameRefusal("Go", "Turn", programs)), "该名字已经存在。");
  EXPECT_EQ(TextOf(RenameRefusal("Spin", "Turn", programs)), "");
  EXPECT_EQ(TextOf(RenameRefusal("", "Turn", programs)), "子程序名不能为空。");
  // The main-program word is refused inside a renamed name too.
  EXPECT_EQ(TextOf(RenameRefusal("x主程序", "Turn", programs)), "非法命名。");
}

TEST(ProgramNames, TemplateNames) {
  struct Case {
    std::string name;
    bool limit;
    std::string refusal;
  };
  // 32 copies of one Chinese character. With the weight of two seen above this is 64 units, the
  // same as 64 ASCII letters, and one more "a" makes 65.
  const std::string chinese32 = [] {
    std::string s;
    for (int i = 0; i < 32; ++i) s += "模";
    return s;
  }();
  // With limit false only the length check is off: 65 letters then pass. Path separators of both
  // kinds, any "..", a leading dot, tabs and line breaks are refused. A single dot inside the
  // name, as in "点.名", is accepted.
  const Case cases[] = {
      {"walk", true, ""},
      {"", true, "名称不能为空"},
      {std::string(64, 'a'), true, ""},
      {std::string(65, 'a'), true, "模板名称太长。"},
      {chinese32, true, ""},
      {chinese32 + "a", true, "模板名称太长。"},
      {std::string(65, 'a'), false, ""},
      {"我的主程序", true, "非法命名"},
      {"a/b", true, "非法命名"},
      {"a\\b", true, "非法命名"},
      {"..", true, "非法命名"},
      {"a..b", true, "非法命名"},
      {".hidden", true, "非法命名"},
      {"tab\there", true, "非法命名"},
      {"line\nend", true, "非法命名"},
      {"点.名", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOf(TemplateNameRefusal(c.name, c.limit)), c.refusal) << c.name;
  // Only leading and trailing blanks (spaces and tabs here) are trimmed. An inner space stays, and
  // an all-blank name becomes empty.
  EXPECT_EQ(TrimBlanks("  walk \t"), "walk");
  EXPECT_EQ(TrimBlanks("a b"), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
}

TEST(TemplateLibrary, KeepsUserTemplatesBesideTheBuiltIns) {
  TempFolder folder;
  // Takes the user data folder, the program folder, the kind, the file extension and a FileKind;
  // user templates and built-ins live under different roots.
  const TemplateLibrary library(folder.path() / "user", folder.path() / "exe", "module", "zqfuntempl",
                                FileKind{1024});
  // User templates sit under user/template/<kind>; built-ins sit under <exe>/<kind>/system.
  EXPECT_EQ(library.Folder(false), folder.path() / "user" / "template" / "module");
  EXPECT_EQ(library.Folder(true), folder.path() / "exe" / "module" / "system");
  EXPECT_TRUE(library.Names(false).empty());  // no folder yet

  // The user folder did not exist a moment ago, so Write has to create it before storing the file.
  ASSERT_TRUE(library.Write("walk", {1, 2, 3}));
  ASSERT_TRUE(library.Write("转弯", {4}));
  EXPECT_TRUE(library.Exists("walk"));
  EXPECT_EQ(library.Read("walk", false).bytes, (Bytes{1, 2, 3}));
  // Reading from the built-in side does not fall back to the user copy of the same name.
  EXPECT_EQ(library.Read("walk", true).outcome, FileRead::Outcome::Unreadable);
  // A file without the template extension lands in the same folder; the next check shows Names
  // skips it.
  std::ofstream(library.Folder(false) / "notes.txt") << "other files are no templates";
  // Names gives the stems without the extension, and only for files carrying it.
  EXPECT_EQ(library.Names(false), (std::vector<std::string>{"walk", "转弯"}));
  EXPECT_TRUE(library.Names(true).empty());

  // Names that would lead out of the folder never become paths.
  for (const char* name : {"../walk", "sub/walk", ".walk", ""}) {
    // Write, PathOf and Remove refuse each of these names. An empty optional from PathOf means no
    // path is ever formed for them.
    EXPECT_FALSE(library.Write(name, {1})) << name;
    EXPECT_FALSE(library.PathOf(name, false).has_value()) << name;
    EXPECT_FALSE(library.Remove(name)) << name;
  }
  // Joining "../walk" to the kind folder as plain text would have put the file exactly here, one
  // level up. Its absence shows the write never happened.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "user" / "template" / "walk.zqfuntempl"));

  EXPECT_TRUE(library.Remove("walk"));
  EXPECT_FALSE(library.Exists("walk"));
  // A second Remove of the same template reports failure, since there is nothing left to delete.
  EXPECT_FALSE(library.Remove("walk"));
}

// A link planted at the user's "template" folder, at the kind's folder in
// it, or at a template file is never followed: nothing is listed, read,
// written or deleted where it points, and the library makes no folder there.
TEST(TemplateLibrary, NeverFollowsALinkPlantedInTheDataFolder) {
  namespace fs = std::filesystem;
  struct Place {
    const char* name;
    // A path relative to the data folder; its last part becomes the symlink.
    std::string linked;  // below the data folder
  };
  for (const char* kind : {"module", "map"}) {
    // Each kind has its own extension, so the planted file carries the name the library would look
    // for.
    const std::string extension = std::string(kind) == "map" ? "zqmaptempl" : "zqfuntempl";
    const std::string file = "old." + extension;
    const Place places[] = {{"template folder", "template"},
                            {"kind folder", std::string("template/") + kind},
                            {"template file", std::string("template/") + kind + "/" + file}};
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(kind) + ", " + place.name);
      TempFolder root;
      const fs::path data = root.path() / "data";
      const fs::path outside = root.path() / "outside";
      // Only the third place links a file; the other two link folders.
      const bool linksFile = place.linked.ends_with(file);
      // What the link leads to: a folder holding a template, or the file.
      fs::create_directories(outside / "deep" / kind);
      // For a folder link, the file sits under outside/deep/<kind>, where following the link would
      // make it look like a real template.
      const fs::path outsideFile = linksFile ? outside / file : outside / "deep" / kind / file;
      ASSERT_TRUE(ReplaceFileContents(outsideFile, {7}));
      const fs::path link = data / place.linked;
      fs::create_directories(link.parent_path());
      // "template" points at outside/deep, so deep/<kind>/old.ext matches template/<kind>/old.ext.
      // The kind folder points straight at deep/<kind>. A file link points at the file itself.
      const fs::path target = linksFile ? outsideFile
                              : place.linked == "template" ? outside / "deep"
                                                           : outside / "deep" / kind;
      fs::create_symlink(target, link);

      // The library is made only after the link exists, so it meets the planted link from the
      // start.
      const TemplateLibrary library(data, root.path() / "exe", kind, extension, FileKind{1024});
      // old.ext is reachable through the link, yet it is neither listed nor read.
      EXPECT_TRUE(library.Names(false).empty());
      EXPECT_EQ(library.Read("old", false).outcome, FileRead::Outcome::Unreadable);
      // Beside a linked file a new template is written where it belongs.
      EXPECT_EQ(library.Write("new", {1}), linksFile);
      // Writing over the linked name is refused in every place, including where only the file is a
      // link.
      EXPECT_FALSE(library.Write("old", {1}));
      if (!linksFile) {
        EXPECT_FALSE(library.Exists("old"));
        EXPECT_FALSE(library.Remove("old"));
      }
      // The file the link leads to still holds its single byte 7.
      EXPECT_EQ(ReadFileBytes(outsideFile), Bytes{7});
      EXPECT_FALSE(fs::exists(outside / "deep" / kind / ("new." + extension)));
      EXPECT_FALSE(fs::exists(outside / "deep" / ("new." + extension)));
      // No "template" folder appears inside the target either.
      EXPECT_FALSE(fs::exists(outside / "deep" / "template"));
      // The link itself is neither replaced nor removed.
      EXPECT_TRUE(fs::is_symlink(link));
    }
  }
}

}  // namespace
