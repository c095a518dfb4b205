#pragma once

class QFileDialog;

// Qt's file dialog formats its files' sizes and modification times in the
// system's locale, whatever the program's. This puts a view over its file
// list that shows them in the default locale, and gives the detail view's
// columns room for what they show in it. Call before the dialog is shown.
void ShowFilesInDefaultLocale(QFileDialog& dialog);
