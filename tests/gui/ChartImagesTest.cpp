// The generated chart and palette pictures: every file the tables name is
// there and loads, the three states of a palette icon differ, and the sizes
// the chart's layout reads from them leave room for what is drawn on and
// beside the boxes.

#include <QtTest>
#include <string_view>

#include "controls/ImageEx.h"
#include "editor/ChartImageNames.h"
#include "editor/PaletteTables.h"
#include "platform/Folders.h"

namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

CImageEx Asset(std::string_view folder, const std::string& name) {
  return CImageEx(AssetPath(Utf8(folder) + QString::fromStdString(name)));
}

CImageEx Asset(std::string_view name) { return CImageEx(AssetPath(Utf8(name))); }

}  // namespace

class ChartImagesTest : public QObject {
  Q_OBJECT

 private slots:
  void everyKindImageLoads() {
    int kindsWithImages = 0;
    for (std::int32_t kind = 0; kind < kKindIconRowCount; ++kind) {
      const IconNames names = KindIconNames(kind);
      if (names[ICON_NORMAL].empty()) continue;
      ++kindsWithImages;
      const CImageEx chart = Asset(kChartIconFolder, names[ICON_NORMAL]);
      QVERIFY2(!chart.IsNull(), names[ICON_NORMAL].c_str());
      CheckPaletteStates(names);
    }
    QVERIFY(kindsWithImages > 0);
  }

  void programItemImagesLoad() {
    CheckPaletteStates(MainProgramIconNames());
    CheckPaletteStates(SubProgramIconNames());
  }

  void chartImagesLoad() {
    for (std::string_view name : {kProgramBoxImage, kLoopBoxImage, kSensorBoxImage, kActionBoxImage, kYesImage,
                                  kNoImage, kAddMarkerImage, kStartIconImage, kEndIconImage}) {
      QVERIFY2(!Asset(name).IsNull(), std::string(name).c_str());
    }
  }

  // A type icon stands at the box's left, 6 pixels in, and the label takes
  // what is left of the width less 6 more on the right.
  void typeIconsFitTheirBoxes() {
    const CImageEx sensor = Asset(kSensorBoxImage);
    const CImageEx action = Asset(kActionBoxImage);
    const CImageEx program = Asset(kProgramBoxImage);
    const CImageEx icon = Asset(kChartIconFolder, KindIconName(1, ICON_NORMAL));
    for (const CImageEx* box : {&sensor, &action}) {
      QVERIFY(icon.Height() <= box->Height());
      QVERIFY(box->Width() - (icon.Width() + 12) >= 65);  // room for five bold 13-pixel characters
    }
    for (std::string_view name : {kStartIconImage, kEndIconImage}) {
      const CImageEx programIcon = Asset(name);
      QVERIFY(programIcon.Height() <= program.Height());
      QVERIFY(program.Width() - (programIcon.Width() + 12) >= 65);
    }
  }

  // A while loop's "yes" and a do loop's "no" hang below the box, in the
  // 24-pixel gap above the loop body.
  void yesAndNoFitBelowALoopBox() {
    QVERIFY(Asset(kYesImage).Height() <= 24);
    QVERIFY(Asset(kNoImage).Height() <= 24);
  }

 private:
  void CheckPaletteStates(const IconNames& names) {
    QImage states[kIconStateCount];
    for (int state = 0; state < kIconStateCount; ++state) {
      const CImageEx image = Asset(kPaletteIconFolder, names[static_cast<std::size_t>(state)]);
      QVERIFY2(!image.IsNull(), names[static_cast<std::size_t>(state)].c_str());
      // Drawn at 48 by 48: square and not smaller.
      QCOMPARE(image.Width(), image.Height());
      QVERIFY(image.Width() >= 48);
      states[state] = image.GetBitmap();
    }
    QVERIFY2(states[ICON_NORMAL] != states[ICON_HOVER], names[ICON_HOVER].c_str());
    QVERIFY2(states[ICON_NORMAL] != states[ICON_PRESSED], names[ICON_PRESSED].c_str());
    QVERIFY2(states[ICON_HOVER] != states[ICON_PRESSED], names[ICON_PRESSED].c_str());
  }
};

QTEST_MAIN(ChartImagesTest)
#include "ChartImagesTest.moc"
