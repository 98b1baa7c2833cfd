#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

// A tile of the deposit chooser: the themed tile picture with, in one row
// near its top, the deposit mark and the bold label. The whole tile is a
// button; a tap calls `onTap`.
class GoldenTile final : public QWidget {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 90;
  static constexpr int kRowTop = 16;
  static constexpr int kIconSize = 16;
  static constexpr int kIconGap = 6;
  static constexpr int kLabelPx = 14;

  GoldenTile(const QString& label, std::function<void()> onTap, QWidget* parent);

  QString label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString label_;
  std::function<void()> onTap_;
  QPixmap ground_;
  QPixmap icon_;
  bool hovered_ = false;
};
