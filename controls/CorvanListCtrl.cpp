/*
 * Gives each row of the list the text and background colours its owner stored in m_itemColors,
 * through a delegate that reads the map every time an item is drawn.
 */
#include "controls/CorvanListCtrl.h"

#include <QStyledItemDelegate>

namespace {

class ItemColorDelegate : public QStyledItemDelegate {
 public:
  explicit ItemColorDelegate(CCorvanListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Entries are keyed by row alone; rows without an entry keep the style's colours.
    auto found = list_->m_itemColors.constFind(index.row());
    if (found == list_->m_itemColors.constEnd()) return;
    option->palette.setColor(QPalette::Text, found->first);
    option->backgroundBrush = found->second;
  }

 private:
  CCorvanListCtrl* list_;
};

}  // namespace

CCorvanListCtrl::CCorvanListCtrl(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setItemDelegate(new ItemColorDelegate(this));
}
