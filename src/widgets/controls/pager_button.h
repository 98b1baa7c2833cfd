#pragma once

#include "common/fixed_colors.h"

#include <QAbstractButton>
#include <QColor>

// One button of the page bar: a painted arrow (first, previous, next, last)
// or a round page number, filled with the accent when it is the current page.
class PagerButton final : public QAbstractButton {
 public:
  enum class Kind { First, Previous, Number, Next, Last };

  static constexpr int kArrowSize = 32;
  static constexpr int kNumberSize = 28;
  static constexpr int kFontSize = 13;
  static constexpr qreal kStroke = 1.6;
  static constexpr QRgb kCurrentFill = FixedColors::kAccent;

  // An arrow in `color`.
  PagerButton(Kind kind, const QColor& color, QWidget* parent = nullptr);
  // A page number in `color`; `current` fills it.
  PagerButton(int page, bool current, const QColor& color, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  int page() const { return page_; }
  bool isCurrent() const { return current_; }
  QColor color() const { return color_; }
  // A number button shows `page` now (`current` fills it) in `color`.
  void setNumber(int page, bool current, const QColor& color);
  // An arrow's colour (a theme switch).
  void setColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintArrow(QPainter& painter) const;

  Kind kind_;
  int page_ = 0;
  bool current_ = false;
  QColor color_;
};
