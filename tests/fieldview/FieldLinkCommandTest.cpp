/*
 * Tests LinkFieldToProgram with FakeLinkSite, which plays back scripted yes/no answers, records
 * each prompt with its default, and reports and saves the field path. Each case builds a fresh
 * LinkFixture, sets the site's field path and answers, runs the command, then checks the prompts
 * shown, the path the document stores and whether the program was marked modified. The cases cover
 * fields inside and outside the program folder, unlinking an already linked field, and an untitled
 * field that has to be saved first.
 */
#include "fieldview/FieldLinkCommand.h"

#include <gtest/gtest.h>

#include <deque>

#include "program/DataFolder.h"
#include "document/HeadlessProgramHost.h"
#include "document/VendrelDoc.h"

namespace {

class FakeLinkSite final : public FieldLinkCommandSite {
 public:
  // Answers are used front to back; once they run out every further prompt gets false, so a case
  // may script only the answers it needs.
  bool AskYesNo(std::string_view text, bool defaultNo) override {
    asked.emplace_back(text);
    defaultsNo.push_back(defaultNo);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::string FieldPath() const override { return path; }
  // The path changes only through a save, so an empty pathAfterSave leaves the field untitled even
  // after a save.
  void SaveField() override {
    ++saves;
    path = pathAfterSave;
  }
  void MarkProgramModified() override { modified = true; }

  std::deque<bool> answers;
  std::vector<std::string> asked;
  std::vector<bool> defaultsNo;
  std::string path;
  std::string pathAfterSave;
  int saves = 0;
  bool modified = false;
};

const std::string kAlready = "当前场地文件已经关联到当前程序图文件。\r\n\r\n是否取消关联？";
const std::string kLink = "是否将场地文件关联到当前的程序图文件？";
const std::string kSaveFirst = "新的场地文件需要保存之后才能关联，是否保存当前场地文件？";

struct LinkFixture {
  HeadlessProgramHost host;
  CVendrelDoc doc{host};
  FakeLinkSite site;
  // The program saved as <data folder>/run.rbt.
  std::string folder = UserDataFolder().string() + "/";
  // The program must be saved before the command runs, because the stored field path is made
  // relative to the program file's folder.
  LinkFixture() {
    doc.OnNewDocument();
    EXPECT_TRUE(doc.OnSaveDocument(folder + "run.rbt"));
  }
};

}  // namespace

TEST(LinkFieldToProgram, LinksRelativeToTheProgramFolder) {
  struct Case {
    const char* name;
    bool inside;
    std::string fieldPath;
    std::string stored;
  };
  const Case cases[] = {
      {"inside the program folder", true, "maps/a.map", "maps/a.map"},
      {"elsewhere", false, "/srv/maps/a.map", "/srv/maps/a.map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkFixture f;
    // Inside case: "<folder>maps/a.map" is stored as "maps/a.map". Outside case: "/srv/maps/a.map"
    // is stored unchanged.
    f.site.path = (c.inside ? f.folder : std::string()) + c.fieldPath;
    f.site.answers = {true};
    LinkFieldToProgram(f.doc, f.site);
    EXPECT_EQ(f.site.asked, std::vector<std::string>{kLink});
    EXPECT_EQ(f.doc.m_strFieldPath, c.stored);
    EXPECT_TRUE(f.site.modified);
  }
}

TEST(LinkFieldToProgram, AnAlreadyLinkedFieldOffersToUnlinkWithNoAsDefault) {
  for (const bool unlink : {true, false}) {
    LinkFixture f;
    // The backslash form still counts as the same field as "<folder>maps/a.map", so kAlready is
    // asked instead of kLink.
    f.doc.m_strFieldPath = "maps\\a.map";  // as an older file stores it
    f.site.path = f.folder + "maps/a.map";
    f.site.answers = {unlink};
    LinkFieldToProgram(f.doc, f.site);
    EXPECT_EQ(f.site.asked, std::vector<std::string>{kAlready});
    EXPECT_EQ(f.site.defaultsNo, std::vector<bool>{true});
    EXPECT_EQ(f.doc.m_strFieldPath, unlink ? "" : "maps\\a.map");
    EXPECT_EQ(f.site.modified, unlink);
  }
}

TEST(LinkFieldToProgram, AnUntitledFieldIsSavedFirst) {
  struct Case {
    const char* name;
    std::deque<bool> answers;
    std::string pathAfterSave;
    int saves;
    std::string stored;
  };
  // "no to saving" answers yes to linking and no to saving, so nothing is saved. "saved" stores
  // "<folder>new.map" as the relative "new.map".
  const Case cases[] = {
      {"no to linking", {false}, "", 0, ""},
      {"no to saving", {true, false}, "", 0, ""},
      {"save dialog cancelled", {true, true}, "", 1, ""},
      {"saved", {true, true}, "new.map", 1, "new.map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkFixture f;
    f.site.answers = c.answers;
    // An empty value stays empty rather than becoming the bare folder, so the cancelled case
    // really leaves the field untitled.
    f.site.pathAfterSave = c.pathAfterSave.empty() ? "" : f.folder + c.pathAfterSave;
    LinkFieldToProgram(f.doc, f.site);
    EXPECT_EQ(f.site.saves, c.saves);
    EXPECT_EQ(f.doc.m_strFieldPath, c.stored);
    // The program counts as modified only when a path was stored.
    EXPECT_EQ(f.site.modified, !c.stored.empty());
  }
}
