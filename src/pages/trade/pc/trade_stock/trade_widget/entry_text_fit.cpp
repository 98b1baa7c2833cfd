/*
 * Takes one pixel off the font until the text fits or kMinPx is reached.
 */
#include "pages/trade/pc/trade_stock/trade_widget/entry_text_fit.h"

#include <QFontMetricsF>

QFont EntryTextFit::fitted(QFont base, const QString& text, qreal width) {
  while (base.pixelSize() > kMinPx && QFontMetricsF(base).horizontalAdvance(text) > width)
    base.setPixelSize(base.pixelSize() - 1);
  return base;
}
