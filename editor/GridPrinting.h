#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

#include "editor/GridRendering.h"

class PrintJob;
class QWidget;

// The programming view's print commands: the displayed group of a program
// document as the printed grid, the whole group on as many pages as it
// needs.

// Told before each page is drawn (and once more at the end, with `page`
// equal to `pages`); false cancels the print.
using GridPrintProgress = std::function<bool(int page, int pages)>;

// Draws every page of the scene into the print, each page straight into
// it; false when the printer could not be used or the print was cancelled
// (the print job is then abandoned). A print into a file replaces the file
// only once every page is printed: a cancelled or failed print leaves no
// new file, and a file of that name as it was.
bool PrintGridPages(PrintJob& job, const GridScene& scene, const GridPrintProgress& progress = {});

// Print: the print dialog, then the pages, with a progress window that can
// cancel a long print. False when cancelled.
bool PrintGrid(const CVendrelDoc& doc, const GridViewState& view, QWidget* parent);
// Print preview: the pages in the preview window.
void PreviewGrid(const CVendrelDoc& doc, const GridViewState& view, QWidget* parent);
// The pages into a PDF file on A4 paper; false when it cannot be written.
bool PrintGridToPdf(const GridScene& scene, const QString& path);
bool PrintGridToPdf(const CVendrelDoc& doc, const GridViewState& view, const QString& path);
// The PDF's page: A4 portrait with 10 mm margins.
QPageLayout GridPdfPageLayout();
