// The programming view in the running program, on a real X server: palette
// clicks, the toolbar's undo and redo, main-program limits, a program column
// dragged with the mouse, the group buttons, and the frame's keys while the
// program-text pane has the focus. Message boxes are scripted.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ScriptedServices.h"
#include "resources/CommandIds.h"
#include "controls/CorvanToolBar.h"
#include "app/Documents.h"
#include "app/Frames.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "editor/PrgView.h"
#include "editor/VendrelView.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "program/BlockClipboard.h"

namespace {

// Objects passed to deleteLater are destroyed now, rather than on a later pass of the event loop.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The block kinds in program order, so a whole program is checked with one QCOMPARE.
std::vector<std::int32_t> KindsOf(const BlockList& program) {
  std::vector<std::int32_t> kinds;
  for (const auto& block : program) kinds.push_back(block->m_nKind);
  return kinds;
}

}  // namespace

class ProgramViewTest : public QObject {
  Q_OBJECT

 private:
  // This is a fresh data folder for each test, so files written by one test are not seen by the
  // next.
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<ScriptedServices> services_;
  std::unique_ptr<CVendrelApp> app_;

  // Each accessor follows the chain from the program document to its first view, then to that
  // view's frame and the frame's text pane. A failed cast gives null, and the callers dereference
  // it.
  ProgramDocument* Document() const { return qobject_cast<ProgramDocument*>(app_->ProgramDocument()); }
  CVendrelDoc& Doc() const { return Document()->Program(); }
  CVendrelView* View() const { return qobject_cast<CVendrelView*>(Document()->FirstView()); }
  CChildFrame* Frame() const { return qobject_cast<CChildFrame*>(View()->GetParentFrame()); }
  CPrgView* Pane() const { return Frame()->TextView(); }
  // The texts of the message boxes the scripted service has shown, in order. A test that expects
  // no box checks that this list is empty.
  QStringList& Boxes() { return services_->messages->shown; }

