#pragma once

#include <QColor>
#include <QMap>
#include <QTreeWidget>
#include <utility>

// A report-style list whose items may have their own text and background
// colours; the owner writes m_itemColors directly (item index -> colours).
class CCorvanListCtrl : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CCorvanListCtrl(QWidget* parent = nullptr);

  QMap<int, std::pair<QColor, QColor>> m_itemColors;  // text, background
};
