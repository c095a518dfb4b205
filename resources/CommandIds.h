#pragma once

// Command ids of the frames' menus, toolbars and accelerators.
namespace Cmd {
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;  // the field frame's "退出": leave the field
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintDirect = 57608;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditSelectAll = 57642;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;

inline constexpr int kRecentFirst = 32928;  // ten recent files: 32928-32937
inline constexpr int kRecentLast = 32937;
inline constexpr int kRecentNone = 32939;   // "没有文件" before the first rebuild
inline constexpr int kHelp = 32960;

// Program frame.
inline constexpr int kSetInsertAfter = 32782;   // the earlier release's insertion modes
inline constexpr int kSetInsertBefore = 32783;
inline constexpr int kSetReplace = 32784;
inline constexpr int kDelete = 32786;
inline constexpr int kUndo = 32788;
inline constexpr int kRedo = 32789;
inline constexpr int kSimulate = 32807;
inline constexpr int kZoomIn = 32831;
inline constexpr int kZoomReset = 32832;
inline constexpr int kZoomOut = 32833;
inline constexpr int kViewProgram = 32844;
inline constexpr int kViewGraphics = 32845;
inline constexpr int kViewBoth = 32846;
inline constexpr int kToggleOutputBar = 32859;
inline constexpr int kEditCode = 32863;
inline constexpr int kCompileAndDownload = 32870;
inline constexpr int kNewProgram = 32876;
inline constexpr int kShowInfo = 32887;
inline constexpr int kSaveToTemplates = 32902;
inline constexpr int kLoadFromTemplates = 32903;
inline constexpr int kViewMainPrograms = 32906;
inline constexpr int kViewSubPrograms = 32907;
inline constexpr int kSaveAsSubProgram = 32909;
inline constexpr int kDeleteProgram = 32911;   // the chart's popup menu
inline constexpr int kDeleteBlock = 32913;
inline constexpr int kBlockProperties = 32915;
inline constexpr int kLinkField = 32916;
inline constexpr int kSelectDevice = 32923;  // issued by no menu, button or key

// Field frame.
inline constexpr int kAddObject = 32809;  // offered by no menu or button
inline constexpr int kDeleteObject = 32810;
inline constexpr int kClearObjects = 32811;
inline constexpr int kStartSimulation = 32813;
inline constexpr int kObstacleSensors = 32816;
inline constexpr int kModifyObject = 32819;
inline constexpr int kStopSimulation = 32841;
inline constexpr int kStartAngles = 32849;
inline constexpr int kStart3D = 32874;
inline constexpr int kSensorPositions = 32879;
inline constexpr int kAddColourBand = 32893;
inline constexpr int kAddSensorSource = 32894;
inline constexpr int kAddObstacle = 32895;
inline constexpr int kPause = 32901;
inline constexpr int kChooseMainPrograms = 32910;
inline constexpr int kLinkToProgram = 32918;
inline constexpr int kLedWindow = 32940;
inline constexpr int kShowGrid = 32947;
inline constexpr int kToggleTrack = 32815;        // offered by no menu or button
inline constexpr int kSceneColours = 32817;
inline constexpr int kShowProgram = 32818;
inline constexpr int kColourSensorCount = 32838;  // offered by no menu or button
inline constexpr int kLightSensorCount = 32839;   // offered by no menu or button
inline constexpr int kClearTrails = 32872;
inline constexpr int kShowTrails = 32873;

// Code editor frame.
inline constexpr int kBuild = 32856;
inline constexpr int kEditGraphics = 32865;

// Docking-bar buttons.
inline constexpr int kBarClose = 1000;
inline constexpr int kBarRestore = 1001;
}  // namespace Cmd
