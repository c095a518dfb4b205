#pragma once

#include <QPageLayout>
#include <QString>

#include "editor/GridRendering.h"

class QPrinter;
class QWidget;

// The programming view's print commands: the displayed group of a program
// document as the printed grid, the whole group on as many pages as it
// needs.

// Draws every page of the scene into the printer.
void PrintGridPages(QPrinter& printer, const GridScene& scene);

// Print: the print dialog, then the pages. False when cancelled.
bool PrintGrid(const CVendrelDoc& doc, const GridViewState& view, QWidget* parent);
// Print preview: the pages in the preview window.
void PreviewGrid(const CVendrelDoc& doc, const GridViewState& view, QWidget* parent);
// The pages into a PDF file on A4 paper; false when it cannot be written.
bool PrintGridToPdf(const GridScene& scene, const QString& path);
bool PrintGridToPdf(const CVendrelDoc& doc, const GridViewState& view, const QString& path);
// The PDF's page: A4 portrait with 10 mm margins.
QPageLayout GridPdfPageLayout();
