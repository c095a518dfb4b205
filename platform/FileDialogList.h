#pragma once

class QCoreApplication;
class QFileDialog;

// Qt's file dialog formats its files' sizes and modification times in the
// system's locale, whatever the program's. This puts a view over its file
// list that shows them in the default locale, and gives the detail view's
// columns room for what they show in it. Call before the dialog is shown;
// a second call leaves the dialog as it is.
void ShowFilesInDefaultLocale(QFileDialog& dialog);

// The same for every file dialog of the application, those that Qt opens
// by itself too (the print dialog's file chooser). Call once.
void ShowEveryFileDialogsFilesInDefaultLocale(QCoreApplication& app);
