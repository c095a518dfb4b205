#pragma once

#include <QImage>
#include <QString>
#include <QToolBox>
#include <functional>
#include <vector>

// One folder of the outlook bar: its items, each a large image over its
// text, one under the other. The wheel moves it one item at a time.
class OutBarFolderList : public QWidget {
  Q_OBJECT

 public:
  struct Item {
    QString text;
    int image;
  };
  static constexpr int kItemHeight = 64;

  // The picture of an image number, square, drawn `cell` pixels wide.
  using Icons = std::function<const QImage&(int image)>;

  OutBarFolderList(const Icons& icons, int cell, std::function<int(int, int)> notify, QWidget* bar);

  int Count() const { return static_cast<int>(items_.size()); }
  const Item& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
  void Insert(int index, const QString& text, int image);
  void SetText(int index, const QString& text);
  void Remove(int index);
  int TopItem() const { return top_; }
  // The item under a point of the list; -1 over none.
  int ItemAt(const QPoint& point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool OutsideBar(const QPointF& globalPoint) const;

  const Icons& icons_;
  int cell_;
  std::function<int(int, int)> notify_;
  QWidget* bar_;
  std::vector<Item> items_;
  int top_ = 0;
  int pressed_ = -1;
  bool dragging_ = false;
};

// The earlier release's block palette: an outlook-style bar of folders,
// one open at a time, whose items can be clicked or dragged out. Its
// notifications (OutBarNotification) go to one callback with the item's
// index; the bar edits nothing by itself.
class COutBarCtrl : public QToolBox {
  Q_OBJECT

 public:
  using Notify = std::function<int(int notification, int index)>;

  // `icons` gives the picture of each image number, drawn `cell` pixels wide.
  COutBarCtrl(OutBarFolderList::Icons icons, int cell, QWidget* parent = nullptr);

  void SetNotify(Notify notify) { notify_ = std::move(notify); }
  void AddFolder(const QString& caption);
  int FolderCount() const { return count(); }
  int OpenFolder() const { return currentIndex(); }
  // The index is clamped to the item count: a larger or negative one appends.
  void InsertItem(int folder, int index, const QString& text, int image);
  void SetItemText(int folder, int index, const QString& text);
  int ItemCount(int folder) const;
  QString ItemText(int folder, int index) const;
  // Removes an item of the program folder; nothing for an index outside it.
  void RemoveSubProgramItem(int index);
  OutBarFolderList* Folder(int folder) const;

 private:
  int Forward(int notification, int index) { return notify_ ? notify_(notification, index) : 0; }

  OutBarFolderList::Icons icons_;
  int cell_;
  Notify notify_;
};
