#pragma once

#include <string_view>

// The texts the tool-chain build shows.
inline constexpr std::string_view kMakeOutputHeader = "--------------------make--------------------\r\n";
inline constexpr std::string_view kPortConflictQuestion = "端口存在重复使用,是否继续!";
inline constexpr std::string_view kToolChainMissing = "编译失败!找不到winavr。";
inline constexpr std::string_view kCreateFileFailed = "建立文件失败!";
inline constexpr std::string_view kToolStartFailed = "编译进程启动失败，请确定系统正确安装后再试!";
inline constexpr std::string_view kCompileFailed = "编译失败!";
inline constexpr std::string_view kCompileDone = "编译成功!";
inline constexpr std::string_view kDownloadFailed = "下载失败!";
inline constexpr std::string_view kCompileAndDownloadDone = "编译、下载成功完成!";

// The first line of main.c: after the chart's build, with a blank before
// the program text; after the code editor's build, without.
inline constexpr std::string_view kChartIncludeLine = "#include \"library.h\"\r\n ";
inline constexpr std::string_view kEditorIncludeLine = "#include \"library.h\"\r\n";
