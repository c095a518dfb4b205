#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <string>

#include "ScriptedServices.h"
#include "app/VendrelApp.h"

class CommandRouter;
class CSimulateView;
class QLabel;

// What a step of a run waits at most for the run to get where it needs:
// far more than any machine takes.
inline constexpr int kLongestWaitMs = 60000;

// The program in its real windows, afresh for every test: private folders
// for the user's data and for the test's files, scripted message boxes and
// file choosers, and the program started on edge followers linked to the
// ring field. A test class derives from it beside QObject and calls SetUp
// from its init and TearDown from its cleanup. With CORVAN_SCREENSHOTS set,
// the screens a test keeps are written there.
class RunWindowsFixture {
 protected:
  void SetUp();
  // The application closed and what it left deleted, then the services.
  void TearDown();

  // `robots` edge followers (主程序1, 主程序2, ...) in "followers.rbt",
  // linked to `link`, and the ring track in "ring.map"; the program opens
  // in a new application and its main window is shown.
  void StartProgram(int robots, const std::string& link);
  // Then the simulate command brings up the field window: the linked
  // field, or a new one when there is no link.
  void OpenProgramAndField(int robots, const std::string& link = "ring.map");

  // A file in the test's own folder.
  QString File(const char* name) const;
  CommandRouter& Router() const;
  CSimulateView* FieldView() const;
  const QLabel& TimePane() const;
  // Where a field point is in the field view.
  QPoint FieldPoint(float x, float y) const;
  // Moves to the field point and clicks there, as the mouse does.
  void ClickField(float x, float y, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // The main window as the X server shows it.
  QImage Screen() const;
  void Keep(const QImage& image, const QString& name) const;

  // With the robot placed and the run going: the machine stalls 45 ms at a
  // time (each stall too short to count as a dispatch the run clock leaves
  // out) while the run goes on past `pastMs` of simulated time, then the run
  // is stopped. The same run without a window reaches the window's pose at
  // that simulated time, within what one step moves a robot (0.05 cm at
  // full speed).
  void VerifyStallingRunReachesTheHeadlessPose(std::int64_t pastMs);

  std::unique_ptr<ScriptedServices> services_;
  std::unique_ptr<CVendrelApp> app_;

 private:
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<QTemporaryDir> files_;
  QString screenshots_;
};
