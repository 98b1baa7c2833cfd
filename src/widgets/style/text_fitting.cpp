#include "widgets/style/text_fitting.h"

#include "widgets/style/eliding.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QString>

#include <algorithm>
#include <cmath>

QFont TextFitting::shrunk(QFont font, const QString& text, qreal width) {
  const int smallest = std::min(font.pixelSize(), kSmallestPx);
  // Measured as a label lays it out: the advance rounded up.
  while (font.pixelSize() > smallest && std::ceil(QFontMetricsF(font).horizontalAdvance(text)) > width)
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

void TextFitting::setLabel(QLabel* label, const QString& text, const QFont& font, int width) {
  label->setContentsMargins(0, 0, kLabelGap, 0);
  label->setFont(shrunk(font, text, width - kLabelGap));
  Eliding::setText(label, text);
}
