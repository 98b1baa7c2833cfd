/*
 * Searches downward for the largest pixel size whose measured width fits the room.
 */
#include "pages/trade/pc/trade_stock/list_table/shrunk_font.h"

#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"

#include <QFont>
#include <QFontMetrics>

namespace ShrunkFont {

int pixelSize(const QFont& base, int room, const std::function<int(const QFontMetrics&)>& widthAt) {
  QFont font = base;
  int size = TradeListMetrics::kFontSize;
  // kMinFontSize itself is never measured: reaching it ends the loop, so it is returned whether or
  // not the text fits.
  for (; size > TradeListMetrics::kMinFontSize; --size) {
    font.setPixelSize(size);
    if (widthAt(QFontMetrics(font)) <= room) break;
  }
  return size;
}

}  // namespace ShrunkFont
