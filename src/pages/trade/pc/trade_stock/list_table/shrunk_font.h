#pragma once

#include <functional>

class QFont;
class QFontMetrics;

// Shrink-to-fit of the trade list tables' titles and cells: a text too wide
// for its room at 13 px is drawn smaller, a pixel at a time, down to TradeListMetrics::kMinFontSize.
namespace ShrunkFont {

// The pixel size at which `widthAt` (the text's width in a font's metrics)
// fits `room`, `base` taking each size in turn; the smallest where none fits.
int pixelSize(const QFont& base, int room, const std::function<int(const QFontMetrics&)>& widthAt);

}  // namespace ShrunkFont
