#include <QApplication>

#include "app/MainFrame.h"
#include "program/Release.h"

int main(int argc, char** argv) {
#ifdef CORVAN_EARLIER_RELEASE
  SetActiveRelease(Release::Earlier);
#else
  SetActiveRelease(Release::Current);
#endif
  QApplication app(argc, argv);
  CMainFrame frame;
  frame.showMaximized();
  return app.exec();
}
