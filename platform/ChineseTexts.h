#pragma once

class QCoreApplication;
class QLocale;

// The program is Simplified Chinese whatever the system's locale: its own
// texts are, and so are Qt's (the standard buttons 确定, 取消, 是, 否, the file
// and print dialogs) and whatever Qt formats in the default locale (MIME
// type names, the page setup's millimetres). Qt's texts come from its
// Simplified Chinese translations, plus the few that the installed
// catalogue lacks; and the file and colour dialogs are always Qt's own,
// which those translations reach (a desktop's native dialog would speak the
// desktop's language), and list their files in the default locale. Call
// once, after the application object exists.
// False when Qt's translations are not installed: its texts stay English.
bool UseChineseLocale(QCoreApplication& app);

// Simplified Chinese as spoken in China: the program's default locale.
QLocale ChineseLocale();

// Chinese characters in the application font take their Simplified Chinese
// forms whatever the system's language: where the font's family has none,
// they come from Noto Sans CJK SC, the family the charts and dialogs name,
// not from whichever face fontconfig ranks first for the system's language
// (the Japanese one in a C or English locale). Call once the application
// font is otherwise final, before the first widget.
void UseSimplifiedChineseGlyphs();
