#pragma once

#include <QWidget>

#include <functional>

// A framed box of the history heads (record type, date range): a 1-pixel
// border of radius 2, one line of text, left-aligned or centred, and an
// optional arrow picture at its right end. A tap calls `onTap`.
class MineBox final : public QWidget {
 public:
  MineBox(int width, int height, Qt::Alignment alignment, std::function<void()> onTap, QWidget* parent);

  void setText(const QString& text);
  QString text() const { return text_; }
  // The arrow picture's path; empty: none.
  void setArrow(const QString& path);
  QString arrow() const { return arrow_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Qt::Alignment alignment_;
  std::function<void()> onTap_;
  QString text_;
  QString arrow_;
};
