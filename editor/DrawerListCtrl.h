#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <vector>

#include "controls/ImageEx.h"
#include "editor/DrawerListState.h"

class CDrawerListCtrl;
class QScrollBar;

// What a palette drawer's item list tells its owner.
class IDrawerListCtrl {
 public:
  virtual ~IDrawerListCtrl() = default;
  // The button went down on an item; false refuses the press.
  virtual bool OnItemPressing(CDrawerListCtrl* list, int pressedItem, int previousItem);
  // Never sent.
  virtual void OnReserved(int first, int second, int third);
  // The button came up after a press on the item.
  virtual void OnItemClicked(CDrawerListCtrl* list, int item);
};

// The item list of one palette drawer: 48 by 48 icons with captions on the
// palette's blue, a scroll bar when the items do not fit, and the hover and
// pressed pictures of the item under the mouse.
class CDrawerListCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit CDrawerListCtrl(QWidget* parent = nullptr);

  void SetListener(IDrawerListCtrl* listener) { listener_ = listener; }

  // Appends an item; each non-empty name is loaded from the palette's image
  // folder. Returns the new item's index.
  int AddItem(const QString& caption, const QString& normalImage, const QString& hoverImage,
              const QString& pressedImage);
  int AddItem(const QString& caption, const IconNames& images);
  // Inserts an item with the main-program pictures (an index past the end
  // appends).
  void InsertMainProgramItem(const QString& caption, int index);
  void RemoveItem(int index);
  void SetItemText(int index, const QString& caption);
  void RemoveAll();

  int GetItemCount() const { return static_cast<int>(items_.size()); }
  QString GetItemText(int index) const;
  const DrawerListState& State() const { return state_; }
  bool ScrollBarShown() const;

  // A vertical scroll request (the drawer control forwards the wheel here).
  void OnVScroll(DrawerListState::ScrollAction action, int thumbPos = 0);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ItemData {
    QString caption;
    CImageEx images[kIconStateCount];
  };

  ItemData MakeItem(const QString& caption, const IconNames& images) const;
  void ItemsChanged();
  void SyncScrollBar();
  void OnScrollAction(int action);

  IDrawerListCtrl* listener_ = nullptr;
  std::vector<ItemData> items_;
  QFont font_;
  QScrollBar* scrollBar_ = nullptr;
  DrawerListState state_;
};
