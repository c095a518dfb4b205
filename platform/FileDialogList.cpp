#include "platform/FileDialogList.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The columns of Qt's file system model.
enum Column { kName, kSize, kType, kModified };

class DefaultLocaleFileList : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role == Qt::DisplayRole && files != nullptr) {
      const QModelIndex source = mapToSource(index);
      if (index.column() == kSize && !files->isDir(source)) return QLocale().formattedDataSize(files->size(source));
      if (index.column() == kModified) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// The longest texts the columns show in the default locale.
QString WidestSize() { return QLocale().formattedDataSize(Q_INT64_C(1023) * 1024 * 1024 * 1024 + 1023 * 1024 * 1024); }
QString WidestType() { return QString(8, QChar(0x6587)); }  // a type name of eight characters
QString WidestTime() { return QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat); }

// Gives the columns their former widths, or more where their texts need it.
void WidenColumns(QTreeView& view, const QList<int>& former) {
  QHeaderView* header = view.header();
  // An item's text keeps the focus frame's margin and a pixel on each side.
  const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
  // Glyphs take fractions of pixels: the text needs every pixel it touches.
  const QFontMetricsF metrics(view.font());
  const QString widest[] = {QString(), WidestSize(), WidestType(), WidestTime()};
  for (int column = 0; column < header->count() && column < former.size(); ++column) {
    const int text = column < std::ssize(widest) && !widest[column].isEmpty()
                         ? static_cast<int>(std::ceil(metrics.horizontalAdvance(widest[column]))) + margins
                         : 0;
    header->resizeSection(column, std::max({former[column], text, header->sectionSizeHint(column)}));
  }
}

// When the dialog is shown, and so laid out, it grows until the views show
// every column beside the side bar.
class DialogFitsColumns : public QObject {
 public:
  DialogFitsColumns(QFileDialog& dialog, QTreeView& view) : QObject(&dialog), dialog_(dialog), view_(view) {
    dialog.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* views = dialog_.findChild<QStackedWidget*>();
    if (watched == &dialog_ && event->type() == QEvent::Show && views != nullptr) {
      const int scrollBar = view_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view_);
      const int missing = view_.header()->length() + scrollBar + 2 * view_.frameWidth() - views->width();
      if (missing > 0) dialog_.resize(dialog_.width() + missing, dialog_.height());
    }
    return false;
  }

 private:
  QFileDialog& dialog_;
  QTreeView& view_;
};

}  // namespace

void ShowFilesInDefaultLocale(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  // A new model resets the columns' widths: keep Qt's and widen them.
  QList<int> widths;
  for (int i = 0; view != nullptr && i < view->header()->count(); ++i) widths << view->header()->sectionSize(i);
  dialog.setProxyModel(new DefaultLocaleFileList(&dialog));
  if (view == nullptr) return;
  WidenColumns(*view, widths);
  new DialogFitsColumns(dialog, *view);
}