  CorvanToolButton* ToolButton(int id) const {
    for (auto* button : Frame()->ToolBar()->findChildren<CorvanToolButton*>()) {
      // Buttons are matched by command id, and a missing id gives null.
      if (button->Id() == id) return button;
    }
    return nullptr;
  }
  void Press(int id) {
    CorvanToolButton* button = ToolButton(id);
    QVERIFY2(button != nullptr, "no toolbar button");
    // Command states are updated before the click so the button's enabled state fits the current
    // document; a disabled button ignores the click.
    Main()->Router().UpdateAll();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  CMainFrame* Main() const { return app_->MainFrame(); }

  // Clicks item `item` of palette drawer `drawer`, opening the drawer first.
  void ClickPaletteItem(int drawer, int item) {
    View()->Palette().OpenDrawer(drawer);
    CDrawerListCtrl& list = View()->DrawerList(drawer);
    // The list is waited for until it is shown with a height, since opening a drawer need not lay
    // it out at once.
    QTRY_VERIFY(list.isVisible() && list.height() > 0);
    // The click goes to the middle of the item's row: its top plus half an item height.
    const QPoint at(list.width() / 2, list.State().ItemTop(item) + DrawerListState::kItemHeight / 2);
    QTest::mouseMove(&list, at);
    QTest::mousePress(&list, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, at);
  }

  // The centre of a block's box in the visible chart, in its client pixels.
  QPoint BoxCentre(CProgramFlowCtrl& chart, int column, const CBlock* block) {
    const ProgramFlowController& control = chart.Controller();
    const auto& entry = *control.Programs().at(static_cast<std::size_t>(column));
    // The root is checked first, and FindLayout handles the blocks below it. at() throws for a
    // column that does not exist.
    const ProgramFlowCtrlInter::BlockLayout* layout = entry.root->block == block ? entry.root.get() : entry.root->FindLayout(block);
    int x = control.ColumnStart(column);
    int y = 0;
    // Each layout's x and y are added up its parent chain, starting at the column's start, to give
    // the box's chart position.
    for (const ProgramFlowCtrlInter::BlockLayout* at = layout; at != nullptr; at = at->parent) {
      x += at->x;
      y += at->y;
    }
    const ProgramFlowCtrlInter::ChartRect box = layout->GetIconRect();
    const ProgramFlowCtrlInter::PointF client =
        control.ChartToClient(x + (box.left + box.right) / 2.0, y + (box.top + box.bottom) / 2.0);
    return {static_cast<int>(client.x), static_cast<int>(client.y)};
  }

 private slots:
  void init() {
    data_ = std::make_unique<QTemporaryDir>();
    // The application reads its data folder from this variable, so it works inside the temporary
    // folder.
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    services_ = std::make_unique<ScriptedServices>();
    app_ = std::make_unique<CVendrelApp>();
    QVERIFY(app_->InitInstance({}));
    // The test waits until the main window is exposed and active, so that key events sent later
    // reach it.
    QVERIFY(QTest::qWaitForWindowExposed(Main()));
    Main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main()));
    // The view must be wider than the palette before the palette and the chart can be clicked.
    QTRY_VERIFY(View()->isVisible() && View()->width() > kPaletteWidth);
  }

  void cleanup() {
    // The application goes first and its deferred deletes are flushed, so the scripted services
    // outlive every window that could still use them.
    app_.reset();
    FlushDeletes();
    services_.reset();
  }

  void paletteClickInsertsAndThePaneMarksTheBlock() {
    Main()->Router().Execute(Cmd::kViewBoth);  // the text column opens
    ClickPaletteItem(3, 2);  // 输出模块: 直行
    const BlockList& program = *Doc().m_programs.front();
    // The palette click puts the forward block between the start and end blocks. The pane then
    // selects its text, and no message box is shown.
    QCOMPARE(KindsOf(program), (std::vector<std::int32_t>{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));
    const QString marked = Pane()->Editor()->textCursor().selectedText();
    QVERIFY2(marked.startsWith(QStringLiteral("Forward(")), qPrintable(marked));
    QVERIFY(Boxes().isEmpty());

    // Undo and redo through the toolbar.
    Press(Cmd::kUndo);
    // Undo and redo change both the document and the text pane.
    QCOMPARE(KindsOf(*Doc().m_programs.front()), (std::vector<std::int32_t>{BLOCK_START, BLOCK_END}));
    QVERIFY(!Pane()->Editor()->toPlainText().contains(QStringLiteral("Forward(")));
    Press(Cmd::kRedo);
    QCOMPARE(KindsOf(*Doc().m_programs.front()), (std::vector<std::int32_t>{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));
    QVERIFY(Pane()->Editor()->toPlainText().contains(QStringLiteral("Forward(")));
  }

  void aSixthMainProgramIsRefused() {
    // The document starts with one main program, so four more presses reach five.
    for (int i = 0; i < 4; ++i) Press(Cmd::kNewProgram);
    QCOMPARE(Doc().GetMainProgramCount(), 5);
    QCOMPARE(View()->DrawerList(kProgramDrawer).GetItemCount(), 5);
    QCOMPARE(View()->DrawerList(kProgramDrawer).GetItemText(4), QStringLiteral("主程序5"));
    QVERIFY(Boxes().isEmpty());
    // The sixth is refused with exactly one message box, and the count stays at five.
    Press(Cmd::kNewProgram);
    QCOMPARE(Boxes(), QStringList{QStringLiteral("主程序数量已达到最大值，不能再添加主程序。")});
    QCOMPARE(Doc().GetMainProgramCount(), 5);
  }

  void aDraggedColumnReordersAndRenumbersCalls() {
    Doc().AddProgram("A");
    Doc().AddProgram("B");
    Press(Cmd::kViewMainPrograms);
    // The first program is current after switching to the main programs.
    QCOMPARE(Doc().m_pCurrent, Doc().m_programs.front().get());
    View()->ClearProgramDrawer();
    // The drawer is refilled so that its items are the programs just added.
    Doc().FillProgramDrawer();
    ClickPaletteItem(kProgramDrawer, 2);  // a call of B
    const CBlock* call = Doc().m_programs.front()->at(1).get();
    QCOMPARE(call->m_nKind, BLOCK_CALL);
    // The call's parameter is the index of the called program, so 2 means B.
    QCOMPARE(call->m_nParam, 2);

    Press(Cmd::kViewSubPrograms);
    CProgramFlowCtrl& chart = View()->SubChart();
    QTRY_VERIFY(chart.isVisible());
    QVERIFY(!View()->MainChart().isVisible());
    QCOMPARE(chart.Controller().Programs().size(), std::size_t{2});
    // B's start box, dragged to the left of A.
    const QPoint from = BoxCentre(chart, 1, Doc().m_programs[2]->front().get());
    const QPoint to = BoxCentre(chart, 0, Doc().m_programs[1]->front().get()) - QPoint(40, 0);
    QTest::mouseMove(&chart, from);
    QTest::mousePress(&chart, Qt::LeftButton, {}, from);
    // The 20-pixel move passes the drag threshold before the pointer travels to the target.
    QTest::mouseMove(&chart, from + QPoint(0, 20));
    QTest::mouseMove(&chart, to);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, to);
    QCOMPARE(QString::fromStdString(ProgramName(*Doc().m_programs[1])), QStringLiteral("B"));
    QCOMPARE(QString::fromStdString(ProgramName(*Doc().m_programs[2])), QStringLiteral("A"));
    // After the swap, the call is renumbered to 1 so that it still calls B.
    QCOMPARE(Doc().m_programs.front()->at(1)->m_nParam, 1);
    QCOMPARE(View()->DrawerList(kProgramDrawer).GetItemText(1), QStringLiteral("B"));
    QVERIFY(Doc().HasSnapshot(false));

    // Back to the main programs: both undo stacks are emptied.
    Press(Cmd::kViewMainPrograms);
    // Switching views discards the undo snapshots, and the undo button is disabled once states are
    // updated.
    QVERIFY(!Doc().HasSnapshot(false));
    QVERIFY(View()->MainChart().isVisible());
    Main()->Router().UpdateAll();
    QVERIFY(!ToolButton(Cmd::kUndo)->isEnabled());
  }

  void ctrlZRightAfterNewDoesNothing() {
    // A block and a program are added so the document is changed, and the next file command has to
    // ask about saving.
    ClickPaletteItem(3, 2);  // 直行
    Press(Cmd::kNewProgram);
    services_->messages->answers.push_back(MessageService::Answer::No);  // the changes are not saved
    Main()->Router().Execute(Cmd::kFileNew);
    // The scripted answer No is used for the single save question.
    QCOMPARE(Boxes().size(), 1);
    Main()->Router().UpdateAll();
    QVERIFY(!ToolButton(Cmd::kUndo)->isEnabled());
    QVERIFY(!ToolButton(Cmd::kRedo)->isEnabled());
    // Ctrl+Z right after a new file changes neither the document, the drawer nor the chart.
    QTest::keyClick(Main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Doc().m_programs.size(), std::size_t{1});
    QCOMPARE(KindsOf(*Doc().m_programs.front()), (std::vector<std::int32_t>{BLOCK_START, BLOCK_END}));
    QCOMPARE(View()->DrawerList(kProgramDrawer).GetItemCount(), 1);
    QCOMPARE(View()->MainChart().Controller().Programs().size(), std::size_t{1});
  }

  void theWheelOverThePaletteScrollsItsOpenDrawer() {
    // A wheel event is sent to the view, not to the list.
    View()->Palette().OpenDrawer(0);  // 17 sensors: more than fit
    CDrawerListCtrl& list = View()->DrawerList(0);
    QTRY_VERIFY(list.ScrollBarShown());
    // A wheel event the list leaves alone reaches the view in the view's coordinates.
    const QPoint at = list.mapTo(View(), QPoint(list.width() / 2, list.height() / 2));
    QWheelEvent notch(at, View()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &notch);
    // One notch down moves the first item's top by one line step, from 1 to 1 − kLineStep.
    QTRY_COMPARE(list.State().ItemTop(0), 1 - DrawerListState::kLineStep);
  }

  void theFramesKeysActOnTheChartFromThePane() {
    Main()->Router().Execute(Cmd::kViewBoth);
    ClickPaletteItem(3, 2);  // 直行
    CProgramFlowCtrl& chart = View()->MainChart();
    CBlock* forward = Doc().m_programs.front()->at(1).get();
    QTest::mouseClick(&chart, Qt::LeftButton, {}, BoxCentre(chart, 0, forward));
    // The click on the box selects the block in the document.
    QCOMPARE(Doc().m_posSelFirst, forward);

    QPlainTextEdit* editor = Pane()->Editor();
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QGuiApplication::clipboard()->clear();
    // Without a selection in the chart the key does nothing, not even copy
    // the pane's text.
    editor->selectAll();
    Doc().m_posSelFirst = nullptr;
    Main()->Router().UpdateAll();
    // With the pane's text selected but no chart selection, Ctrl+C from the pane leaves the
    // clipboard empty. The key goes to the frame's command rather than to the editor's own copy.
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->formats().isEmpty());
    Doc().m_posSelFirst = forward;
    Main()->Router().UpdateAll();
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // With a block selected, the same key puts the block clip format on the clipboard.
    QVERIFY(data != nullptr && data->hasFormat(QString::fromUtf8(kBlockClipFormat.data())));
    Main()->Router().UpdateAll();
    // Pasting inserts a second forward block, and Ctrl+Z removes it again.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(KindsOf(*Doc().m_programs.front()),
             (std::vector<std::int32_t>{BLOCK_START, BLOCK_FORWARD, BLOCK_FORWARD, BLOCK_END}));
    Main()->Router().UpdateAll();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(KindsOf(*Doc().m_programs.front()), (std::vector<std::int32_t>{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));

    // Typed text stays, and the build takes it with its line ends.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral("// typed"));
    const std::string text = Doc().GetProgramText();
    QVERIFY(text.ends_with("// typed"));
    // The program text has "\r\n" line ends.
    QVERIFY(text.find("\r\n") != std::string::npos);
    // The first '\n' follows the first "\r", so the first line end is "\r\n".
    QVERIFY(text.find('\n', 0) == text.find("\r\n") + 1);
  }
};

// Creates the application object and runs each private slot of the test in turn.
QTEST_MAIN(ProgramViewTest)
#include "ProgramViewTest.moc"
