#pragma once

#include <QMainWindow>

// The application's main window; the document frames live inside it.
class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(QWidget* parent = nullptr);
};
