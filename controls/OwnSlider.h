#pragma once

#include <QSlider>

// A slider that draws three tick marks of its own: at the channel's centre
// and where the thumb's centre stands at either end.
class COwnSlider : public QSlider {
  Q_OBJECT

 public:
  explicit COwnSlider(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
