// The earlier release's program window on a real X server: the three
// columns, the palette bar and its program folder, palette clicks and
// drags onto the canvas, the mouse on the canvas, and leaving the field.
// Message boxes are scripted.
#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ScriptedServices.h"
#include "resources/CommandIds.h"
#include "app/Documents.h"
#include "app/Frames.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "editor/DrawerCtrl.h"
#include "editor/ProgramFlowCtrl.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "legacy/CanvasView.h"
#include "platform/CommandRouter.h"
#include "program/Release.h"

namespace {

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

std::vector<std::int32_t> KindsOf(const BlockList& program) {
  std::vector<std::int32_t> kinds;
  for (const auto& block : program) kinds.push_back(block->m_nKind);
  return kinds;
}

QStringList ProgramFolder(const COutBarCtrl& bar) {
  QStringList items;
  for (int i = 0; i < bar.ItemCount(kOutBarProgramFolder); ++i) items << bar.ItemText(kOutBarProgramFolder, i);
  return items;
}

}  // namespace

class EarlierCanvasTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ScopedRelease> release_;
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<ScriptedServices> services_;
  std::unique_ptr<CVendrelApp> app_;

  ProgramDocument* Document() const { return qobject_cast<ProgramDocument*>(app_->ProgramDocument()); }
  CVendrelDoc& Doc() const { return Document()->Program(); }
  CanvasVendrelView* View() const { return qobject_cast<CanvasVendrelView*>(Document()->FirstView()); }
  CChildFrame* Frame() const { return qobject_cast<CChildFrame*>(View()->GetParentFrame()); }
  COutBarCtrl& Bar() const { return *View()->OutBar(); }
  CMainFrame* Main() const { return app_->MainFrame(); }
  ScriptedMessages& Boxes() { return *services_->messages; }

  // The centre of a block's box in the canvas's viewport.
  QPoint BoxCentre(int program, int block) const {
    const GridGeometry geometry(std::span<BlockList* const>(Doc().m_displayed), g_nZoomLevel);
    const BlockList& list = *Doc().m_programs.at(static_cast<std::size_t>(program));
    const GridRect box = geometry.CellRect(geometry.IndexOf(&list), *list.at(static_cast<std::size_t>(block)));
    const ChartCanvasWidget& canvas = View()->CanvasWidget();
    return {int((box.left + box.right) / 2) - canvas.horizontalScrollBar()->value(),
            int((box.top + box.bottom) / 2) - canvas.verticalScrollBar()->value()};
  }
  QWidget* Viewport() const { return View()->CanvasWidget().viewport(); }

  // A press on one block's box and a drag to another's with the left button: the band selects what it spans.
  void DragOverBoxes(int program, int from, int to) {
    const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, at, Viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(Viewport(), &event);
    };
    send(QEvent::MouseButtonPress, BoxCentre(program, from), Qt::LeftButton);
    send(QEvent::MouseMove, BoxCentre(program, to), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, BoxCentre(program, to), Qt::NoButton);
  }

  void ClickBarItem(int folder, int item) {
    Bar().setCurrentIndex(folder);
    OutBarFolderList* list = Bar().Folder(folder);
    QTRY_VERIFY(list->isVisible() && list->height() > 0);
    const QPoint at(list->width() / 2, item * OutBarFolderList::kItemHeight + 20);
    QTest::mouseClick(list, Qt::LeftButton, {}, at);
  }

 private slots:
  void init() {
    release_ = std::make_unique<ScopedRelease>(Release::Earlier);
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    services_ = std::make_unique<ScriptedServices>();
    app_ = std::make_unique<CVendrelApp>();
    QVERIFY(app_->InitInstance({}));
    QVERIFY(QTest::qWaitForWindowExposed(Main()));
    QVERIFY(View() != nullptr);
    QTRY_VERIFY(View()->isVisible() && View()->width() > 0);
  }

  void cleanup() {
    app_.reset();
    FlushDeletes();
    services_.reset();
    release_.reset();
  }

  void theFrameHasThreeColumnsAndSevenFolders() {
    QSplitter* splitter = Frame()->Splitter();
    QCOMPARE(splitter->count(), 3);
    QCOMPARE(splitter->widget(0), static_cast<QWidget*>(&Bar()));
    QCOMPARE(splitter->widget(1), static_cast<QWidget*>(View()));
    QTRY_COMPARE(splitter->sizes().value(0), 150);
    QCOMPARE(splitter->sizes().value(2), 0);  // the text column starts closed
    QCOMPARE(Bar().FolderCount(), kOutBarFolderCount);
    QCOMPARE(Bar().OpenFolder(), 0);
    QCOMPARE(Bar().itemText(2), QStringLiteral("模拟传感器"));
    QCOMPARE(Bar().ItemCount(2), 10);
    QCOMPARE(ProgramFolder(Bar()), QStringList{QStringLiteral("主程序1")});
    QCOMPARE(g_nZoomLevel, kCanvasDefaultZoom);
  }

  void barClicksInsertAndTheProgramFolderKeepsInStep() {
    ClickBarItem(3, 2);  // 输出模块: 直行
    QCOMPARE(KindsOf(*Doc().m_programs.front()), (std::vector<std::int32_t>{BLOCK_START, BLOCK_FORWARD, BLOCK_END}));
    Main()->Router().Execute(Cmd::kNewProgram);
    QCOMPARE(ProgramFolder(Bar()), (QStringList{QStringLiteral("主程序1"), QStringLiteral("主程序2")}));
    // Clicking the first program's item makes it current again.
    ClickBarItem(kOutBarProgramFolder, 0);
    QCOMPARE(Doc().m_pCurrent, Doc().m_programs.front().get());
    Main()->Router().Execute(Cmd::kUndo);  // back before the new program: the folder is refilled
    QCOMPARE(ProgramFolder(Bar()), QStringList{QStringLiteral("主程序1")});
  }

  void ctrlZRightAfterNewDoesNothing() {
    ClickBarItem(3, 2);  // 直行
    Main()->Router().Execute(Cmd::kNewProgram);
    Boxes().answers.push_back(MessageService::Answer::No);  // the changes are not saved
    Main()->Router().Execute(Cmd::kFileNew);
    QCOMPARE(Boxes().shown.size(), 1);
    QTest::keyClick(Main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Doc().m_programs.size(), std::size_t{1});
    QCOMPARE(KindsOf(*Doc().m_programs.front()), (std::vector<std::int32_t>{BLOCK_START, BLOCK_END}));
    QCOMPARE(ProgramFolder(Bar()), QStringList{QStringLiteral("主程序1")});
  }

  // The view makes neither the current release's chart windows nor its
  // drawer; the commands that reach the programming view's decisions,
  // which keep charts without windows here, edit, switch groups and keep
  // or drop the selection as ever.
  void theViewsCommandsNeedNoChartWindows_data() {
    QTest::addColumn<bool>("select");  // 直行 selected first
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QList<int>>("kinds");  // of 主程序1 after them
    QTest::addColumn<bool>("selected");     // whether a selection is left
    const int s = BLOCK_START, f = BLOCK_FORWARD, t = BLOCK_TURN, e = BLOCK_END;
    QTest::newRow("copy and paste") << true << QList<int>{Cmd::kEditCopy, Cmd::kEditPaste} << QList<int>{s, f, f, t, e}
                                    << true;
    QTest::newRow("cut") << true << QList<int>{Cmd::kEditCut} << QList<int>{s, t, e} << false;
    QTest::newRow("delete the selection") << true << QList<int>{Cmd::kDelete} << QList<int>{s, t, e} << false;
    // The sub-program group cannot show a main program's selection: it goes.
    QTest::newRow("to the sub-programs and back")
        << true << QList<int>{Cmd::kViewSubPrograms, Cmd::kViewMainPrograms} << QList<int>{s, f, t, e} << false;
    QTest::newRow("zoom and information") << true << QList<int>{Cmd::kZoomIn, Cmd::kShowInfo, Cmd::kZoomReset}
                                          << QList<int>{s, f, t, e} << true;
    QTest::newRow("delete the block, undo, redo")
        << false << QList<int>{Cmd::kDeleteBlock, Cmd::kUndo, Cmd::kRedo} << QList<int>{s, f, e} << false;
    QTest::newRow("a new program, deleted") << false << QList<int>{Cmd::kNewProgram, Cmd::kDeleteProgram}
                                            << QList<int>{s, f, t, e} << false;
  }

  void theViewsCommandsNeedNoChartWindows() {
    QFETCH(bool, select);
    QFETCH(QList<int>, commands);
    QFETCH(QList<int>, kinds);
    QFETCH(bool, selected);
    QVERIFY(View()->findChildren<CProgramFlowCtrl*>().isEmpty());
    QVERIFY(View()->findChildren<CDrawerCtrl*>().isEmpty());
    ClickBarItem(3, 2);  // 直行
    ClickBarItem(3, 3);  // 转向
    if (select) {
      DragOverBoxes(0, 1, 1);
      QCOMPARE(Doc().m_posSelFirst, Doc().m_programs.front()->at(1).get());
    }
    for (const int id : commands) Main()->Router().Execute(id);
    QCOMPARE(Doc().m_programs.size(), std::size_t{1});
    const std::vector<std::int32_t> after = KindsOf(*Doc().m_programs.front());
    QCOMPARE(QList<int>(after.begin(), after.end()), kinds);
    QCOMPARE(Doc().m_posSelFirst != nullptr, selected);
  }

  void aDeletedSubProgramLeavesTheFolderWhicheverIsOpen() {
    Doc().AddProgram("A");
    View()->ClearProgramDrawer();
    Doc().FillProgramDrawer();
    QCOMPARE(ProgramFolder(Bar()), (QStringList{QStringLiteral("主程序1"), QStringLiteral("A")}));
    Bar().setCurrentIndex(2);
    Doc().SelectProgram(1, true);
    Main()->Router().Execute(Cmd::kDeleteProgram);
    QCOMPARE(ProgramFolder(Bar()), QStringList{QStringLiteral("主程序1")});
  }

  void barNotificationsFollowTheMouse() {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::darkCyan);
    COutBarCtrl bar([&icon](int) -> const QImage& { return icon; }, 32);
    for (int f = 0; f < kOutBarFolderCount; ++f) bar.AddFolder(QString::number(f));
    for (int i = 0; i < 12; ++i) bar.InsertItem(0, -1, QString::number(i), i);
    std::vector<std::pair<int, int>> got;
    bar.SetNotify([&got](int notification, int index) {
      got.emplace_back(notification, index);
      return 0;
    });
    bar.resize(150, 500);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    OutBarFolderList* list = bar.Folder(0);
    const auto send = [list](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, at, list->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(list, &event);
    };
    const auto itemCentre = [list](int item) {
      return QPoint(list->width() / 2, (item - list->TopItem()) * OutBarFolderList::kItemHeight + 20);
    };
    // A click: released on the item it was pressed on.
    send(QEvent::MouseButtonPress, itemCentre(1), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, itemCentre(1), Qt::NoButton);
    QCOMPARE(got, (std::vector<std::pair<int, int>>{{OUTBAR_ITEM_CLICKED, 1}}));
    got.clear();
    // A drag: over no item it begins, outside the bar it reports, and its
    // release outside the bar is followed by the end of the drag.
    const QPoint outside = list->mapFrom(&bar, QPoint(bar.width() + 40, 30));
    send(QEvent::MouseButtonPress, itemCentre(2), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(list->width() / 2, -10), Qt::LeftButton);  // over a folder header
    QVERIFY(got.empty());
    send(QEvent::MouseMove, outside, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, outside, Qt::NoButton);
    QCOMPARE(got, (std::vector<std::pair<int, int>>{
                      {OUTBAR_DRAGGING_OUTSIDE, 2}, {OUTBAR_DRAG_RELEASED, 2}, {OUTBAR_DRAG_RELEASED, -1}}));
    got.clear();
    // A drag released over the bar: only the end of the drag.
    send(QEvent::MouseButtonPress, itemCentre(2), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(list->width() / 2, -10), Qt::LeftButton);  // over a folder header
    send(QEvent::MouseButtonRelease, itemCentre(3), Qt::NoButton);
    QCOMPARE(got, (std::vector<std::pair<int, int>>{{OUTBAR_DRAG_RELEASED, -1}}));
    // The wheel: one item a notch, not above the first.
    const auto wheel = [list](int delta) {
      QWheelEvent event(QPointF(20, 20), list->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(list, &event);
    };
    wheel(-120);
    QCOMPARE(list->TopItem(), 1);
    wheel(120);
    wheel(120);
    QCOMPARE(list->TopItem(), 0);
    // Removing from the program folder outside its items changes nothing.
    bar.InsertItem(kOutBarProgramFolder, 0, QStringLiteral("P"), kOutBarProgramImage);
    bar.RemoveSubProgramItem(1);
    bar.RemoveSubProgramItem(-1);
    QCOMPARE(bar.ItemCount(kOutBarProgramFolder), 1);
  }

  void aBarItemDraggedOntoTheCanvasInsertsOneBlock() {
    ClickBarItem(3, 2);
    const QPoint target = Viewport()->mapToGlobal(BoxCentre(0, 1) + QPoint(0, 10));  // lower half: after it
    QCursor::setPos(target);
    QTRY_COMPARE(QCursor::pos(), target);
    Bar().setCurrentIndex(4);  // 时间模块
    QCOMPARE(View()->OnPaletteNotify(OUTBAR_DRAGGING_OUTSIDE, 2), 1);
    QCOMPARE(View()->Canvas().GetMouseState(), int(CanvasController::PALETTE_DRAG));
    QVERIFY(!View()->Canvas().DropArrow().empty());
    View()->OnPaletteNotify(OUTBAR_DRAG_RELEASED, 2);
    View()->OnPaletteNotify(OUTBAR_DRAG_RELEASED, -1);
    QCOMPARE(KindsOf(*Doc().m_programs.front()),
             (std::vector<std::int32_t>{BLOCK_START, BLOCK_FORWARD, BLOCK_DELAY, BLOCK_END}));
    QVERIFY(View()->Canvas().DropArrow().empty());
  }

  void theMouseOnTheCanvasSetsTheInsertionPoint() {
    ClickBarItem(3, 2);
    ClickBarItem(3, 3);  // 转向 after 直行
    QCOMPARE(Doc().m_posInsert, Doc().m_programs.front()->at(2).get());
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, BoxCentre(0, 1));
    QCOMPARE(Doc().m_posInsert, Doc().m_programs.front()->at(1).get());
    // The wheel scrolls the canvas one line.
    QWheelEvent wheel(QPointF(50, 50), Viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &wheel);
    QCOMPARE(View()->CanvasWidget().verticalScrollBar()->value(), kCanvasHeight / 100);
  }

  void leavingAModifiedUntitledFieldAsks() {
    Main()->Router().Execute(Cmd::kSimulate);
    CSimulateDoc* field = app_->FieldDocument();
    QVERIFY(field != nullptr);
    field->SetModifiedFlag(true);
    Boxes().answers = {MessageService::Answer::Cancel};
    field->View()->ExitField();
    QCOMPARE(Boxes().shown.size(), 1);
    QVERIFY(Boxes().shown.front().startsWith(QStringLiteral("场地文件没有关联到当前的工程文件")));
    QCOMPARE(Boxes().captions.front(), QStringLiteral("提示"));
    QCOMPARE(app_->FieldDocument(), field);
    Boxes().answers = {MessageService::Answer::No};
    field->View()->ExitField();
    FlushDeletes();
    QCOMPARE(app_->FieldDocument(), nullptr);
  }

  void leavingTheLinkedField() {
    Main()->Router().Execute(Cmd::kSimulate);
    CSimulateDoc* field = app_->FieldDocument();
    QVERIFY(field != nullptr);
    const QString path = data_->filePath(QStringLiteral("linked.map"));
    field->SetPathName(path);
    Doc().m_strFieldPath = Doc().MakePathRelative(path.toStdString());
    // Modified without an edit of its own: the usual save question, not silence.
    field->SetModifiedFlag(true);
    Boxes().answers = {MessageService::Answer::Cancel};
    field->View()->ExitField();
    QCOMPARE(Boxes().shown.size(), 1);
    QCOMPARE(app_->FieldDocument(), field);
    // Unmodified and unedited: closed without a question.
    field->SetModifiedFlag(false);
    field->View()->ExitField();
    FlushDeletes();
    QCOMPARE(Boxes().shown.size(), 1);
    QCOMPARE(app_->FieldDocument(), nullptr);
  }
};

QTEST_MAIN(EarlierCanvasTest)
#include "EarlierCanvasTest.moc"
