/*
 * Builds the About box in its constructor: the program icon at the top left, a column beside it
 * with the product line and a link that opens in the browser, and an OK button underneath that
 * closes the dialog through accept.
 */
#include "app/AboutDlg.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>

#include "platform/Folders.h"
#include "platform/PngImage.h"
#include "program/Release.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("关于 Corvan"));
  auto* icon = new QLabel;
  icon->setPixmap(QPixmap::fromImage(ReadPngImage(AssetPath(QStringLiteral("corvan.png")))).scaled(48, 48, Qt::KeepAspectRatio,
                                                                          Qt::SmoothTransformation));
  // The product line depends on the active release: Release::Current shows VX15.0, and every other
  // release shows VX13.4.
  const bool current = ActiveRelease().release == Release::Current;
  auto* product = new QLabel(current ? QStringLiteral("Corvan VX15.0") : QStringLiteral("Corvan VX13.4"));
  auto* link = new QLabel(QStringLiteral("<a href=\"https://corvanvx.example.org/\">corvanvx.example.org</a>"));
  link->setObjectName(QStringLiteral("link"));
  link->setOpenExternalLinks(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* text = new QVBoxLayout;
  text->addWidget(product);
  text->addWidget(link);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  // A stretch factor of 1 gives the text column all spare width, so the icon keeps its 48-pixel
  // column.
  top->addLayout(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
}
