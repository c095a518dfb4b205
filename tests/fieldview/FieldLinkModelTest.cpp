/*
 * Tests FieldLinkModel, the dialog logic that changes which field file a program document is
 * linked to. FakeFields stands for the open field document, logs "save" and "close" in order, and
 * can be set to fail a save. Each case starts from a fresh document linked to "maps\a.map", enters
 * a new path and calls Accept with a callback that returns scripted SaveAnswers and records each
 * question. The checks cover whether the dialog ends, what happened to the open field, and the
 * link left behind. A second test covers Choose, which makes paths relative to the saved program
 * file, and Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fieldview/FieldLinkModel.h"
#include "document/HeadlessProgramHost.h"
#include "document/VendrelDoc.h"
#include "tests/support/TempFolder.h"

namespace {

using Answer = FieldLinkModel::SaveAnswer;

// The open field document, recording what the dialog does with it.
class FakeFields : public FieldLinkDocuments {
 public:
  bool IsOpen() const override { return open; }
  bool IsModified() const override { return modified; }
  std::string PathName() const override { return "/maps/a.map"; }
  // Returns the saves flag, so a case can make the save fail and keep the dialog open.
  bool Save() override {
    events.push_back("save");
    return saves;
  }
  // Clears open, so later IsOpen calls see no field.
  void CloseAll() override {
    events.push_back("close");
    open = false;
  }

  bool open = true;
  bool modified = false;
  bool saves = true;
  std::vector<std::string> events;
};

struct LinkedDocument {
  HeadlessProgramHost host;
  CVendrelDoc doc{host};
  LinkedDocument() {
    doc.OnNewDocument();
    doc.m_strFieldPath = "maps\\a.map";
  }
};

TEST(FieldLinkModel, OkClosesTheOpenFieldOnlyWhenTheLinkChanges) {
  struct Case {
    const char* name;
    std::string entered;
    bool open;
    bool modified;
    bool saves;
    std::vector<Answer> answers;
    bool ends;
    std::vector<std::string> events;
    std::string linked;  // afterwards
  };
  const std::string question = "原来关联的场地文件已经发生了修改。\r\n\r\n是否将修改保存到  /maps/a.map ?";
  // "save fails": Yes is answered but Save returns false, so nothing is closed, the dialog stays
  // open and the link stays "maps\a.map". "cancel" touches nothing. A different separator counts
  // as the same file, so nothing is closed, yet the entered text is stored.
  const Case cases[] = {
      {"same path", "maps\\a.map", true, true, true, {}, true, {}, "maps\\a.map"},
      {"same path, other separator", "maps/a.map", true, true, true, {}, true, {}, "maps/a.map"},
      // Letter case names another file on this system.
      {"other case", "maps\\A.map", true, false, true, {}, true, {"close"}, "maps\\A.map"},
      {"no field open", "b.map", false, true, true, {}, true, {}, "b.map"},
      {"unmodified field", "b.map", true, false, true, {}, true, {"close"}, "b.map"},
      {"save it", "b.map", true, true, true, {Answer::Yes}, true, {"save", "close"}, "b.map"},
      {"save fails", "b.map", true, true, false, {Answer::Yes}, false, {"save"}, "maps\\a.map"},
      {"do not save", "b.map", true, true, true, {Answer::No}, true, {"close"}, "b.map"},
      {"cancel", "b.map", true, true, true, {Answer::Cancel}, false, {}, "maps\\a.map"},
      {"clear the link", "", true, true, true, {Answer::No}, true, {"close"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkedDocument linked;
    FakeFields fields;
    fields.open = c.open;
    fields.modified = c.modified;
    fields.saves = c.saves;
    FieldLinkModel model(linked.doc, fields);
    EXPECT_EQ(model.path, "maps\\a.map");
    model.path = c.entered;
    std::vector<std::string> asked;
    auto answers = c.answers;
    // The callback takes answers from the front. Each case scripts exactly as many answers as
    // questions it expects.
    const bool ends = model.Accept([&](const std::string& text) {
      asked.push_back(text);
      const Answer answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(fields.events, c.events);
    // The question is asked at most once, and only when a modified field is open and the link
    // really changes.
    EXPECT_EQ(asked, c.answers.empty() ? std::vector<std::string>{} : std::vector<std::string>{question});
    EXPECT_EQ(linked.doc.m_strFieldPath, c.linked);
    // linkChanged is compared with the stored text. So "same path, other separator" ends with
    // "maps/a.map", which differs from "maps\a.map" and counts as changed.
    EXPECT_EQ(model.linkChanged(), c.ends && c.linked != "maps\\a.map");
  }
}

TEST(FieldLinkModel, ChosenFilesAreKeptRelativeToTheProgramFile) {
  TempFolder folder;
  LinkedDocument linked;
  // The program is saved first so Choose has a folder to make paths relative to.
  ASSERT_TRUE(linked.doc.OnSaveDocument(folder.File("robot.rbt")));
  FakeFields fields;
  FieldLinkModel model(linked.doc, fields);
  model.Choose(folder.File("fields/room.map"));
  EXPECT_EQ(model.path, "fields/room.map");
  // A file outside the program's folder is kept as an absolute path.
  model.Choose("/elsewhere/room.map");
  EXPECT_EQ(model.path, "/elsewhere/room.map");
  EXPECT_TRUE(model.ClearEnabled());
  model.Clear();
  EXPECT_FALSE(model.ClearEnabled());
}

}  // namespace
