#include "app/MainFrame.h"

#include "program/Release.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(ActiveRelease().windowTitle));
}
