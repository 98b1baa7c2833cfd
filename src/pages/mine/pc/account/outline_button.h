#pragma once

#include "widgets/style/text_fitting.h"

#include <QAbstractButton>
#include <QColor>

// A flat button on the page ground with its outline and label in one colour:
// `enabledColor` while enabled, `disabledColor` otherwise. A disabled button
// takes no press at all. A label wider than the button shrinks, down to the
// smallest size a shrunk text takes, and is then cut with "…" and shown whole
// on hover.
class OutlineButton final : public QAbstractButton {
 public:
  OutlineButton(const QString& text, int width, int height, QWidget* parent);
  // The width that shows `text` whole at `pixels`.
  static int widthFor(const QString& text, int pixels);

  void setColors(const QColor& enabledColor, const QColor& disabledColor);
  void setLabelPixels(int pixels);
  QColor shownColor() const { return isEnabled() ? enabled_ : disabled_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor enabled_;
  QColor disabled_;
  TextFitting::FittedLine label_;
};
