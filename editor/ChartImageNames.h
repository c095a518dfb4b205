#pragma once

#include <string_view>

// The chart's own pictures in the assets folder (the type icons of the block
// kinds come from KindIconTable, in kChartIconFolder). Their pixel sizes set
// the sizes of the chart's boxes.
inline constexpr std::string_view kProgramBoxImage = "主程序bg.png";  // start and end boxes
inline constexpr std::string_view kLoopBoxImage = "流程-bg1.png";     // if, while, for, forever, do
inline constexpr std::string_view kSensorBoxImage = "流程-bg2.png";
inline constexpr std::string_view kActionBoxImage = "流程-bg3.png";
inline constexpr std::string_view kYesImage = "是.png";
inline constexpr std::string_view kNoImage = "否.png";
inline constexpr std::string_view kAddMarkerImage = "icon_add.png";  // the "+" at the insertion point
inline constexpr std::string_view kStartIconImage = "流程-icon-开始.png";
inline constexpr std::string_view kEndIconImage = "流程-icon-结束.png";
