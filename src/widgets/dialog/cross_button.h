#pragma once

#include <QAbstractButton>
#include <QColor>

// A close cross drawn in one colour inside a square of `size`.
class CrossButton final : public QAbstractButton {
 public:
  static constexpr qreal kStrokeRatio = 0.12;
  static constexpr qreal kInsetRatio = 0.22;

  CrossButton(int size, const QColor& color, QWidget* parent = nullptr);

  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};
