// The robot builder page in the field window, offscreen: it covers the
// view, lists the sensors of the chosen main program, places a sensor by
// mouse and by its dialog, loads and saves layout files, and leaving it
// writes the five default layouts. Also the field window's settings
// commands around it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "resources/CommandIds.h"
#include "controls/CorvanListCtrl.h"
#include "app/VendrelApp.h"
#include "field/SensorLayout.h"
#include "fieldview/ObstacleDefaults.h"
#include "fieldview/FieldViewCommands.h"
#include "fieldview/MakeCar.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "platform/DocTemplate.h"
#include "program/BlockKinds.h"
#include "program/Release.h"
#include "document/VendrelDoc.h"
#include "tests/gui/ScriptedServices.h"

namespace {

// The block goes in before the program's last element, so that element stays last. The program
// must not be empty.
void AddSensorBlock(BlockList& program, std::int32_t kind, std::int32_t param) {
  auto block = std::make_unique<CBlock>();
  block->m_nKind = kind;
  block->m_nParam = param;
  program.insert(program.end() - 1, std::move(block));
}

// The texts of the given column of each top-level item, in list order.
QStringList Column(const QTreeWidget* list, int column) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(column);
  return texts;
}

// Runs `fill` on the next modal dialog, once it is open.
void OnNextDialog(const std::function<void(QWidget*)>& fill) {
  // A zero-delay timer fires from the first event loop that runs, which is the modal dialog's own
  // loop. By then activeModalWidget is that dialog. This must therefore be called before the
  // command that opens the dialog.
  QTimer::singleShot(0, [fill] {
    QWidget* dialog = QApplication::activeModalWidget();
    QVERIFY(dialog != nullptr);
    fill(dialog);
  });
}

}  // namespace

class RobotBuilderWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<ScriptedServices> services_;
  std::unique_ptr<CVendrelApp> app_;
  CSimulateView* view_ = nullptr;

  // The builder page is reached through the view's settings commands.
  CMakeCar* Builder() const { return view_->settingsCommands().builder(); }

 private slots:
  void init() {
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("CORVAN_DATA_DIR", data_->path().toUtf8());
    services_ = std::make_unique<ScriptedServices>();
    app_ = std::make_unique<CVendrelApp>();
    QVERIFY(app_->InitInstance({}));
    CVendrelDoc* program = app_->FieldProgram();
    QVERIFY(program != nullptr);
    QVERIFY(!program->m_programs.empty());
    // An ultrasonic block and a light-sensor block are added to the first main program, so the
    // builder has used sensors to list.
    AddSensorBlock(*program->m_programs[0], BLOCK_ULTRASONIC, 0);
    AddSensorBlock(*program->m_programs[0], BLOCK_LIGHT_SENSOR, 0);
    // An empty path opens a new field document. The view is then waited for until it is exposed,
    // before mouse and geometry checks.
    auto* document = qobject_cast<CSimulateDoc*>(app_->FieldTemplate()->OpenDocumentFile(QString()));
    QVERIFY(document != nullptr);
    view_ = document->View();
    QVERIFY(QTest::qWaitForWindowExposed(view_));
  }
  void cleanup() {
    // The view pointer is cleared before the application that holds it is destroyed. Services and
    // the data folder go after the application.
    view_ = nullptr;
    app_.reset();
    services_.reset();
    data_.reset();
  }

  void builderListsTheUsedSensorsAndCoversTheView() {
    QVERIFY(view_->Execute(Cmd::kSensorPositions));
    QVERIFY(view_->BuilderShown());
    CMakeCar* builder = Builder();
    QVERIFY(builder != nullptr && builder->isVisible());
    // The builder covers the whole view.
    QCOMPARE(builder->geometry(), view_->rect());
    QCOMPARE(Column(builder->usedList(), 0),
             (QStringList{QStringLiteral("光感 ⊙"), QStringLiteral("超声测距1 ↑"), QStringLiteral("小车方向")}));
    // The first used sensor is selected in both lists.
    QCOMPARE(builder->usedList()->selectedItems().size(), 1);
    QCOMPARE(builder->usedList()->selectedItems().first()->text(0), QStringLiteral("光感 ⊙"));
    // The same sensor is selected in the list of all sensors, where its row carries 5 as its data.
    QCOMPARE(builder->allList()->selectedItems().first()->data(0, Qt::UserRole).toInt(), 5);
    QVERIFY(!builder->allList()->isVisible());
    // The field commands rest while the page is shown.
    for (const int id : {Cmd::kObstacleSensors, Cmd::kShowProgram, Cmd::kZoomIn, Cmd::kToggleTrack}) {
      CommandUpdate update(id);
      QVERIFY(view_->Update(update));
      QVERIFY2(!update.Enabled(), qPrintable(QString::number(id)));
    }
    view_->ExitField();
    CommandUpdate after(Cmd::kObstacleSensors);
    QVERIFY(view_->Update(after));
    QVERIFY(after.Enabled());
  }

  void pageControlsFollowTheRelease_data() {
    QTest::addColumn<bool>("earlier");
    QTest::newRow("current") << false;
    QTest::newRow("earlier") << true;
  }

  // The current release lists the sensors in columns with check boxes and
  // shows every sensor on demand; the earlier one in two plain list boxes.
  void pageControlsFollowTheRelease() {
    QFETCH(bool, earlier);
    // The chosen release holds until the end of this test row.
    const ScopedRelease release(earlier ? Release::Earlier : Release::Current);
    std::array<CSensorCollectInfo, kMaxMainPrograms> layouts{};
    for (auto& layout : layouts) layout.SetDefaults();
    CMakeCar page;
    page.resize(1004, 604);
    // The page is opened on its own, with default layouts and the field program's programs, and is
    // never shown. That is why the checks below use isVisibleTo.
    page.Open(&layouts, &app_->FieldProgram()->m_programs);
    const QStringList names{QStringLiteral("光感 ⊙"), QStringLiteral("超声测距1 ↑"), QStringLiteral("小车方向")};
    QCOMPARE(Column(page.usedList(), 0), names);
    for (CCorvanListCtrl* list : {page.usedList(), page.allList()}) {
      QCOMPARE(list->isHeaderHidden(), earlier);
      QCOMPARE(list->columnCount(), earlier ? 1 : 4);
      // Only the current release gives rows a check state.
      QCOMPARE(list->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid(), !earlier);
    }
    // Both lists stand at once in the earlier release; the current one
    // shows the second on the button's demand.
    QCOMPARE(page.allList()->isVisibleTo(&page), earlier);
    if (earlier) {
      const QRect used = page.usedList()->geometry();
      const QRect all = page.allList()->geometry();
      // In the earlier release, both lists have a height and the full list lies below the used
      // list.
      QVERIFY(used.height() > 0 && all.height() > 0 && all.top() > used.bottom());
    }
    QCOMPARE(page.selectAllBox()->isVisibleTo(&page), !earlier);
    int showAllButtons = 0;
    for (const QPushButton* button : page.findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("显示所有传感器") && button->isVisibleTo(&page)) ++showAllButtons;
    }
    QCOMPARE(showAllButtons, earlier ? 0 : 1);
    // The selection still joins the two lists.
    QCOMPARE(page.allList()->selectedItems().first()->data(0, Qt::UserRole).toInt(), 5);
  }

  void placingByMouseAndByDialogShowsTheValues() {
    QVERIFY(view_->Execute(Cmd::kSensorPositions));
    CMakeCar* builder = Builder();
    RobotBuilderModel& model = builder->model();
    // A start heading of 0 makes a click to the right of the centre straight ahead.
    model.chosen().m_startHeading = 0.0f;
    // Straight ahead, one robot radius from the centre.
    builder->usedList()->setCurrentItem(builder->usedList()->topLevelItem(1));
    // The used list's row 1 is the sensor numbered 27 in the model.
    QCOMPARE(model.selected(), 27);
    const BuilderLayout& l = model.layout();
    // Both clicks are one robot radius to the right of the centre, which the row shows as 10.00
    // and 0.00.
    QTest::mouseClick(builder->canvas(), Qt::LeftButton, {}, QPoint(l.centre.x + l.radius, l.centre.y));
    QTest::mouseClick(builder->canvas(), Qt::LeftButton, {}, QPoint(l.centre.x + l.radius, l.centre.y));  // ends the heading drag
    const QTreeWidgetItem* row = builder->usedList()->topLevelItem(1);
    QCOMPARE(row->text(1), QStringLiteral("10.00"));
    QCOMPARE(row->text(2), QStringLiteral("0.00"));

    OnNextDialog([](QWidget* dialog) {
      // The dialog's fields are found by object name. The values are set and then accepted from
      // inside the dialog's own loop.
      dialog->findChild<QLineEdit*>(QStringLiteral("1174"))->setText(QStringLiteral("0"));
      dialog->findChild<QLineEdit*>(QStringLiteral("1175"))->setText(QStringLiteral("-12.5"));
      dialog->findChild<QLineEdit*>(QStringLiteral("1176"))->setText(QStringLiteral("180"));
      QMetaObject::invokeMethod(dialog, "accept");
    });
    // EditRow stays in the dialog until the lambda accepts it. The row then shows 0.00, -12.50 and
    // 180.0, with two decimals for the first two columns and one for the angle.
    builder->EditRow(27);
    QCOMPARE(row->text(1), QStringLiteral("0.00"));
    QCOMPARE(row->text(2), QStringLiteral("-12.50"));
    QCOMPARE(row->text(3), QStringLiteral("180.0"));
  }

  void checkBoxesFollowBetweenTheLists() {
    QVERIFY(view_->Execute(Cmd::kSensorPositions));
    CMakeCar* builder = Builder();
    builder->usedList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // With one row of several checked, the select-all box is partly checked. The same sensor's row
    // 5 in the full list is checked too.
    QCOMPARE(builder->selectAllBox()->checkState(), Qt::PartiallyChecked);
    QCOMPARE(builder->allList()->topLevelItem(5)->checkState(0), Qt::Checked);
    // Clicking the partly checked box clears every row, and a second click checks every row.
    builder->selectAllBox()->click();
    QCOMPARE(builder->selectAllBox()->checkState(), Qt::Unchecked);
    builder->selectAllBox()->click();
    QCOMPARE(builder->selectAllBox()->checkState(), Qt::Checked);
    QCOMPARE(builder->allList()->topLevelItem(27)->checkState(0), Qt::Checked);
    // Unchecking row 27 of the full list unchecks row 1 of the used list, so the two lists stay in
    // step.
    builder->allList()->topLevelItem(27)->setCheckState(0, Qt::Unchecked);
    QCOMPARE(builder->usedList()->topLevelItem(1)->checkState(0), Qt::Unchecked);
  }

  void layoutFilesLoadAndSave() {
    QVERIFY(view_->Execute(Cmd::kSensorPositions));
    CMakeCar* builder = Builder();
    const QString path = data_->filePath(QStringLiteral("mine.sdd"));
    // The sensor's values are changed so that the saved file differs from the restored defaults.
    builder->model().ApplySensorInfo(27, 5, 5, 10);
    services_->dialogs->choices.push_back(path);
    builder->OnSaveLayout();
    // The save dialog suggests the name of the chosen main program and uses the layout filter.
    QCOMPARE(services_->dialogs->requests.back().initialName, QStringLiteral("主程序1"));
    QCOMPARE(services_->dialogs->requests.back().filter, QStringLiteral("传感器数据(*.sdd)|*.sdd||"));
    const float distance = builder->model().chosen().m_distance[27];
    // Restoring changes the distance, and loading the saved file brings it back.
    builder->OnRestore();
    QVERIFY(builder->model().chosen().m_distance[27] != distance);
    services_->dialogs->choices.push_back(path);
    builder->OnLoadLayout();
    QCOMPARE(builder->model().chosen().m_distance[27], distance);
    QVERIFY(services_->messages->shown.isEmpty());

    // A missing file and a folder that does not exist each show one message, in that order. The
    // failed load leaves the distance as it was.
    services_->dialogs->choices.push_back(data_->filePath(QStringLiteral("none.sdd")));
    builder->OnLoadLayout();
    services_->dialogs->choices.push_back(data_->filePath(QStringLiteral("no/folder/x.sdd")));
    builder->OnSaveLayout();
    QCOMPARE(services_->messages->shown, (QStringList{QStringLiteral("文件打开失败！"), QStringLiteral("文件保存失败！")}));
    QCOMPARE(builder->model().chosen().m_distance[27], distance);
  }

  void leavingSavesTheFiveDefaultLayouts() {
    QVERIFY(view_->Execute(Cmd::kSensorPositions));
    Builder()->model().ApplySensorInfo(27, 0, 10, 0);
    // No default layout files exist before the builder is left.
    for (int i = 0; i < kMaxMainPrograms; ++i) QVERIFY(!std::filesystem::exists(DefaultSensorLayoutPath(i)));
    view_->ExitField();
    QVERIFY(!view_->BuilderShown());
    QVERIFY(!Builder()->isVisible());
    // Leaving writes one file for each main program, and file 0 holds the world's first layout.
    for (int i = 0; i < kMaxMainPrograms; ++i) QVERIFY(std::filesystem::exists(DefaultSensorLayoutPath(i)));
    CSensorCollectInfo saved;
    QVERIFY(saved.Load(DefaultSensorLayoutPath(0)));
    QCOMPARE(saved.m_distance[27], view_->core().engine().world().layouts[0].m_distance[27]);
    // Opened again, the page reads them back.
    view_->core().engine().world().layouts[0].m_distance[27] = 1.0f;
    // Opening the page again replaces the changed value with the one read from file 0.
    QVERIFY(view_->Execute(Cmd::kSensorPositions));
    QCOMPARE(view_->core().engine().world().layouts[0].m_distance[27], saved.m_distance[27]);
    // Escape leaves too.
    QTest::keyClick(Builder(), Qt::Key_Escape);
    QVERIFY(!view_->BuilderShown());
  }

  void obstacleSettingsAreKeptForTheNextSession() {
    OnNextDialog([](QWidget* dialog) {
      // The dialog's fields are found by object name, set, and accepted from inside the dialog's
      // loop.
      dialog->findChild<QLineEdit*>(QStringLiteral("1010"))->setText(QStringLiteral("33"));
      dialog->findChild<QCheckBox*>(QStringLiteral("1105"))->setChecked(true);
      QMetaObject::invokeMethod(dialog, "accept");
    });
    QVERIFY(view_->Execute(Cmd::kObstacleSensors));
    QCOMPARE(view_->core().engine().world().obstacleRange[1], 33.0f);
    // The settings are stored as well as applied, so reading the defaults back gives the same
    // values.
    const ObstacleDefaultsRead read = ReadObstacleDefaults();
    QVERIFY(read.accepted);
    QCOMPARE(read.settings.distance[1], 33.0f);
    QCOMPARE(read.settings.showRange[2], 1);
    // A new field view reads them.
    CSimulateView other(nullptr);
    QCOMPARE(other.core().engine().world().obstacleRange[1], 33.0f);
    QVERIFY(other.core().look().showObstacleRange[2]);
  }

  void ledWindowFollowsItsCommandAndItsClose() {
    QVERIFY(view_->Execute(Cmd::kLedWindow));
    CLEDShowDlg* led = view_->settingsCommands().ledWindow();
    QVERIFY(led->isVisible());
    // Closing the window by reject clears the shown flag as well as hiding it.
    led->reject();
    QVERIFY(!view_->core().ledWindowShown());
    QVERIFY(!led->isVisible());
    QVERIFY(view_->Execute(Cmd::kLedWindow));
    // The builder hides it.
    QVERIFY(view_->Execute(Cmd::kSensorPositions));
    QVERIFY(!led->isVisible());
    QVERIFY(!view_->core().ledWindowShown());
  }
};

int main(int argc, char** argv) {
  // The application object is created before the test object, and qExec runs each slot between
  // init and cleanup.
  QApplication app(argc, argv);
  RobotBuilderWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "RobotBuilderWindowTest.moc"
