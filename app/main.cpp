#include <QApplication>
#include <utility>
#include <vector>

#include "app/VendrelApp.h"
#include "controls/ToolbarTables.h"
#include "editor/GdiResource.h"
#include "platform/ChineseTexts.h"
#include "platform/DeferredStyleIcons.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/FontDatabaseWarmUp.h"
#include "platform/Folders.h"
#include "platform/HeapWarmUp.h"
#include "platform/PngImage.h"
#include "platform/QtLibrariesAhead.h"
#include "platform/SessionBusFirst.h"
#include "platform/XlibLocaleWarmUp.h"
#include "program/Release.h"

int main(int argc, char** argv) {
  // First, while the process is small: see SessionBusFirst.h.
  ConnectSessionBusFirst();
  // Next, as the application object opens the first of them; after the
  // fork above, which a thread's mappings would make dearer.
  QtLibrariesAhead libraries(argc, argv);
  // Next, so that it overlaps everything before the first text is measured;
  // it also looks up the chart's family, which the first chart checks.
  FontConfigWarmUp fonts({ProgramFlowCtrlInter::kPreferredChartFamily});
  // After the fork above, which would copy or mark every page it makes.
  HeapWarmUp heap;
  // Before the application object, which connects to the display.
  XlibLocaleWarmUp xlibLocale;
#ifdef CORVAN_EARLIER_RELEASE
  SetActiveRelease(Release::Earlier);
#else
  SetActiveRelease(Release::Current);
#endif
  // The first window's images that are decoded whole: the program's icon,
  // and the earlier release's toolbar strip.
  std::vector<QString> firstImages{AssetPathBeforeApplication(QStringLiteral("corvan.png"))};
  if (ActiveRelease().release == Release::Earlier) {
    firstImages.push_back(AssetPathBeforeApplication(QString::fromUtf8(ProgramToolbarBitmap().file)));
  }
  PngImagesAhead images(std::move(firstImages));
  // The menu bar is drawn by us in the window, never handed to a desktop's
  // global menu; asking the desktop for one costs a session-bus round trip
  // before the window can show.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication qt(argc, argv);
  // Qt's font database, filled next on a thread, reads the font
  // configuration: the warm-up thread has read it once for the process.
  fonts.Finish();
  FontDatabaseWarmUp database;
  QApplication::setStyle(new DeferredIconStyle);
  UseChineseLocale(qt);
  // Before the first widget, which takes the application font.
  fonts.NameTheGenericFamily();
  UseSimplifiedChineseGlyphs();
  CVendrelApp app;
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  if (!app.InitInstance(arguments)) return 1;
  database.Finish();
  heap.Finish();
  xlibLocale.Finish();
  libraries.Finish();
  return qt.exec();
}
