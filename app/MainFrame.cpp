#include "app/MainFrame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMenuBar>

#include "controls/CorvanMenu.h"
#include "app/VendrelApp.h"
#include "platform/Folders.h"
#include "platform/PngImage.h"
#include "program/Release.h"

CMainFrame::CMainFrame(CVendrelApp* app) : app_(app) {
  SetFrameTitle(QString::fromUtf8(ActiveRelease().windowTitle));
  // The program's icon, for every window of it: Qt's frames (the MDI
  // frame's system menu) would otherwise read Qt's own icon from its file.
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ReadPngImage(AssetPath(QStringLiteral("corvan.png"))))));
  CCorvanMenu::ConvertToOwnerDraw(menuBar());
  GiveDialogsTheirBackground();

  // The strip directly above the frames, across the client width.
  auto* client = new QWidget;
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* strip = new QWidget;
  strip->setObjectName(QStringLiteral("strip"));
  strip->setFixedHeight(3);
  strip->setAutoFillBackground(true);
  QPalette look = strip->palette();
  look.setColor(QPalette::Window, kStrip);
  strip->setPalette(look);
  layout->addWidget(strip);
  QWidget* area = takeCentralWidget();
  layout->addWidget(area, 1);
  setCentralWidget(client);
  MdiArea()->setBackground(QColor(58, 114, 152));
}

void CMainFrame::GiveDialogsTheirBackground() {
  // A palette for the class, not a style sheet on the window: a style sheet
  // would put every widget beneath it under Qt's style-sheet style, which
  // draws them unlike the same dialogs anywhere else (the block dialogs'
  // variable link lost its underline).
  QPalette light = QApplication::palette("QDialog");
  light.setColor(QPalette::Window, kDialogBackground);
  QApplication::setPalette(light, "QDialog");
}

void CMainFrame::CloseWithoutPrompt() {
  closing_ = true;
  close();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (closing_ || app_ == nullptr) {
    event->accept();
    return;
  }
  // The close box does what the active frame says; the app closes the
  // window itself when everything was answered.
  event->ignore();
  app_->OnMainWindowClose();
}
