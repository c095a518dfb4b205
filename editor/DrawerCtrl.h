#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class CDrawerCtrl;
class CDrawerListCtrl;

// What the palette tells its owner.
class IDrawerCtrl {
 public:
  virtual ~IDrawerCtrl() = default;
  // Another drawer was opened.
  virtual void OnDrawerChanged(CDrawerCtrl* drawer, int newIndex, int previousIndex);
};

// The palette: an accordion of drawers. Each drawer is a header with its
// caption; the open drawer's item list fills the space between the headers
// above it and those stacked at the bottom. The lists are children of this
// control but belong to its owner.
class CDrawerCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit CDrawerCtrl(QWidget* parent = nullptr);

  void SetListener(IDrawerCtrl* listener) { listener_ = listener; }

  // Appends a drawer and returns its index; the first drawer opens.
  int AddDrawer(const QString& caption, CDrawerListCtrl* list);
  // Opens a drawer (nothing when it is open already) and tells the listener.
  void OpenDrawer(int index);
  // Scrolls the open list one line: down for a delta of 0 or less, else up.
  void ScrollOpenDrawer(int wheelDelta);

  int GetDrawerCount() const { return static_cast<int>(drawers_.size()); }
  int GetOpenDrawer() const { return open_; }
  int GetHoveredHeader() const { return hovered_; }
  CDrawerListCtrl* GetDrawerList(int index) const;
  QString GetDrawerCaption(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct ItemData {
    QString caption;
    QPointer<CDrawerListCtrl> list;  // the owner may delete it first
  };

  void LayoutOpenDrawer();
  void SetHovered(int index);

  IDrawerCtrl* listener_ = nullptr;
  std::vector<ItemData> drawers_;
  int open_ = -1;
  int hovered_ = -1;
  QFont font_;
};
