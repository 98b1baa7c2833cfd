#pragma once

#include <QWidget>

#include <functional>

// The filter list under the filter box: "全部", "已读", "未读", the row in
// force highlighted and marked. A tap on a row reports its index.
class MessageChoosePopPage final : public QWidget {
  Q_OBJECT
 public:
  MessageChoosePopPage(int current, std::function<void(int row)> choose, QWidget* parent = nullptr);

  static constexpr int kRows = 3;
  QRect rowRect(int row) const;
  int current() const { return current_; }

  // The mark of a chosen row, 16 × 16 at `box`; empty space when `flag` is false.
  static void _imageShow(QPainter& painter, const QRect& box, bool flag);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int current_;
  std::function<void(int)> choose_;
};
