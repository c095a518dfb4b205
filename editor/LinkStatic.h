#pragma once

#include <QWidget>

// A static text drawn like a link: underlined, blue while enabled and grey
// while disabled, centred on one line, with the hand cursor; a click is
// reported to the dialog. Used as the clickable variable picker.
class CWWWStatic : public QWidget {
  Q_OBJECT

 public:
  explicit CWWWStatic(const QString& text, QWidget* parent);

  QString text() const { return text_; }
  void setText(const QString& text);

  QSize sizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool m_bLink = true;  // drawn as a link (blue, underlined, hand cursor)
  QString text_;
};
