/*
 * Opens a program file into a document backed by a headless host and prints that document to a PDF
 * through PrintGridToPdf; if opening fails, the host's messages go to the error output.
 */
#include "tools/corvan-render/PrintCommand.h"

#include <QString>
#include <iostream>
#include <string>

#include "editor/GridPrinting.h"
#include "document/HeadlessProgramHost.h"
#include "document/VendrelDoc.h"

int RunPrint(RenderArgs args) {
  if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "--info")) {
    std::cerr << "usage: corvan-render print FILE.rbt OUT.pdf [--info]\n";
    return 2;
  }
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  if (!doc.OpenProgramFile(std::string(args[0]))) {
    for (const HeadlessProgramHost::Message& message : host.messages) std::cerr << message.text << '\n';
    return 2;
  }
  // Opening shows the main-program group with the first main program current.
  GridViewState view;
  // The only extra argument accepted is --info, so three arguments means information is shown.
  view.showInfo = args.size() == 3;
  const QString out = QString::fromUtf8(args[1].data(), static_cast<qsizetype>(args[1].size()));
  // A failed write returns 1, while unusable input returns 2.
  if (!PrintGridToPdf(doc, view, out)) {
    std::cerr << "corvan-render: cannot write " << args[1] << '\n';
    return 1;
  }
  return 0;
}
