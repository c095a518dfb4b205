#pragma once

class QCoreApplication;

// Every text of the program is Chinese, whatever the system's locale, and so
// are Qt's own: the standard buttons (确定, 取消, 是, 否), the file and print
// dialogs. They come from Qt's Simplified Chinese translations, installed
// into the application here; and the file and colour dialogs are always Qt's
// own, which those translations reach (a desktop's native dialog would speak
// the desktop's language). Call once, after the application object exists.
// False when the translations are not installed: Qt's texts stay English.
bool UseChineseQtTexts(QCoreApplication& app);
