#pragma once

#include "widgets/style/text_fitting.h"

#include <QColor>
#include <QWidget>

// One line of text drawn at the largest pixel size, from `largest` down, at
// which it fits its width (TextFitting::shrunk); where even the smallest size
// does not fit, it is cut with "…" and shows whole on hover. The fitting is
// worked out once for each text and width it is painted at.
class ShrinkToFitLabel final : public QWidget {
 public:
  ShrinkToFitLabel(int largest, QWidget* parent);

  // Answers whether the text changed.
  bool setText(const QString& text);
  void setColor(const QColor& color);
  QString text() const { return text_; }
  QColor color() const { return color_; }
  // The pixel size the text is drawn at in the current width, and the text
  // as drawn there (whole, or cut).
  int fittedPixels();
  QString shownText();

  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const TextFitting::Line& fit();

  int largest_;
  QString text_;
  QColor color_;
  TextFitting::FittedLine fitted_;
};
