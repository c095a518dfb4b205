#pragma once

#include <memory>

#include "fieldview/FieldSettingsModel.h"
#include "fieldview/FieldViewHost.h"
#include "fieldview/RunDialogs.h"

class CMakeCar;
class CSimulateView;

// The field view's settings and robot commands as its window offers them:
// the robot builder page, the obstacle, start-angle, colour and sensor-count
// dialogs, the pen trails and the track flag, the LED window, the choice of
// main programs and the program source. It also gives the view's logic its
// LED window.
class FieldViewCommands final : private LedWindowHook, private LedWindowOwner {
 public:
  explicit FieldViewCommands(CSimulateView& view);
  ~FieldViewCommands() override;

  FieldSettingsModel& settings() { return settings_; }
  bool builderShown() const { return builderShown_; }
  CMakeCar* builder() const { return builder_; }
  CLEDShowDlg* ledWindow() const { return led_.get(); }

  // 设置传感器: the page covers the view over the five layouts, each read
  // again from its default file first.
  void OpenBuilder();
  // Leaving the page: the five layouts become the default layouts. False
  // when the page was not shown.
  bool LeaveBuilder();
  // The page follows the view's size.
  void Resize();

 private:
  void Bind();
  bool FieldCommandEnabled() const;
  // LedWindowHook
  void SetShown(bool shown) override;
  void ShowValues(std::span<const LedPortRecord> records, int mainPrograms) override;
  void ClearValues() override;
  // LedWindowOwner
  void LedWindowClosed() override;

  void OnObstacleSettings();
  void OnStartAngles();
  void OnSceneColours();
  void OnSensorCount(SensorCountForm::Sensor sensor, int& count);
  void OnShowProgram();

  CSimulateView& view_;
  FieldSettingsModel settings_;
  CMakeCar* builder_ = nullptr;  // a child of the view
  bool builderShown_ = false;
  std::unique_ptr<CLEDShowDlg> led_;
};
