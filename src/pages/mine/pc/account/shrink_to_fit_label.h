#pragma once

#include <QColor>
#include <QHash>
#include <QWidget>

// One line of text that shrinks its font from `largest` down to `smallest`
// pixels in steps of 1 until it fits its width (the smallest size when none
// fits). The size chosen is cached per width and text length, so a figure
// that keeps its length is not measured again.
class ShrinkToFitLabel final : public QWidget {
 public:
  ShrinkToFitLabel(int largest, int smallest, QWidget* parent);

  // Answers whether the text changed.
  bool setText(const QString& text);
  void setColor(const QColor& color);
  QString text() const { return text_; }
  QColor color() const { return color_; }
  // The pixel size the text is drawn at in the current width.
  int fittedPixels();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int largest_;
  int smallest_;
  QString text_;
  QColor color_;
  QHash<quint64, int> fitted_;  // (width, text length) -> pixel size
};
